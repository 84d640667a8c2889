#pragma once
// The automatic game analysis: an engine searches every selected ply of a game from its end
// back to the opening; the evaluations are kept per ply and the game receives move and
// evaluation symbols, commentary texts, the engine's better lines, refuted alternatives,
// threats, combinations, the position tutor's comments and medals. One annotator serves one
// run; RunFullAnalysis builds it, runs it and deletes it.
#include "app/analysis/analysisevaluationarr.h"
#include "app/analysis/analysisrunsettings.h"
#include "app/analysis/commentaryphrases.h"
#include "app/analysis/plymask.h"
#include "app/analysis/repeatmemory.h"
#include "app/analysis/threatsquarelist.h"
#include "app/analysis/tutorcommentmemory.h"
#include "app/chess/gameenddetector.h"
#include "app/chess/move.h"
#include "app/tactics/evaluatedvariation.h"
#include "framework/base/link.h"
#include "framework/base/sstring.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <vector>

class AnalysisEngine;
class ChessPosition;
class GameCursor;
class GameEventModel;
class MoveNode;
class Position;
class ReferenceDatabase;
class ReplayedLine;
class PositionTutor;
class RZCombinationFinder;
struct CombinationResult;

// The medals an analysis gives a game (game-level flags).
inline constexpr std::int32_t kMedalTactics = 0x40;
inline constexpr std::int32_t kMedalWithAttack = 0x80;
inline constexpr std::int32_t kMedalTacticalBlunder = 0x2000;

// The node at the cursor's ply, or the cursor's end node at the end of its line.
MoveNode& GetCurrentMoveNode(GameCursor& cursor);
// The element at the index; a shared empty line when the index is out of range.
const EvaluatedVariation& VariationVectorAt(const std::vector<EvaluatedVariation>& lines,
                                            int index);
// Whether the engine's book knows a move in the cursor's position; false without an engine.
bool IsBookPosition(GameCursor& cursor, AnalysisEngine* book);

// The symbol and text a rule decides for a move.
struct RuleVerdict {
    SString symbol; // "??", "?", "?!", "!?", "!", "!!" or empty
    SString text;
};

// The verdict on a played move that lost `loss` (mover's view, negative = worse) against the
// best evaluation `best` (White's view) of the mover (`black`).
RuleVerdict RatePlayedMove(int loss, const EvalScore& best, bool black);
// The verdict on the engine's better line: best evaluation `best`, the evaluation after the
// played move `later`, the static exchange value `exchange` of the best move.
RuleVerdict RateBestLine(const EvalScore& best, const EvalScore& later, int exchange, bool black);
// The verdict on a refuted alternative: line evaluation, best evaluation, the candidate's static
// value, whether it goes to the square of the reference move, the piece it captures and how
// often it came up before.
RuleVerdict RateAlternative(const EvalScore& line, const EvalScore& best, int exchange,
                            bool sameSquare, int captured, int count, bool black);
// The seconds per ply of a run with a total time: `elapsed` and `total` in milliseconds,
// `remaining` selected plies still to come, `base` the first share per ply. 1 once the time is
// used up; the whole rest when no ply remains.
int TotalTimeSeconds(std::uint32_t elapsed, std::uint32_t total, int remaining, std::uint32_t base);
// A candidate move with its static exchange value.
struct ScoredCandidate {
    Move move;
    int value = 0;
};
// The tempting alternatives among the moves (sorted by static value, lowest first) that the
// engine's lines (best first) refute; none with three lines or fewer. At most 255.
std::vector<ScoredCandidate> SelectCandidates(const std::vector<EvaluatedVariation>& lines,
                                              const std::vector<ScoredCandidate>& moves,
                                              bool black);

// The level of the next search: the number of lines in the first of four words, and the value
// in seconds (or plies with the depth flag).
struct AnalysisSearchLevel {
    std::array<std::int32_t, 4> words{1, 0, 0, 0};
    int value = 0;
    bool depth = false;
};

class GameAnnotator : public LinkHdl {
public:
    // The time a ply may take, in percent of the seconds per move: the search of its best line
    // and half as much again for the better lines, alternatives and threats written there. A
    // timed search is given no more than the ply has left, and none starts with less than a
    // second left.
    static constexpr std::uint32_t kPlyBudgetPercent = 150;

