/*
 * Manages the panes of a grid by slot: it shows, hides, saves and restores them, while the bag
 * does the geometry. For each slot, panes, recipes, visible and flags belong together. Recipes are
 * captured from the bag before a pane leaves it and are used to put the pane back. InitPanes
 * creates the panes and reads the stored layout into these arrays, and ApplyLayout then builds the
 * tree from them. Toggles and closes asked for by the user go through a queue and run later,
 * outside the handler that asked.
 */
#include "app/panegrid/grid/gridparentwindow.h"

#include "app/core/events/appevent.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/window/deferredcall.h"
#include "app/panegrid/grid/floatinggridwindow.h"
#include "app/panegrid/grid/gridbag.h"
#include "app/panegrid/grid/gridnode.h"
#include "app/panegrid/panes/ingridwindow.h"
#include "app/settings/layoutparams.h"
#include "app/settings/rzconfig.h"
#include "app/settings/settingssets.h"
#include "app/toolkit/widgets/rzpopupmenu.h"
#include "framework/draw/texture.h"
#include "platform/window/screen.h"

#include <algorithm>
#include <exception>
#include <new>

namespace {

// Event kind and change bit of a design change.
constexpr std::int32_t DesignChangeKind = 17;
constexpr std::int32_t DesignChangeBit = 0x4;
// Places reported when starting up or reading a layout fails.
constexpr std::int32_t InitPanesPlace = 11600;
constexpr std::int32_t ReadLayoutPlace = 11601;
constexpr std::int32_t MemoryProblemCode = 1000;

SString GridSlotKey(const char* prefix, int slot) {
    return SString(prefix) + SString(slot);
}

// The "Splitter" setting of the window design; its default before the settings exist.
int DesignSplitterWidth() {
    const LayoutParams* layout = GetLayoutSettings();
    return layout ? layout->splitter : LayoutParams().splitter;
}

// One set of callbacks shared by all grid windows. Each may be unset, so it is tested before it is
// called.
GridParentWindow::FrameServices frameServices;

// Gives null both for a null window and for one of another type, so callers need one test for the
// two cases.
InGridWindow* AsPane(Window* window) {
    return dynamic_cast<InGridWindow*>(window);
}

// Runs the step; a failure is reported at the place and what was done before it stays done.
template <typename Step> void RunGuarded(std::int32_t place, Step step) {
    // bad_alloc is itself a std::exception, so its handler has to come first to be reached.
    try {
        step();
    } catch (const std::bad_alloc&) {
        if (FeedBackManager* feedback = GetFeedBackManager())
            feedback->ReportRuntimeError(MemoryProblemCode, place);
    } catch (const std::exception& error) {
        if (FeedBackManager* feedback = GetFeedBackManager())
            feedback->ReportRuntimeError(place, SString(error.what()));
    } catch (...) {
        if (FeedBackManager* feedback = GetFeedBackManager())
            feedback->ReportRuntimeError(SString(place));
    }
}

} // namespace

GridParentWindow::GridParentWindow(Window* parent, int style, const SString& name, CFrameWnd*)
    : Window(parent, style, WinKindChild), name_(name) {
    Init();
}

// Init is not run here, so the bag stays null until it is; that is why many methods test bag_.
GridParentWindow::GridParentWindow(const SString& name)
    : Window(static_cast<CFrameWnd*>(nullptr)), name_(name) {}

GridParentWindow::~GridParentWindow() {
    // The pending call is cancelled first so that it cannot reach a window being destroyed. The
    // bag is then deleted here, while the other members its links lead to still exist.
    if (deferredCall_)
        deferredCall_->Cancel();
    bag_.reset();
}

void GridParentWindow::Init() {
    panes.fill(nullptr);
    flags.fill(0);
    visible.fill(false);
    hideGuard_ = rebuilding_ = focusGuard_ = savingOff = false;
    deferredCall_ = std::make_unique<DeferredCall>();
    bag_ = std::make_unique<GridBag>(this, DesignSplitterWidth());
    // The menu link is bound before the bag's own Init; the other three follow once the bag is
    // initialised and shown.
    bag_->paneMenuLink =
        Link(this, static_cast<Link::Function>(&GridParentWindow::OnPaneMenuRequest));
    bag_->Init();
    bag_->Show();
    bag_->undockLink = Link(this, static_cast<Link::Function>(&GridParentWindow::OnPaneUndocked));
    bag_->dockLink = Link(this, static_cast<Link::Function>(&GridParentWindow::OnPaneDocked));
    bag_->closeLink =
        Link(this, static_cast<Link::Function>(&GridParentWindow::OnPaneCloseRequest));
}

