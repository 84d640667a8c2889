#pragma once
// The position tutor: short numbered phrases on what the last move of a game did and what the
// reached position is like (game end, checks and forks, threats, exchanges, the decided game,
// piece moves, passed pawns, endgame transitions, castling rights and king safety). It compares
// the current position A, the position B before the last move and the position C before the
// captures that ended with the last move, with the feature evaluator and the candidate moves
// of A and B, and files each phrase in one of five lists. Standard chess only, never at ply 0.
#include "app/analysis/candidatemovelist.h"
#include "app/analysis/tutorcommentlist.h"
#include "app/chess/movenode.h"
#include "app/tactics/featureevaluator.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class ChessPosition;
class GameCursor;

// Starts and stops the delay before an assessment; the game kernel binds a window timer whose
// expiry calls PositionTutor::Assess. Without one a delayed assessment waits for that call.
class TutorDelay {
public:
    virtual ~TutorDelay() = default;
    // Starts the delay afresh.
    virtual void Start(unsigned milliseconds) = 0;
    // Stops a running delay.
    virtual void Stop() = 0;
};

class PositionTutor {
public:
    // The lists in their order.
    enum ListIndex { kGeneral = 0, kWhite = 1, kBlack = 2, kWhitePlans = 3, kBlackPlans = 4 };
    // The delay before a delayed assessment.
    static constexpr unsigned kDelayMs = 500;
    // The application event code announced after each assessment.
    static constexpr std::int32_t kAssessedEvent = 26;

    // Empty positions and lists, no delay bound.
    PositionTutor();
    ~PositionTutor();
    PositionTutor(const PositionTutor&) = delete;
    PositionTutor& operator=(const PositionTutor&) = delete;

    // Binds the delay (not owned; null unbinds it); a bound delay must outlive the tutor.
    void SetDelay(TutorDelay* delay) { delay_ = delay; }
    // Takes the cursor's current position and prepares an assessment: at once, or after the
    // delay when delayed. The same position again changes nothing; another variant or ply 0
    // leaves the lists empty.
    void SetPosition(GameCursor& cursor, bool delayed);
    // The assessment; announces event kAssessedEvent afterwards. Nothing without a prepared
    // position.
    void Assess();
    // A copy of each list with a summary, in list order; true.
    bool GetCommentLists(std::vector<TutorCommentList>& out) const;
    // Appends the number's catalog text (and ": " with the detail) to the list's summary,
    // "; " between comments, files the comment and sets the list's favour.
    void AddComment(int list, std::int32_t number, const SString& detail, std::int32_t favour);
    // Clears the five lists.
    void ClearLists();

    // A square list in ascending order: "c3, d4+e5".
    static SString SquaresText(Bitboard squares);

private:
    // The measures of the current assessment.
    struct Scores {
        std::int32_t bestA = 0, bestB = 0, lastInB = 0, nextInA = 0, threat = 0, loss = 0;
        bool decidedA = false, decidedB = false, quiet = false, agree55 = false, agree35 = false,
             nextAgrees = false;
    };

    void ComputeScores();
    bool AddGameState();
    bool AddCheckComments();
    bool AddExchangeComments(bool& exchangeContinues);
    void AddPositionComments(bool exchangeContinues);
    bool CommentCheckingMove();
    bool CommentThreats();
    bool CommentPieceMove();
    bool CommentPassedPawnAdvance();
    bool CommentPieceActivity();
    bool CommentEndgameTransition();
    bool CommentCastlingRights();
    bool CommentKingSafety();
    bool CommentPressure();
    bool CommentMaterialAfterExchange();
    bool CommentRookMove();
    bool CommentKingFiles();
    bool CommentPawns();
    void CommentPawnChanges(int colour);
    bool CommentMobility();
    void CommentRimPieces(int colour);
    // The plan of the side (0 White, 1 Black): 0 none, 1 to 4 the four plans.
    int AdvisePlan(int colour) const;
    void AddPlans();
    bool IsCentreClosed() const;
    int DevelopmentCount(int colour) const;
    // Adds the base number for the mover (plus 1 when Black moved) to the mover's list.
    void AddForMover(std::int32_t base, const SString& detail, std::int32_t favour = 2);
    bool IsPrepared() const { return prepared_; }

    std::array<FeatureEvaluator, 3> evaluators_;
    MoveCandidates candidatesA_;
    MoveCandidates candidatesB_;
    std::unique_ptr<ChessPosition> positionA_;
    std::unique_ptr<ChessPosition> positionB_;
    std::unique_ptr<ChessPosition> positionC_;
    MoveNode lastMove_;
    MoveNode previousMove_;
    MoveNode nextMove_;
    std::int32_t gameState_ = 0;
    std::int32_t mover_ = 0;
    bool firstVisit_ = false;
    bool prepared_ = false;
    std::array<TutorCommentList, 5> lists_;
    TutorDelay* delay_ = nullptr;
    Scores scores_;
};
