#pragma once
// The media panes' commands that the game frames and the lobby both offer, each declared once:
// the game window's Encoder and Streaming toggles take these declarations, and the lobby's take
// them with the tool tips of its own (the command's text). They sit here, below the game
// window's commands, because the lobby's frame is the shell's.
#include "app/shell/command.h"

struct MediaPaneCommands {
    static constexpr CommandDeclaration kEncoder{"Encoder", 40421, 2693, 2732, 120, false};
    static constexpr CommandDeclaration kStreaming{"Streaming", 40412, 2628, 2731, 121, false};
};
