/*
 * Annotates a game from its end towards its start, so later positions are evaluated before the
 * moves that led to them are reached. RunFullAnalysis signs the header, builds a GameAnnotator and
 * starts Run, which looks for a reference-game or book bound, evaluates the final position and
 * then steps back ply by ply into AnalysePly. The methods share one cursor, so where one step
 * leaves it decides what the next one reads. The searches here go through SearchAtLevel, which
 * applies the cancel flag and the ply's time budget. Event comments and medals are written at the
 * end from what the plies gathered.
 */
#include "app/analysis/gameannotator.h"

#include "app/analysis/analysisengine.h"
#include "app/analysis/positiontutor.h"
#include "app/analysis/referencegamefinder.h"
#include "app/analysis/referencepicks.h"
#include "app/chess/gamecursor.h"
#include "app/chess/gamemerge.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/moveline.h"
#include "app/chess/movelist.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/commentary/eventcommentwriter.h"
#include "app/commentary/gameeventmodel.h"
#include "app/commentary/replayedline.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/engines/searchclock.h"
#include "app/tactics/combinationfinder.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

// The title of the analysis while it runs.
constexpr int kMsgAnalysisTitle = 128;
// The catalog text appended after the last book move.
constexpr int kMsgOutOfBook = 93;
// Reference games: most numbers taken, games the first pick looks at and the others look at,
// plies merged from the first pick, the distance of another pick's branch from the first's,
// games of the first one's branch merged as well, and the evaluation symbol of a novelty.
constexpr int kMostReferenceGames = 100;
constexpr int kFirstPickGames = 10;
constexpr int kOtherPickGames = 15;
constexpr int kMergedPlies = 30;
constexpr int kPickDistance = 5;
constexpr int kSameBranchGames = 3;
constexpr int kNoveltySymbol = 146;

} // namespace

// At the end of the line there is no move to return, so the cursor's own end node stands in and
// the caller still gets a valid reference.
MoveNode& GetCurrentMoveNode(GameCursor& cursor) {
    const int ply = cursor.GetPly();
    if (ply >= cursor.GetLineLength())
        return cursor.endNode;
    return cursor.GetMove(ply);
}

// The result refers into `lines` or to a shared empty variation. A caller passing a temporary
// vector must copy the result within the same expression, as SearchPosition and QuickSearch do.
const EvaluatedVariation& VariationVectorAt(const std::vector<EvaluatedVariation>& lines,
                                            int index) {
    static const EvaluatedVariation empty;
    if (index < 0 || index >= static_cast<int>(lines.size()))
        return empty;
    return lines[static_cast<std::size_t>(index)];
}

bool IsBookPosition(GameCursor& cursor, AnalysisEngine* book) {
    return book && cursor.position && book->IsBookPosition(*cursor.position);
}

// 0 stands for no symbol, which SetEvaluationSymbol takes as nothing to do. It results from a
// missing score (kind -1), a kind with bit 4 set, and the assessments without a case here, such as
// 5.
int GameAnnotator::EvaluationSymbolOf(const EvalScore& score) {
    if (score.kind == -1 || (score.kind & 4))
        return 0;
    switch (score.ToAssessment()) {
    case 1:
        return 18;
    case 2:
        return 16;
    case 3:
        return 14;
    case 4:
        return 11;
    case 6:
        return 15;
    case 7:
        return 17;
    case 8:
        return 19;
    default:
        return 0;
    }
}

