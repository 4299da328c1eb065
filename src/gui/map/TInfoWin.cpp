// The field information window: the summary line of a field and the list of its edges and
// building.
#include "map/TInfoWin.h"

#include "app/EndAbfrage.h"
#include "app/Sitzung.h"
#include "listen/FeldInfo.h"
#include "tools/FokusMarke.h"
#include "tools/ListenHilfe.h"
#include "tools/QtText.h"

#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QResizeEvent>

// Built once, on the first call, as a function-local static; the constructor and every resize
// share it, so a change to a row moves the control both at start-up and on each later resize.
const Formular& TInfoWin::Form() {
    // The summary line has 25 letters of 7 pixels: below an inner width of 205 it would be cut.
    constexpr Bereich B = Ab(40), H = Ab(60);
    static const Formular form{{224, 204},
                               {210, 100},
                               {
                                   {"Bevel1", Bei(8), Bei(0), VorRand(6), Bei(33), B, H},
                                   {"ShortInfo", Bei(16), Bei(8), VorRand(14), Bei(23), B, H},
                                   {"InfoBox", Bei(8), Bei(32), VorRand(6), VorRand(8), B, H},
                               }};
    return form;
}

TInfoWin::TInfoWin(QWidget* parent) : VelmFenster(FensterArt::Info, parent) {
    setWindowTitle(QStringLiteral("Information"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // The window opens at the design position stored under "Info"; only its place is taken from
    // there, and the form sets the size.
    const TFensterPlatz platz = EntwurfsPlatz("Info");
    move(platz.Left, platz.Top);

    bevel1_ = new QFrame(this);
    bevel1_->setObjectName(QStringLiteral("Bevel1"));
    bevel1_->setFrameStyle(QFrame::Box | QFrame::Sunken);

    // Placeholder until the first PosInfo call replaces it with the field's summary.
    shortInfo_ = new QLabel(QStringLiteral("Feld: ---/--- --- -   0%"), this);
    shortInfo_->setObjectName(QStringLiteral("ShortInfo"));
    shortInfo_->setAlignment(Qt::AlignCenter);
    shortInfo_->setFont(ListenSchrift());
    // A black WindowText in the label's own palette keeps the summary black whatever palette the
    // window passes down.
    QPalette schwarz = shortInfo_->palette();
    schwarz.setColor(QPalette::WindowText, Qt::black);
    shortInfo_->setPalette(schwarz);

    infoBox_ = new QListWidget(this);
    infoBox_->setObjectName(QStringLiteral("InfoBox"));
    infoBox_->setFont(ListenSchrift());
    infoBox_->setUniformItemSizes(true);
    FokusMarkeAnbringen(infoBox_);

    // Runs after all three controls exist, because the form's rows find them by the object names
    // set above; a renamed control no longer matches its row.
    FormularEinrichten(*this, Form());
}

// The list is filled before the summary line changes and before the army list is asked for the
// same field.
void TInfoWin::PosInfo(TPosition pos) {
    const FeldInfoText info = PosInfoText(pos);
    ListeFuellen(*infoBox_, info.zeilen);
    shortInfo_->setText(ZuQt(info.kurz));
    emit armeenAnPos(pos, Akt().ansicht.ArmeeWoche);
    // While the map is edited, the focus stays with the map.
    const bool bearbeiten = Akt().programm.PStatus == ProgrammStatus::KarteAendern;
    FensterZeigen(*this, !bearbeiten);
    if (!bearbeiten) {
        raise();
        activateWindow();
        infoBox_->setFocus(Qt::OtherFocusReason);
    }
}

void TInfoWin::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // The base handler runs first, then the controls are laid out again for the new size.
    FormularAnwenden(*this, Form(), e->size());
}
