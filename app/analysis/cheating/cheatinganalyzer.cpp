/*
 * Turns the clock times, move flags and evaluation losses of one game into a suspicion level for
 * each side and writes it out as a report. The constructors read the times and the result into the
 * shared data block, RecordEvaluationChange adds error flags and loss sums, and the counting and
 * scoring methods then just read that block. GetLevelScore adds a time, a quote and an error part,
 * and WriteReport passes the outcome to the game and the caller, so it belongs after the flags and
 * sums are complete. Times are in hundredths of a second, evaluations in centipawns, and even
 * plies belong to side 0, White.
 */
#include "app/analysis/cheating/cheatinganalyzer.h"

#include "app/chess/gamecursor.h"
#include "app/chess/gameheader.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/movenode.h"
#include "app/chess/rzgame.h"
#include "app/core/dates/packeddate.h"
#include "app/game/kernel/cursorannotations.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/tactics/tacticssearch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

using namespace CheatingMoveFlags;

namespace {

// Evaluation changes up to these sizes (centipawns) are no error.
constexpr int kDubiousChange = 40;
constexpr int kMistakeChange = 90;
constexpr int kBlunderChange = 200;
// Positions at least this clear (centipawns) count no loss.
constexpr int kClearPosition = 500;
// Caps what one move can add to the loss sums, so that a single huge swing does not drown the rest
// of the game.
constexpr int kLossClamp = 1000;
// The medal bit of a suspicious game.
constexpr std::uint16_t kSuspiciousMedal = 0x8000;

constexpr std::uint32_t kErrors = Dubious | Mistake | Blunder;

// Kind -1 marks a slot without a score, as the constructors set it; otherwise the low three bits
// tell the type of score, 1 being mate.
bool IsMate(const EvalScore& score) {
    return score.kind != -1 && (score.kind & 7) == 1;
}

} // namespace

// The value is the root of the mean squared loss, so large losses weigh more than in a plain
// average. The division is done in integers before the root: 4 moves with a sum of 10000 give
// 2500, then 50, "Average". Without recorded moves bv is 0 and the text reads "Very Precise".
SString GetPrecisionText(int count, std::int64_t sumOfSquares, int& bv) {
    bv = count == 0 ? 0 : static_cast<int>(std::sqrt(static_cast<double>(sumOfSquares / count)));
    if (bv < 25)
        return SString("Very Precise");
    if (bv < 35)
        return SString("Precise");
    if (bv < 70)
        return SString("Average");
    if (bv < 150)
        return SString("Imprecise");
    return SString("Bad");
}

CheatingAnalyzer::CheatingAnalyzer(GameDocument::MiniGameKernel& kernel)
    : kernel(&kernel), game(kernel.GetGame()), cursor(std::make_unique<GameCursor>(&game)),
      tactics(std::make_unique<TacticsSearch>()) {
    for (EvalScore& score : data.bestLine)
        score.kind = -1;
    ReadTimes();
}

// Leaves the kernel and the tactics search null, which is enough for the time figures; code that
// needs either must use the other constructor.
CheatingAnalyzer::CheatingAnalyzer(RZGame& game)
    : kernel(nullptr), game(game), cursor(std::make_unique<GameCursor>(&game)) {
    for (EvalScore& score : data.bestLine)
        score.kind = -1;
    ReadTimes();
}

std::int32_t CheatingAnalyzer::ScoreTimesOnly(RZGame& game, int side) {
    return CheatingAnalyzer(game).GetTimeOnlyScore(side);
}

CheatingAnalyzer::~CheatingAnalyzer() = default;

