/*
 * Lets the user name one database for each kind of training. The two edits hold the pending paths:
 * OnInitDialog fills them from the settings, Browse overwrites one with a qualifying choice, and
 * Apply writes them back through CheckedPath. The two free functions at the end do the real
 * choosing and checking, and both leave the verdict to QualifiesForTraining.
 */
#include "app/optionssheet/trainingoptionsdia.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/rzfiledatabase.h"
#include "app/db/manager/dbmanager.h"
#include "app/dialogs/entry/dialogcommand.h"
#include "app/settings/trainingparams.h"

#include <array>
#include <utility>

namespace {

// Catalog texts.
constexpr std::int32_t kBrowseDatabaseText = 337;
constexpr std::int32_t kTrainingText = 50256;

constexpr std::array<OptionsPage::Caption, 2> kTrainingUiCaptions = {
    {{2449, 50252}, {2452, 50253}}};

} // namespace

CTrainingOptionsDia::CTrainingOptionsDia(TrainingParams& training, ChooseDatabase choose)
    : OptionsPage(kTemplate), training(training), choose(std::move(choose)),
      checkPath(CheckTrainingDatabase) {
    SetHelpContext(kHelpContext);
    SetTitle(GetUiMessageText(kTrainingText, true));
}

plat::BOOL CTrainingOptionsDia::OnInitDialog() {
    OptionsPage::OnInitDialog();
    SetUiCaptions(kTrainingUiCaptions);
    const std::string browse = (GetMessageText(kBrowseDatabaseText) + "...").GetStr();
    SetDlgItemText(kBrowseOpenings, browse);
    SetDlgItemText(kBrowseEndgames, browse);
    SetDlgItemText(kOpenings, training.Openings.GetFull().GetStr());
    SetDlgItemText(kEndgames, training.Endgames.GetFull().GetStr());
    return 1;
}

void CTrainingOptionsDia::Browse(TrainingKind kind) {
    DirEntry chosen;
    const bool qualifies = choose && choose(kind, chosen);
    // The path, not the flag, tells a cancelled choice from a refused one: both answer false, but
    // a refused database has left its path in chosen. An unset chooser counts as cancelled, so no
    // error is shown.
    if (chosen.GetFull().Len() == 0)
        return;
    const bool openings = kind == TrainingKind::Openings;
    if (qualifies) {
        SetDlgItemText(openings ? kOpenings : kEndgames, chosen.GetFull().GetStr());
        return;
    }
    // A refused database never reaches the edit, so it is never stored.
    ShowRefusal(kind);
}

void CTrainingOptionsDia::ShowRefusal(TrainingKind kind) {
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowError(kind == TrainingKind::Openings ? kNoRepertoireMessage
                                                           : kNoEndgamesMessage);
}

DirEntry CTrainingOptionsDia::CheckedPath(TrainingKind kind, const DirEntry& stored) {
    const int edit = kind == TrainingKind::Openings ? kOpenings : kEndgames;
    const DirEntry typed(SString(GetDlgItemText(edit).c_str()));
    // The comparison comes first and short-circuits the check, so an unchanged path is accepted
    // without opening its database, even if the file has since gone. With no check set, a changed
    // path is refused.
    if (typed.GetFull() == stored.GetFull() || (checkPath && checkPath(kind, typed)))
        return typed;
    ShowRefusal(kind);
    SetDlgItemText(edit, stored.GetFull().GetStr());
    return stored;
}

bool CTrainingOptionsDia::Apply() {
    // A page whose window was never made has nothing of the user's to store.
    if (!m_hWnd)
        return true;
    // A typed path is checked as a browsed one is: a database that does not qualify (or does
    // not open) would start nothing in the training.
    training.Openings = CheckedPath(TrainingKind::Openings, training.Openings);
    // The paths are judged one by one: a refused endgame database leaves the openings path just
    // stored in place, and the page still answers true.
    training.Endgames = CheckedPath(TrainingKind::Endgames, training.Endgames);
    return true;
}

void CTrainingOptionsDia::StoreOnOk() {
    Apply();
}

plat::BOOL CTrainingOptionsDia::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    if (CommandCode(wParam) == plat::BN_CLICKED && CommandId(wParam) == kBrowseOpenings) {
        Browse(TrainingKind::Openings);
        return 1;
    }
    if (CommandCode(wParam) == plat::BN_CLICKED && CommandId(wParam) == kBrowseEndgames) {
        Browse(TrainingKind::Endgames);
        return 1;
    }
    return OptionsPage::OnCommand(wParam, lParam);
}

bool ChooseTrainingDatabase(TrainingKind kind, DirEntry& chosen) {
    DBManager* manager = GetDBManager();
    if (!manager)
        return false;
    RZFileDatabase* database = SelectAndOpenDatabase(*manager, nullptr, false);
    if (!database)
        return false;
    // Set before the verdict is known, because Browse needs the path of a refused database to show
    // its error, and read while the database is still open.
    chosen = database->GetMainFilePath();
    const bool qualifies = QualifiesForTraining(*database, kind);
    manager->CloseDatabase(database);
    return qualifies;
}

bool CheckTrainingDatabase(TrainingKind kind, const DirEntry& path) {
    DBManager* manager = GetDBManager();
    // A path that does not exist ends here, before the manager is asked to open it.
    if (!manager || !path.Exists())
        return false;
    Database* database = manager->OpenDatabase(path.GetFull());
    if (!database)
        return false;
    // The verdict is kept in a local so that the database is closed whether it qualifies or not.
    const bool qualifies = QualifiesForTraining(*database, kind);
    manager->CloseDatabase(database);
    return qualifies;
}
