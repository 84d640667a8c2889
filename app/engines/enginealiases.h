#pragma once
// The engine operations under the names the search code uses for them. The engine classes
// name these operations after what they do for the engine; the search controllers, the
// coordinator and the loaded-engine manager call them by the names below, which forward.
#include "app/engines/engine.h"
#include "app/engines/engine32.h"
#include "app/engines/engine64.h"
#include "app/engines/enginelist.h"
#include "app/engines/enginerecords.h"
#include "app/engines/runneroptions.h"

#include <cstdint>

namespace ChessEngine64 {

// Whether the engine plays positions of the variant kind.
inline bool SupportsVariant(const Engine& engine, int variant) {
    return engine.SupportsFeature(variant);
}

// Whether a null move may stand in the move history handed to the engine.
inline bool AcceptsNullMove(const Engine& engine) {
    return engine.AcceptsNullMoves();
}

// Whether the engine needs no search for the expected reply before pondering (capability
// 0x20, set for every UCI engine).
inline bool NeedsNoReplySearch(const Engine& engine) {
    return engine.HandlesTablebases();
}

// Whether the engine can look for a next best move within a score margin (capability
// 0x20000).
inline bool SupportsNextBestWithin(const Engine& engine) {
    return engine.SupportsSearchBetter();
}

// Asks the engine to leave its current best move out and search on.
inline void NextBest(Engine& engine) {
    engine.ExcludeBestMove();
}

// Hands a search request to the engine's worker.
inline void SendAnalyse(Engine64& engine, const EngineAnalyse& request) {
    engine.PostSearchRecord(request);
}

// Starts a freshly loaded engine of the 64-bit kinds with its hash size.
inline void InitializeWithHash(Engine64& engine, std::int32_t hashKB) {
    engine.Start(hashKB, 0);
}

} // namespace ChessEngine64

// The installed-engine list under the names the mate-search dialog uses.
namespace ChessEngine64 {

// Keeps the entries whose capability bits (the information flags) have a bit of the mask.
inline void KeepKinds(EngineList& list, std::uint32_t mask) {
    list.KeepSolvers(mask);
}

// The capability bits of the entry: its information flags.
inline std::uint32_t GetCapabilities(const EngineList& list, int index) {
    return list.GetInfoFlags(index);
}

} // namespace ChessEngine64

// A runner engine keeps its own copy of an options table and sends it to the engine thread.
inline void SetOptionsTable(Engine32& engine, const RunnerOptions& table) {
    engine.SetOptions(table);
}
