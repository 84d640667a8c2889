/*
 * Runs the frame window of a chess game, keeping the game window whose kernel holds the game and
 * adding toolbars, popup titles and a recent-games list. A plain game window with a kernel exists
 * from construction, so the game can be set before anything is shown. CreateFirstChild swaps in
 * the factory's view, and ReleaseGameView swaps a plain window back when the client window goes;
 * the game is copied across each time. The client window hosts the view without owning it and
 * passes closing and keys on.
 */
#include "app/shell/frames/gameframewnd.h"

#include "app/chess/rzgame.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/database.h"
#include "app/db/database/databasekind.h"
#include "app/db/manager/dbmanager.h"
#include "app/dbservices/recentmanager.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/settings/chessparams.h"
#include "app/settings/layoutparams.h"
#include "app/settings/rzconfig.h"
#include "app/settings/settingssets.h"
#include "app/shell/frames/gamewincommands.h"
#include "app/shell/frames/generalfunctions.h"
#include "app/shell/frames/laterframes.h"
#include "app/shell/keyinputframewrap.h"
#include "app/shell/quarnapp.h"
#include "app/shell/rzdialogbar.h"
#include "app/shell/rzframewinmgr.h"
#include "framework/window/alphatoolbar.h"
#include "framework/window/inputevent.h"
#include "platform/controls/comboboxcontrol.h"
#include "platform/controls/menu.h"
#include "platform/system/filesystem.h"
#include "platform/system/uiservice.h"
#include "platform/window/screen.h"
#include "platform/window/window.h"

#include <fstream>
#include <string>
#include <vector>

namespace {

// One setting for all game frames; while it is null CreateCommandManager falls back to the base's
// commands.
GameCommandMgrFactory gameCommandMgrFactory = nullptr;

// The display-flag bit of a window that may show other games of its database.
constexpr std::uint32_t kOtherGamesFlag = 0x40;

// A popup title of the game frame: the first item of the popup, the message and whether the
// text is the interface text ("~" as mnemonic) rather than the menu text.
struct PopupTitle {
    unsigned firstItem;
    std::int32_t message;
    bool interfaceText;
};

// The popup of the new games (its first item Blitz Game, 32965) is titled "New" (text 50528):
// the catalog's text 48 is "Open", the title of the File menu's popup of opened things.
constexpr PopupTitle kPopupTitles[] = {
    {32832, 342, false}, {32863, 393, false}, {32877, 48, true},    {32965, 50528, true},
    {40259, 48, true},   {40260, 48, true},   {32888, 707, false},  {32939, 379, false},
    {32970, 47, false},  {32973, 58, false},  {32974, 1134, false}, {33019, 68, false},
    {40306, 708, false},
};

// The first items of the popups that keep their menu's titles: the print and variation popups
// (the catalog's texts 54 and 584 name other things) and the "New" popup.
constexpr unsigned kKeptTitles[] = {32809, 40048, 32961};

} // namespace

void SetGameCommandMgrFactory(GameCommandMgrFactory factory) {
    gameCommandMgrFactory = factory;
}

GameCommandMgrFactory GetGameCommandMgrFactory() {
    return gameCommandMgrFactory;
}

// ---- GameFirstChildWin ----

GameFirstChildWin::GameFirstChildWin(Window* parent, CGameFrameWnd* frame)
    : FrameFirstChildWin(parent, frame), gameFrame_(frame) {}

// The window is unhosted first because ReleaseGameView destroys a built game window, which the
// base would otherwise still point at. With no frame left to ask, that step is skipped.
GameFirstChildWin::~GameFirstChildWin() {
    SetHostedWindow(nullptr);
    gameWin_ = nullptr;
    if (gameFrame_)
        gameFrame_->ReleaseGameView();
}

void GameFirstChildWin::SetGameWin(GameWin* gameWin) {
    gameWin_ = gameWin;
    SetHostedWindow(gameWin);
}

void GameFirstChildWin::OnFrameClosing(const DirEntry& layoutFile) {
    FrameFirstChildWin::OnFrameClosing(layoutFile);
    // The game window keeps its panes' arrangement (a play window also its game and level)
    // for the next frame of its kind.
    if (gameWin_)
        gameWin_->SaveLayout(layoutFile);
    gameFrame_->SaveToolBarSettings(layoutFile);
}

bool GameFirstChildWin::KeyInput(const KeyEvent& event) {
    const bool used = FrameFirstChildWin::KeyInput(event);
    // The buttons are refreshed only while the frame still has a window, as the key just handled
    // may have closed it.
    if (gameFrame_->GetHwnd())
        gameFrame_->UpdateToolBarButtons();
    return used;
}

