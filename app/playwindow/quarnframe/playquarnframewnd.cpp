/*
 * Sets up the product's play frame: the window and commands it creates, its extra tool bars, its
 * trimmed menus and its registration with the shell. A command number is first mapped to the
 * number it stands for, then run by the play frame's own dispatch; the product's commands act on a
 * target that is made on first use. Tool bars come from one table, which both their creation and
 * the later picture change read. Popups are trimmed as they open, with a flag for each kind so
 * that the work is done once; only the Open popup can be prepared again, after the discs change.
 */
#include "app/playwindow/quarnframe/playquarnframewnd.h"

#include "app/core/files/opticalmedium.h"
#include "app/core/texts/messagecatalog.h"
#include "app/gamewindow/commands/trainingquestioncmd.h"
#include "app/playwindow/quarnframe/playquarncheatingmode.h"
#include "app/playwindow/quarnframe/playquarnfirstchildwin.h"
#include "app/playwindow/quarnframe/playquarnframetarget.h"
#include "app/playwindow/quarnframe/playquarngamecommands.h"
#include "app/settings/layoutparams.h"
#include "app/settings/settingssets.h"
#include "app/shell/frames/laterframewnd.h"
#include "app/shell/quarnwinmgr.h"
#include "app/shell/shellversion.h"
#include "framework/base/direntry.h"
#include "framework/window/alphatoolbar.h"
#include "platform/controls/menu.h"
#include "platform/window/screen.h"

#include <cstddef>
#include <cstdint>
#include <string>

PlayQuarnFrameWnd::PlayQuarnFrameWnd() : PlayGameFrameWnd(SString("Play")) {}

PlayQuarnFrameWnd::~PlayQuarnFrameWnd() = default;

std::unique_ptr<GameFirstChildWin> PlayQuarnFrameWnd::CreateGameFirstChild(Window* parent) {
    return std::make_unique<PlayQuarnFirstChildWin>(parent, this);
}

std::unique_ptr<PlayGameWin> PlayQuarnFrameWnd::CreatePlayGameWin(Window* parent) {
    auto window = std::make_unique<PlayQuarnGameWin>(parent, this);
    window->toolBarModeLink =
        Link(this, static_cast<Link::Function>(&PlayQuarnFrameWnd::OnModeToolBar));
    return window;
}

long PlayQuarnFrameWnd::OnModeToolBar(void* bar) {
    // The argument is a bar number carried in the pointer, so it must never be dereferenced;
    // passing 8 (kNoToolBar) hides bars 0 to 5 and shows none.
    ShowOnlyToolBar(static_cast<int>(reinterpret_cast<std::intptr_t>(bar)), true);
    return 1;
}

PlayQuarnGameWin* PlayQuarnFrameWnd::GetPlayGameWin() const {
    return dynamic_cast<PlayQuarnGameWin*>(GetGameWin());
}

std::unique_ptr<CommandManager> PlayQuarnFrameWnd::CreateCommandManager() {
    std::unique_ptr<CommandManager> commands = PlayGameFrameWnd::CreateCommandManager();
    // Taken before the product's commands are added, because MoveToFront needs to know where the
    // added ones begin: with 100 inherited commands they start at index 100.
    const std::size_t playCommands = commands->GetCommands().size();
    PlayQuarnGameCommandMgr::AddProductCommands(*commands);
    // The product's commands come first in the lists; those in the product's form (the
    // analyses, the database replay) already stand in the places of the game and play frames'.
    commands->MoveToFront(playCommands);
    // Insert > Training Question..., which the frame's game commands lack.
    commands->AddCommand(std::make_unique<GameDocument::InsertTrainingQuestionCmd>());
    return commands;
}

unsigned PlayQuarnFrameWnd::CommandNumber(unsigned commandId) {
    if (commandId == kBookSettingsKey)
        return kBookSettingsItem;
    if (commandId == kExplainAllKey)
        return kExplainAllItem;
    return commandId;
}

