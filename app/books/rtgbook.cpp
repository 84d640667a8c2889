/*
 * Turns the moves stored for a position into weighted candidates and draws one of them.
 * ComputeBookMoves gathers the legal stored moves, fetches what the book knows of the positions
 * after them, then runs BaseValues, CenterValues and CombineWeights in that order, as each works
 * on numbers the step before left in the rows. Two scales meet here: a row's value and learn
 * weight are best at -125, while the weight made from them is better the higher it is. ChooseIndex
 * needs rows sorted by falling weight, an order that AvoidRepetitions keeps.
 */
#include "app/books/rtgbook.h"

#include "app/chess/gamecursor.h"
#include "app/chess/movelist.h"
#include "app/chess/position.h"
#include "app/core/numbers/randomgenerator.h"
#include "app/engines/bookmanager.h"

#include <algorithm>
#include <cmath>

namespace {

// On the value scale -125 is best, but the functions below also return kBest as the lowest weight,
// where higher is better; a row left there ends with weight 0.
constexpr int kBest = -125;
constexpr int kWorst = 125;
// Learn flags and mark flags.
constexpr std::uint8_t kPlay = 0x80;
// The tournament passes all leave rows with this bit out, so they end with weight 0; a normal book
// adds 20 to their learn value instead.
constexpr std::uint8_t kAvoid = 0x40;
constexpr std::uint8_t kWon = 0x20;
constexpr std::uint8_t kLost = 0x10;
constexpr std::uint8_t kLearned = 0x04;
// The statistics exponent from which a tournament book plays only its best move.
constexpr std::int32_t kBestOnlyExponent = 330;

// Cuts toward zero, so adding 0.5 rounds to nearest for positive numbers only: -116.7 becomes
// -116.
int Trunc(double value) {
    return static_cast<int>(value);
}

int Bound(int value) {
    return std::clamp(value, kBest, kWorst);
}

// Joins the stored bits with those BookMarkFlags derives. Tests for kPlay read userFlags alone, so
// a "!" (0x80) does not make a main-line move, whereas a "?" (0x40) does make an avoided one.
std::uint8_t Flags(const BookMoveRow& row) {
    return static_cast<std::uint8_t>(row.learn.userFlags | row.learn.markFlags);
}

// The frequency value of a row with a class (higher is better), with learn value learn.
int FrequencyValue(const BookMoveRow& row, int learn, std::uint32_t bookFlags, bool tournament,
                   std::int32_t influence) {
    const int c = row.frequency;
    int d = 0;
    if (bookFlags & RtgBook::kFlagMarkedClasses) {
        // Three steps per class let a mark shift a move by part of a class. Class 8 without a mark
        // gives 24 - 1 - 1 = 22 in a tournament book and 23 in a normal one, which the squares
        // below turn into 125 and 120.
        int a = 3 * c - (tournament ? 1 : 0);
        switch (row.mark) {
        case 0:
            a -= 1;
            break;
        case 1:
            break;
        case 3:
            a += 1;
            break;
        case 5:
            a = tournament ? 0 : a - 2;
            break;
        // Marks 2, 4 and 6 land here and put the move at -125 whatever its class.
        default:
            a = 0;
            break;
        }
        if (a <= 0)
            d = kBest;
        else
            d = tournament ? Trunc(a * a * 250.0 / 484 + 0.49 - 125)
                           : Trunc(a * a * 240.0 / 529 + 0.49 - 120);
    } else if (c < 2) {
        // Class 1 gets the lowest figure; class 2 starts at -116 in a tournament book or -112 in a
        // normal one, and class 8 gives 0 in both.
        d = kBest;
    } else {
        d = tournament ? Trunc(c * c * 1.953125 + 0.49 - 125) : Trunc(c * c * 1.875 + 0.49 - 120);
    }
    // A negative learn value is good, so subtracting it raises the figure: learn -20 at influence
    // 50 adds 10.
    if (learn != 0)
        d = Trunc(d - learn * influence / 100.0);
    // Needed because class 8 with mark 1 already reaches 148 in a tournament book.
    return Bound(d);
}

// The learn value of a row (higher is better) from its value and learn value learn.
int LearnValue(const BookMoveRow& row, int learn, bool tournament, std::int32_t influence) {
    int v = row.value;
    // In a normal book an avoided move with games behind it goes on and is judged by its value.
    if ((Flags(row) & kAvoid) && (tournament || row.statistics.games == 0))
        return kBest;
    // Keeps a stored main-line move with value 125 from being dropped by the test on v below; with
    // learn 0 it comes out at -120.
    if (tournament && (row.learn.userFlags & kPlay))
        v = std::min(v, 120);
    // With influence 100, learn -30 and v 10 this is -29.4 + 10, cut to -19, and the result is 19.
    const int e = ((row.learn.userFlags & kLearned) || learn != 0)
                      ? Trunc(influence * 0.0098 * learn + v)
                      : v;
    // The bad end is tested first, so a learn value of 125 outweighs a value of -125.
    if (learn >= kWorst || v >= kWorst)
        return kBest;
    if (learn <= kBest || v <= kBest || e < kBest)
        return kWorst;
    if (e > kWorst)
        return kBest;
    return -e;
}

// Rows of the main line (stored play flag) without any of these flag bits.
auto Main(std::uint8_t without) {
    return [without](const BookMoveRow& r) {
        return (r.learn.userFlags & kPlay) && !(Flags(r) & without);
    };
}

// Fills in the weights on a scale from -125 to 125 for CombineWeights. A tournament book tries one
// group of moves after another and stops at the first that yields a playable move; a normal book
// weighs all rows in one sweep. The rows belong to the caller and must outlive this object.
class WeightPasses {
public:
    WeightPasses(std::vector<BookMoveRow>& rows, std::uint32_t bookFlags,
                 const ChessEngine64::EngineBookOptions& options)
        : rows_(rows), bookFlags_(bookFlags), tournament_(options.bookType == 0),
          influence_(options.play.learnInfluence), minGames_(options.play.minGames) {}

