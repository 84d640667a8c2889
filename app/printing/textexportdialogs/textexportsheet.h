#pragma once
// The text export sheet: six pages that set the export of games as text up, and the choice of
// the export file that follows it.
#include "platform/window/window.h"

#include <string>

class TextFileParams;

// Runs the sheet over the parent on the settings, opening on the page last active; true when
// the user confirmed (the pages then wrote their values).
bool RunTextExportOptions(plat::HWND parent, TextFileParams& params);
// Runs the sheet, then the save dialog for the export file with the current format's filter
// first. A confirmed file sets "FormatStatus" to the one bit of its extension (an unknown
// extension becomes "rtf") and "FileName" to the file; false when either was cancelled.
bool ChooseTextExportFile(plat::HWND parent, TextFileParams& params);
// The format page's browse dialog on the path; the chosen path, or empty when cancelled.
std::string ChooseExportPath(plat::HWND parent, const std::string& path);
// The index of the page the next sheet opens on.
int GetTextExportStartPage();
