#pragma once
// Dialog descriptions: the layout of a dialog as a small text file of the resource folder,
// "dialogs/<id>.dlg". Lines (blank lines and lines starting with '#' are skipped):
//   CAPTION "Options"
//   SIZE 200 120                              width and height in dialog units
//   FONT 8 "MS Sans Serif"                    point size and face
//   STYLE WS_CHILD                            optional style bits of the dialog (WS_CHILD: a
//                                             dialog inside its parent, such as a page)
//   CONTROL "Button" 1 "OK" 10 100 50 14 BS_DEFPUSHBUTTON | WS_TABSTOP
//            class   id text  x  y   w  h  style (names or numbers joined by '|')
// Texts are in double quotes with \" and \\ escapes. The reader trusts nothing: a line it
// does not understand, a number out of range, too many controls or an oversized file make
// the whole description invalid.
#include "platform/window/window.h"

#include <string>
#include <vector>

namespace plat {

// One control of a description; the rectangle is in dialog units.
struct DialogItemTemplate {
    std::string className;
    int id = 0;
    std::string text;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    DWORD style = 0;
};

// A whole description.
struct DialogTemplate {
    std::string caption;
    int cx = 0;
    int cy = 0;
    int pointSize = 8;
    std::string faceName = "MS Sans Serif";
    DWORD style = 0;
    std::vector<DialogItemTemplate> items;
};

// The reader's limits: the file, one text, the controls and any coordinate.
constexpr std::size_t DialogTemplateMaxBytes = 256 * 1024;
constexpr std::size_t DialogTemplateMaxText = 1024;
constexpr std::size_t DialogTemplateMaxItems = 512;
constexpr int DialogTemplateMaxUnits = 4000;

// Reads a description; false (and `result` untouched) when anything is wrong with it or it
// has no SIZE line.
bool ParseDialogTemplate(const std::string& text, DialogTemplate* result);
// Reads "dialogs/<id>.dlg" of the dialog resource folder; false when missing or invalid.
bool LoadDialogTemplate(unsigned id, DialogTemplate* result);
// The folder descriptions are read from: the one set last, or the program's resource folder
// (resources.h) while none is set.
std::string GetDialogResourceFolder();
// Sets the folder descriptions are read from (empty: the program's resource folder again);
// answers the folder set before (empty when none was).
std::string SetDialogResourceFolder(const std::string& folder);

} // namespace plat
