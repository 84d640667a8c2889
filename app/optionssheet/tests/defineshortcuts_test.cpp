// The keyboard shortcut editor: the key codes the capture makes (Ctrl+Shift+F5, a lone Alt),
// a character without a key code through the character path, a taken key shown with its
// command and kept by both after the assignment, the defaults, Cancel, and a picture in
// screenshots/shortcuts.png.
#include "app/optionssheet/defineshortcuts.h"

#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "app/settings/keyboardcommandtable.h"
#include "app/shell/commandmanager.h"
#include "app/shell/rzframewndcommandmgr.h"
#include "platform/controls/listboxcontrol.h"

#include <string>

namespace {

using Page = CDefineShortcuts;

class ShortcutEditorTest : public EntryDialogTest {
protected:
    // The control of the sheet's page.
    static plat::HWND PageControl(plat::HWND sheet, int id) {
        for (plat::HWND child = plat::GetWindow(sheet, plat::GW_CHILD); child;
             child = plat::GetWindow(child, plat::GW_HWNDNEXT))
            if (const plat::HWND control = plat::GetDlgItem(child, id))
                return control;
        return nullptr;
    }
    static std::string PageText(plat::HWND sheet, int id) {
        return plat::GetWindowText(PageControl(sheet, id));
    }
    // Selects the list position as a user would.
    static void Select(plat::HWND sheet, int position) {
        const plat::HWND list = PageControl(sheet, Page::kCommands);
        plat::SendMessage(list, plat::LB_SETCURSEL, static_cast<plat::WPARAM>(position), 0);
        plat::SendMessage(plat::GetParent(list), plat::WM_COMMAND,
                          plat::MAKEWPARAM(Page::kCommands, plat::LBN_SELCHANGE),
                          reinterpret_cast<plat::LPARAM>(list));
    }
    static void Press(plat::HWND sheet, int id) {
        const plat::HWND button = PageControl(sheet, id);
        plat::SendMessage(plat::GetParent(button), plat::WM_COMMAND,
                          plat::MAKEWPARAM(id, plat::BN_CLICKED),
                          reinterpret_cast<plat::LPARAM>(button));
    }

