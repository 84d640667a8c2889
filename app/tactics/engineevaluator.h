#pragma once
// The embedded engine's static evaluation: material, pawn structure, piece placement, king
// safety and passed pawns, blended by the number of pieces, in centipawns from White's view.
#include <cstdint>
#include <memory>

namespace engine {

class EngineBoard;

// Material facts of a set of piece counts.
struct MaterialRecord {
    std::int32_t score = 0;
    std::int32_t flags =
        0; // 2 insufficient material, 4 White's king, 8 Black's king in endgame mode
    std::int32_t heavies[2] = {};
    std::int32_t minors[2] = {};
    std::int32_t factor[2] = {};
};

// Pawn-structure facts of a pawn key.
struct PawnRecord {
    std::uint64_t passed[2] = {};
    std::uint64_t weak[2] = {};
    std::int32_t structure = 0;       // White's view
    std::int32_t tableSum[2][2] = {}; // per side: table 1 sum, table 2 sum (own view)
    std::int32_t openFiles = 0;
    std::int32_t wingPawns[2][2] = {}; // per side: queen side, king side
    std::int32_t weakOnWing[2][2] = {};
    std::int32_t doubledOnWing[2][2] = {};
};

class EngineEvaluator {
public:
    // Sizes the evaluation cache (entries, a power of two) and the material and pawn caches.
    EngineEvaluator(std::uint32_t evalEntries, std::uint32_t sideEntries);
    ~EngineEvaluator();

    // The static value of the position, White's view.
    int Evaluate(const EngineBoard& board);
    // The material record of the board's piece counts.
    MaterialRecord Material(const EngineBoard& board) const;

private:
    int Compute(const EngineBoard& board);
    PawnRecord Pawns(const EngineBoard& board) const;

    struct EvalEntry {
        std::uint32_t keyLow = 0;
        std::uint32_t keyHigh = 0;
        std::int32_t value = 0;
    };
    struct MaterialEntry {
        std::uint32_t key = 0;
        bool used = false;
        MaterialRecord record;
    };
    struct PawnEntry {
        std::uint64_t key = 0;
        bool used = false;
        PawnRecord record;
    };
    std::unique_ptr<EvalEntry[]> evalCache;
    std::unique_ptr<MaterialEntry[]> materialCache;
    std::unique_ptr<PawnEntry[]> pawnCache;
    std::uint32_t evalMask;
    std::uint32_t sideMask;
};

} // namespace engine
