// What the result reader keeps for one run.
#include "result/ErgebnisZustand.h"

ErgebnisZustand* gebundenesErgebnis = nullptr;
