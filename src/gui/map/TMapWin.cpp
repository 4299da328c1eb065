// The map window: the map around a centre field, the info line, hex size and position boxes,
// the capital and marker buttons, scroll bars that turn the map endlessly, and the marker.
#include "map/TMapWin.h"

#include "app/EndAbfrage.h"
#include "app/Sitzung.h"
#include "karte/KartenText.h"
#include "tools/Logfile.h"
#include "tools/QtText.h"
#include "tools/StringTool.h"
#include "world/ChgBauwerke.h"
#include "world/ChgKarte.h"
#include "world/ChgReiche.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

// The paint box of the map: shows the window's image and hands the mouse to the window. A
// left click counts when the button is released over the box; the release that ends a double
// click is no click of its own, so a double click gives one click and then the double click.
class KartenFlaeche : public QWidget {
public:
    explicit KartenFlaeche(TMapWin* win) : QWidget(win), win_(win) {
        setMouseTracking(true);
        setCursor(Qt::CrossCursor);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        win_->MapPaint();
        QPainter p(this);
        const QImage& bild = win_->bild_.bild;
        if (bild.isNull()) {
            p.fillRect(rect(), Qt::white);
            return;
        }
        p.drawImage(0, 0, bild);
        // Parts of the box the image does not cover (only for a moment during a resize).
        if (bild.width() < width()) p.fillRect(bild.width(), 0, width(), height(), Qt::white);
        if (bild.height() < height()) p.fillRect(0, bild.height(), width(), height(), Qt::white);
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        const QPoint q = e->position().toPoint();
        letzter_ = q;
        win_->MoveOnMap(q.x(), q.y());
    }
    void mousePressEvent(QMouseEvent* e) override {
        Ueber(e);
        if (e->button() == Qt::LeftButton) linksGedrueckt_ = true;
        if (e->button() == Qt::RightButton) win_->MapClick(letzter_.x(), letzter_.y());
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) return;
        const bool klick = linksGedrueckt_ && rect().contains(e->position().toPoint());
        linksGedrueckt_ = false;
        if (!klick) return;
        Ueber(e);
        win_->MapOneClick();
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        // The second press of a double click: the pressed-button handler runs as for any press.
        Ueber(e);
        if (e->button() == Qt::RightButton) win_->MapClick(letzter_.x(), letzter_.y());
        if (e->button() != Qt::LeftButton) return;
        linksGedrueckt_ = false;
        win_->MapDblClick();
    }

private:
    // A press or release away from the last move point: the mouse has got there, so the field
    // under it is brought up to date first.
    void Ueber(QMouseEvent* e) {
        const QPoint q = e->position().toPoint();
        if (q == letzter_) return;
        letzter_ = q;
        win_->MoveOnMap(q.x(), q.y());
    }

    TMapWin* win_;
    QPoint letzter_{-1, -1};
    bool linksGedrueckt_ = false;
};

namespace {
constexpr int BreitGrenze = 576;   // from this client width the position box is in the top row
constexpr int GroessteHex = 10000; // larger hex sizes would overflow the pixel arithmetic

QString PositionText(const TPosition& p) {
    return QStringLiteral("%1/%2").arg(p.RelX).arg(p.RelY);
}
} // namespace