    void Run() {
        // Rows that no pass names keep this weight, which becomes 0 once CombineWeights adds 125.
        for (BookMoveRow& row : rows_)
            row.weight = kBest;
        if (!tournament_) {
            NormalPass();
            return;
        }
        // From influence 50 on, moves learned as good come first, then main-line moves without
        // learning, then learned main-line moves. Below 50 the main line is one group, weighed
        // with the stored learn weights.
        if (influence_ >= 50) {
            if (PassLearned() || Pass(Main(kAvoid | kLearned), true, -120) ||
                Pass(
                    [](const BookMoveRow& r) {
                        return (r.learn.userFlags & kPlay) && (Flags(r) & kLearned) &&
                               !(Flags(r) & kAvoid);
                    },
                    true, -120))
                return;
        } else if (Pass(Main(kAvoid), false, -120)) {
            return;
        }
        // Reached when the main line has no move free of kAvoid, since the floor of -120 lets
        // those passes succeed with a single row. Won moves come first, then unlearned ones, then
        // learned ones without a result, which at minGames 5 need more than 50 games.
        const std::int32_t m = minGames_;
        if (Pass(
                [](const BookMoveRow& r) {
                    return r.value < 125 && (Flags(r) & kWon) && !(Flags(r) & kAvoid);
                },
                true) ||
            Pass(
                [](const BookMoveRow& r) {
                    return r.value < 125 && !(Flags(r) & (kAvoid | kLearned));
                },
                true) ||
            Pass(
                [m](const BookMoveRow& r) {
                    return r.value < 120 &&
                           r.statistics.games > static_cast<std::uint32_t>(10 * m) &&
                           (Flags(r) & kLearned) && !(Flags(r) & (kLost | kWon | kAvoid));
                },
                true))
            return;
        // The last group may be won, lost or learned but needs twice the games, more than 100 at
        // minGames 5. The result is dropped because nothing follows: without a hit all rows stay
        // at -125 and ChooseIndex finds no move.
        Pass(
            [m](const BookMoveRow& r) {
                return r.value < 100 && r.statistics.games > static_cast<std::uint32_t>(20 * m) &&
                       !(Flags(r) & kAvoid);
            },
            true);
    }

private:
    // A row with a class is judged by that class and its value is ignored; class 0 falls back to
    // the value.
    int Value(const BookMoveRow& row, int learn) const {
        return row.frequency != 0 ? FrequencyValue(row, learn, bookFlags_, tournament_, influence_)
                                  : LearnValue(row, learn, tournament_, influence_);
    }

