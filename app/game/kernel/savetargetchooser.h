#pragma once
// SaveTargetChooser: how the frame that holds a game kernel's window asks the user for the
// database a game is saved into. A kernel without one saves into no chosen database: the choice
// counts as cancelled.

class DirEntry;

class SaveTargetChooser {
public:
    virtual ~SaveTargetChooser() = default;

    // The path of the target database, starting in the folder (title message 1583); false
    // cancels.
    virtual bool AskTargetPath(const DirEntry& folder, DirEntry& chosen) = 0;
};
