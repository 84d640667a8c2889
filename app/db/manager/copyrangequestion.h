#pragma once
// The dialog that asks which range of games a copy takes, in the form the layers without
// windows use: the program installs the answerer that shows it; tests install one that edits
// the range and confirms or cancels.
#include <functional>

class GameCopyOptions;

class CopyRangeQuestion {
public:
    // Edits the options' first and last game; true when confirmed.
    using Answerer = std::function<bool(GameCopyOptions& options)>;

    // The dialog over the parent window (may be null) on the options (not owned).
    CopyRangeQuestion(void* parent, GameCopyOptions& options) : options(options) {}
    // Shows the dialog; on OK the options' parameters classify into every key kind. True when
    // confirmed; without an answerer it is cancelled and the options stay as they were.
    bool DoModal();
    // Installs the answerer (an empty one removes it).
    static void SetAnswerer(Answerer answerer);

private:
    GameCopyOptions& options;
};