// ---- Window ----

void GridParentWindow::ChangeBackgroundTexture(const Texture& texture) {
    Window::ChangeBackgroundTexture(texture);
    if (bag_)
        bag_->SetTexture(texture);
    for (Window* pane : panes)
        if (pane)
            pane->ChangeBackgroundTexture(texture);
    if (Window* main = GetMainPane())
        main->ChangeBackgroundTexture(texture);
}

void GridParentWindow::Resize() {
    if (!bag_)
        return;
    const Size size = GetOutputSizePixel();
    // The inset counts on both sides: 400 x 300 with an inset of 2 gives a bag of 396 x 296 at (2,
    // 2).
    bag_->SetPosSizePixel(Point(inset, inset),
                          Size(size.Width() - 2 * inset, size.Height() - 2 * inset));
}

void GridParentWindow::OnSetFocus() {
    Window::OnSetFocus();
    if (!RestoresFocus() || focusGuard_)
        return;
    // TakeFocus may bring the focus event back to this window; the guard makes such a nested call
    // return at once.
    focusGuard_ = true;
    Window* target = nullptr;
    // focusedPane uses the numbers of FocusedPaneIndex: 0 is the main pane, 3 is slot 2, and -1
    // leaves the target null, so nothing takes the focus.
    if (focusedPane == 0)
        target = GetMainPane();
    else if (focusedPane > 0 && focusedPane <= kPaneSlots)
        target = panes[focusedPane - 1];
    if (InGridWindow* pane = AsPane(target))
        pane->TakeFocus();
    focusGuard_ = false;
}

bool GridParentWindow::ProcessMenuCommand(unsigned long command) {
    // The menu identifier minus the first one is the slot, the reverse of what CreatePaneMenu
    // does.
    if (command >= kPaneMenuFirstId && command < kPaneMenuFirstId + kPaneSlots)
        Defer(DeferredRequest{static_cast<int>(command - kPaneMenuFirstId), nullptr});
    return false;
}

void GridParentWindow::OnAppEvent(AppEvent& event) {
    if (event.kind != DesignChangeKind || !(event.word & DesignChangeBit) || !bag_)
        return;
    bag_->SetSplitterWidth(DesignSplitterWidth());
    ResizeBagMarked();
    // The qualified name picks the Invalidate of the window base rather than the bag's own.
    bag_->Window::Invalidate();
}

// ---- PaneGrid ----

bool GridParentWindow::HasPane(Window* window) {
    // Empty slots hold null, so without this test a null window would be found in one of them.
    if (!window)
        return false;
    for (Window* pane : panes)
        if (pane == window)
            return true;
    return false;
}

int GridParentWindow::CountPanes() {
    int count = 0;
    for (Window* pane : panes)
        if (pane)
            ++count;
    return count;
}

void GridParentWindow::ClosePane(Window* pane) {
    // A negative toggle marks the request as a close; a toggle of 0 or more names a slot.
    Defer(DeferredRequest{-1, pane});
}

// Every request waits in the queue, so two toggles or closes within the delay are both
// carried out, in the order they were asked for.
void GridParentWindow::Defer(const DeferredRequest& request) {
    deferred_.push_back(request);
    if (deferredCall_)
        deferredCall_->Schedule(
            Link(this, static_cast<Link::Function>(&GridParentWindow::OnDeferredRequests)), 0,
            kDeferDelay);
}

long GridParentWindow::OnDeferredRequests(void*) {
    while (!deferred_.empty()) {
        // The request is copied and taken off the queue before it runs, so a nested run cannot
        // carry it out twice. Requests added meanwhile are handled by the same loop.
        const DeferredRequest request = deferred_.front();
        deferred_.pop_front();
        if (request.toggle >= 0)
            TogglePane(request.toggle);
        else
            HidePaneWindow(request.close);
    }
    return 0;
}

// ---- Starting up and applying ----

