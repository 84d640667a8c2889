/*
 * Checks how keyboard shortcuts are kept by command number, saved to a binary settings store and
 * loaded back, and how a shortcut becomes text and text a shortcut. A test either saves a table
 * and inspects the stored texts or bytes, or stores chosen texts and loads them into a new table.
 * Store and Stored go through RZConfig directly, so the table's writing and reading can be checked
 * apart. The KeyNames tests at the end need no file. An empty shortcut means that a command has no
 * key.
 */
#include "app/settings/keyboardcommandtable.h"

#include "app/settings/keynames.h"
#include "app/settings/rzconfig.h"
#include "app/settings/rzconfigvalue.h"
#include "app/settings/tests/settingstesthelpers.h"
#include "common/testing/shellquote.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

using settingstest::Bytes;
using settingstest::ByteWriter;
using settingstest::ReadWhole;
using settingstest::ScratchFolder;
using settingstest::WriteWhole;

// The modifiers are single bits above the key code and are combined with it by OR. Below them lie
// a group and an index: F12 is 0x30B, group 3 and index 11, and with Shift it becomes 0x130B.
constexpr std::uint16_t kShift = 0x1000;
constexpr std::uint16_t kCtrl = 0x2000;
constexpr std::uint16_t kAlt = 0x4000;

// Command numbers the cases use.
constexpr int kQuit = 1;
constexpr int kGameNew = 26;
constexpr int kViewFlipBoard = 34;
constexpr int kDeleteRemainingMoves = 124;
// Has the same default, CTRL+F, as kViewFlipBoard. The pair shows which command gets a default
// that both could take back.
constexpr int kDbToolsSearch = 306;

// GoogleTest builds a new fixture object for each test, so the folder member is made anew and a
// test starts without a shortcut file.
class KeyboardCommandTableTest : public ::testing::Test {
protected:
    // The table is given the .ini name, but its binary file appears beside it as Shortcuts.rzini.
    // Tests on raw bytes open that second name.
    DirEntry File() const { return folder.Entry("Shortcuts.ini"); }
    // Writes the "Shortcuts" group with the given name/value pairs into the binary file.
    void Store(const std::vector<std::pair<std::string, std::string>>& values) {
        RZConfig config(File());
        config.ResetGroup("Shortcuts");
        // A command that is not listed gets no item, and on load it keeps its default.
        for (const auto& [name, value] : values)
            config.WriteString(SString(name.c_str()), SString(value.c_str()));
        config.Save();
    }
    // Opens the file again, so the answer comes from what was saved and not from a table in
    // memory. A missing item gives an empty text, just as an empty item would.
    std::string Stored(const char* name) {
        RZConfig config(File());
        config.OpenGroup("Shortcuts");
        SString value;
        config.ReadString(name, value);
        return value.GetStr();
    }

    ScratchFolder folder;
};

TEST_F(KeyboardCommandTableTest, SavedDefaultsHoldOneStringPerNamedCommand) {
    KeyboardCommandTable table;
    table.Save(File());
    RZConfig config(File());
    ASSERT_TRUE(config.OpenGroup("Shortcuts"));
    // One item for each named command from 1 up. Number 0 has a name but no item, which is why its
    // lookup at the end gives an empty text.
    ASSERT_EQ(config.GetKeyCount(), 417);
    for (int i = 0; i < config.GetKeyCount(); ++i) {
        const RZConfigValue* value = config.FindItem(config.GetKeyName(i));
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->GetType(), ConfigValueType::String) << config.GetKeyName(i).GetStr();
    }
    // The text is the character's number, followed by a comma and the key text if there is a key.
    // CTRL+N without a character gives "0,CTRL+N", the character ']' alone gives "93", and a
    // command without a shortcut is still written, as "0".
    EXPECT_EQ(Stored("M_KC_GAMENEW"), "0,CTRL+N");
    EXPECT_EQ(Stored("M_KC_DELETEREMAININGMOVES"), "93");
    EXPECT_EQ(Stored("M_KC_QUIT"), "0");
    EXPECT_EQ(Stored("M_KC_VIEWFULLSCREEN"), "0,CTRL+ALT+F");
    EXPECT_EQ(Stored("M_KC_CHECKTRAINING"), "0");
    EXPECT_EQ(Stored("M_KC_NULL"), "");
}

