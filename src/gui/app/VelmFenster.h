// What every window of the program shares: it knows which of the thirteen it is, and takes its
// stored place from VelmHelp.cfg when it is shown (the main window on every showing, the others
// on their first one).
#pragma once

#include "app/FensterArt.h"

#include <QSize>
#include <QWidget>

class VelmFenster : public QWidget {
    Q_OBJECT
public:
    explicit VelmFenster(FensterArt art, QWidget* parent = nullptr);
    // Cuts the window's own connections from its controls before the controls go: deleting them
    // moves the focus, which would otherwise run slots of a window that is half destroyed.
    ~VelmFenster() override;

    FensterArt Art() const { return art_; }
    // The stored place has been taken (on the first showing).
    bool PlatzGenommen() const { return platzGenommen_; }

    // Another world's VelmHelp.cfg applies: a shown window takes its place from it now, a hidden
    // one at its next showing.
    void PlatzNeuNehmen();

    // The place is taken before the window appears, so that it does not jump.
    void setVisible(bool sichtbar) override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    FensterArt art_;
    bool platzGenommen_ = false;
    QSize offeneRahmenGroesse_; // a stored frame size that waits for the frame to be known
};