bool GameFirstChildWin::CanClose() {
    GameDocument::MiniGameKernel* kernel = gameWin_ ? gameWin_->GetKernel() : nullptr;
    // The kernel is asked only after the base has agreed, so a refusal there ends the matter.
    // Without a game window or kernel the base decides alone.
    return FrameFirstChildWin::CanClose() && (!kernel || kernel->CanDiscardGame());
}

// ---- CGameFrameWnd ----

CGameFrameWnd::CGameFrameWnd() : CGameFrameWnd(SString("Game")) {}

CGameFrameWnd::CGameFrameWnd(const SString& name) : RZItemFrameWnd(name) {
    instanceNumber_ = ++gameFrameCount;
    // The frame needs a kernel from the start: GetGame, SetGame and SetSource go through GetKernel
    // without testing for null.
    gameWin_ = std::make_unique<GameWin>(this);
    gameWin_->CreateKernel(new RZGame, true);
}

// A frame destroyed before its client window tells the client first, so the client never asks
// the half-destroyed frame for a plain game window.
CGameFrameWnd::~CGameFrameWnd() {
    if (auto* client = dynamic_cast<GameFirstChildWin*>(GetClientWindow()))
        client->ForgetFrame();
    gameWin_.reset();
    --gameFrameCount;
}

GameDocument::MiniGameKernel* CGameFrameWnd::GetKernel() const {
    return gameWin_->GetKernel();
}

void CGameFrameWnd::ReplaceGameWin(std::unique_ptr<GameWin> gameWin) {
    // The game is copied while gameWin_ still points at the old window. Assigning first would
    // destroy that window, and GetGame would look in the new one, which has no kernel yet.
    gameWin->CreateKernel(new RZGame(GetGame()), true);
    gameWin_ = std::move(gameWin);
}

bool CGameFrameWnd::CanLoadNextItem() {
    // Tests one bit: flags 0x41 & 0x40 gives 0x40 and passes, while 0x3F gives 0 and refuses
    // whatever HasNextItem says.
    return gameWin_ && gameWin_->GetKernel() && (gameWin_->GetDisplayFlags() & kOtherGamesFlag) &&
           HasNextItem();
}

std::unique_ptr<CommandManager> CGameFrameWnd::CreateCommandManager() {
    if (gameCommandMgrFactory) {
        std::unique_ptr<CommandManager> commands = gameCommandMgrFactory();
        commands->AddCommand(std::make_unique<FileOpenCmd>());
        return commands;
    }
    std::unique_ptr<CommandManager> commands = RZItemFrameWnd::CreateCommandManager();
    commands->AddCommand(std::make_unique<FileOpenCmd>());
    return commands;
}

std::unique_ptr<GameFirstChildWin> CGameFrameWnd::CreateGameFirstChild(Window* parent) {
    return std::make_unique<GameFirstChildWin>(parent, this);
}

void CGameFrameWnd::SetKernelModified(bool modified) {
    GetKernel()->SetModified(modified);
}

std::unique_ptr<Window> CGameFrameWnd::CreateFirstChild(Window* parent) {
    std::unique_ptr<GameFirstChildWin> client = CreateGameFirstChild(parent);
    // Without a factory, or when it returns null, the client hosts nothing and the plain window
    // stays in gameWin_ with the game.
    if (GameWinFactory factory = GetGameWinFactory())
        if (std::unique_ptr<GameWin> view = factory(client.get(), this)) {
            // The order matters: the view gets its kernel before Build, and the client receives it
            // only once built. The chooser comes last because it belongs to the kernel
            // ReplaceGameWin has just made.
            ReplaceGameWin(std::move(view));
            gameWin_->Build();
            client->SetGameWin(gameWin_.get());
            InstallSaveChooser();
        }
    return client;
}

void CGameFrameWnd::InstallSaveChooser() {
    GameDocument::MiniGameKernel* kernel = GetKernel();
    if (kernel && !kernel->GetSaveTargetChooser())
        kernel->SetSaveTargetChooser(this);
}

bool CGameFrameWnd::AskTargetPath(const DirEntry& folder, DirEntry& chosen) {
    const std::vector<plat::FileFilter> filters = {{"Ardenix databases (*.rzh)", "*.rzh"},
                                                   {"PGN files (*.pgn)", "*.pgn"}};
    // The dialog starts from the folder and puts the choice into this string; on cancel the
    // function returns before touching chosen.
    std::string path = folder.GetFull().GetStr();
    if (!plat::GetUiService().ChooseFile(GetHwnd(), false, filters, path))
        return false;
    chosen = DirEntry(SString(path.c_str()));
    return MakeChosenPgnFile(chosen);
}

