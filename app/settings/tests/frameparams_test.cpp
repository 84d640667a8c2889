#include "app/settings/frameparams.h"

#include "app/core/texts/messagecatalog.h"
#include "app/settings/laterparams.h"
#include "app/settings/rzconfig.h"
#include "app/settings/tests/settingstesthelpers.h"
#include "common/testing/shellquote.h"
#include "framework/base/zwbasedata.h"
#include "platform/system/filesystem.h"
#include "platform/system/userinfo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string LinuxPath(const DirEntry& entry) {
    return plat::ToLinuxPath(entry.GetFull().GetStr());
}

using settingstest::Bytes;
using settingstest::ReadWhole;
using settingstest::ScratchFolder;

// A scratch settings folder; no session bus, so the password goes to its file.
class FrameParamsTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS"))
            savedBus_ = bus;
        ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
        FrameParams::SetEditionValues({});
    }
    void TearDown() override {
        if (!savedBus_.empty())
            ::setenv("DBUS_SESSION_BUS_ADDRESS", savedBus_.c_str(), 1);
        FrameParams::SetEditionValues({});
    }
    DirEntry Main() const { return folder.Entry("App.ini"); }
    std::string BinaryText() const {
        const Bytes bytes = ReadWhole(folder / "App.rzini");
        return std::string(bytes.begin(), bytes.end());
    }

    ScratchFolder folder;

private:
    std::string savedBus_;
};

TEST_F(FrameParamsTest, FreshInstallationHoldsTheDefaults) {
    FrameParams frame;
    frame.Load(Main());
    ++frame.life;
    EXPECT_EQ(frame.life, 1);
    EXPECT_FALSE(frame.tips);
    EXPECT_TRUE(frame.male);
    EXPECT_EQ(frame.timesFace, SString("Times New Roman"));
    EXPECT_EQ(frame.loginName, frame.UserLast);
    EXPECT_TRUE(frame.askCollectProgramStats);
    EXPECT_EQ(frame.GetGuidText().Len(), 38u);
    EXPECT_NE(frame.ProgGUID, (std::array<std::uint8_t, 16>{}));
}

// The user's name on a fresh installation is the login's full name: a single word is the last
// name alone, else the first two words are the first and the last name; without one the name
// stays John Doe.
TEST_F(FrameParamsTest, TheUsersNameIsTheLoginsFullName) {
    std::vector<std::string> words;
    std::istringstream owner(plat::GetRegisteredOwner());
    for (std::string word; std::getline(owner, word, ' ');)
        if (!word.empty())
            words.push_back(word);
    const std::string first = words.size() >= 2 ? words[0] : words.empty() ? "John" : "";
    const std::string last = words.size() >= 2 ? words[1] : words.empty() ? "Doe" : words[0];
    const FrameParams frame;
    EXPECT_EQ(std::string(frame.UserFirst.GetStr()), first);
    EXPECT_EQ(std::string(frame.UserLast.GetStr()), last);
}

TEST_F(FrameParamsTest, SavingLeavesTheOtherGroupsAndRoundTrips) {
    {
        RZConfig config(Main());
        config.ResetGroup("Other");
        config.WriteInt("Keep", 7);
    }
    FrameParams frame;
    frame.life = 5;
    frame.userTown = "Hamburg";
    frame.emailCount = 3;
    frame.tips = true;
    frame.Save(Main());
    FrameParams again;
    again.Load(Main());
    EXPECT_EQ(again.life, 5);
    EXPECT_EQ(again.userTown, SString("Hamburg"));
    EXPECT_EQ(again.emailCount, 3);
    EXPECT_TRUE(again.tips);
    EXPECT_EQ(again.GetGuidText(), frame.GetGuidText());
    RZConfig config(Main());
    config.OpenGroup("Other");
    int keep = 0;
    EXPECT_TRUE(config.ReadInt("Keep", keep));
    EXPECT_EQ(keep, 7);
}

