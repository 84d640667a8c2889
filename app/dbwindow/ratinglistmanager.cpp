/*
 * Keeps one program-wide pointer to the rating list manager and implements the manager that works
 * on a single Elo list. InstallEloListManager makes that object and registers it; until a manager
 * is set, GetRatingListManager answers null. The constructor also hands the Elo list a file
 * chooser and the Elo list dialog a tournament runner, and the destructor clears both. These hooks
 * are set on the classes, not on the manager's own list, so a second manager's destructor would
 * clear them for the first as well.
 */
#include "app/dbwindow/ratinglistmanager.h"

#include "app/chess/rzplayer.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/dbservices/elolistmodel.h"
#include "app/dbwindow/search/celolistdia.h"
#include "app/dbwindow/search/ctournlistdia.h"
#include "app/dialogs/filedialog.h"
#include "app/settings/chessparams.h"
#include "app/settings/settingssets.h"

#include <algorithm>
#include <filesystem>

namespace {

// Not owned: replacing the pointer deletes nothing, so a manager must outlive its time as the
// installed one.
RatingListManager* installed = nullptr;

// The error of a list file that cannot be read.
constexpr std::int32_t kMsgUnreadableList = 1754;

// The list files' dialog: the save or the open kind, "*.elo" and all files, the path as the
// starting name; the chosen name takes the extension "elo".
bool ChooseEloListFile(void* parentWindow, SString& path, bool save) {
    FileDialog dialog(static_cast<plat::HWND>(parentWindow),
                      save ? FileDialog::SaveFile : FileDialog::OpenFile);
    dialog.SetDefaultExtension(SString("elo"));
    dialog.AddFilter(SString("Elo lists (*.elo)"), SString("*.elo"));
    dialog.AddFilter(SString("All (*.*)"), SString("*.*"));
    // With an error code, absolute answers an empty path on failure instead of throwing, and the
    // dialog then starts without a name.
    std::error_code ignored;
    dialog.SetFileName(SString(std::filesystem::absolute(path.GetStr(), ignored).string().c_str()));
    if (!dialog.DoModal())
        return false;
    std::filesystem::path chosen(dialog.GetFileName().GetStr());
    // An extension already there is replaced, not extended: "club.txt" becomes "club.elo", and so
    // does "club".
    chosen.replace_extension("elo");
    path = SString(chosen.string().c_str());
    return true;
}

// The list file the settings name, where new lists start.
SString SettingsListPath() {
    ChessParams* chess = GetChessSettings();
    return chess ? chess->EloList.GetFull() : SString("Default.elo");
}

} // namespace

RatingListManager* GetRatingListManager() {
    return installed;
}

RatingListManager* SetRatingListManager(RatingListManager* manager) {
    RatingListManager* previous = installed;
    installed = manager;
    return previous;
}

EloRatingListManager::EloRatingListManager() {
    EloList::SetFileChooser(&ChooseEloListFile);
    CEloListDia::SetTournamentListRunner(
        [](plat::HWND parent, EloListModel& model, std::int32_t player) {
            return RunTournamentList(parent, model.GetList(), player);
        });
}

EloRatingListManager::~EloRatingListManager() {
    EloList::SetFileChooser(nullptr);
    CEloListDia::SetTournamentListRunner(nullptr);
}

bool EloRatingListManager::CreateNewList(const SString& path) {
    // The list works on a copy, so the caller's path stays as it was whatever name is chosen.
    SString chosen = path;
    return list.New(nullptr, chosen);
}

bool EloRatingListManager::OpenList() {
    // The loaded list's own file is the starting point when it has one; the settings' path serves
    // only a list without a path.
    SString path = list.GetPath().Len() > 0 ? list.GetPath() : SettingsListPath();
    if (!EloList::ChooseFile(nullptr, path, false))
        return false;
    if (list.Open(nullptr, path, false))
        return true;
    // The file stays untouched; the user hears why nothing opened.
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowError(GetPlainMessageText(kMsgUnreadableList) + " " + path);
    return false;
}

void EloRatingListManager::ShowDialog(void*) {
    if (!list.HasPlayers())
        return;
    EloListModel model(list);
    // The order matters: the dialog runs first, and only after it reports success is the list
    // asked whether changes are unsaved.
    if (RunEloListDialog(model) && !list.IsSaved())
        model.Save();
}

int EloRatingListManager::RateGames(Database& database, const SortedLONGArr& games) {
    return list.BuildStartList(database, games);
}

int EloRatingListManager::AddGames(Database& database, const SortedLONGArr& games) {
    list.AddGames(database, games, true);
    return 0;
}

std::uint16_t EloRatingListManager::FindRating(const SString& lastName, const SString& firstName,
                                               bool& found) const {
    // Starts as true, so a lookup that leaves the flag untouched counts as not found.
    bool provisional = true;
    const std::int32_t rating = list.LookupRating(RZPlayer(lastName, firstName), provisional);
    found = !provisional && rating > 0;
    // The clamp keeps the narrowing cast from wrapping: -5 gives 0 and 70000 gives 65535. A
    // provisional rating is still returned while found is false, so callers must test found, not
    // the number.
    return static_cast<std::uint16_t>(std::clamp(rating, 0, 0xFFFF));
}

void InstallEloListManager() {
    // Built at the first call and kept until the program exits; a later call installs the same
    // object again.
    static EloRatingListManager manager;
    SetRatingListManager(&manager);
}
