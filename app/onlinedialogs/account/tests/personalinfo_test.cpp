// The player profile: its record read from the server's payload and refused when damaged, the
// dialog's city, votes by the viewer's rank, the ratings and OK answers, the home page opened
// only as a web address, and the lobby manager's answer 201 shown through the installed dialog
// (screenshots/online_player_profile.png).
#include "app/core/data/databuffer.h"
#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "app/online/lobby/lobbydialogs.h"
#include "app/online/lobby/tests/lobbytestbed.h"
#include "app/onlinedialogs/account/changeuserdata.h"
#include "app/onlinedialogs/account/cpersonalinfodia.h"
#include "framework/window/fixedbitmap.h"
#include "framework/window/zwinit.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace personalinfotest {

// The tests rely on these values: counter 1 shows as "good=12" to a viewer who sees counts,
// counter 8 is what GetApplause returns, and rank code 4 with extra 1 gives the rook with a plus
// mark.
PlayerProfile Fenna() {
    PlayerProfile profile;
    profile.name = "Fenna";
    profile.firstName = "Fenna";
    profile.lastName = "de Vries";
    profile.notes = "Blitz in the evening.";
    profile.homePage = "https://example.test/fenna";
    profile.nation = 7;
    profile.date.SetFields(3, 4, 2021);
    profile.votes.counters[1] = 12;
    profile.votes.counters[0] = -2;
    profile.votes.counters[2] = 9;
    profile.votes.counters[8] = 4;
    profile.rank = MemberRank(4, 1);
    profile.position.latitude = 52.37;
    profile.position.longitude = 4.89;
    return profile;
}

class PersonalInfoTest : public EntryDialogTest {
protected:
    void SetUp() override {
        EntryDialogTest::SetUp();
        ZWInit();
    }
    void TearDown() override {
        // The opener and the installed dialogs are shared by the whole process. An opener set by a
        // test refers to that test's local variables, so it must be cleared before the next one
        // runs.
        CPersonalInfoDia::SetAddressOpener({});
        LobbyDialogs::Get() = {};
        ZWExit();
        EntryDialogTest::TearDown();
    }

    LobbyTestBed bed;
    ModalDialogDriver driver;
};

TEST(PlayerProfileRecord, ReadsWhatTheServerWritesAndRefusesDamage) {
    DataBuffer buffer;
    Fenna().Write(buffer);
    // Writing leaves the position at the end, so the buffer is rewound before it is read.
    buffer.Rewind();
    PlayerProfile read;
    ASSERT_TRUE(read.Read(buffer));
    EXPECT_EQ(read.lastName, SString("de Vries"));
    EXPECT_EQ(read.rank.code, 4);
    EXPECT_EQ(read.rank.extra, 1);
    EXPECT_EQ(read.votes.GetApplause(), SString("4"));
    // Nothing may be left over: Read has to consume exactly what Write produced.
    EXPECT_EQ(buffer.Available(), 0);
    const std::int32_t whole = buffer.GetDataLength();
    // Tries shorter and shorter parts of the record: a cut at 4 gives an empty payload, 9 gives
    // five bytes, and so on in steps of 5 below the full length. Read must fail on each of them
    // and not accept a half-filled profile.
    for (std::int32_t cut = 4; cut < whole; cut += 5) {
        DataBuffer part(buffer.GetData() + 4, cut - 4);
        part.Rewind();
        PlayerProfile damaged;
        EXPECT_FALSE(damaged.Read(part)) << cut;
    }
}

TEST_F(PersonalInfoTest, CityVotesAndAnswers) {
    struct Case {
        const char* name;
        double latitude;
        bool detailed;
        int button;
        int answer;
    };
    // OK makes the dialog answer 1 and the ratings button 99. The third case changes only the
    // latitude, so the missing city can come from nothing else.
    for (const Case& c :
         {Case{"rank 9 sees verdicts, OK", 52.37, false, plat::IDOK, 1},
          Case{"rank 10 sees counts, ratings", 52.37, true, CPersonalInfoDia::kRatings, 99},
          Case{"latitude 0 has no city", 0.0, false, plat::IDOK, 1}}) {
        PlayerProfile profile = Fenna();
        profile.position.latitude = c.latitude;
        driver.Arm([&](plat::HWND dialog) {
            // rfind from position 0 tests whether the text starts with "good=12"; this must hold
            // exactly when the viewer may see the counts.
            EXPECT_EQ(Text(dialog, CPersonalInfoDia::kBehaviour).rfind("good=12", 0) == 0,
                      c.detailed)
                << c.name;
            // A latitude of 0 counts as no position even though the longitude is still 4.89, and
            // the dialog shows message text 9 where the city would stand.
            if (c.latitude == 0.0)
                EXPECT_EQ(Text(dialog, CPersonalInfoDia::kCity), GetUiMessageText(9).GetStr())
                    << c.name;
            else
                EXPECT_NE(Text(dialog, CPersonalInfoDia::kCity), GetUiMessageText(9).GetStr())
                    << c.name;
            EXPECT_EQ(Text(dialog, CPersonalInfoDia::kHomePage), "https://example.test/fenna");
            if (c.detailed)
                Screenshot(dialog, "online_player_profile");
            ModalDialogDriver::Click(dialog, c.button);
        });
        EXPECT_EQ(RunPersonalInfoDialog(profile, c.detailed), c.answer) << c.name;
    }
}