void GridParentWindow::InitPanes() {
    RunGuarded(InitPanesPlace, [this] {
        // The order matters: the panes must exist before the main one can fill the free space, and
        // they are told that the grid is ready before ReadLayout hands them their settings. A step
        // that throws skips the ones after it.
        CreatePanes();
        AfterCreatePanes();
        Window* main = GetMainPane();
        bag_->SetFreeSpaceWindow(main);
        if (InGridWindow* pane = AsPane(main))
            pane->MakeVisible();
        else if (main)
            main->Show();
        NotifyPanes();
        RZConfig config(GetDefaultLayoutPath());
        ReadLayout(config);
    });
}

void GridParentWindow::ApplyLayout() {
    // While frozen, nodes record their sizes without resizing windows, so the insertions do not
    // each cause a visible layout. The marked Resize below then places everything in one pass.
    bag_->SetFrozen(true);
    RebuildLayout();
    AfterApplyLayout();
    bag_->SetFrozen(false);
    bag_->SetMarking(true);
    if (GridNode* freeSpace = bag_->GetFreeSpace())
        freeSpace->SetResizeMarker();
    bag_->SetResizeMarker();
    bag_->Resize();
    bag_->SetMarking(false);
    Show();
}

void GridParentWindow::RebuildLayout() {
    // Set before the insertions so that they start from the stored size, and again at the end
    // because adding and sizing panes changes it.
    bag_->SetFreeSpaceSize(freeSpaceSize);
    // Makes IsRecipeUsable accept each recipe. Panes go in one by one, and without this a recipe
    // could be judged by a half-built grid and replaced with a default placement.
    rebuilding_ = true;
    for (int i = 0; i < kPaneSlots; ++i)
        if (visible[i])
            ShowPane(i, false);
    rebuilding_ = false;
    // Sizing comes after the thaw and after all insertions, since a pane added later takes space
    // from those already placed. ShowPane has cleared visible for a refused pane, so the loop
    // passes over it.
    bag_->SetFrozen(false);
    for (int i = 0; i < kPaneSlots; ++i)
        if (visible[i])
            SizePaneFromRecipe(i);
    bag_->SetFreeSpaceSize(freeSpaceSize);
}

void GridParentWindow::RefreshLayout() {
    // Turns back on the updating that HideAllPanes switched off and lifts its freeze.
    bag_->ChangeUpdateMode(true);
    bag_->SetFrozen(false);
    ResizeBagMarked();
    bag_->Window::Invalidate();
    AfterRefreshLayout();
}

void GridParentWindow::ResizeBagMarked() {
    // Marking covers exactly one Resize pass: drag nodes look at it there to mark their pane and
    // gripper as well.
    bag_->SetMarking(true);
    bag_->SetResizeMarker();
    bag_->Resize();
    bag_->SetMarking(false);
}

void GridParentWindow::SizePaneFromRecipe(int index) {
    if (IsPaneVisible(index))
        bag_->SetPaneSize(panes[index], recipes[index]);
}

// ---- Showing and hiding ----

bool GridParentWindow::IsPaneVisible(int index) {
    // The range is tested first, so any index may be passed. The answer comes from the window
    // itself, while visible holds what the layout records.
    return index >= 0 && index < kPaneSlots && panes[index] && panes[index]->IsVisible();
}

// The bag holds 40 nodes with the free space, so a 40th shown pane is refused and stays hidden.
bool GridParentWindow::ShowPane(int index, bool refresh) {
    if (index < 0 || index >= kPaneSlots || !panes[index] || !bag_)
        return false;
    Window* pane = panes[index];
    // The pane is shown only once it has a place. A pane already in the bag counts as inserted, so
    // showing it again does not move it.
    if (!InsertByRecipe(pane, recipes[index])) {
        visible[index] = false;
        return false;
    }
    if (InGridWindow* inGrid = AsPane(pane))
        inGrid->MakeVisible();
    else
        pane->Show();
    visible[index] = true;
    // This bit stays set when the pane is hidden later, and WriteLayout then still saves the
    // recipe of the hidden pane.
    flags[index] |= kPaneShown;
    // Rebuilding passes false, because it adds many panes and lays out once at the end.
    if (refresh) {
        bag_->Flatten();
        ResizeBagMarked();
        pane->ChangeUpdateMode(true);
        pane->Invalidate();
    }
    return true;
}

