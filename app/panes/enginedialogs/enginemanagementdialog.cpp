/*
 * Shows two engine lists in list boxes and keeps, for each box, a vector of engine files in the
 * same line order. Filling and moving both insert a file at the line number the box reports, so a
 * line number is enough to find its file. The vectors as first filled are kept beside the edited
 * ones, and OK passes both pairs on together.
 */
#include "app/panes/enginedialogs/enginemanagementdialog.h"

#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/dialogcommand.h"
#include "app/dialogs/entry/resourcehandleswitch.h"
#include "app/engines/inactiveenginelist.h"
#include "app/panes/enginedialogs/installedenginefolders.h"
#include "platform/controls/listboxcontrol.h"

#include <string>

namespace {

constexpr int kMgmtCaptionText = 157;
constexpr int kMgmtActiveText = 158;
constexpr int kMgmtInactiveText = 159;

// The file that stands for an engine: its description when it has one, else its program.
SString EngineFile(const EngineList& engines, int index) {
    const SString ini = engines.GetIniPath(index);
    return ini.Len() != 0 ? ini : engines.GetPath(index);
}

// Takes two messages: the first asks for the length, the second fills a buffer of that size. A
// negative length means there is no such line and gives an empty string.
std::string LineTextMgmt(plat::HWND list, int line) {
    const auto length = plat::SendMessage(list, plat::LB_GETTEXTLEN, line, 0);
    if (length < 0)
        return {};
    // LB_GETTEXT also writes a terminating null, so the buffer has one character more than the
    // length, and the resize below drops it again.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    plat::SendMessage(list, plat::LB_GETTEXT, line, reinterpret_cast<plat::LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

} // namespace

CEngineManagementDia::CEngineManagementDia(plat::CWnd* parent, const EngineList::Folders& folders)
    : RZDialog(kTemplate, parent), folders(folders), activeEngines(true, false, folders),
      inactiveEngines(true, true, folders) {}

plat::BOOL CEngineManagementDia::OnInitDialog() {
    RZDialog::OnInitDialog();
    plat::SetWindowText(m_hWnd, GetPlainMessageText(kMgmtCaptionText).GetStr());
    SetDlgItemText(kActiveLabel, GetUiMessageText(kMgmtActiveText).GetStr());
    SetDlgItemText(kInactiveLabel, GetUiMessageText(kMgmtInactiveText).GetStr());
    Fill(kActive, activeEngines, activeFiles);
    Fill(kInactive, inactiveEngines, inactiveFiles);
    // Copied after both fills and before any move, so these hold the state that OnOK passes as the
    // starting point.
    activeAtStart = activeFiles;
    inactiveAtStart = inactiveFiles;
    return 1;
}

// Expects an empty box and an empty vector, as line numbers and vector positions must start out
// equal.
void CEngineManagementDia::Fill(int list, const EngineList& engines, std::vector<SString>& files) {
    const plat::HWND box = GetDlgItem(list);
    for (int index = 0; index < engines.Count(); ++index) {
        const auto line =
            plat::SendMessage(box, plat::LB_ADDSTRING, 0,
                              reinterpret_cast<plat::LPARAM>(engines.GetName(index).GetStr()));
        if (line < 0)
            continue;
        files.insert(files.begin() +
                         std::min<std::size_t>(static_cast<std::size_t>(line), files.size()),
                     EngineFile(engines, index));
    }
}

void CEngineManagementDia::MoveSelected(int fromList, std::vector<SString>& from, int toList,
                                        std::vector<SString>& to) {
    const plat::HWND source = GetDlgItem(fromList);
    const auto line = plat::SendMessage(source, plat::LB_GETCURSEL, 0, 0);
    // With nothing selected LB_GETCURSEL answers a negative number, and the move does nothing.
    if (line < 0 || static_cast<std::size_t>(line) >= from.size())
        return;
    // Text and file are both taken before their line is erased, since neither can be read from the
    // source afterwards.
    const std::string text = LineTextMgmt(source, static_cast<int>(line));
    plat::SendMessage(source, plat::LB_DELETESTRING, line, 0);
    const SString file = from[static_cast<std::size_t>(line)];
    from.erase(from.begin() + line);
    const auto added = plat::SendMessage(GetDlgItem(toList), plat::LB_ADDSTRING, 0,
                                         reinterpret_cast<plat::LPARAM>(text.c_str()));
    // The file follows the line the target box chose. If adding failed, the file still goes to the
    // end of the vector, so it is not lost from both lists.
    const std::size_t at =
        added < 0 ? to.size() : std::min(static_cast<std::size_t>(added), to.size());
    to.insert(to.begin() + static_cast<std::ptrdiff_t>(at), file);
}

plat::BOOL CEngineManagementDia::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    const int id = CommandId(wParam);
    const unsigned code = CommandCode(wParam);
    const bool deactivate = (id == kDeactivate && code == plat::BN_CLICKED) ||
                            (id == kActive && code == plat::LBN_DBLCLK);
    const bool activate = (id == kActivate && code == plat::BN_CLICKED) ||
                          (id == kInactive && code == plat::LBN_DBLCLK);
    if (deactivate)
        MoveSelected(kActive, activeFiles, kInactive, inactiveFiles);
    if (activate)
        MoveSelected(kInactive, inactiveFiles, kActive, activeFiles);
    // The command counts as handled even when no line was selected and nothing moved.
    if (deactivate || activate)
        return 1;
    return RZDialog::OnCommand(wParam, lParam);
}

void CEngineManagementDia::OnOK() {
    InactiveEngineList::Apply({activeFiles, inactiveFiles, activeAtStart, inactiveAtStart},
                              folders.userUci, folders.userEngine);
    RZDialog::OnOK();
}

bool RunEngineManagementDialog(plat::CWnd* parent) {
    // Declared before the dialog so that it stays in force while the dialog is built and run, and
    // ends after it.
    ResourceHandleSwitch resources;
    CEngineManagementDia dialog(parent, InstalledEngineFolders());
    return dialog.DoModal() == plat::IDOK;
}
