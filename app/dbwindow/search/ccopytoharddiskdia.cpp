/*
 * Asks where the copy of a database goes, into a folder or onto an existing database, and hands
 * the answer back to the caller. AskCopyToHardDisk runs the dialog on its own copies of the paths
 * and writes them back only after OK. Inside, a click on a radio button goes through ShowChoice,
 * while both browse buttons pass their result to AcceptTarget, which probes the folder on disk
 * before a new path replaces the old one.
 */
#include "app/dbwindow/search/ccopytoharddiskdia.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/files/opticalmedium.h"
#include "app/core/texts/messagecatalog.h"
#include "app/core/window/dialoghost.h"
#include "app/db/manager/databasefilechoice.h"
#include "app/dbwindow/search/searchpagecontrols.h"
#include "app/dialogs/browseforfolder.h"
#include "platform/controls/buttoncontrol.h"

#include <array>
#include <filesystem>
#include <fstream>

namespace {

// "Copy": the title before the source's name; the choices' captions; the browser's title; the
// refusal of a target that cannot be written.
constexpr int kCopyToDiskTitle = 58;
constexpr int kAppendText = 1119;
constexpr int kIntoFolderText = 1848;
constexpr int kBrowseText = 337;
constexpr int kFolderTitle = 1846;
constexpr int kNotWritable = 1847;
// The dialog's help topic.
constexpr int kCopyToDiskHelp = 511;
// The file made and removed to learn whether a folder can be written.
constexpr const char* kProbeName = ".ardenix-write-test";

} // namespace

CCopyToHardDiskDia::CCopyToHardDiskDia(plat::CWnd* parent, const DirEntry& source,
                                       const DirEntry& folder, const DirEntry& database)
    : RZDialog(kTemplate, parent), source(source), folder(folder), database(database) {
    SetHelpContext(kCopyToDiskHelp);
}

// Finds out by really making a file, because a read-only disk or missing rights may show up only
// then. The tests that need no writing come first, so no probe is made for an empty path, an
// optical medium or a path that is no directory.
bool CCopyToHardDiskDia::IsWritableFolder(const DirEntry& folder) {
    const std::string path = folder.GetFull().GetStr();
    std::error_code error;
    if (path.empty() || IsOnOpticalMedium(folder.GetFull()) ||
        !std::filesystem::is_directory(path, error))
        return false;
    const std::filesystem::path probe = std::filesystem::path(path) / kProbeName;
    bool made = false;
    {
        // The inner block closes the stream before the removal, since Windows normally refuses to
        // delete a file that is still held open.
        std::ofstream file(probe);
        made = file.good();
    }
    std::filesystem::remove(probe, error);
    return made;
}

plat::BOOL CCopyToHardDiskDia::OnInitDialog() {
    RZDialog::OnInitDialog();
    SetDlgItemText(kFolder, folder.GetFull().GetStr());
    SetDlgItemText(kDatabase, database.GetFull().GetStr());
    std::error_code error;
    // An empty path counts as no database without asking the file system. The append choice is
    // then disabled and keeps the caption of its template.
    const bool exists = database.GetFull().Len() != 0 &&
                        std::filesystem::exists(database.GetFull().GetStr(), error);
    if (exists)
        SetDlgItemText(kAppend, std::string(GetPlainMessageText(kAppendText).GetStr()) + " " +
                                    database.GetName().GetStr());
    plat::EnableWindow(GetDlgItem(kAppend), exists);
    SetDlgItemText(kIntoFolder, GetPlainMessageText(kIntoFolderText).GetStr());
    for (const int button : {kChooseFolder, kChooseDatabase})
        SetDlgItemText(button, GetPlainMessageText(kBrowseText).GetStr());
    plat::SetWindowText(m_hWnd, std::string(GetPlainMessageText(kCopyToDiskTitle).GetStr()) + ": " +
                                    source.GetName().GetStr());
    // The folder choice can be taken even when there is no database to append to. ShowChoice also
    // enables the browse button that belongs to it.
    ShowChoice(kFolderIndex);
    return 1;
}

// Keeps the stored choice, the two radio marks and the enabled browse button in step, so a change
// of choice should go through here.
void CCopyToHardDiskDia::ShowChoice(int index) {
    choice = index;
    searchpage::SetChecked(*this, kAppend, index == kAppendIndex);
    searchpage::SetChecked(*this, kIntoFolder, index == kFolderIndex);
    plat::EnableWindow(GetDlgItem(kChooseFolder), index == kFolderIndex);
    plat::EnableWindow(GetDlgItem(kChooseDatabase), index == kAppendIndex);
}

// For a folder both arguments are the same entry; for a database the second is the folder it lies
// in, so the database file itself is not opened here. The refusal stands even when there is no
// feedback manager to show the error.
bool CCopyToHardDiskDia::AcceptTarget(const DirEntry& path, const DirEntry& itsFolder) const {
    if (path.GetFull().Len() != 0 && IsWritableFolder(itsFolder))
        return true;
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowError(kNotWritable);
    return false;
}

void CCopyToHardDiskDia::ChooseFolder() {
    // The browser works on a copy, so a refused folder leaves both the member and the shown text
    // as they were.
    DirEntry chosen = folder;
    BrowseForFolder(GetPlainMessageText(kFolderTitle), chosen);
    if (!AcceptTarget(chosen, chosen))
        return;
    folder = chosen;
    SetDlgItemText(kFolder, folder.GetFull().GetStr());
    plat::BringWindowToTop(m_hWnd);
    GotoDlgCtrl(GetDlgItem(plat::IDOK));
}

void CCopyToHardDiskDia::ChooseDatabase() {
    DatabaseFileChoice chooser(DatabaseFileChoice::kOpenAny, database);
    if (!chooser.DoModal())
        return;
    const DirEntry chosen = chooser.Run();
    if (!AcceptTarget(chosen, chosen.GetPath()))
        return;
    database = chosen;
    SetDlgItemText(kDatabase, database.GetFull().GetStr());
    plat::BringWindowToTop(m_hWnd);
    GotoDlgCtrl(GetDlgItem(plat::IDOK));
}

plat::BOOL CCopyToHardDiskDia::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    const int id = static_cast<int>(wParam & 0xFFFF);
    const int code = static_cast<int>((wParam >> 16) & 0xFFFF);
    if (code != plat::BN_CLICKED)
        return RZDialog::OnCommand(wParam, lParam);
    switch (id) {
    case kAppend:
        ShowChoice(kAppendIndex);
        return 1;
    case kIntoFolder:
        ShowChoice(kFolderIndex);
        return 1;
    case kChooseFolder:
        ChooseFolder();
        return 1;
    case kChooseDatabase:
        ChooseDatabase();
        return 1;
    default:
        return RZDialog::OnCommand(wParam, lParam);
    }
}

void CCopyToHardDiskDia::OnOK() {
    // The radio marks decide, and whatever is not append counts as the folder. This comes before
    // the base call, which ends the dialog.
    choice = searchpage::IsChecked(*this, kAppend) ? kAppendIndex : kFolderIndex;
    RZDialog::OnOK();
}

int AskCopyToHardDisk(const DirEntry& source, DirEntry& folder, DirEntry& database) {
    // Without an active frame the dialog runs with no parent.
    plat::CWnd frame(GetDialogHost().ActiveFrame());
    CCopyToHardDiskDia dialog(frame.m_hWnd ? &frame : nullptr, source, folder, database);
    if (dialog.DoModal() != plat::IDOK)
        return -1;
    folder = dialog.GetFolder();
    database = dialog.GetDatabase();
    return dialog.GetChoice();
}