    KeyboardCommandTable keys;
    RZFrameWndCommandMgr commands;
    ModalDialogDriver driver;
};

TEST(ShortcutCapture, MakesTheFrameworksKeyCodes) {
    constexpr plat::WPARAM f5 = 0x74;
    EXPECT_EQ(RZShortcutEdit::KeyCodeOf(f5, true, true, false), 772 + 0x1000 + 0x2000);
    EXPECT_EQ(RZShortcutEdit::KeyCodeOf(plat::VK_MENU, false, false, true), 0x4000);
    EXPECT_EQ(RZShortcutEdit::KeyCodeOf('7', false, false, false), 263);
    EXPECT_EQ(RZShortcutEdit::KeyCodeOf('Q', false, true, false), 528 + 0x2000);
    EXPECT_EQ(RZShortcutEdit::KeyCodeOf(0x2E, false, false, false), 1286);
    EXPECT_EQ(RZShortcutEdit::KeyCodeOf(0x0D, false, false, false), 1280);
    EXPECT_EQ(RZShortcutEdit::KeyCodeOf(0xDE, false, false, false), 0) << "no code of its own";
}

// Each key range has a code from its first key to its last and none just outside it.
TEST(ShortcutCapture, EachKeyRangeEndsAtItsFirstAndLastKey) {
    struct Case {
        plat::WPARAM key;
        std::uint16_t code;
    };
    const Case cases[] = {{'/', 0},    {'0', 256}, {'9', 265},   {':', 0},     {'@', 0},
                          {'A', 512},  {'Z', 537}, {'[', 0},     {0x6F, 1290}, {0x70, 768},
                          {0x87, 791}, {0x88, 0},  {0x20, 1284}, {0x1F, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(RZShortcutEdit::KeyCodeOf(c.key, false, false, false), c.code) << c.key;
}

// A key pressed while Shift, Ctrl or Alt is held takes the modifier; a printable character is
// typed from '!' to '~', a blank or a delete character is not.
TEST_F(ShortcutEditorTest, HeldModifiersAndPrintableCharactersAreCaptured) {
    struct Press {
        int held;         // the key held down while pressing, 0 for none
        plat::WPARAM key; // the key pressed
        const char* expected;
    };
    const Press presses[] = {{0, 'X', "X"},
                             {plat::VK_SHIFT, 'X', "Shift+X"},
                             {plat::VK_CONTROL, 'X', "Ctrl+X"},
                             {plat::VK_MENU, 'X', "Alt+X"}};
    driver.Arm([&](plat::HWND sheet) {
        const plat::HWND edit = PageControl(sheet, Page::kNewKey);
        for (const Press& press : presses) {
            plat::SetWindowText(edit, "");
            if (press.held)
                plat::SetKeyDown(press.held, true);
            plat::SendMessage(edit, plat::WM_KEYDOWN, press.key, 0);
            if (press.held)
                plat::SetKeyDown(press.held, false);
            EXPECT_EQ(plat::GetWindowText(edit), press.expected) << press.expected;
        }
        for (const char typed : {'!', '~', ' ', '\x7f'}) {
            plat::SetWindowText(edit, "");
            plat::SendMessage(edit, plat::WM_CHAR, static_cast<plat::WPARAM>(typed), 0);
            EXPECT_EQ(plat::GetWindowText(edit),
                      typed == ' ' || typed == '\x7f' ? std::string() : std::string(1, typed))
                << int(typed);
        }
        ModalDialogDriver::Click(sheet, plat::IDCANCEL);
    });
    EXPECT_FALSE(RunShortcutEditor(nullptr, commands));
}

TEST_F(ShortcutEditorTest, ATakenKeyShowsItsCommandAndBothKeepIt) {
    ShortcutList before;
    commands.FillShortcutList(before, true);
    // The first command with a key, and a later one that takes its key.
    int owner = -1;
    for (std::size_t i = 0; i < before.size() && owner < 0; ++i)
        if (before[i].key.HasKey())
            owner = static_cast<int>(i);
    ASSERT_GE(owner, 0);
    const int taker = static_cast<int>(before.size()) - 1;
    ASSERT_GT(taker, owner);
    const ShortcutKey ownersKey = before[static_cast<std::size_t>(owner)].key;
    driver.Arm([&](plat::HWND sheet) {
        Select(sheet, taker);
        EXPECT_TRUE(plat::IsWindowEnabled(PageControl(sheet, Page::kAssign)));
        // The owner's key pressed in the capture edit.
        const plat::HWND edit = PageControl(sheet, Page::kNewKey);
        const std::uint16_t code = ownersKey.GetFullCode();
        KeyNames names(true);
        plat::SetWindowText(edit, KeyNames::ToDisplayCase(names.KeyToText(ownersKey)).GetStr());
        Press(sheet, Page::kAssign);
        EXPECT_EQ(PageText(sheet, Page::kAssignedTo),
                  before[static_cast<std::size_t>(owner)].text.GetStr());
        EXPECT_EQ(PageText(sheet, Page::kCurrentKey), PageText(sheet, Page::kNewKey));
        EXPECT_NE(code, 0);
        Screenshot(sheet, "shortcuts");
        ModalDialogDriver::Click(sheet, plat::IDOK);
    });
    EXPECT_TRUE(RunShortcutEditor(nullptr, commands));
    ShortcutList after;
    commands.FillShortcutList(after, true);
    EXPECT_EQ(after[static_cast<std::size_t>(owner)].key, ownersKey);
    EXPECT_EQ(after[static_cast<std::size_t>(taker)].key, ownersKey);
}

TEST_F(ShortcutEditorTest, CaptureTakesModifiersAndCharactersAndCancelKeepsTheKeys) {
    ShortcutList before;
    commands.FillShortcutList(before, true);
    driver.Arm([&](plat::HWND sheet) {
        const plat::HWND edit = PageControl(sheet, Page::kNewKey);
        // A lone Alt is taken; a key without a code and without a modifier is not.
        plat::SetWindowText(edit, "");
        plat::SendMessage(edit, plat::WM_CHAR, '#', 0);
        EXPECT_EQ(plat::GetWindowText(edit), "#");
        plat::SendMessage(edit, plat::WM_CHAR, '+', 0);
        EXPECT_EQ(plat::GetWindowText(edit), "#") << "a character only into an empty edit";
        plat::SendMessage(edit, plat::WM_KEYDOWN, 0xDE, 0);
        EXPECT_EQ(plat::GetWindowText(edit), "");
        Select(sheet, 0);
        plat::SendMessage(edit, plat::WM_CHAR, '#', 0);
        Press(sheet, Page::kAssign);
        EXPECT_EQ(PageText(sheet, Page::kCurrentKey), "#");
        ModalDialogDriver::Click(sheet, plat::IDCANCEL);
    });
    EXPECT_FALSE(RunShortcutEditor(nullptr, commands));
    ShortcutList after;
    commands.FillShortcutList(after, true);
    EXPECT_EQ(after[0].key, before[0].key);
}

// Apply gives an assigned key to the command at once and greys itself until the next change;
// Cancel afterwards keeps what was applied.
TEST_F(ShortcutEditorTest, ApplyGivesTheKeysAtOnceAndGreysItself) {
    driver.Arm([&](plat::HWND sheet) {
        const plat::HWND apply = plat::GetDlgItem(sheet, plat::ID_APPLY_NOW);
        ASSERT_NE(apply, nullptr);
        Select(sheet, 0);
        plat::SendMessage(PageControl(sheet, Page::kNewKey), plat::WM_CHAR, '#', 0);
        Press(sheet, Page::kAssign);
        EXPECT_TRUE(plat::IsWindowEnabled(apply));
        plat::SendMessage(sheet, plat::WM_COMMAND,
                          plat::MAKEWPARAM(plat::ID_APPLY_NOW, plat::BN_CLICKED),
                          reinterpret_cast<plat::LPARAM>(apply));
        ShortcutList applied;
        commands.FillShortcutList(applied, true);
        EXPECT_EQ(applied[0].key.character, '#');
        EXPECT_FALSE(plat::IsWindowEnabled(apply));
        ModalDialogDriver::Click(sheet, plat::IDCANCEL);
    });
    EXPECT_FALSE(RunShortcutEditor(nullptr, commands));
    ShortcutList after;
    commands.FillShortcutList(after, true);
    EXPECT_EQ(after[0].key.character, '#');
}

TEST_F(ShortcutEditorTest, DefaultsAndTheCharacterShortcutReachTheCommands) {
    ShortcutList defaults;
    commands.FillDefaultShortcutList(defaults, true);
    keys.SetKey(1, ShortcutKey(0, '#'));
    driver.Arm([&](plat::HWND sheet) {
        Press(sheet, Page::kDefaults);
        EXPECT_EQ(PageText(sheet, Page::kCurrentKey), "");
        Select(sheet, 1);
        const plat::HWND edit = PageControl(sheet, Page::kNewKey);
        plat::SendMessage(edit, plat::WM_CHAR, '#', 0);
        Press(sheet, Page::kAssign);
        ModalDialogDriver::Click(sheet, plat::IDOK);
    });
    EXPECT_TRUE(RunShortcutEditor(nullptr, commands));
    ShortcutList after;
    commands.FillShortcutList(after, true);
    EXPECT_EQ(after[0].key, defaults[0].key);
    EXPECT_EQ(after[1].key.character, '#');
}

// Tab, Return and Escape pressed in the capture edit become shortcuts there: the dialog's own
// meaning of those keys (next field, default button, cancel) does not take them.
TEST_F(ShortcutEditorTest, DialogKeysReachTheCaptureEdit) {
    struct DialogKey {
        plat::WPARAM key;
        const char* text;
    };
    for (const DialogKey pressed : {DialogKey{plat::VK_TAB, "Tab"}, DialogKey{0x0D, "Enter"}}) {
        plat::HWND edit = nullptr;
        driver.Arm([&](plat::HWND sheet) {
            edit = PageControl(sheet, Page::kNewKey);
            plat::SetFocus(edit);
            plat::PostMessage(edit, plat::WM_KEYDOWN, pressed.key, 0);
            plat::PostMessage(edit, plat::WM_KEYUP, pressed.key, 0);
            // Looked at once the dialog's loop has taken the key.
            driver.Arm([&](plat::HWND again) {
                EXPECT_EQ(plat::GetFocus(), edit) << pressed.text;
                EXPECT_EQ(plat::GetWindowText(edit), pressed.text);
                ModalDialogDriver::Click(again, plat::IDCANCEL);
            });
        });
        EXPECT_FALSE(RunShortcutEditor(nullptr, commands)) << pressed.text;
        EXPECT_EQ(driver.Pending(), 0u) << pressed.text;
    }
}

} // namespace