    int Updated(const BookMoveRow& row) const { return row.learn.ApplyMarkFlags(row.learn.weight); }

    // Assigns the value to the named rows; true when one of them is at least -124.
    template <typename Named> bool Pass(Named named, bool updated, int floor = kBest) {
        bool success = false;
        for (BookMoveRow& row : rows_) {
            if (!named(row))
                continue;
            // A floor of -120 becomes 5 after the shift by 125, so a main-line move keeps a small
            // share instead of none.
            row.weight = std::max(Value(row, updated ? Updated(row) : row.learn.weight), floor);
            // -124 is the lowest weight still above 0 after the shift. A failed pass has therefore
            // written nothing but -125 and leaves no trace for the next one.
            success = success || row.weight >= -124;
        }
        return success;
    }

    // Tournament pass 1: moves learned as won, or learned well.
    bool PassLearned() {
        bool success = false;
        for (BookMoveRow& row : rows_) {
            const std::uint8_t flags = Flags(row);
            const bool stored = (row.learn.userFlags & kPlay) != 0;
            // Won outweighs lost when both bits are set; with neither, the learn weight must be
            // -20 or lower.
            const bool good =
                (flags & kWon) || (!(flags & (kWon | kLost)) && row.learn.weight < -19);
            if (!(flags & kLearned) || (flags & kAvoid) || !good || !(stored || row.value < 120))
                continue;
            row.weight = Value(row, row.learn.weight);
            if (stored)
                row.weight = std::max(row.weight, -120);
            success = success || row.weight >= -124;
        }
        return success;
    }

    // Flags shift the learn value here instead of excluding rows. A learned and won main-line move
    // gets -20 - 5 = -25; a learned, avoided one off the main line without a result gets -10 + 20
    // = 10.
    void NormalPass() {
        for (BookMoveRow& row : rows_) {
            const std::uint8_t flags = Flags(row);
            int learn = Updated(row);
            if ((flags & kLearned) && (flags & kWon))
                learn -= 20;
            else if ((flags & kLearned) && !(flags & (kWon | kLost)))
                learn -= 10;
            if ((row.learn.userFlags & kPlay) && !(flags & kAvoid))
                learn -= 5;
            if (flags & kAvoid)
                learn += 20;
            row.weight = Value(row, Bound(learn));
        }
    }

    std::vector<BookMoveRow>& rows_;
    std::uint32_t bookFlags_;
    bool tournament_;
    std::int32_t influence_;
    std::int32_t minGames_;
};

// The promotion kind counts for promotions only, so a difference in that field does not keep
// another move from its statistics.
bool SameBookMove(const CompactMove& a, const CompactMove& b) {
    return a.from == b.from && a.to == b.to && a.special == b.special &&
           (!(a.special & MoveFlag::kPromotion) || a.promotion == b.promotion);
}

Move MoveOfRow(const BookMoveRow& row) {
    return Move(row.move);
}

} // namespace

RtgBook::RtgBook(const SString& path) : tree_(std::make_unique<PositionTree>(path)), path_(path) {
    // A tree that failed to open is dropped at once, so GetTree answers null and lookups find
    // nothing.
    state_ = tree_->GetOpenError() == 0 ? kStateOpen : kStateNotOpened;
    if (state_ != kStateOpen)
        tree_.reset();
}

