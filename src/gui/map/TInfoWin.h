// The field information window: the summary line of a field and the list of its edges and
// building. Showing a field also has the army list list the armies standing on it.
#pragma once

#include "app/VelmFenster.h"
#include "tools/Formular.h"
#include "world/Werkzeug.h"

class QFrame;
class QLabel;
class QListWidget;

class TInfoWin : public VelmFenster {
    Q_OBJECT
public:
    explicit TInfoWin(QWidget* parent = nullptr);

    // The places of the controls; below 40 x 60 inner pixels they stay where they are.
    static const Formular& Form();

    QLabel* ShortInfo() const { return shortInfo_; }
    QListWidget* InfoBox() const { return infoBox_; }
    QFrame* Bevel1() const { return bevel1_; }

public slots:
    // Fills the window for a field and shows it; the focus comes along unless the map is being
    // edited.
    void PosInfo(TPosition pos);

signals:
    // The armies on the field in the week the map shows are to be listed.
    void armeenAnPos(TPosition pos, int woche);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    QFrame* bevel1_ = nullptr;
    QLabel* shortInfo_ = nullptr;
    QListWidget* infoBox_ = nullptr;
};