void GridParentWindow::HidePane(int index, bool relayout, bool capture) {
    // Hiding a window can lead back here through its own handlers; the guard drops such a nested
    // call.
    if (hideGuard_ || index < 0 || index >= kPaneSlots)
        return;
    hideGuard_ = true;
    if (Window* pane = panes[index]; pane && bag_) {
        // Looked up while the pane is still inside, but deleted at the very end, when the pane has
        // another parent and cannot be destroyed along with the floating window.
        FloatingGridWindow* floating = bag_->FindFloatingWindow(pane);
        // Must come before the removal, after which the bag no longer knows where the pane was.
        if (capture)
            bag_->CapturePaneRecipe(pane, recipes[index]);
        // The pane is a child window of its node, so it moves to the bag before RemovePane takes
        // the node away.
        pane->ChangeParent(bag_.get());
        bag_->RemovePane(pane);
        if (InGridWindow* inGrid = AsPane(pane))
            inGrid->MakeHidden();
        else
            pane->Hide();
        if (relayout) {
            bag_->Normalize();
            bag_->Resize();
        }
        if (floating)
            bag_->DeleteFloatingWindow(floating);
    }
    hideGuard_ = false;
    visible[index] = false;
    if (grabFocusOnButtonDown)
        ParentGrabFocus();
}

bool GridParentWindow::TogglePane(int index) {
    if (index < 0 || index >= kPaneSlots || !panes[index])
        return false;
    if (panes[index]->IsVisible()) {
        HidePane(index, true, true);
        return true;
    }
    return ShowPane(index, true);
}

void GridParentWindow::HidePaneWindow(Window* window) {
    // Null is tested along with the match, because an empty slot would otherwise equal a null
    // window.
    for (int i = 0; i < kPaneSlots; ++i)
        if (window && panes[i] == window) {
            HidePane(i, true, true);
            return;
        }
}

void GridParentWindow::HideAllPanes() {
    // The bag is left frozen and without updating on return; RefreshLayout lifts both.
    bag_->SetFrozen(true);
    bag_->ChangeUpdateMode(false);
    // Floating panes are docked first, so that the recipes captured next describe places in the
    // grid. The loop relies on DockPane taking the window off the list.
    while (!bag_->GetFloatingWindows().empty())
        bag_->DockPane(bag_->GetFloatingWindows().front().get());
    // All recipes are captured before the first pane goes, since each removal changes the sizes
    // and neighbours of the rest. The loop after this one therefore hides without capturing.
    for (int i = 0; i < kPaneSlots; ++i)
        if (panes[i])
            bag_->CapturePaneRecipe(panes[i], recipes[i]);
    for (int i = 0; i < kPaneSlots; ++i)
        HidePane(i, false, false);
    bag_->Normalize();
}

void GridParentWindow::NotifyPanes() {
    for (Window* pane : panes)
        if (InGridWindow* inGrid = AsPane(pane))
            inGrid->OnGridReady();
    if (InGridWindow* main = AsPane(GetMainPane()))
        main->OnGridReady();
}

// ---- Recipes ----

bool GridParentWindow::IsRecipeUsable(const GridLayoutRecipe& recipe) {
    if (rebuilding_)
        return true;
    if (recipe.neighbourCount == 0)
        return false;
    int missing = 0;
    // Counts the visible panes that the recipe does not mention and tolerates one. With A, B and C
    // visible, a recipe listing A and B misses one and is used; a recipe listing only A misses two
    // and gives way to the default placement.
    for (int i = 0; i < kPaneSlots; ++i) {
        if (!IsPaneVisible(i))
            continue;
        bool listed = false;
        for (int j = 0; j < recipe.neighbourCount && !listed; ++j)
            listed =
                !(recipe.neighbourNames[j] == "GFS") && recipe.neighbourNames[j] == recipes[i].name;
        if (!listed)
            ++missing;
    }
    return missing <= 1;
}