RtgBook::~RtgBook() = default;

PositionTree* RtgBook::GetTree() {
    return state_ == kStateOpen || state_ == kStateCreated ? tree_.get() : nullptr;
}

int RtgBook::GetVariant() const {
    return PositionTree::VariantOfPath(path_);
}

SString RtgBook::GetPath() const {
    return path_;
}

SString RtgBook::GetName() const {
    std::string text = path_.GetStr();
    const auto slash = text.find_last_of('/');
    return SString(slash == std::string::npos ? text.c_str() : text.substr(slash + 1).c_str());
}

bool RtgBook::LookupPosition(const Position& position) {
    const ChessPosition* chess = position.AsChessPosition();
    PositionTree* tree = GetTree();
    return tree != nullptr && chess != nullptr && tree->Lookup(*chess);
}

std::uint8_t BookMarkFlags(std::uint8_t moveSymbol, std::int32_t bookType) {
    switch (moveSymbol) {
    case 1:
        return 0x80;
    case 3:
        return 0x81;
    case 5:
        return bookType != 0 ? 0 : 0x40;
    case 2:
    case 4:
        return 0x40;
    case 6:
        return bookType == 2 ? 0 : 0x42;
    default:
        return 0;
    }
}

// The result is empty for an unopened book, an unknown position, or one whose stored moves are all
// illegal here. Rows with weight 0 stay in it, so a non-empty list does not promise that a move
// can be chosen.
std::vector<BookMoveRow> RtgBook::ComputeBookMoves(const ChessPosition& position) {
    std::vector<BookMoveRow> rows;
    PositionTree* tree = GetTree();
    BookMoveList stored;
    if (tree == nullptr || !tree->Lookup(position, nullptr, nullptr, nullptr, &stored))
        return rows;
    std::unique_ptr<MoveList> legal(position.NewMoveList(true, true));
    std::vector<CompactMove> candidates;
    std::vector<BookMoveRow> candidateRows;
    for (int i = 0; i < stored.count; ++i) {
        const int index = legal->IndexOf(
            Move(stored.moves[i].from, stored.moves[i].to, stored.moves[i].promotion));
        if (index < 0)
            continue;
        BookMoveRow row;
        // The legal list's entry replaces the stored move, because SameBookMove also compares the
        // flag byte.
        row.move = legal->At(index);
        row.piece = position.board[row.move.from];
        row.mark = stored.moveSymbols[i];
        row.frequency = stored.secondSymbols[i];
        candidates.push_back(row.move);
        candidateRows.push_back(row);
    }
    if (candidates.empty())
        return rows;
    CompactMove found[kMaxResults];
    StatisticItem statistics[kMaxResults];
    QuarnItem learn[kMaxResults];
    EvalItem evaluation[kMaxResults];
    const int count =
        tree->LookupMoves(position, candidates.data(), static_cast<int>(candidates.size()), found,
                          statistics, learn, evaluation, nullptr, kMaxResults);
    for (int i = 0; i < count; ++i) {
        // Results are matched by move, not by index, as there can be fewer of them than
        // candidates.
        for (const BookMoveRow& candidate : candidateRows) {
            if (!SameBookMove(candidate.move, found[i]))
                continue;
            BookMoveRow row = candidate;
            row.statistics = statistics[i];
            row.learn = learn[i];
            // Set from the symbol and the present book type, replacing what the lookup gave. It
            // must precede the weighting, which reads these bits through Flags.
            row.learn.markFlags = BookMarkFlags(row.mark, options.bookType);
            row.evaluation = evaluation[i];
            rows.push_back(row);
            break;
        }
    }
    const bool tournament = options.bookType == 0;
    const std::uint32_t bookFlags = tree->GetBookFlags();
    BaseValues(*tree, rows, !position.IsBlackToMove(), tournament);
    CenterValues(rows, tournament);
    CombineWeights(rows, bookFlags, options);
    // Stable, so moves of equal weight keep the order of the lookup.
    std::stable_sort(rows.begin(), rows.end(), [](const BookMoveRow& a, const BookMoveRow& b) {
        return a.weight > b.weight;
    });
    return rows;
}

