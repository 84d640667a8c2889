// The game window's layout presets and layout files.
#include "app/boards/area/boardarea.h"
#include "app/engines/configuredengine.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/localenginemanager.h"
#include "app/gamewindow/gamepanes/analysiswin.h"
#include "app/gamewindow/gamewin/clockedgamewin.h"
#include "app/panegrid/grid/gridbag.h"
#include "app/panegrid/panes/tabingridwindow.h"
#include "app/panegrid/panes/tabwindow.h"
#include "app/panes/engine/enginepaneset.h"
#include "app/settings/chessparams.h"
#include "app/settings/rzconfig.h"
#include "app/settings/rzengineconfigstore.h"
#include "app/settings/settingssets.h"
#include "app/shell/rzframewnd.h"
#include "platform/window/window.h"

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <utility>

namespace {

using Relations = std::initializer_list<std::pair<const char*, const char*>>;

} // namespace

// Each side is at least 1 because the recipes divide by it. Before the grid exists, or while it
// has no size, the area is 1 by 1.
Size ClockedGameWin::GetLayoutArea() {
    const Size area = GetBag() ? GetBag()->GetOutputSizePixel() : Size(0, 0);
    return Size(std::max(1, area.Width()), std::max(1, area.Height()));
}

int ClockedGameWin::GetControlsHeight() const {
    const BoardArea* area = GetBoardArea();
    return area ? area->GetControlsHeight() : 0;
}

// Gives the notation what is left beside a square board with its controls. With an area of 1200 by
// 800 and controls of 40 the notation gets 1200 + 40 - 800 = 440, leaving 760 for the board, which
// is also 800 - 40. In a narrow window the minimum width wins and the board gets less.
int ClockedGameWin::SquareNotationWidth() {
    const Size area = GetLayoutArea();
    return std::max(kMinSquareNotationWidth, area.Width() + GetControlsHeight() - area.Height());
}

// Fills in one slot's recipe: its size in thousandths of the layout area and its side relative to
// each named neighbour. A width of 480 in an area of 1200 is stored as 400. Nothing moves yet, and
// the slot's visible flag is left to the caller; EndPreset rebuilds the layout.
void ClockedGameWin::PlaceRecipe(int slot, const char* key, const Size& pixels, Relations relations,
                                 int kind) {
    const Size area = GetLayoutArea();
    GridLayoutRecipe& recipe = recipes[slot];
    recipe.Init(kind, SString(key));
    recipe.size =
        Size(pixels.Width() * 1000 / area.Width(), pixels.Height() * 1000 / area.Height());
    for (const auto& [neighbour, side] : relations)
        recipe.Place(SString(neighbour), SString(side));
}

void ClockedGameWin::SetFreeSpacePixels(const Size& pixels) {
    const Size area = GetLayoutArea();
    freeSpaceSize =
        Size(pixels.Width() * 1000 / area.Width(), pixels.Height() * 1000 / area.Height());
}

// Clears the window for a preset. Every preset has to call it before setting visible flags,
// because it resets them all. With keepPanes the engine panes survive and the book pane is not
// returned to its tabs.
void ClockedGameWin::BeginPreset(bool keepPanes) {
    if (!keepPanes) {
        ReturnBookPaneToTabs();
        RemoveAllEnginePanes();
    }
    if (RZFrameWnd* frame = FindParentFrameWnd(this))
        frame->ShowToolBars();
    // Kept engine panes stay through the take-out instead of going with their slots.
    const bool follow =
        std::exchange(enginePanesFollowHiding, enginePanesFollowHiding && !keepPanes);
    HideAllPanes();
    // The flag was lowered only for the call to HideAllPanes, so its earlier value is put back.
    enginePanesFollowHiding = follow;
    visible.fill(false);
}

// Applies the recipes and visible flags set since BeginPreset. The tab is selected last, once the
// layout has been rebuilt.
void ClockedGameWin::EndPreset(bool bookTab) {
    RebuildLayout();
    RefreshLayout();
    if (bookTab)
        SelectBookTab();
    else
        SelectNotationTab();
}

