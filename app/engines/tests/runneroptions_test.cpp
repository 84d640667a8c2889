// The options record of runner engines in its flat and plug-in forms: switches, numbers,
// choice lists and texts come back as they went, damaged buffers are refused, and choices and
// texts count as changed against their defaults.
#include "app/engines/runneroptions.h"

#include "app/core/data/byteorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One entry of every kind the dialogs show.
RunnerOptions EveryKind() {
    RunnerOptions options;
    RunnerOption on;
    on.type = RunnerOptions::kTypeSwitch;
    on.name = "Ponder";
    on.defaultValue = 1;
    on.value = 0;
    RunnerOption number;
    number.type = RunnerOptions::kTypeNumber;
    number.name = "Contempt";
    number.defaultValue = 10;
    number.value = -25;
    number.minimum = -100;
    number.maximum = 100;
    RunnerOption style;
    style.type = RunnerOptions::kTypeChoice;
    style.name = "Style";
    style.choices = {"Solid", "Normal", "Aggressive"};
    style.defaultValue = 1;
    style.value = 2;
    RunnerOption log;
    log.type = RunnerOptions::kTypeText;
    log.name = "Log file";
    log.textSize = 16;
    log.defaultText = "engine.log";
    log.text = "games/today.log";
    options.entries = {on, number, style, log};
    return options;
}

void ExpectSameEntries(const RunnerOptions& read, const RunnerOptions& written) {
    ASSERT_EQ(read.entries.size(), written.entries.size());
    for (std::size_t i = 0; i < read.entries.size(); ++i) {
        const RunnerOption& a = read.entries[i];
        const RunnerOption& b = written.entries[i];
        EXPECT_EQ(a.type, b.type) << b.name;
        EXPECT_EQ(a.name, b.name);
        EXPECT_EQ(a.defaultValue, b.defaultValue) << b.name;
        EXPECT_EQ(a.value, b.value) << b.name;
        EXPECT_EQ(a.minimum, b.minimum) << b.name;
        EXPECT_EQ(a.maximum, b.maximum) << b.name;
        EXPECT_EQ(a.choices, b.choices) << b.name;
        EXPECT_EQ(a.defaultText, b.defaultText) << b.name;
        EXPECT_EQ(a.text, b.text) << b.name;
        EXPECT_EQ(a.textSize, b.textSize) << b.name;
    }
}

TEST(RunnerOptionsTest, EveryKindComesBackFromTheFlatForm) {
    const RunnerOptions written = EveryKind();
    const std::vector<std::uint8_t> bytes = written.ToFlat();
    EXPECT_EQ(byteorder::GetLE32(bytes.data()), bytes.size());
    const std::optional<RunnerOptions> read = RunnerOptions::FromFlat(bytes);
    ASSERT_TRUE(read);
    ExpectSameEntries(*read, written);
}

TEST(RunnerOptionsTest, EveryKindComesBackFromThePluginForm) {
    const RunnerOptions written = EveryKind();
    RunnerOptions::PluginTable table = written.ToPlugin();
    const std::optional<RunnerOptions> read = RunnerOptions::FromPlugin(table.bytes.data());
    RunnerOptions::ReleasePluginIds(table);
    ASSERT_TRUE(read);
    ExpectSameEntries(*read, written);
}

TEST(RunnerOptionsTest, ATextLongerThanItsBufferIsCut) {
    RunnerOptions written = EveryKind();
    written.entries[3].text = "a/much/longer/path/than/sixteen.log";
    const std::optional<RunnerOptions> read = RunnerOptions::FromFlat(written.ToFlat());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->entries[3].text, "a/much/longer/p");
}

// A buffer offset or size that leaves the record, or a choice that runs past its buffer.
struct DamagedBuffer {
    const char* name;
    std::size_t entryWord; // of the choice entry (2)
    std::uint32_t value;
};

class RunnerOptionsDamageTest : public ::testing::TestWithParam<DamagedBuffer> {};

TEST_P(RunnerOptionsDamageTest, ADamagedBufferRefusesTheRecord) {
    std::vector<std::uint8_t> bytes = EveryKind().ToFlat();
    const std::size_t entry = RunnerOptions::kHeadBytes + 2 * RunnerOptions::kEntryBytes;
    byteorder::PutLE32(bytes.data() + entry + GetParam().entryWord * 4, GetParam().value);
    EXPECT_FALSE(RunnerOptions::FromFlat(bytes));
}

