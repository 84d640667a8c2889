#pragma once
// NotationPaneSet: the notation panes that show one game in its window, the full notation and
// the score sheet. The game kernel's window link owns one; whatever the kernel side does to the
// notation as a whole (a new kernel, display flags, busy state, refresh, links) goes through
// the set to every pane in turn.
#include "framework/base/link.h"

#include <cstdint>
#include <memory>
#include <vector>

class BasicNotationWindow;
class FullNotationWindow;
class ListWindow;
class ScoreSheetNotationWindow;
class Window;
namespace GameDocument {
class MiniGameKernel;
}

class NotationPaneSet : public LinkHdl {
public:
    // No panes yet; the score sheet will be made.
    NotationPaneSet();
    NotationPaneSet(const NotationPaneSet&) = delete;
    NotationPaneSet& operator=(const NotationPaneSet&) = delete;
    ~NotationPaneSet();

    // Makes the full pane and, with the score sheet on, the score-sheet pane on the parent
    // for the kernel (not owned); each pane's choice of a move goes to the kernel.
    void CreatePanes(Window* parent, GameDocument::MiniGameKernel* kernel);
    // Deletes every pane.
    void DeleteAll();

    void SetKernel(GameDocument::MiniGameKernel* kernel);
    void SetSelectLinks(const Link& link);
    void SetCloseLinks(const Link& link);
    void SetDisplayFlags(std::int32_t flags);
    void SetBusy(bool on);
    // Lays out every pane again when asked, then marks each one's current move.
    void Refresh(bool relayout);

    ListWindow* GetFullListWindow() const;
    ListWindow* GetScoreSheetListWindow() const;
    FullNotationWindow* GetFullPane() const;
    ScoreSheetNotationWindow* GetScoreSheetPane() const;
    // Whether the panes' parent (or the full pane's list) is shown.
    bool IsShown() const;
    bool IsFullPaneVisible() const;
    // The full pane's training mode; false without a full pane.
    void SetTrainingMode(bool on);
    bool GetTrainingMode() const;

    int GetCount() const { return static_cast<int>(panes.size()); }
    int GetFullPaneIndex() const { return fullIndex; }
    int GetScoreSheetPaneIndex() const { return scoreSheetIndex; }
    void SetScoreSheetOn(bool on) { scoreSheetOn = on; }

    // The list windows report mouse presses on their lines here.
    Link clickLink;

private:
    // The kernel's views follow the move chosen in a pane.
    long OnMoveChosen(void* pane);
    Link KernelSelectLink();

    Window* parent = nullptr;
    GameDocument::MiniGameKernel* kernel = nullptr;
    std::vector<std::unique_ptr<BasicNotationWindow>> panes;
    int fullIndex = -1;
    int scoreSheetIndex = -1;
    bool scoreSheetOn = true;
};