void RtgBook::BaseValues(const PositionTree& tree, std::vector<BookMoveRow>& rows, bool whiteToMove,
                         bool tournament) const {
    const int count = static_cast<int>(rows.size());
    std::vector<QuarnItem> weights;
    std::vector<std::uint8_t> classes;
    std::vector<StatisticItem> statistics;
    for (const BookMoveRow& row : rows) {
        weights.push_back(row.learn);
        classes.push_back(row.frequency);
        statistics.push_back(row.statistics);
    }
    std::vector<std::int32_t> values(rows.size());
    // A nonzero answer means the classes and marks gave no values, and the statistics are used
    // instead.
    if (tree.WeightsFromMarks(options.play, weights.data(), count, values.data(), classes.data()) !=
        0)
        PositionTree::WeightsFromStatistics(options.play, statistics.data(), count, values.data(),
                                            whiteToMove, tournament);
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i].value = values[i];
}

void RtgBook::CenterValues(std::vector<BookMoveRow>& rows, bool tournament) {
    if (!tournament)
        return;
    int least = 150, most = -150;
    bool any = false;
    const auto centred = [](const BookMoveRow& row) {
        return (row.learn.userFlags & kPlay) && !(Flags(row) & kAvoid);
    };
    for (const BookMoveRow& row : rows) {
        if (!centred(row))
            continue;
        least = std::min(least, row.value);
        most = std::max(most, row.value);
        any = true;
    }
    if (!any)
        return;
    // Values 10, 40 and 90 have the midpoint 50 and become -40, -10 and 40; a lone main-line move
    // becomes 0. Other rows keep their values.
    for (BookMoveRow& row : rows) {
        if (centred(row))
            row.value -= (least + most) / 2;
    }
}

void RtgBook::CombineWeights(std::vector<BookMoveRow>& rows, std::uint32_t bookFlags,
                             const ChessEngine64::EngineBookOptions& options) {
    WeightPasses(rows, bookFlags, options).Run();
    long long sum = 0;
    for (BookMoveRow& row : rows) {
        // Moves the scale to 0 to 250 so that weights can serve as shares: -125, -25 and 75 become
        // 0, 100 and 200, then 0, 333 and 667 of 1000.
        row.weight += 125;
        sum += row.weight;
    }
    // All weights are 0 already, and going on would divide by zero.
    if (sum <= 0)
        return;
    for (BookMoveRow& row : rows)
        row.weight = Trunc(row.weight * 1000.0 / static_cast<double>(sum) + 0.5);
}

int RtgBook::ChooseIndex(const std::vector<BookMoveRow>& rows) const {
    if (rows.empty() || rows[0].weight == 0)
        return -1;
    if (options.bookType == 0 && options.play.statistics >= kBestOnlyExponent)
        return 0;
    // Summed anew, because rounding and AvoidRepetitions can leave a total other than 1000.
    std::uint32_t sum = 0;
    for (const BookMoveRow& row : rows)
        sum += static_cast<std::uint32_t>(std::max(row.weight, 0));
    RandomGenerator* global = RandomGenerator::GetGlobal();
    RandomGenerator local;
    const std::uint32_t r = (global != nullptr ? global : &local)->GetRandom(sum);
    std::uint32_t before = 0;
    // With weights 600, 300 and 100 a draw of 650 falls into 600 to 899 and picks index 1. A row
    // of weight 0 covers an empty range and cannot be picked.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto w = static_cast<std::uint32_t>(std::max(rows[i].weight, 0));
        if (before <= r && r < before + w)
            return static_cast<int>(i);
        before += w;
    }
    return -1;
}