GameAnnotator::GameAnnotator(AnalysisEngine& engine, GameCursor& cursor,
                             const AnalysisRunSettings& settings, std::function<void()> refresh)
    : engine_(engine), cursor_(cursor), settings_(settings), refresh_(std::move(refresh)) {
    clock = [] { return ChessEngine64::GetSearchClock().GetTickCount(); };
    cursor_.GotoStart();
    // The old annotations and the main line's variations go before the line is replayed below and
    // before RunFullAnalysis adds its introduction, which would otherwise be deleted with them.
    if (settings_.DeleteAnno && cursor_.game) {
        cursor_.game->body.RemoveAnnotations(-1, true);
        MoveLine& line = cursor_.game->body.mainLine;
        for (int i = 0; i < line.count; ++i)
            line.At(i).FreeVariations();
    }
    Refresh();
    result_ = cursor_.game ? cursor_.game->header.GetResult() : 3;
    const ChessPosition* start = cursor_.position ? cursor_.position->AsChessPosition() : nullptr;
    if (start && cursor_.game) {
        // The event model is built on the replayed line, so the line has to exist first. Without a
        // game or a chess position both stay null, which is why the users of events_ test it.
        replayed_ = std::make_unique<ReplayedLine>(*start, cursor_.game->body.mainLine);
        events_ = std::make_unique<GameEventModel>(*replayed_, evaluations_, result_);
    }
    // The finder's first limit grows with the time per move up to a ceiling: 30 gives 6000, 49
    // gives 9800, and from 50 on it stays at 10000.
    const int perMove = settings_.PlyDepth;
    combinations_ =
        std::make_unique<RZCombinationFinder>(perMove < 50 ? 200 * perMove : 10000, 100, 100);
    tutor_ = std::make_unique<PositionTutor>();
    BuildTutorCommentSet();
}

GameAnnotator::~GameAnnotator() = default;

// Starts from the numbers 0 to 167 and takes out the 61 listed ones, which leaves 107 allowed. A
// new number above 167 needs the loop's bound raised as well.
void GameAnnotator::BuildTutorCommentSet() {
    static constexpr int kLeftOut[] = {
        19,  17,  18,  13,  14,  98,  99,  86,  87,  82,  83,  52,  53,  64,  65,  68,
        69,  72,  73,  90,  91,  144, 145, 146, 147, 108, 109, 110, 111, 116, 117, 118,
        119, 124, 125, 126, 127, 132, 133, 134, 135, 140, 141, 142, 143, 148, 149, 150,
        151, 156, 157, 158, 159, 164, 165, 166, 167, 100, 101, 102, 103};
    allowedTutor_.clear();
    for (int number = 0; number < 168; ++number)
        allowedTutor_.insert(number);
    for (int number : kLeftOut)
        allowedTutor_.erase(number);
}

void GameAnnotator::ResetSideMemory() {
    developmentComments_ = {0, 0};
    outpostSquare_ = {};
    goodSquare_ = {};
}

void GameAnnotator::Refresh() {
    if (refresh_)
        refresh_();
}

// True means Black is to move. Without a position the answer is false, the same as for White.
bool GameAnnotator::Mover() const {
    return cursor_.position && cursor_.position->IsBlackToMove();
}

// The move that leads on from the current position, not the one that led to it; an empty move at
// the end of the line.
Move GameAnnotator::PlayedMove() {
    if (cursor_.GetPly() >= cursor_.GetLineLength())
        return Move();
    return Move(cursor_.GetMove(cursor_.GetPly()));
}

void GameAnnotator::StepBack() {
    cursor_.Back(false);
    Refresh();
}

// A ply of 2 or less means the whole game. RunFullAnalysis passes twice LastMove, so a LastMove of
// 0 or 1 starts from the end, while 20 starts from ply 40.
void GameAnnotator::GotoStartPly(int ply) {
    if (ply <= 2)
        cursor_.GotoEnd();
    else
        cursor_.GotoPly(ply);
    Refresh();
}

bool GameAnnotator::IsPlySelected() const {
    const int ply = cursor_.GetPly();
    return !cancelled_ && ply >= 0 && ply < static_cast<int>(plyMask_.size()) &&
           plyMask_[static_cast<std::size_t>(ply)] != 0;
}

// The run goes backwards, so the next ply's entry is the one already filled in, unless that ply
// was left out or its search gave nothing; kind -1 marks such a gap.
bool GameAnnotator::HasNextEvaluation() {
    const int next = cursor_.GetPly() + 1;
    return next <= cursor_.GetLineLength() && evaluations_.GetEntry(next).kind != -1;
}

