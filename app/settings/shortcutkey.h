#pragma once
// One keyboard shortcut of a command: a key with its modifiers, or a typed character.
#include "framework/window/inputevent.h"

#include <cstdint>

// A key code (bits 0-11 the key, 12-14 Shift, Ctrl, Alt; no key function) or a character
// that triggers the command instead of a key ("]" for example). Empty when it has neither.
class ShortcutKey {
public:
    // The empty shortcut.
    ShortcutKey() = default;
    // A key with modifiers (0x1000 Shift, 0x2000 Ctrl, 0x4000 Alt) and a character.
    ShortcutKey(std::uint16_t codeWithModifiers, std::int32_t character)
        : keyCode(static_cast<std::uint16_t>(codeWithModifiers & 0x0fff),
                  static_cast<std::uint16_t>(codeWithModifiers & 0x7000)),
          character(character) {}

    // Whether the code names a key (bits 0-11 not zero).
    bool HasKey() const { return keyCode.GetCode() != 0; }
    // Whether the shortcut has neither key nor character.
    bool IsEmpty() const { return !HasKey() && character == 0; }
    // The key with its modifier bits.
    std::uint16_t GetFullCode() const {
        return static_cast<std::uint16_t>(keyCode.GetCode() | keyCode.GetModifier());
    }
    // Whether a key event triggers this shortcut: an equal key code when the shortcut has a
    // key, else an equal character.
    bool Matches(const KeyEvent& event) const {
        if (HasKey())
            return keyCode == event.GetKeyCode();
        return character != 0 && character == static_cast<std::int32_t>(
                                                  static_cast<unsigned char>(event.GetCharCode()));
    }
    bool operator==(const ShortcutKey& other) const {
        return GetFullCode() == other.GetFullCode() && character == other.character;
    }

    KeyCode keyCode;
    std::int32_t character = 0;
};
