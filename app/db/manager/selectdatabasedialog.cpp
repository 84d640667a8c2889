/*
 * Asks for a database path through the installed answerer or, without one, through the file
 * chooser; either way a confirmed path ends up in chosen, where Run picks it up.
 */
#include "app/db/manager/selectdatabasedialog.h"

#include "platform/system/uiservice.h"

#include <string>
#include <vector>

namespace {

// The static is built on first use, so an answerer can be installed at whatever moment of program
// start.
SelectDatabaseDialog::Answerer& InstalledSelectDatabaseAnswerer() {
    static SelectDatabaseDialog::Answerer answerer;
    return answerer;
}

// The files each mode offers: native databases only, or every kind the program opens.
std::vector<plat::FileFilter> FiltersOf(int mode) {
    if (mode == SelectDatabaseDialog::kOpenNative || mode == SelectDatabaseDialog::kNewFile)
        return {{"Native databases", "*.rzh"}};
    return {{"Databases", "*.rzh *.rzf *.pgn *.rtg"},
            {"Native databases", "*.rzh"},
            {"PGN files", "*.pgn"},
            {"Opening books", "*.rtg"}};
}

} // namespace

bool SelectDatabaseDialog::DoModal() {
    const SelectDatabaseDialog::Answerer& answerer = InstalledSelectDatabaseAnswerer();
    if (answerer)
        return answerer(mode, start, chosen);
    std::string path = start.GetFull().GetStr();
    // path carries the starting place in and the choice out. A confirmed but empty path counts as
    // a cancel and leaves chosen unchanged.
    if (!plat::GetUiService().ChooseFile(nullptr, mode != kNewFile, FiltersOf(mode), path) ||
        path.empty())
        return false;
    chosen = DirEntry(SString(path.c_str()));
    return true;
}

void SelectDatabaseDialog::SetAnswerer(Answerer answerer) {
    InstalledSelectDatabaseAnswerer() = std::move(answerer);
}