    // Evaluation classes and the evaluation symbols they give.
    static int EvaluationSymbolOf(const EvalScore& score);
    // The cursor's move-adding mode that starts a new variation at the cursor.
    static constexpr int kModeNewVariation = 512;

    // A run over the cursor's game with the engine; the settings are copied. `refresh`
    // redraws the owner's view after the cursor moved (may be empty).
    GameAnnotator(AnalysisEngine& engine, GameCursor& cursor, const AnalysisRunSettings& settings,
                  std::function<void()> refresh);
    ~GameAnnotator();
    GameAnnotator(const GameAnnotator&) = delete;
    GameAnnotator& operator=(const GameAnnotator&) = delete;

    // The database of reference games (not owned; none by default): games that branch off
    // from the analysed opening are merged as variations and the loop stops at the branch.
    void SetReferenceDatabase(ReferenceDatabase* database) { reference_ = database; }
    // The backward loop from the start ply (the line's end for 2 or less); true unless
    // cancelled. The medals found are written either way.
    bool Run(int startPly);
    // The user's cancel (also the link of the feedback manager's abort request): stops the
    // engine at once; the run ends at its next step.
    long OnCancel(void* unused = nullptr);
    // Appends the text to the game's own comment, on a line of its own.
    void AddIntroText(const SString& text);
    // The copy of the settings the run works with.
    const AnalysisRunSettings& GetSettings() const { return settings_; }
    const AnalysisEvaluationArr& GetEvaluations() const { return evaluations_; }
    const PlyMask& GetPlyMask() const { return plyMask_; }
    // The medals gathered so far.
    std::int32_t GetMedals() const { return medals_; }
    // The seconds per move the last selected ply was given.
    int GetSecondsPerMove() const { return settings_.PlyDepth; }
    // The lower bounds of the loop: the book's last ply (0 without).
    int GetBookBound() const { return bookBound_; }
    // The ply at which the first reference game branches off (0 without).
    int GetReferenceBound() const { return referenceBound_; }
    // Whether the run was cancelled.
    bool IsCancelled() const { return cancelled_; }
    // The clock of the time budget, in milliseconds (the engine search clock unless set).
    std::function<std::uint32_t()> clock;
    // The set of tutor comment numbers the analysis writes.
    bool IsTutorCommentAllowed(int number) const { return allowedTutor_.count(number) != 0; }
    // The level the last search was asked at.
    const AnalysisSearchLevel& GetSearchLevel() const { return searchLevel_; }
    // The game's events as the run filed them (threats, supports, exchanges and checks); none
    // for a game that is not standard chess.
    const GameEventModel* GetEventModel() const { return events_.get(); }
    // The number of threats registered so far.
    int GetThreatCount() const { return threatCounter_; }
    // The sentence of an analysis phrase with its values for the verbal comments on the game's
    // events, written into the game at the end of a run with "Verbose"; the analysis' own
    // phrases (CommentaryPhrases::SayEvent) unless set.
    std::function<SString(int symbol, const std::vector<int>& values)> verbalPhrases;
    // A threat found at the ply: counted and filed in the event model with the pieces that
    // support it (`from` is the position the threat line is played from); false when the
    // model did not take it (no model, no move, a gain below 51).
    bool RegisterThreat(int ply, const ChessPosition& from, const EvaluatedVariation& threat,
                        int gain);
    // The route the mover's piece took to the target square at the ply, when it joined two
    // or more earlier moves: written after the route's first move (with its arrows when
    // graphical); false when the route is too short.
    bool CommentPieceRoute(int piece, int start, int target, int ply);

private:
    // ---- the loop and the engine ----
    void BuildTutorCommentSet();
    void ResetSideMemory();
    int FindBookBound();
    int FindReferenceGames();
    bool MergeReferenceGame(std::int32_t number, int limit);
    void StepBack();
    void GotoStartPly(int ply);
    bool IsPlySelected() const;
    bool IsSkippedState(int ply) const;
    bool HasNextEvaluation();
    bool IsFinished() const;
    void LeaveVariation();
    void Refresh();
    int SecondsForPly(std::uint32_t start, std::uint32_t total, int& remaining, int base);
    void AnalysePly();
    void WriteMedals();
    void EvaluateFinalPosition();
    void AnnotateGameEnd();
    // Opens the time budget of a ply (or of the game's end) of the seconds per move from now.
    void StartPlyBudget();
    // The whole seconds the budget has left; a large number without a budget.
    int SecondsLeftInBudget();
    void SetSearchLevel(int value, bool depth, int lines);
    std::vector<EvaluatedVariation> SearchAtLevel(const Position& position, const Move* only);
    void FinishEvents();
    bool SearchPosition(int value, bool depth, EvaluatedVariation& line);
    std::vector<EvaluatedVariation> SearchLines(int value, bool depth, int lines);
    EvaluatedVariation QuickSearch(int seconds);
    void FindBestLine(EvaluatedVariation& line, int seconds, bool depth, bool store);
    int StateAfterLine(const EvaluatedVariation& line);
    void StoreEvaluation(const EvalScore& score, int state, int ply);