void ClockedGameWin::LayoutBoardAndNotation() {
    BeginPreset(false);
    const Size area = GetLayoutArea();
    // The notation takes 55 percent of the width and the free space the rest: 550 and 450 of 1000.
    const int notation = static_cast<int>(0.55 * area.Width());
    PlaceRecipe(kNotationSlot, "Nota", Size(notation, area.Height()), {{"GFS", "L"}});
    visible[kNotationSlot] = true;
    SetFreeSpacePixels(Size(area.Width() - notation, area.Height()));
    EndPreset(false);
}

// Sets recipes and flags only, so it has to run between BeginPreset and EndPreset, as in
// LayoutSquareBoard.
void ClockedGameWin::LayoutNotationBesideBoard() {
    const Size area = GetLayoutArea();
    const int notation = SquareNotationWidth();
    PlaceRecipe(kNotationSlot, "Nota", Size(notation, area.Height()), {{"GFS", "L"}});
    SetFreeSpacePixels(Size(area.Width() - notation, area.Height()));
    visible[kNotationSlot] = true;
}

void ClockedGameWin::LayoutSquareBoard() {
    BeginPreset(false);
    LayoutNotationBesideBoard();
    EndPreset(false);
}

void ClockedGameWin::LayoutBoardOnly() {
    BeginPreset(false);
    SetFreeSpacePixels(GetLayoutArea());
    EndPreset(false);
}

void ClockedGameWin::LayoutBoardAndClock() {
    LayoutBoardOnly();
}

void ClockedGameWin::LayoutWithOneEngine() {
    // Called here because BeginPreset(true) skips it along with the removal of the engine panes.
    ReturnBookPaneToTabs();
    BeginPreset(true);
    const Size area = GetLayoutArea();
    // The engine pane takes the lower half and the board a square above it. In an area of 1200 by
    // 800, h is 400, the board gets 400 by 400 and the notation 1200 + 400 - 800 = 800 wide, so
    // the two fill the row.
    const int h = static_cast<int>(0.5 * area.Height());
    PlaceRecipe(kNotationSlot, "Nota", Size(area.Width() + h - area.Height(), area.Height() - h),
                {{"GFS", "L"}, {"Eng0", "D"}});
    PlaceRecipe(kFirstEngineSlot, "Eng0", Size(area.Width(), h), {{"GFS", "U"}, {"Nota", "U"}});
    visible[kNotationSlot] = true;
    // A preset does not create this pane, so the slot is shown only if the pane already exists.
    visible[kFirstEngineSlot] = panes[kFirstEngineSlot] != nullptr;
    SetFreeSpacePixels(Size(area.Height() - h, area.Height() - h));
    EndPreset(false);
}

void ClockedGameWin::LayoutBookBesideBoard() {
    BeginPreset(false);
    const Size area = GetLayoutArea();
    const int notation = SquareNotationWidth();
    PlaceRecipe(kNotationSlot, "Nota", Size(notation, area.Height()), {{"GFS", "L"}},
                GridOrientVertical);
    visible[kNotationSlot] = true;
    SetFreeSpacePixels(Size(area.Width() - notation, area.Height()));
    EndPreset(true);
}

// Gives the board half the width, rounded up, and a height smaller by the controls. With 1200 by
// 800 and controls of 40 that is 600 by 560. If that height would leave less than the margin
// below, the height is cut to fit and the width follows, so width minus height stays equal to the
// controls' height.
ClockedGameWin::ChatBoard ClockedGameWin::ChatBoardSize(const Size& area, int controlsHeight) {
    ChatBoard board;
    board.width = area.Width() - area.Width() / 2;
    board.height = board.width - controlsHeight;
    if (board.height > area.Height() - kChatBoardMargin) {
        board.height = area.Height() - kChatBoardMargin;
        board.width = board.height + controlsHeight;
    }
    return board;
}

