/*
 * Lets the installed form edit a copy of the own player's settings, so a cancelled run changes
 * nothing.
 */
#include "app/online/lobby/serverplayingmodedia.h"

bool CServerPlayingModeDia::DoModal() {
    const Form& form = InstalledForm();
    const PlayingModeSettings& stored = own_.modeSettings;
    PlayingModeSettings edited = stored;
    // The form shows automatic accepts as on only while the user takes games.
    edited.autoAccept = stored.autoAccept && !stored.paused;
    if (!form || !form(edited))
        return false;
    // Outside computer mode accepts are cleared, while challenges return to their stored value,
    // dropping the form's edit.
    if (edited.mode != PlayingModeSettings::kComputer) {
        edited.autoAccept = false;
        edited.autoChallenge = stored.autoChallenge;
    }
    // stored refers to own_.modeSettings itself, so read it before the assignment below overwrites
    // it.
    edited.furtherFlag = stored.furtherFlag;
    own_.modeSettings = edited;
    return true;
}

// Callers install a form by assigning through this reference; all dialogs share it.
CServerPlayingModeDia::Form& CServerPlayingModeDia::InstalledForm() {
    static Form form;
    return form;
}