bool PlayQuarnFrameWnd::OnCmdMsg(unsigned commandId) {
    return PlayGameFrameWnd::OnCmdMsg(CommandNumber(commandId));
}

PlayQuarnCommandTarget* PlayQuarnFrameWnd::GetCommandTarget() {
    // The target keeps a reference to this frame, so the frame owns it. After
    // SetCommandTarget(nullptr) the next call builds a new one.
    if (!commandTarget)
        commandTarget = std::make_unique<PlayQuarnFrameTarget>(*this);
    return commandTarget.get();
}

void PlayQuarnFrameWnd::SetCommandTarget(std::unique_ptr<PlayQuarnCommandTarget> target) {
    // The previous target is destroyed here, so a pointer obtained earlier from GetCommandTarget
    // must not be used afterwards.
    commandTarget = std::move(target);
}

namespace {

// The position of the item in the menu (not its drop-downs); -1 when it has none.
int PositionOf(const plat::CMenu& menu, unsigned id) {
    for (int position = 0; position < menu.GetMenuItemCount(); ++position)
        if (menu.GetMenuItemID(position) == static_cast<int>(id))
            return position;
    return -1;
}

void DropItem(plat::CMenu& menu, unsigned id) {
    // Positions shift with each removal, so the search starts again every time. This also removes
    // duplicates, and a menu without the item stays as it is.
    for (int position = PositionOf(menu, id); position >= 0; position = PositionOf(menu, id))
        menu.RemoveMenu(position);
}

bool HoldsItem(const plat::CMenu& menu, unsigned id) {
    return PositionOf(menu, id) >= 0;
}

// The edition's relative path with '/' between its folders and the extension "rzh".
std::string DiscRelativePath(const SString& name) {
    std::string path = name.GetStr();
    for (char& c : path)
        if (c == '\\')
            c = '/';
    // Leading separators go because the disc's root is put directly in front of the result:
    // "\Base\Train.old" becomes "Base/Train.rzh".
    while (!path.empty() && path.front() == '/')
        path.erase(path.begin());
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    // A dot counts as the start of an extension only after the last slash, so "Disc.1/Train" keeps
    // its folder and becomes "Disc.1/Train.rzh".
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        path.erase(dot);
    return path + ".rzh";
}

} // namespace

const std::vector<PlayQuarnFrameWnd::ProductToolBar>& PlayQuarnFrameWnd::GetProductToolBars() {
    // Each row gives the bar's index, its small picture, its large picture, its buttons and the
    // message of its name. The table is built once and lives until the program ends, so references
    // to it stay valid.
    static const std::vector<ProductToolBar> bars = {
        {2, 1924, 1939, {32877, 32931, 32882, 32838, 32823, 32826, 32827}, 668},
        {3, 1928, 1936, {32832, 32833, 32960, 32834, 32836, 32835}, 342},
        {4, 1925, 1935, {40227, 32868, 32919, 40306, 40004, 32920, 40011, 40260}, 206},
        {5, 1927, 1937, {57603, 32799, 33034, 32824, 57636, 33035}, 1995},
        {6, 1926, 1930, {40309, 32826, 32827, 40312, 40313}, 2225},
        {7, 1929, 1931, {40012, 40307, 40308}, 50150}};
    return bars;
}

namespace {

// Without layout settings the small pictures are used.
bool LargeToolBars() {
    const LayoutParams* layout = GetLayoutSettings();
    return layout && layout->largeToolBar;
}

} // namespace

void PlayQuarnFrameWnd::CreateMainToolBar() {
    PlayGameFrameWnd::CreateMainToolBar();
    const bool large = LargeToolBars();
    for (const ProductToolBar& bar : GetProductToolBars()) {
        // A bar that can't be created is skipped without a name or visibility, and the remaining
        // bars are still made.
        if (!CreateToolBar(large ? bar.largeBitmap : bar.smallBitmap, bar.index, bar.buttons.data(),
                           static_cast<int>(bar.buttons.size())))
            continue;
        SetToolBarName(bar.index, GetMessageText(bar.nameMessage));
        if (bar.index == kSeriousToolBar || bar.index == kOperatorToolBar)
            ShowToolBar(bar.index, false, false);
        else
            ShowToolBar(bar.index, IsToolBarChosen(bar.index), false);
    }
}