// The account password never reaches the settings file: while "StorePW" is on it goes to the
// password file (no keyring answers here), readable by the user only; while it is off the
// stored group has no password and a password key of an older file is not read.
TEST_F(FrameParamsTest, PasswordStaysOutOfTheSettingsFile) {
    FrameParams frame;
    frame.loginName = "annuser";
    frame.password.Set("Zq9-secret");
    frame.storePassword = true;
    frame.Save(Main());
    EXPECT_EQ(BinaryText().find("Password"), std::string::npos);
    EXPECT_EQ(BinaryText().find("Zq9-secret"), std::string::npos);
    const auto secretFile = folder / FrameParams::PasswordFileName;
    ASSERT_TRUE(std::filesystem::exists(secretFile));
    EXPECT_EQ(std::filesystem::status(secretFile).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    FrameParams again;
    again.Load(Main());
    EXPECT_EQ(again.password.Get(), SString("Zq9-secret"));

    again.storePassword = false;
    again.Save(Main());
    EXPECT_FALSE(std::filesystem::exists(secretFile));
    {
        // An older file that kept the password while the switch is off.
        RZConfig config(Main());
        config.ContinueGroup("General");
        config.WriteCrypted("Password", "old-pw");
    }
    FrameParams third;
    third.Load(Main());
    EXPECT_FALSE(third.storePassword);
    EXPECT_EQ(third.password.Get(), SString(""));
}

// Loading reads no password (with a session bus that would load the keyring's library at every
// start): the password is read when a log-on first asks for it, and a save that did not set it
// leaves it where it is.
TEST_F(FrameParamsTest, PasswordIsReadWhenFirstAskedForAndSavedOnlyWhenSet) {
    FrameParams frame;
    frame.loginName = "annuser";
    frame.storePassword = true;
    frame.password.Set("Zq9-secret");
    frame.Save(Main());
    const auto secretFile = folder / FrameParams::PasswordFileName;
    const auto text = [&] {
        const Bytes bytes = ReadWhole(secretFile);
        return std::string(bytes.begin(), bytes.end());
    };
    FrameParams again;
    again.Load(Main());
    std::ofstream(secretFile, std::ios::trunc) << "Zq9-later";
    again.Save(Main());
    EXPECT_EQ(text(), "Zq9-later");
    EXPECT_EQ(again.password.Get(), SString("Zq9-later"));
    again.password.Set("Zq9-newest");
    again.Save(Main());
    EXPECT_EQ(text(), "Zq9-newest");
}

// Keeping the password switched off and on again within one session keeps the password the
// user gave: the save after switching it on writes it back to the password file.
TEST_F(FrameParamsTest, APasswordKeptAgainAfterSwitchingOffIsWrittenBack) {
    FrameParams frame;
    frame.loginName = "annuser";
    frame.storePassword = true;
    frame.password.Set("Zq9-secret");
    frame.Save(Main());
    const auto secretFile = folder / FrameParams::PasswordFileName;
    frame.storePassword = false;
    frame.Save(Main());
    ASSERT_FALSE(std::filesystem::exists(secretFile));
    frame.storePassword = true;
    frame.Save(Main());
    const Bytes bytes = ReadWhole(secretFile);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "Zq9-secret");
}

// The stored transcription alphabet is taken for every interface language but Polish, whose
// own letters it would clash with: there transcription is off.
TEST_F(FrameParamsTest, TheTranscriptionAlphabetIsReadForEveryLanguageButPolish) {
    ZWBaseData base;
    ZWBaseData* const before = GetPZWBaseData();
    SetPZWBaseData(&base);
    for (const auto& [language, alphabet] :
         {std::pair{12, 0}, std::pair{11, 2}, std::pair{13, 2}}) {
        {
            RZConfig config(Main());
            config.ResetGroup("General");
            config.WriteInt("Language", language);
            config.WriteInt("TranscriptLanguage", 2);
        }
        base.GetTranscriptData()->SetToLanguage(1);
        FrameParams frame;
        frame.Load(Main());
        EXPECT_EQ(base.GetTranscriptData()->GetLanguage(), alphabet) << "language " << language;
    }
    SetPZWBaseData(before);
}

