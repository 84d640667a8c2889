// The online settings model: its variables' defaults, their groups in the model's own file,
// and the model kept in step by the online settings set through load, save and reset.
#include "app/dialogs/options/serversettingvariables.h"
#include "app/onlinedialogs/settings/serversettingsprogram.h"

#include "app/core/system/systeminfo.h"
#include "app/settings/rzconfig.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

namespace serversettingstest {

// A program in a temporary folder whose application data and settings file lie there too.
class ServerSettingVariablesTest : public ::testing::Test {
protected:
    // The config variable is redirected before SystemInfo and any model are built, so whatever
    // they derive from it falls inside the temporary folder. The random suffix keeps runs at the
    // same time out of each other's files.
    void SetUp() override {
        root = std::filesystem::temp_directory_path() /
               ("serversettings_" + std::to_string(std::random_device()()));
        std::filesystem::create_directories(root / "config");
        // The value is copied into a string because a later setenv may invalidate the pointer
        // getenv returned.
        const char* saved = std::getenv("XDG_CONFIG_HOME");
        savedConfig = saved ? saved : "";
        // An unset variable and one set to empty text both leave savedConfig empty; this flag
        // tells TearDown whether to restore or to unset.
        hadConfig = saved != nullptr;
        setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
        info = std::make_unique<SystemInfo>((root / "Ardenix11").string().c_str());
        ServerSettingVariables::InstallProgram(&ServerSettingsProgram::Get());
    }
    // The models are locals of the test bodies and are already destroyed here, so the binding is
    // cleared before it can be used again.
    void TearDown() override {
        ServerSettingVariables::InstallProgram(nullptr);
        GameServerParams::BindSettingsModel(nullptr);
        info.reset();
        if (hadConfig)
            setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        std::filesystem::remove_all(root);
    }
    DirEntry Ini() const { return DirEntry((root / "App.ini").string().c_str()); }

    std::filesystem::path root;
    std::string savedConfig;
    bool hadConfig = false;
    std::unique_ptr<SystemInfo> info;
};

TEST_F(ServerSettingVariablesTest, VariablesStartAtTheirDefaultsAndSaveInTheirPagesGroups) {
    ServerSettingVariables model;
    EXPECT_EQ(model.name, "ServerSettings");
    EXPECT_EQ(model.GetInt("V_MUSIC"), ServerSettingVariables::FriendTune);
    EXPECT_FALSE(model.GetBool(SString("V_CHATTOSPEECH")));
    EXPECT_FALSE(model.FileExists());

    // Both values differ from the defaults checked above, so finding them in the file shows that
    // Save wrote them.
    model.SetInt("V_MUSIC", ServerSettingVariables::OwnTune);
    model.SetBool("V_CHATTOSPEECH", true);
    model.Save();
    EXPECT_TRUE(model.FileExists());
    RZConfig file(model.GetSettingsPath());
    std::int32_t music = 0;
    bool speech = false;
    // A missing group ends the test here, since the read that follows depends on the opened group.
    ASSERT_TRUE(file.OpenGroup("Music"));
    EXPECT_TRUE(file.ReadInt("V_MUSIC", music));
    ASSERT_TRUE(file.OpenGroup("Chat"));
    EXPECT_TRUE(file.ReadBool("V_CHATTOSPEECH", speech));
    EXPECT_EQ(music, ServerSettingVariables::OwnTune);
    EXPECT_TRUE(speech);

    model.ResetToDefaults();
    EXPECT_EQ(model.GetInt("V_MUSIC"), ServerSettingVariables::FriendTune);
    EXPECT_FALSE(model.GetBool(SString("V_CHATTOSPEECH")));
}

TEST_F(ServerSettingVariablesTest, TheOnlineSettingsKeepTheModelInStep) {
    ServerSettingVariables model;
    GameServerParams::BindSettingsModel(&model);
    {
        // No model file yet: chat to speech follows the set; the save writes the model's file.
        GameServerParams params;
        // The set holds true while the model still has its default false, so the true expected
        // after Load must have come from the set.
        params.SetChatToSpeech(true);
        params.Load(Ini());
        EXPECT_TRUE(model.GetBool(SString("V_CHATTOSPEECH")));
        model.SetInt("V_MUSIC", ServerSettingVariables::OwnTune);
        params.Save(Ini());
        EXPECT_TRUE(model.FileExists());
    }
    // A second model plays the part of a new program start: it shares no memory with the first and
    // can learn the saved values from the files alone.
    ServerSettingVariables next;
    GameServerParams::BindSettingsModel(&next);
    GameServerParams params;
    // Set against the saved true on purpose: if the set won over the model's file, the check after
    // Load would see false.
    params.SetChatToSpeech(false);
    params.Load(Ini());
    EXPECT_EQ(next.GetInt("V_MUSIC"), ServerSettingVariables::FriendTune)
        << "the own tune never starts by itself after a start";
    EXPECT_TRUE(next.GetBool(SString("V_CHATTOSPEECH"))) << "the model file's value";
    // Moves the music off its default, so the check after SetDefaults proves that the reset
    // reaches the bound model.
    next.SetInt("V_MUSIC", ServerSettingVariables::NoMusic);
    params.SetDefaults();
    EXPECT_EQ(next.GetInt("V_MUSIC"), ServerSettingVariables::FriendTune);
    EXPECT_FALSE(next.GetBool(SString("V_CHATTOSPEECH")));
}

} // namespace serversettingstest
