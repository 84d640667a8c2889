/*
 * Checks the engine options by kind, the settings that own them, and the serialised form of both.
 * Values reach an option by three ways that are tested apart: as text under a name, from another
 * option of the same type and name, and from a buffer. Many tests start from the same sample
 * settings and address its options by position. The reading tests write or build a buffer, set it
 * back to its start and read it into empty settings; the damaged ones also check which options
 * survive a failed read.
 */
#include "app/engines/engineoption.h"

#include "app/core/data/databuffer.h"
#include "app/engines/tests/enginetesthelpers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>
#include <vector>

using namespace ChessEngine64;
using enginetest::BufferOf;
using enginetest::BytesOf;

namespace {

// The order is relied on: tests use options[0] for Hash, [1] for Ponder, [2] for Style and [3] for
// Clear Hash. Add a further option at the end, or those tests will look at the wrong one.
EngineSettings SampleSettings() {
    EngineSettings settings("Sample");
    settings.AddOption(std::make_unique<EngineOptionInt>("Hash", 64, 1, 1024));
    settings.AddOption(std::make_unique<EngineOptionBool>("Ponder", false));
    settings.AddOption(std::make_unique<EngineOptionStringList>(
        "Style", 0, std::vector<SString>{"Solid", "Normal", "Risky"}));
    settings.AddOption(std::make_unique<EngineOptionButton>("Clear Hash"));
    settings.AddOption(std::make_unique<EngineOptionPath>("Books", "/books"));
    settings.AddOption(std::make_unique<EngineOptionSlider>("Contempt", 0, -100, 100));
    return settings;
}

} // namespace

// Type codes run from 1 to 8; the codes just outside, 0 and 9, give a null pointer, so a caller
// must test the result before using it.
TEST(EngineOptionTypes, CreateAnswersTheEightKindsOnly) {
    for (std::int32_t type = 1; type <= 8; ++type) {
        auto option = EngineOption::Create(type);
        ASSERT_NE(option, nullptr) << type;
        EXPECT_EQ(option->GetType(), type);
        EXPECT_EQ(option->Clone()->GetType(), type);
    }
    EXPECT_EQ(EngineOption::Create(0), nullptr);
    EXPECT_EQ(EngineOption::Create(9), nullptr);
    // IsInt and IsString name the exact kind, not which getter works: a slider is still read with
    // GetInt, and a file option with GetString.
    EXPECT_FALSE(EngineOptionSlider().IsInt());
    EXPECT_FALSE(EngineOptionFile().IsString());
}

TEST(EngineOptionTypes, StringListOutOfRangeIndexGivesEmptyText) {
    EngineOptionStringList list("Style", 0, {"a", "b", "c"});
    // The index is not pulled back into the range: 5 on three choices gives empty text, not the
    // last choice "c".
    list.SetInt(5);
    EXPECT_EQ(list.GetString().Len(), 0u);
    list.SetInt(1);
    EXPECT_EQ(list.GetString(), SString("b"));
    // Both ends of the choices, and one past each.
    list.SetInt(0);
    EXPECT_EQ(list.GetString(), SString("a"));
    list.SetInt(2);
    EXPECT_EQ(list.GetString(), SString("c"));
    list.SetInt(3);
    EXPECT_EQ(list.GetString().Len(), 0u);
    // A negative index needs its own check, apart from the one past the end.
    list.SetInt(-1);
    EXPECT_EQ(list.GetString().Len(), 0u);
}

struct SetByTextCase {
    const char* name;
    const char* option;
    const char* text;
    // Compared for options that are not Bool; in the Ponder rows it is just a filler.
    std::int32_t intValue;
    bool boolValue;
};

class EngineSettingsSetByText : public ::testing::TestWithParam<SetByTextCase> {};

TEST_P(EngineSettingsSetByText, SetsTheValue) {
    const SetByTextCase& c = GetParam();
    EngineSettings settings = SampleSettings();
    // True means that the name was found, not that the text made sense: "big" for Hash and "yes"
    // for Ponder are accepted too.
    ASSERT_TRUE(settings.SetValueByText(c.option, c.text));
    EngineOption* option = nullptr;
    // Names are compared in lower case, as the row with "hash" must find the option "Hash".
    for (auto& candidate : settings.options)
        if (candidate->name.Lower() == SString(c.option).Lower())
            option = candidate.get();
    ASSERT_NE(option, nullptr);
    if (option->IsBool())
        EXPECT_EQ(option->GetBool(), c.boolValue);
    else
        EXPECT_EQ(option->GetInt(), c.intValue);
}