TMapWin::TMapWin(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Karte"));
    QFont schrift(QStringLiteral("DejaVu Sans"));
    schrift.setPixelSize(11);
    setFont(schrift);
    move(272, 12); // beside the main window, which is wider than its form was
    resize(576, 470);

    display_ = new KartenFlaeche(this);
    display_->setGeometry(8, 40, 545, 409);

    rahmen1_ = new QFrame(this);
    rahmen1_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    rahmen1_->setGeometry(8, 8, 225, 25);

    mapInfo_ = new QLabel(QStringLiteral("??:?? ?? ubk --- 100%"), this);
    QFont info(QStringLiteral("Liberation Mono"));
    info.setPixelSize(12);
    info.setStyleHint(QFont::Monospace);
    // Whole-pixel advances, 7 pixels a letter, as the info line's box is measured for.
    info.setHintingPreference(QFont::PreferFullHinting);
    mapInfo_->setFont(info);
    QPalette schwarz = mapInfo_->palette();
    schwarz.setColor(QPalette::WindowText, Qt::black);
    mapInfo_->setPalette(schwarz);
    mapInfo_->setGeometry(16, 16, 147, 15);

    prozentBar_ = new QProgressBar(this);
    prozentBar_->setGeometry(16, 16, 209, 9);
    prozentBar_->setRange(0, 100);
    prozentBar_->setTextVisible(false);
    prozentBar_->hide();

    centerButton_ = new QPushButton(QStringLiteral("&Hauptstadt"), this);
    centerButton_->setGeometry(240, 8, 73, 25);
    centerButton_->setToolTip(QStringLiteral("Hauptstadt wird Kartenmittelpunkt"));
    connect(centerButton_, &QPushButton::clicked, this, [this] { CenterButtonClick(); });

    markButton_ = new QPushButton(QStringLiteral("&Marker"), this);
    markButton_->setGeometry(320, 8, 49, 25);
    markButton_->setToolTip(QStringLiteral("Springe markierte Position an"));
    markButton_->setEnabled(false);
    connect(markButton_, &QPushButton::clicked, this, [this] { MarkButtonClick(); });

    label1_ = new QLabel(QStringLiteral("Hex&Größe"), this);
    label1_->move(376, 16);
    label1_->adjustSize();

    hexGroesse_ = new QComboBox(this);
    hexGroesse_->setEditable(true);
    hexGroesse_->setInsertPolicy(QComboBox::NoInsert);
    hexGroesse_->setGeometry(432, 8, 49, 21);
    hexGroesse_->setToolTip(QStringLiteral("Größe der Hexfelder in Punkten"));
    for (const char* s : {"5", "10", "15", "20", "25", "30", "40", "45", "50"})
        hexGroesse_->addItem(QString::fromLatin1(s));
    hexGroesse_->setEditText(QStringLiteral("15"));
    // Typed sizes stay as typed: "1" must not be completed to "10".
    hexGroesse_->setCompleter(nullptr);
    hexGroesse_->installEventFilter(this);
    hexGroesse_->lineEdit()->installEventFilter(this);
    label1_->setBuddy(hexGroesse_);

    label3_ = new QLabel(QStringLiteral("&Pos"), this);
    label3_->move(496, 16);
    label3_->adjustSize();

    inpPosition_ = new QLineEdit(QStringLiteral("0/0"), this);
    inpPosition_->setGeometry(520, 8, 49, 21);
    inpPosition_->setToolTip(QStringLiteral("Mittelpunkt des Kartenausschnittes"));
    inpPosition_->installEventFilter(this);
    label3_->setBuddy(inpPosition_);

    scrollX_ = new QScrollBar(Qt::Horizontal, this);
    scrollX_->setGeometry(8, 448, 545, 17);
    scrollX_->setSingleStep(1);
    scrollX_->setPageStep(10);
    scrollX_->setFocusPolicy(Qt::StrongFocus);
    scrollX_->installEventFilter(this);

    scrollY_ = new QScrollBar(Qt::Vertical, this);
    scrollY_->setGeometry(552, 40, 17, 409);
    scrollY_->setSingleStep(1);
    scrollY_->setPageStep(5);
    scrollY_->setFocusPolicy(Qt::StrongFocus);
    scrollY_->installEventFilter(this);

    blinkUhr_ = new QTimer(this);
    blinkUhr_->setInterval(500);
    connect(blinkUhr_, &QTimer::timeout, this, [this] { Blinken(); });

    bild_.mitteGesetzt = [this] { PositionZeigen(); };
    bild_.rollbalkenSetzen = [this] { RollbalkenSetzen(); };
    bild_.geaendert = [this] {
        if (display_ && !malt_) display_->update();
    };

    MapWinCreate();

    // The bars are connected once they stand on the centre, so that setting them up moves nothing.
    connect(scrollX_, &QScrollBar::valueChanged, this, [this](int w) { ScrollX(w); });
    connect(scrollY_, &QScrollBar::valueChanged, this, [this](int w) { ScrollY(w); });
}

TMapWin::~TMapWin() {
    // Nothing may call back into a window that is going away.
    bild_.mitteGesetzt = nullptr;
    bild_.rollbalkenSetzen = nullptr;
    bild_.geaendert = nullptr;
}

QWidget* TMapWin::MapDisplayWidget() const {
    return display_;
}

