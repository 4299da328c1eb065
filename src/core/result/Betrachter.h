// What the message, rumour, culture and treaty viewers show: the realm labels, the sender index
// of the last result, the rumour count, the realms with a culture file and the treaty rows.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

// "Reich n Name" for a named realm, "Reich n" otherwise; realm 0 is the game master
// ("Weltenschöpfer") where a sender is named.
std::string ReichLabel(int reich);
std::string AbsenderLabel(int reich);

// The number of stored messages of a sender, from the sender index of the last result (0 when
// the sender sent none or there is no index).
int NachrichtAnzahl(int absender, bool anAlle);
// The senders of the index in rising order.
std::vector<int> NachrichtAbsender(bool anAlle);
// The sender the viewer shows first for a kind of message: the first of the index, so that the
// sender box and the message agree; 0 (the game master) when there is none.
int ErsterAbsender(bool anAlle);
// The sender a label of the sender box names (a typed text too); none when no number can be read.
std::optional<int> AbsenderAusLabel(const std::string& label);

// The rumour count of the last result; none when the result stored none.
std::optional<int> GeruechtAnzahl();

// The realms 1..100 that have a culture file, in rising order.
std::vector<int> KulturReiche();
// The realm a label of the culture box names; none when no number can be read.
std::optional<int> ReichAusLabel(const std::string& label);
// The culture text of a realm, converted from the DOS code page; false when it has no file.
bool KulturText(int reich, std::vector<std::string>& zeilen);

// The rows of the treaty grid: the header ("Reich", "Vertrag"), then one row for every other
// realm up to ReichAnzahl with a treaty, or every one when alleReiche.
std::vector<std::pair<std::string, std::string>> VertragZeilen(bool alleReiche);
