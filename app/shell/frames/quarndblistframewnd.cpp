/*
 * Runs the product's database frame: its command registry, tool bar, combo of recent databases,
 * popup titles and menu pruning. Most overrides let the base frame do its part and then add the
 * product's; the combo refresh and the text update work the other way round, so that the base
 * picks up what was prepared. The newest frame is kept in a file-wide pointer for GetCurrent, and
 * position searches are passed on to the active list's operations.
 */
#include "app/shell/frames/quarndblistframewnd.h"

#include "app/core/texts/messagecatalog.h"
#include "app/db/database/databasekind.h"
#include "app/dbservices/recentmanager.h"
#include "app/settings/chessparams.h"
#include "app/settings/layoutparams.h"
#include "app/settings/settingssets.h"
#include "app/shell/frames/quarndblistcommands.h"
#include "app/shell/frames/quarndblistfuncs.h"
#include "app/shell/quarnapp.h"
#include "app/shell/rzdialogbar.h"
#include "app/shell/shellversion.h"
#include "framework/window/alphatoolbar.h"
#include "platform/controls/menu.h"

namespace {

// Catalog texts.
constexpr std::int32_t kOpenText = 48;

// Not an owning pointer: the constructor sets it and the destructor clears it, so it must not be
// used to delete the frame.
QuarnDBListFrameWnd* current = nullptr;

// The first command of the Analysis popup, the entry pruned from it, the last entry of the
// File popup and the entry pruned from that.
constexpr unsigned kFullAnalysisCommand = 40229;
constexpr unsigned kCheatingCommand = 40420;
constexpr unsigned kQuitCommand = 40001;
constexpr unsigned kGotoTarvexCommand = 40172;

bool LargeToolBars() {
    const LayoutParams* layout = GetLayoutSettings();
    return layout && layout->largeToolBar;
}

// Removes the entry of the command from the menu; whether it was there.
bool RemoveCommand(plat::CMenu* menu, unsigned command) {
    // The loop ends with the first match, as a removal shifts the later positions down by one.
    for (int position = 0; position < menu->GetMenuItemCount(); ++position)
        if (menu->GetMenuItemID(position) == static_cast<int>(command))
            return menu->RemoveMenu(position);
    return false;
}

} // namespace

QuarnDBListFrameWnd::QuarnDBListFrameWnd(Database* database, std::int32_t startMode)
    : DBListFrameWnd(database), startMode(startMode) {
    current = this;
}

QuarnDBListFrameWnd::~QuarnDBListFrameWnd() {
    // With frames A and then B open, closing A leaves B current. Closing B leaves null, not A,
    // even if A is still open.
    if (current == this)
        current = nullptr;
}

QuarnDBListFrameWnd* QuarnDBListFrameWnd::GetCurrent() {
    return current;
}

std::unique_ptr<CommandManager> QuarnDBListFrameWnd::CreateCommandManager() {
    return std::make_unique<QuarnDBListCommandMgr>();
}

void QuarnDBListFrameWnd::CreateMainToolBar() {
    DBListFrameWnd::CreateMainToolBar();
    // The command array and its size go in together, so a button added to kToolBarCommands is
    // counted without further change; the bitmap needs an image for it.
    if (!CreateToolBar(LargeToolBars() ? kLargeToolBarBitmap : kToolBarBitmap, 0,
                       kToolBarCommands.data(), static_cast<int>(kToolBarCommands.size())))
        return;
    ShowToolBar(0, IsToolBarChosen(0), false);
}

void QuarnDBListFrameWnd::UpdateToolBarBitmaps() {
    DBListFrameWnd::UpdateToolBarBitmaps();
    if (CAlphaToolBar* bar = GetToolBar(0))
        bar->ChangeButtonBitmaps(LargeToolBars() ? kLargeToolBarBitmap : kToolBarBitmap, 1);
}

void QuarnDBListFrameWnd::CreateComboBar() {
    DBListFrameWnd::CreateComboBar();
    // The base call above makes the bar, and the caption can be set only once its window exists.
    if (CComboBar* bar = GetComboBar(); bar && bar->m_hWnd)
        plat::SetWindowText(bar->m_hWnd, GetPlainMessageText(kMsgComboCaption).GetStr());
}

