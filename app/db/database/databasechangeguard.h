#pragma once
// Announces one change of a database to the whole program: the outermost guard broadcasts the
// start (event 74) when it is made and the end (event 75) when it is destroyed; guards nested
// inside it stay silent.
#include "framework/base/sstring.h"

#include <cstdint>

class DatabaseChangeGuard {
public:
    // Kind of the event that announces the start of the outermost change.
    static constexpr std::int32_t kChangeStarts = 74;
    // Kind of the event that announces its end.
    static constexpr std::int32_t kChangeEnds = 75;

    // The outermost guard stores the path and broadcasts event 74 with it; raises the count.
    DatabaseChangeGuard(const SString& path, std::int32_t wordA, std::int32_t wordB);
    // Lowers the count; the outermost guard broadcasts event 75 with the path, both words (the
    // first as the event's value) and the renumbering table as its payload.
    ~DatabaseChangeGuard();
    DatabaseChangeGuard(const DatabaseChangeGuard&) = delete;
    DatabaseChangeGuard& operator=(const DatabaseChangeGuard&) = delete;

    // Replaces the two words that the end event carries.
    void SetWords(std::int32_t a, std::int32_t b);
    // The table the end event carries as its payload: the old zero-based game numbers in their
    // new order (null for none). It must outlive the guard.
    void SetRenumbering(const std::int32_t* table);
    // The number of guards alive in the process.
    static std::int32_t GetNesting();

private:
    SString path;
    std::int32_t wordA = 0;
    std::int32_t wordB = 0;
    const std::int32_t* renumbering = nullptr;
};
