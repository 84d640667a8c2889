// The replay settings: their defaults, the camera only for a 3D board, the next game kept from
// one run to the next in the settings file, and the stream of a variable byte for byte.
#include "app/core/data/databuffer.h"
#include "app/core/system/systeminfo.h"
#include "app/dialogs/items/simplevariables.h"
#include "app/playwindow/replay/replaydbvariables.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// The program installed in a scratch folder whose settings lie there too.
class ReplayDBVariablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The random suffix gives each run a folder of its own, so leftovers or a parallel run
        // cannot supply a stored setting to these tests.
        root = std::filesystem::temp_directory_path() /
               ("replaydb_" + std::to_string(std::random_device()()));
        std::filesystem::create_directories(root / "config");
        const char* saved = std::getenv("XDG_CONFIG_HOME");
        // The text is copied before setenv below, because a later change of the environment may
        // invalidate the pointer getenv returned. hadConfig separately records whether the
        // variable existed, since an empty value and a missing one both leave savedConfig empty.
        savedConfig = saved ? saved : "";
        hadConfig = saved != nullptr;
        setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
        // Built after XDG_CONFIG_HOME is redirected, so anything it looks up through that variable
        // lands in the scratch folder.
        info = std::make_unique<SystemInfo>((root / "Ardenix11").string().c_str());
    }
    void TearDown() override {
        // The order matters: the info goes while the environment and the folder are still those it
        // was built with, then the variable is restored, and the folder is removed last.
        info.reset();
        if (hadConfig)
            setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        std::filesystem::remove_all(root);
    }

    std::filesystem::path root;
    std::string savedConfig;
    bool hadConfig = false;
    std::unique_ptr<SystemInfo> info;
    const DirEntry demo{SString("/games/Demo.rzh")};
};

TEST_F(ReplayDBVariablesTest, DefaultsAndTheCameraOnlyForA3DBoard) {
    ReplayDBVariables flat(false, demo);
    EXPECT_EQ(std::string(flat.GetDatabase().GetFull().GetStr()), "/games/Demo.rzh");
    EXPECT_EQ(flat.GetFirstGame(), 1);
    EXPECT_EQ(flat.GetReplaySpeed(), 3);
    EXPECT_TRUE(flat.GetMusic());
    EXPECT_FALSE(flat.GetAutomaticCamera());
    EXPECT_EQ(flat.GetCameraSpeed(), 0);
    // Without a 3D board the variable is missing altogether, so the speed of 0 above is the
    // getter's answer for an absent variable and not a stored value.
    EXPECT_EQ(flat.FindVariable(SString("V_3D_CAMERA_SPEED")), nullptr);

    ReplayDBVariables solid(true, demo);
    EXPECT_FALSE(solid.GetAutomaticCamera());
    EXPECT_EQ(solid.GetCameraSpeed(), 400);
}

TEST_F(ReplayDBVariablesTest, TheNextGameIsStoredWhenTheSettingsGo) {
    {
        ReplayDBVariables first(false, demo);
        // The value differs from the default 1, so finding it again in the second object proves
        // that it was stored. The inner block ends the first object's life before the second is
        // built.
        first.SetFirstGame(-7);
        EXPECT_EQ(first.GetFirstGame(), -7) << "any whole number is taken";
    }
    ReplayDBVariables second(false, demo);
    EXPECT_EQ(second.GetFirstGame(), -7);
}

// The store's forms: 32-bit little-endian words, a text as its length and its bytes.
void PutWord(std::vector<std::uint8_t>& out, std::uint32_t value) {
    // The lowest byte goes first: 258 is written as 2, 1, 0, 0.
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}
void PutText(std::vector<std::uint8_t>& out, const std::string& text) {
    PutWord(out, static_cast<std::uint32_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
}
// The item data of a variable: name, text number, then a block of the visible flag and the
// (empty) own text.
std::vector<std::uint8_t> ItemData(const std::string& name, std::uint32_t textId) {
    std::vector<std::uint8_t> out;
    PutText(out, name);
    PutWord(out, textId);
    // The block's length in bytes: 1 for the flag plus 4 for the zero length word of the empty
    // text.
    PutWord(out, 5);
    out.push_back(1);
    PutText(out, "");
    return out;
}
std::vector<std::uint8_t> Written(const DialogVariable& variable) {
    DataBuffer buffer(64);
    variable.Write(buffer);
    return std::vector<std::uint8_t>(buffer.GetData(), buffer.GetData() + buffer.GetDataLength());
}

TEST_F(ReplayDBVariablesTest, TheVariablesStreamTheirItemDataCurrentAndInitialValue) {
    ReplayDBVariables model(false, demo);
    auto* music = dynamic_cast<BoolVariable*>(model.FindVariable(SString("V_MUSIC")));
    auto* speed = dynamic_cast<IntVariable*>(model.FindVariable(SString("V_REPLAY_SPEED")));
    ASSERT_NE(music, nullptr);
    ASSERT_NE(speed, nullptr);
    // Both values are moved off their defaults, so that the current and the initial value differ
    // in the stream and a swapped order would fail the comparison.
    music->SetValue(false);
    speed->SetValue(7);

    std::vector<std::uint8_t> expected = ItemData("V_MUSIC", ReplayDBVariables::kMusicText);
    expected.push_back(0);
    expected.push_back(1);
    EXPECT_EQ(Written(*music), expected);

    expected = ItemData("V_REPLAY_SPEED", ReplayDBVariables::kSpeedText);
    PutWord(expected, 7);
    PutWord(expected, 3);
    const std::vector<std::uint8_t> speedBytes = Written(*speed);
    // Checked first because the comparison below takes expected.size() bytes from the start and
    // would otherwise run past the end. Only this leading part is compared; bytes that follow it
    // are left open.
    ASSERT_GE(speedBytes.size(), expected.size());
    EXPECT_EQ(std::vector<std::uint8_t>(speedBytes.begin(), speedBytes.begin() + expected.size()),
              expected);

    const std::vector<std::uint8_t> musicBytes = Written(*music);
    DataBuffer whole(musicBytes.data(), static_cast<std::int32_t>(musicBytes.size()));
    whole.Rewind();
    // Starts out true, so that the false read back must come from the stream.
    BoolVariable read(SString(), true, 0);
    ASSERT_TRUE(read.Read(whole));
    EXPECT_FALSE(read.GetValue());
    EXPECT_TRUE(read.initialValue);
    // The whole V_MUSIC record has 26 bytes: 11 for the name, 4 for the text number, 9 for the
    // block with its length, and 2 for the values. The cut one has 25 and lacks the initial value.
    DataBuffer cut(musicBytes.data(), static_cast<std::int32_t>(musicBytes.size()) - 1);
    cut.Rewind();
    EXPECT_FALSE(read.Read(cut)) << "a short record reads false";
}

} // namespace
