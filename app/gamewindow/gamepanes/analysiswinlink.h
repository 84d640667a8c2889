#pragma once
// AnalysisWinLink: the view link of the analysis pane's kernel. It is a game-window link that
// shows the pane's game in the notation panes of the window's main link (shared, not owned)
// and answers the window's display flags, so that the pane's kernel and the main kernel take
// turns on the same panes.
#include "app/panes/notation/gamekernelgamewinlink.h"

class AnalysisWinLink : public GameKernelGameWinLink {
public:
    // A link sharing the notation panes and display flags of the main link (not owned; it
    // outlives this link).
    explicit AnalysisWinLink(GameKernelWinLink& mainLink);

    NotationPaneSet* GetNotationPanes() override { return mainLink.GetNotationPanes(); }
    bool IsNotationPaneVisible() override { return mainLink.IsNotationPaneVisible(); }
    bool IsFullNotationShown() override { return mainLink.IsFullNotationShown(); }
    std::uint32_t GetDisplayFlags(std::uint32_t& flags) override {
        return mainLink.GetDisplayFlags(flags);
    }
    // The shared panes show the kernel's game; 0.
    std::intptr_t SetPaneKernel(GameDocument::MiniGameKernel* kernel) override;

protected:
    void ShowNotation(bool relayout) override;

private:
    GameKernelWinLink& mainLink;
};
