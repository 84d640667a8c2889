#pragma once
// The playing-mode dialog until its window comes: it offers the own player's playing-mode
// settings to what a caller installed (the program's window, or a test's script) and is
// cancelled when nothing is installed. On OK the automatic accepts and challenges count only in
// computer mode, and the further flag keeps its value.
#include "app/online/models/localplayeritem.h"

#include <functional>

class CServerPlayingModeDia {
public:
    // The installed form: edits the offered settings; true for OK.
    using Form = std::function<bool(PlayingModeSettings&)>;

    explicit CServerPlayingModeDia(LocalPlayerItem& own) : own_(own) {}

    // Runs the form over a copy of the settings; on OK the copy becomes the own player's.
    bool DoModal();

    // The installed form (none: every run is cancelled).
    static Form& InstalledForm();

private:
    LocalPlayerItem& own_;
};
