/*
 * Checks how a set of engine options becomes setoption lines. A case declares options, calls
 * SnapshotSent to fix what the engine is taken to know, changes values through ApplyValues or
 * ApplyIniValue, and compares BuildSetOptionLines with the exact text. Building the lines counts
 * as sending them, so a second build without a change has to be empty. Other cases cover
 * declaring: names match without regard to case, and a repeated name replaces the option in its
 * place.
 */
#include "app/engines/ucisettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ChessEngine64;
using ChessEngineUCI::UCISettings;

namespace {

// The cases index settings.options by this order: Threads 0, Own Book 1, Reset Learning 2, Style
// 3, Book File 4. A further option would also change the counts of 5 they expect.
void FillUciSettings(UCISettings& settings) {
    settings.AddOption(std::make_unique<EngineOptionInt>("Threads", 1, 1, 64));
    settings.AddOption(std::make_unique<EngineOptionBool>("Own Book", false));
    settings.AddOption(std::make_unique<EngineOptionButton>("Reset Learning"));
    settings.AddOption(std::make_unique<EngineOptionStringList>(
        "Style", 1, std::vector<SString>{"Solid", "Normal", "Risky"}));
    settings.AddOption(std::make_unique<EngineOptionString>("Book File", "book.bin"));
}

} // namespace

TEST(UCISettingsLines, OnlyChangedOptionsAreSentAndButtonsOnce) {
    UCISettings settings;
    FillUciSettings(settings);
    settings.SnapshotSent();
    EXPECT_TRUE(settings.BuildSetOptionLines().empty());

    EngineSettings values;
    // Neither the bounds 0 and 0 here nor the empty choice list of Style below gets in the way:
    // the declared Style supplies the words, so index 2 comes out as Risky.
    values.AddOption(std::make_unique<EngineOptionInt>("Threads", 4, 0, 0));
    values.AddOption(std::make_unique<EngineOptionStringList>("Style", 2, std::vector<SString>{}));
    auto pressed = std::make_unique<EngineOptionButton>("Reset Learning");
    pressed->SetBool(true);
    values.AddOption(std::move(pressed));
    ASSERT_TRUE(settings.ApplyValues(values));
    // The lines follow the order of declaration, not that of the applied values, where Style
    // stands before the button.
    EXPECT_EQ(settings.BuildSetOptionLines(),
              (std::vector<std::string>{"setoption name Threads value 4\n",
                                        "setoption name Reset Learning\n",
                                        "setoption name Style value Risky\n"}));
    // Building the lines releases the button, so one press gives one command.
    EXPECT_FALSE(settings.options[2]->GetBool());
    EXPECT_TRUE(settings.BuildSetOptionLines().empty());
}

TEST(UCISettingsLines, LineBreaksInValuesCannotAddCommands) {
    UCISettings settings;
    FillUciSettings(settings);
    settings.SnapshotSent();
    // The line breaks are dropped with nothing put in their place, so the pieces run together into
    // one value and the engine gets a single line.
    settings.ApplyIniValue("book file", "x.bin\nquit\r\ngo infinite");
    EXPECT_EQ(settings.BuildSetOptionLines(),
              (std::vector<std::string>{"setoption name Book File value x.binquitgo infinite\n"}));
}

TEST(UCISettingsLines, DeclaredTwiceKeepsTheLaterInThePlace) {
    UCISettings settings;
    FillUciSettings(settings);
    settings.AddOption(std::make_unique<EngineOptionInt>("threads", 2, 1, 8));
    ASSERT_EQ(settings.options.size(), 5u);
    EXPECT_EQ(settings.options[0]->GetInt(), 2);
}