// One item of the file, written out field by field: type 25, the value's length and bytes,
// the key's length and bytes.
TEST_F(KeyboardCommandTableTest, OneItemIsStoredByteExact) {
    KeyboardCommandTable table;
    table.Save(File());
    const Bytes file = ReadWhole(folder / "Shortcuts.rzini");
    const Bytes item = ByteWriter().U8(25).Str("0,CTRL+N").Str("M_KC_GAMENEW").bytes;
    // The item is searched for in the whole file, because its offset depends on the items stored
    // before it.
    EXPECT_NE(std::search(file.begin(), file.end(), item.begin(), item.end()), file.end());
    const Bytes group = ByteWriter().Group("Shortcuts").bytes;
    // Eight bytes come before the first group, so the comparison starts behind them.
    EXPECT_TRUE(std::equal(group.begin(), group.end(), file.begin() + 8));
}

TEST_F(KeyboardCommandTableTest, NamesCoverEveryValidNumberButTheGaps) {
    int named = 0;
    for (int number = 1; number <= KeyboardCommandTable::kLastCommand; ++number) {
        const SString name = KeyboardCommandTable::GetCommandName(number);
        if (name.Len() == 0)
            continue;
        ++named;
        // A search with rfind from position 0 can match only at the start of the name, so a result
        // of 0 proves the prefix.
        EXPECT_EQ(std::string(name.GetStr()).rfind("M_KC_", 0), 0u) << number;
    }
    // The numbers 1 to 425 less the eight gaps listed below leave 417.
    EXPECT_EQ(named, 417);
    for (int gap : {22, 23, 24, 228, 246, 337, 340, 417})
        EXPECT_EQ(KeyboardCommandTable::GetCommandName(gap).Len(), 0u) << gap;
    // Having a name and being valid are separate: 0 has a name but is no valid command, and the
    // gaps lie inside the valid range without a name.
    EXPECT_EQ(KeyboardCommandTable::GetCommandName(0), SString("M_KC_NULL"));
    EXPECT_EQ(KeyboardCommandTable::GetCommandName(425), SString("M_KC_HELP_MANUAL"));
    EXPECT_EQ(KeyboardCommandTable::GetCommandName(426).Len(), 0u);
    EXPECT_FALSE(KeyboardCommandTable::IsValidCommand(0));
    EXPECT_TRUE(KeyboardCommandTable::IsValidCommand(425));
    EXPECT_FALSE(KeyboardCommandTable::IsValidCommand(426));
}

// The numbers whose names carry words of another product keep their numbers and order under
// neutral names.
TEST_F(KeyboardCommandTableTest, NeutralNamesKeepTheirNumbers) {
    // The file knows a shortcut by its name and the table by its number, so a changed pair here
    // would load a stored shortcut into a different command.
    const std::pair<int, const char*> neutral[] = {
        {43, "M_KC_ANNODELETEPROGRAM"}, {91, "M_KC_LAYOUTMINIPROGRAM"},
        {231, "M_KC_TOPRATINGHYBRID"},  {252, "M_KC_BUYWITHCREDITS"},
        {321, "M_KC_PROGRAM_NULL"},     {328, "M_KC_OPENPROGRAMWINDOW"},
        {346, "M_KC_GOTODBAPPDB"},      {379, "M_KC_PROGRAMMARK"},
        {396, "M_KC_GOTODBAPP"}};
    for (const auto& [number, name] : neutral)
        EXPECT_EQ(KeyboardCommandTable::GetCommandName(number), SString(name)) << number;
}

