#pragma once
// The text export sheet: six pages that set the export of games as text up, the first of them
// with the export file.
#include "platform/window/window.h"

#include <string>

class TextFileParams;

// Runs the sheet over the parent on the settings, opening on the page last active; true when
// the user confirmed (the pages then wrote their values).
bool RunTextExportOptions(plat::HWND parent, TextFileParams& params);
// Runs the sheet, whose format page names the export file. The file's extension sets the
// format bit of "FormatStatus" (an unknown extension becomes "rtf"; the deep-bracket bit
// stays) and "FileName" takes the file; a file that exists is replaced only when the user
// agrees. False when the sheet was cancelled or the user kept the file that exists.
bool ChooseTextExportFile(plat::HWND parent, TextFileParams& params);
// The format page's browse dialog on the path; the chosen path, or empty when cancelled.
std::string ChooseExportPath(plat::HWND parent, const std::string& path);
// The index of the page the next sheet opens on.
int GetTextExportStartPage();
