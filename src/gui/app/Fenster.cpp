// The program's windows, created in a fixed order at start-up.
#include "app/Fenster.h"

Fenster& AlleFenster() {
    static Fenster f;
    return f;
}