// Setting a number outside the table does nothing, and asking for one gives an empty key, for
// negative numbers as well as for those past the end.
TEST_F(KeyboardCommandTableTest, NumbersOutsideTheTableAreIgnored) {
    KeyboardCommandTable table;
    table.SetKey(426, ShortcutKey(KEY_A, 0));
    table.SetKey(-1, ShortcutKey(KEY_A, 0));
    EXPECT_TRUE(table.GetKey(426).IsEmpty());
    EXPECT_TRUE(table.GetDefaultKey(426).IsEmpty());
    EXPECT_TRUE(table.GetDefaultKey(-1).IsEmpty());
    EXPECT_TRUE(table.GetDefaultKey(9999).IsEmpty());
    table.SetKey(425, ShortcutKey(KEY_A | kAlt, 0));
    EXPECT_EQ(table.GetKey(425), ShortcutKey(KEY_A | kAlt, 0)) << "the last command";
    // Number 0 must not carry a shortcut in either direction: the key set here does not reach the
    // file, and the item stored for it below is not taken up by Load.
    table.SetKey(0, ShortcutKey(KEY_A | kCtrl, 0));
    table.Save(File());
    EXPECT_EQ(Stored("M_KC_NULL"), "");
    Store({{"M_KC_NULL", "0,CTRL+Q"}});
    KeyboardCommandTable loaded;
    loaded.Load(File());
    EXPECT_TRUE(loaded.GetKey(0).IsEmpty());
}

// One load: the texts put into the file, the command to look at, and the key and character it must
// have afterwards.
struct StoredValueCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    std::vector<std::pair<std::string, std::string>> stored;
    int number;
    std::uint16_t code; // expected key with modifiers
    std::int32_t character;
};

// Adds the parameter to the fixture above, so that the cases can use its folder and Store.
class KeyboardFileValues : public KeyboardCommandTableTest,
                           public ::testing::WithParamInterface<StoredValueCase> {};

TEST_P(KeyboardFileValues, ReadAsTheShortcut) {
    Store(GetParam().stored);
    KeyboardCommandTable table;
    table.Load(File());
    // Code and character are compared separately, since a shortcut is one or the other:
    // "93,CTRL+N" must give code 0 and character 93, which is ']'.
    const ShortcutKey got = table.GetKey(GetParam().number);
    EXPECT_EQ(got.GetFullCode(), GetParam().code);
    EXPECT_EQ(got.character, GetParam().character);
}

