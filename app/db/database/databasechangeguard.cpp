#include "app/db/database/databasechangeguard.h"

#include "app/core/events/appevent.h"
#include "app/core/events/appeventbus.h"

namespace {

std::int32_t guardNesting = 0;

void Broadcast(const SString& path, std::int32_t kind, std::int32_t wordA, std::int32_t wordB,
               const std::int32_t* table = nullptr) {
    DirEntryEvent event(DirEntry(path), kind, wordA, wordB);
    event.payload = const_cast<std::int32_t*>(table);
    BroadcastAppEvent(event);
}

} // namespace

DatabaseChangeGuard::DatabaseChangeGuard(const SString& changedPath, std::int32_t a, std::int32_t b)
    : wordA(a), wordB(b) {
    if (guardNesting == 0) {
        path = changedPath;
        Broadcast(path, kChangeStarts, 0, 0);
    }
    ++guardNesting;
}

DatabaseChangeGuard::~DatabaseChangeGuard() {
    if (--guardNesting == 0)
        Broadcast(path, kChangeEnds, wordA, wordB, renumbering);
}

void DatabaseChangeGuard::SetWords(std::int32_t a, std::int32_t b) {
    wordA = a;
    wordB = b;
}

void DatabaseChangeGuard::SetRenumbering(const std::int32_t* table) {
    renumbering = table;
}

std::int32_t DatabaseChangeGuard::GetNesting() {
    return guardNesting;
}
