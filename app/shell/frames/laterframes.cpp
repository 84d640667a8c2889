/*
 * Implements the game window's ties to its frame and kernel, and the session frame's additions to
 * the game frame. Two installable function pointers let a higher library supply the real game
 * window and the session commands without this code depending on it. GameWin owns a kernel and the
 * link the kernel speaks through, and the link must outlive the kernel. The caption flows from the
 * kernel's game header through BuildTitle and UpdateTitle to the frame, while OpenFile feeds the
 * frame a game read from a database.
 */
#include "app/shell/frames/laterframes.h"

#include "app/chess/gameheader.h"
#include "app/chess/rzgame.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/database.h"
#include "app/db/database/databasekind.h"
#include "app/db/database/variantbookkinds.h"
#include "app/db/manager/dbmanager.h"
#include "app/editor/rzbasetextitem.h"
#include "app/game/kernel/gamekernelwinlink.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/online/chatstreamdata.h"
#include "app/online/lobby/lobbymanagerwinlink.h"
#include "app/online/lobby/quarnlobbymanager.h"
#include "app/online/lobbybase/lobbyevent.h"
#include "app/online/models/challengeitem.h"
#include "app/online/models/challengeitemlist.h"
#include "app/onlinewin/chatwin/chatsettings.h"
#include "app/onlinewin/playerlist/currentplayerlistwin.h"
#include "app/onlinewin/playerlist/lobbyplayerlistcontrol.h"
#include "app/onlinewin/playerlist/lobbyplayerlistkernel.h"
#include "app/shell/chessapp.h"
#include "app/shell/command.h"
#include "app/shell/frames/chessframewinmgr.h"
#include "app/shell/frames/sessiongamefirstchildwin.h"
#include "app/shell/itemsourceregistry.h"
#include "app/shell/rzapp.h"
#include "app/shell/rzframewinmgr.h"
#include "app/shell/shellversion.h"
#include "app/toolkit/lists/genericlistwindow.h"
#include "framework/draw/color.h"
#include "platform/controls/menu.h"
#include "platform/window/screen.h"
#include "platform/window/window.h"

namespace {

// Both pointers stay null until installed, so users of either must allow for null.
GameWinFactory gameWinFactory = nullptr;
SessionCommandsAdder sessionCommandsAdder = nullptr;

} // namespace

void SetGameWinFactory(GameWinFactory factory) {
    gameWinFactory = factory;
}

GameWinFactory GetGameWinFactory() {
    return gameWinFactory;
}

void SetSessionCommandsAdder(SessionCommandsAdder adder) {
    sessionCommandsAdder = adder;
}

SessionCommandsAdder GetSessionCommandsAdder() {
    return sessionCommandsAdder;
}

// ---- SessionGameFrameWnd ----

std::unique_ptr<CommandManager> SessionGameFrameWnd::CreateCommandManager() {
    std::unique_ptr<CommandManager> commands = CGameFrameWnd::CreateCommandManager();
    if (sessionCommandsAdder)
        sessionCommandsAdder(*commands);
    return commands;
}

void SessionGameFrameWnd::UpdateTexts() {
    // Positions count from 0, so the entry {2, 1096} puts text 1096 on the third popup. The table
    // comes from a virtual method, which lets a derived frame with another menu supply its own.
    for (const MenuBarTitle& title : GetMenuBarTitles())
        SetMenuBarTitle(title.position, GetUiMessageText(title.message));
    CGameFrameWnd::UpdateTexts();
}

void SessionGameFrameWnd::AdjustPopup(plat::CMenu* menu) {
    CGameFrameWnd::AdjustPopup(menu);
    // The first item is read after the base has adjusted the popup. Other popups leave here
    // without setting the flag, so opening them first does not use up the one addition.
    if (sessionItemsAdded_ || !menu || menu->GetMenuItemCount() == 0 ||
        static_cast<unsigned>(menu->GetMenuItemID(0)) != kPanesPopupFirst)
        return;
    sessionItemsAdded_ = true;
    menu->AppendMenu(plat::MF_STRING, kChatPaneItem, "&Chat\tCtrl-Alt-H");
    menu->AppendMenu(plat::MF_STRING, kWatchersItem, "Watchers");
    menu->AppendMenu(plat::MF_STRING, kAnalysisFocusItem, "Analysis Focus");
}

std::unique_ptr<GameFirstChildWin> SessionGameFrameWnd::CreateGameFirstChild(Window* parent) {
    return std::make_unique<SessionGameFirstChildWin>(parent, this, session_);
}

GameWin::GameWin(CGameFrameWnd* frame) : GridParentWindow(SString("Game")), frame_(frame) {}

GameWin::GameWin(Window* parent, CGameFrameWnd* frame, const SString& gridName)
    : GridParentWindow(parent, kGridStyle, gridName), frame_(frame) {}

GameWin::~GameWin() {
    // Cleared only if it still names this window, so another window's pending request survives;
    // otherwise the manager would keep a dangling pointer.
    if (ChessFrameWinMgr* frames = GetChessFrameWinMgr();
        frames && frames->GetListRequestWindow() == this)
        frames->SetListRequestWindow(nullptr);
    // The kernel was built with a bare pointer to the link, so it must be destroyed first.
    kernel_.reset();
    link_.reset();
}