void ClockedGameWin::LayoutBoardChatNotation() {
    BeginPreset(false);
    const Size area = GetLayoutArea();
    const ChatBoard board = ChatBoardSize(area, GetControlsHeight());
    PlaceRecipe(kNotationSlot, "Nota", Size(area.Width() - board.width, area.Height()),
                {{"GFS", "L"}, {"Chat", "L"}});
    // The chat fills the strip under the board, which ChatBoardSize keeps at least
    // kChatBoardMargin high.
    PlaceRecipe(kChatSlot, "Chat", Size(board.width, area.Height() - board.height),
                {{"GFS", "U"}, {"Nota", "R"}});
    visible[kNotationSlot] = true;
    visible[kChatSlot] = panes[kChatSlot] != nullptr;
    SetFreeSpacePixels(Size(board.width, board.height));
    EndPreset(false);
}

void ClockedGameWin::LayoutAnalysis() {
    // The panes are created first, and BeginPreset(true) then keeps the engine panes instead of
    // removing them.
    CreateAnalysisPanes();
    BeginPreset(true);
    const Size area = GetLayoutArea();
    const ChatBoard board = ChatBoardSize(area, GetControlsHeight());
    // c is the column beside the board and t is 30 percent of the height, so 240 of 800.
    const int c = area.Width() - board.width;
    const int t = static_cast<int>(0.3 * area.Height());
    PlaceRecipe(kAnalysisSlot, "Analysis", Size(c, board.height),
                {{"GFS", "L"}, {"Eng0", "D"}, {"Nota", "L"}, {"Chat", "L"}});
    PlaceRecipe(kNotationSlot, "Nota", Size(board.width, t),
                {{"GFS", "U"}, {"Eng0", "R"}, {"Analysis", "R"}, {"Chat", "D"}});
    PlaceRecipe(kFirstEngineSlot, "Eng0", Size(c, t),
                {{"GFS", "L"}, {"Nota", "L"}, {"Analysis", "U"}, {"Chat", "L"}});
    // The chat gets a recipe here, but its visible flag stays false as BeginPreset left it.
    PlaceRecipe(kChatSlot, "Chat", Size(board.width, area.Height() - board.height),
                {{"GFS", "U"}, {"Nota", "U"}, {"Analysis", "R"}, {"Eng0", "R"}});
    visible[kAnalysisSlot] = panes[kAnalysisSlot] != nullptr;
    visible[kNotationSlot] = true;
    visible[kFirstEngineSlot] = panes[kFirstEngineSlot] != nullptr && HasEngine();
    SetFreeSpacePixels(Size(board.width, board.height));
    EndPreset(false);
    // Started after EndPreset, and only if the pane ended up visible.
    if (AnalysisWin* analysis = GetAnalysisPane(); analysis && IsPaneVisible(kAnalysisSlot))
        analysis->Start();
}

// The window sits against the right edge of the usable area: its left side is the usable width
// minus its own width. The width is capped by the usable width, and the height by the usable
// height less 80.
CRectangle ClockedGameWin::NarrowWindowRect(const Size& usable, int controlsHeight) {
    const int width = std::min(kNarrowWidth, usable.Width());
    const int height = std::min(controlsHeight + kNarrowBoardHeight, usable.Height() - 80);
    return CRectangle(Point(usable.Width() - width, kNarrowTop), Size(width, height));
}

void ClockedGameWin::LayoutNarrowWindow() {
    RZFrameWnd* frame = FindParentFrameWnd(this);
    if (!frame || !frame->GetHwnd())
        return;
    frame->HideToolBars();
    // A maximized or minimized window is restored first, so that the move below sets the size of a
    // normal window.
    plat::ShowWindow(frame->GetHwnd(), plat::SW_SHOWNORMAL);
    const CRectangle rect = NarrowWindowRect(GetWorkAreaClientSize(), GetControlsHeight());
    plat::MoveWindow(frame->GetHwnd(), rect.Left(), rect.Top(), rect.GetWidth(), rect.GetHeight(),
                     true);
}

void ClockedGameWin::LayoutMaximizedDefault() {
    if (RZFrameWnd* frame = FindParentFrameWnd(this))
        frame->ShowMaximized();
    BeginPreset(false);
    SetDefaultPlacements();
    EndPreset(false);
}

// ---- Layout files ----

