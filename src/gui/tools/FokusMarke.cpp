// A focus mark for controls whose style draws none (scroll bars, a list without entries, the map):
// a frame in the highlight colour over the control while it has the keyboard focus.
#include "tools/FokusMarke.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

namespace {
// Lies over the whole control, lets the mouse through and draws only the frame.
class FokusRahmen : public QWidget {
public:
    explicit FokusRahmen(QWidget* control) : QWidget(control) {
        setObjectName(QStringLiteral("FokusMarke"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        hide();
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        auto* control = static_cast<QWidget*>(o);
        switch (e->type()) {
        case QEvent::FocusIn:
            setGeometry(control->rect());
            raise();
            show();
            break;
        case QEvent::FocusOut:
            hide();
            break;
        case QEvent::Resize:
            setGeometry(control->rect());
            break;
        default:
            break;
        }
        return false;
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QPen stift(palette().color(QPalette::Active, QPalette::Highlight));
        stift.setWidth(2);
        stift.setJoinStyle(Qt::MiterJoin);
        p.setPen(stift);
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
};
} // namespace

void FokusMarkeAnbringen(QWidget* control) {
    new FokusRahmen(control); // owned by the control
}
