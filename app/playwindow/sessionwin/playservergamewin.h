#pragma once
// PlayServerGameWin: the window of a game the user plays on the server. Its kernel is a
// PlayServerGameKernel bound to the window's PlayGameSession; the first report that the board
// is ready starts the session's handshake; closing asks about aborting right after the start
// and about resigning later; the session's offers light the frame's tool bar buttons. A
// half-second timer walks the session's own timers (the handshake retry, the flag watchdog,
// the move deadline). The board is always flat and the game is neither replayed from nor
// recorded to media.
#include "app/online/models/gamesessionwinlink.h"
#include "app/playwindow/sessionwin/sessiongamewin.h"
#include "framework/window/timer.h"

#include <cstdint>
#include <functional>
#include <memory>

class PlayGameSession;
class PlayServerGameKernel;
class PlayServerToolBar;
class PlayServerGameWin;
struct PlayerProfile;

// How a played session drives the play-only parts of its window: the play display flags and
// the two offer signals.
class GameSessionPlayServerGameWinLink : public GameSessionWinLink {
public:
    explicit GameSessionPlayServerGameWinLink(PlayServerGameWin& window) : window_(window) {}
    void SetDisplayFlags(std::uint32_t flags) override;
    std::uint32_t GetDisplayFlags() const override;
    SessionGameKernel* GetKernel() const override;
    std::int32_t ApplyPlayDisplayFlags() override;
    void SignalOpponent(bool on) override;
    void SignalClock(bool on) override;
    void RefreshTitle() override {}
    // The chat pane offers the new game's opponent, and the opponent pane asks for his
    // profile again: the new game's title leaves only his name there.
    void OnNextGame() override;
    // A line in the session chat pane (weight 400, colour code 14).
    void ShowText(const SString& text) override;

private:
    PlayServerGameWin& window_;
};

// Played sessions open their frames through the program's frame manager.
void InstallPlayServerFrameOpener();

class PlayServerGameWin : public SessionGameWin {
public:
    // Display flags of the finished game, added to the window's: its moves may be gone through
    // (0x4, 0x80000), and the game, no longer under way, may be copied, printed and saved as a
    // document (0x8000), which the commands of the game under way leave out.
    static constexpr std::uint32_t kFinishedFlags = 0x00088004;
    // Display flags by the own playing mode: computer, centaur.
    static constexpr std::uint32_t kComputerFlags = 0x01260888;
    static constexpr std::uint32_t kCentaurFlags = 0x0FC75199;
    // Signals of the frame's tool bar: the draw button, the abort button.
    static constexpr int kDrawSignal = 1;
    static constexpr int kAbortSignal = 2;
    // Catalog texts of the close questions.
    static constexpr std::int32_t kMsgAbortQuestion = 2046;
    static constexpr std::int32_t kMsgResignQuestion = 1985;
    static constexpr std::int32_t kMsgResigning = 14;
    static constexpr unsigned long kTickMs = 500;

    PlayServerGameWin(Window* parent, CGameFrameWnd* frame, GameSession* session = nullptr);
    ~PlayServerGameWin() override;

    bool ForcePlainBoard() override { return true; }
    bool MediaPlayerAllowed() override { return false; }
    bool RecorderAllowed() override { return false; }

    PlayGameSession* GetPlaySession() const;
    PlayServerGameKernel* GetServerKernel() const;
    // The own playing mode (0 human, 1 computer, 2 centaur) of the lobby's own player; human
    // without a lobby.
    int GetOwnPlayingMode() const;
    // The opening book pane shows only in the centaur mode.
    BookInGameWindow* CreateBookPane() override;

    // The tool bar of the online game commands in the frame's rebar; none outside a frame.
    PlayServerToolBar* GetPlayToolBar() const { return toolBar_.get(); }

    // The panes stand: the board is ready.
    void AfterPanesCreated() override;
    // Only the first report with on starts the game.
    void OnBoardReady(bool on);
    bool IsBoardReadyReported() const { return boardReady_; }
    std::uint32_t ApplyPlayDisplayFlags();
    void ShowFinished();
    void SignalOpponent(bool on);
    void SignalClock(bool on);
    // The frame's tool bar takes the signals (bit, on).
    void SetSignalSink(std::function<void(int, bool)> sink) { signalSink_ = std::move(sink); }
    // Whether the window may close now, asking the user where the game needs it.
    bool QueryClose() override;
    bool MayCloseQuietly() const;
    bool IsCloseBlocked() override;
    // Asks (OK/Cancel) before the kernel resigns; answers whether it did.
    bool Resign() override;
    // The played game's chat pane, talking to the opponent first.
    std::unique_ptr<SessionChatWin> CreateChatPane() override;
    // The session asks the server for the opponent's profile for the callback.
    void RequestOpponentProfile(const Link& callback) override;
    // The opponent's profile (a PlayerProfile) shows in the opponent pane: his name, his
    // first and last name, his rank and his picture.
    void ShowOpponentProfile(const PlayerProfile& profile);
    // The opponent pane asks for the profile of the session's opponent, which it shows when it
    // comes.
    void AskOpponentProfile();

protected:
    std::unique_ptr<GameDocument::GameKernel>
    CreateGameKernel(RZGame* game, bool ownsGame, GameKernelGameWinLink& link) override;
    // The kernel of the window's kind, before the window binds it.
    virtual std::unique_ptr<PlayServerGameKernel> MakeServerKernel(RZGame* game, bool ownsGame,
                                                                   GameKernelGameWinLink& link);

private:
    // The target of the tick timer's link.
    struct Ticker : public LinkHdl {
        PlayServerGameWin* window = nullptr;
        long OnTick(void* timer);
    };
    void OnTick();
    // The target of the opponent profile's link.
    struct ProfileTarget : public LinkHdl {
        PlayServerGameWin* window = nullptr;
        long OnProfile(void* profile);
    };
    // Puts the tool bar into the played game frame's rebar, once.
    void CreateToolBar();

    Ticker ticker_;
    ProfileTarget profileTarget_;
    std::unique_ptr<GameSessionPlayServerGameWinLink> playLink_;
    std::function<void(int, bool)> signalSink_;
    std::unique_ptr<PlayServerToolBar> toolBar_;
    AutoTimer tick_;
    bool boardReady_ = false;
};