void ClockedGameWin::WriteLayout(RZConfig& config) {
    if (savingOff)
        return;
    const int selected = notationPane ? notationPane->GetTabWindow()->GetCurSel() : 0;
    GameWin::WriteLayout(config);
    config.WriteBool(SString("ControlBoard"), controlBoardWanted);
    config.WriteInt(SString("NotaSel"), selected);
    config.ResetGroup(SString("Engines"));
    WriteEngineList(config);
}

// Each engine is stored under its pane's index, and the count includes panes without an engine.
// With three panes of which the second has none, the count is 3 and entries 0 and 2 are written.
void ClockedGameWin::WriteEngineList(RZConfig& config) {
    const int count = CountEnginePanes();
    config.WriteInt(SString("NEngines"), count);
    RZEngineConfigStore store(config);
    for (int i = 0; i < count; ++i) {
        const ChessEngine64::EngineWrapper* engine =
            enginePanes->GetEngineManager().GetWindowEngine(enginePanes->GetPane(i));
        if (engine && engine->GetEngine())
            ChessEngine64::EngineSpec(engine).WriteToConfig(store, i);
    }
}

void ClockedGameWin::ReadLayout(RZConfig& config) {
    GameWin::ReadLayout(config);
    config.ReadBool(SString("ControlBoard"), controlBoardWanted);
    ReadNotationTab(config);
    LoadEnginePaneSettings();
    AfterPanesCreated();
}

void ClockedGameWin::ReadNotationTab(RZConfig& config) {
    int selected = 0;
    // A missing or negative entry leaves the current tab as it is.
    if (notationPane && config.ReadInt(SString("NotaSel"), selected) && selected >= 0)
        notationPane->GetTabWindow()->SetCurSel(selected);
}

void ClockedGameWin::SaveLayoutFile(const DirEntry& path) {
    // The current placement is captured first, since WriteLayout stores what the window has
    // recorded. While saving is off WriteLayout returns without writing anything.
    CapturePlacement();
    std::error_code error;
    const std::filesystem::path file(path.GetFull().GetStr());
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path(), error);
    RZConfig config(path);
    WriteLayout(config);
    config.Flush();
}

void ClockedGameWin::LoadLayoutFile(const DirEntry& path) {
    // The panes shown so far are taken out before the file is read, and the layout is applied once
    // all settings are in.
    HideAllPanes();
    RZConfig config(path);
    ReadLayout(config);
    ApplyLayout();
    RefreshLayout();
}

DirEntry ClockedGameWin::GetTemporaryLayoutPath() const {
    const ChessParams* chess = GetChessSettings();
    // Without settings the path is empty, which SaveTemporaryLayout and RestoreTemporaryLayout
    // take as nothing to do.
    if (!chess)
        return DirEntry();
    const std::filesystem::path folder(chess->NonGameRoot.GetFull().GetStr());
    return DirEntry((folder / "Temp" / "QLayouts" / "$" / "Ardenix.lay").string().c_str());
}

void ClockedGameWin::SaveTemporaryLayout() {
    const DirEntry path = GetTemporaryLayoutPath();
    if (path.GetFull().Len() == 0)
        return;
    std::error_code error;
    std::filesystem::remove(std::filesystem::path(path.GetFull().GetStr()), error);
    SaveLayoutFile(path);
}

// Works once per saved file: the file is deleted after loading, so a second call returns false
// until the layout is saved again.
bool ClockedGameWin::RestoreTemporaryLayout() {
    const DirEntry path = GetTemporaryLayoutPath();
    const std::filesystem::path file(path.GetFull().GetStr());
    // The settings store keeps the file as "<name>.rz<extension>" beside the name it is given.
    std::filesystem::path stored = file;
    stored.replace_extension(".rzlay");
    std::error_code error;
    // The empty test is made on the original name, because replacing the extension of an empty
    // path gives ".rzlay", which is not empty.
    if (file.empty() || !std::filesystem::exists(stored, error))
        return false;
    // The loader gets the plain ".lay" name, as the settings store derives the stored name itself.
    LoadLayoutFile(path);
    std::filesystem::remove(stored, error);
    return true;
}
