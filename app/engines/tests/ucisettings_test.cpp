#include "app/engines/ucisettings.h"

#include <gtest/gtest.h>

using namespace ChessEngine64;
using ChessEngineUCI::UCISettings;

namespace {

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
    values.AddOption(std::make_unique<EngineOptionInt>("Threads", 4, 0, 0));
    values.AddOption(std::make_unique<EngineOptionStringList>("Style", 2, std::vector<SString>{}));
    auto pressed = std::make_unique<EngineOptionButton>("Reset Learning");
    pressed->SetBool(true);
    values.AddOption(std::move(pressed));
    ASSERT_TRUE(settings.ApplyValues(values));
    EXPECT_EQ(settings.BuildSetOptionLines(),
              (std::vector<std::string>{"setoption name Threads value 4\n",
                                        "setoption name Reset Learning\n",
                                        "setoption name Style value Risky\n"}));
    EXPECT_FALSE(settings.options[2]->GetBool());
    EXPECT_TRUE(settings.BuildSetOptionLines().empty());
}

TEST(UCISettingsLines, LineBreaksInValuesCannotAddCommands) {
    UCISettings settings;
    FillUciSettings(settings);
    settings.SnapshotSent();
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
    EXPECT_FALSE(settings.AddOptionWithin(std::make_unique<EngineOptionBool>("Ponder", true), 5));
    EXPECT_TRUE(settings.AddOptionWithin(std::make_unique<EngineOptionBool>("OWN BOOK", true), 5));
    ASSERT_EQ(settings.options.size(), 5u);
    EXPECT_TRUE(settings.options[1]->GetBool());

    UCISettings copy;
    copy.CopyFrom(settings);
    copy.AddOption(std::make_unique<EngineOptionString>("book file", "other.bin"));
    ASSERT_EQ(copy.options.size(), 5u);
    EXPECT_EQ(copy.options[4]->GetString(), SString("other.bin"));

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
