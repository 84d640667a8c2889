#pragma once
// LevelWindow: the status-bar window of a game frame that names the time control while the
// clock is shown in its own pane. It is a centred text of its own kind; its background is a
// plain colour taken from the window design's texture, so that the text reads on any picture.
#include "app/toolkit/widgets/centeredtext.h"

class OutputDevice;
class Texture;

class LevelWindow : public CenteredText {
public:
    // A borderless centred text on the parent.
    explicit LevelWindow(Window* parent) : CenteredText(parent, false) {}

    // The device's background brush becomes a solid brush of the texture's colour on that
    // device (a picture gives its average colour).
    static void SetBackgroundFromTexture(OutputDevice& device, Texture& texture);
};