Move RtgBook::ChooseMoveForPosition(const Position& position) {
    const ChessPosition* chess = position.AsChessPosition();
    if (chess == nullptr)
        return Move();
    const std::vector<BookMoveRow> rows = ComputeBookMoves(*chess);
    const int chosen = ChooseIndex(rows);
    return chosen < 0 ? Move() : MoveOfRow(rows[static_cast<std::size_t>(chosen)]);
}

void RtgBook::AvoidRepetitions(const GameCursor& game, const ChessPosition& current,
                               std::vector<BookMoveRow>& rows) const {
    GameCursor walker(game);
    while (walker.GetPly() > 0) {
        const MoveNode& last = walker.GetLastMove();
        // A pawn move cannot be undone, so no position from before it can come again and the walk
        // ends.
        if ((last.special & ~MoveFlag::kCapture) != 0 || Piece::KindOf(last.piece) == Piece::kPawn)
            return;
        walker.Back(true);
        const ChessPosition* earlier = walker.position->AsChessPosition();
        // One move from the current position the other side is to move, so only such positions can
        // match. After 1. Nf3 Nf6 2. Ng1 the reply Ng8 is compared with the start position, not
        // with the one after Nf3.
        if (earlier == nullptr || earlier->sideToMove == current.sideToMove)
            continue;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const BookMoveRow& row = rows[i];
            // Captures, other flagged moves and pawn moves cannot bring an earlier position back;
            // weight 0 marks rows already demoted or unplayable.
            if (row.weight <= 0 || row.move.special != 0 ||
                Piece::KindOf(row.piece) == Piece::kPawn)
                continue;
            std::unique_ptr<ChessPosition> played(current.CloneChess());
            played->DoMove(row.move);
            if (!played->IsEqualChess(*earlier))
                continue;
            // Copied first because erase shifts the elements row refers to. The loop then ends, as
            // i no longer names the same row.
            BookMoveRow avoided = row;
            avoided.weight = 0;
            rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(i));
            rows.push_back(avoided);
            break;
        }
    }
}

Move RtgBook::ChooseMoveForGame(const GameCursor& game) {
    const ChessPosition* current =
        game.position != nullptr ? game.position->AsChessPosition() : nullptr;
    if (current == nullptr)
        return Move();
    std::vector<BookMoveRow> rows = ComputeBookMoves(*current);
    // Has to come before the choice. If all weighted moves would repeat a position, the first row
    // has weight 0 and an empty Move is returned.
    AvoidRepetitions(game, *current, rows);
    const int chosen = ChooseIndex(rows);
    return chosen < 0 ? Move() : MoveOfRow(rows[static_cast<std::size_t>(chosen)]);
}

std::vector<ChessEngine64::WeightedBookMove> RtgBook::GetBookMoves(const Position& position) {
    std::vector<ChessEngine64::WeightedBookMove> moves;
    const ChessPosition* chess = position.AsChessPosition();
    if (chess == nullptr)
        return moves;
    // Repetitions are not considered here, and moves with weight 0 are listed too.
    for (const BookMoveRow& row : ComputeBookMoves(*chess))
        moves.push_back({MoveOfRow(row), row.weight});
    return moves;
}

// Goes to the end of the line and searches backwards, so the first hit is the highest ply. Each
// step repeats the full lookup and weighting, and moves with weight 0 count as well. An answer of
// 0 can also mean that the first position alone has moves.
int RtgBook::FindLastBookPly(const GameCursor& game) {
    GameCursor walker(game);
    while (walker.GetPly() < walker.GetLineLength())
        walker.Forward();
    while (true) {
        const ChessPosition* position = walker.position->AsChessPosition();
        if (position != nullptr && !ComputeBookMoves(*position).empty())
            return walker.GetPly();
        if (walker.GetPly() == 0)
            return 0;
        walker.Back(true);
    }
}

void InstallRtgBookOpener() {
    ChessEngine64::BookManager::SetBookOpener(
        [](const SString& path) -> std::unique_ptr<ChessEngine64::OpeningsBook> {
            // The book is returned even when its tree could not be opened; GetState tells the
            // caller.
            return std::make_unique<RtgBook>(path);
        });
}
