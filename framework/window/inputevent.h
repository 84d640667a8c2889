#pragma once
// Values that describe user input to a window: the mouse event, key codes with their
// modifier bits and the key event; and the interface through which a window hears about
// menu-item selection.
#include "framework/base/sstring.h"
#include "framework/draw/geometry.h"

#include <cstdint>

class Window;

// Mouse buttons and modifier keys of a mouse event.
inline constexpr std::uint16_t MouseLeft = 0x1;
inline constexpr std::uint16_t MouseMiddle = 0x2;
inline constexpr std::uint16_t MouseRight = 0x4;
// Modifier bits of mouse events and key codes.
inline constexpr std::uint16_t KeyShift = 0x1000;
inline constexpr std::uint16_t KeyMod1 = 0x2000; // Ctrl
inline constexpr std::uint16_t KeyMod2 = 0x4000; // Alt

class MouseEvent {
public:
    // An event of the window (none when left out); no clicks, buttons or keys.
    explicit MouseEvent(Window* window = nullptr);
    // The same at a position.
    MouseEvent(Window* window, Point position);
    MouseEvent(const MouseEvent& other) = default;
    MouseEvent& operator=(const MouseEvent& other) = default;

    // The position in the window's client coordinates.
    Point GetPosPixel() const { return position; }
    // The position in screen coordinates.
    Point GetScreenPosPixel() const;
    // 0 for moves and the wheel, 1 for a press or release, 2 for a double click.
    std::uint16_t GetClicks() const { return clicks; }
    // Wheel delta: 120 per notch, positive away from the user.
    std::int32_t GetWheelDelta() const { return wheelDelta; }
    // The window that received the message (not owned).
    Window* GetPClickWin() const { return window; }
    // The button bits.
    std::uint16_t GetButtons() const { return buttonsAndKeys & 0x7; }
    // Single buttons.
    bool IsLeft() const { return (buttonsAndKeys & MouseLeft) != 0; }
    bool IsMiddle() const { return (buttonsAndKeys & MouseMiddle) != 0; }
    bool IsRight() const { return (buttonsAndKeys & MouseRight) != 0; }
    // The modifier bits.
    std::uint16_t GetModifier() const { return buttonsAndKeys & 0x7000; }
    // Single modifiers.
    bool IsShift() const { return (buttonsAndKeys & KeyShift) != 0; }
    bool IsMod1() const { return (buttonsAndKeys & KeyMod1) != 0; }
    bool IsMod2() const { return (buttonsAndKeys & KeyMod2) != 0; }
    // The whole word of buttons and keys.
    std::uint16_t GetButtonsAndKeys() const { return buttonsAndKeys; }
    void SetButtonsAndKeys(std::uint16_t value) { buttonsAndKeys = value; }

private:
    friend class Window;

    Point position;
    std::uint16_t reserved = 0; // always 0
    std::uint16_t clicks = 0;
    std::uint16_t buttonsAndKeys = 0;
    std::int32_t wheelDelta = 0;
    Window* window = nullptr;
};

// Functions of a key code: a shortcut of the program that stands for a key combination.
enum KeyFuncType : std::int32_t {
    KEYFUNC_DONTKNOW = 0,
    KEYFUNC_NEW = 1,
    KEYFUNC_OPEN = 2,
    KEYFUNC_SAVE = 3,
    KEYFUNC_SAVEAS = 4,
    KEYFUNC_PRINT = 5,
    KEYFUNC_CLOSE = 6,
    KEYFUNC_QUIT = 7,
    KEYFUNC_CUT = 8,
    KEYFUNC_COPY = 9,
    KEYFUNC_PASTE = 10,
    KEYFUNC_UNDO = 11,
    KEYFUNC_REDO = 12,
    KEYFUNC_DELETE = 13,
    KEYFUNC_REPEAT = 14,
    KEYFUNC_FIND = 15,
    KEYFUNC_FINDBACKWARD = 16,
    KEYFUNC_PROPERTIES = 17,
    KEYFUNC_FRONT = 18,
};

