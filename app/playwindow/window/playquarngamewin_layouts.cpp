// The arrangements of the product's play window: the numbers come from QuarnLayout, this file
// prepares the grid, writes the recipes and completes the layout.
#include "app/gamewindow/gamewin/clockedgamewin.h"
#include "app/looks/boardsettings/boardparams.h"
#include "app/panegrid/grid/gridlayoutrecipe.h"
#include "app/panes/engine/engineoutputwindow.h"
#include "app/panes/engine/enginepaneset.h"
#include "app/playwindow/window/playquarngamewin.h"
#include "app/shell/rzframewnd.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace {

// The grid keys of the arrangements and the slots of their panes.
constexpr std::array<std::pair<const char*, int>, 9> kKeySlots{{{"Nota", 0},
                                                                {"Book", 1},
                                                                {"Clock", 2},
                                                                {"EvProf", 3},
                                                                {"Serious", 4},
                                                                {"EngText", 5},
                                                                {"MvTutor", 6},
                                                                {"Chat", 13},
                                                                {"Eng0", 26}}};

// Pixels as thousandths of the area, the unit of the recipes.
Size Thousandths(int width, int height, const Size& area) {
    // Multiplying before dividing keeps the fraction that integer division would lose: 300 pixels
    // of a 1024 wide area give 300000 / 1024 = 292, while 300 / 1024 would already be 0. The
    // result is truncated, and the floor of 1 prevents a division by zero when the area is empty.
    return Size(width * 1000 / std::max(1, area.Width()),
                height * 1000 / std::max(1, area.Height()));
}

} // namespace

// The keys are compared exactly, case included. An unknown key gives -1, which callers must test
// before the cast to std::size_t turns it into a huge index.
int PlayQuarnGameWin::SlotOfKey(const std::string& key) {
    for (const auto& [name, slot] : kKeySlots)
        if (key == name)
            return slot;
    return -1;
}

// The values are measured at the moment of the call. Arrangements that prepare the layout do so
// first, because maximising the frame can change the area the plan is computed for.
QuarnLayout::Frame PlayQuarnGameWin::GetQuarnLayoutFrame() {
    const Size area = GetLayoutArea();
    return {area.Width(), area.Height(), GetClockHeight(), GetControlsHeight()};
}

void PlayQuarnGameWin::PrepareLayout(bool closeEngines, bool frame) {
    ReturnBookPaneToTabs();
    // Panes are removed from the last index down, so the lower indices stay valid: with three
    // panes, 2 and then 1 go and pane 0 remains. The loop relies on each removal lowering the
    // count.
    if (closeEngines)
        if (EnginePaneSet* set = GetEnginePaneSet())
            while (set->GetPaneCount() > 1)
                set->UnloadAndRemovePane(set->GetPaneCount() - 1);
    if (RZFrameWnd* parentFrame = FindParentFrameWnd(this); parentFrame && frame) {
        parentFrame->ShowMaximized();
        parentFrame->ShowToolBars();
    }
    // The main engine's pane stays loaded while the layout takes it out of the grid.
    SetEnginePanesFollowHiding(false);
    HideAllPanes();
    SetEnginePanesFollowHiding(true);
    // Clearing every flag gives WriteQuarnLayout a blank start, since it sets flags only for the
    // keys a plan shows; a pane the plan leaves out therefore stays hidden.
    visible.fill(false);
}