void GameWin::CreateKernel(RZGame* game, bool ownsGame) {
    auto link = std::make_unique<GameKernelWinLink>();
    // The link's address stays valid when its unique_ptr is moved in the next step.
    auto kernel = std::make_unique<GameDocument::MiniGameKernel>(game, ownsGame, link.get());
    SetKernel(std::move(link), std::move(kernel));
}

void GameWin::SetStateFlags(std::uint32_t flags) {
    // Goes through the virtual setter, so a derived window can pass the flags on to its panes;
    // this happens even without a kernel.
    SetDisplayFlags(flags);
    if (kernel_)
        kernel_->SetNotationDisplayFlags(flags);
}

void GameWin::SetKernel(std::unique_ptr<GameKernelWinLink> link,
                        std::unique_ptr<GameDocument::MiniGameKernel> kernel) {
    // The old kernel goes before its link is replaced, because assigning link_ destroys the old
    // link.
    kernel_.reset();
    link_ = std::move(link);
    kernel_ = std::move(kernel);
}

namespace {

// The symbol of a result code below 3 (0 black won, 1 draw, 2 white won).
SString ResultSymbol(int result) {
    // The code indexes the array directly, so the caller must have checked that it lies in 0 to 2.
    static const char* const symbols[] = {"0-1", "1/2-1/2", "1-0"};
    return SString(symbols[result]);
}

} // namespace

void GameWin::RefreshAll() {
    UpdateTitle();
    if (kernel_)
        kernel_->RefreshAll(false, false);
}

void GameWin::UpdateTitle() {
    SString text;
    BuildTitle(text);
    SetFrameTitle(text);
}

void GameWin::SetFrameTitle(const SString& text) {
    // A frame whose window does not exist yet is skipped.
    if (frame_ && frame_->GetHwnd())
        frame_->SetIconAndTitle(text);
}

int GameWin::ScreenWidth() {
    return plat::GetSystemMetrics(plat::SM_CXSCREEN);
}

// For players A and B, event E, ECO text C and result 1, a narrow screen gives "A - B, E  C,
// 1/2-1/2". Without a kernel the text is left as it came in.
void GameWin::BuildTitle(SString& text) {
    if (!kernel_)
        return;
    GameHeader& header = kernel_->GetGameHeader();
    text = kernel_->NamesNoPlayers(header) ? SString() : header.whitePlayer.GetLastName();
    const SString black = header.blackPlayer.GetLastName();
    // Event and ECO are added only when there is a black name.
    if (black.Len() != 0) {
        text += SString(" - ") + black;
        if (const SString event = header.tournament.GetDisplayNameWithYear(); event.Len() != 0)
            text += SString(", ") + event;
        if (header.GetEcoWord() != 0)
            text += SString("  ") + header.GetEcoText();
    }
    if (ScreenWidth() > kAnnotatorScreenWidth && header.annotator.GetDisplayName().Len() != 0)
        text += SString("  (") + header.annotator.GetDisplayName() + SString(")");
    // Other result codes are left out, which also keeps the symbol lookup within its array.
    if (const int result = header.GetResult(); result >= 0 && result < 3)
        text += SString(", ") + ResultSymbol(result);
    // The fallbacks run only while the text is empty: first the database's title, then the
    // edition's name.
    if (text.Len() == 0 && frame_ && frame_->GetDatabasePath().Len() != 0)
        text = GetMessageText(kMsgDatabaseGame) + SString(" ") +
               GetDatabaseTitle(DirEntry(frame_->GetDatabasePath()));
    // The catalog's text 6 labels the options sheet's window background, so a game without
    // players is titled with the edition's name, as a new frame is.
    if (text.Len() == 0)
        text = GetShellVersion() ? GetShellVersion()->GetName() : SString("Ardenix");
    // Comes last so that the variant also stands before a fallback title; variant 0 gets no
    // prefix.
    if (const int variant = kernel_->GetVariant(); variant != 0)
        if (const SString name = GetVariantName(variant); name.Len() != 0)
            text = name + SString(": ") + text;
}

GameWin::FileOpening GameWin::OpenFile(const SString& path) {
    DBManager* manager = GetDBManager();
    // Without a manager or a frame nothing is opened, and the result is the same as for a failed
    // opening.
    Database* database = manager && frame_ ? manager->OpenDatabase(path) : nullptr;
    if (!database)
        return FileOpening::kNotOpened;
    RZGame game;
    // The count is tested first, so game 1 is not requested from an empty database; LoadGame
    // reports success as 0.
    const bool loaded = database->GetGameCount() > 0 && database->LoadGame(1, &game, 1) == 0;
    if (loaded) {
        frame_->SetGame(game);
        frame_->SetSource(database->path, 1);
    }
    // Reached whether or not the game loaded, to balance OpenDatabase; the path is read above,
    // while the database is still open.
    manager->CloseDatabase(database);
    return loaded ? FileOpening::kShown : FileOpening::kNoGame;
}
