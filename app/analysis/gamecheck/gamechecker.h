#pragma once
// GameChecker: the engine game check. It goes through a game from its last move back to its
// first, asks the engine for the best lines before and after each move, marks mistakes with
// move symbols, writes a verdict with points as a comment on each judged move and counts the
// verdicts; it can walk a game for illegal moves first. It borrows the engine through
// GameCheckEngine and runs on the user-interface thread.
#include "app/analysis/gamecheck/gamecheckscore.h"
#include "app/chess/rzgame.h"
#include "framework/base/link.h"
#include "framework/base/sstring.h"

#include <array>
#include <cstdint>
#include <memory>

class EvaluatedVariation;
namespace ChessEngine64 {
class EvaluatedVariationVector;
}
class GameCheckEngine;
class GameCursor;
class MoveNode;
class Position;

class GameChecker {
public:
    // The annotation kinds a check writes and removes.
    static constexpr std::int32_t kCheckAnnotationMask = static_cast<std::int32_t>(0xA03000F4u);
    // The critical-position mark of an illegal move.
    static constexpr std::int32_t kIllegalMark = 2;
    // Texts of the verdicts.
    static constexpr std::int32_t kMsgMissedOne = 3546;
    static constexpr std::int32_t kMsgStartList = 3547;
    static constexpr std::int32_t kMsgGoodFour = 3548;
    static constexpr std::int32_t kMsgGoodThree = 3549;
    static constexpr std::int32_t kMsgGoodTwo = 3550;
    static constexpr std::int32_t kMsgIllegalMove = 3551;
    static constexpr std::int32_t kMsgTactic = 373;
    static constexpr std::int32_t kMsgOnlyMove = 25;
    static constexpr std::int32_t kMsgTimePerMove = 768;
    static constexpr std::int32_t kMsgWithComments = 222;
    // Move symbols the check sets.
    static constexpr int kSymbolGood = 1;
    static constexpr int kSymbolMistake = 2;
    static constexpr int kSymbolBlunder = 4;
    static constexpr int kSymbolDubious = 6;

    // A check of the cursor's game (not owned, may be null: then nothing is checked); the
    // promotion request answers a piece kind for a move that turns out a promotion (0 none).
    GameChecker(GameCursor* cursor, const Link& promotionRequest);
    ~GameChecker();
    GameChecker(const GameChecker&) = delete;
    GameChecker& operator=(const GameChecker&) = delete;

    // The 64 squares of the game copy's current position; an empty board without a copy.
    std::array<std::uint8_t, 64> GetBoard() const;
    // The game copy, or a shared empty game.
    const RZGame& GetGame() const;
    // Removes the check's annotation kinds from every move of the cursor's game.
    static void ClearCheckAnnotations(GameCursor& cursor);
    // Walks the cursor's game from its start: each move is completed and tested; an illegal
    // one (unless silent) gets the critical-position mark 2 and the comment of message 3551,
    // and the walk stops. True when every move was legal. The cursor's place is kept.
    bool CheckLegality(GameCursor& cursor, bool silent, GameCheckScore& score);
    // The full check of the cursor's game with the engine; true when the user cancelled.
    bool Run(GameCheckEngine& engine, GameCursor& cursor, const GameCheckOptions& options,
             GameCheckScore& score);

    // Asks the time per move (3 to 3600 seconds, stored through SetEnteredTime) and, when the
    // choice is offered, whether verdicts carry their texts; false when cancelled (nothing
    // changes then).
    static bool AskOptions(GameCheckOptions& options);
    // Whether a drop d below the best evaluation b counts: |d| > 90 and |0.3 b| < |d|.
    static bool IsSignificantDrop(int d, int best);
    // The move symbol of a drop d below b: "?!" (6) up to 150 unless |b| > 149, "?" (2) from
    // 151, "??" (4) from 301 when |b| <= 299; 0 for none (also for |d| up to 80).
    static int MistakeSymbol(int d, int best);
    // A verdict's text: the message and ", " (with comments), the points, "P".
    static SString PointText(std::int32_t message, int points, bool withMessage);

private:
    bool WalkLine(Position& position, GameCursor& cursor, bool insideVariation, bool silent,
                  GameCheckScore& score);
    void CheckStart(GameCheckEngine& engine, GameCursor& cursor, const GameCheckOptions& options,
                    GameCheckScore& score);
    void CheckLine(GameCheckEngine& engine, GameCursor& cursor, const GameCheckOptions& options,
                   const EvaluatedVariation* parent, int depth, GameCheckScore& score);
    SString JudgeGoodMove(GameCheckEngine& engine, GameCursor& cursor,
                          const GameCheckOptions& options, const EvaluatedVariation& best, int ply,
                          GameCheckScore& score);

    std::unique_ptr<RZGame> gameCopy;
    Link promotionRequest;
    bool foundGoodMove = false;
};