    // ---- writing into the game ----
    MoveNode* NodeAt(int offset);
    int AddText(const SString& text, int offset, bool after);
    void SetMoveSymbolText(const SString& symbol, int offset);
    void SetEvaluationSymbol(int code, int offset);
    void SetPrefixSymbol(int code, int offset);
    void SetPendingText(const SString& text, int ply, const Move& move);
    void FlushPendingText();

    // ---- the annotation rules ----
    bool CheckPlayedMove(int& loss);
    bool JudgePlayedMove(int& lossOut);
    int PlayedMoveLoss();
    void InsertLine(const Move& first, const EvalScore& value, int side, const SString& symbol,
                    const SString& text, int prefix, int seconds, int depth);
    void CommentAlternatives(int seconds, int depth, const Move& reference);
    bool IsRecaptured(int ply);
    void CheckThreat();
    void CommentThreat(int side, const Move& threat, int gain, const EvalScore& best,
                       const SString& moveText);
    bool FindCombination();
    RuleVerdict RateCombination(const CombinationResult& result, bool inCheck, bool capture);
    int LossAgainstLastEvaluation(int score);
    int MaterialBalance(bool black) const;
    void StoreCombinationLines(const CombinationResult& result);

    // ---- positional commentary ----
    void CommentPosition();
    bool CommentCastlingRights();
    void CommentOutpost(const Move& played);
    void AddTutorComments();

    bool Mover() const;
    Move PlayedMove();

    AnalysisEngine& engine_;
    GameCursor& cursor_;
    AnalysisRunSettings settings_;
    std::function<void()> refresh_;
    RepeatMemory repeatMemory_;
    GameEndDetector endDetector_;
    EvalScore bestEvaluation_;
    Move bestMove_;
    bool bestLineKnown_ = false;
    bool cancelled_ = false;
    // The budget of the ply being analysed: its end on the clock (0: no budget).
    std::uint32_t budgetEnd_ = 0;
    bool budgetOpen_ = false;
    AnalysisEvaluationArr evaluations_;
    std::array<Move, 600> bestMoves_{};
    PlyMask plyMask_{};
    std::vector<EvaluatedVariation> lines_;
    bool linesKnown_ = false;
    int reachedDepth_ = 0;
    int threatCounter_ = 0;
    int result_ = 3;
    AnalysisSearchLevel searchLevel_;
    std::unique_ptr<ReplayedLine> replayed_;
    std::unique_ptr<GameEventModel> events_;
    ThreatSquareList threatSquares_;
    std::array<int, 2> developmentComments_{};
    std::array<SquareByte, 2> outpostSquare_{};
    std::array<SquareByte, 2> goodSquare_{};
    int bookBound_ = 0;
    int referenceBound_ = 0;
    ReferenceDatabase* reference_ = nullptr;
    std::int32_t medals_ = 0;
    bool pendingText_ = false;
    int pendingPly_ = 0;
    Move pendingMove_;
    SString pendingTextValue_;
    std::unique_ptr<RZCombinationFinder> combinations_;
    std::unique_ptr<PositionTutor> tutor_;
    TutorCommentMemory tutorMemory_;
    std::set<int> allowedTutor_;
    CommentaryPhrases phrases_;
};

// The whole run over the cursor's game: the annotator's name goes into the game's header, the
// introduction text (not empty) into the game's comment, then the backward loop from the
// settings' last move, with the reference games of the database when one is given (not owned).
// True unless cancelled.
bool RunFullAnalysis(AnalysisEngine& engine, GameCursor& cursor,
                     const AnalysisRunSettings& settings, const SString& introduction,
                     std::function<void()> refresh, ReferenceDatabase* reference = nullptr);