// The limit leaves new names out but still lets a declared name be declared again; names are
// found in their places also after the list was emptied or filled by other means.
TEST(UCISettingsLines, LimitKeepsRedeclarationsAndPlacesFollowTheList) {
    UCISettings settings;
    FillUciSettings(settings);
    // Five names are held and the limit is 5, so Ponder is refused, while OWN BOOK names a held
    // option and replaces it at place 1.
    EXPECT_FALSE(settings.AddOptionWithin(std::make_unique<EngineOptionBool>("Ponder", true), 5));
    EXPECT_TRUE(settings.AddOptionWithin(std::make_unique<EngineOptionBool>("OWN BOOK", true), 5));
    ASSERT_EQ(settings.options.size(), 5u);
    EXPECT_TRUE(settings.options[1]->GetBool());

    // The copy got its options through CopyFrom, yet it has to find Book File at place 4 by name.
    UCISettings copy;
    copy.CopyFrom(settings);
    copy.AddOption(std::make_unique<EngineOptionString>("book file", "other.bin"));
    ASSERT_EQ(copy.options.size(), 5u);
    EXPECT_EQ(copy.options[4]->GetString(), SString("other.bin"));

    // No old place may be remembered after this: the first Threads goes in at 0 and the second
    // must replace it there.
    settings.DeleteOptions();
    settings.AddOption(std::make_unique<EngineOptionInt>("Threads", 3, 1, 64));
    settings.AddOption(std::make_unique<EngineOptionInt>("threads", 5, 1, 64));
    ASSERT_EQ(settings.options.size(), 1u);
    EXPECT_EQ(settings.options[0]->GetInt(), 5);
}

TEST(UCISettingsLines, IniValuesSetTheChangedMark) {
    UCISettings settings;
    FillUciSettings(settings);
    settings.SnapshotSent();
    settings.ApplyIniValue("Own Book", "false");
    EXPECT_FALSE(settings.IsChanged());
    settings.ApplyIniValue("OWN BOOK", "True");
    EXPECT_TRUE(settings.IsChanged());
    EXPECT_EQ(settings.BuildSetOptionLines(),
              (std::vector<std::string>{"setoption name Own Book value true\n"}));
}