bool GameAnnotator::IsFinished() const {
    return cursor_.GetPly() == 0 || cancelled_;
}

void GameAnnotator::LeaveVariation() {
    cursor_.LeaveVariation();
}

// The flag is set before the engine is stopped: when the interrupted search returns, SearchAtLevel
// sees it and starts no further search.
long GameAnnotator::OnCancel(void*) {
    cancelled_ = true;
    engine_.Stop();
    return 1;
}

// Existing introduction text is kept and the new text starts on a line of its own. The closing
// newline lets a later addition follow in the same way.
void GameAnnotator::AddIntroText(const SString& text) {
    if (text.Len() == 0 || !cursor_.game)
        return;
    MoveAnnoBlock& block = cursor_.game->body.GetGameAnnotations();
    SString joined = block.GetText(7);
    if (joined.Len() > 0 && joined[joined.Len() - 1] != '\n')
        joined += "\n";
    joined += text;
    joined += "\n";
    block.SetText(joined, 0, 7);
}

// Walks back from ply 64, or from the end of a shorter game, so the first hit is the latest book
// position in that range. With a hit at ply 12 the remark goes to the move at index 11, which
// reached the position, and 12 is returned; Run then still analyses ply 12, where the game leaves
// the book. 0 means no hit.
int GameAnnotator::FindBookBound() {
    cursor_.GotoPly(std::min(64, cursor_.GetLineLength()));
    while (cursor_.GetPly() > 0) {
        if (IsBookPosition(cursor_, &engine_)) {
            AddText(GetMessageText(kMsgOutOfBook), -1, true);
            return cursor_.GetPly();
        }
        cursor_.Back(false);
    }
    return 0;
}

// Returns the ply where the first picked game branches off, or -1 when there is no database, game
// or usable pick. The moves of the picked games are merged into the cursor's game on the way.
int GameAnnotator::FindReferenceGames() {
    if (!reference_ || !cursor_.game)
        return -1;
    cursor_.GotoStart();
    ReferenceGameFinder finder(cursor_);
    const int found = std::min(finder.FindReferenceGames(*reference_), kMostReferenceGames);
    if (found <= 0)
        return -1;
    std::vector<std::int32_t> numbers(static_cast<std::size_t>(found));
    std::vector<std::int32_t> plies(static_cast<std::size_t>(found));
    finder.GetGameNumbers(numbers.data(), found);
    finder.GetMatchPlies(plies.data(), found);
    // Just the first 15 games found are loaded for their ratings, dates and names. The numbers and
    // plies of up to 100 stay available for the same-branch pass at the end.
    std::vector<ReferenceGameInfo> games(
        static_cast<std::size_t>(std::min(found, kOtherPickGames)));
    for (std::size_t i = 0; i < games.size(); ++i) {
        ReferenceGameInfo& info = games[i];
        info.number = numbers[i];
        info.branchPly = plies[i];
        RZGame loaded;
        // A game that fails to load keeps its place with number and branch ply but without
        // ratings, date or names, so the indexes still match those of `numbers`.
        if (!reference_->LoadGame(info.number, 0, loaded))
            continue;
        info.whiteElo = loaded.header.GetWhiteElo();
        info.blackElo = loaded.header.GetBlackElo();
        info.date = loaded.header.GetDate();
        info.white = loaded.header.whitePlayer.GetName(0);
        info.black = loaded.header.blackPlayer.GetName(0);
    }
    const int length = cursor_.GetLineLength();
    const SString& white = cursor_.game->header.whitePlayer.GetName(0);
    const SString& black = cursor_.game->header.blackPlayer.GetName(0);
    const int first = PickReferenceGame(ReferencePick::First, games, kFirstPickGames, length);
    if (first < 0)
        return -1;
    const int branch = games[static_cast<std::size_t>(first)].branchPly;
    // A branch outside the line has no move to carry the novelty symbol, so the ply is returned
    // without a merge.
    if (branch < 0 || branch >= length)
        return branch;
    // Numbers already handled. The rules below can pick the same game more than once, and this set
    // keeps it from being merged twice.
    std::set<std::int32_t> merged{games[static_cast<std::size_t>(first)].number};
    MergeReferenceGame(games[static_cast<std::size_t>(first)].number, kMergedPlies);
    // The novelty's evaluation symbol replaces every symbol of the move (byte 1 of the word).
    cursor_.GotoStart();
    if (MoveAnnoBlock* block = cursor_.GetMove(branch).GetAnnotations())
        block->SetSymbols(kNoveltySymbol << 8);
    for (const ReferencePick rule :
         {ReferencePick::BestRated, ReferencePick::MostRecent, ReferencePick::SamePlayer}) {
        const int pick = PickReferenceGame(rule, games, kOtherPickGames, length, white, black);
        if (pick < 0)
            continue;
        const ReferenceGameInfo& game = games[static_cast<std::size_t>(pick)];
        // With the first branch at ply 20, a game branching at ply 25 is still merged and one at
        // ply 26 is not.
        if (merged.count(game.number) == 0 && std::abs(game.branchPly - branch) <= kPickDistance) {
            merged.insert(game.number);
            MergeReferenceGame(game.number, kMergedPlies);
        }
    }
    // Looks at the first three games found and takes those with exactly the same branch ply. The
    // insertion doubles as the test: it succeeds only for a number not merged before.
    for (int i = 0; i < std::min(kSameBranchGames, found); ++i)
        if (plies[static_cast<std::size_t>(i)] == branch &&
            merged.insert(numbers[static_cast<std::size_t>(i)]).second)
            MergeReferenceGame(numbers[static_cast<std::size_t>(i)], kMergedPlies);
    return branch;
}