// Key values (group in bits 8 to 11).
inline constexpr std::uint16_t KEY_0 = 0x100;
inline constexpr std::uint16_t KEY_A = 0x200;
inline constexpr std::uint16_t KEY_F1 = 0x300;
inline constexpr std::uint16_t KEY_DOWN = 0x400;
inline constexpr std::uint16_t KEY_UP = 0x401;
inline constexpr std::uint16_t KEY_LEFT = 0x402;
inline constexpr std::uint16_t KEY_RIGHT = 0x403;
inline constexpr std::uint16_t KEY_HOME = 0x404;
inline constexpr std::uint16_t KEY_END = 0x405;
inline constexpr std::uint16_t KEY_PAGEUP = 0x406;
inline constexpr std::uint16_t KEY_PAGEDOWN = 0x407;
inline constexpr std::uint16_t KEY_RETURN = 0x500;
inline constexpr std::uint16_t KEY_ESCAPE = 0x501;
inline constexpr std::uint16_t KEY_TAB = 0x502;
inline constexpr std::uint16_t KEY_BACKSPACE = 0x503;
inline constexpr std::uint16_t KEY_SPACE = 0x504;
inline constexpr std::uint16_t KEY_INSERT = 0x505;
inline constexpr std::uint16_t KEY_DELETE = 0x506;
inline constexpr std::uint16_t KEY_ADD = 0x507;
inline constexpr std::uint16_t KEY_SUBTRACT = 0x508;
inline constexpr std::uint16_t KEY_MULTIPLY = 0x509;
inline constexpr std::uint16_t KEY_DIVIDE = 0x50a;
inline constexpr std::uint16_t KEY_POINT = 0x50b;
inline constexpr std::uint16_t KEY_COMMA = 0x50c;
inline constexpr std::uint16_t KEY_LESS = 0x50d;
inline constexpr std::uint16_t KEY_GREATER = 0x50e;
inline constexpr std::uint16_t KEY_EQUAL = 0x50f;

class KeyCode {
public:
    // No key, no function.
    KeyCode() = default;
    // The key value OR the modifier bits.
    KeyCode(std::uint16_t code, std::uint16_t modifier);
    // The key value with the bits of the non-zero flags.
    KeyCode(std::uint16_t code, int shift, int ctrl, int alt);
    // The key combination of a function, and the function.
    KeyCode(KeyFuncType function);

    // The key (bits 0 to 11).
    std::uint16_t GetCode() const { return code & 0x0fff; }
    // The group (bits 8 to 11).
    std::uint16_t GetGroup() const { return code & 0x0f00; }
    // The modifier bits (12 to 14).
    std::uint16_t GetModifier() const { return code & 0x7000; }
    // Single modifier bits.
    bool IsShift() const { return (code & KeyShift) != 0; }
    bool IsMod1() const { return (code & KeyMod1) != 0; }
    bool IsMod2() const { return (code & KeyMod2) != 0; }
    // Exactly the named modifier combination.
    bool IsPure() const { return GetModifier() == 0; }
    bool IsShiftOnly() const { return GetModifier() == KeyShift; }
    bool IsCtrl() const { return GetModifier() == KeyMod1; }
    bool IsAlt() const { return GetModifier() == KeyMod2; }
    bool IsCtrlShift() const { return GetModifier() == (KeyMod1 | KeyShift); }
    bool IsCtrlAlt() const { return GetModifier() == (KeyMod1 | KeyMod2); }
    bool IsAltShift() const { return GetModifier() == (KeyMod2 | KeyShift); }
    bool IsCtrlShiftAlt() const { return GetModifier() == (KeyMod1 | KeyMod2 | KeyShift); }
    // The key groups.
    bool IsNumGroup() const { return GetGroup() == 0x100; }
    bool IsAlphaGroup() const { return GetGroup() == 0x200; }
    bool IsFunctionGroup() const { return GetGroup() == 0x300; }
    bool IsCursorGroup() const { return GetGroup() == 0x400; }
    bool IsMiscGroup() const { return GetGroup() == 0x500; }
    // Whether the code stands for a function.
    bool IsFunction() const { return function != KEYFUNC_DONTKNOW; }
    // The function.
    KeyFuncType GetFunction() const { return function; }
    // Compares functions when either side has one, else the whole codes.
    bool operator==(const KeyCode& other) const;
    bool operator!=(const KeyCode& other) const { return !(*this == other); }
    // Display text of the combination, such as "Ctrl+S"; empty when a key has no name.
    SString GetName() const;

protected:
    // The whole 16 bits.
    std::uint16_t GetFullCode() const { return code; }
    // The function.
    KeyFuncType GetFullFunction() const { return function; }

private:
    std::uint16_t code = 0;
    KeyFuncType function = KEYFUNC_DONTKNOW;
};

class KeyEvent {
public:
    // No key, no character, repeat 0.
    KeyEvent() = default;
    // A key with its character (0 for none) and repeat value (0 for a single press).
    KeyEvent(char character, const KeyCode& code, std::uint16_t repeat);
    // A plain value: copies and assignments take every field.
    KeyEvent(const KeyEvent& other) = default;
    KeyEvent& operator=(const KeyEvent& other) = default;

    // The key code.
    const KeyCode& GetKeyCode() const { return keyCode; }
    // The character; 0 when the key produced none.
    char GetCharCode() const { return character; }
    // The platform's repeat count minus one.
    std::uint16_t GetRepeat() const { return repeat; }

private:
    KeyCode keyCode;
    char character = 0;
    std::uint16_t repeat = 0;
};

// Hears about menu items being selected in a window's menus.
class MenuSelectHandler {
public:
    virtual ~MenuSelectHandler() = default;
    // Told the selected item number; true when it handled the selection.
    virtual bool SelectMenuItem(unsigned item) = 0;
};
