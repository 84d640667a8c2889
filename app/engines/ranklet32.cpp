#include "app/engines/ranklet32.h"

namespace {
Ranklet32* installedRunner = nullptr;
} // namespace

Ranklet32* GetRanklet32() {
    return installedRunner;
}

Ranklet32* SetRanklet32(Ranklet32* runner) {
    Ranklet32* previous = installedRunner;
    installedRunner = runner;
    return previous;
}
