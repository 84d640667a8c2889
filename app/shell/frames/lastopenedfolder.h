#pragma once
// Where the file dialogs of File › Open and Open Database start: the folder the user last
// opened a file from in this run of the program, with either of them or from the command line.
// The folder is also kept in the chess settings' "LastOpen", where File › Open finds it in the
// next run.
#include <string>

// The folder the user last opened a file from in this run; empty before the first or when the
// folder is gone.
std::string LastOpenedFolder();
// Remembers the folder of the file (a relative path counts from the working folder).
void RememberOpenedFile(const std::string& path);
