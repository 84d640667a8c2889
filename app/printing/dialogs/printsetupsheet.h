#pragma once
// The print setup sheet: the eight print-setup pages in one modal sheet that opens on the page
// last shown in this run of the program.
#include "platform/window/window.h"

class ChessPrintParams;
class TextFileParams;

// Runs the sheet over the parent on the print and text-export settings (the pages store their
// values on OK); true when the user confirmed. The page shown at the end, also after Cancel,
// is the next run's first page.
bool RunPrintSetupSheet(plat::HWND parent, ChessPrintParams& print, TextFileParams& text);
// The index of the page the next sheet opens on.
int GetPrintSetupStartPage();
