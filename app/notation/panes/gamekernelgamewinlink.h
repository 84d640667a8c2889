#pragma once
// GameKernelGameWinLink: the view link of a game window's kernel, as far as the notation needs
// it. It owns the window's notation panes, passes the kernel's display flags and training
// mode to them and lays them out again or marks the current move when the kernel refreshes
// its views. The game window adds the board, book and engine parts of the link.
#include "app/game/kernel/gamekernelwinlink.h"

#include <cstdint>
#include <memory>

class NotationPaneSet;

class GameKernelGameWinLink : public AttachableWinLink {
public:
    // A link with an empty set of notation panes.
    GameKernelGameWinLink();
    // Deletes the panes and the set.
    ~GameKernelGameWinLink() override;

    NotationPaneSet* GetNotationPanes() override { return panes.get(); }
    // Deletes the owned set and takes the other one.
    void SetNotationPanes(std::unique_ptr<NotationPaneSet> set);
    bool IsNotationPaneVisible() override;
    bool IsFullNotationShown() override { return IsNotationPaneVisible(); }
    void SetNotationOption(bool on) override;
    void SetDisplayFlags(std::uint32_t flags) override;
    std::uint32_t GetDisplayFlags(std::uint32_t& flags) override;

protected:
    void ShowNotation(bool relayout) override;

private:
    std::unique_ptr<NotationPaneSet> panes;
    std::uint32_t displayFlags = 0xFFFFFFFFu;
};
