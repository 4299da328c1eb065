// The session binds every layer of the core at once; without a bound session the core refuses to
// work instead of using some other state.
#include "app/Sitzung.h"
#include "result/Ergebnis.h"
#include "tools/ShowError.h"
#include "world/ChgKarte.h"

#include <gtest/gtest.h>

namespace {
void ErwarteGebunden(Sitzung& s) {
    EXPECT_EQ(&Akt(), &s);
    EXPECT_EQ(&AktDienste(), static_cast<DiensteZustand*>(&s));
    EXPECT_EQ(&AktWelt(), static_cast<WeltZustand*>(&s));
    EXPECT_EQ(&AktErgebnis(), &s.ergebnis);
    // The map and the log, which the field accessors reach on every access.
    EXPECT_EQ(&AktKarte(), &s.karte);
    EXPECT_EQ(gebundenesLog, &s.log);
}

void ErwarteUngebunden() {
    EXPECT_EQ(gebundeneSitzung, nullptr);
    EXPECT_EQ(gebundeneDienste, nullptr);
    EXPECT_EQ(gebundeneWelt, nullptr);
    EXPECT_EQ(gebundenesErgebnis, nullptr);
    EXPECT_EQ(gebundeneKarte, nullptr);
    EXPECT_EQ(gebundenesLog, nullptr);
}
} // namespace

TEST(Sitzung, BindingReachesEveryLayerAndRestoresTheSessionBefore) {
    ErwarteUngebunden();
    Sitzung a, b;
    {
        SitzungBinden bindeA(a);
        ErwarteGebunden(a);
        {
            SitzungBinden bindeB(b);
            ErwarteGebunden(b);
        }
        ErwarteGebunden(a);
    }
    ErwarteUngebunden();
}

TEST(SitzungDeathTest, EveryLayerWithoutABoundSessionAbortsWithAMessage) {
    ErwarteUngebunden();
    // One operation of each layer, and the session itself.
    EXPECT_DEATH(IOResult(), "keine Sitzung gebunden \\(Zustand \"Dienste\"");
    EXPECT_DEATH(Welt1(), "keine Sitzung gebunden \\(Zustand \"Welt\"");
    EXPECT_DEATH(GetOFeld(0, 0), "keine Sitzung gebunden \\(Zustand \"Welt\"");
    EXPECT_DEATH(LogAktiv(LogQuelle::ChgKarte), "keine Sitzung gebunden \\(Zustand \"Dienste\"");
    EXPECT_DEATH(SpielerInfo(), "keine Sitzung gebunden \\(Zustand \"Ergebnis\"");
    EXPECT_DEATH(Akt(), "keine Sitzung gebunden \\(Zustand \"Sitzung\"");
}
