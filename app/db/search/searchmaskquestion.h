#pragma once
// The search-mask dialog over a game search mask, in the form the layers without windows use:
// the program installs the answerer that shows the dialog; tests install one that edits the
// mask and confirms or cancels.
#include "framework/base/sstring.h"

#include <functional>

class GameSearchMask;

class SearchMaskQuestion {
public:
    // Edits the mask (shown with the mode and text); true when confirmed.
    using Answerer = std::function<bool(GameSearchMask& mask, int mode, const SString& text)>;

    // The dialog on the mask (not owned) with the caller's mode and text.
    SearchMaskQuestion(GameSearchMask& mask, int mode, const SString& text)
        : mask(mask), mode(mode), text(text) {}
    // Shows the dialog; true when the user confirmed. Without an answerer it is cancelled and
    // the mask stays as it was.
    bool DoModal();
    // Installs the answerer (an empty one removes it).
    static void SetAnswerer(Answerer answerer);

private:
    GameSearchMask& mask;
    int mode;
    SString text;
};