// A stored "0" asks for the default, which returns only if no other command holds it. With
// M_KC_QUIT on CTRL+N, the "0" of M_KC_GAMENEW stays empty. If two commands want the same free
// default, the lower number gets it: 34 takes CTRL+F and 306 is left without. A text whose key is
// unknown, such as "0,F0", ends like "0". Within one text a later key replaces an earlier one, so
// "A+B" is B.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyboardFileValues,
    ::testing::Values(
        StoredValueCase{
            "ZeroRegainsAFreeDefault", {{"M_KC_GAMENEW", "0"}}, kGameNew, (KEY_A + 13) | kCtrl, 0},
        StoredValueCase{"ZeroStaysEmptyWhenAnotherHoldsTheDefault",
                        {{"M_KC_GAMENEW", "0"}, {"M_KC_QUIT", "0,CTRL+N"}},
                        kGameNew,
                        0,
                        0},
        StoredValueCase{"TheHolderKeepsIt",
                        {{"M_KC_GAMENEW", "0"}, {"M_KC_QUIT", "0,CTRL+N"}},
                        kQuit,
                        (KEY_A + 13) | kCtrl,
                        0},
        StoredValueCase{
            "TheCharacterWinsOverTheKey", {{"M_KC_GAMENEW", "93,CTRL+N"}}, kGameNew, 0, ']'},
        StoredValueCase{"LowerCaseKeyText",
                        {{"M_KC_GAMENEW", "0,shift+ctrl+f5"}},
                        kGameNew,
                        (KEY_F1 + 4) | kShift | kCtrl,
                        0},
        StoredValueCase{"ModifiersInAnyOrder",
                        {{"M_KC_GAMENEW", "0,ALT+F12+SHIFT"}},
                        kGameNew,
                        (KEY_F1 + 11) | kShift | kAlt,
                        0},
        StoredValueCase{"F0NamesNoKeySoTheDefaultReturns",
                        {{"M_KC_GAMENEW", "0,F0"}},
                        kGameNew,
                        (KEY_A + 13) | kCtrl,
                        0},
        StoredValueCase{"F12", {{"M_KC_GAMENEW", "0,F12"}}, kGameNew, 0x30B, 0},
        StoredValueCase{"KeyT", {{"M_KC_GAMENEW", "0,T"}}, kGameNew, KEY_A + 19, 0},
        StoredValueCase{"CharacterT", {{"M_KC_GAMENEW", "84"}}, kGameNew, 0, 'T'},
        StoredValueCase{"NotANumberReadsAsNoCharacter",
                        {{"M_KC_GAMENEW", "x,CTRL+G"}},
                        kGameNew,
                        (KEY_A + 6) | kCtrl,
                        0},
        StoredValueCase{"LastKeyWins", {{"M_KC_GAMENEW", "0,A+B"}}, kGameNew, KEY_A + 1, 0},
        StoredValueCase{
            "MissingValueKeepsTheDefault", {{"M_KC_QUIT", "0"}}, kGameNew, (KEY_A + 13) | kCtrl, 0},
        StoredValueCase{"EarlierNumbersWinASharedDefault",
                        {{"M_KC_VIEWFLIPBOARD", "0"}, {"M_KC_DBTOOLSSEARCH", "0"}},
                        kDbToolsSearch,
                        0,
                        0},
        StoredValueCase{"EarlierNumberTakesTheSharedDefault",
                        {{"M_KC_VIEWFLIPBOARD", "0"}, {"M_KC_DBTOOLSSEARCH", "0"}},
                        kViewFlipBoard,
                        (KEY_A + 5) | kCtrl,
                        0},
        StoredValueCase{"AFreeDefaultCharacterReturns",
                        {{"M_KC_DELETEREMAININGMOVES", "0"}},
                        kDeleteRemainingMoves,
                        0,
                        ']'},
        StoredValueCase{"ATakenDefaultCharacterStaysAway",
                        {{"M_KC_DELETEREMAININGMOVES", "0"}, {"M_KC_QUIT", "93"}},
                        kDeleteRemainingMoves,
                        0,
                        0}),
    [](const auto& info) { return std::string(info.param.name); });

// Save builds the text from the loaded key and not from the text that was read, so spelling and
// order in the file become uniform after one load and save.
TEST_F(KeyboardCommandTableTest, FileIsWrittenInTheOrderShiftCtrlAltKey) {
    Store({{"M_KC_GAMENEW", "0,f5+ctrl+shift"}});
    KeyboardCommandTable table;
    table.Load(File());
    table.Save(File());
    EXPECT_EQ(Stored("M_KC_GAMENEW"), "0,SHIFT+CTRL+F5");
}

TEST_F(KeyboardCommandTableTest, MissingOrDamagedFileKeepsTheDefaults) {
    KeyboardCommandTable table;
    table.Load(File());
    EXPECT_EQ(table.GetKey(kGameNew), table.GetDefaultKey(kGameNew));
    // Six bytes that do not form a complete store. Loading them must leave the table as it was,
    // just like loading without a file.
    WriteWhole(folder / "Shortcuts.rzini", Bytes{0x0C, 0x0B, 0x0A, 0x0E, 0xff, 0xff});
    table.Load(File());
    EXPECT_EQ(table.GetKey(kGameNew), table.GetDefaultKey(kGameNew));
}