INSTANTIATE_TEST_SUITE_P(Buffers, RunnerOptionsDamageTest,
                         ::testing::Values(DamagedBuffer{"DefaultPastTheEnd", 6, 0xFFFFFF00u},
                                           DamagedBuffer{"ValueBeforeTheStart", 7, 2},
                                           DamagedBuffer{"ValueOnTheHead", 7, 4}),
                         [](const ::testing::TestParamInfo<DamagedBuffer>& info) {
                             return info.param.name;
                         });

TEST(RunnerOptionsTest, AChoiceCountPastItsBufferRefusesTheRecord) {
    std::vector<std::uint8_t> bytes = EveryKind().ToFlat();
    const std::size_t entry = RunnerOptions::kHeadBytes + 2 * RunnerOptions::kEntryBytes;
    const std::uint32_t defaults = byteorder::GetLE32(bytes.data() + entry + 6 * 4);
    bytes[defaults] = 9;
    EXPECT_FALSE(RunnerOptions::FromFlat(bytes));
}

// The choice entry's default buffer holds 26 bytes: the count, the index and "Solid",
// "Normal", "Aggressive" with their lengths. A size word one short of them refuses the record.
TEST(RunnerOptionsTest, AChoiceBufferMustHoldItsLastChoiceWhole) {
    const std::vector<std::uint8_t> bytes = EveryKind().ToFlat();
    const std::size_t entry = RunnerOptions::kHeadBytes + 2 * RunnerOptions::kEntryBytes;
    const std::uint32_t defaults = byteorder::GetLE32(bytes.data() + entry + 6 * 4);
    ASSERT_EQ(byteorder::GetLE32(bytes.data() + defaults - 4), 26u);
    for (const std::uint32_t size : {26u, 25u}) {
        std::vector<std::uint8_t> damaged = bytes;
        byteorder::PutLE32(damaged.data() + defaults - 4, size);
        const std::optional<RunnerOptions> read = RunnerOptions::FromFlat(damaged);
        EXPECT_EQ(read.has_value(), size == 26u) << size;
        if (read)
            EXPECT_EQ(read->entries[2].choices,
                      (std::vector<std::string>{"Solid", "Normal", "Aggressive"}));
    }
}

// A count of entries one above the entries the record holds refuses the record.
TEST(RunnerOptionsTest, ACountPastTheEntriesRefusesTheRecord) {
    std::vector<std::uint8_t> bytes = EveryKind().ToFlat();
    ASSERT_EQ(byteorder::GetLE32(bytes.data() + 20), 4u);
    byteorder::PutLE32(bytes.data() + 20, 5);
    EXPECT_FALSE(RunnerOptions::FromFlat(bytes));
}

// A number is held to its range, also a range of one value; a number whose range is upside
// down keeps its value.
TEST(RunnerOptionsTest, ANumberIsHeldToItsRange) {
    const struct {
        const char* name;
        std::int32_t minimum;
        std::int32_t maximum;
        std::int32_t value;
        std::int32_t held;
    } cases[] = {{"Below", -100, 100, -101, -100},
                 {"AtTheTop", -100, 100, 100, 100},
                 {"Above", -100, 100, 101, 100},
                 {"OneValue", 5, 5, 9, 5},
                 {"UpsideDown", 6, 5, 9, 9}};
    for (const auto& c : cases) {
        RunnerOptions options = EveryKind();
        RunnerOption& number = options.entries[1];
        number.minimum = c.minimum;
        number.maximum = c.maximum;
        number.value = c.value;
        options.Normalise();
        EXPECT_EQ(number.value, c.held) << c.name;
    }
}

TEST(RunnerOptionsTest, ChoicesAndTextsCountAsChangedAgainstTheirDefaults) {
    RunnerOptions options = EveryKind();
    options.entries[2].value = 7;
    options.Normalise();
    EXPECT_EQ(options.entries[2].value, 1) << "a choice past the list is the default";
    EXPECT_EQ(options.entries[2].changed, 0u);
    EXPECT_EQ(options.entries[3].changed, 1u);
    options.entries[3].text = options.entries[3].defaultText;
    options.Normalise();
    EXPECT_EQ(options.entries[3].changed, 0u);
}

} // namespace
