/*
 * Registers the product's database window commands and turns each into a call on the active list's
 * QuarnDBListFuncs. A command first binds to the frame, then answers IsEnabled for menus and
 * buttons, and Execute looks its target up again instead of relying on that earlier answer. The
 * two commands that switch windows work through the frame managers and need no list operations.
 */
#include "app/shell/frames/quarndblistcommands.h"

#include "app/db/database/database.h"
#include "app/dbwindow/dblistwin.h"
#include "app/shell/frames/chessframewinmgr.h"
#include "app/shell/frames/gameframewnd.h"
#include "app/shell/frames/quarndblistframewnd.h"
#include "app/shell/frames/quarndblistfuncs.h"
#include "platform/window/window.h"

#include <memory>

QuarnDBListCommandMgr::QuarnDBListCommandMgr() {
    AddCommand(std::make_unique<GotoTarvexDBCmd>());
    AddCommand(std::make_unique<DBAnalysisFullCmd>());
    AddCommand(std::make_unique<DBAnalysisBlundercheckCmd>());
    AddCommand(std::make_unique<DBAnalysisCompareCmd>());
    AddCommand(std::make_unique<ActivatePortalWndCmd>());
    AddCommand(std::make_unique<ActivateGameWndCmd>());
    AddCommand(std::make_unique<DBAnalysisCheatingCmd>());
    AddCommand(std::make_unique<AppendGamesCmd>());
    AddCommand(std::make_unique<AppendEPDCmd>());
    AddCommand(std::make_unique<EloViewListCmd>());
    AddCommand(std::make_unique<EloStartListCmd>());
    AddCommand(std::make_unique<EloAddToListCmd>());
    AddCommand(std::make_unique<EloSetInGamesCmd>());
    AddCommand(std::make_unique<EloEraseInGamesCmd>());
    AddCommand(std::make_unique<EloNewListCmd>());
    AddCommand(std::make_unique<EloOpenListCmd>());
}

// The base binding has to succeed before the frame is looked at. A null frame or a database frame
// of another class makes the cast null, so the command stays unbound.
bool QuarnDBListCommand::Bind() {
    return DBListCommand::Bind() && dynamic_cast<QuarnDBListFrameWnd*>(frame) != nullptr;
}

// The cast gives null both for a list without operations and for one whose operations are not the
// product's, so callers have a single test to make.
QuarnDBListFuncs* QuarnDBListCommand::ProductFuncs() const {
    return dynamic_cast<QuarnDBListFuncs*>(ListFuncs());
}

bool QuarnDBListCommand::IsReadyWithFuncs() const {
    return Command::IsEnabled() && ProductFuncs() != nullptr;
}

bool GotoTarvexDBCmd::IsEnabled() const {
    return IsEnabledAndIdle();
}

bool GotoTarvexDBCmd::Execute() {
    // Fetched anew here because the enabled test of this command does not look at the list
    // operations at all.
    QuarnDBListFuncs* funcs = ProductFuncs();
    return funcs && funcs->OpenInSiblingProgram();
}

bool DBAnalysisFullCmd::Execute() {
    QuarnDBListFuncs* funcs = ProductFuncs();
    return funcs && funcs->FullAnalysis();
}

bool DBAnalysisBlundercheckCmd::Execute() {
    QuarnDBListFuncs* funcs = ProductFuncs();
    return funcs && funcs->BlunderCheck();
}

bool DBAnalysisCompareCmd::Execute() {
    QuarnDBListFuncs* funcs = ProductFuncs();
    return funcs && funcs->CompareAnalysis();
}

bool ActivatePortalWndCmd::IsEnabled() const {
    RZFrameWinMgr* frames = GetFrameWinMgr();
    return Command::IsEnabled() && frames && frames->GetMainFrame();
}

bool ActivatePortalWndCmd::Execute() {
    RZFrameWinMgr* frames = GetFrameWinMgr();
    RZFrameWnd* portal = frames ? frames->GetMainFrame() : nullptr;
    if (!portal || !portal->GetHwnd())
        return false;
    // The portal hides while other windows work; it shows again.
    if (!plat::IsWindowVisible(portal->GetHwnd()))
        plat::ShowWindow(portal->GetHwnd(), plat::SW_SHOW);
    frames->ActivateFrame(portal);
    return true;
}

bool ActivateGameWndCmd::IsEnabled() const {
    ChessFrameWinMgr* frames = GetChessFrameWinMgr();
    return Command::IsEnabled() && frames && frames->GetLastGameFrame();
}

bool ActivateGameWndCmd::Execute() {
    // The last game frame may have closed since the command was enabled, hence the second lookup
    // and the false result without one.
    ChessFrameWinMgr* frames = GetChessFrameWinMgr();
    CGameFrameWnd* game = frames ? frames->GetLastGameFrame() : nullptr;
    if (!game)
        return false;
    frames->ActivateFrame(game);
    return true;
}

bool DBAnalysisCheatingCmd::IsEnabled() const {
    // The staff flag is static in the frame class, so a change applies to this command in every
    // open database window.
    return Command::IsEnabled() && QuarnDBListFrameWnd::IsLobbyStaff();
}

bool DBAnalysisCheatingCmd::Execute() {
    QuarnDBListFuncs* funcs = ProductFuncs();
    return funcs && funcs->CheatingAnalysis();
}

bool AppendGamesCmd::Execute() {
    QuarnDBListFuncs* funcs = ProductFuncs();
    return funcs && funcs->AppendGames();
}

bool AppendEPDCmd::IsEnabled() const {
    DBListWin* list = ActiveList();
    // The test looks at the kind of database and not at the operations; Execute still answers
    // false when the list has no product operations.
    return Command::IsEnabled() && list && list->IsRzFileDatabase();
}

bool AppendEPDCmd::Execute() {
    QuarnDBListFuncs* funcs = ProductFuncs();
    return funcs && funcs->AppendEpdFile();
}

bool EloViewListCmd::Execute() {
    QuarnDBListFuncs* funcs = ProductFuncs();
    return funcs && funcs->ViewEloList();
}

bool EloStartListCmd::Execute() {
    QuarnDBListFuncs* funcs = ProductFuncs();
    // True starts a new rating list from the selected games; the add command below passes false
    // and goes on with the existing list.
    return funcs && funcs->RateGames(true);
}

bool EloAddToListCmd::Execute() {
    QuarnDBListFuncs* funcs = ProductFuncs();
    return funcs && funcs->RateGames(false);
}

bool EloSetInGamesCmd::Execute() {
    QuarnDBListFuncs* funcs = ProductFuncs();
    // The argument is the erase flag: false writes ratings from the list into the games, true sets
    // them to zero.
    return funcs && funcs->WriteElosToGames(false);
}

bool EloEraseInGamesCmd::Execute() {
    QuarnDBListFuncs* funcs = ProductFuncs();
    return funcs && funcs->WriteElosToGames(true);
}

bool EloNewListCmd::Execute() {
    QuarnDBListFuncs* funcs = ProductFuncs();
    return funcs && funcs->NewEloList();
}

bool EloOpenListCmd::Execute() {
    QuarnDBListFuncs* funcs = ProductFuncs();
    return funcs && funcs->OpenEloList();
}
