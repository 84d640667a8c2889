#pragma once
// Which edition descriptor the program runs with. An edition is named either by the GUI
// version index kept in the main settings file (group "GUIVersion", key "Version") or by a
// start word on the command line. Index 0 and the word "ardenix" are this program; the other
// five entries of the table name editions the shell leaves room for, which run as this
// program until they get descriptors of their own.
#include "framework/base/sstring.h"

#include <memory>

class ShellVersion;

// Number of entries of the GUI edition table; larger indexes read the last entry.
constexpr int kGuiEditionCount = 6;
// Edition code of this program.
constexpr int kArdenixEditionCode = 30;
// The start word that names this program's edition (compared in lower case).
inline constexpr const char* kArdenixStartWord = "ardenix";

// The edition code that the index selects: the table entry, the last one for 6 and more, the
// first one for a negative index.
int GetEditionCodeOfIndex(int index);
// Stores the index as the GUI version index and creates the descriptor of its edition code.
// The edition file is not read here; the start-up path does that.
std::unique_ptr<ShellVersion> CreateEditionByIndex(int index);
// The descriptor that the start word names (in any letter case), with its edition file read;
// null for a word that names no edition. The GUI version index stays as it was.
std::unique_ptr<ShellVersion> CreateEditionByWord(const SString& word);