void GridParentWindow::DefaultPlacement(int, GridLayoutRecipe& recipe) {
    const GridNode* neighbour = bag_->LargestNode();
    // Without a node to split the recipe stays as it is.
    if (!neighbour)
        return;
    const int width = neighbour->GetWidth();
    const int height = neighbour->GetHeight();
    // Splits the largest node across its longer side, with a bias towards below: 1000 x 800 has
    // 700 < 800 and gives a pane of 1000 x 400 underneath, while 1000 x 600 gives one of 500 x 600
    // on the right.
    const bool below = 0.7 * width < height;
    recipe.size = bag_->ToThousandths(below ? Size(width, height / 2) : Size(width / 2, height));
    recipe.neighbourCount = 0;
    // The side is seen from the new pane: "U" says that the neighbour lies above it.
    recipe.Place(neighbour->GetName(), SString(below ? "U" : "L"));
}

void GridParentWindow::KeepSizeWithinGrid(GridLayoutRecipe& recipe) {
    // A size worked out before the window had one (thousandths of nothing) would make the pane
    // take the whole grid, or nothing: each side keeps to the grid, and a side without extent
    // takes a quarter of it.
    const auto within = [](int thousandths) {
        if (thousandths <= 0)
            return kMissingShare;
        return std::min(thousandths, 1000);
    };
    recipe.size = Size(within(recipe.size.Width()), within(recipe.size.Height()));
}

void GridParentWindow::CapturePlacement() {
    for (int i = 0; i < kPaneSlots; ++i) {
        // Takes over the real state of the windows, which may differ from the flags set by the
        // last read.
        visible[i] = IsPaneVisible(i);
        if (panes[i])
            bag_->CapturePaneRecipe(panes[i], recipes[i]);
    }
    freeSpaceSize = bag_->GetFreeSpaceSize();
}

void GridParentWindow::RecordPlacement(Window* window, GridLayoutRecipe& recipe) {
    // A window without a node in the bag leaves the recipe untouched.
    if (window && bag_ && bag_->FindNodeOf(window))
        bag_->CapturePaneRecipe(window, recipe);
}

void GridParentWindow::RemoveFromLayout(Window* window) {
    if (!window || !bag_)
        return;
    // A floating pane leaves its floating window, which goes with it.
    FloatingGridWindow* floating = bag_->FindFloatingWindow(window);
    if (!floating && !bag_->FindNodeOf(window))
        return;
    // The same order as in HidePane: new parent, removal, layout, then the floating window. The
    // window is not hidden, and neither visible nor any recipe changes.
    window->ChangeParent(bag_.get());
    bag_->RemovePane(window);
    bag_->Normalize();
    bag_->Resize();
    if (floating)
        bag_->DeleteFloatingWindow(floating);
}

bool GridParentWindow::InsertByRecipe(Window* window, GridLayoutRecipe& recipe) {
    if (!window || !bag_)
        return false;
    // Success without touching the recipe: the window already has its place.
    if (bag_->FindNodeOf(window))
        return true;
    if (!IsRecipeUsable(recipe)) {
        int slot = 0;
        // Stops at the last slot at the latest, so the index handed on is in range even for a
        // window that no slot holds.
        while (slot < kPaneSlots - 1 && panes[slot] != window)
            ++slot;
        DefaultPlacement(slot, recipe);
    }
    // Runs after the choice above, so it covers stored recipes as well as default ones.
    KeepSizeWithinGrid(recipe);
    return bag_->AddPane(window, recipe);
}

void GridParentWindow::BuildDefaultLayout() {
    const Size area = GetWorkAreaClientSize();
    // A single pane shares the width evenly with the free space, several take 0.7 of it: a width
    // of 1600 gives a column of 1120 and leaves 480.
    const double share = CountPanes() <= 1 ? 0.5 : 0.7;
    const int column = static_cast<int>(share * area.Width());
    freeSpaceSize = Size(area.Width() - column, area.Height());
    bool first = true;
    for (int i = 0; i < kPaneSlots; ++i) {
        if (!panes[i])
            continue;
        GridLayoutRecipe& recipe = recipes[i];
        recipe.size = Size(column, area.Height());
        recipe.minAspect = 0.1;
        recipe.maxAspect = 4.0;
        recipe.minSize = Size(60, 60);
        // Each pane has the free space on its left, and those after the first also name the
        // preceding slot's recipe above them, which stacks the panes in one column on the right.
        recipe.Place(SString("GFS"), SString("L"));
        if (!first)
            recipe.Place(recipes[i - 1].name, SString("U"));
        first = false;
    }
    if (bag_)
        if (GridNode* freeSpace = bag_->GetFreeSpace())
            freeSpace->SetMinSize(70, 70);
}

