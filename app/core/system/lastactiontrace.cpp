#include "app/core/system/lastactiontrace.h"

namespace LastActionTrace {

namespace {

struct Entries {
    SString first;
    SString second;
};

Entries& Held() {
    static Entries entries;
    return entries;
}

} // namespace

void Add(const SString& text) {
    Entries& entries = Held();
    entries.second = entries.first;
    entries.first = text;
}

const SString& GetFirst() {
    return Held().first;
}

const SString& GetSecond() {
    return Held().second;
}

void Clear() {
    Held() = Entries();
}

} // namespace LastActionTrace