// The cursor ends at the start of the game whether or not the load succeeded, so callers must not
// count on its former place.
bool GameAnnotator::MergeReferenceGame(std::int32_t number, int limit) {
    RZGame source;
    const bool loaded =
        reference_ && reference_->LoadGame(number, ReferenceGameFinder::kMaxPlies, source);
    if (loaded) {
        GameCursor from(&source);
        GameMerge merge(&cursor_);
        merge.MergeWithOptions(from, limit, cursor_.GetLineLength(), false, SString());
    }
    cursor_.GotoStart();
    return loaded;
}

// Times are in milliseconds, the result in whole seconds. For 60 minutes and 40 plies the base is
// 3600000 / 200 = 18000, so the first ply gets 18 seconds. With 600000 left for 20 plies the share
// would be 6000, but half the base, 9000, is the floor and gives 9 seconds. Once the total is used
// up each further ply still gets 1 second.
int TotalTimeSeconds(std::uint32_t elapsed, std::uint32_t total, int remaining,
                     std::uint32_t base) {
    if (elapsed >= total)
        return 1;
    std::uint32_t left = total - elapsed;
    if (remaining > 0)
        left = std::max(left / (5u * static_cast<std::uint32_t>(remaining)), base / 2);
    return std::max(1, static_cast<int>((left + 500) / 1000));
}