namespace {

// Every kind of option the engine file can set, at its declared value.
void FillEveryKind(UCISettings& settings) {
    settings.AddOption(std::make_unique<EngineOptionInt>("Threads", 1, 1, 64));
    settings.AddOption(std::make_unique<EngineOptionBool>("Own Book", false));
    // Declared as true so that the cases that turn an option off have a change to send.
    settings.AddOption(std::make_unique<EngineOptionBool>("Ponder", true));
    settings.AddOption(std::make_unique<EngineOptionButton>("Reset Learning"));
    settings.AddOption(std::make_unique<EngineOptionStringList>(
        "Style", 1, std::vector<SString>{"Solid", "Normal", "Risky"}));
    settings.AddOption(std::make_unique<EngineOptionString>("Book File", "book.bin"));
    settings.AddOption(std::make_unique<EngineOptionSlider>("Skill", 10, 0, 20));
    settings.AddOption(std::make_unique<EngineOptionPath>("SyzygyPath", "/tb"));
    settings.AddOption(std::make_unique<EngineOptionFile>("Log File", ""));
}

struct IniValueCase {
    const char* name;
    const char* option;
    const char* text;
    // Expected from the first build; an empty list also means that the changed mark must stay off.
    std::vector<std::string> lines;
};

class UCISettingsIni : public ::testing::TestWithParam<IniValueCase> {};

// One value from the engine file, then the lines the engine is sent: the option's own name
// and the value in the engine's words, or nothing when the value is the one already sent.
TEST_P(UCISettingsIni, AValueFromTheEngineFileIsSentOnceInTheEnginesWords) {
    const IniValueCase& c = GetParam();
    UCISettings settings;
    FillEveryKind(settings);
    settings.SnapshotSent();
    settings.ApplyIniValue(c.option, c.text);
    EXPECT_EQ(settings.IsChanged(), !c.lines.empty());
    EXPECT_EQ(settings.BuildSetOptionLines(), c.lines);
    EXPECT_TRUE(settings.BuildSetOptionLines().empty());
}

// The kind of option decides how the text is read: t and True turn a check on, while f, false and
// empty text turn it off. A combo takes a place counted from 0, so 2 in Solid, Normal, Risky is
// Risky. A button ignores the file, and Thread, only the beginning of Threads, matches nothing.
INSTANTIATE_TEST_SUITE_P(
    Kinds, UCISettingsIni,
    ::testing::Values(
        IniValueCase{"BoolSmallT", "Own Book", "t", {"setoption name Own Book value true\n"}},
        IniValueCase{"BoolCapitalT", "own book", "True", {"setoption name Own Book value true\n"}},
        IniValueCase{
            "BoolFalseTurnsOff", "Ponder", "false", {"setoption name Ponder value false\n"}},
        IniValueCase{"BoolEmptyTurnsOff", "Ponder", "", {"setoption name Ponder value false\n"}},
        IniValueCase{"BoolAsSentNothing", "Own Book", "f", {}},
        IniValueCase{"IntNumber", "THREADS", "8", {"setoption name Threads value 8\n"}},
        IniValueCase{"IntAsSentNothing", "Threads", "1", {}},
        IniValueCase{"SliderNumber", "Skill", "20", {"setoption name Skill value 20\n"}},
        IniValueCase{"ComboByIndex", "Style", "2", {"setoption name Style value Risky\n"}},
        IniValueCase{
            "StringText", "Book File", "other.bin", {"setoption name Book File value other.bin\n"}},
        IniValueCase{"StringAsSentNothing", "Book File", "book.bin", {}},
        IniValueCase{
            "PathText", "syzygypath", "/data/tb", {"setoption name SyzygyPath value /data/tb\n"}},
        IniValueCase{
            "FileText", "Log File", "engine.log", {"setoption name Log File value engine.log\n"}},
        IniValueCase{"ButtonIsNotPressed", "Reset Learning", "true", {}},
        IniValueCase{"AnotherNameNothing", "Thread", "8", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// New names are taken while fewer than the limit are held: one short of it, and not at it.
TEST(UCISettingsLines, TheLimitTakesTheLastNewNameBelowItAndNoneAtIt) {
    UCISettings settings;
    FillUciSettings(settings);
    ASSERT_EQ(settings.options.size(), 5u);
    EXPECT_TRUE(settings.AddOptionWithin(std::make_unique<EngineOptionBool>("Ponder", true), 6));
    ASSERT_EQ(settings.options.size(), 6u);
    EXPECT_EQ(std::string(settings.options[5]->name.GetStr()), "Ponder");
    EXPECT_FALSE(
        settings.AddOptionWithin(std::make_unique<EngineOptionBool>("UCI_Chess960", false), 6));
    EXPECT_EQ(settings.options.size(), 6u);
}

} // namespace

namespace {

// The sent copy is searched by name and kind when the options now stand in other places (an
// engine that declared them again in another order), and an option it does not hold at all
// (declared since) is sent.
TEST(UCISettingsLines, TheSentCopyIsMatchedByNameWhereverTheOptionsNowStand) {
    UCISettings settings;
    FillUciSettings(settings);
    settings.SnapshotSent();
    // Empties the current list only. The sent copy has to outlive it, or the unchanged Book File,
    // Style and Own Book would be sent again.
    settings.DeleteOptions();
    settings.AddOption(std::make_unique<EngineOptionString>("Book File", "book.bin"));
    settings.AddOption(std::make_unique<EngineOptionStringList>(
        "Style", 1, std::vector<SString>{"Solid", "Normal", "Risky"}));
    settings.AddOption(std::make_unique<EngineOptionBool>("Own Book", false));
    settings.AddOption(std::make_unique<EngineOptionInt>("Threads", 1, 1, 64));
    // This option and the next are missing from the sent copy, so they go out even at their
    // declared values 0 and 10.
    settings.AddOption(std::make_unique<EngineOptionInt>("Contempt", 0, -100, 100));
    settings.AddOption(std::make_unique<EngineOptionInt>("Move Overhead", 10, 0, 5000));
    // Threads stood at place 0 when sent and is now at 3. Matched by name, 4 is compared with the
    // 1 that was sent, not with Style, which stood at 3.
    settings.ApplyIniValue("Threads", "4");
    EXPECT_EQ(settings.BuildSetOptionLines(),
              (std::vector<std::string>{"setoption name Threads value 4\n",
                                        "setoption name Contempt value 0\n",
                                        "setoption name Move Overhead value 10\n"}));
}

} // namespace