void TMapWin::MapWinCreate() {
    placed_ = false;
    ClearMapPos();
    bild_.lastSize = -1;
    scrolling_ = false;
    bild_.geo.hexSize = 0;
    bild_.SetzeGroesse(display_->width(), display_->height());
    bild_.SetHexSize(15);
    const TWelt& w = Welt1();
    TPosition mitte = KeinePos;
    mitte.X = w.Breite / 2;
    mitte.Y = w.Hoehe / 2;
    bild_.geo.midPos = mitte;
    SetMidPos(HauptstadtPos());
    SetHome(Reich(Akt().programm.EigenesReich).Ursprung);
    MakeRel(bild_.geo.midPos);
    PositionZeigen();
    clickPos_ = MidPos();
    scrollY_->setRange(0, std::max(0, w.Hoehe - 1));
    scrollY_->setValue(MidPos().Y);
    scrollX_->setRange(-1, w.Breite);
    scrollX_->setValue(MidPos().X);
    SetMapMode(0);
    bild_.markerPhase = 0;
}

void TMapWin::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (placed_) return;
    placed_ = true;
    NimmFensterPlatz(*this, "Karte");
}

void TMapWin::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    ResizeMapWin();
}

void TMapWin::ResizeMapWin() {
    if (!scrollY_) return; // not built yet
    const int cw = width(), ch = height();
    Log(LogQuelle::ShowKarte, "ResizeMapWin");
    Log(LogQuelle::ShowKarte, "Breite: " + std::to_string(cw));
    Log(LogQuelle::ShowKarte, W("Höhe:   ") + std::to_string(ch));
    if (cw < BreitGrenze) {
        Log(LogQuelle::ShowKarte, "Breite kleiner als 576");
        label3_->move(192, 48);
        inpPosition_->move(216, 40);
        scrollY_->setGeometry(cw - 24, 72, scrollY_->width(), ch - 93);
        display_->setGeometry(8, 72, cw - 31, ch - 93);
    } else {
        Log(LogQuelle::ShowKarte, W("Breite größer als 576"));
        label3_->move(496, 16);
        inpPosition_->move(520, 8);
        scrollY_->setGeometry(cw - 24, 40, scrollY_->width(), ch - 61);
        display_->setGeometry(8, 40, cw - 31, ch - 61);
    }
    scrollX_->setGeometry(scrollX_->x(), ch - 22, cw - 31, scrollX_->height());
    bild_.SetzeGroesse(display_->width(), display_->height());
    bildVeraltet_ = true;
    display_->update();
}

void TMapWin::MapPaint() {
    // The image keeps the picture between paints; the map is drawn anew only when the image
    // lost it, so that a repaint does not wipe out the marker's blink phase.
    if (!bildVeraltet_) return;
    bildVeraltet_ = false;
    malt_ = true;
    DrawMap(MidPos());
    malt_ = false;
}

void TMapWin::closeEvent(QCloseEvent* e) {
    const bool ende = beendenFrage ? beendenFrage() : true;
    if (!ende) {
        e->ignore();
        return;
    }
    e->accept();
    QCoreApplication::quit();
}

// ---- the marker and the map mode -------------------------------------------------------------

void TMapWin::SetMarker(const TPosition& p) {
    SetMarkerBlink(false);
    if (p.X != bild_.mPos.X || p.Y != bild_.mPos.Y) {
        const TPosition alt = bild_.mPos;
        bild_.mPos = p;
        bild_.DrawField(alt);
        if (HatFeld(p)) bild_.DrawField(p);
        bild_.ShowArmeen(true);
    }
    SetMarkerBlink(HatFeld(bild_.mPos));
    markButton_->setEnabled(HatFeld(bild_.mPos));
}

void TMapWin::SetMapMode(uint8_t mode) {
    modMode_ = mode;
    SetMarker(KeinePos);
    ClearMapPos();
    setWindowTitle(ZuQt(KartenTitel(mode)));
}

void TMapWin::SetMapInfo(int32_t hoehe, uint8_t gelaende, uint8_t ertrag, int32_t reich) {
    Log(LogQuelle::ShowKarte, "SetMapInfo");
    // All five heights of the editing window's box can be painted, "Gebirge" included.
    if (hoehe >= 0 && hoehe <= 4) modHoehe_ = hoehe;
    modGelaende_ = gelaende;
    modErtrag_ = ertrag;
    modReich_ = reich;
}