// False means the run was cancelled; what was written up to then stays in the game. The per-run
// state is reset first, so a second call does not inherit the bounds or side memory of the one
// before.
bool GameAnnotator::Run(int startPly) {
    cancelled_ = false;
    BuildPlyMask(settings_.Sides, cursor_, plyMask_);
    cursor_.GotoStart();
    ResetSideMemory();
    bookBound_ = referenceBound_ = 0;
    // A reference database takes the place of the book search. Its -1 for no result becomes 0, so
    // the analysis then reaches back to the first move.
    if (reference_)
        referenceBound_ = std::max(FindReferenceGames(), 0);
    else
        bookBound_ = FindBookBound();
    GotoStartPly(startPly);
    const int lowest = std::max(bookBound_, referenceBound_);

    const std::uint32_t start = clock();
    const std::uint32_t total = static_cast<std::uint32_t>(settings_.TotalMin) * 60000u;
    int remaining = 0;
    // Counts the plies the loop below will analyse: it starts one before the cursor because the
    // loop steps back first, and it includes `lowest` itself. The shares of the total time depend
    // on both using the same range and mask.
    for (int ply = cursor_.GetPly() - 1; ply >= lowest && ply >= 0; --ply)
        if (ply < static_cast<int>(plyMask_.size()) && plyMask_[static_cast<std::size_t>(ply)])
            ++remaining;
    const std::uint32_t base =
        remaining > 0 ? total / (5u * static_cast<std::uint32_t>(remaining)) : total;

    // The final position is evaluated first because AnnotateGameEnd compares its quick search with
    // the bestEvaluation_ stored here.
    EvaluateFinalPosition();
    StartPlyBudget();
    AnnotateGameEnd();
    while (!IsFinished() && cursor_.GetPly() > lowest) {
        budgetOpen_ = false;
        StepBack();
        // Lines known from the ply just left do not belong to the new position, so both flags fall
        // before anything is searched.
        bestLineKnown_ = linesKnown_ = false;
        if (!IsPlySelected())
            continue;
        if (settings_.TotalTime) {
            // The ply's share of the total overwrites PlyDepth, so the budget and the searches
            // that read this setting follow it. It has to be set before StartPlyBudget.
            settings_.PlyDepth = static_cast<std::uint16_t>(
                TotalTimeSeconds(clock() - start, total, remaining, base));
            --remaining;
        }
        StartPlyBudget();
        AnalysePly();
    }
    budgetOpen_ = false;
    // A cancelled run writes no event comments, since the earlier plies have no evaluations yet.
    // The medals earned so far are still written.
    if (!cancelled_)
        FinishEvents();
    WriteMedals();
    return !cancelled_;
}

// The checks exclude one another: a combination found here skips the judgement of the played move,
// and a judged move skips the alternatives and the threat. DepthMode 1 judges the played move
// alone; 2 and above add the combination, the alternatives and the threat.
void GameAnnotator::AnalysePly() {
    bool combination = false;
    if (settings_.DepthMode >= 2 && FindCombination()) {
        medals_ |= kMedalTactics;
        combination = true;
    }
    bool judged = false;
    if (settings_.DepthMode >= 1 && !combination) {
        int loss = 0;
        judged = CheckPlayedMove(loss);
        // The judged move's comment says all there is to say about the reply's ply.
        if (judged && events_)
            events_->ClearFreeForComment(cursor_.GetPly() + 1);
        if (judged && loss > 200)
            medals_ |= kMedalTacticalBlunder;
    }
    if (settings_.DepthMode >= 2) {
        if (!judged) {
            repeatMemory_.Clear();
            CommentAlternatives(settings_.PlyDepth, 0, PlayedMove());
        }
        if (!cancelled_ && !judged)
            CheckThreat();
        else
            FlushPendingText();
    }
    // General remarks on the position are kept for fairly level games: a score of -79 qualifies,
    // 80 does not.
    if (settings_.Verbose && !cancelled_ &&
        std::abs(evaluations_.GetEntry(cursor_.GetPly()).ToScore()) < 80)
        CommentPosition();
}

// Must run before WriteMedals, because an attack found among the events adds its medal here. The
// events are worked out even without Verbose for that reason; their text goes into the game only
// with it.
void GameAnnotator::FinishEvents() {
    if (!events_)
        return;
    EventCommentWriter writer(*events_, settings_.Graphical);
    bool attack = false;
    writer.WriteEventComments(bookBound_, attack);
    if (attack)
        medals_ |= kMedalWithAttack;
    if (settings_.Verbose && cursor_.game)
        writer.WriteInto(cursor_.game->body.mainLine,
                         verbalPhrases ? verbalPhrases : &CommentaryPhrases::SayEvent);
}

void GameAnnotator::WriteMedals() {
    if (!cursor_.game || medals_ == 0)
        return;
    GameHeader& header = cursor_.game->header;
    // The bits are added to the word already in the header, so medals from before the run survive.
    header.SetExtraWord(static_cast<std::uint16_t>(header.GetExtraWord() | medals_));
}

