// The map window: the map around a centre field, the info line, hex size and position boxes,
// the capital and marker buttons, scroll bars that turn the map endlessly, and the marker.
#include "map/TMapWin.h"

#include "app/Sitzung.h"
#include "karte/KartenText.h"
#include "tools/FokusMarke.h"
#include "tools/Logfile.h"
#include "tools/QtText.h"
#include "tools/StringTool.h"
#include "world/ChgBauwerke.h"
#include "world/ChgKarte.h"
#include "world/ChgReiche.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>

#include <algorithm>

// The paint box of the map: shows the window's image and hands the mouse to the window. A
// left click counts when the button is released over the box; the release that ends a double
// click is no click of its own, so a double click gives one click and then the double click.
class KartenFlaeche : public QWidget {
public:
    explicit KartenFlaeche(TMapWin* win) : QWidget(win), win_(win) {
        setObjectName(QStringLiteral("MapDisplay"));
        setMouseTracking(true);
        setCursor(Qt::CrossCursor);
        setAttribute(Qt::WA_OpaquePaintEvent);
        // The map takes the focus (by TAB or a click), so that the arrow keys scroll it.
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        win_->MapPaint();
        QPainter p(this);
        const QImage& bild = win_->bild_.Bild();
        if (bild.isNull()) {
            p.fillRect(rect(), Qt::white);
            return;
        }
        p.drawImage(0, 0, bild);
        // The selected army's route lies over the picture, so that the picture's own updates
        // (blinking, scrolling, labels) never have to know of it.
        const TArmee& gewaehlt = win_->bild_.selected;
        if (win_->routeZeigen_ && gewaehlt.Id.Nr > 0)
            win_->bild_.RouteZeichnen(p, gewaehlt.Id, Akt().ansicht.ArmeeWoche);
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
    // The field under the mouse is brought up to date first: the mouse may have got there
    // without a move, or the map may have moved under a mouse that stood still.
    void Ueber(QMouseEvent* e) {
        const QPoint q = e->position().toPoint();
        letzter_ = q;
        win_->MoveOnMap(q.x(), q.y());
    }

    TMapWin* win_;
    QPoint letzter_{-1, -1};
    bool linksGedrueckt_ = false;
};

namespace {
constexpr int InfoMindestBreite = 147; // the info line's box is at least this wide

QString PositionText(const TPosition& pos) {
    const TPosition p = AnzeigePos(pos);
    return QStringLiteral("%1/%2").arg(p.RelX).arg(p.RelY);
}
} // namespace

const Formular& TMapWin::Form() {
    // The top row ends with the hex size box at 481 pixels: 490 keeps the form's margin beside
    // it. Lower than 150 pixels the map and its vertical bar would have no room.
    constexpr int Schmal = BreitGrenze - 1;
    static const Formular form{
        {576, 470},
        {490, 150},
        {
            {"MapDisplay", Bei(8), Bei(72), VorRand(23), VorRand(21), Bis(Schmal)},
            {"MapDisplay", Bei(8), Bei(40), VorRand(23), VorRand(21), Ab(BreitGrenze)},
            {"Rahmen1", Bei(8), Bei(8), Bei(233), Bei(33)},
            {"MapInfo", Bei(16), Bei(16), Bleibt(), Bleibt()},
            {"ProzentBar", Bei(16), Bei(16), Bei(225), Bei(25)},
            {"CenterButton", Bei(240), Bei(8), Bei(313), Bei(33)},
            {"MarkButton", Bei(320), Bei(8), Bei(369), Bei(33)},
            {"Label1", Bei(376), Bei(16), Bleibt(), Bleibt()},
            {"HexGroesse", Bei(432), Bei(8), Bei(481), Bei(29)},
            {"Label3", Bei(192), Bei(48), Bleibt(), Bleibt(), Bis(Schmal)},
            {"Label3", Bei(496), Bei(16), Bleibt(), Bleibt(), Ab(BreitGrenze)},
            {"InpPosition", Bei(216), Bei(40), Bei(265), Bei(61), Bis(Schmal)},
            {"InpPosition", Bei(520), Bei(8), Bei(569), Bei(29), Ab(BreitGrenze)},
            {"ScrollMapX", Bei(8), VorRand(22), VorRand(23), VorRand(5)},
            {"ScrollMapY", VorRand(24), Bei(72), VorRand(7), VorRand(21), Bis(Schmal)},
            {"ScrollMapY", VorRand(24), Bei(40), VorRand(7), VorRand(21), Ab(BreitGrenze)},
        }};
    return form;
}

TMapWin::TMapWin(QWidget* parent) : VelmFenster(FensterArt::Karte, parent) {
    setWindowTitle(QStringLiteral("Karte"));
    QFont schrift(QStringLiteral("DejaVu Sans"));
    schrift.setPixelSize(11);
    setFont(schrift);
    move(272, 12); // beside the main window, which is wider than its form was

    display_ = new KartenFlaeche(this);
    FokusMarkeAnbringen(display_);

    rahmen1_ = new QFrame(this);
    rahmen1_->setObjectName(QStringLiteral("Rahmen1"));
    rahmen1_->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    mapInfo_ = new QLabel(QStringLiteral("??:?? ?? ubk --- 100%"), this);
    mapInfo_->setObjectName(QStringLiteral("MapInfo"));
    QFont info(QStringLiteral("Liberation Mono"));
    info.setPixelSize(12);
    info.setStyleHint(QFont::Monospace);
    // Whole-pixel advances, 7 pixels a letter, as the info line's box is measured for.
    info.setHintingPreference(QFont::PreferFullHinting);
    mapInfo_->setFont(info);
    QPalette schwarz = mapInfo_->palette();
    schwarz.setColor(QPalette::WindowText, Qt::black);
    mapInfo_->setPalette(schwarz);
    // The info line grows with its text (see MoveOnMap); its form gives the place only.
    mapInfo_->resize(InfoMindestBreite, 15);

    prozentBar_ = new QProgressBar(this);
    prozentBar_->setObjectName(QStringLiteral("ProzentBar"));
    prozentBar_->setRange(0, 100);
    prozentBar_->setTextVisible(false);
    prozentBar_->hide();

    centerButton_ = new QPushButton(QStringLiteral("&Hauptstadt"), this);
    centerButton_->setObjectName(QStringLiteral("CenterButton"));
    centerButton_->setToolTip(QStringLiteral("Hauptstadt wird Kartenmittelpunkt"));
    connect(centerButton_, &QPushButton::clicked, this, [this] { CenterButtonClick(); });

    markButton_ = new QPushButton(QStringLiteral("&Marker"), this);
    markButton_->setObjectName(QStringLiteral("MarkButton"));
    markButton_->setToolTip(QStringLiteral("Springe markierte Position an"));
    markButton_->setEnabled(false);
    connect(markButton_, &QPushButton::clicked, this, [this] { MarkButtonClick(); });

    label1_ = new QLabel(QStringLiteral("Hex&Größe"), this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->adjustSize();

    hexGroesse_ = new QComboBox(this);
    hexGroesse_->setObjectName(QStringLiteral("HexGroesse"));
    hexGroesse_->setEditable(true);
    hexGroesse_->setInsertPolicy(QComboBox::NoInsert);
    hexGroesse_->setToolTip(QStringLiteral("Größe der Hexfelder in Punkten"));
    for (const char* s : {"5", "10", "15", "20", "25", "30", "40", "45", "50"})
        hexGroesse_->addItem(QString::fromLatin1(s));
    hexGroesse_->setEditText(QStringLiteral("15"));
    // Typed sizes stay as typed: "1" must not be completed to "10".
    hexGroesse_->setCompleter(nullptr);
    hexGroesse_->installEventFilter(this);
    hexGroesse_->lineEdit()->installEventFilter(this);
    // A size chosen from the drop-down list applies at once; a typed one when the box is left.
    // The box also reports a typed text that matches an entry when it loses the focus (even to
    // another window): only a choice made while the list is open counts here.
    hexGroesse_->view()->window()->installEventFilter(this);
    connect(hexGroesse_, &QComboBox::activated, this, [this] {
        if (listeOffen_) MapHexSize();
    });
    label1_->setBuddy(hexGroesse_);

    label3_ = new QLabel(QStringLiteral("&Pos"), this);
    label3_->setObjectName(QStringLiteral("Label3"));
    label3_->adjustSize();

    inpPosition_ = new QLineEdit(QStringLiteral("0/0"), this);
    inpPosition_->setObjectName(QStringLiteral("InpPosition"));
    inpPosition_->setToolTip(QStringLiteral("Mittelpunkt des Kartenausschnittes"));
    inpPosition_->installEventFilter(this);
    label3_->setBuddy(inpPosition_);

    scrollX_ = new QScrollBar(Qt::Horizontal, this);
    scrollX_->setObjectName(QStringLiteral("ScrollMapX"));
    scrollX_->setSingleStep(1);
    scrollX_->setPageStep(10);
    scrollX_->setFocusPolicy(Qt::StrongFocus);
    FokusMarkeAnbringen(scrollX_);

    scrollY_ = new QScrollBar(Qt::Vertical, this);
    scrollY_->setObjectName(QStringLiteral("ScrollMapY"));
    scrollY_->setSingleStep(1);
    scrollY_->setPageStep(5);
    scrollY_->setFocusPolicy(Qt::StrongFocus);
    FokusMarkeAnbringen(scrollY_);

    // The arrow keys scroll the map whichever control of the window has the focus, except in
    // the two boxes, where they move the text cursor and step through the hex sizes.
    for (QWidget* w : {static_cast<QWidget*>(display_), static_cast<QWidget*>(centerButton_),
                       static_cast<QWidget*>(markButton_), static_cast<QWidget*>(scrollX_),
                       static_cast<QWidget*>(scrollY_)})
        w->installEventFilter(this);

    FormularEinrichten(*this, Form());

    blinkUhr_ = new QTimer(this);
    blinkUhr_->setInterval(500);
    connect(blinkUhr_, &QTimer::timeout, this, [this] { Blinken(); });

    bild_.mitteGesetzt = [this] { PositionZeigen(); };
    bild_.rollbalkenSetzen = [this] { RollbalkenSetzen(); };
    bild_.geaendert = [this] {
        if (display_ && !malt_) display_->update();
    };

    MapWinCreate();

    auto* zurueck = new QShortcut(QKeySequence::Undo, this);
    connect(zurueck, &QShortcut::activated, this, &TMapWin::rueckgaengig);
    auto* vor = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y), this);
    connect(vor, &QShortcut::activated, this, &TMapWin::wiederholen);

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
    ClearMapPos();
    bild_.lastSize = -1;
    scrolling_ = false;
    bild_.geo.hexSize = 0;
    // No picture yet: the window gets its size before it is first shown, and the picture is
    // made then (ResizeMapWin) and drawn at the first paint. Until then nothing is drawn.
    bild_.SetzeGroesse(0, 0);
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
    // The bars are set to the centre; a range that cuts the old value moves nothing.
    scrolling_ = true;
    scrollY_->setRange(0, std::max(0, w.Hoehe - 1));
    scrollY_->setValue(MidPos().Y);
    scrollX_->setRange(-1, w.Breite);
    scrollX_->setValue(MidPos().X);
    scrolling_ = false;
    SetMapMode(KartenModus::Ansehen);
    bild_.markerPhase = 0;
}