TEST_F(FrameParamsTest, EditionFixesTheLanguageAndRaisesTheDeclinedVersion) {
    {
        FrameParams frame;
        frame.language = 5;
        frame.dontAskUpdateVersion = 2;
        frame.Save(Main());
    }
    FrameParams::SetEditionValues({3, 8});
    FrameParams frame;
    EXPECT_EQ(frame.language, 3);
    frame.Load(Main());
    EXPECT_EQ(frame.language, 3);
    EXPECT_EQ(frame.dontAskUpdateVersion, 8);
    FrameParams::SetEditionValues({-1, 8});
    FrameParams open;
    open.Load(Main());
    EXPECT_EQ(open.language, 5);
}

// A key an older version stored with another kind keeps the default, and the next save
// writes it with the current kind.
TEST_F(FrameParamsTest, KeyOfAnotherKindKeepsTheDefault) {
    {
        RZConfig config(Main());
        config.ResetGroup("General");
        config.WriteLong("Life", 40);
        config.WriteString("ProgGUID", "{not-a-guid}");
    }
    FrameParams frame;
    frame.Load(Main());
    EXPECT_EQ(frame.life, 0);
    EXPECT_NE(frame.ProgGUID, (std::array<std::uint8_t, 16>{})); // a new identifier
    frame.Save(Main());
    RZConfig config(Main());
    config.OpenGroup("General");
    EXPECT_EQ(config.FindItem("Life")->GetType(), ConfigValueType::Int);
}

// The older text file answers while the binary file lacks the group: flags "2" are true and
// "1" false.
TEST_F(FrameParamsTest, TextFileOfAnOlderVersionAnswers) {
    const std::string script =
        "import configparser,sys\n"
        "c=configparser.ConfigParser()\nc.optionxform=str\n"
        "c['General']={'Life':'12','Tips':'2','Male':'1','UserTown':'Kiel'}\n"
        "c.write(open(sys.argv[1],'w'),space_around_delimiters=False)\n";
    const std::string command = "/usr/bin/python3 -c \"$(cat <<'PY'\n" + script + "PY\n)\" " +
                                ShellQuoted((folder / "App.ini").string());
    ASSERT_EQ(std::system(command.c_str()), 0) << "/usr/bin/python3 writes the text file";
    FrameParams frame;
    frame.Load(Main());
    EXPECT_EQ(frame.life, 12);
    EXPECT_TRUE(frame.tips);
    EXPECT_FALSE(frame.male);
    EXPECT_EQ(frame.userTown, SString("Kiel"));
    frame.Save(Main());
    FrameParams again;
    again.Load(Main());
    EXPECT_EQ(again.life, 12);
    EXPECT_TRUE(std::filesystem::exists(folder / "App.rzini"));
}

TEST_F(FrameParamsTest, GuidTextRoundTrips) {
    FrameParams frame;
    EXPECT_TRUE(frame.SetGuidText("{12345678-9ABC-DEF0-1122-334455667788}"));
    EXPECT_EQ(frame.ProgGUID[0], 0x78);
    EXPECT_EQ(frame.ProgGUID[4], 0xBC);
    EXPECT_EQ(frame.ProgGUID[8], 0x11);
    EXPECT_EQ(frame.GetGuidText(), SString("{12345678-9ABC-DEF0-1122-334455667788}"));
    EXPECT_FALSE(frame.SetGuidText("12345678-9ABC-DEF0-1122-334455667788"));
    EXPECT_EQ(frame.ProgGUID, (std::array<std::uint8_t, 16>{}));
}