// After mate or stalemate there is nothing to search, so the position one move earlier is searched
// and its score stored under the final ply. The state is worked out before stepping forward again,
// because StateAfterLine plays the line's move from the cursor's position. The search takes half
// the ply's time but at least 5 seconds: 30 gives 15, 6 gives 5.
void GameAnnotator::EvaluateFinalPosition() {
    bool stepped = false;
    if (!cursor_.position->HasLegalMove() && cursor_.GetPly() > 0) {
        cursor_.Back(false);
        stepped = true;
    }
    EvaluatedVariation line;
    SearchPosition(std::max(settings_.PlyDepth / 2, 5), false, line);
    const int state = StateAfterLine(line);
    if (stepped)
        cursor_.Forward();
    StoreEvaluation(line.score, state, cursor_.GetPly());
    bestEvaluation_ = line.score;
}

void GameAnnotator::AnnotateGameEnd() {
    constexpr int kWhiteWon = 2;
    if (result_ == 1 || cancelled_)
        return;
    const bool black = Mover();
    // Goes on only when the side to move is the one taken as the loser, as after a resignation;
    // otherwise the final position needs no explanation of this kind.
    if ((result_ == kWhiteWon && !black) || (result_ != kWhiteWon && black))
        return;
    const Position& position = *cursor_.position;
    if (!position.AsChessPosition() || cursor_.GetPly() == 0)
        return;
    // The quick search lets the winner move twice in a row. If that changes the score by less than
    // 151, the last move carries no clear threat and no line is added. In check a pass is
    // impossible, so the test is skipped.
    if (!position.AsChessPosition()->IsInCheck()) {
        const EvaluatedVariation quick = QuickSearch(settings_.PlyDepth);
        const EvalScore& score = quick.score;
        if (score.kind != -1 && (score.kind & 7) != 1 && bestEvaluation_.kind != -1 &&
            std::abs(score.ToScore() - bestEvaluation_.ToScore()) < 151)
            return;
    }
    if (position.AsChessPosition()->IsMate())
        return;
    const Move last(cursor_.GetLastMove());
    cursor_.Back(false);
    InsertLine(last, bestEvaluation_, result_ != kWhiteWon ? 1 : 0, SString(), SString(), 0,
               settings_.PlyDepth, 0);
    LeaveVariation();
    cursor_.GotoEnd();
}

void GameAnnotator::SetSearchLevel(int value, bool depth, int lines) {
    searchLevel_.words = {lines, 0, 0, 0};
    searchLevel_.value = value;
    searchLevel_.depth = depth;
}

// Seconds times 10 times a percentage gives milliseconds: at 100 percent, 30 seconds would make
// 30000. A setting of 0 counts as 1 second.
void GameAnnotator::StartPlyBudget() {
    const std::uint32_t seconds = std::max<std::uint32_t>(settings_.PlyDepth, 1u);
    budgetEnd_ = clock() + seconds * 10u * kPlyBudgetPercent;
    budgetOpen_ = true;
}

// Without an open budget the answer is the largest int, so SearchAtLevel keeps its requested time.
// The subtraction survives a wrap of the tick count: with now at 4294967000 and the end at 1704
// the difference is 2000, which gives 2 seconds.
int GameAnnotator::SecondsLeftInBudget() {
    if (!budgetOpen_)
        return std::numeric_limits<int>::max();
    const std::uint32_t now = clock();
    // The clock's difference read as signed: a budget already over answers 0.
    const auto left = static_cast<std::int32_t>(budgetEnd_ - now);
    return left > 0 ? static_cast<int>(left / 1000) : 0;
}