void TMapWin::ClearMapPos() {
    editPos_ = KeinePos;
    bild_.mPos = KeinePos;
    clickPos_ = KeinePos;
    edgeFrom_ = KeinePos;
    edgeTo_ = KeinePos;
}

// ---- progress during an evaluation -----------------------------------------------------------

void TMapWin::ZeigeFortschritt(bool an) {
    if (an) prozentBar_->setValue(0);
    mapInfo_->setVisible(!an);
    prozentBar_->setVisible(an);
}

void TMapWin::SetzeFortschritt(int prozent) {
    prozentBar_->setValue(std::clamp(prozent, 0, 100));
}

// ---- blinking ------------------------------------------------------------------------------

void TMapWin::SetMarkerBlink(bool an) {
    markerBlink_ = an;
    SetBlinking(an || armeeBlink_);
}

void TMapWin::SetArmeeBlink(bool an) {
    armeeBlink_ = an;
    SetBlinking(an || markerBlink_);
    if (!an) bild_.ShowArmeen(true);
}

void TMapWin::SelectArmee(const TArmeeId& id) {
    SetArmeeBlink(bild_.SelectArmee(id));
}

void TMapWin::SetBlinking(bool an) {
    if (an == blinkUhr_->isActive()) return;
    if (!an) {
        blinkUhr_->stop();
        return;
    }
    blinkUhr_->start();
    // The first step comes as soon as the current event is done, as a freshly started blink
    // clock would give it; several starts within one event still give one step.
    if (schrittAngefordert_) return;
    schrittAngefordert_ = true;
    QTimer::singleShot(0, this, [this] {
        schrittAngefordert_ = false;
        if (blinkUhr_->isActive()) Blinken();
    });
}

void TMapWin::Blinken() {
    if (markerBlink_) bild_.BlinkMarker();
    if (armeeBlink_) bild_.BlinkArmee();
}

// ---- centre, scroll bars and the two boxes ----------------------------------------------------

void TMapWin::PositionZeigen() {
    inpPosition_->setText(PositionText(MidPos()));
}

void TMapWin::RollbalkenSetzen() {
    const bool vorher = scrolling_;
    scrolling_ = true;
    if (scrollX_->value() != MidPos().X) scrollX_->setValue(MidPos().X);
    if (scrollY_->value() != MidPos().Y) scrollY_->setValue(MidPos().Y);
    scrolling_ = vorher;
}

void TMapWin::ScrollX(int wert) {
    if (scrolling_) return;
    TPosition p = MidPos();
    p.X = wert;
    if (!NormPos(p)) return;
    MakeRel(p);
    const bool vorher = scrolling_;
    scrolling_ = true;
    scrollX_->setValue(p.X);
    scrolling_ = vorher;
    MoveMap(p);
}

void TMapWin::ScrollY(int wert) {
    if (scrolling_) return;
    TPosition p = MidPos();
    p.Y = wert;
    MakeRel(p);
    MoveMap(p);
}

bool TMapWin::CheckScrollKey(QScrollBar* bar, int taste) {
    // The arrow keys across a bar go to the other bar. The bar's own keys are done here too:
    // Qt's scroll bars step backwards on the Right key, the map goes east on it.
    const bool waagerecht = bar == scrollX_;
    auto schritt = [bar](QAbstractSlider::SliderAction a) {
        bar->triggerAction(a);
        return true;
    };
    switch (taste) {
    case Qt::Key_P:
        inpPosition_->setFocus(Qt::ShortcutFocusReason);
        return true;
    case Qt::Key_G:
        hexGroesse_->setFocus(Qt::ShortcutFocusReason);
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (!waagerecht) {
            scrollX_->setFocus(Qt::OtherFocusReason);
            return true;
        }
        return schritt(taste == Qt::Key_Left ? QAbstractSlider::SliderSingleStepSub
                                             : QAbstractSlider::SliderSingleStepAdd);
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (waagerecht) {
            scrollY_->setFocus(Qt::OtherFocusReason);
            return true;
        }
        return schritt(taste == Qt::Key_Up ? QAbstractSlider::SliderSingleStepSub
                                           : QAbstractSlider::SliderSingleStepAdd);
    case Qt::Key_PageUp:
        return schritt(QAbstractSlider::SliderPageStepSub);
    case Qt::Key_PageDown:
        return schritt(QAbstractSlider::SliderPageStepAdd);
    default:
        return false;
    }
}