// Only the slots a plan names are rewritten; the recipes of other slots keep their earlier
// contents. Nothing is rebuilt here, so the caller has to follow with a rebuild.
void PlayQuarnGameWin::WriteQuarnLayout(const QuarnLayout::Plan& plan) {
    const Size area = GetLayoutArea();
    for (const QuarnLayout::PanePlan& pane : plan.panes) {
        const int slot = SlotOfKey(pane.key);
        if (slot < 0)
            continue;
        GridLayoutRecipe& recipe = recipes[static_cast<std::size_t>(slot)];
        recipe.name = SString(pane.key.c_str());
        // Begin comes before the placements because it sets the orientation and size of the recipe
        // that Place then adds to.
        recipe.Begin(GridOrientHorizontal,
                     Thousandths(pane.recipe.width, pane.recipe.height, area));
        for (const QuarnLayout::Placement& placement : pane.recipe.placements)
            recipe.Place(SString(placement.key.c_str()), SString(placement.side.c_str()));
    }
    for (const std::string& key : plan.shown) {
        const int slot = SlotOfKey(key);
        // A key in the shown list is not enough, the pane must exist too: "MvTutor" maps to slot
        // 6, and with panes[6] null visible[6] becomes false.
        if (slot >= 0)
            visible[static_cast<std::size_t>(slot)] =
                panes[static_cast<std::size_t>(slot)] != nullptr;
    }
    // The free space uses the same area as the recipes above, so all sizes of one plan share a
    // scale.
    freeSpaceSize = Thousandths(plan.freeWidth, plan.freeHeight, area);
}

void PlayQuarnGameWin::CompleteLayout(bool variationBoard, bool notationTab) {
    if (EngineOutputWindow* pane = GetMainEnginePane()) {
        SearchInfoParams& info = pane->GetSearchInfo();
        // The pane is resized only when the flag really changes, and before the rebuild, so that
        // the grid is built with the pane already in its new state.
        if (info.varBoard != variationBoard) {
            info.varBoard = variationBoard;
            pane->Resize();
        }
    }
    RebuildLayout();
    RefreshLayout();
    if (notationTab)
        SelectNotationTab();
}

void PlayQuarnGameWin::LayoutBoardAndNotation() {
    PrepareLayout(true, true);
    const QuarnLayout::Plan plan = QuarnLayout::LayoutBigNotation(GetQuarnLayoutFrame());
    WriteQuarnLayout(plan);
    CompleteLayout(plan.variationBoard, true);
}

// Unlike the arrangements around it, this one neither prepares nor rebuilds: visibility flags set
// earlier stay set, and the variation board is switched off whatever the plan says.
void PlayQuarnGameWin::LayoutNotationBesideBoard() {
    WriteQuarnLayout(QuarnLayout::LayoutBigBoard(GetQuarnLayoutFrame()));
    if (EngineOutputWindow* pane = GetMainEnginePane())
        pane->GetSearchInfo().varBoard = false;
}

void PlayQuarnGameWin::LayoutWithOneEngine() {
    PrepareLayout(true, true);
    const QuarnLayout::Plan plan = QuarnLayout::LayoutBigEngine(GetQuarnLayoutFrame());
    WriteQuarnLayout(plan);
    CompleteLayout(plan.variationBoard, true);
}

void PlayQuarnGameWin::LayoutBoardChatNotation() {
    PrepareLayout(true, true);
    const QuarnLayout::Plan plan = QuarnLayout::LayoutAllWindows(GetQuarnLayoutFrame());
    WriteQuarnLayout(plan);
    CompleteLayout(plan.variationBoard, true);
}

void PlayQuarnGameWin::LayoutAllWindowsWithTutor() {
    PrepareLayout(true, true);
    // The plan is told whether a tutor pane exists, so the choice is made before the recipes are
    // written.
    const QuarnLayout::Plan plan =
        QuarnLayout::LayoutAllWindowsWithTutor(GetQuarnLayoutFrame(), moveTutorPane != nullptr);
    WriteQuarnLayout(plan);
    CompleteLayout(plan.variationBoard, true);
}

// This runs before CompleteLayout, which compares against the variation board flag cleared here: a
// plan that wants the board finds false, sets true and resizes the pane, while a plan without it
// changes nothing.
void PlayQuarnGameWin::UnlinkEngineForRatedLayout() {
    if (EngineOutputWindow* pane = GetMainEnginePane()) {
        SetEnginePaneSingleLine();
        pane->SetOutputLink(nullptr);
    }
}

