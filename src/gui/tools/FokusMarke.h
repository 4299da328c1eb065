// A focus mark for controls whose style draws none (scroll bars, a list without entries, the map):
// a frame in the highlight colour over the control while it has the keyboard focus.
#pragma once

class QWidget;

// The mark lives as long as the control.
void FokusMarkeAnbringen(QWidget* control);
