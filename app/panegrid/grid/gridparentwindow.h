#pragma once
// GridParentWindow: the base of every window that shows several panes side by side. It has
// 50 pane slots, each with a pane window, its placement recipe, a visible flag and a word of
// layout flags, and one main pane that fills the free space. It shows, hides and toggles
// panes, builds the default arrangement, captures the arrangement into the recipes, writes and
// reads it in layout files, offers a menu of its panes and follows design changes.
//
// The grid writes one group to a layout file, its name followed by "Config": the free-space
// size, for each of the 50 slots whether its pane is shown and its layout flags, and the
// recipe of each slot that is shown or was shown once.
#include "app/core/events/appeventbus.h"
#include "app/panegrid/grid/gridlayoutrecipe.h"
#include "app/panegrid/panes/panegrid.h"
#include "framework/base/direntry.h"
#include "framework/base/link.h"
#include "framework/base/sstring.h"
#include "framework/draw/geometry.h"
#include "framework/window/window.h"

#include <array>
#include <cstdint>
#include <deque>
#include <memory>

class DeferredCall;
class GridBag;
class RZConfig;
class RZFrameWnd;
class RZPopupMenu;

class GridParentWindow : public Window, public AppEventBusDevice, public PaneGrid {
public:
    // The number of pane slots.
    static constexpr int kPaneSlots = 50;
    // Layout flag: the slot's pane has been shown, so its recipe is worth storing.
    static constexpr std::int32_t kPaneShown = 1;
    // Most panes shown at once: the bag's 40 nodes less the free space.
    static constexpr int kMaxShownPanes = GridMaxChildren - 1;
    // Menu ids of the pane menu's entries: the first one is slot 0's.
    static constexpr unsigned long kPaneMenuFirstId = 50000;
    // Delay of toggles and close requests, so that no pane goes under its own handler.
    static constexpr std::uint32_t kDeferDelay = 10;

    // A grid window under the parent with the style; Init makes the bag. The frame is not used.
    GridParentWindow(Window* parent, int style, const SString& name, CFrameWnd* frame = nullptr);
    // A grid of that name without a window and a bag, for objects that only keep a layout.
    explicit GridParentWindow(const SString& name);
    // Deletes the bag, its tree and its floating windows; the panes stay with the subclass.
    ~GridParentWindow() override;

    // Empty slots, a new bag with its links bound.
    void Init();

    // ---- Window ----
    // The grid, the bag, every pane and the main pane take the texture.
    void ChangeBackgroundTexture(const Texture& texture) override;
    // The bag fills the grid less the inset on each edge.
    void Resize() override;
    // Gives the focus to the pane recorded by RememberFocus.
    void OnSetFocus() override;
    // The pane menu's entries toggle their pane 10 ms later; false.
    bool ProcessMenuCommand(unsigned long command) override;
    // A design change re-lays the bag out with the current splitter width.
    void OnAppEvent(AppEvent& event) override;

    // ---- PaneGrid ----
    // Whether the window is one of the 50 panes (false for null).
    bool HasPane(Window* window) override;
    // The number of slots that hold a pane.
    int CountPanes() override;
    // Hides the pane 10 ms later.
    void ClosePane(Window* pane) override;

    // ---- Operations subclasses may change ----
    // Creates the panes, puts the main pane into the free space and reads the default layout.
    virtual void InitPanes();
    // Rebuilds the layout from the recipes and shows the grid.
    virtual void ApplyLayout();
    // Whether the window may close; true.
    virtual bool QueryClose() { return true; }
    // Hides the grid, captures the layout and writes it into the file.
    virtual void SaveLayout(const DirEntry& path);
    // The default layout file ("Default.lay" in the program's application-data folder).
    virtual DirEntry GetDefaultLayoutPath();
    // Whether every pane, then the main pane, agrees to close.
    virtual bool CanClosePanes();
    // Whether slot index has a pane whose window is visible.
    virtual bool IsPaneVisible(int index);
    // Ends a gripper drag and records the focused pane.
    virtual void RememberFocus();
    // Counts the activation and hands the focus on.
    virtual void OnActivated();
    // A menu of the closable panes, checked when shown (owned by the caller).
    virtual std::unique_ptr<RZPopupMenu> CreatePaneMenu();
    // The subclass creates its panes and names their recipes.
    virtual void CreatePanes() {}
    // The subclass builds its default recipes.
    virtual void AfterCreatePanes() {}
    // The main pane (not owned), or null.
    virtual Window* GetMainPane() { return nullptr; }
    // Writes the grid's group; nothing while saving is off.
    virtual void WriteLayout(RZConfig& config);
    // Reads the grid's group; a missing group or key keeps the value it had.
    virtual void ReadLayout(RZConfig& config);
    // Takes the pane of slot index out of the layout (capturing its recipe first when asked).
    virtual void HidePane(int index, bool relayout, bool capture);
    // Puts the pane of slot index into the layout; false, the pane left hidden, when the slot is
    // empty or the grid already shows 39 panes (all the bag holds).
    virtual bool ShowPane(int index, bool refresh);
    // Tells every pane, then the main pane, that the layout is set up.
    virtual void NotifyPanes();
    // Docks floating panes back, captures every recipe and hides every pane.
    virtual void HideAllPanes();
    // Runs at the end of RefreshLayout.
    virtual void AfterRefreshLayout() {}
    // Whether the grid records and restores the focused pane; false.
    virtual bool RestoresFocus() { return false; }
    // Runs inside ApplyLayout after the rebuild.
    virtual void AfterApplyLayout() {}
    // Places the recipe beside the largest node: below it or right of it.
    virtual void DefaultPlacement(int index, GridLayoutRecipe& recipe);
    // Keeps the recipe's size inside the grid: a side above 1000 thousandths becomes 1000, one
    // of none kMissingShare.
    static void KeepSizeWithinGrid(GridLayoutRecipe& recipe);
    // The thousandths of the grid a pane's side without extent takes.
    static constexpr int kMissingShare = 250;