void PlayQuarnGameWin::LayoutRatedGame(bool showSerious) {
    PrepareLayout(true, true);
    const QuarnLayout::Plan plan = QuarnLayout::LayoutRatedGame(GetQuarnLayoutFrame(), showSerious);
    UnlinkEngineForRatedLayout();
    WriteQuarnLayout(plan);
    CompleteLayout(plan.variationBoard, true);
}

void PlayQuarnGameWin::LayoutBook() {
    // Passing false keeps the additional engine panes loaded, and the false given to
    // CompleteLayout below leaves the selected notation tab alone.
    PrepareLayout(false, true);
    const QuarnLayout::Plan plan = QuarnLayout::LayoutBook(GetQuarnLayoutFrame());
    UnlinkEngineForRatedLayout();
    WriteQuarnLayout(plan);
    CompleteLayout(plan.variationBoard, false);
}

void PlayQuarnGameWin::LayoutProfile() {
    PrepareLayout(true, true);
    const QuarnLayout::Plan plan = QuarnLayout::LayoutProfile(GetQuarnLayoutFrame());
    UnlinkEngineForRatedLayout();
    WriteQuarnLayout(plan);
    CompleteLayout(plan.variationBoard, true);
}

void PlayQuarnGameWin::LayoutMatchWithProfile() {
    // The second false leaves the frame's size and toolbars as they are.
    PrepareLayout(true, false);
    if (BoardParams* board = GetBoardSettings())
        board->replayControls = false;
    const QuarnLayout::Plan plan = QuarnLayout::LayoutMatchWithProfile(GetQuarnLayoutFrame());
    UnlinkEngineForRatedLayout();
    WriteQuarnLayout(plan);
    // CompleteLayout is not used here, so the variation board stays off as
    // UnlinkEngineForRatedLayout left it and no notation tab is selected.
    RebuildLayout();
    RefreshLayout();
}

void PlayQuarnGameWin::ApplyModeLayout(int mode) {
    // Saving comes first because the arrangements below overwrite the recipes and visibility
    // flags.
    SaveTemporaryLayout();
    const QuarnLayout::ModeLayout layout = QuarnLayout::ForMode(mode);
    if (layout.hideNotationTabs)
        HideNotationTabs();
    switch (layout.arrangement) {
    case QuarnLayout::ModeArrangement::EngineMatch:
        LayoutEngineMatch();
        break;
    case QuarnLayout::ModeArrangement::Book:
        LayoutBook();
        break;
    case QuarnLayout::ModeArrangement::Profile:
        LayoutProfile();
        break;
    case QuarnLayout::ModeArrangement::Analysis:
        // The preset places the panes; the refresh moves the board into the space they leave
        // and has everything drawn there, as the other arrangements do.
        ApplyAnalysisLayout();
        RefreshLayout();
        break;
    case QuarnLayout::ModeArrangement::MatchWithProfile:
        LayoutMatchWithProfile();
        break;
    case QuarnLayout::ModeArrangement::None:
        // Returning here also skips the toolbar call below, though the notation tabs may already
        // have been hidden.
        return;
    }
    // A negative value means no toolbar request. The number itself travels in the pointer
    // argument, so the receiver must cast it back and never dereference it; a value of 0 arrives
    // as a null pointer.
    if (layout.onlyToolBar >= 0 && toolBarModeLink.IsSet())
        toolBarModeLink.Call(
            reinterpret_cast<void*>(static_cast<std::intptr_t>(layout.onlyToolBar)));
}

void PlayQuarnGameWin::SetEnginePaneSingleLine() {
    EngineOutputWindow* pane = GetMainEnginePane();
    if (!pane)
        return;
    pane->GetSearchInfo().varBoard = false;
    // The current line count is not read here; the negated maximum is passed and the lower bound
    // is left to the pane.
    pane->ChangeLineCount(-kMaxLines);
}