TEST_F(PersonalInfoTest, TheHomePageOpensOnlyAsAWebAddress) {
    std::vector<std::string> opened;
    // The recorder takes the place of the real opener, so no browser starts and each accepted
    // address is kept.
    CPersonalInfoDia::SetAddressOpener(
        [&](const std::string& address) { opened.push_back(address); });
    // The last address begins with https but goes on with a blank and an option, so checking the
    // scheme alone would not be enough to refuse it.
    for (const char* address :
         {"https://example.test/fenna", "http://example.test/", "file:///etc/passwd",
          "javascript:alert(1)", "ftp://x.test/", "https://a.test/ --new-window"}) {
        PlayerProfile profile = Fenna();
        profile.homePage = address;
        CPersonalInfoDia dialog(nullptr, profile, false);
        driver.Arm([&](plat::HWND window) {
            // The click leaves the dialog open whether or not the address is accepted, so OK is
            // needed to end it.
            ModalDialogDriver::Click(window, CPersonalInfoDia::kHomePage);
            ModalDialogDriver::Click(window, plat::IDOK);
        });
        dialog.DoModal();
    }
    // Just the two plain web addresses may arrive, each once and in the order tried.
    EXPECT_EQ(opened,
              (std::vector<std::string>{"https://example.test/fenna", "http://example.test/"}));
}

TEST_F(PersonalInfoTest, TheRankIconShowsBesideTheRankName) {
    PlayerProfile profile = Fenna();
    CPersonalInfoDia dialog(nullptr, profile, false);
    driver.Arm([&](plat::HWND window) {
        // The pointer cast gives null when the icon is missing or of another type, and the
        // assertion catches that before the icon is used.
        auto* icon = dynamic_cast<FixedBitmap*>(dialog.GetRankIcon());
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->GetSizePixel(),
                  Size(CPersonalInfoDia::kRankIconSize, CPersonalInfoDia::kRankIconSize));
        EXPECT_GT(icon->GetBitmap().GetSize().Width(), 0)
            << "the rook's picture with its plus mark";
        // The template's control only marks the place of the icon and must be hidden, or it would
        // show along with the bitmap.
        EXPECT_FALSE(
            plat::IsWindowVisible(plat::GetDlgItem(window, CPersonalInfoDia::kRankIconPlace)));
        ModalDialogDriver::Click(window, plat::IDOK);
    });
    dialog.DoModal();
}

TEST_F(PersonalInfoTest, ThePictureAndTheHomePageShowOnlyWhenTheProfileHasThem) {
    const std::filesystem::path jpeg = bed.folder / "face.jpg";
    ASSERT_EQ(std::system(("convert -size 30x20 xc:red " + jpeg.string()).c_str()), 0);
    std::ifstream file(jpeg, std::ios::binary);
    // The extra parentheses around the first argument are needed: without them the line would
    // declare a function and not a vector.
    const std::vector<std::uint8_t> face((std::istreambuf_iterator<char>(file)),
                                         std::istreambuf_iterator<char>());
    int opened = 0;
    CPersonalInfoDia::SetAddressOpener([&](const std::string&) { ++opened; });
    for (const bool given : {false, true}) {
        PlayerProfile profile = Fenna();
        profile.picture = given ? face : std::vector<std::uint8_t>{};
        profile.homePage = given ? "https://example.test/fenna" : "";
        CPersonalInfoDia dialog(nullptr, profile, false);
        driver.Arm([&](plat::HWND window) {
            auto* picture = dynamic_cast<FixedBitmap*>(dialog.GetPicture());
            ASSERT_NE(picture, nullptr);
            // Without picture data the control is still there but holds an empty bitmap of size
            // 0x0.
            EXPECT_EQ(picture->GetBitmap().GetSize(), given ? Size(30, 20) : Size(0, 0));
            EXPECT_EQ(
                plat::IsWindowVisible(plat::GetDlgItem(window, CPersonalInfoDia::kHomePage)) != 0,
                given);
            // Called directly, as a hidden control cannot be clicked by a user. The result must be
            // false for an empty address, without reaching the opener.
            EXPECT_EQ(dialog.OpenHomePage(), given);
            ModalDialogDriver::Click(window, plat::IDOK);
        });
        dialog.DoModal();
    }
    // The loop ran twice and only the profile with an address may have called the opener.
    EXPECT_EQ(opened, 1);
}

TEST_F(PersonalInfoTest, TheInstalledDialogShowsTheServersProfileOrRefusesIt) {
    // Fills the shared LobbyDialogs entry through which the calls below reach the dialog; TearDown
    // empties it again.
    InstallAccountDialogs();
    SocketsMessage answer(PlayerProfile::kMessageType, 1, 0);
    Fenna().Write(answer.GetStream());
    GeoPosition listed;
    listed.latitude = 48.1;
    listed.longitude = 11.5;
    std::string shownName;
    driver.Arm([&](plat::HWND dialog) {
        shownName = Text(dialog, CPersonalInfoDia::kLastName);
        ModalDialogDriver::Click(dialog, CPersonalInfoDia::kRatings);
    });
    // The profile is read from the message's stream, while the listed position is passed beside
    // it. Leaving by the ratings button must answer true.
    EXPECT_TRUE(LobbyDialogs::Get().personalInfo(answer, listed, false));
    EXPECT_EQ(shownName, "de Vries");
    SocketsMessage damaged(PlayerProfile::kMessageType, 1, 0);
    // The record stops after its first string, so reading it runs out of data.
    damaged.GetStream().WriteString(SString("Fenna"));
    // No handler is armed for this call: a profile that cannot be read must be refused with a
    // message box before any dialog opens.
    EXPECT_FALSE(LobbyDialogs::Get().personalInfo(damaged, listed, false));
    EXPECT_TRUE(bed.BoxSays("profile could not be read"));
}

} // namespace personalinfotest