// The current language's file first, then languages 0 to 8, then the current path.
TEST_F(FrameParamsTest, LanguageFilesFallBackInOrder) {
    FrameParams frame;
    frame.language = 1;
    const auto root = folder / "Messages";
    std::filesystem::create_directories(root / "English");
    std::filesystem::create_directories(root / "Deutsch");
    std::ofstream(root / "English" / "Tips.txt") << "tip";
    const DirEntry messages((root.string()).c_str());
    EXPECT_EQ(LinuxPath(frame.FindLanguageFile(messages, "Tips.txt")),
              (root / "English" / "Tips.txt").string());
    std::ofstream(root / "Deutsch" / "Tips.txt") << "Tipp";
    EXPECT_EQ(LinuxPath(frame.FindLanguageFile(messages, "Tips.txt")),
              (root / "Deutsch" / "Tips.txt").string());
    EXPECT_EQ(LinuxPath(frame.FindLanguageFile(messages, "None.txt")),
              (root / "Deutsch" / "None.txt").string());
    frame.language = 17; // no folder of its own: English stands in
    DirEntry folderOf17(messages);
    frame.GetLanguageFolder(folderOf17, -1);
    EXPECT_EQ(LinuxPath(folderOf17), (root / "English").string());
}

// A face is installed when a font family bears its name, whatever the case (DejaVu Sans comes
// with the packages the program needs).
TEST(FontFaces, AnInstalledFaceIsFoundInAnyCaseAndAnUnknownOneIsNot) {
    EXPECT_TRUE(IsFontInstalled(SString("DejaVu Sans")));
    EXPECT_TRUE(IsFontInstalled(SString("dejavu sans")));
    EXPECT_FALSE(IsFontInstalled(SString("Ardenix No Such Face")));
    // A foundry's form is looked for among the families themselves.
    EXPECT_FALSE(IsFontInstalled(SString("Ardenix No Such Face [Nobody]")));
    EXPECT_FALSE(IsFontInstalled(SString("")));
}

// The fallback runs through the languages 0 to 8: a file only the last of them holds is found.
TEST_F(FrameParamsTest, TheLastFallbackLanguageIsSearchedToo) {
    FrameParams frame;
    frame.language = 1;
    const auto root = folder / "Messages";
    const DirEntry messages((root.string()).c_str());
    const auto last = root / LanguageFolderName(8).GetStr();
    std::filesystem::create_directories(last);
    const std::string held = (last / "Only.txt").string();
    std::ofstream(held) << "only here";
    EXPECT_EQ(LinuxPath(frame.FindLanguageFile(messages, "Only.txt")), held);
}

// A local page's path: the language folder of "HTML" (English when the language has none) and
// the name with the extension "html", whether the page exists or not.
TEST_F(FrameParamsTest, HtmlPagePathNamesTheLanguagesPage) {
    FrameParams frame;
    frame.language = 17;
    const std::string path = plat::ToLinuxPath(frame.GetHtmlPagePath("Rules").GetStr());
    const std::string tail = "HTML/English/Rules.html";
    ASSERT_GE(path.size(), tail.size()) << path;
    EXPECT_EQ(path.substr(path.size() - tail.size()), tail) << path;
}

TEST_F(FrameParamsTest, CatalogueSetsKeepTheirGroups) {
    EXPECT_STREQ(ChessParams().GetGroup(), "ChessGeneral");
    EXPECT_STREQ(AppParams().GetGroup(), "QuarnGeneral");
    EXPECT_STREQ(TournamentParams().GetGroup(), "");
}

TEST_F(FrameParamsTest, LanguageFifteenAndTheCdromRoot) {
    FrameParams params;
    for (int language : {0, 14, 15, 16}) {
        params.language = language;
        EXPECT_EQ(params.IsLanguage15(), language == 15) << language;
    }
    // The root of the first CD-ROM drive, else of Z, the last drive letter tried.
    const std::string root = GetDefaultCdromRoot().GetStr();
    ASSERT_EQ(root.size(), 3u);
    EXPECT_EQ(root.substr(1), ":\\");
    const bool cdrom = plat::GetDriveType(root) == plat::DRIVE_CDROM;
    EXPECT_TRUE(cdrom || root == "Z:\\") << root;
}

} // namespace
