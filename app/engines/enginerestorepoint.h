#pragma once
// EngineRestorePoint: one wrapper's engine (kept as its configured entry), its book and its
// switches, taken before a mode replaces them for a while and put back afterwards. The restore
// point holds one user of the book so that it stays open in between.
#include "app/engines/configuredengine.h"

#include <array>

namespace ChessEngine64 {

class EngineWrapper;
class OpeningsBook;

class EngineRestorePoint {
public:
    EngineRestorePoint() = default;
    // Reset.
    ~EngineRestorePoint();
    EngineRestorePoint(const EngineRestorePoint&) = delete;
    EngineRestorePoint& operator=(const EngineRestorePoint&) = delete;

    // Forgets the wrapper and the engine and lets the kept book go.
    void Reset();
    // Takes the wrapper's engine, book and switches; answers the wrapper (null ends at the
    // reset).
    EngineWrapper* Capture(EngineWrapper* wrapper);
    // Puts them back: the engine loaded again (when one was captured), the book (once) and the
    // switches. Nothing without a captured wrapper.
    void Restore();

    // The wrapper's eight switch bytes: book, book after a set-up, thinking on the opponent's
    // time, tablebases, the fifth switch and the three engine switches.
    using Switches = std::array<bool, 8>;

    EngineSpec Spec;
    Switches SavedSwitches{};
    EngineWrapper* Wrapper = nullptr; // not owned
    OpeningsBook* Book = nullptr;     // one user counted
    // The entry holds an engine to load again.
    bool HasEngine = false;

private:
    static Switches ReadSwitches(const EngineWrapper& wrapper);
    static void WriteSwitches(EngineWrapper& wrapper, const Switches& switches);
};

} // namespace ChessEngine64