void PlayQuarnFrameWnd::UpdateToolBarBitmaps() {
    PlayGameFrameWnd::UpdateToolBarBitmaps();
    const bool large = LargeToolBars();
    for (const ProductToolBar& bar : GetProductToolBars())
        if (CAlphaToolBar* toolBar = GetToolBar(bar.index))
            toolBar->ChangeButtonBitmaps(large ? bar.largeBitmap : bar.smallBitmap, 1);
}

std::vector<int> PlayQuarnFrameWnd::HiddenToolBars(int screenWidth) {
    // The limits add up: a width of 1400 hides nothing, 1100 hides bars 3 and 5, and 1000 hides 3,
    // 5, 0 and 4.
    std::vector<int> hidden;
    if (screenWidth < 1400)
        hidden.push_back(3);
    if (screenWidth < 1200)
        hidden.push_back(5);
    if (screenWidth < 1024) {
        hidden.push_back(0);
        hidden.push_back(4);
    }
    return hidden;
}

void PlayQuarnFrameWnd::InitToolBarVisibility() {
    PlayGameFrameWnd::InitToolBarVisibility();
    // Runs after the play frame has chosen its bars, since it only takes choices away. It changes
    // the choice, not what is on screen; ShowOnlyToolBar and CreateMainToolBar read that choice.
    for (int index : HiddenToolBars(plat::GetSystemMetrics(plat::SM_CXSCREEN)))
        SetToolBarChosen(index, false);
}

void PlayQuarnFrameWnd::ShowOnlyToolBar(int index, bool on) {
    // The choices themselves stay untouched, which is how switching off can restore them. The
    // named bar is handled last, so its state wins even if it is one of the optional bars.
    for (int bar = 0; bar < GetOptionalToolBarCount(); ++bar)
        ShowToolBar(bar, !on && IsToolBarChosen(bar), false);
    if (index != kNoToolBar)
        ShowToolBar(index, on, false);
}

bool PlayQuarnFrameWnd::FindDefaultDatabase() {
    const auto* edition = dynamic_cast<const QuarnShellVersion*>(GetShellVersion());
    const SString name = edition ? edition->GetTrainingDatabase() : SString();
    // Cleared first so that a path from an earlier search can't survive when the edition names no
    // database.
    defaultDatabase = SString();
    if (name.Len() == 0)
        return false;
    const std::string relative = DiscRelativePath(name);
    SString root;
    SString first;
    for (bool found = FindFirstCdDrive(root); found; found = FindNextCdDrive(root)) {
        const SString candidate = root + SString(relative.c_str());
        if (first.Len() == 0)
            first = candidate;
        if (DirEntry(candidate).Exists()) {
            defaultDatabase = candidate;
            return true;
        }
    }
    // No disc holds the file, so the path on the first disc stands in for it. Without any drive it
    // is empty while the answer is still true, so callers must check the length too.
    defaultDatabase = first;
    return true;
}

void PlayQuarnFrameWnd::CheckMedia() {
    std::vector<SString> media = ListOpticalMedia();
    // The lists are compared in order, so a different order also counts as a change. On the first
    // call the known list is empty, and any listed medium counts as new.
    if (media != knownMedia)
        OnMediaChanged();
    knownMedia = std::move(media);
}

void PlayQuarnFrameWnd::PrepareOpenPopup(plat::CMenu& menu) {
    // Must come before the flag is tested, because a change of discs clears that flag.
    CheckMedia();
    if (openPrepared)
        return;
    openPrepared = true;
    DropItem(menu, kDefaultDatabaseItem);
    // Looked up after the old item is dropped, since the removal may have moved this position;
    // dropping it first also keeps a repeated preparation from adding a second item.
    const int before = PositionOf(menu, kMediaFileItem);
    if (FindDefaultDatabase() && defaultDatabase.Len() > 0)
        menu.InsertMenu(before, 0, kDefaultDatabaseItem,
                        GetUiMessageText(kDefaultDatabaseMessage).GetStr());
}

