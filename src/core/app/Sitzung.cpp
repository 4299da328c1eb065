// One run of the program: the state of every module that is not a window, owned in one place.
#include "app/Sitzung.h"

Sitzung* gebundeneSitzung = nullptr;

namespace {
void Binde(Sitzung* s) {
    gebundeneSitzung = s;
    gebundeneDienste = s;
    gebundenesLog = s ? &s->log : nullptr;
    gebundeneWelt = s;
    gebundeneKarte = s ? &s->karte : nullptr;
    gebundenesErgebnis = s ? &s->ergebnis : nullptr;
}
} // namespace

SitzungBinden::SitzungBinden(Sitzung& s) : vorher_(gebundeneSitzung) {
    Binde(&s);
}
SitzungBinden::~SitzungBinden() {
    Binde(vorher_);
}
