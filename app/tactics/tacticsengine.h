#pragma once
// The one embedded tactics engine of the process and its entry points: acquisition and
// release by reference count, the engine lock, loading a position, searching, and the results
// of the current search (the principal line and the list of best root moves).
#include <cstdint>
#include <memory>

#include "app/tactics/engineboard.h"
#include "app/tactics/engineevaluator.h"
#include "app/tactics/enginehashtable.h"
#include "app/tactics/enginesearcher.h"

// One move of a result (program squares file × 8 + rank), with the score of its line.
struct TacticsResultRecord {
    std::uint8_t from = 0;
    std::uint8_t to = 0;
    std::uint8_t zero = 0;
    std::uint8_t promotion = 0; // 2 queen, 3 knight, 4 bishop, 5 rook; 0 none
    std::int32_t score = 0;
};

// What the current search found; reset by every search entry point.
struct TacticsEngineResults {
    static constexpr int kLineCapacity = 19;
    static constexpr int kListCapacity = 256;

    std::int32_t score = 0;
    int depth = 0;
    std::uint64_t nodes = 0;
    int lines = 1;
    TacticsResultRecord line[kLineCapacity + 1];
    TacticsResultRecord best[kListCapacity];
    int bestCount = 0;
};

// The engine object: its board copy, search control, board, evaluator, tables and searcher.
class TacticsEngine {
public:
    // An engine with the start position and tables sized for `megabytes` (cleared).
    explicit TacticsEngine(int megabytes);

    engine::BoardCopy copy;
    engine::SearchControl control;
    engine::EngineBoard board;
    engine::EngineHashTable table;
    std::unique_ptr<engine::EngineEvaluator> evaluator;
    std::unique_ptr<engine::EngineSearcher> searcher;
    int megabytesUsed = 0;
};

// Takes the lock and a reference; creates the engine when none exists. Answers the megabytes
// its tables use when it was created now, else 0.
int TacticsEngineAcquire();
// Takes the lock, destroys the engine when this is the last reference, drops the reference.
void TacticsEngineRelease();
// Waits (10 ms sleeps) until the engine lock is free and takes it.
void TacticsEngineLock();
void TacticsEngineUnlock();
// The engine, or null before the first acquisition (call with the lock held).
TacticsEngine* TacticsEngineInstance();
// The results of the last search (call with the lock held).
TacticsEngineResults& TacticsEngineCurrentResults();

// Loads a position: 64 program board bytes, side (0 White), castling rights (1 White queen
// side, 2 White king side, 4 Black queen side, 8 Black king side), en-passant file (1..8, 0
// none). False, and nothing loaded, when the position breaks the engine's limits (one king
// and at most 16 pieces a side, no pawn on a first or last rank).
bool TacticsEngineSetPosition(const std::uint8_t* squares, int side, int castling,
                              int enPassantFile);
// Plays a move (program squares; flags 0x40 promotion, promotion in program codes) on the
// loaded position; answers the key-history count.
int TacticsEnginePlayMove(int from, int to, int flags, int promotion);
// Searches one line; the result score.
int TacticsEngineSearch(int depth, int timeMs);
// Searches `lines` lines and copies the results into `buffer` (room for lines + 1 records,
// the last ending the list); more than 255 lines are cut to 255.
int TacticsEngineSearchLines(int depth, int timeMs, int lines, TacticsResultRecord* buffer);
// One iteration without extensions over `lines` root moves; results copied as above.
int TacticsEngineRankMoves(int lines, TacticsResultRecord* buffer);
// The static evaluation for the side to move (or the mate or stalemate value).
int TacticsEngineEvaluate();

// Reads a reported line ("e2e4 e7e8q ...") into up to 19 records and the end record; the
// first record carries the score. Answers the number of moves.
int ParseEngineLine(const char* text, int score, TacticsResultRecord* records);
// The line callback: merges a reported line into the results.
void TacticsEngineOnLine(TacticsEngineResults& results, const char* text, int score);
