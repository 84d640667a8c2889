/*
 * Picks the engine's move by running a chain of searches, each continued from the callback that
 * ends the one before. OnSearchStart freezes a copy of the position; the first OnSearchDone
 * collects the candidate lines, and later calls take in one probe result and start the next probe.
 * When the probes are through, Decide either settles on the best candidate or starts a
 * verification search, whose end leads to FinalPick. Step, CandidateCount and Verifying carry the
 * progress between callbacks, and scores are stored in White's view until ForSide turns them for
 * the engine's side.
 */
#include "app/engines/sparringchooser.h"

#include "app/chess/position.h"
#include "app/chess/see.h"
#include "app/engines/coachmonitor.h"
#include "app/engines/enginerecords.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/evaluatedvariationvector.h"
#include "app/engines/lineselector.h"
#include "app/engines/sparringhost.h"
#include "app/engines/thinkdata.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

namespace ChessEngine64 {

namespace {

// Per level: the first search's depth and lines, the probe depth and that of a marked engine.
struct LevelRow {
    std::int16_t depth;
    std::int16_t lines;
    std::int16_t probeDepth;
    std::int16_t markedProbeDepth;
};
// The index is the level: level 3 searches 6 lines at depth 3, then probes at depth 7, or 6 for a
// marked engine. The size follows kMaxLevel, so raising that without adding a row would leave a
// level of zeros.
constexpr std::array<LevelRow, SparringChooser::kMaxLevel + 1> kLevels = {{
    {1, 10, 3, 3},
    {1, 8, 5, 4},
    {1, 6, 6, 5},
    {3, 6, 7, 6},
    {4, 5, 8, 7},
}};

// The candidate margins: when the best candidate wins material at once, more candidates
// count as close to it.
constexpr std::int32_t kCaptureFirstMargin = 80;
constexpr std::int32_t kCapturePreviousMargin = 70;
constexpr std::int32_t kQuietFirstMargin = 50;
constexpr std::int32_t kQuietPreviousMargin = 36;
// At least this many candidates are probed when the lines hold them.
constexpr int kMinProbes = 4;
// The variant whose side without moves has won.
constexpr int kGiveawayVariant = 1;

EvalScore MakeScore(std::int32_t kind, std::int16_t value) {
    EvalScore score;
    score.kind = kind;
    score.value = value;
    return score;
}

// Guards the calls of moves.front(), which is undefined on an empty line.
bool LineHasMove(const EvaluatedVariation& line) {
    return !line.moves.empty();
}

} // namespace

SparringChooser::SparringChooser() = default;

SparringChooser::~SparringChooser() = default;

void SparringChooser::Assign(const SparringChooser& other) {
    if (&other == this)
        return;
    Level = other.Level;
    ProbeDepth = other.ProbeDepth;
    ProbeLines = other.ProbeLines;
    PointOutWins = other.PointOutWins;
    // The position and the lines are copied deeply, so each chooser owns its own; Wrapper is a
    // plain pointer that both then share.
    DecisionPosition.reset(other.DecisionPosition ? other.DecisionPosition->Clone() : nullptr);
    Active = other.Active;
    Verifying = other.Verifying;
    HintPending = other.HintPending;
    WeakMove = other.WeakMove;
    BestMove = other.BestMove;
    ChosenMove = other.ChosenMove;
    HintMove = other.HintMove;
    WeakScore = other.WeakScore;
    BestScore = other.BestScore;
    CandidateCount = other.CandidateCount;
    Step = other.Step;
    WeakRange = other.WeakRange;
    Wrapper = other.Wrapper;
    Lines = other.Lines ? std::make_unique<EvaluatedVariationVector>(*other.Lines) : nullptr;
}

bool SparringChooser::GetFirstSearch(int level, std::int16_t& depth, std::int16_t& lines) {
    if (level < 0 || level > kMaxLevel)
        return false;
    depth = kLevels[static_cast<std::size_t>(level)].depth;
    lines = kLevels[static_cast<std::size_t>(level)].lines;
    return true;
}

std::int16_t SparringChooser::GetProbeDepth(int level, bool markedEngine) {
    if (level < 0 || level > kMaxLevel)
        return 0;
    const LevelRow& row = kLevels[static_cast<std::size_t>(level)];
    return markedEngine ? row.markedProbeDepth : row.probeDepth;
}

std::int16_t SparringChooser::GetVerifyDepth(int level, bool markedEngine) {
    const std::int16_t depth = GetProbeDepth(level, markedEngine);
    // Level 0 goes from 3 to 4; level 4 with an unmarked engine is already at 8 and stays there.
    return depth < kMaxVerifyDepth ? static_cast<std::int16_t>(depth + 1) : depth;
}

int SparringChooser::CountProbes(int lineCount, int weakRange) {
    // With 10 lines and a weakRange of 2, 4 are probed; with 3 lines, only 3. The extra probes can
    // improve the best move but not supply the weak one, see TakeProbeResult.
    return std::min(lineCount, std::max(weakRange, kMinProbes));
}

bool SparringChooser::PlaysBestAtOnce(int level, std::int32_t best, std::int32_t weak) {
    const std::int32_t lost = level == 0 ? kLostAtLevel0 : kLostAboveLevel0;
    // The limits are inclusive: 60 against -90 is a gap of exactly 150 and plays the best, while
    // 60 against -91 goes on to verification.
    return best - weak <= kWeakGap || best <= lost || best >= kClearlyWon;
}

bool SparringChooser::IsClearAnswer(std::int32_t first, std::int32_t second) {
    return std::abs(first - second) > kHintGap;
}

void SparringChooser::FillThinkData(ThinkData32& request) const {
    // Loaded from the request first because GetFirstSearch leaves its outputs untouched for a
    // level outside the table.
    std::int16_t depth = request.Get16(ThinkData32::kDepth);
    std::int16_t lines = request.Get16(ThinkData32::kLines);
    GetFirstSearch(Level, depth, lines);
    request.SetSearchLimits(lines, depth, ThinkData32::kFixedDepth);
}

void SparringChooser::FillEngineOptions(EngSearchOptions& options) const {
    std::int16_t depth = static_cast<std::int16_t>(options.depth);
    std::int16_t lines = static_cast<std::int16_t>(options.lines);
    GetFirstSearch(Level, depth, lines);
    options.mode = kSearchDepth;
    options.depth = depth;
    options.lines = lines;
}

void SparringChooser::StartDecision() {
    if (CoachMonitor* coach = Host ? Host->GetCoachMonitor() : nullptr)
        coach->Suspend();
    const Position* current = Host ? Host->GetCurrentPosition() : nullptr;
    // A copy, so the probes and ForSide keep to the position the decision began with.
    DecisionPosition.reset(current ? current->Clone() : nullptr);
    if (Host)
        Host->SuspendEngineWindows();
    Active = true;
    // Step 0 is what makes the next OnSearchDone call Begin and collect fresh candidates.
    Step = 0;
    Verifying = false;
    HintPending = false;
    WeakScore = EvalScore();
    BestScore = EvalScore();
}

void SparringChooser::OnSearchStart() {
    StartDecision();
    WeakMove = Move();
    BestMove = Move();
    ChosenMove = Move();
}

void SparringChooser::TakeBookMove(const Move& move) {
    ChosenMove = move;
    HintPending = false;
}

// Runs once per finished search and must return false exactly when it has started another one,
// since the caller then waits for that search to end.
bool SparringChooser::OnSearchDone() {
    if (Host)
        Host->SuspendEngineWindows();
    const Position* current = Host ? Host->GetCurrentPosition() : nullptr;
    if (current && !current->HasLegalMove())
        Active = false;
    if (!Active)
        return true;
    if (Verifying) {
        FinalPick();
        Active = false;
        return true;
    }
    if (Step == 0)
        CandidateCount = static_cast<std::int16_t>(Begin());
    // The bound is inclusive because each step takes in the previous candidate's result. With 4
    // candidates, steps 0 to 3 may start probes and step 4 only collects the last score.
    // Candidates that start no search are passed in the same call.
    while (Step <= CandidateCount) {
        const bool started = ProbeCandidate(Step);
        ++Step;
        if (started)
            return false;
    }
    // Set before Decide, so that the end of a verification search started there goes to FinalPick
    // and not back into the probe loop.
    Verifying = true;
    if (!Decide())
        return false;
    // Decided without verification: the best candidate is played.
    ChosenMove = BestMove;
    Finish();
    Active = false;
    return true;
}

int SparringChooser::Begin() {
    if (!Lines)
        Lines = std::make_unique<EvaluatedVariationVector>();
    Wrapper = CurrentWrapper();
    CollectLines();
    if (Lines->GetCount() > 0 && LineHasMove(Lines->At(0))) {
        ChosenMove = Lines->At(0).moves.front();
        BestScore = Lines->At(0).score;
    } else {
        ChosenMove = Move();
        BestScore = MakeScore(1, -1);
    }
    std::int32_t exchange = 0;
    // An illegal or null move leaves exchange at 0 and so counts as quiet; a negative value means
    // the move wins material.
    if (const ChessPosition* chess =
            DecisionPosition ? DecisionPosition->AsChessPosition() : nullptr;
        chess && !ChosenMove.IsNull() && chess->IsLegal(ChosenMove))
        GetExchangeRank(*chess, ChosenMove, exchange);
    const bool wins = exchange < 0;
    WeakRange = static_cast<std::int16_t>(
        LineSelector::CountCandidates(*Lines, wins ? kCaptureFirstMargin : kQuietFirstMargin,
                                      wins ? kCapturePreviousMargin : kQuietPreviousMargin));
    // Set anew for each decision, as Decide raises it to 2 for the verification.
    ProbeLines = 1;
    ProbeDepth = GetProbeDepth(Level, IsMarkedEngine());
    return CountProbes(Lines->GetCount(), WeakRange);
}

void SparringChooser::CollectLines() {
    if (!Lines)
        Lines = std::make_unique<EvaluatedVariationVector>();
    *Lines = EvaluatedVariationVector();
    EngineWrapper* wrapper = CurrentWrapper();
    if (!wrapper)
        return;
    if (wrapper->GetLines(*Lines) && Lines->GetCount() > 0)
        return;
    // Fallback to the main line alone. A single candidate is both weak and best, the gap is 0, and
    // Decide plays it at once.
    EvaluatedVariation main;
    if (wrapper->GetMainLine(main) && LineHasMove(main))
        Lines->Add(std::move(main));
}

bool SparringChooser::ProbeCandidate(int index) {
    if (!DecisionPosition)
        return false;
    std::unique_ptr<Position> probe;
    if (index < CandidateCount && index < Lines->GetCount() && LineHasMove(Lines->At(index)))
        probe = PositionAfter(Lines->At(index).moves.front());
    // Must come before the new search: the wrapper's score and probeStarted still belong to the
    // previous candidate here, and both are overwritten below.
    if (index >= 1)
        TakeProbeResult(index - 1);
    probeStarted = false;
    if (index >= CandidateCount)
        return false;
    // A candidate that leaves no legal reply starts no search: its probe is taken in at once
    // with the fixed score of such a position, so the decision goes on without waiting.
    EngineWrapper* wrapper = CurrentWrapper();
    if (probe && probe->HasLegalMove() && wrapper)
        probeStarted = wrapper->AnalysePosition(*probe, ProbeLines, ProbeDepth);
    return probeStarted;
}

EvalScore SparringChooser::ProbeScore(int candidate) const {
    EvalScore score;
    EngineWrapper* wrapper = CurrentWrapper();
    if (probeStarted && wrapper)
        wrapper->GetScore(score);
    // A kind other than -1 is a real engine score and is used as it is. Otherwise the candidate's
    // line from the first search supplies the score, unless the move ends the game.
    if (score.kind != -1 || candidate >= Lines->GetCount())
        return score;
    const EvaluatedVariation& line = Lines->At(candidate);
    const std::unique_ptr<Position> after =
        LineHasMove(line) ? PositionAfter(line.moves.front()) : nullptr;
    if (!after || after->HasLegalMove())
        return line.score;
    // Tested before check and stalemate, because here having no move wins: Black to move gives -1,
    // a win for Black.
    if (after->GetVariant() == kGiveawayVariant)
        return MakeScore(1, static_cast<std::int16_t>(after->IsBlackToMove() ? -1 : 1));
    // Checkmate: a mate score for the side that gave it, in White's view as every score here.
    const ChessPosition* chess = after->AsChessPosition();
    if (chess && chess->IsInCheck())
        return MakeScore(1, static_cast<std::int16_t>(after->IsBlackToMove() ? 1 : -1));
    return MakeScore(0, 0);
}

void SparringChooser::TakeProbeResult(int candidate) {
    if (candidate >= Lines->GetCount() || !LineHasMove(Lines->At(candidate)))
        return;
    const EvalScore score = ProbeScore(candidate);
    const Move& move = Lines->At(candidate).moves.front();
    // Candidate 0 sets both scores as the starting point. After that the weak move must lie within
    // WeakRange, while the best may come from any probe. With WeakRange 2 and scores 40, -130,
    // -300, 60 for the engine's side, the weak move is the second and the best the fourth; the gap
    // of 190 leads to verification. Equal scores keep the earlier candidate.
    if (candidate == 0 || (ForSide(score) < ForSide(WeakScore) && candidate < WeakRange)) {
        WeakScore = score;
        WeakMove = move;
        // Provisional: the end of the decision sets ChosenMove again.
        ChosenMove = WeakMove;
    }
    if (candidate == 0 || ForSide(score) > ForSide(BestScore)) {
        BestScore = score;
        BestMove = move;
    }
}

bool SparringChooser::Decide() {
    if (PlaysBestAtOnce(Level, ForSide(BestScore), ForSide(WeakScore)))
        return true;
    const std::unique_ptr<Position> after = PositionAfter(WeakMove);
    EngineWrapper* wrapper = CurrentWrapper();
    // A weak move that leaves no legal reply has no answer to find: the best candidate is
    // played at once instead of waiting for a search that never starts.
    if (!after || !after->HasLegalMove() || !wrapper)
        return true;
    ProbeDepth = GetVerifyDepth(Level, IsMarkedEngine());
    // Two lines, because FinalPick compares the user's best answer with the second best.
    ProbeLines = 2;
    // A search that could not be started counts as decided, as no callback would come to finish
    // the job.
    return !wrapper->AnalysePosition(*after, ProbeLines, ProbeDepth);
}

void SparringChooser::FinalPick() {
    // Lines now holds the user's answers to the weak move, no longer the engine's candidates.
    CollectLines();
    // The gap is taken as an absolute value, so White's view needs no turning: 120 and 10 differ
    // by 110 and pass, a gap of exactly 100 does not. With fewer than two lines the best is
    // played.
    if (Lines->GetCount() >= 2 &&
        IsClearAnswer(Lines->At(0).score.ToScore(), Lines->At(1).score.ToScore())) {
        ChosenMove = WeakMove;
        HintMove = LineHasMove(Lines->At(0)) ? Lines->At(0).moves.front() : Move();
        const std::unique_ptr<Position> after = PositionAfter(WeakMove);
        const ChessPosition* chess = after ? after->AsChessPosition() : nullptr;
        if (!chess) {
            HintPending = false;
        } else {
            // A hint that simply wins material is no chance to find: the best is played.
            std::int32_t exchange = 0;
            if (!HintMove.IsNull() && chess->IsLegal(HintMove))
                GetExchangeRank(*chess, HintMove, exchange);
            HintPending = exchange >= 0;
            if (exchange < 0)
                ChosenMove = BestMove;
        }
    } else {
        ChosenMove = BestMove;
    }
    Finish();
}

void SparringChooser::Finish() {
    // Dropped here and created again by Begin. Windows and coach resume in the reverse order of
    // StartDecision.
    Lines.reset();
    if (Host)
        Host->ResumeEngineWindows();
    if (CoachMonitor* coach = Host ? Host->GetCoachMonitor() : nullptr)
        coach->Resume();
}

std::int32_t SparringChooser::ForSide(const EvalScore& score) const {
    // The side to move in the decision position is the engine's, and it stays the reference even
    // for probes in which the opponent is to move.
    const bool black = DecisionPosition && DecisionPosition->IsBlackToMove();
    return score.ToScoreForSide(black);
}

std::unique_ptr<Position> SparringChooser::PositionAfter(const Move& move) const {
    if (!DecisionPosition || move.IsNull())
        return nullptr;
    std::unique_ptr<Position> after(DecisionPosition->Clone());
    // Lines come from the engine and may not fit the stored position, so a move is played only
    // after this check; callers must handle null.
    if (!after || !after->IsLegal(move))
        return nullptr;
    after->DoMove(move);
    return after;
}

bool SparringChooser::IsMarkedEngine() const {
    EngineWrapper* wrapper = CurrentWrapper();
    return wrapper && std::string(wrapper->GetDisplayName().GetStr()).find(kMarkedEngineWord) !=
                          std::string::npos;
}

EngineWrapper* SparringChooser::CurrentWrapper() const {
    // The host's current wrapper goes first; the one remembered by Begin serves only when the host
    // has none.
    if (Host && Host->GetMainWrapper())
        return Host->GetMainWrapper();
    return Wrapper;
}

} // namespace ChessEngine64
