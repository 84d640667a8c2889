#pragma once
// PlayQuarnKernelLink: the link the product play kernel speaks through in the portal's play
// window. The kernel's link interface (PlayQuarnGameKernelGameWinLink) and the game window's
// link (PlayQuarnGameWinLink, which owns the notation panes and reaches the window) are two
// families; this link joins them: every view operation goes on to the window's link, and the
// product's operations reach the window: the talking opponent's speech in the chat pane and
// the move tutor's re-arming, the sparring signal lamp under the board and the clock reminder.
#include "app/play/quarn/evalwatcher.h"
#include "app/play/quarn/playquarngamekernelgamewinlink.h"
#include "app/playwindow/window/playquarnboardview.h"

#include <cstdint>
#include <memory>

class BoardArea;
class PlayQuarnGameWin;
class PlayQuarnGameWinLink;

class PlayQuarnKernelLink : public PlayQuarnGameKernelGameWinLink {
public:
    // The framework colour of the board's surround while the clock reminder is on.
    static constexpr int kClockReminderColour = 12;
    // "Please adjust my clock!": the frame's caption of the reminder (tournament version).
    static constexpr std::int32_t kClockReminderMessage = 50796;

    // A link of the window (null: none) that passes the views' operations on to the window's
    // game-window link, which owns it.
    PlayQuarnKernelLink(PlayQuarnGameWin* window, PlayQuarnGameWinLink& target);
    // The window goes before the kernel: from now on the product's operations do nothing.
    void DetachWindow() { window = nullptr; }

    // ---- The product's operations ----
    // The chat pane (or, without one, the main title) shows the text; an empty text empties it.
    void ShowSpeech(const SString& text, int flag) override;
    void HideSpeech(int flag) override;
    // The window re-arms (or disarms) its move tutor.
    void RearmMoveTutor(bool armed) override;
    void RefreshMoveTutor() override;
    // The board area's signal lamp: shown (made first when missing), flashing, stopped, and
    // removed (the board takes its room back). Nothing without a board area; stopping and
    // removing do nothing before a lamp exists.
    void ShowSparringSignal() override;
    void StartSparringSignal() override;
    void StopSparringSignal() override;
    void RemoveSparringSignal() override;
    // The board's surround in the reminder's colour (on) or its own background (off); when on
    // in the tournament version the frame's caption asks the operator to adjust the clock.
    void SetClockReminder(bool on) override;
    // The window's evaluation profile pane; none without the window.
    EvalHistoryDisplay* GetEvaluationProfile() override;
    // The watcher of the main engine's evaluation, which tells the coach of a worsening move.
    EvalWatcher* GetEvalWatcher() override { return &watcher; }
    // The board the window shows now, seen as the kernel asks it (its character, its text, its
    // animation speed, sounds and side); null without the window or while it shows no board.
    QuarnBoardView* GetBoardView() override;

    // ---- The views' operations, passed on to the game-window link ----
    void BringToTop() override;
    void LongOperationStarts() override;
    void LongOperationEnds() override;
    bool IsNotationPaneVisible() override;
    NotationPaneSet* GetNotationPanes() override;
    LocalEngineManager* GetEngineManager() override;
    ChessEngine64::EngineWrapper* GetMainEngine() override;
    void UpdateBookPane(const Move* move) override;
    void SendBoardCommand(GameCursor* cursor) override;
    GameKernelSession* GetSession() override;
    ClockDisplay* GetClock() override;
    GameKernelSession* GetPlayValue() override;
    OpeningBook* GetBook() override;
    void SetBook(OpeningBook* book) override;
    plat::HWND GetDialogParent() override;
    std::intptr_t RestartFrameTimer() override;
    std::intptr_t PlayWindowQuery(std::intptr_t value) override;
    void SessionStep() override;
    void SessionClockStop() override;
    void GameLoaded() override;
    void BoardVariantChanged() override;
    void PlayWindowNotify() override;
    void ClockedNotify() override;
    void MoveExecuted(const Move& move) override;
    void MoveEntered() override;
    void SquarePressed(int square) override;
    void NewGameStarted() override;
    void FrameNotify() override;
    void SetDisplayFlags(std::uint32_t flags) override;
    std::uint32_t GetDisplayFlags(std::uint32_t& flags) override;
    void RefreshNotation(bool relayout) override;
    void SetNotationOption(bool on) override;
    void SelectNotationTab() override;
    bool IsFullNotationShown() override;
    void PositionChanged(GameCursor& cursor) override;
    void ResetEngineOutputs() override;
    void ResetEngineOutputsIfAttached() override;
    void RefreshEngineOutputs() override;
    void RefreshEngineOutputsIfAttached() override;
    void ClockedWindowOp() override;
    void SetBoardFlipped(bool flipped) override;
    bool IsBoardFlipped() override;
    std::intptr_t SetPaneKernel(GameDocument::MiniGameKernel* kernel) override;
    void SetAttached(bool on) override;
    void SetTitle(const SString& text) override;
    void UpdateTitle() override;
    void ToggleClockPaneIfShown() override;
    void ToggleClockPaneIfHidden() override;
    bool IsPane19Visible() override;
    bool IsPane18Visible() override;
    void SetFrameFlag(std::intptr_t value) override;
    LinkRect GetBoardRect() override;
    bool IsStandaloneLayout() override;
    void PlayWindowFrameNotify(std::intptr_t value) override;
    void Alert() override;
    void ClockedWindowNotify() override;

private:
    // The window's board area; null without the window or its board pane.
    BoardArea* GetBoardArea() const;

    PlayQuarnGameWin* window;
    PlayQuarnGameWinLink& target;
    EvalWatcher watcher;
    // The view of the window's board; none without a window.
    std::unique_ptr<PlayQuarnBoardView> boardView;
};