// ---- Files ----

void GridParentWindow::SaveLayout(const DirEntry& path) {
    Hide();
    CapturePlacement();
    RZConfig config(path);
    WriteLayout(config);
}

DirEntry GridParentWindow::GetDefaultLayoutPath() {
    if (frameServices.defaultLayoutPath)
        return frameServices.defaultLayoutPath();
    return DirEntry(SString("Default.lay"));
}

// The group "<name>Config": "FWSize" (size), then for each slot i "Visible"i (bool) and
// "Flags"i (int), followed, for a slot that is visible or was shown once, by its recipe's keys
// and whatever its pane writes.
void GridParentWindow::WriteLayout(RZConfig& config) {
    if (savingOff)
        return;
    const SString group = GetGroupName();
    config.ResetGroup(group);
    config.WriteSize("FWSize", freeSpaceSize);
    for (int i = 0; i < kPaneSlots; ++i) {
        // An empty slot is stored as not visible, whatever its flag says.
        config.WriteBool(GridSlotKey("Visible", i), panes[i] && visible[i]);
        config.WriteInt(GridSlotKey("Flags", i), flags[i]);
        // ReadLayout applies the same test to the values it has just read, so both sides agree on
        // which slots have recipe keys; change them together.
        if (!visible[i] && !(flags[i] & kPaneShown))
            continue;
        recipes[i].Write(config, i);
        if (InGridWindow* pane = AsPane(panes[i])) {
            pane->WriteSettings(config);
            // The pane may have selected a group of its own, so this one is selected again before
            // the next slot's keys are written.
            config.ContinueGroup(group);
        }
    }
    if (InGridWindow* main = AsPane(GetMainPane()))
        main->WriteSettings(config);
}

void GridParentWindow::ReadLayout(RZConfig& config) {
    RunGuarded(ReadLayoutPlace, [this, &config] {
        const SString group = GetGroupName();
        // Without the group in the binary file the reads come from the older text file's
        // section; with neither nothing is read.
        if (!config.OpenGroupToRead(group))
            return;
        config.ReadSize("FWSize", freeSpaceSize);
        for (int i = 0; i < kPaneSlots; ++i) {
            config.ReadBool(GridSlotKey("Visible", i), visible[i]);
            config.ReadInt(GridSlotKey("Flags", i), flags[i]);
            InGridWindow* pane = AsPane(panes[i]);
            if (visible[i] || (flags[i] & kPaneShown)) {
                // The slot's recipe must already carry its name, which is compared with the stored
                // one.
                recipes[i].Read(config, i);
                if (pane) {
                    pane->ReadSettings(config);
                    // Goes back to the grid's group, which the pane's reading may have left.
                    config.OpenGroup(group);
                }
            }
            // Runs for each pane, even when nothing was read for it, so its present settings still
            // take effect. When no group is found the step has already returned and no pane gets
            // this call.
            if (pane)
                pane->ApplySettings();
        }
        if (InGridWindow* main = AsPane(GetMainPane())) {
            main->ReadSettings(config);
            main->ApplySettings();
        }
    });
}

// ---- Focus, closing and menus ----

bool GridParentWindow::CanClosePanes() {
    // The first pane that refuses ends the search; windows that are not InGridWindows are not
    // asked.
    for (Window* pane : panes)
        if (InGridWindow* inGrid = AsPane(pane); inGrid && !inGrid->CanClose())
            return false;
    if (InGridWindow* main = AsPane(GetMainPane()))
        return main->CanClose();
    return true;
}

void GridParentWindow::RememberFocus() {
    // A running drag is ended first, so the mouse capture and the inverted frame do not outlast
    // it.
    if (bag_)
        bag_->CancelDrag();
    if (RestoresFocus())
        focusedPane = FocusedPaneIndex();
}

void GridParentWindow::OnActivated() {
    ++activationCount;
    OnSetFocus();
}