std::vector<EvaluatedVariation> GameAnnotator::SearchAtLevel(const Position& position,
                                                             const Move* only) {
    if (cancelled_)
        return {};
    int value = searchLevel_.value;
    if (!searchLevel_.depth) {
        // The searches of a ply share its time: what it has left, in whole seconds.
        value = std::min(value, SecondsLeftInBudget());
        // Less than a full second left means no search and an empty result, so callers have to
        // cope with missing lines even when nothing was cancelled. Searches to a fixed depth do
        // not pass this limit.
        if (value < 1)
            return {};
    }
    std::vector<EvaluatedVariation> found =
        engine_.Search(position, value, searchLevel_.depth, searchLevel_.words[0], only);
    reachedDepth_ = engine_.GetSearchDepth();
    return found;
}

std::vector<EvaluatedVariation> GameAnnotator::SearchLines(int value, bool depth, int lines) {
    SetSearchLevel(value, depth, lines);
    return SearchAtLevel(*cursor_.position, nullptr);
}

// False means no line was found; `line` is overwritten even then and holds an empty variation, not
// its former content.
bool GameAnnotator::SearchPosition(int value, bool depth, EvaluatedVariation& line) {
    line = VariationVectorAt(SearchLines(value, depth, 1), 0);
    return !line.moves.empty();
}

// Shows what the opponent of the side to move could do by passing the turn. The pass is made on a
// clone, so the cursor's position stays as it is. In check, or where a pass is not allowed, an
// empty variation comes back.
EvaluatedVariation GameAnnotator::QuickSearch(int seconds) {
    const ChessPosition* chess = cursor_.position->AsChessPosition();
    if (cancelled_ || !chess || chess->IsInCheck() || !chess->IsNullMoveAllowed())
        return EvaluatedVariation();
    std::unique_ptr<ChessPosition> passed(chess->CloneChess());
    passed->DoNullMove();
    SetSearchLevel(seconds, false, 1);
    return VariationVectorAt(SearchAtLevel(*passed, nullptr), 0);
}

void GameAnnotator::FindBestLine(EvaluatedVariation& line, int seconds, bool depth, bool store) {
    SearchPosition(seconds, depth, line);
    bestEvaluation_ = line.score;
    bestMove_ = line.moves.empty() ? Move() : line.moves.front();
    const int ply = cursor_.GetPly();
    // Only the main line's plies own a place in the best-move table.
    if (cursor_.GetDepth() == 0 && ply >= 0 && ply < static_cast<int>(bestMoves_.size()))
        bestMoves_[static_cast<std::size_t>(ply)] = bestMove_;
    if (store) {
        StoreEvaluation(line.score, StateAfterLine(line), ply);
        bestLineKnown_ = true;
    }
}

// Plays just the first move of the line on a scratch copy of the game and asks the end detector
// about the result. The later moves are cut off first, so the new move becomes the last one. An
// empty or illegal line gives 0.
int GameAnnotator::StateAfterLine(const EvaluatedVariation& line) {
    if (line.moves.empty() || !cursor_.game)
        return 0;
    RZGame scratch;
    GameCursor copy(&scratch);
    copy.CopyLineFrom(cursor_);
    copy.GotoPly(cursor_.GetPly());
    copy.DeleteRemainingMoves();
    if (!copy.position->IsLegal(line.moves.front()) ||
        copy.AddMove(line.moves.front(), GameCursor::kModeOverwrite) != 0)
        return 0;
    return endDetector_.Check(copy, true);
}

void GameAnnotator::StoreEvaluation(const EvalScore& score, int state, int ply) {
    evaluations_.GetEntry(ply) = score;
    evaluations_.SetState(ply, state);
}

// Offset 0 is the move about to be played and -1 the one just played: at ply 10 they are the
// indexes 10 and 9. At ply 0 the offset -1 is clamped to the first move. The end of the line has
// no move, hence null.
MoveNode* GameAnnotator::NodeAt(int offset) {
    const int length = cursor_.GetLineLength();
    const int ply = std::clamp(cursor_.GetPly() + offset, 0, length);
    if (ply >= length)
        return nullptr;
    return &cursor_.GetMove(ply);
}

