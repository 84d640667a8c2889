/*
 * Builds a database list's menus and carries out its commands on the list's current row, its
 * selection or its whole database. Menu codes tie the parts together: the builders add an entry
 * under its code and grey it by IsMenuCodeEnabled, and ExecuteMenuCode receives the code. Loading
 * commands look at the selection first, then either let the list open its row or pass the games to
 * LoadSelectedGames. Several of the opening functions here only answer false, meaning that nothing
 * was opened. Classification either writes ECO codes into the game headers or hands the database
 * to KeyFiles.
 */
#include "app/dbwindow/dblistfuncs.h"

#include "app/chess/ecoclassifier.h"
#include "app/chess/gamecursor.h"
#include "app/chess/rzgame.h"
#include "app/core/events/appeventbus.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/feedback/questions.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/database.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/libraries/dbchangeevent.h"
#include "app/db/manager/keyfiles.h"
#include "app/dbservices/siblingexchange.h"
#include "app/dbwindow/dblistwin.h"
#include "app/dbwindow/search/coverviewdialog.h"
#include "app/dbwindow/selectedgamearr.h"
#include "app/toolkit/widgets/rzpopupmenu.h"
#include "platform/controls/popupmenu.h"
#include "platform/system/sound.h"
#include "platform/system/uiservice.h"

#include <array>
#include <memory>

namespace {

// The context menu's submenus and the entries' texts by their menu codes.
constexpr std::int32_t kMsgEditMenu = 1345;
constexpr std::int32_t kMsgListFormatMenu = 737;
constexpr std::int32_t kMsgClose = 2;
// The code serves as the item's identifier and as the argument of IsMenuCodeEnabled; the text is a
// message number. Code 0 is reserved for a separator, so no command may use it.
struct MenuEntry {
    int code;
    std::int32_t text;
};
constexpr MenuEntry kSeparator{0, 0};
constexpr std::array<MenuEntry, 5> kEditEntries = {
    {{'?', 58}, {'@', 1134}, {'>', 53}, kSeparator, {'A', 1014}}};
constexpr std::array<MenuEntry, 2> kEditSearchEntries = {{{'m', 1772}, {'o', 1770}}};
constexpr std::array<MenuEntry, 4> kListFormatEntries = {
    {{'c', 1704}, {'d', 1706}, {'e', 1708}, {'j', 1710}}};
constexpr std::array<MenuEntry, 2> kListFontEntries = {{{'t', 1874}, {'v', 1872}}};
constexpr std::array<MenuEntry, 7> kPrintEntries = {
    {{'H', 1694}, kSeparator, {'F', 1251}, {'G', 1253}, kSeparator, {'K', 2653}, {'L', 2651}}};

// The question for the first game, and the title of the classification.
constexpr std::int32_t kMsgGameNumber = 448;
constexpr std::int32_t kMsgClassifying = 1111;

} // namespace

bool DBListFuncs::OpenGame(int /*game*/) {
    return false;
}

bool DBListFuncs::OpenGameAtMatch(int /*game*/, const GameSearchMask& /*mask*/) {
    return false;
}

namespace {

// Appends the entries to the menu, each greyed when its code cannot run now.
template <std::size_t N>
void AppendEntries(RZPopupMenu& menu, DBListFuncs& funcs, const std::array<MenuEntry, N>& entries) {
    for (const MenuEntry& entry : entries) {
        if (entry.code == 0) {
            menu.AddSeparator();
            continue;
        }
        menu.AppendItem(static_cast<plat::UINT>(entry.code), GetUiMessageText(entry.text));
        // Flags go by position, so the item must be appended first: it is then the last one, at
        // count - 1, with the separators before it counted too.
        if (!funcs.IsMenuCodeEnabled(entry.code))
            menu.SetItemFlags(menu.GetMenuItemCount() - 1, plat::MF_GRAYED);
    }
}

} // namespace

// The fixed entries stand in two groups so that OnEditMenuBuilt can add its own between them,
// while OnEditMenuEnd runs after everything else is in place.
std::unique_ptr<RZPopupMenu> DBListFuncs::BuildEditMenu() {
    auto menu = std::make_unique<RZPopupMenu>();
    AppendEntries(*menu, *this, kEditEntries);
    menu->AddSeparator();
    OnEditMenuBuilt(*menu);
    if (list_->CanReplaceFromGameWindow()) {
        list_->AddCurrentGameEntry(*menu);
        // Greys the last item, which relies on AddCurrentGameEntry having just put its entry at
        // the end.
        if (!IsMenuCodeEnabled(DBListWin::kReplaceFromGameWindow))
            menu->SetItemFlags(menu->GetMenuItemCount() - 1, plat::MF_GRAYED);
    }
    menu->AddSeparator();
    AppendEntries(*menu, *this, kEditSearchEntries);
    OnEditMenuEnd(*menu);
    return menu;
}