// Slots are counted from 1 because 0 stands for the main pane; -1 means that none of them owns the
// focus.
int GridParentWindow::FocusedPaneIndex() {
    if (InGridWindow* main = AsPane(GetMainPane()); main && main->OwnsFocus())
        return 0;
    for (int i = 0; i < kPaneSlots; ++i)
        if (InGridWindow* pane = AsPane(panes[i]); pane && pane->OwnsFocus())
            return i + 1;
    return -1;
}

std::unique_ptr<RZPopupMenu> GridParentWindow::CreatePaneMenu() {
    auto menu = std::make_unique<RZPopupMenu>();
    for (int i = 0; i < kPaneSlots; ++i) {
        if (!panes[i])
            continue;
        const InGridWindow* inGrid = AsPane(panes[i]);
        if (inGrid && !inGrid->IsClosable())
            continue;
        SString text = panes[i]->GetText();
        // A pane without a title is named by its slot counted from 1, so slot 2 becomes "Window3".
        if (text.Len() == 0)
            text = SString("Window") + SString(i + 1);
        // The identifier carries the slot and not the position in the menu, as skipped slots make
        // the two differ.
        menu->AppendItem(static_cast<plat::UINT>(kPaneMenuFirstId + i), text);
        // The item just added is the last one, so it is flagged by position: with slot 0 skipped,
        // slot 1 is at position 0.
        if (IsPaneVisible(i))
            menu->SetItemFlags(menu->GetMenuItemCount() - 1, plat::MF_CHECKED);
    }
    return menu;
}

long GridParentWindow::OnPaneMenuRequest(void* screenPoint) {
    const std::unique_ptr<RZPopupMenu> menu = CreatePaneMenu();
    // The point belongs to the caller and is read during this call; the menu lives until Track has
    // returned.
    menu->Track(GetHWND(), *static_cast<const Point*>(screenPoint));
    return 0;
}

long GridParentWindow::OnPaneUndocked(void* pane) {
    // The link carries the pane as an untyped pointer, so it is first taken back to Window and
    // then cast to the pane type. Callers must therefore pass a Window pointer.
    if (InGridWindow* inGrid = AsPane(static_cast<Window*>(pane)))
        inGrid->SetTitleShown(false);
    return 0;
}

long GridParentWindow::OnPaneDocked(void* pane) {
    if (InGridWindow* inGrid = AsPane(static_cast<Window*>(pane)))
        inGrid->SetTitleShown(true);
    return 0;
}

long GridParentWindow::OnPaneCloseRequest(void* pane) {
    // A pane that is not an InGridWindow, or that refuses to close, is left alone.
    if (InGridWindow* inGrid = AsPane(static_cast<Window*>(pane)); inGrid && inGrid->CanClose())
        inGrid->Close();
    return 0;
}

// ---- Frames and screen ----

RZFrameWnd* GridParentWindow::FindParentFrameWnd(Window* window) {
    return window && frameServices.frameOfWindow ? frameServices.frameOfWindow(window) : nullptr;
}

void GridParentWindow::SetFrameServices(const FrameServices& services) {
    frameServices = services;
}

Size GridParentWindow::GetWorkAreaClientSize() {
    plat::RECT area{};
    plat::SystemParametersInfo(plat::SPI_GETWORKAREA, 0, &area, 0);
    Size size(area.right - area.left, area.bottom - area.top);
    // Without an active frame, or when either rectangle cannot be read, the whole work area is
    // returned.
    const plat::HWND frame = frameServices.activeFrame ? frameServices.activeFrame() : nullptr;
    plat::RECT outer{};
    plat::RECT inner{};
    if (frame && plat::GetWindowRect(frame, &outer) && plat::GetClientRect(frame, &inner)) {
        // Subtracts what the frame's border and caption take: 816 x 639 outside and 800 x 600
        // inside cost 16 and 39, so a work area of 1600 x 900 becomes 1584 x 861.
        size.Width() -= (outer.right - outer.left) - (inner.right - inner.left);
        size.Height() -= (outer.bottom - outer.top) - (inner.bottom - inner.top);
    }
    return size;
}

void GridParentWindow::SetPane(Window* pane, int index) {
    // An index out of range is ignored. Only the pointer is stored: a pane already in the slot is
    // neither hidden nor taken out of the bag.
    if (index >= 0 && index < kPaneSlots)
        panes[index] = pane;
}
