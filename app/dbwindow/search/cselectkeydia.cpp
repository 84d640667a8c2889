/*
 * Asks which key to install and folds the answer into one number. The radio buttons give choices 0
 * to 2 when OK is pressed, while the key-file button ends the dialog at once with choice 3 and the
 * path in the caller's DirEntry. AskKeyInstall adds 1, which keeps 0 free for cancel.
 */
#include "app/dbwindow/search/cselectkeydia.h"

#include "app/core/window/dialoghost.h"
#include "app/db/manager/keyfiles.h"
#include "app/dbwindow/search/searchpagecontrols.h"
#include "app/settings/chessparams.h"
#include "app/settings/settingssets.h"
#include "framework/base/direntry.h"
#include "platform/controls/buttoncontrol.h"

namespace {

// The dialog's help topic.
constexpr int kSelectKeyHelp = 508;

} // namespace

CSelectKeyDia::CSelectKeyDia(plat::CWnd* parent, std::uint32_t low, std::uint32_t high,
                             DirEntry& chosen)
    : RZDialog(kTemplate, parent), chosen(chosen),
      keyKind(static_cast<std::uint64_t>(high) << 32 | low) {
    SetHelpContext(kSelectKeyHelp);
}

plat::BOOL CSelectKeyDia::OnInitDialog() {
    RZDialog::OnInitDialog();
    choice = 1;
    for (std::size_t index = 0; index < kRadios.size(); ++index)
        searchpage::SetChecked(*this, kRadios[index], static_cast<int>(index) == choice);
    return 1;
}

void CSelectKeyDia::ChooseKeyFile() {
    // Settings may be absent: the chooser then gets an empty folder and the new path is not
    // remembered.
    ChessParams* chess = GetChessSettings();
    const SString folder = chess != nullptr ? chess->LastCopy.GetFull() : SString();
    SString path;
    if (AskKeyFile(keyKind, folder, path)) {
        chosen = DirEntry(path);
        if (chess != nullptr)
            chess->LastCopy = chosen.GetPath();
        choice = kChosenFile;
        EndDialog(plat::IDOK);
        return;
    }
    // Reached only when no file was confirmed; the dialog stays open with its choice unchanged.
    plat::BringWindowToTop(m_hWnd);
}

plat::BOOL CSelectKeyDia::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    const int id = static_cast<int>(wParam & 0xFFFF);
    const int code = static_cast<int>((wParam >> 16) & 0xFFFF);
    if (code == plat::BN_CLICKED && id == kKeyFile) {
        ChooseKeyFile();
        return 1;
    }
    return RZDialog::OnCommand(wParam, lParam);
}

void CSelectKeyDia::OnOK() {
    // The buttons are read before the base call ends the dialog. If none is checked, choice keeps
    // its earlier value.
    for (std::size_t index = 0; index < kRadios.size(); ++index)
        if (searchpage::IsChecked(*this, kRadios[index]))
            choice = static_cast<int>(index);
    RZDialog::OnOK();
}

int AskKeyInstall(plat::CWnd* parent, std::uint32_t low, std::uint32_t high, DirEntry& chosen) {
    // Declared at function level because parent may point to it until DoModal returns.
    plat::CWnd frame(GetDialogHost().ActiveFrame());
    if (parent == nullptr && frame.m_hWnd)
        parent = &frame;
    CSelectKeyDia dialog(parent, low, high, chosen);
    return dialog.DoModal() == plat::IDOK ? 1 + dialog.GetChoice() : 0;
}