std::unique_ptr<RZPopupMenu> DBListFuncs::BuildListFormatMenu() {
    auto menu = std::make_unique<RZPopupMenu>();
    AppendEntries(*menu, *this, kListFormatEntries);
    // Runs before the font entries go in, so whatever it appends stays with the format entries,
    // above the separator.
    OnListFormatMenuBuilt(*menu);
    menu->AddSeparator();
    AppendEntries(*menu, *this, kListFontEntries);
    return menu;
}

std::unique_ptr<RZPopupMenu> DBListFuncs::BuildPrintMenu() {
    auto menu = std::make_unique<RZPopupMenu>();
    AppendEntries(*menu, *this, kPrintEntries);
    return menu;
}

// RequestClose is reached only for 'w', and its answer becomes the result; for other codes the
// list is left alone and the result is false.
bool DBListFuncs::ExecuteMenuCode(int code) {
    constexpr int kClose = 'w';
    return code == kClose && list_->RequestClose();
}

// Takes over the menu passed in and gives it back with the entries at its end; a null menu is
// replaced by a new one, so the result is never null.
std::unique_ptr<RZPopupMenu> DBListFuncs::AddKeyEntries(std::unique_ptr<RZPopupMenu> menu) {
    constexpr std::int32_t kMsgShowCounts = 716;
    constexpr std::int32_t kMsgFont = 1354;
    if (!menu)
        menu = std::make_unique<RZPopupMenu>();
    menu->AppendItem(kKeyCountsCode, GetUiMessageText(kMsgShowCounts));
    menu->AddSeparator();
    menu->AppendItem(kKeyFontCode, GetUiMessageText(kMsgFont));
    return menu;
}

bool DBListFuncs::OpenInSiblingProgram() {
    Database* database = list_->GetDatabase();
    return database && SendDatabaseToTarvex(database->path, list_->CurrentGame());
}

bool DBListFuncs::ExecuteMenuCodeAgain(int code) {
    return ExecuteMenuCode(code);
}

std::unique_ptr<RZPopupMenu> DBListFuncs::BuildContextMenu() {
    auto menu = std::make_unique<RZPopupMenu>();
    menu->AddSubMenu(BuildEditMenu(), GetUiMessageText(kMsgEditMenu));
    OnContextMenuBuilt(*menu);
    menu->AddSubMenu(BuildListFormatMenu(), GetUiMessageText(kMsgListFormatMenu));
    // While the list is searching, the Close entry and its separator are both left out, so the
    // menu doesn't end in a bare separator.
    if (!list_->IsSearching()) {
        menu->AddSeparator();
        menu->AppendItem('w', GetUiMessageText(kMsgClose));
    }
    return menu;
}

bool DBListFuncs::OpenGameWith(int /*game*/, int /*ply*/) {
    return false;
}

// Loads the current game, lets the user pick a move in the overview, and opens the game there
// through OpenGameWith. False covers a refused precondition, a failed load, a dismissed overview
// and an OpenGameWith that opened nothing.
bool DBListFuncs::OpenAtChosenMove() {
    Database* database = list_->GetDatabase();
    const int game = list_->CurrentGame();
    // The order matters: the database pointer and a game number of at least 1 are established
    // before GetItemKind is asked about that number.
    if (!MayChooseMove() || !database || game < 1 ||
        database->GetItemKind(game) != HeaderRecord::KindGame)
        return false;
    RZGame loaded;
    // The loaded header is examined only when loading returned 0; its kind is tested again because
    // the first test used the database's item kind, not the loaded record.
    if (database->LoadGame(game, &loaded, 0) != 0 ||
        loaded.header.record.Kind() != HeaderRecord::KindGame) {
        plat::MessageBeep(plat::MB_ICONWARNING);
        return false;
    }
    GameCursor cursor(&loaded);
    // Starts at -1 so that an overview closed without a choice is told apart from ply 0, which is
    // accepted.
    int ply = -1;
    if (!ShowGameOverview(cursor, ply) || ply < 0)
        return false;
    return OpenGameWith(game, ply);
}

bool DBListFuncs::OpenNativeGame(int /*item*/) {
    return false;
}

bool DBListFuncs::LoadSelected() {
    Database* database = list_->GetDatabase();
    if (!database)
        return false;
    // One row acts as the list's own Return: a game or text opens, a key list's sub-key or
    // ".." row is listed.
    if (list_->GetSelectionCount() < 2) {
        list_->ActivateLine();
        return true;
    }
    std::unique_ptr<SelectedGameArr> games = list_->GetSelectedGames();
    if (!games)
        return false;
    // Counts real games, not rows. Three rows with one game and two texts stop here with false,
    // since GetCount is 3; two games and a text go on to LoadSelectedGames with all three entries.
    if (games->CountGames(*database) < 2) {
        // One entry opens through the list (a text item in its editor); a game among texts
        // is not opened on its own.
        if (games->GetCount() != 1)
            return false;
        list_->OpenCurrent();
        return true;
    }
    return LoadSelectedGames(*games);
}

