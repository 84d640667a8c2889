#pragma once
// The endgame tablebases as the program reaches them through the tablebase library Tablink:
// one object for the whole run, created after the settings are loaded and shut down at exit.
// The library reads its tables on the first use, not when the object is made, so that a run
// that never asks for them does not wait for them.
// It tells which endgames are present, how much memory the library holds, answers single
// positions, and answers a search from the tablebases alone (ProbeRoot) when the position
// qualifies: no castling rights, classical chess or Chess960, a library with tables.
#include "framework/base/sstring.h"

#include <atomic>
#include <cstdint>
#include <mutex>

class Position;

namespace ChessEngine64 {

struct SearchReplyRecord;

// One probed position: whether it is decided, and its value for the side to move in the
// library's scale (0 a draw).
struct TablebaseValue {
    bool decisive = false;
    std::int16_t value = 0;
};

class TablebaseAccess {
public:
    // The library calls used; Tablink's unless a test gives others.
    struct Library {
        void (*setPath)(const char* folder) = nullptr;
        void (*init)() = nullptr;
        void (*exit)() = nullptr;
        void (*newGame)() = nullptr;
        void (*hasEndgames)(std::uint8_t* buffer, int size) = nullptr;
        int (*memoryMB)() = nullptr;
        int (*maxPiece)() = nullptr;
        int (*probe)(const std::uint8_t* board, int side, int enPassantSquare,
                     std::uint32_t* result) = nullptr;
        // The damaged table files the library left out, each ended by a line feed.
        const char* (*damagedTables)() = nullptr;
    };
    static Library TablinkLibrary();

    // With active (the setting "LoadTablebases") the library will read the tables of the
    // folder (its default for an empty one) when first used; an inactive object never calls
    // it.
    explicit TablebaseAccess(bool active, const SString& folder = SString(),
                             Library library = TablinkLibrary());
    // Shuts down when that has not been done.
    virtual ~TablebaseAccess();
    TablebaseAccess(const TablebaseAccess&) = delete;
    TablebaseAccess& operator=(const TablebaseAccess&) = delete;

    // Starts the library once, from any thread, unless inactive or shut down: it reads the
    // tables, and the user is told once of the damaged table files it left out. Every other
    // call starts it when needed; the engines call it on the thread that shows messages before
    // they probe from their own.
    void Start() const;
    // Ends the library (once, when it was started) and resets the probe counter.
    void Shutdown();
    // Whether any, or all, of the small (4-piece) or large (5-piece) endgames are present;
    // inactive: the HasSome answers false, the HasAll ones true.
    bool HasSomeSmallEndgames() const;
    bool HasAllSmallEndgames() const;
    bool HasSomeLargeEndgames() const;
    bool HasAllLargeEndgames() const;
    // The library's memory in MB; 0 when inactive.
    int GetMemoryMB() const;
    // Whether a position may be probed: active, no castling rights, classical chess or
    // Chess960, and a library with tables.
    virtual bool CanProbe(const Position& position) const;
    // Probes the position; false when it may not be probed or the library does not hold it.
    bool Probe(const Position& position, TablebaseValue& result);
    // Fills the search-result record from the tablebases: the position's value and kind, and
    // every legal move with its value negated (the child's value is the opponent's) and kind.
    // False when the position does not qualify, has no move, a child is not held, or it has
    // more moves than the record holds (the engine then searches); moves scored before stay.
    virtual bool ProbeRoot(const Position& position, SearchReplyRecord& record);
    // A new game starts.
    void NewGame();
    // Successful probes since the start.
    std::uint64_t ProbeCount() const { return probes; }
    bool IsActive() const { return active; }

    // The program's access (not owned), or null when there is none.
    static TablebaseAccess* Get();
    // Installs an access (null removes it).
    static void Install(TablebaseAccess* access);

private:
    // Names the table files the library found damaged, through the feedback manager.
    void ReportDamagedTables() const;
    // Reads the library's endgame bytes into the buffer.
    bool EndgameBytes(std::uint8_t* buffer) const;
    bool GroupHas(std::size_t first, std::size_t last, bool all) const;

    Library library;
    SString folder;
    bool active = false;
    bool shutDown = false;
    mutable std::once_flag startOnce;
    mutable std::atomic<bool> started{false};
    std::uint64_t probes = 0;
};

} // namespace ChessEngine64
