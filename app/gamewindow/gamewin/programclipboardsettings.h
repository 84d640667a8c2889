#pragma once
// ProgramClipboardSettings: the program's clipboard and text-export settings as the copies of a
// game window's kernel read them, each time anew; without the program the kernel's settings
// keep their values.
#include "app/game/kernel/clipboard/clipboardsettingssource.h"

class ProgramClipboardSettings final : public GameDocument::ClipboardSettingsSource {
public:
    void ReadClipboardSettings(KernelSettings& settings) override;
};
