/*
 * Moves four folder paths, a cache size and, on the program's page, a load switch between an ini
 * file, a ChessParams object and the controls of one options page. OnInitDialog fills the
 * controls, and Store is the single way back: leaving the page, Apply and OK all go through it.
 * Only the cache size travels through UpdateData and DoDataExchange, and it must pass there before
 * Store writes anything. The target fixed at construction goes to both the reading and the writing
 * of the settings, and decides whether the load switch is shown and stored.
 */
#include "app/optionssheet/tablebaseoptions.h"

#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/browseforfolder.h"
#include "app/dialogs/entry/dialogcommand.h"
#include "app/settings/chessparams.h"
#include "platform/controls/spincontrol.h"

#include <string>

namespace {

constexpr int kTablebaseFolderText = 1560;
constexpr int kTablebaseCacheText = 1561;
constexpr int kTablebaseBrowseText = 337;
constexpr int kTablebaseTitleText = 2885;
constexpr int kTablebaseEnginesText = 691;
constexpr int kTablebaseLoadText = 3061;

// A chosen folder's path without a trailing separator.
SString WithoutTrailingSeparator(const SString& folder) {
    std::string path = folder.GetStr();
    // The last character stays whatever it is, so "/" remains the root, while "/data/tb//" becomes
    // "/data/tb".
    while (path.size() > 1 && (path.back() == '/' || path.back() == '\\'))
        path.pop_back();
    return SString(path.c_str());
}

} // namespace

CTablebaseOptions::CTablebaseOptions(TablebaseSettings::Target target, const SString& iniFile,
                                     ChessParams& chess)
    : OptionsPage(kTemplate), target(target), iniFile(iniFile), chess(chess) {
    const SString title = GetPlainMessageText(kTablebaseTitleText);
    SetTitle(target == TablebaseSettings::kProgram
                 ? title + SString(" GUI")
                 : title + SString(" ") + GetPlainMessageText(kTablebaseEnginesText));
    // The folder is written only once the dialog has been confirmed, so a cancelled choice leaves
    // the caller's text as it was.
    chooseFolder = [](const SString& title, SString& folder) {
        DirEntry entry(folder);
        if (!BrowseForFolder(title, entry))
            return false;
        folder = entry.GetFull();
        return true;
    };
}

plat::BOOL CTablebaseOptions::OnInitDialog() {
    OptionsPage::OnInitDialog();
    const SString folder = GetPlainMessageText(kTablebaseFolderText);
    for (std::size_t n = 0; n < kFolderLabels.size(); ++n) {
        SetDlgItemText(kFolderLabels[n],
                       (folder + SString((" " + std::to_string(n + 1)).c_str())).GetStr());
        SetDlgItemText(kBrowse[n],
                       (GetUiMessageText(kTablebaseBrowseText) + SString("...")).GetStr());
    }
    SetDlgItemText(kCacheLabel, GetPlainMessageText(kTablebaseCacheText).GetStr());
    SetDlgItemText(kLoadTablebases, GetUiMessageText(kTablebaseLoadText).GetStr());
    plat::SendMessage(GetDlgItem(kCacheSpin), plat::UDM_SETRANGE32, TablebaseSettings::kMinCacheMB,
                      TablebaseSettings::kMaxCacheMB);
    const bool program = target == TablebaseSettings::kProgram;
    plat::ShowWindow(GetDlgItem(kLoadTablebases), program ? plat::SW_SHOW : plat::SW_HIDE);
    settings.Read(iniFile, target);
    // Must be set before UpdateData(0) below, which copies it into the edit; otherwise the page
    // would show the minimum.
    cacheMB = settings.CacheMB;
    for (std::size_t n = 0; n < kFolders.size(); ++n)
        SetDlgItemText(kFolders[n], settings.Folders[n].GetStr());
    SetChecked(kLoadTablebases, program && chess.LoadTablebases);
    UpdateData(0);
    return 1;
}

void CTablebaseOptions::DoDataExchange(plat::CDataExchange* exchange) {
    plat::DDX_Text(exchange, kCache, cacheMB);
    plat::DDV_MinMaxInt(exchange, cacheMB, TablebaseSettings::kMinCacheMB,
                        TablebaseSettings::kMaxCacheMB);
}

// Takes the fields; false when the cache size is refused (the validation has told the user).
bool CTablebaseOptions::Store() {
    // A page that was never shown has no controls to read. It counts as stored, so OK does not
    // overwrite the ini file with blanks.
    if (!m_hWnd)
        return true;
    // Validation comes before the first assignment: a refused cache size leaves the folders, the
    // ini file and the load switch untouched.
    if (!UpdateData(1))
        return false;
    for (std::size_t n = 0; n < kFolders.size(); ++n)
        settings.Folders[n] = SString(plat::GetWindowText(GetDlgItem(kFolders[n])).c_str());
    settings.CacheMB = cacheMB;
    settings.Write(iniFile, target);
    if (target == TablebaseSettings::kProgram)
        chess.LoadTablebases = IsChecked(kLoadTablebases);
    return true;
}

plat::BOOL CTablebaseOptions::OnKillActive() {
    if (!Store())
        return 0;
    return OptionsPage::OnKillActive();
}

bool CTablebaseOptions::Apply() {
    return Store();
}

void CTablebaseOptions::StoreOnOk() {
    Store();
}

void CTablebaseOptions::Browse(std::size_t field) {
    SString folder(plat::GetWindowText(GetDlgItem(kFolders[field])).c_str());
    if (!chooseFolder || !chooseFolder(GetPlainMessageText(kTablebaseFolderText), folder))
        return;
    // The choice goes only into the edit; it reaches the settings when Store next runs.
    SetDlgItemText(kFolders[field], WithoutTrailingSeparator(folder).GetStr());
    MarkChanged(0);
}

plat::BOOL CTablebaseOptions::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    if (CommandCode(wParam) == plat::BN_CLICKED)
        for (std::size_t n = 0; n < kBrowse.size(); ++n)
            if (CommandId(wParam) == kBrowse[n]) {
                Browse(n);
                return 1;
            }
    return OptionsPage::OnCommand(wParam, lParam);
}