    // ---- Slots and layout ----
    // Stores the pane (not owned) of slot index (below 50).
    void SetPane(Window* pane, int index);
    // Hides a visible pane or shows a hidden one; false for an empty slot or a refused show.
    bool TogglePane(int index);
    // Hides the slot whose pane is the window; nothing when none.
    void HidePaneWindow(Window* window);
    // 0 for the main pane, i + 1 for pane slot i, -1 for none: who owns the focus.
    int FocusedPaneIndex();
    // Visible flags, recipes and free-space size follow the layout on the screen.
    void CapturePlacement();
    // The window's current place in the layout goes into the recipe; nothing when the window
    // is not in the layout.
    void RecordPlacement(Window* window, GridLayoutRecipe& recipe);
    // Takes the window out of the layout (the bag lays out again); nothing when it is not in it.
    void RemoveFromLayout(Window* window);
    // Puts the window into the layout where the recipe says (or beside the largest pane when
    // the recipe names too few of the shown panes); false when the bag cannot take it.
    bool InsertByRecipe(Window* window, GridLayoutRecipe& recipe);
    // Shows the panes of the visible flags by their recipes and sizes them.
    void RebuildLayout();
    // Switches painting on and lays the bag out.
    void RefreshLayout();
    // Puts the main pane at the left and stacks every other pane beside it.
    void BuildDefaultLayout();
    // Whether the recipe names enough of the visible panes to place its pane.
    bool IsRecipeUsable(const GridLayoutRecipe& recipe);
    // The bag sizes the visible pane of slot index from its recipe.
    void SizePaneFromRecipe(int index);
    // The work area's size less the active frame's border.
    Size GetWorkAreaClientSize();
    // The frame that holds the window; null when none.
    static RZFrameWnd* FindParentFrameWnd(Window* window);

    // What grids ask of the frames around them. The frame manager installs it while it
    // exists; without it a grid has no frame and uses "Default.lay".
    struct FrameServices {
        RZFrameWnd* (*frameOfWindow)(Window* window) = nullptr;
        DirEntry (*defaultLayoutPath)() = nullptr;
        plat::HWND (*activeFrame)() = nullptr;
    };
    static void SetFrameServices(const FrameServices& services);
    // The group of the grid in a layout file.
    SString GetGroupName() const { return name_ + SString("Config"); }
    const SString& GetName() const { return name_; }
    // The bag (owned by the grid); null for a grid without a window.
    GridBag* GetBag() const { return bag_.get(); }
    // Whether a toggle or close request waits for its moment.
    bool HasDeferredRequests() const { return !deferred_.empty(); }

    // ---- Link targets ----
    long OnPaneMenuRequest(void* screenPoint);
    long OnPaneUndocked(void* pane);
    long OnPaneDocked(void* pane);
    long OnPaneCloseRequest(void* pane);
    long OnDeferredRequests(void*);

    // The pane of each slot (not owned).
    std::array<Window*, kPaneSlots> panes{};
    // The placement recipe of each slot.
    std::array<GridLayoutRecipe, kPaneSlots> recipes{};
    // Slot i's pane is part of the layout.
    std::array<bool, kPaneSlots> visible{};
    // Slot i's layout flags (kPaneShown and bits the grid does not use).
    std::array<std::int32_t, kPaneSlots> flags{};
    // Width and height of the free space in thousandths of the bag.
    Size freeSpaceSize{0, 0};
    // While set, WriteLayout writes nothing.
    bool savingOff = false;
    // Raised by every OnActivated.
    int activationCount = 0;
    // 0 the main pane, i + 1 slot i, -1 none; recorded by RememberFocus.
    int focusedPane = 0;
    // Distance of the bag from each edge of the grid window.
    int inset = 0;

private:
    // A toggle of a slot or a close of a pane window, carried out after the delay.
    struct DeferredRequest {
        int toggle = -1;
        Window* close = nullptr;
    };
    // Queues the request and (re)starts the delay; every queued request runs in order.
    void Defer(const DeferredRequest& request);
    // Raises the bag's marking flag around its Resize.
    void ResizeBagMarked();

    std::unique_ptr<GridBag> bag_;
    SString name_;
    bool hideGuard_ = false;
    bool rebuilding_ = false;
    bool focusGuard_ = false;
    std::unique_ptr<DeferredCall> deferredCall_;
    std::deque<DeferredRequest> deferred_;
};