bool TMapWin::eventFilter(QObject* o, QEvent* e) {
    const bool hexBox = o == hexGroesse_ || o == hexGroesse_->lineEdit();
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (o == scrollX_ || o == scrollY_)
            return CheckScrollKey(static_cast<QScrollBar*>(o), k->key()) ||
                   QWidget::eventFilter(o, e);
        if ((hexBox || o == inpPosition_) &&
            (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            // Enter leaves the box; leaving it runs its exit handler.
            focusNextChild();
            return true;
        }
    } else if (e->type() == QEvent::FocusOut && (o == hexGroesse_ || o == inpPosition_)) {
        // Leaving the box for another control of this window, not for its own drop-down list
        // or another window.
        const auto grund = static_cast<QFocusEvent*>(e)->reason();
        if (grund != Qt::PopupFocusReason && grund != Qt::ActiveWindowFocusReason) {
            if (o == hexGroesse_)
                MapHexSize();
            else
                SetPosition();
        }
    }
    return QWidget::eventFilter(o, e);
}

void TMapWin::MapHexSize() {
    const QString text = hexGroesse_->currentText();
    Log(LogQuelle::ShowKarte, "MapHexSize");
    Log(LogQuelle::ShowKarte, "HexGroesse.Text   : " + VonQt(text));
    std::string s = VonQt(text);
    const bool zahl = OnlyDigits(s);
    long groesse = 0;
    if (zahl)
        for (char c : s) groesse = std::min<long>(groesse * 10 + (c - '0'), GroessteHex + 1);
    if (!zahl || groesse > GroessteHex) {
        hexGroesse_->setEditText(QString::number(bild_.geo.hexSize));
        return;
    }
    if (groesse < 2) {
        hexGroesse_->setEditText(QStringLiteral("3"));
        return;
    }
    bild_.SetHexSize(static_cast<int>(groesse));
    bild_.ClearMap();
    DrawMap(MidPos());
}

void TMapWin::SetPosition() {
    std::string s = VonQt(inpPosition_->text());
    bool err = false;
    TPosition p;
    ReadPos(s, err, p);
    if (!err) {
        MoveMap(p);
        RollbalkenSetzen();
        clickPos_ = MidPos();
    }
    // The box shows the centre again: after an error, and also when the text named no field of
    // the map (a row beyond the map) or was written differently from the centre's coordinates.
    PositionZeigen();
}

void TMapWin::CenterButtonClick() {
    MoveMap(HauptstadtPos());
}

void TMapWin::MarkButtonClick() {
    MoveMap(bild_.mPos);
}

// ---- the mouse on the map ------------------------------------------------------------------

void TMapWin::MoveOnMap(int x, int y) {
    mousePos_ = bild_.geo.PixelToField(x, y);
    mapInfo_->setText(ZuQt(KartenInfoZeile(mousePos_)));
    mapInfo_->resize(std::max(147, mapInfo_->sizeHint().width()), mapInfo_->height());
}

void TMapWin::MapClick(int x, int y) {
    const TPosition p = bild_.geo.PixelToField(x, y);
    const bool vorher = scrolling_;
    scrolling_ = true;
    if (HatFeld(p) && (p.X != MidPos().X || p.Y != MidPos().Y)) {
        MoveMap(p);
        RollbalkenSetzen();
    }
    scrolling_ = vorher;
}

void TMapWin::MapOneClick() {
    Log(LogQuelle::ShowKarte, "MapOneClick");
    clickPos_ = mousePos_;
    if (!HatFeld(clickPos_)) return;
    if (Akt().programm.PStatus == ProgrammStatus::KarteAendern) {
        emit feldBearbeiten(modMode_, clickPos_);
        if (modMode_ != 3) emit feldGeklickt(clickPos_);
    } else {
        emit feldGeklickt(clickPos_);
    }
}

void TMapWin::MapDblClick() {
    if (modMode_ == 0) {
        SetArmeeBlink(false);
        if (GleichePos(clickPos_, bild_.mPos))
            SetMarker(KeinePos);
        else
            SetMarker(clickPos_);
    } else if (modMode_ <= 9) {
        emit kanteVollenden(modMode_);
    }
}
