#pragma once
// The database selection dialog in the form the layers without windows use: without an
// installed answerer the user-interface service's file chooser asks (the program's file
// dialog); tests install an answerer that picks a path or cancels.
#include "framework/base/direntry.h"

#include <functional>

class SelectDatabaseDialog {
public:
    // Modes: 0 open a native database, 1 open any database, 1025 open any database in the wide
    // form, 2 name a new file.
    static constexpr int kOpenNative = 0;
    static constexpr int kOpenAny = 1;
    static constexpr int kOpenAnyWide = 1025;
    static constexpr int kNewFile = 2;

    // Shows the dialog in the mode, starting at the path, and sets chosen; true when the user
    // confirmed a path.
    using Answerer = std::function<bool(int mode, const DirEntry& start, DirEntry& chosen)>;

    // The dialog in the mode, starting at the folder or file of start.
    SelectDatabaseDialog(int mode, const DirEntry& start) : mode(mode), start(start) {}
    // Shows the dialog; true when the user confirmed a path. Without an answerer the
    // user-interface service's file chooser asks (a new file is chosen to be saved).
    bool DoModal();
    // The path the user chose (empty before a confirmed DoModal).
    DirEntry Run() const { return chosen; }
    // Installs the answerer (an empty one removes it).
    static void SetAnswerer(Answerer answerer);

private:
    int mode;
    DirEntry start;
    DirEntry chosen;
};
