/*
 * Builds three file choosers on the shared SelectFileDialog base that differ in their default
 * extension and filter. The caller's mode becomes an open or save option before the base is
 * constructed; the constructor bodies then add the extension and filter, so a chooser is ready to
 * run once constructed.
 */
#include "app/onlinedialogs/events/tournamentfilechoosers.h"

#include "app/core/texts/messagecatalog.h"

namespace {

constexpr int kTournamentFilesText = 2316;
constexpr int kPairingProgramFilesText = 3442;

// A mode other than kChooseToSave opens, so an unexpected value such as 0 gives OpenFile.
int ChooserOptions(int mode) {
    return mode == kChooseToSave ? FileDialog::SaveFile : FileDialog::OpenFile;
}

} // namespace

SelectTournamentDialog::SelectTournamentDialog(plat::HWND parent, int mode, const DirEntry& start)
    : SelectFileDialog(parent, ChooserOptions(mode), start) {
    SetDefaultExtension(SString("online-tourn"));
    AddFilter(GetPlainMessageText(kTournamentFilesText), SString("*.online-tourn"));
}

SelectPairingPlayersDialog::SelectPairingPlayersDialog(plat::HWND parent, int mode,
                                                       const DirEntry& start)
    : SelectFileDialog(parent, ChooserOptions(mode), start) {
    SetDefaultExtension(SString("lst"));
    AddFilter(GetPlainMessageText(kPairingProgramFilesText), SString("*.lst"));
}

SelectPairingsFileDialog::SelectPairingsFileDialog(plat::HWND parent, int mode,
                                                   const DirEntry& start)
    : SelectFileDialog(parent, ChooserOptions(mode), start) {
    SetDefaultExtension(SString("txt"));
    AddFilter(GetPlainMessageText(kPairingProgramFilesText), SString("*.txt"));
}
