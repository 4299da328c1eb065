// What the world layer keeps for one run.
#include "world/WeltZustand.h"

WeltZustand* gebundeneWelt = nullptr;