void TMapWin::WeltGeladen() {
    MapWinCreate();
    SetArmeeBlink(false);
    hexGroesse_->setEditText(QString::number(bild_.geo.hexSize));
    // The set-up leaves the picture without a size: it takes the box's size again, and the new
    // world is drawn at the next paint.
    ResizeMapWin();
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
    if (cw < BreitGrenze)
        Log(LogQuelle::ShowKarte, "Breite kleiner als 576");
    else
        Log(LogQuelle::ShowKarte, W("Breite größer als 576"));
    FormularAnwenden(*this, Form(), QSize(cw, ch));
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
    emit geschlossen();
}

// ---- what the other windows ask of the map -----------------------------------------------------

void TMapWin::WocheGeaendert(int woche) {
    // A picture that the next paint draws anew needs no labels taken off and put on now.
    if (bildVeraltet_) {
        if (woche >= 0 && woche < Wochen) Akt().ansicht.ArmeeWoche = woche;
    } else {
        bild_.SetArmeeWoche(woche);
    }
    if (Akt().programm.PStatus != ProgrammStatus::KarteAendern) SetMapMode(KartenModus::Ansehen);
}

void TMapWin::ArmeenUmschalten(uint8_t flags) {
    if (bildVeraltet_)
        Akt().ansicht.ArmeeFlags = flags;
    else
        bild_.SetArmeeFlags(flags);
}

