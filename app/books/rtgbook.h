#pragma once
// The opening book on a position tree. Asked for a position, it collects the stored moves that
// are legal there, looks up the position after each, gives every move a weight (0-1000) from
// the games behind it, its learn value, frequency class and assessment mark under the book's
// options, and picks a move at random in proportion to the weights, or the best one for a
// tournament book with a high statistics exponent.
#include "app/books/positiontree.h"
#include "app/engines/openingsbook.h"
#include "app/game/tree/bookmovelist.h"
#include "app/game/tree/postreeitem.h"

#include <cstdint>
#include <memory>
#include <vector>

class GameCursor;

// One candidate book move with what the book knows of the position it leads to.
struct BookMoveRow {
    CompactMove move;       // from, to, flag byte, promotion kind
    std::uint8_t piece = 0; // the moving piece
    std::uint8_t mark = 0;  // assessment symbol (1 "!", 2 "?", 3 "!!", 4 "??", 5 "!?", 6 "?!")
    std::uint8_t frequency = 0;
    StatisticItem statistics; // of the position after the move, in real colours
    QuarnItem learn;          // with the mark flags of the assessment
    EvalItem evaluation;
    std::int32_t value = 0;  // -125 best ... 125 worst
    std::int32_t weight = 0; // 0-1000 once combined
};

// The mark flags of a weight item from its move's assessment symbol in a book of that type
// (book mode): "!" 0x80, "!!" 0x81, "?" and "??" 0x40, "!?" 0x40 in a tournament book (type 0),
// "?!" 0x42 unless the type is 2; anything else 0.
std::uint8_t BookMarkFlags(std::uint8_t moveSymbol, std::int32_t bookType);

class RtgBook : public ChessEngine64::OpeningsBook {
public:
    // The most moves the book weighs in one position.
    static constexpr int kMaxResults = 32;
    // Book-flag bits that change how frequency classes count.
    static constexpr std::uint32_t kFlagClassesOnly = PositionTree::kBookFlagClassesOnly;
    static constexpr std::uint32_t kFlagMarkedClasses = PositionTree::kBookFlagMarkedClasses;

    // Opens the book at path (its extension gives the variant); see GetState.
    explicit RtgBook(const SString& path);
    ~RtgBook() override;

    int GetVariant() const override;
    bool LookupPosition(const Position& position) override;
    SString GetName() const override;
    SString GetPath() const override;
    int GetState() const override { return state_; }
    Move ChooseMoveForGame(const GameCursor& game) override;
    Move ChooseMoveForPosition(const Position& position) override;
    std::vector<ChessEngine64::WeightedBookMove> GetBookMoves(const Position& position) override;
    std::int32_t GetMaxBookMoves() const override { return options.play.maxMove; }

    // The tree of a usable book, else null.
    PositionTree* GetTree();
    // The weighted moves of the position in weight order (empty when the position or its
    // children are not in the book).
    std::vector<BookMoveRow> ComputeBookMoves(const ChessPosition& position);
    // The highest ply of the cursor's line at which the book still has moves; 0 when none.
    int FindLastBookPly(const GameCursor& game);

    // Centres the values of a tournament book's main-line moves around 0.
    static void CenterValues(std::vector<BookMoveRow>& rows, bool tournament);
    // The weights of the rows from their values, learn items and classes, as shares of 1000.
    static void CombineWeights(std::vector<BookMoveRow>& rows, std::uint32_t bookFlags,
                               const ChessEngine64::EngineBookOptions& options);

private:
    // The rows' base values: from their classes and marks, else from their statistics.
    void BaseValues(const PositionTree& tree, std::vector<BookMoveRow>& rows, bool whiteToMove,
                    bool tournament) const;
    // The index of the chosen row, -1 for none.
    int ChooseIndex(const std::vector<BookMoveRow>& rows) const;
    // Moves to the end with weight 0 the moves that would repeat an earlier position.
    void AvoidRepetitions(const GameCursor& game, const ChessPosition& current,
                          std::vector<BookMoveRow>& rows) const;

    std::unique_ptr<PositionTree> tree_;
    SString path_;
    int state_ = kStateNotOpened;
};

// Lets the book manager open books on position trees (called once at start-up).
void InstallRtgBookOpener();
