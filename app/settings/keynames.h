#pragma once
// The texts of shortcuts (SHIFT+CTRL+F5, "]") for the keyboard file and the shortcut dialog.
#include "app/settings/shortcutkey.h"
#include "framework/base/sstring.h"

#include <array>

// The 27 names of modifiers and named keys: 0-2 Shift, Ctrl, Alt; 3-10 the cursor keys
// 0x400-0x407; 11-26 the keys 0x500-0x50F. The keyboard file always uses the fixed English
// names; the shortcut dialog uses the localized ones.
class KeyNames {
public:
    static constexpr int kNameCount = 27;

    // The fixed English names, or (localized) the framework's key names for the modifiers,
    // the cursor keys and RETURN to DELETE, English for the rest.
    explicit KeyNames(bool localized = false);

    // "SHIFT+CTRL+ALT+key" in that order for a shortcut with a key, the character for one
    // without, empty for an empty shortcut. A key of no known group or index adds nothing.
    SString KeyToText(const ShortcutKey& shortcut) const;
    // The shortcut a text names: tokens between "+" (upper-cased unless localized) set
    // modifiers or the key, the last key wins; a one-character text without a key is a
    // character shortcut. Anything else gives an empty shortcut; never fails.
    ShortcutKey TextToKey(const SString& text) const;
    // Each non-empty "+"-separated token with its first character upper case and the rest
    // lower case (SHIFT+CTRL+F5 gives Shift+Ctrl+F5).
    static SString ToDisplayCase(const SString& text);

    // The name at the index (0 to 26).
    const SString& GetName(int index) const { return names_[index]; }

private:
    std::array<SString, kNameCount> names_;
    bool localized_;
};
