#pragma once
// Finds combinations: a move that gives up material by static exchange yet wins at least a
// given amount by search, and explains one as tactical motifs for the game analysis.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "app/chess/move.h"
#include "app/tactics/evaluatedvariation.h"

class ChessPosition;
class TacticsSearch;

// Motif kinds 1 to 25; the analysis turns them into message texts by number. The detectors
// write kinds 2 to 10, 12, 13, 15 and 16 by number (see MotifDetectors); 11, 14, 17, 18, 21,
// 22 and 25 have texts but no detector.
namespace MotifKind {
constexpr int kBestReply = 1;
constexpr int kDoubleAttack = 2;
constexpr int kDiscoveredAttack = 3;
constexpr int kRemovedDefender = 8;
constexpr int kPassedPawn = 15;
constexpr int kPromotion = 16;
constexpr int kMate = 19;
constexpr int kMateThreat = 20;
constexpr int kSacrificedPieceCaptures = 23;
constexpr int kDesperado = 24;
constexpr int kLast = 25;
} // namespace MotifKind

// The motif texts are a block of 25 frame-catalog texts of their own (3690 to 3714): the
// numbers 218 to 242, where older tables put them, hold other texts (218 is "Defaults").
constexpr int kFirstMotifText = 3690;
// The message number of a motif kind's text, 0 for other kinds.
int MotifTextNumber(int kind);

struct CombinationResult;

// One examined reply of the opponent and the motifs found after it.
struct MotifEntry {
    struct Slot {
        CompactMove move;
        std::uint8_t details[4] = {255, 255, 255, 255};
        std::int32_t score = -100000;
        bool set = false;
    };
    Slot slots[26];
    std::unique_ptr<CombinationResult> nested;
    CompactMove reply;
    std::int32_t bestScore = -100000;
    bool hasMotifs = false;
    bool inUse = false;

    MotifEntry() = default;
    MotifEntry(const MotifEntry& other);
    MotifEntry& operator=(const MotifEntry& other);

    // Writes kind k by the slot rule: with a score, an empty entry, an empty slot or a higher
    // score takes the slot; without one, only an empty entry or slot (with the entry's best
    // score). Up to four detail squares. True when the slot was written.
    bool Write(int kind, const CompactMove& move, std::int32_t score, bool withScore,
               std::initializer_list<int> details = {});
};

// What Explain found: the figures of the move test and the motif entries per reply.
struct CombinationResult {
    CompactMove keyMove;
    std::int32_t depthClass = 0;
    std::int32_t deepScore = -100000;
    std::int32_t sacrifice = -100000;
    std::int32_t gain = -100000;
    std::int32_t current = -1;
    std::int32_t recursion = 0;
    bool found = false;
    std::vector<MotifEntry> entries;

    // Index of the entry of the reply, or -1.
    int FindEntry(const CompactMove& move) const;
    // Writes kind k of the current entry by the slot rule (MotifEntry::Write).
    void WriteMotif(int kind, const CompactMove& move, std::int32_t score, bool withScore,
                    std::initializer_list<int> details = {});
    // Writes every set slot of another entry into the current one, and takes its nested record.
    void MergeEntry(const MotifEntry& other);
    // Selects the entry of the reply, appending one when there is none; its index.
    int SelectEntry(const CompactMove& reply);
    // Appends one commented line per entry with motifs to the list.
    void BuildLines(std::vector<EvaluatedVariation>& lines) const;
};

// The base of the tactics finders: owns a tactics search, the timed searches' time, a stop flag.
class RZTacticsFinder {
public:
    explicit RZTacticsFinder(int searchTimeMs);
    virtual ~RZTacticsFinder();
    // True when the move (four bytes) is what the finder looks for; `depthClass` out.
    virtual bool TestMove(const ChessPosition& position, const CompactMove& move,
                          int& depthClass) = 0;

    std::unique_ptr<TacticsSearch> search;
    std::int32_t searchTime = 0;
    std::int32_t stop = 0;
};

class RZCombinationFinder : public RZTacticsFinder {
public:
    RZCombinationFinder(int searchTimeMs, int minimumSacrifice, int minimumGain);

    // True when the move sacrifices at least the minimum by exchange and the search shows a
    // gain of at least the minimum; the figures and the depth class (1, 2 or 3) come out.
    bool IsCombination(const ChessPosition& position, const CompactMove& move, int& deepScore,
                       int& sacrifice, int& gain, int& depthClass);
    bool TestMove(const ChessPosition& position, const CompactMove& move, int& depthClass) override;
    // IsCombination and the motifs of the opponent's replies into `result`.
    bool Explain(const ChessPosition& position, const CompactMove& move, CombinationResult& result);

    std::int32_t minimumSacrifice;
    std::int32_t minimumGain;

private:
    bool MotifSearch(const ChessPosition& position, CombinationResult& result);
    // The motif search after the reply, keyed by the mover's answer; a find is kept as the
    // current entry's nested record.
    bool Recurse(const ChessPosition& afterReply, const CompactMove& answer,
                 CombinationResult& result, int entry);
    // The key move, the reply and the engine's line, extended by further searches until the
    // opponent is mated; empty when no mate is reached.
    std::vector<CompactMove> MatingLine(const ChessPosition& afterKey, const CompactMove& reply,
                                        const std::vector<Move>& engineLine,
                                        const CompactMove& key);
};