bool CGameFrameWnd::MakeChosenPgnFile(const DirEntry& chosen) {
    // The kernel saves into an existing file of any kind and makes only native databases
    // itself: a new PGN file is made (empty: a PGN file of no games) here, and the game is
    // then appended to it.
    if (KindOfPath(chosen) != kPgnKind || chosen.Exists())
        return true;
    // The unnamed stream closes at the end of this statement, so the return line looks for the
    // file only after it has been made.
    std::ofstream(plat::ToLinuxPath(chosen.GetFull().GetStr()), std::ios::binary | std::ios::app);
    return chosen.IsExistingFile();
}

void CGameFrameWnd::ReleaseGameView() {
    // A plain game window that was never built has no handle and stays; a built one gives way to a
    // fresh plain window holding a copy of its game.
    if (gameWin_->GetHWND())
        ReplaceGameWin(std::make_unique<GameWin>(this));
}

void CGameFrameWnd::SetGame(const RZGame& game) {
    GetKernel()->SetGame(game);
}

const RZGame& CGameFrameWnd::GetGame() const {
    return GetKernel()->GetGame();
}

void CGameFrameWnd::SetSource(const SString& databasePath, int gameNumber) {
    // FillRecentGames looks up this pair to select the entry. The list is not refilled here, but
    // for instance at the next title change.
    databasePath_ = databasePath;
    gameNumber_ = gameNumber;
    // The kernel saves a changed game back where it came from.
    GetKernel()->SetDatabasePath(DirEntry(databasePath));
}

// ---- bars ----

unsigned CGameFrameWnd::GetNavigationBarBitmapId() {
    const LayoutParams* layout = GetLayoutSettings();
    return layout && layout->largeToolBar ? kLargeNavigationBarBitmap : kNavigationBarBitmap;
}

const std::array<unsigned, CGameFrameWnd::kNavigationButtonCount>&
CGameFrameWnd::GetNavigationBarCommands() {
    static constexpr std::array<unsigned, kNavigationButtonCount> commands = {40449, 40061, 32976,
                                                                              40063, 40448};
    return commands;
}

void CGameFrameWnd::UpdateTexts() {
    RZItemFrameWnd::UpdateTexts();
    SetToolBarName(kNavigationBarIndex, GetMessageText(kMsgNavigationBar));
}

void CGameFrameWnd::ShowFrame() {
    gameWin_->UpdateTitle();
    RZItemFrameWnd::ShowFrame();
}

void CGameFrameWnd::ShowMaximized() {
    RZItemFrameWnd::ShowMaximized();
    gameWin_->FitLayoutToFrame();
}

void CGameFrameWnd::InstallKeyHandler() {
    if (KeyInputFrameWrap* keys = GetKeyWrap())
        keys->SetKeyLink(
            Link(this, static_cast<Link::Function>(&CGameFrameWnd::OnKernelKeyFilter)));
}

long CGameFrameWnd::OnKernelKeyFilter(void* event) {
    const auto& key = *static_cast<const KeyEvent*>(event);
    GameDocument::MiniGameKernel::KeyPress press;
    press.code = key.GetKeyCode().GetCode() | key.GetKeyCode().GetModifier();
    press.character = key.GetCharCode();
    // The filter is fetched anew for each key, because ReplaceGameWin can have put another kernel
    // behind GetKernel since the last one.
    Link filter;
    GetKernel()->GetKeyFilter(filter);
    return filter.Call(&press);
}

void CGameFrameWnd::CreateMainToolBar() {
    RZItemFrameWnd::CreateMainToolBar();
    if (CreateToolBar(GetNavigationBarBitmapId(), kNavigationBarIndex,
                      GetNavigationBarCommands().data(), GetNavigationBarButtonCount())) {
        // Narrow screens start without the navigation bar; the user may switch it on.
        if (plat::GetSystemMetrics(plat::SM_CXSCREEN) <= kNarrowScreenWidth)
            ShowToolBar(kNavigationBarIndex, false, true);
    }
    // Read after the narrow-screen default, so a saved choice wins: a stored true shows the
    // navigation bar there too, and with no entry it stays hidden.
    if (RZFrameWinMgr* manager = GetFrameWinMgr())
        LoadToolBarSettings(manager->GetDefaultLayoutPath());
}

namespace {

// Index 1 gives "TBVisible1". Saving and loading share this key, so changing it loses the stored
// choices.
SString ToolBarKey(int index) {
    return SString(("TBVisible" + std::to_string(index)).c_str());
}

} // namespace