// Adds to the text already at the move, separated by a full stop, instead of replacing it. The
// result is the length of the added text alone, and 0 means that nothing was stored.
int GameAnnotator::AddText(const SString& text, int offset, bool after) {
    MoveNode* node = text.Len() > 0 ? NodeAt(offset) : nullptr;
    MoveAnnoBlock* block = node ? node->GetAnnotations() : nullptr;
    if (!block)
        return 0;
    SString joined = after ? block->GetText(7) : block->GetPreText(7);
    if (joined.Len() > 0)
        joined += ". ";
    joined += text;
    if (after)
        block->SetText(joined, 0, 7);
    else
        block->SetPreText(joined, 0, 7);
    return static_cast<int>(text.Len());
}

void GameAnnotator::SetMoveSymbolText(const SString& symbol, int offset) {
    if (symbol.Len() == 0)
        return;
    const int ply = std::clamp(cursor_.GetPly() + offset, 0, cursor_.GetLineLength());
    cursor_.SetMoveAnnotation(ply, EvalValue::Parse(symbol)[0]);
}

void GameAnnotator::SetEvaluationSymbol(int code, int offset) {
    if (code == 0)
        return;
    cursor_.SetPositionAnnotation(std::clamp(cursor_.GetPly() + offset, 0, cursor_.GetLineLength()),
                                  code);
}

void GameAnnotator::SetPrefixSymbol(int code, int offset) {
    if (code == 0)
        return;
    cursor_.SetPrefixAnnotation(std::clamp(cursor_.GetPly() + offset, 0, cursor_.GetLineLength()),
                                code);
}

// There is room for one pending text: a second call before the flush replaces the first.
void GameAnnotator::SetPendingText(const SString& text, int ply, const Move& move) {
    pendingText_ = true;
    pendingPly_ = ply;
    pendingMove_ = move;
    pendingTextValue_ = text;
}

void GameAnnotator::FlushPendingText() {
    // The text waits until the cursor is an even number of plies away, where the same side is to
    // move. Held for ply 21, it stays pending at ply 20 and is written at ply 19 with offset 2,
    // which leads back to ply 21.
    if (!pendingText_ || ((pendingPly_ - cursor_.GetPly()) & 1) != 0)
        return;
    AddText(pendingTextValue_, pendingPly_ - cursor_.GetPly(), true);
    pendingText_ = false;
}

bool RunFullAnalysis(AnalysisEngine& engine, GameCursor& cursor,
                     const AnalysisRunSettings& settings, const SString& introduction,
                     std::function<void()> refresh, ReferenceDatabase* reference) {
    if (!cursor.game)
        return false;
    SString annotator = engine.GetName();
    annotator += " (";
    if (settings.TotalTime) {
        annotator += SString(static_cast<int>(settings.TotalMin));
        annotator += "m)";
    } else {
        annotator += SString(static_cast<int>(settings.PlyDepth));
        annotator += "s)";
    }
    cursor.game->header.annotator.SetName(annotator);
    // Creating the annotator may delete the old annotations, so the introduction is added after
    // this.
    GameAnnotator run(engine, cursor, settings, std::move(refresh));
    run.SetReferenceDatabase(reference);
    if (introduction.Len() > 0) {
        cursor.GotoStart();
        run.AddIntroText(introduction);
    }
    // While the run goes on the frames take no input but the abort request, which cancels.
    FeedBackManager* feedback = GetFeedBackManager();
    // If another operation is already running, none is begun and no abort link is set; the
    // analysis then runs without this way to cancel it.
    const bool operation = feedback && !feedback->IsOperationRunning() &&
                           feedback->BeginOperation(GetMessageText(kMsgAnalysisTitle));
    if (operation)
        feedback->SetOperationCallback(
            Link(&run, static_cast<Link::Function>(&GameAnnotator::OnCancel)));
    const bool done = run.Run(2 * settings.LastMove);
    // The callback points to the local `run`, so the operation has to end before this function
    // returns. Only an operation begun here is ended.
    if (operation)
        feedback->EndOperation();
    return done;
}
