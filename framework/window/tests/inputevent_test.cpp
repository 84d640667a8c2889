/*
 * Checks the value types that describe keyboard and mouse input. A key code is built either from a
 * key with its modifiers or from a named function, which is translated into such a pair and
 * remembered. That memory affects comparison, while the name shown to the user is put together
 * from the modifiers and the key.
 */
#include "framework/window/inputevent.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(KeyCodeTest, FunctionsStandForTheirCombinations) {
    struct Case {
        KeyFuncType function;
        std::uint16_t code;
        std::uint16_t modifier;
    };
    // Close and quit share the key 0x303, which is F4 counting from F1 at 0x300, and differ only
    // in the modifier. Save-as is a valid function and still has no key.
    const Case cases[] = {
        {KEYFUNC_NEW, 0x20D, KeyMod1},
        {KEYFUNC_SAVE, 0x212, KeyMod1},
        {KEYFUNC_CLOSE, 0x303, KeyMod1},
        {KEYFUNC_QUIT, 0x303, KeyMod2},
        {KEYFUNC_COPY, 0x202, KeyMod1},
        {KEYFUNC_DELETE, 0x506, 0},
        {KEYFUNC_FINDBACKWARD, 0x205, KeyMod1 | KeyShift},
        {KEYFUNC_PROPERTIES, 0x500, KeyMod2},
        {KEYFUNC_SAVEAS, 0, 0},
        // The last function and the values just outside the list stand for no key.
        {KEYFUNC_FRONT, 0, 0},
        {KeyFuncType(KEYFUNC_FRONT + 1), 0, 0},
        {KeyFuncType(-1), 0, 0},
    };
    for (const Case& c : cases) {
        const KeyCode code(c.function);
        EXPECT_EQ(code.GetCode(), c.code) << c.function;
        EXPECT_EQ(code.GetModifier(), c.modifier) << c.function;
        // The function is returned as it was given, even for the values outside the list that
        // yield no key.
        EXPECT_EQ(code.GetFunction(), c.function);
    }
}

TEST(KeyCodeTest, ComparesFunctionsWhenEitherSideHasOne) {
    // The copy function stands for 0x202 with Ctrl, yet the two are unequal because only one side
    // carries a function. Without a function on either side, key and modifiers decide.
    EXPECT_FALSE(KeyCode(KEYFUNC_COPY) == KeyCode(0x202, KeyMod1));
    EXPECT_TRUE(KeyCode(KEYFUNC_COPY) == KeyCode(KEYFUNC_COPY));
    EXPECT_TRUE(KeyCode(0x200, 1, 0, 0) == KeyCode(0x200, KeyShift));
    EXPECT_TRUE(KeyCode(0x200, KeyShift) != KeyCode(0x200, 0));
}

TEST(KeyCodeTest, GroupsAndModifierCombinations) {
    // The three flags are Shift, Ctrl and Alt in that order. IsCtrl asks for Ctrl alone, so it is
    // false here although Ctrl is part of the combination.
    const KeyCode code(0x407, 1, 1, 0);
    EXPECT_TRUE(code.IsCursorGroup());
    EXPECT_TRUE(code.IsCtrlShift());
    EXPECT_FALSE(code.IsCtrl());
    EXPECT_FALSE(code.IsPure());
    EXPECT_TRUE(KeyCode(0x105, 0).IsNumGroup());
    EXPECT_TRUE(KeyCode(0x50f, 0).IsMiscGroup());
}

TEST(KeyCodeTest, NamesFollowTheKeyboard) {
    struct Case {
        KeyCode code;
        const char* name;
    };
    // A key without a name empties the whole text, modifier included, whereas code 0 leaves the
    // modifier's name standing alone. In "Ctrl++" the first plus joins the parts and the second is
    // the key itself.
    const Case cases[] = {
        {KeyCode(0x212, KeyMod1), "Ctrl+S"},
        {KeyCode(0x407, KeyShift), "Shift+Page Down"},
        {KeyCode(0x507, KeyMod1), "Ctrl++"},
        {KeyCode(0x304, KeyMod2), "Alt+F5"},
        {KeyCode(0x20F, 0), "P"},
        {KeyCode(0x0FF, KeyMod1), ""},
        {KeyCode(0, KeyMod1), "Ctrl"},
        // The first and last key of the digits, letters and function keys, and the value past.
        {KeyCode(0x100, 0), "0"},
        {KeyCode(0x109, 0), "9"},
        {KeyCode(0x10A, 0), ""},
        {KeyCode(0x200, 0), "A"},
        {KeyCode(0x219, 0), "Z"},
        {KeyCode(0x21A, 0), ""},
        {KeyCode(0x300, 0), "F1"},
        {KeyCode(0x317, 0), "F24"},
        {KeyCode(0x318, 0), ""},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.code.GetName().GetStr(), c.name) << std::hex << c.code.GetCode();
}

TEST(MouseEventTest, SeparatesButtonsAndModifiers) {
    MouseEvent event(nullptr, Point(3, 4));
    // Buttons and modifiers arrive in one bit mask, and each getter must return its own bits
    // without the other's.
    event.SetButtonsAndKeys(MouseLeft | MouseRight | KeyShift | KeyMod2);
    EXPECT_EQ(event.GetButtons(), MouseLeft | MouseRight);
    EXPECT_EQ(event.GetModifier(), KeyShift | KeyMod2);
    EXPECT_TRUE(event.IsLeft());
    EXPECT_FALSE(event.IsMiddle());
    EXPECT_TRUE(event.IsMod2());
    // The event has no window, so the screen position is the given point with no offset added.
    EXPECT_EQ(event.GetScreenPosPixel().X(), 3);
    EXPECT_EQ(event.GetClicks(), 0);
}

TEST(KeyEventTest, KeepsItsParts) {
    const KeyEvent event('a', KeyCode(0x200, 0), 2);
    EXPECT_EQ(event.GetCharCode(), 'a');
    EXPECT_EQ(event.GetKeyCode().GetCode(), 0x200);
    EXPECT_EQ(event.GetRepeat(), 2);
    EXPECT_EQ(KeyEvent().GetCharCode(), 0);
}

} // namespace