void CGameFrameWnd::SaveToolBarSettings(const DirEntry& layoutFile) {
    RZConfig config(layoutFile);
    config.ResetGroup(GetName());
    for (int index = 0; index < kMaxToolBars; ++index)
        config.WriteBool(ToolBarKey(index), IsToolBarChosen(index));
    plat::RECT bar{};
    if (GetReBar() && GetReBar()->m_hWnd && plat::GetWindowRect(GetReBar()->m_hWnd, &bar))
        config.WriteRect(SString("RectRBC"), CRectangle(bar.left, bar.top, bar.right, bar.bottom));
    config.Save();
}

void CGameFrameWnd::LoadToolBarSettings(const DirEntry& layoutFile) {
    RZConfig config(layoutFile);
    // Without the group in the binary file the reads come from the older text file's
    // section; with neither nothing is read.
    if (!config.OpenGroupToRead(GetName()))
        return;
    // A key missing from the group leaves its bar as it is.
    for (int index = 0; index < GetToolBarCount(); ++index)
        if (bool visible = false; config.ReadBool(ToolBarKey(index), visible))
            ShowToolBar(index, visible, true);
}

void CGameFrameWnd::UpdateToolBarBitmaps() {
    RZItemFrameWnd::UpdateToolBarBitmaps();
    if (CAlphaToolBar* bar = GetToolBar(kNavigationBarIndex)) {
        bar->ChangeButtonBitmaps(GetNavigationBarBitmapId(), 1);
        FitToolBarBand(kNavigationBarIndex);
    }
}

// A last layout "My.RZLAY" gives My.rzlay in the folder for saving and opening alike, since the
// extension is compared in lower case. "Old.txt" gives Noname.rzlay when saving but Old.rzlay when
// opening. An empty last layout gives Noname.rzlay when saving and the bare folder when opening.
SString CGameFrameWnd::ProposeLayoutPath(const DirEntry& folder, const SString& lastLayout,
                                         bool save) {
    const DirEntry last(lastLayout);
    SString extension = last.GetExtension();
    extension.ToLower();
    SString name = last.GetBase() + SString(".rzlay");
    if (save && extension != SString("rzlay"))
        name = SString("Noname.rzlay");
    else if (last.GetBase().Len() == 0)
        return folder.GetFull();
    return (folder + DirEntry(name)).GetFull();
}

// ---- menus ----

SString CGameFrameWnd::GetPopupTitle(unsigned firstItemId) {
    // First item 32965 takes text 50528 from the interface texts, and 32832 takes message 342 from
    // the menu texts. 32809 has no row but is among the kept ones, so the marker word "keeptitle"
    // is returned instead of a title.
    for (const PopupTitle& title : kPopupTitles)
        if (title.firstItem == firstItemId)
            return title.interfaceText
                       ? GetUiMessageText(title.message)
                       : GetMenuItemText(static_cast<std::uint32_t>(title.message), SString(), 0);
    for (unsigned kept : kKeptTitles)
        if (kept == firstItemId)
            return SString("keeptitle");
    return RZItemFrameWnd::GetPopupTitle(firstItemId);
}

void CGameFrameWnd::RemoveItem(plat::CMenu* menu, unsigned commandId) {
    struct Kept {
        plat::UINT state;
        int id;
        std::string text;
    };
    // The items are gathered before the menu is touched, so the early returns, for a drop-down or
    // a command not found, leave it as it was. With ids 10, 20 and 30 and command 20, this holds
    // 10 and 30 in that order.
    std::vector<Kept> kept;
    bool found = false;
    const int count = menu->GetMenuItemCount();
    for (int position = 0; position < count; ++position) {
        // Popups with drop-downs are not rebuilt: the pruned popups have none.
        if (menu->GetSubMenu(position))
            return;
        const int id = menu->GetMenuItemID(position);
        if (id == static_cast<int>(commandId)) {
            found = true;
            continue;
        }
        const auto at = static_cast<plat::UINT>(position);
        kept.push_back({menu->GetMenuState(at, plat::MF_BYPOSITION), id,
                        menu->GetMenuString(at, plat::MF_BYPOSITION)});
    }
    if (!found)
        return;
    menu->DestroyMenu();
    for (const Kept& item : kept)
        menu->AppendMenu(item.state, static_cast<plat::UINT>(item.id), item.text);
}