void TMapWin::FeldAnspringen(TPosition pos) {
    MoveMap(pos);
    SetMarker(pos);
}

void TMapWin::ArmeeAnspringen(TArmeeId id, TPosition pos) {
    MoveMap(pos);
    SelectArmee(id);
    SetMarker(pos);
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

void TMapWin::SetMapMode(KartenModus mode) {
    modMode_ = mode;
    SetMarker(KeinePos);
    ClearMapPos();
    setWindowTitle(ZuQt(KartenTitel(static_cast<int>(mode))));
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
    display_->update();
}

void TMapWin::RouteUmschalten(bool an) {
    routeZeigen_ = an;
    display_->update();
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

bool TMapWin::KartenTaste(int taste) {
    // On the map and its buttons the arrow keys move the map by a field, the page keys by five
    // rows, as the scroll bars do.
    switch (taste) {
    case Qt::Key_Left:
        scrollX_->triggerAction(QAbstractSlider::SliderSingleStepSub);
        return true;
    case Qt::Key_Right:
        scrollX_->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        return true;
    case Qt::Key_Up:
        scrollY_->triggerAction(QAbstractSlider::SliderSingleStepSub);
        return true;
    case Qt::Key_Down:
        scrollY_->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        return true;
    case Qt::Key_PageUp:
        scrollY_->triggerAction(QAbstractSlider::SliderPageStepSub);
        return true;
    case Qt::Key_PageDown:
        scrollY_->triggerAction(QAbstractSlider::SliderPageStepAdd);
        return true;
    default:
        return false;
    }
}

bool TMapWin::eventFilter(QObject* o, QEvent* e) {
    if (o == hexGroesse_->view()->window()) {
        // The choice from the list arrives right after the list has closed.
        if (e->type() == QEvent::Show) listeOffen_ = true;
        if (e->type() == QEvent::Hide) QTimer::singleShot(0, this, [this] { listeOffen_ = false; });
        return QWidget::eventFilter(o, e);
    }
    const bool hexBox = o == hexGroesse_ || o == hexGroesse_->lineEdit();
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (o == scrollX_ || o == scrollY_)
            return CheckScrollKey(static_cast<QScrollBar*>(o), k->key()) ||
                   QWidget::eventFilter(o, e);
        if ((o == display_ || o == centerButton_ || o == markButton_) && KartenTaste(k->key()))
            return true;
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
        for (char c : s) groesse = std::min<long>(groesse * 10 + (c - '0'), MaxHexGroesse + 1L);
    if (!zahl || groesse > MaxHexGroesse) {
        hexGroesse_->setEditText(QString::number(bild_.geo.hexSize));
        return;
    }
    if (groesse < MinHexGroesse) {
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
    mapInfo_->resize(std::max(InfoMindestBreite, mapInfo_->sizeHint().width()), mapInfo_->height());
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
        // In the building mode the building dialog comes instead of the field information.
        if (modMode_ != KartenModus::Bauwerk) emit feldGeklickt(clickPos_);
    } else {
        emit feldGeklickt(clickPos_);
    }
}

void TMapWin::MapDblClick() {
    if (modMode_ == KartenModus::Ansehen) {
        SetArmeeBlink(false);
        if (GleichePos(clickPos_, bild_.mPos))
            SetMarker(KeinePos);
        else
            SetMarker(clickPos_);
    } else if (static_cast<int>(modMode_) < KartenModusAnzahl) {
        emit kanteVollenden(modMode_);
    }
}