TEST_F(KeyboardCommandTableTest, UsageAndReset) {
    KeyboardCommandTable table;
    EXPECT_TRUE(table.IsKeyUsed(ShortcutKey((KEY_A + 13) | kCtrl, 0)));
    // The whole code with its modifiers is compared, so CTRL+N being in use says nothing about
    // SHIFT+CTRL+ALT+N.
    EXPECT_FALSE(table.IsKeyUsed(ShortcutKey((KEY_A + 13) | kCtrl | kAlt | kShift, 0)));
    EXPECT_TRUE(table.IsCharUsed('?'));
    EXPECT_FALSE(table.IsCharUsed('!'));
    // An empty key clears the command, and CTRL+N is free at once because no other command has it
    // by default.
    table.SetKey(kGameNew, ShortcutKey());
    EXPECT_FALSE(table.IsKeyUsed(ShortcutKey((KEY_A + 13) | kCtrl, 0)));
    table.SetDefaults();
    EXPECT_EQ(table.GetKey(kGameNew), ShortcutKey((KEY_A + 13) | kCtrl, 0));
    // Many commands have no shortcut, so a plain comparison would find the empty key in use. It
    // has to be excluded.
    EXPECT_FALSE(table.IsKeyUsed(ShortcutKey())) << "no key is no shortcut in use";
}

// The first table is the program's until it ends; another one's end leaves it so.
TEST_F(KeyboardCommandTableTest, TheFirstTableIsTheProgramsUntilItEnds) {
    // The pointer is shared by the whole process, so this test needs every earlier table to be
    // gone before it starts.
    ASSERT_EQ(GetKeyboardCommandTable(), nullptr);
    {
        KeyboardCommandTable program;
        {
            KeyboardCommandTable other;
            // A second table does not take over while the first one lives, and its destructor must
            // clear the pointer only if it points to itself.
            EXPECT_EQ(GetKeyboardCommandTable(), &program);
        }
        EXPECT_EQ(GetKeyboardCommandTable(), &program);
    }
    EXPECT_EQ(GetKeyboardCommandTable(), nullptr);
}

// A text "Shortcuts.ini" of an older installation, written by Python's configparser, is read
// through the store's fallback.
TEST_F(KeyboardCommandTableTest, OlderTextFileIsRead) {
    const std::string ini = (folder / "Shortcuts.ini").string();
    // By default configparser turns option names into lower case. Setting optionxform to str keeps
    // M_KC_GAMENEW as the table spells it.
    const std::string script = "import configparser,sys\n"
                               "c=configparser.ConfigParser()\nc.optionxform=str\n"
                               "c['Shortcuts']={'M_KC_GAMENEW':'0,CTRL+ALT+G','M_KC_QUIT':'93'}\n"
                               "f=open(sys.argv[1],'w')\nc.write(f)\n";
    WriteWhole(folder / "write.py", Bytes(script.begin(), script.end()));
    // The command passes through a shell, so both paths are quoted. The result must be 0 before
    // the load means anything, because without the text file the table would just keep its
    // defaults.
    ASSERT_EQ(std::system(("/usr/bin/python3 " + ShellQuoted((folder / "write.py").string()) + " " +
                           ShellQuoted(ini))
                              .c_str()),
              0)
        << "/usr/bin/python3 is needed to write the text keyboard file";
    KeyboardCommandTable table;
    table.Load(File());
    EXPECT_EQ(table.GetKey(kGameNew), ShortcutKey((KEY_A + 6) | kCtrl | kAlt, 0));
    EXPECT_EQ(table.GetKey(kQuit), ShortcutKey(0, ']'));
}

// --- key texts ---

TEST(KeyNames, EveryDefaultRoundTrips) {
    const KeyboardCommandTable table;
    const KeyNames names;
    int withShortcut = 0;
    for (int number = 1; number <= KeyboardCommandTable::kLastCommand; ++number) {
        const ShortcutKey key = table.GetDefaultKey(number);
        if (key.IsEmpty())
            continue;
        ++withShortcut;
        const SString text = names.KeyToText(key);
        EXPECT_EQ(names.TextToKey(text), key) << number << " " << text.GetStr();
    }
    // Empty defaults are skipped above, so this count makes sure that the loop really compared
    // keys.
    EXPECT_EQ(withShortcut, 201);
}

struct KeyTextCase {
    const char* name;
    std::uint16_t code;
    std::int32_t character;
    const char* text;
};

// Turning keys into text needs no file, so these cases do without the folder fixture.
class KeyTexts : public ::testing::TestWithParam<KeyTextCase> {};