void PlayQuarnFrameWnd::PrepareHelpPopup(plat::CMenu& menu) {
    // The editions name no manual document: its item goes for good.
    helpPrepared = true;
    DropItem(menu, kManualItem);
    DropItem(menu, kProgramStatsItem);
}

void PlayQuarnFrameWnd::PrepareSubMenu(plat::CMenu* menu) {
    // The play frame trims first, so the first and last items read below are those that remain.
    // They identify the popup, as no name or handle is compared.
    PlayGameFrameWnd::PrepareSubMenu(menu);
    if (!menu || menu->GetMenuItemCount() == 0)
        return;
    const unsigned first = static_cast<unsigned>(menu->GetMenuItemID(0));
    const unsigned last = static_cast<unsigned>(menu->GetMenuItemID(menu->GetMenuItemCount() - 1));
    // Tested without a flag, unlike the other kinds, because the discs have to be checked each
    // time this popup opens.
    if (HoldsItem(*menu, kMediaFileItem)) {
        PrepareOpenPopup(*menu);
    } else if (last == kQuitItem && !filePrepared) {
        filePrepared = true;
        const auto* edition = dynamic_cast<const QuarnShellVersion*>(GetShellVersion());
        // A shell version of another kind counts as not offering the link, so the item goes then
        // too.
        if (!edition || !edition->OffersDatabaseProgramLink())
            DropItem(*menu, kDatabaseProgramItem);
    } else if (first == kBlitzGameItem && !newPrepared) {
        newPrepared = true;
        DropItem(*menu, kMediaRecordingItem);
        const int count = menu->GetMenuItemCount();
        // Item number 0 is a separator, which would otherwise be left dangling at the end of the
        // popup. The count is read after the removal and guards against an emptied menu.
        if (count > 0 && menu->GetMenuItemID(count - 1) == 0)
            menu->RemoveMenu(count - 1);
    } else if (first == kHelpItem && !helpPrepared) {
        PrepareHelpPopup(*menu);
    } else if (first == kNotationPaneItem && !panesPrepared) {
        panesPrepared = true;
        DropItem(*menu, kCharacterEditorItem);
    } else if (first == kFlipBoardItem && !viewPrepared) {
        viewPrepared = true;
        DropItem(*menu, kManualClockItem);
    }
}

namespace {

// Makes a product play frame with its menus, bars and client window, known to the frame manager.
CGameFrameWnd* CreatePlayQuarnFrame(const SString& title) {
    return OpenNewFrame<PlayQuarnFrameWnd>(title);
}

bool IsPlayQuarnFrame(const RZFrameWnd* frame) {
    return dynamic_cast<const PlayQuarnFrameWnd*>(frame) != nullptr;
}

GameWin* PlayWindowOf(const CGameFrameWnd* frame) {
    // The cast gives null for a null frame and for frames of other kinds, so both answer null.
    const auto* play = dynamic_cast<const PlayQuarnFrameWnd*>(frame);
    return play ? play->GetPlayGameWin() : nullptr;
}

std::unique_ptr<GameWin> MakeInvisiblePlayWindow() {
    return std::make_unique<NullPlayQuarnGameWin>();
}

} // namespace

void InstallPlayQuarnFrames() {
    // The shell reaches these frames only through the four functions set here, so it needs no
    // knowledge of the frame's class.
    PlayFrameKind kind;
    kind.open = &CreatePlayQuarnFrame;
    kind.isPlayFrame = &IsPlayQuarnFrame;
    kind.playWindow = &PlayWindowOf;
    kind.makeInvisibleWindow = &MakeInvisiblePlayWindow;
    SetPlayFrameKind(kind);
    InstallPlayCheatingMode();
}