// Unlike LoadSelected, a single row must have a game number above 0 and goes to OpenCurrent, not
// ActivateLine. The number is required for a larger selection as well.
bool DBListFuncs::OpenCurrentGame(int /*word*/) {
    if (!list_->GetDatabase() || list_->CurrentGame() <= 0)
        return false;
    // The list opens its cursor item; OpenGame brings a window of that game forward.
    if (list_->GetSelectionCount() < 2) {
        list_->OpenCurrent();
        return true;
    }
    return LoadSelected();
}

bool DBListFuncs::NewPositionGame(bool /*open*/, Database* /*database*/) {
    return false;
}

bool DBListFuncs::CrossTableOfSelection(const SelectedGameArr& /*games*/) {
    return false;
}

bool DBListFuncs::CrossTableOfGame(int /*game*/) {
    return false;
}

bool DBListFuncs::LoadSelectedGames(const SelectedGameArr& /*games*/) {
    return false;
}

bool DBListFuncs::EditHeader(int /*item*/) {
    return false;
}

bool DBListFuncs::SetEcoCodes() {
    Database* database = list_->GetDatabase();
    RzgDatabase* native = database ? database->AsRzgDatabase() : nullptr;
    FeedBackManager* feedback = GetFeedBackManager();
    if (!native || !feedback)
        return false;
    int first = 1;
    // The upper limit is at least 1, so an empty database still gives the valid range 1 to 1;
    // ClassifyEcoRange then finds no game to visit.
    if (!AskNumber(GetPlainMessageText(kMsgGameNumber), first, 1,
                   std::max(native->GetGameCount(), 1)))
        return false;
    // EndOperation belongs only to an operation that began, hence the early return before any game
    // is touched.
    if (!feedback->BeginOperation(GetPlainMessageText(kMsgClassifying)))
        return false;
    ClassifyEcoRange(*native, first);
    feedback->EndOperation();
    return true;
}

// Classifies from the given game to the last and returns how many games failed to load or to be
// written. A failure doesn't stop the run. A first below 1 counts as 1; with 1000 games, a first
// of 900 visits 101 items, and a first of 1001 visits none.
int DBListFuncs::ClassifyEcoRange(RzgDatabase& database, int first) {
    // Declared outside the branch so that a classifier made here lives through the whole loop; the
    // shared one, when present, is used without being owned.
    std::unique_ptr<EcoClassifier> own;
    EcoClassifier* classifier = GetEcoClassifier();
    if (!classifier) {
        own = std::make_unique<EcoClassifier>();
        classifier = own.get();
    }
    int errors = 0;
    for (int n = std::max(first, 1); n <= database.GetGameCount(); ++n) {
        RZGame game;
        if (database.LoadGame(n, &game, 0) != 0) {
            ++errors;
            continue;
        }
        // Items that aren't games keep their headers and don't count as errors.
        if (game.header.record.Kind() != HeaderRecord::KindGame)
            continue;
        game.header.SetEco(classifier->ClassifyGame(game));
        if (database.WriteHeader(n, &game.header) != 0)
            ++errors;
    }
    // Sent once after the loop, not per game, and also when some games failed or none were
    // visited, so listeners must not take it as proof of a change.
    DBChangeEvent changed(&database, DBChangeEvent::kEcoCodesChanged, nullptr, -1);
    if (AppEventBus* bus = GetAppEventBus())
        bus->Broadcast(changed, nullptr);
    return errors;
}

bool DBListFuncs::CanClassifyDatabase() const {
    Database* database = list_ ? list_->GetDatabase() : nullptr;
    return database && database->AsRzgDatabase() && database->GetGameCount() > 0;
}

bool DBListFuncs::ClassifyDatabase() {
    // CanClassifyDatabase has to come first: it checks the list and database pointers that the
    // rest of the condition and the lines below use unchecked.
    if (!CanClassifyDatabase() || !list_->GetDatabase()->AsFileDatabase())
        return false;
    const std::uint64_t kind = list_->GetKeyKind();
    KeyFiles files(list_->GetDatabase());
    // The game list shows no key: the database is classified in the keys it has (the user
    // chooses among them), or the user hears that it has none.
    if (kind == 0) {
        files.ClassifyAll(false, false);
        return true;
    }
    KeyFiles::ClassifyRequest request;
    // The 64-bit key kind is split into halves: 0x0000000200000005 gives fileBits 5 and extraBits
    // 2. The cast drops the upper half here, and the shift recovers it on the next line.
    request.fileBits = static_cast<std::uint32_t>(kind);
    request.extraBits = static_cast<std::uint32_t>(kind >> 32);
    files.Classify(request);
    return true;
}