TEST_P(KeyTexts, WrittenInTheFixedOrder) {
    EXPECT_EQ(
        std::string(
            KeyNames().KeyToText(ShortcutKey(GetParam().code, GetParam().character)).GetStr()),
        GetParam().text);
}

// The order is SHIFT, CTRL, ALT, then the key. A code without a known name adds nothing, but its
// modifiers are still written: an unknown index with CTRL gives "CTRL", and group 6 without
// modifiers gives an empty text. If both a key and a character are set, the key is written.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyTexts,
    ::testing::Values(
        KeyTextCase{"Empty", 0, 0, ""}, KeyTextCase{"Character", 0, ']', "]"},
        KeyTextCase{"AllModifiers", (KEY_F1 + 4) | kShift | kCtrl | kAlt, 0, "SHIFT+CTRL+ALT+F5"},
        KeyTextCase{"Digit", (KEY_0 + 7) | kCtrl, 0, "CTRL+7"},
        KeyTextCase{"Cursor", KEY_PAGEDOWN, 0, "PAGEDOWN"},
        KeyTextCase{"Other", KEY_EQUAL | kAlt, 0, "ALT+EQUAL"},
        KeyTextCase{"UnknownIndexAddsNothing", (0x50f + 1) | kCtrl, 0, "CTRL"},
        KeyTextCase{"UnknownCursorIndexAddsNothing", (KEY_PAGEDOWN + 1) | kCtrl, 0, "CTRL"},
        KeyTextCase{"UnknownGroupAddsNothing", 0x600, 0, ""},
        KeyTextCase{"KeyWinsOverCharacter", KEY_A, 'x', "A"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KeyNames, TextsWithoutKey) {
    const KeyNames names;
    EXPECT_TRUE(names.TextToKey("").IsEmpty());
    // Modifiers without a key make no shortcut, so the result is empty and does not keep the
    // modifier bits.
    EXPECT_TRUE(names.TextToKey("CTRL+SHIFT").IsEmpty());
    EXPECT_TRUE(names.TextToKey("NOTAKEY").IsEmpty());
    EXPECT_TRUE(names.TextToKey("F999").IsEmpty());
    EXPECT_EQ(names.TextToKey("?"), ShortcutKey(0, '?'));
    // The plus sign also separates the parts of a text, so a lone "+" has to be recognised as a
    // character before the text is split.
    EXPECT_EQ(names.TextToKey("+"), ShortcutKey(0, '+'));
    EXPECT_EQ(names.TextToKey("F256"), ShortcutKey(KEY_F1 + 255, 0));
}

// A function key is read from the digits after the "F" up to the first other character, as
// far as F256, the last key of its group.
TEST(KeyNames, AFunctionKeyReadsTheDigitsAfterItsLetter) {
    const KeyNames names;
    EXPECT_EQ(names.TextToKey("F1X"), ShortcutKey(KEY_F1, 0));
    EXPECT_EQ(names.TextToKey("ctrl+f12a"), ShortcutKey((KEY_F1 + 11) | kCtrl, 0));
    EXPECT_EQ(names.TextToKey("F2.5"), ShortcutKey(KEY_F1 + 1, 0));
    EXPECT_EQ(names.TextToKey("F255"), ShortcutKey(KEY_F1 + 254, 0));
    // The index has eight bits: F256 is 0x300 + 255 = 0x3FF, and one more would run into the next
    // group, 0x400.
    EXPECT_TRUE(names.TextToKey("F257").IsEmpty());
}

TEST(KeyNames, DisplayCase) {
    EXPECT_EQ(KeyNames::ToDisplayCase("SHIFT+CTRL+F5"), SString("Shift+Ctrl+F5"));
    // Each part gets a capital first letter and small letters after it. The empty part between the
    // two plus signs is dropped, so one sign remains.
    EXPECT_EQ(KeyNames::ToDisplayCase("pageup++a"), SString("Pageup+A"));
    EXPECT_EQ(KeyNames::ToDisplayCase(""), SString(""));
}

} // namespace