void QuarnDBListFrameWnd::RefreshComboBar() {
    RecentManager* recent = GetQuarnRecentManager();
    ChessParams* settings = GetChessSettings();
    // The standard databases are entered before the base class refills the combo, so that they
    // appear in this refill and not in the next one.
    if (recent && settings && GetComboBar()) {
        for (std::size_t i = 0; i < kStandardDatabases.size(); ++i) {
            // Index 0, AutoSave, lies in the game root and the others in the engine-games folder,
            // so the first entry of the array must keep its place.
            const DirEntry folder =
                i == 0 ? settings->GetGameRoot() : settings->GetCompBaseFolder();
            const DirEntry path = folder + DirEntry(SString(kStandardDatabases[i]));
            // Room is tested again in each round because every added path takes a place. The
            // lookup of the file comes last, after the tests that need no look at the path on
            // disk.
            if (recent->HasRoomForDatabase() && recent->FindRecentDatabase(path) < 0 &&
                IsExistingDatabase(path))
                recent->AddRecentDatabasePath(path, true);
        }
    }
    DBListFrameWnd::RefreshComboBar();
}

void QuarnDBListFrameWnd::UpdateTexts() {
    SetPopupTitles();
    DBListFrameWnd::UpdateTexts();
}

void QuarnDBListFrameWnd::SetPopupTitles() {
    for (const MenuBarTitle& title : kMenuBarTitles)
        SetMenuBarTitle(title.position, GetUiMessageText(title.message));
}

SString QuarnDBListFrameWnd::GetPopupTitle(unsigned firstItemId) {
    // A popup is recognised by the command of its first entry: one starting with 40229 gets text
    // 379. Putting another entry at the front of a popup therefore loses its title here unless a
    // case is added.
    switch (firstItemId) {
    case 32802:
        return GetMenuItemText(738, SString(), 0);
    case 33121:
        return GetMenuItemText(54, SString(), 0);
    case 40229:
        return GetMenuItemText(379, SString(), 0);
    case 40232:
        return GetMenuItemText(1995, SString(), 0);
    case 40258:
        return GetMenuItemText(47, SString(), 0);
    case 40259:
        return GetUiMessageText(kOpenText);
    default:
        return DBListFrameWnd::GetPopupTitle(firstItemId);
    }
}

bool QuarnDBListFrameWnd::SearchPositionInList(const Board& board, std::int32_t ply,
                                               std::uint8_t sideToMove) {
    DBListWin* list = GetActiveList();
    auto* funcs = list ? dynamic_cast<QuarnDBListFuncs*>(list->GetFuncs()) : nullptr;
    return funcs && funcs->SearchPosition(board, ply, sideToMove);
}

void QuarnDBListFrameWnd::PruneMenuPopup(plat::CMenu* menu) {
    // A null menu counts as empty, which also keeps the position count - 1 below from becoming -1.
    const int count = menu ? menu->GetMenuItemCount() : 0;
    if (count == 0)
        return;
    if (!cheatingEntryChecked && menu->GetMenuItemID(0) == static_cast<int>(kFullAnalysisCommand)) {
        // The flag is set before the staff test, so the decision falls when the popup first opens;
        // a later SetLobbyStaff leaves this frame's menu as it is.
        cheatingEntryChecked = true;
        if (!IsLobbyStaff())
            RemoveCommand(menu, kCheatingCommand);
    }
    if (!gotoEntryChecked && menu->GetMenuItemID(count - 1) == static_cast<int>(kQuitCommand)) {
        gotoEntryChecked = true;
        const auto* edition = dynamic_cast<const QuarnShellVersion*>(GetShellVersion());
        // A shell version of another class casts to null and is treated like an edition without
        // the database program.
        if (!edition || !edition->OffersDatabaseProgramLink())
            RemoveCommand(menu, kGotoTarvexCommand);
    }
}

void QuarnDBListFrameWnd::EnableMenuEntry(plat::CMenu* menu, unsigned command, bool enabled) {
    if (!menu)
        return;
    // The loop goes on after a match, so every entry with this command in the popup gets the same
    // state.
    for (int position = 0; position < menu->GetMenuItemCount(); ++position)
        if (menu->GetMenuItemID(position) == static_cast<int>(command))
            menu->SetItemFlags(position,
                               enabled ? plat::MF_STRING : plat::MF_DISABLED | plat::MF_GRAYED);
}

QuarnDBListFrameWnd* CreateQuarnDBListFrame(Database* database, const SString& title,
                                            std::int32_t startMode) {
    QuarnDBListFrameWnd* frame = OpenNewFrame<QuarnDBListFrameWnd>(title, database, startMode);
    if (frame)
        frame->UpdateTitle();
    return frame;
}