// Untimed moves keep -1. A single one of them clears timesPresent, though the times of the other
// moves are still stored. Moves from kMaxMoves on are checked for a time but have no slot to keep
// it in.
void CheatingAnalyzer::ReadTimes() {
    MoveLine& line = game.body.mainLine;
    data.lineLength = line.GetCount();
    data.timesPresent = data.lineLength > 0;
    data.times.fill(-1);
    for (int i = 0; i < data.lineLength; ++i) {
        MoveAnnoBlock* block = line.At(i).GetAnnotations();
        const bool has = block != nullptr && block->HasTime();
        if (!has) {
            data.timesPresent = false;
            continue;
        }
        if (i < kMaxMoves)
            data.times[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(
                PackedTime(static_cast<std::uint32_t>(block->GetTime())).ToHundredths());
    }
    std::uint8_t result = 3, lineEvaluation = 0, qualifier = 0;
    game.header.GetResultInfo(result, lineEvaluation, qualifier);
    data.gameResult = result;
}

// Gives 0 outside the table, so callers can ask for neighbouring plies without a range check.
std::uint32_t CheatingAnalyzer::Flags(int move) const {
    return move >= 0 && move < kMaxMoves ? data.flags[static_cast<std::size_t>(move)] : 0;
}

// Leaves the argument unchanged on failure; GetSearchSeconds relies on that for its fallback
// value.
bool CheatingAnalyzer::GetThinkingTime(int move, std::int32_t& time) const {
    if (move < 0 || move >= kMaxMoves || move >= data.lineLength ||
        data.times[static_cast<std::size_t>(move)] < 0)
        return false;
    time = data.times[static_cast<std::size_t>(move)];
    return true;
}

// The sign of the change does not matter, and the clearer the position, the less is flagged. A
// change of -150 at 100 is a Mistake with symbol 2, while at 450 it is nothing; a change of 60 is
// Dubious at 100 but nothing at 250, since that class ends at 200. The symbol is 0 whenever no
// flag is returned.
std::uint32_t CheatingAnalyzer::ClassifyChange(int change, int bestAbsolute, int& symbol) {
    symbol = 0;
    const int size = std::abs(change);
    if (size <= kDubiousChange || bestAbsolute >= kClearPosition)
        return 0;
    if (size > kBlunderChange && bestAbsolute < 400) {
        symbol = 4;
        return Blunder;
    }
    if (size > kMistakeChange && size <= kBlunderChange && bestAbsolute < 400) {
        symbol = 2;
        return Mistake;
    }
    if (size <= kMistakeChange && bestAbsolute < 200) {
        symbol = 6;
        return Dubious;
    }
    return 0;
}

// Flags are added to those the ply already has. A change of 0 still raises the count, so good
// moves pull the average loss down; positions from kClearPosition on stay out of the sums
// altogether. Call it once per ply, since a second call counts the move again.
int CheatingAnalyzer::RecordEvaluationChange(int ply, int change, int bestAbsolute) {
    int symbol = 0;
    if (ply >= 0 && ply < kMaxMoves)
        data.flags[static_cast<std::size_t>(ply)] |= ClassifyChange(change, bestAbsolute, symbol);
    if (bestAbsolute < kClearPosition) {
        // A change of 1500 enters as 1000. The cast widens the product before it is added to the
        // 64-bit sum.
        const int clamped = std::clamp(change, -kLossClamp, kLossClamp);
        const int side = ply & 1;
        data.lossSquares[side] += static_cast<std::int64_t>(clamped) * clamped;
        data.lossSum[side] += std::abs(clamped);
        data.lossCount[side] += 1;
    }
    return symbol;
}

// Finds where the side's final time scramble begins, so that hurried moves do not blur the
// figures. It walks back from the end and counts the moves at which the mean so far is under one
// second; after more than six of them, a mean above one second or a single move above four seconds
// marks the end. Seven moves of 0.5 s preceded by one of 5 s stop at that slower move, and the ply
// after it is returned.
int CheatingAnalyzer::GetSideEndPly(int side) const {
    if (!data.timesPresent)
        return data.lineLength;
    std::int64_t sum = 0;
    int seen = 0;
    int fast = 0;
    const int last = std::min(data.lineLength, kMaxMoves) - 1;
    for (int i = last; i >= 0; --i) {
        if (!IsSideMove(i, side))
            continue;
        const std::int32_t time = std::max(data.times[static_cast<std::size_t>(i)], 0);
        sum += time;
        ++seen;
        const std::int64_t mean = sum / seen;
        if (mean < 100)
            ++fast;
        if ((mean > 100 || time > 400) && fast > 6)
            return i + 1;
    }
    // No scramble was found, or it reaches back to the start: the whole line counts.
    return data.lineLength;
}

// A game decided by ply 50 or earlier is not cut there, which keeps enough moves to judge. With a
// side end of 80, a decided ply of 60 gives 60, but one of 40 gives 80.
int CheatingAnalyzer::GetEndPly(int side) const {
    if (data.decidedPly > 50)
        return std::min(GetSideEndPly(side), data.decidedPly);
    return GetSideEndPly(side);
}

// One search pass serves both sides, so it runs to the later of their ends. Here a decided ply
// caps the range from 1 on, without the limit of 50 that GetEndPly uses.
int CheatingAnalyzer::GetSearchEndPly() const {
    int end = std::max(GetSideEndPly(0), GetSideEndPly(1));
    if (data.decidedPly >= 1)
        end = std::min(end, data.decidedPly);
    return end;
}

// Scales the search with the time spent on the move and on the opponent's move before it. With 30
// s after 15 s, y is (1500 + 6000) / 300 = 25, which the clamps turn into 6 for search 1, 15 for
// search 2 and 3 otherwise. Games without complete times get fixed values.
int CheatingAnalyzer::GetSearchSeconds(int move, int search) const {
    if (!data.timesPresent)
        return search == 1 ? 45 : search == 2 ? 120 : 20;
    std::int32_t t = 0;
    GetThinkingTime(move, t);
    std::int32_t p = t;
    if (move > 0)
        GetThinkingTime(move - 1, p);
    // Two zero times say nothing about the effort, so a middle value replaces them.
    int y = std::max(t, p + 2 * t) / 300;
    if (t == 0 && p == 0)
        y = 7;
    if (search == 1)
        return std::clamp(static_cast<int>(0.6 * y), 2, 6);
    if (search == 2)
        return std::clamp(y, 3, 15);
    return std::clamp(static_cast<int>(0.4 * y), 2, 3);
}

// Tells how much a move says about engine help. The tests run in order and the first match
// decides, so a book move stays at 0.5 even when it carries an error flag. Errors weigh heavily
// because in GetWeightedQuote an unmatched one adds to the total alone and lowers the quote.
double CheatingAnalyzer::GetMoveWeight(int move) const {
    const std::uint32_t flags = Flags(move);
    if (move < 2 || (flags & Forced) != 0)
        return 0;
    if ((flags & (Recapture | Book)) != 0)
        return 0.5;
    std::int32_t time = 0;
    const bool timed = data.timesPresent && GetThinkingTime(move, time);
    if (timed && time < 200)
        return 1.0;
    if ((flags & Dubious) != 0)
        return 2.0;
    if ((flags & Mistake) != 0)
        return 3.0;
    if ((flags & Blunder) != 0)
        return 5.0;
    if ((flags & QuickOnly) != 0)
        return 1.0;
    if ((flags & QuickBest) != 0)
        return 1.5;
    // Flags checks its own range, but this array access does not, hence the cap on the index.
    const EvalScore& best = data.bestLine[static_cast<std::size_t>(std::min(move, kMaxMoves - 1))];
    if (best.kind != -1 && !IsMate(best) && std::abs(best.ToScore()) > 500)
        return 1.5;
    double e = timed && time > 500 ? 1.0 : 0.0;
    const std::uint32_t previous = Flags(move - 1);
    const std::uint32_t beforePrevious = Flags(move - 2);
    // The previous ply is the opponent's, the one before it the side's own. Answering a fresh
    // error, one that did not follow an error of the side itself, sets the bonus and replaces the
    // one for long thought.
    if ((previous & (Mistake | Blunder)) != 0 && (beforePrevious & kErrors) == 0)
        e = 2.5;
    else if ((previous & Dubious) != 0 && (beforePrevious & kErrors) == 0)
        e = 1.5;
    if ((flags & SingleChoice) != 0)
        e += 1.5;
    // A candidate move that is also BestOnly and QuickBad, with SingleChoice and more than 5 s of
    // thought in a quiet phase, collects 1 + 1.5 + 1 + 3 = 6.5 and ends at 8.5. Reacted comes last
    // so that it shrinks the whole bonus: 6.5 becomes 1.95 and the weight 3.95.
    if ((flags & Candidate) != 0) {
        if ((flags & EngineFirst) != 0)
            e += 0.5;
        if ((flags & BestOnly) != 0)
            e += 1.0;
        if ((flags & QuickBad) != 0)
            e += 3.0;
        if ((flags & Reacted) != 0)
            e *= 0.3;
    }
    return std::max(e + 2.0, 1.0);
}

// The range is half open and clipped to the flag table, as in the other counting methods.
int CheatingAnalyzer::CountCountable(int side, int from, int to) const {
    int n = 0;
    for (int i = std::max(from, 0); i < std::min(to, kMaxMoves); ++i)
        if (IsSideMove(i, side) && (Flags(i) & (Book | Recapture)) == 0)
            ++n;
    return n;
}

// With any set, one bit of the mask is enough; otherwise the move must carry the whole mask.
int CheatingAnalyzer::CountFlagMatches(std::uint32_t mask, int side, bool any, int from,
                                       int to) const {
    int n = 0;
    for (int i = std::max(from, 0); i < std::min(to, kMaxMoves); ++i) {
        if (!IsSideMove(i, side))
            continue;
        const std::uint32_t matched = Flags(i) & mask;
        if (any ? matched != 0 : matched == mask)
            ++n;
    }
    return n;
}

int CheatingAnalyzer::CountFlagsExcluding(int side, std::uint32_t need, std::uint32_t exclude,
                                          int from, int to) const {
    int n = 0;
    for (int i = std::max(from, 0); i < std::min(to, kMaxMoves); ++i)
        if (IsSideMove(i, side) && (Flags(i) & need) != 0 && (Flags(i) & exclude) == 0)
            ++n;
    return n;
}

// The extra 1 in the divisor holds small samples down: 1 of 19 gives 100.5 / 20, so 5, and 5 of 5
// gives 83 rather than 100.
int CheatingAnalyzer::Percent(int k, int side, int from, int to) const {
    const int n = CountCountable(side, from, to);
    if (n == 0)
        return 0;
    return static_cast<int>((k * 100 + 0.5) / (n + 1));
}

// Counts from the first ply after the book. The excluded flags apply to both counts, so the quote
// cannot pass 100: 12 candidates of 16 moves give 75. The candidate count is set even when the
// quote is 0, and GetQuoteScore needs just that count.
int CheatingAnalyzer::GetEngineQuote(int side, int& candidates) const {
    const int from = data.bookEnd + 1;
    const int to = GetEndPly(side);
    constexpr std::uint32_t kExcluded = Book | Recapture | QuickOnly;
    candidates = CountFlagsExcluding(side, Candidate, kExcluded, from, to);
    int n = 0;
    for (int i = std::max(from, 0); i < std::min(to, kMaxMoves); ++i)
        if (IsSideMove(i, side) && (Flags(i) & kExcluded) == 0)
            ++n;
    return n == 0 ? 0 : static_cast<int>((candidates * 100 + 0.5) / n);
}

// Unlike the plain quote, this one keeps recaptures and quick moves, at the weight GetMoveWeight
// gives them. Two matched moves of weight 2 and an unmatched one of weight 5 give 400 / 9, so 44.
int CheatingAnalyzer::GetWeightedQuote(int side) const {
    double matched = 0;
    double total = 0;
    for (int i = std::max(data.bookEnd + 1, 0); i < std::min(GetEndPly(side), kMaxMoves); ++i) {
        if (!IsSideMove(i, side))
            continue;
        const double weight = GetMoveWeight(i);
        total += weight;
        if ((Flags(i) & (Candidate | EngineFirst | BestOnly)) != 0)
            matched += weight;
    }
    return total == 0 ? 0 : static_cast<int>(100 * matched / total);
}

// Sets the moves that are BestOnly, without those also marked QuickBest, against the number of
// single choices: 3 to 4 gives 75. The single choice count goes back to the caller as the sample
// size behind the percentage.
int CheatingAnalyzer::GetDeeps(int side, int& singleChoices) const {
    const int from = data.bookEnd + 1;
    const int to = GetEndPly(side);
    singleChoices = CountFlagsExcluding(side, SingleChoice, Book | Recapture | QuickOnly, from, to);
    if (singleChoices == 0)
        return 0;
    const int deep =
        CountFlagsExcluding(side, BestOnly, Book | Recapture | QuickBest | QuickOnly, from, to);
    return static_cast<int>((deep * 100 + 0.5) / singleChoices);
}

// Both flags must be on the same move. The range ends at the side's own end, so moves after the
// decided ply are included.
int CheatingAnalyzer::GetDeepRefutes(int side) const {
    return CountFlagMatches(BestOnly | QuickBad, side, false, data.bookEnd + 1,
                            GetSideEndPly(side));
}

int CheatingAnalyzer::GetAverageLoss(int side) const {
    return data.lossCount[side] == 0 ? 0
                                     : static_cast<int>(data.lossSum[side] / data.lossCount[side]);
}

// Skips about the first 70 percent of the book phase: a book end of 20 starts the window at ply
// 15. The lower bound of side keeps the start from being negative, so the loops using it need no
// clipping there.
int CheatingAnalyzer::GetTimeWindowStart(int side) const {
    return static_cast<int>(std::max(static_cast<double>(side), 0.7 * data.bookEnd + 1));
}

// Needs two passes, as the deviation depends on the finished mean. Times become seconds here:
// moves of 10, 20 and 30 s give a mean of 20, a maximum of 30 and a deviation of 10. Untimed moves
// are left out of the count too.
CheatingAnalyzer::TimeFigures CheatingAnalyzer::GetTimeFigures(int side) const {
    TimeFigures figures;
    const int end = std::min({GetSideEndPly(side), data.lineLength, kMaxMoves});
    double sum = 0;
    for (int i = GetTimeWindowStart(side); i < end; ++i) {
        std::int32_t time = 0;
        if (!IsSideMove(i, side) || !GetThinkingTime(i, time))
            continue;
        const double seconds = time * 0.01;
        figures.maxTime = std::max(figures.maxTime, seconds);
        sum += seconds;
        ++figures.count;
    }
    if (figures.count == 0)
        return figures;
    figures.mean = sum / figures.count;
    // The sample deviation divides by count - 1, so a single move has to be kept out.
    if (figures.count > 1) {
        double squares = 0;
        for (int i = GetTimeWindowStart(side); i < end; ++i) {
            std::int32_t time = 0;
            if (IsSideMove(i, side) && GetThinkingTime(i, time))
                squares += (time * 0.01 - figures.mean) * (time * 0.01 - figures.mean);
        }
        figures.deviation = std::sqrt(squares / (figures.count - 1));
    }
    return figures;
}

// The limit is in hundredths and exclusive, and the window is the one GetTimeFigures uses.
int CheatingAnalyzer::CountFasterThan(int side, std::int32_t limit) const {
    const int end = std::min({GetSideEndPly(side), data.lineLength, kMaxMoves});
    int n = 0;
    for (int i = GetTimeWindowStart(side); i < end; ++i) {
        std::int32_t time = 0;
        if (IsSideMove(i, side) && GetThinkingTime(i, time) && time < limit)
            ++n;
    }
    return n;
}

// The span counts plies of both sides, while the sum takes those of one. Book ends of 40, 22 and
// 10 give spans of 32, 20 and 10: 80 percent of the book, but at least 20 plies as far as the book
// reaches.
std::int64_t CheatingAnalyzer::GetOpeningTime(int side, int& span) const {
    span = static_cast<int>(
        std::min(std::max(0.8 * data.bookEnd, 20.0), static_cast<double>(data.bookEnd)));
    std::int64_t sum = 0;
    for (int i = 0; i < std::min(span, kMaxMoves); ++i) {
        std::int32_t time = 0;
        if (IsSideMove(i, side) && GetThinkingTime(i, time))
            sum += time;
    }
    return sum;
}

std::int64_t CheatingAnalyzer::GetTotalTime(int plies) const {
    std::int64_t sum = 0;
    for (int i = 0; i < std::min({plies, data.lineLength, kMaxMoves}); ++i) {
        std::int32_t time = 0;
        if (GetThinkingTime(i, time))
            sum += time;
    }
    return sum;
}

// Evenly spread thinking time raises the score, which lies between -1 and 4. Games in which both
// sides together used less than 120 s are not judged. The two deviation tests can both apply, so a
// very even long game earns both points.
double CheatingAnalyzer::GetTimeScore(int side) const {
    if (!data.timesPresent)
        return 0;
    const int n = std::min(GetEndPly(side), data.lineLength);
    if (GetTotalTime(n) < 12000)
        return 0;
    const TimeFigures figures = GetTimeFigures(side);
    double t = 0;
    if (figures.maxTime < 2.5 * figures.mean && n > 50)
        t += 1;
    if (figures.deviation < 0.8 * figures.mean && figures.mean > 3.5 && n > 45)
        t += 1;
    if (figures.deviation < 0.6 * figures.mean && figures.mean > 2.8 && n > 35)
        t += 1;
    int span = 0;
    const std::int64_t openingTime = GetOpeningTime(side, span);
    // Compares the time for the opening with what the side's half of the book plies would take at
    // its later mean. With a book end of 20 and a mean of 8 s the mark is 8000 hundredths, and 90
    // s spent exceeds it.
    if ((data.bookEnd / 2) * figures.mean * 100 < static_cast<double>(openingTime) &&
        data.bookEnd > 12)
        t += 1;
    // Means under 1.5 s for each of the side's own moves: a span of 30 plies allows 22.5 s.
    const bool fastOpening = openingTime < span * 150 / 2 && span > 24;
    if (fastOpening)
        t -= 1;
    return t;
}

// Rewards high quotes in proportion to the number of moves behind them, and ignores samples that
// are too small. The steps add up: 20 candidates at a weighted quote of 80 give 1.2 from the first
// and 0.3 from the second.
double CheatingAnalyzer::GetQuoteScore(int side) const {
    int m = 0;
    GetEngineQuote(side, m);
    const int w = GetWeightedQuote(side);
    int c = 0;
    const int d = GetDeeps(side, c);
    const int k = GetDeepRefutes(side);
    double q = 0;
    if (m >= 10) {
        if (m >= 16 && w >= 68)
            q += (w - 65) * 0.1 * m * 0.04;
        if (w > 75)
            q += (w - 75) * 0.05 * m * 0.06;
        if (w > 85)
            q += (w - 85) * 0.05 * m * 0.06;
    }
    // Ten single choices with deeps of 90 and two deep refutes add 1.8, 0.6 and 0.18.
    if (c >= 4) {
        if (d >= 65) {
            q += (d - 60) * 0.006 * c;
            if (k > 1)
                q += k * 0.3;
        }
        if (d >= 80)
            q += (d - 78) * 0.0015 * c;
    }
    if (c >= 3 && d == 100)
        q += c * 0.08;
    return q;
}

double CheatingAnalyzer::GetErrorScore(int side) const {
    const int end = GetEndPly(side);
    const int s0 = GetTimeWindowStart(side);
    const int from = data.bookEnd + 1;
    const int qm = CountFlagMatches(Mistake, side, true, 0, end);
    const int qb = CountFlagMatches(Blunder, side, true, 0, end);
    const int e = CountFlagMatches(kErrors, side, true, 0, end);
    const int x = Percent(CountFlagMatches(kErrors, side, true, from, end), side, from, end);
    double r = 0;
    // Too few plies between window start and end say nothing about errors. Otherwise blunders
    // decide first: one with two mistakes gives -1.5, and the floor is -2. Mistakes without a
    // blunder cost at most 1.
    if (end - s0 <= 35)
        r = 0;
    else if (qb > 0)
        r = std::max(-(qb + 0.25 * qm), -2.0);
    else if (qm > 1 || x >= 5)
        r = std::max(-0.33 * qm, -1.0);
    else if (e > 2)
        r = 0;
    else
        r = 1.5 - 0.5 * (qm - e);
    // Applied after the branches above, so it counts in short games too. For side 0 a lowest
    // evaluation of -250 costs 1 and -400 costs 2; side 1 is treated in mirror image.
    if (side == 0 && data.gameResult == 2 && data.lowestEvaluation < -200)
        r -= data.lowestEvaluation < -350 ? 2 : 1;
    if (side == 1 && data.gameResult == 0 && data.highestEvaluation > 200)
        r -= data.highestEvaluation <= 350 ? 1 : 2;
    return r;
}

// A stopped analysis has incomplete flags and scores 0. Its verdict then reads Level 0, which is
// why GetSideReport adds the STOPPED line.
double CheatingAnalyzer::GetLevelScore(int side) const {
    if (data.stopped)
        return 0;
    return GetTimeScore(side) + GetQuoteScore(side) + GetErrorScore(side);
}

// Tested from the top down with inclusive limits, except the last: a level of exactly 1 still
// reads Level 0.
SString CheatingAnalyzer::GetVerdict(double level) {
    if (level >= 6)
        return SString("Very suspicious game (Level 4)");
    if (level >= 4)
        return SString("Suspicious game (Level 3)");
    if (level >= 3)
        return SString("Suspicious, but (very strong) honest play possible (Level 2)");
    if (level >= 2)
        return SString("Minor indicators, please check more games (Level 1)");
    if (level > 1)
        return SString("Possibly ok");
    return SString("No cheating indicators found (Level 0)");
}

SString CheatingAnalyzer::GetSideReport(int side, double& level) const {
    level = GetLevelScore(side);
    int m = 0;
    const int quote = GetEngineQuote(side, m);
    int c = 0;
    const int d = GetDeeps(side, c);
    int bv = 0;
    const SString precision = GetPrecisionText(data.lossCount[side], data.lossSquares[side], bv);
    SString text = GetVerdict(level);
    text += "\nEngine Quote = ";
    text += SString(quote);
    text += "% (";
    text += SString(m);
    text += " moves)\nWeighted Quote = ";
    text += SString(GetWeightedQuote(side));
    text += "%\nDeeps = ";
    text += SString(d);
    text += "%/";
    text += SString(c);
    text += "\nbv=";
    text += SString(bv);
    text += " (";
    text += precision;
    text += ")\n";
    if (data.stopped)
        text += "STOPPED\n";
    return text;
}

SString CheatingAnalyzer::GetReportText(double levels[2]) const {
    const SString white = SString("\n\n**** White: ") + GetSideReport(0, levels[0]);
    const SString black = SString("\n**** Black: ") + GetSideReport(1, levels[1]);
    return SString("\n") + white + "\n" + black + "\n";
}

// The comment goes to the last move, so an empty line gets none, but the medal bit and the result
// are handled all the same. GetReportText fills the levels and has to run before they are read.
void CheatingAnalyzer::WriteReport(CheatingGameResult& result) {
    double levels[2] = {0, 0};
    const SString report = GetReportText(levels);
    if (data.lineLength > 0) {
        cursor->GotoPly(data.lineLength - 1);
        SetMoveComment(*cursor, report, 0);
    }
    // The limit is exclusive: a level of exactly 2 reads Level 1 in the report but earns no medal.
    // The other bits of the word are kept.
    if (levels[0] > 2.0 || levels[1] > 2.0)
        game.header.SetExtraWord(game.header.GetExtraWord() | kSuspiciousMedal);
    result.sides[0].player = game.header.whitePlayer.GetShortName();
    result.sides[1].player = game.header.blackPlayer.GetShortName();
    for (int side = 0; side < 2; ++side) {
        result.sides[side].levelScore = levels[side];
        result.sides[side].averageLoss = GetAverageLoss(side);
        result.sides[side].weightedQuote = GetWeightedQuote(side);
    }
}

// Judges by the clock alone, without engine flags, on a scale from 0 to 4. Lines of up to 10 plies
// score 0.
int CheatingAnalyzer::GetTimeOnlyScore(int side) const {
    if (data.lineLength <= 10)
        return 0;
    const TimeFigures figures = GetTimeFigures(side);
    int s = 0;
    // Forty times the mean in seconds is 0.4 of the mean in hundredths, with one second as the
    // least: a mean of 10 s gives a limit of 4 s. A line of 90 plies earns the point with fewer
    // than 3 moves below it; under 30 plies the quotient is 0 and the point is out of reach.
    const auto limit = static_cast<std::int32_t>(std::max(40 * figures.mean, 100.0));
    if (CountFasterThan(side, limit) < data.lineLength / 30)
        s = 1;
    if (figures.maxTime < 2.5 * figures.mean)
        s += 1;
    if (figures.deviation < 0.8 * figures.mean)
        s += 1;
    if (figures.deviation < 0.5 * figures.mean)
        s += 1;
    // More than ten moves under one second speak for ordinary fast play and take a point back; the
    // final maximum keeps the result from going below 0.
    if (CountFasterThan(side, 100) > 10)
        s -= 1;
    return std::max(s, 0);
}
