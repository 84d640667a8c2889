#pragma once
// GameKernelGameWinLink: the view link of a game window's kernel. It owns the window's notation
// panes (or uses another link's set), passes the kernel's display flags and training mode to
// them and lays them out again or marks the current move when the kernel refreshes its views;
// the board, the title, the book pane and the position go on to the game window.
#include "app/game/kernel/gamekernelwinlink.h"

#include <cstdint>
#include <memory>

class GameWin;
class NotationPaneSet;

class GameKernelGameWinLink : public AttachableWinLink {
public:
    // A link of the window (null: a link without a window) with an empty set of notation
    // panes of its own.
    explicit GameKernelGameWinLink(GameWin* window = nullptr);
    // Deletes the panes and the set when the link owns it.
    ~GameKernelGameWinLink() override;

    GameWin* GetWindow() const { return window; }
    NotationPaneSet* GetNotationPanes() override { return panes; }
    // A new empty set of notation panes, owned by the link (an owned set before is deleted).
    void CreateNotationPanes();
    // Deletes an owned set and uses the other link's set without owning it.
    void SetNotationPanes(NotationPaneSet* set);
    bool IsNotationPaneVisible() override;
    bool IsFullNotationShown() override;
    void SetNotationOption(bool on) override;
    // The window's flags first, then the notation panes'.
    void SetDisplayFlags(std::uint32_t flags) override;
    std::uint32_t GetDisplayFlags(std::uint32_t& flags) override;
    void BringToTop() override;
    // The window's top-level window (its frame), which owns the windows the game opens, such
    // as a training question; null without a window.
    plat::HWND GetDialogParent() override;
    // The frame flashes its caption anew while it is inactive (its one-second timer restarts);
    // 1 when the flashing runs, 0 for an active frame or without one.
    std::intptr_t RestartFrameTimer() override;
    void SendBoardCommand(GameCursor* cursor) override;
    void GameLoaded() override;
    void MoveEntered() override;
    void SelectNotationTab() override;
    void SetBoardFlipped(bool flipped) override;
    bool IsBoardFlipped() override;
    void SetTitle(const SString& text) override;
    void UpdateTitle() override;
    void SessionClockStop() override;
    // The window's engine manager, and the engine of its first engine pane; null without.
    LocalEngineManager* GetEngineManager() override;
    ChessEngine64::EngineWrapper* GetMainEngine() override;
    // The notation panes and the window's book pane switch to the kernel's game; 0.
    std::intptr_t SetPaneKernel(GameDocument::MiniGameKernel* kernel) override;
    // The book pane while attached; the window's analysis pane hears of the move always.
    void UpdateBookPane(const Move* move) override;
    // The board area's rectangle on the screen; 0, 0, 200, 200 before the window has one.
    LinkRect GetBoardRect() override;

protected:
    void ShowNotation(bool relayout) override;
    void ShowBookPane(const Move* move) override;
    // The engines analyse the new position, then the window follows it.
    void ShowPosition(GameCursor& cursor) override;

private:
    void DeleteOwnedPanes();

    GameWin* window;
    NotationPaneSet* panes = nullptr;
    bool ownsPanes = false;
    // The flags of a link without a window.
    std::uint32_t displayFlags = 0xFFFFFFFFu;
};
