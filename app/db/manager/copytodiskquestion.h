#pragma once
// The dialog that installs a database from a removable disc, in the form the layers without
// windows use: the program installs the answerer that shows it; tests install one that edits
// the folder and target and picks copying, importing or cancelling.
#include "framework/base/direntry.h"

#include <functional>

class CopyToDiskQuestion {
public:
    // What the user chose.
    static constexpr int kImportGames = 0;
    static constexpr int kCopyFiles = 1;
    static constexpr int kCancelled = -1;

    // Edits the folder (copying) and the target (importing); answers one of the choices.
    using Answerer = std::function<int(const DirEntry& source, DirEntry& folder, DirEntry& target)>;

    // The dialog on the source with the proposed folder and import target (not owned).
    CopyToDiskQuestion(const DirEntry& source, DirEntry& folder, DirEntry& target)
        : source(source), folder(folder), target(target) {}
    // Shows the dialog; without an answerer it is cancelled and folder and target stay.
    int DoModal();
    // Installs the answerer (an empty one removes it).
    static void SetAnswerer(Answerer answerer);

private:
    const DirEntry& source;
    DirEntry& folder;
    DirEntry& target;
};
