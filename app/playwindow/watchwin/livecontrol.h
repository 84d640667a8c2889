#pragma once
// LiveControl: the engine check of a watched server game. While the watcher's engine analyses
// the game, every move a player makes is compared with the engine's lines: the share of moves
// among the lines as good as the best (the engine quote) and the squared evaluation losses (the
// precision band) are reported per side in the main window's title and the session window.
// Moves are counted only at a search depth of 7 plies or more and before the game is decided;
// recaptures and moves made in 2 seconds or less enter the loss but not the quote.
#include "app/chess/evalscore.h"
#include "app/chess/move.h"
#include "app/online/models/watchsession.h"
#include "app/tactics/evaluatedvariation.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <functional>
#include <vector>

class LiveControl : public WatchLiveControlLink {
public:
    // Lines shallower than this count nothing.
    static constexpr int kMinimumDepth = 7;
    // A position this good for either side (not a mate) is decided: nothing more is counted.
    static constexpr int kDecidedScore = 500;
    // Thinking times up to this many hundredths of a second do not count for the quote.
    static constexpr int kQuickMoveHundredths = 200;
    // The largest loss of one move.
    static constexpr int kMostLoss = 1000;
    // Every this-many counted moves of a side give the full report.
    static constexpr int kReportEvery = 6;
    // Counted moves past which the report names the precision band and the suspicion check.
    static constexpr int kPrecisionAfter = 10;
    static constexpr int kSuspicionAfter = 16;
    // Catalog texts: White, Black, moves.
    static constexpr std::int32_t kMsgWhite = 62;
    static constexpr std::int32_t kMsgBlack = 63;
    static constexpr std::int32_t kMsgMoves = 72;

    // Inactive, on the watch session (not owned).
    explicit LiveControl(WatchSession& session);
    // Gives the switched-off setting its value back.
    ~LiveControl() override;

    // Starts counting: the setting the control switches off (the engine's own move comments)
    // is saved and off, and the session window says so.
    void Activate();
    bool IsActive() const { return active; }
    // Lines and counters start again.
    void Reset() override;
    // The main engine's current lines (its search state); none empties them.
    void OnEngineLines(const std::vector<EvaluatedVariation>& lines);
    // An incoming game action before the session applies it (the kernel still shows the
    // position the move was made on); only server moves count.
    void OnGameAction(const GameAction& action) override;
    // The final report of both sides.
    void OnResult() override;
    // "Enginequote White=50% (3/6 Moves)".
    SString QuoteText(int side) const;
    // The quote becomes the main window's title.
    void ShowQuote(int side);
    // The quote in the title, then with the precision band and the suspicion mark in the session
    // window.
    void Report(int side);

    int GetCounted(int side) const { return counted[side]; }
    int GetMatching(int side) const { return matching[side]; }
    std::int64_t GetLossSquares(int side) const { return lossSquares[side]; }
    int GetLossCount(int side) const { return lossCount[side]; }

    // Shows the main window's title (the feedback manager's, when none is set).
    std::function<void(const SString& title)> setTitle;
    // The cheating analysis' suspicion value of a side (none: no check).
    std::function<double(int side)> suspicion;
    // The switched-off setting: read and written (none: nothing to switch).
    std::function<std::uint8_t()> readSetting;
    std::function<void(std::uint8_t value)> writeSetting;

private:
    // The loss of the move by side s against the engine's first line; counts the move.
    int CountMove(int side, const Move& move, bool recapture, std::int32_t thinking);
    bool IsAmongBestLines(int side, const Move& move) const;
    void SetTitle(const SString& text);

    bool active = false;
    WatchSession& session;
    std::vector<EvaluatedVariation> lines;
    int counted[2] = {0, 0};
    int matching[2] = {0, 0};
    EvalScore lastEvaluation;
    std::uint8_t savedSetting = 0;
    std::int64_t lossSquares[2] = {0, 0};
    int lossCount[2] = {0, 0};
    // The mover's clock at his previous move (hundredths), -1 before one.
    std::int32_t lastClock[2] = {-1, -1};
};