// For a Bool, "True" and "t" switch it on, while "yes", "1" and empty text switch it off. A string
// list takes its index as a number, so the choice text "Risky" gives 0 and not 2. "big" gives 0
// for Hash although its lowest value is 1, so text is not held to the option's range.
INSTANTIATE_TEST_SUITE_P(
    Cases, EngineSettingsSetByText,
    ::testing::Values(SetByTextCase{"LowerCaseNameFindsHash", "hash", "128", 128, false},
                      SetByTextCase{"BoolTrueWithT", "Ponder", "True", 0, true},
                      SetByTextCase{"BoolTrueWithSmallT", "Ponder", "t", 0, true},
                      SetByTextCase{"BoolYesIsFalse", "Ponder", "yes", 0, false},
                      SetByTextCase{"BoolOneIsFalse", "Ponder", "1", 0, false},
                      SetByTextCase{"BoolEmptyIsFalse", "Ponder", "", 0, false},
                      SetByTextCase{"ListIndexTwo", "Style", "2", 2, false},
                      SetByTextCase{"ListChoiceTextIsIndexZero", "Style", "Risky", 0, false},
                      SetByTextCase{"IntWithoutNumberIsZero", "Hash", "big", 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EngineSettingsValues, UnknownNameAnswersFalse) {
    EngineSettings settings = SampleSettings();
    EXPECT_FALSE(settings.SetValueByText("Threads", "4"));
}

TEST(EngineSettingsValues, ApplyValueNeedsEqualTypeAndExactName) {
    EngineSettings live("live");
    live.AddOption(std::make_unique<EngineOptionSlider>("Contempt", 0, -100, 100));
    live.AddOption(std::make_unique<EngineOptionInt>("Hash", 64, 1, 1024));
    // The name fits but the live option is a slider and not an Int, so the value is refused and
    // Contempt stays 0.
    EXPECT_FALSE(live.ApplyValue(EngineOptionInt("Contempt", 20, 0, 0)));
    EXPECT_EQ(live.options[0]->GetInt(), 0);
    // Case counts here, unlike in SetValueByText, which finds Hash by "hash".
    EXPECT_FALSE(live.ApplyValue(EngineOptionInt("hash", 20, 0, 0)));

    EngineSettings stored("stored");
    stored.AddOption(std::make_unique<EngineOptionInt>("Hash", 256, 0, 0));
    stored.AddOption(std::make_unique<EngineOptionBool>("Missing", true));
    // An option without a live counterpart, here "Missing", does not make the whole call fail;
    // Hash still gets its 256.
    EXPECT_TRUE(live.ApplyValues(stored));
    EXPECT_EQ(live.options[1]->GetInt(), 256);
}

// A stored value of each kind reaches the live option of its type and name.
TEST(EngineSettingsValues, ApplyValueCopiesTheValueOfEachKind) {
    EngineSettings live("live");
    live.AddOption(std::make_unique<EngineOptionBool>("Ponder", false));
    live.AddOption(std::make_unique<EngineOptionButton>("Clear Hash"));
    live.AddOption(std::make_unique<EngineOptionString>("Name", "x"));
    live.AddOption(std::make_unique<EngineOptionPath>("Books", "/books"));
    live.AddOption(std::make_unique<EngineOptionFile>("Log", "a.log"));
    live.AddOption(std::make_unique<EngineOptionStringList>(
        "Style", 0, std::vector<SString>{"Solid", "Normal", "Risky"}));

    // Built with false and then switched on, so default and value differ: copying the default by
    // mistake would leave the live option off.
    EngineOptionBool ponder("Ponder", false);
    ponder.SetBool(true);
    EngineOptionButton clear("Clear Hash");
    clear.SetBool(true);
    // The stored list has no choices of its own. Just its index 2 is carried over, and the live
    // option's choices turn it into "Risky".
    EngineOptionStringList style("Style", 0, {});
    style.SetInt(2);
    EXPECT_TRUE(live.ApplyValue(ponder));
    EXPECT_TRUE(live.ApplyValue(clear));
    EXPECT_TRUE(live.ApplyValue(EngineOptionString("Name", "y")));
    EXPECT_TRUE(live.ApplyValue(EngineOptionPath("Books", "/other")));
    EXPECT_TRUE(live.ApplyValue(EngineOptionFile("Log", "b.log")));
    EXPECT_TRUE(live.ApplyValue(style));

    EXPECT_TRUE(live.options[0]->GetBool());
    EXPECT_TRUE(live.options[1]->GetBool());
    EXPECT_EQ(live.options[2]->GetString(), SString("y"));
    EXPECT_EQ(live.options[3]->GetString(), SString("/other"));
    EXPECT_EQ(live.options[4]->GetString(), SString("b.log"));
    EXPECT_EQ(live.options[5]->GetString(), SString("Risky"));
}

TEST(EngineSettingsValues, ResetButtonsAndDefaults) {
    EngineSettings settings = SampleSettings();
    EXPECT_TRUE(settings.AllDefault());
    // Settings without options count as being at their defaults.
    EXPECT_TRUE(EngineSettings().AllDefault());
    settings.options[3]->SetBool(true);
    settings.options[0]->SetInt(5);
    EXPECT_FALSE(settings.AllDefault());
    // Puts back the pressed button alone; Hash keeps its 5 until ResetAll.
    settings.ResetButtons();
    EXPECT_FALSE(settings.options[3]->GetBool());
    EXPECT_EQ(settings.options[0]->GetInt(), 5);
    settings.ResetAll();
    EXPECT_TRUE(settings.AllDefault());
}

TEST(EngineSettingsSerialised, BoolOptionBytes) {
    EngineSettings settings("E");
    settings.AddOption(std::make_unique<EngineOptionBool>("P", true));
    DataBuffer buffer;
    settings.Write(buffer);
    // Numbers take four bytes, lowest first, and a block's length does not count its own four
    // bytes. The option block is 4 for the type, 5 for the name and 2 for the flags, 11 together;
    // the outer one is 5 for the name, 4 for the count and 4 + 11 for the option, 24 together.
    const std::vector<std::uint8_t> expected = {
        24, 0, 0, 0,            // outer block
        1,  0, 0, 0, 'E',       // name
        1,  0, 0, 0,            // count
        11, 0, 0, 0,            // option block
        1,  0, 0, 0,            // type Bool
        1,  0, 0, 0, 'P', 1, 1, // name, default, value
    };
    EXPECT_EQ(BytesOf(buffer), expected);
}

TEST(EngineSettingsSerialised, RoundTripsEveryKind) {
    EngineSettings settings = SampleSettings();
    // The sample has six of the eight kinds; File and String complete them, added at the end so
    // that the positions used below still hold.
    settings.AddOption(std::make_unique<EngineOptionFile>("Log", "a.log"));
    settings.AddOption(std::make_unique<EngineOptionString>("Name", "x"));
    // Values other than the defaults: Ponder on, the last style.
    settings.options[1]->SetBool(true);
    settings.options[2]->SetInt(2);
    DataBuffer buffer;
    settings.Write(buffer);
    // Writing leaves the buffer at its end, so it must be rewound before it can be read.
    buffer.Rewind();
    EngineSettings back;
    ASSERT_TRUE(back.Read(buffer));
    ASSERT_EQ(back.options.size(), settings.options.size());
    for (std::size_t i = 0; i < back.options.size(); ++i) {
        EXPECT_EQ(back.options[i]->GetType(), settings.options[i]->GetType());
        EXPECT_EQ(back.options[i]->name, settings.options[i]->name);
        EXPECT_EQ(back.options[i]->GetString(), settings.options[i]->GetString());
        EXPECT_EQ(back.options[i]->GetInt(), settings.options[i]->GetInt());
        EXPECT_EQ(back.options[i]->GetBool(), settings.options[i]->GetBool());
        EXPECT_EQ(back.options[i]->GetDefaultBool(), settings.options[i]->GetDefaultBool());
    }
    // Fixed values besides the comparison above, which would also pass if both sides had kept
    // their defaults.
    EXPECT_TRUE(back.options[1]->GetBool());
    EXPECT_EQ(back.options[2]->GetString(), SString("Risky"));
}

TEST(EngineSettingsSerialised, UnknownTypeCodeBetweenTwoKnownIsSkipped) {
    DataBuffer buffer;
    buffer.BeginBlock();
    buffer.WriteString(SString("E"));
    // The count includes the option of unknown type, so three are announced and two come back.
    buffer.WriteInt(3);
    buffer.BeginBlock();
    EngineOptionBool("A", true).WriteToBuffer(buffer);
    buffer.EndBlock();
    buffer.BeginBlock();
    // Code 9 belongs to no kind. The length of the surrounding block lets the reader step over the
    // contents it cannot interpret and go on with "B".
    buffer.WriteInt(9);
    buffer.WriteString(SString("Odd"));
    buffer.EndBlock();
    buffer.BeginBlock();
    EngineOptionInt("B", 1, 0, 2).WriteToBuffer(buffer);
    buffer.EndBlock();
    buffer.EndBlock();
    buffer.Rewind();
    EngineSettings back;
    ASSERT_TRUE(back.Read(buffer));
    ASSERT_EQ(back.options.size(), 2u);
    EXPECT_EQ(back.options[0]->name, SString("A"));
    EXPECT_EQ(back.options[1]->name, SString("B"));
}

TEST(EngineSettingsSerialised, LongTextStopsReadingAndKeepsEarlierOptions) {
    EngineSettings settings("E");
    settings.AddOption(std::make_unique<EngineOptionBool>("A", true));
    SString longText;
    // A text of 256 characters can be written but is refused on reading. Unlike an unknown type,
    // this ends the read: "C" is well formed, yet it is not reached.
    longText.Fill(256, 'v');
    settings.AddOption(std::make_unique<EngineOptionString>("S", longText));
    settings.AddOption(std::make_unique<EngineOptionBool>("C", true));
    DataBuffer buffer;
    settings.Write(buffer);
    buffer.Rewind();
    EngineSettings back;
    EXPECT_FALSE(back.Read(buffer));
    ASSERT_EQ(back.options.size(), 1u);
    EXPECT_EQ(back.options[0]->name, SString("A"));
}

TEST(EngineSettingsSerialised, AChoiceTooLongStopsReadingAndKeepsEarlierOptions) {
    EngineSettings settings("E");
    settings.AddOption(std::make_unique<EngineOptionBool>("A", true));
    SString longText;
    longText.Fill(256, 'v');
    // The limit holds for each choice of a list. The first choice is fine, but the list is dropped
    // as a whole, not kept with "short" alone.
    settings.AddOption(std::make_unique<EngineOptionStringList>(
        "L", 0, std::vector<SString>{SString("short"), longText}));
    settings.AddOption(std::make_unique<EngineOptionBool>("C", true));
    DataBuffer buffer;
    settings.Write(buffer);
    buffer.Rewind();
    EngineSettings back;
    EXPECT_FALSE(back.Read(buffer));
    ASSERT_EQ(back.options.size(), 1u);
    EXPECT_EQ(back.options[0]->name, SString("A"));
}

// Read in a process of its own under an alarm of 10 s: a reader that went on through the count
// would otherwise hold the test program for minutes; this one answers at once.
TEST(EngineSettingsSerialised, HugeCountOnShortBufferFailsQuickly) {
    // The block's 9 bytes are just the name (5) and the count (4), which announces 0x7fffffff
    // options with nothing behind it. The child exits with 0 when Read answers false; a success
    // exits with 1 and the alarm ends it by a signal, and both fail the test.
    EXPECT_EXIT(
        {
            alarm(10);
            DataBuffer buffer = BufferOf({9, 0, 0, 0, 1, 0, 0, 0, 'E', 0xff, 0xff, 0xff, 0x7f});
            EngineSettings back;
            std::_Exit(back.Read(buffer) ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

// The count says how many options follow: exactly as many read back, one more than stored is
// refused with the stored one kept.
TEST(EngineSettingsSerialised, TheCountMayNotExceedTheStoredOptions) {
    EngineSettings settings("E");
    settings.AddOption(std::make_unique<EngineOptionBool>("A", true));
    for (const std::int32_t count : {1, 2}) {
        DataBuffer written;
        settings.Write(written);
        std::vector<std::uint8_t> bytes = BytesOf(written);
        // The count follows the block length (4), the name's length (4) and the name "E".
        ASSERT_GT(bytes.size(), 13u);
        // One byte is enough: the count is stored lowest byte first, and its other three bytes are
        // already 0.
        bytes[9] = static_cast<std::uint8_t>(count);
        DataBuffer buffer = BufferOf(bytes);
        EngineSettings back;
        EXPECT_EQ(back.Read(buffer), count == 1) << count;
        // Holds for both counts: with 2, the stored option has been read before the missing second
        // one makes Read fail.
        ASSERT_EQ(back.options.size(), 1u) << count;
        EXPECT_EQ(back.options[0]->name, SString("A"));
    }
}
