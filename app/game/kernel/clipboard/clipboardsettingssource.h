#pragma once
// ClipboardSettingsSource: where a kernel's clipboard copies take the program's clipboard and
// text-export settings from. The window gives its kernel's transfer the source; without one the
// kernel's settings keep their values.
struct KernelSettings;

namespace GameDocument {

class ClipboardSettingsSource {
public:
    virtual ~ClipboardSettingsSource() = default;

    // Refreshes the clipboard and text-export values of the kernel's settings, asked before
    // each copy so that a changed option takes effect at once.
    virtual void ReadClipboardSettings(KernelSettings& settings) = 0;
};

} // namespace GameDocument
