#include "framework/window/inputevent.h"

#include "framework/window/window.h"
#include "platform/window/window.h"

#include <array>
#include <cctype>
#include <string>

namespace {

// The key combination of each function; 0 where a function has none.
constexpr std::array<std::uint16_t, 19> FunctionKeys = {
    0,                          // none
    0x20D | KeyMod1,            // Ctrl+N
    0x20E | KeyMod1,            // Ctrl+O
    0x212 | KeyMod1,            // Ctrl+S
    0,                          // none
    0x20F | KeyMod1,            // Ctrl+P
    0x303 | KeyMod1,            // Ctrl+F4
    0x303 | KeyMod2,            // Alt+F4
    0x217 | KeyMod1,            // Ctrl+X
    0x202 | KeyMod1,            // Ctrl+C
    0x215 | KeyMod1,            // Ctrl+V
    0x219 | KeyMod1,            // Ctrl+Z
    0,                          // none
    0x506,                      // Delete
    0,                          // none
    0x205 | KeyMod1,            // Ctrl+F
    0x205 | KeyMod1 | KeyShift, // Ctrl+Shift+F
    0x500 | KeyMod2,            // Alt+Return
    0,                          // none
};

// The virtual key of a key value whose name the keyboard gives; 0 for others.
int VirtualKeyOf(std::uint16_t key) {
    const int index = key & 0xFF;
    switch (key & 0xF00) {
    case 0x100:
        return index <= 9 ? '0' + index : 0;
    case 0x200:
        return index <= 25 ? 'A' + index : 0;
    case 0x300:
        return index <= 23 ? 0x70 + index : 0;
    case 0x400: {
        static constexpr int cursor[] = {0x28, 0x26, 0x25, 0x27, 0x24, 0x23, 0x21, 0x22};
        return index < 8 ? cursor[index] : 0;
    }
    case 0x500: {
        static constexpr int misc[] = {0x0D, 0x1B, 0x09, 0x08, 0x20, 0x2D, 0x2E};
        return index < 7 ? misc[index] : 0;
    }
    default:
        return 0;
    }
}

void AppendPart(std::string& text, const std::string& part) {
    if (!text.empty())
        text += '+';
    text += part;
}

// Lower case, then upper case the first character and each one after a blank, "+", "-" or "."
// standing at the second position or later.
void Capitalise(std::string& text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    for (std::size_t i = 1; i + 1 < text.size(); ++i) {
        const char c = text[i];
        if (c == ' ' || c == '+' || c == '-' || c == '.')
            text[i + 1] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i + 1])));
    }
}

} // namespace

MouseEvent::MouseEvent(Window* owner) : position(0, 0), window(owner) {}

MouseEvent::MouseEvent(Window* owner, Point at) : position(at), window(owner) {}

Point MouseEvent::GetScreenPosPixel() const {
    return window ? window->OutputToScreenPixel(position) : position;
}

KeyCode::KeyCode(std::uint16_t keyCode, std::uint16_t modifier)
    : code(static_cast<std::uint16_t>(keyCode | modifier)) {}

KeyCode::KeyCode(std::uint16_t keyCode, int shift, int ctrl, int alt) : code(keyCode) {
    if (shift)
        code |= KeyShift;
    if (ctrl)
        code |= KeyMod1;
    if (alt)
        code |= KeyMod2;
}

KeyCode::KeyCode(KeyFuncType keyFunction) : function(keyFunction) {
    if (keyFunction >= 0 && static_cast<std::size_t>(keyFunction) < FunctionKeys.size())
        code = FunctionKeys[static_cast<std::size_t>(keyFunction)];
}

bool KeyCode::operator==(const KeyCode& other) const {
    if (IsFunction() || other.IsFunction())
        return function == other.function;
    return code == other.code;
}

SString KeyCode::GetName() const {
    std::string text;
    if (IsShift())
        AppendPart(text, plat::GetKeyName(plat::VK_SHIFT).substr(0, 100));
    if (IsMod1())
        AppendPart(text, plat::GetKeyName(plat::VK_CONTROL).substr(0, 100));
    if (IsMod2())
        AppendPart(text, plat::GetKeyName(plat::VK_MENU).substr(0, 100));
    const std::uint16_t key = GetCode();
    if (key >= KEY_ADD && key <= KEY_EQUAL) {
        AppendPart(text, std::string(1, "+-*/.,<>="[key - KEY_ADD]));
    } else if (key != 0) {
        const int virtualKey = VirtualKeyOf(key);
        const std::string name = virtualKey ? plat::GetKeyName(virtualKey) : std::string();
        if (name.empty())
            return SString("");
        AppendPart(text, name.substr(0, 100));
    }
    if (!text.empty())
        Capitalise(text);
    return SString(text.c_str());
}

KeyEvent::KeyEvent(char charCode, const KeyCode& code, std::uint16_t repeatValue)
    : keyCode(code), character(charCode), repeat(repeatValue) {}