void CGameFrameWnd::AdjustPopup(plat::CMenu* menu) {
    if (!menu || menu->GetMenuItemCount() == 0)
        return;
    // A popup is recognised by its first command. Each of the two is pruned once per frame, and
    // HasRecorder is read only at that time; the flags make later calls leave the menu alone.
    const auto first = static_cast<unsigned>(menu->GetMenuItemID(0));
    if (first == kPanesPopupFirst && !panesPopupPruned_) {
        panesPopupPruned_ = true;
        if (!HasRecorder())
            RemoveItem(menu, kEncoderItem);
        RemoveItem(menu, kStreamingEditorItem);
    } else if (first == kBookPopupFirst && !bookPopupPruned_) {
        bookPopupPruned_ = true;
        RemoveItem(menu, kExtractTournamentItem);
    }
}

// ---- caption and recent games ----

void CGameFrameWnd::SetIconAndTitle(const SString& title) {
    RZItemFrameWnd::SetIconAndTitle(title);
    // The selected entry depends on the game shown, so the list is brought up to date along with
    // the title.
    FillRecentGames();
}

void CGameFrameWnd::CreateComboBar() {
    RZItemFrameWnd::CreateComboBar();
    if (CComboBar* bar = GetComboBar()) {
        bar->name = GetMessageText(kMsgRecentGames);
        // FillRecentGames clears the list too, but without a recent manager it returns before
        // doing so; clearing here covers that case.
        if (bar->list.m_hWnd)
            plat::SendMessage(bar->list.m_hWnd, plat::CB_RESETCONTENT, 0, 0);
        bar->selectionLink =
            Link(this, static_cast<Link::Function>(&CGameFrameWnd::OnRecentGameChosen));
        FillRecentGames();
    }
}

void CGameFrameWnd::FillRecentGames() {
    RecentManager* recent = GetQuarnRecentManager();
    CComboBar* bar = GetComboBar();
    if (!recent || !bar || !bar->list.m_hWnd || IsClosing())
        return;
    const plat::HWND list = bar->list.m_hWnd;
    plat::SendMessage(list, plat::CB_RESETCONTENT, 0, 0);
    // The rows follow the recent manager's order, because OpenRecentGame uses the chosen row
    // number as the manager's index: row 2 opens recent game 2, counted from 0.
    for (int index = 0; index < recent->GetRecentGameCount(); ++index) {
        const SString text = recent->GetRecentGameText(index);
        plat::SendMessage(list, plat::CB_ADDSTRING, 0,
                          reinterpret_cast<plat::LPARAM>(text.GetStr()));
    }
    // Setting -1 clears the selection, which is what a game without a database path gets.
    int selected = -1;
    if (databasePath_.Len() != 0)
        selected = recent->FindRecentGame(GetItemDatabasePath(), gameNumber_);
    plat::SendMessage(list, plat::CB_SETCURSEL, static_cast<plat::WPARAM>(selected), 0);
}

long CGameFrameWnd::OnRecentGameChosen(void*) {
    CComboBar* bar = GetComboBar();
    // CB_GETCURSEL yields -1 when nothing is selected; OpenRecentGame then opens nothing and only
    // moves the focus.
    if (bar && bar->list.m_hWnd)
        OpenRecentGame(
            static_cast<int>(plat::SendMessage(bar->list.m_hWnd, plat::CB_GETCURSEL, 0, 0)));
    return 0;
}

void CGameFrameWnd::OpenRecentGame(int index) {
    RecentManager* recent = GetQuarnRecentManager();
    DBManager* manager = GetDBManager();
    DirEntry path;
    std::int32_t number = 0;
    if (recent && manager && index >= 0 && recent->GetRecentGame(index, path, number))
        if (Database* database = manager->OpenDatabase(path.GetFull())) {
            ChessParams* chess = GetChessSettings();
            // The move sound is silenced while the game is loaded. The old value is put back below
            // even when NewGameAskVariant returns false and no game is opened.
            const bool sound = chess && chess->MoveSound;
            if (chess)
                chess->MoveSound = false;
            if (GetKernel()->NewGameAskVariant(false))
                if (GeneralFunctions* functions = GetGeneralFunctions())
                    functions->OpenGameInWindow(number, database, this, 0, false);
            // Closes what OpenDatabase opened, whether or not a game was taken from it, and only
            // after OpenGameInWindow has finished with it.
            manager->CloseDatabase(database);
            if (chess)
                chess->MoveSound = sound;
        }
    // Runs in every case, a bad index included, so the focus goes back to the key input even when
    // no game was opened.
    if (KeyInputFrameWrap* keys = GetKeyWrap())
        keys->GrabFocus();
}

void CGameFrameWnd::OnAppEvent(AppEvent& event) {
    if (event.kind == RecentManager::kGamesChanged)
        FillRecentGames();
}
