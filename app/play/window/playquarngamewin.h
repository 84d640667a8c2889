#pragma once
// PlayQuarnGameWin: the product's play window, the window of the product's play frame, and
// NullPlayQuarnGameWin, the invisible play window the product's frame manager answers when no
// play frame shows the kernel asked about.
#include "app/play/window/playgamewin.h"

class PlayQuarnGameWin : public PlayGameWin {
public:
    using PlayGameWin::PlayGameWin;
};

// The invisible play window: it has no frame, no parent, no kernel and no board.
class NullPlayQuarnGameWin : public PlayQuarnGameWin {
public:
    NullPlayQuarnGameWin() : PlayQuarnGameWin(nullptr, nullptr) {}
};
