// The chat settings page with its sheet, the minimum-rank dialog and the time-zone converter:
// what the page loads and stores, the speech box on a computer without a voice, speech stopped
// when reading aloud is switched off, the rank list filled once, the rank chosen, and the
// converted times under time zones set through TZ; with their pictures
// (screenshots/online_chatsettings.png, online_minrank.png, online_timezones.png).
#include "app/onlinedialogs/csetminrankdia.h"
#include "app/onlinedialogs/ctimezoneconverter.h"
#include "app/onlinedialogs/ppagechatsettings.h"

#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "app/settings/gameserverparams.h"
#include "app/sound/speechvoice.h"
#include "platform/controls/comboboxcontrol.h"
#include "platform/sound/speech.h"
#include "platform/sound/tests/wavesink.h"

#include <cstdlib>
#include <ctime>
#include <string>

namespace {

class ChatSettingsTest : public EntryDialogTest {
protected:
    void TearDown() override {
        if (sheet && sheet->m_hWnd)
            sheet->DestroyWindow();
        sheet.reset();
        EntryDialogTest::TearDown();
    }
    void Open(bool voice) {
        sheet = std::make_unique<ChatSettingsSheet>(nullptr, settings, [voice] { return voice; });
        ASSERT_TRUE(sheet->Create(nullptr));
        page = sheet->GetPage().m_hWnd;
        ASSERT_NE(page, nullptr);
    }
    int RankCount() const {
        return static_cast<int>(plat::SendMessage(
            plat::GetDlgItem(page, PPageChatSettings::kMinRank), plat::CB_GETCOUNT, 0, 0));
    }
    void SetText(int id, const std::string& text) {
        plat::SendMessage(plat::GetDlgItem(page, id), plat::WM_SETTEXT, 0,
                          reinterpret_cast<plat::LPARAM>(text.c_str()));
    }

    GameServerParams settings;
    std::unique_ptr<ChatSettingsSheet> sheet;
    plat::HWND page = nullptr;
};

// The page shows the stored values and stores the edited ones on Apply; the rank list holds the
// ten ranks once however often the page loads.
TEST_F(ChatSettingsTest, LoadsAndStoresTheChatSettings) {
    settings.SetAutoReply(true);
    settings.SetIdleReplyText(SString("Back soon"));
    settings.SetChatRankLimit(3);
    settings.SetRankLimitReply(SString("Members only"));
    Open(true);
    EXPECT_TRUE(Checked(page, PPageChatSettings::kAutoReply));
    EXPECT_EQ(Text(page, PPageChatSettings::kIdleReply), "Back soon");
    EXPECT_EQ(Text(page, PPageChatSettings::kRankReply), "Members only");
    EXPECT_EQ(RankCount(), 10);
    EXPECT_EQ(plat::SendMessage(plat::GetDlgItem(page, PPageChatSettings::kMinRank),
                                plat::CB_GETCURSEL, 0, 0),
              3);
    EXPECT_TRUE(plat::IsWindowVisible(plat::GetDlgItem(page, PPageChatSettings::kChatToSpeech)));
    EXPECT_FALSE(plat::IsWindowVisible(plat::GetDlgItem(page, PPageChatSettings::kRobotChat)));
    sheet->GetPage().LoadValues();
    EXPECT_EQ(RankCount(), 10) << "a second load adds no ranks";
    Screenshot(sheet->m_hWnd, "online_chatsettings");

    ClickCheck(page, PPageChatSettings::kGameReply);
    SetText(PPageChatSettings::kGameReplyText, "Playing");
    plat::SendMessage(plat::GetDlgItem(page, PPageChatSettings::kMinRank), plat::CB_SETCURSEL, 5,
                      0);
    ModalDialogDriver::Click(sheet->m_hWnd, plat::ID_APPLY_NOW);
    EXPECT_TRUE(settings.GetGameReply());
    EXPECT_EQ(settings.GetGameReplyText(), SString("Playing"));
    EXPECT_EQ(settings.GetChatRankLimit(), 5);
    EXPECT_TRUE(settings.GetAutoReply());
}

// The first rank is a choice like the others; Cancel stores nothing; without the program's
// settings no sheet opens.
TEST_F(ChatSettingsTest, TheFirstRankIsStoredAndCancelStoresNothing) {
    settings.SetChatRankLimit(3);
    Open(true);
    plat::SendMessage(plat::GetDlgItem(page, PPageChatSettings::kMinRank), plat::CB_SETCURSEL, 0,
                      0);
    ModalDialogDriver::Click(sheet->m_hWnd, plat::ID_APPLY_NOW);
    EXPECT_EQ(settings.GetChatRankLimit(), 0);

    const SString stored = settings.GetIdleReplyText();
    SetText(PPageChatSettings::kIdleReply, "Gone fishing");
    ModalDialogDriver::Click(sheet->m_hWnd, plat::IDCANCEL);
    EXPECT_EQ(settings.GetIdleReplyText(), stored) << "the edited reply is not stored";

    EXPECT_FALSE(ShowChatSettingsSheet(nullptr));
}

// Opening the sheet a second time shows the ten ranks again, not twenty.
TEST_F(ChatSettingsTest, OpeningTwiceKeepsTenRanks) {
    Open(true);
    sheet->DestroyWindow();
    sheet.reset();
    Open(true);
    EXPECT_EQ(RankCount(), 10);
}

// Without a voice there is no speech box, and storing keeps "ChatToSpeech" as it was.
TEST_F(ChatSettingsTest, WithoutAVoiceTheSpeechSettingIsKept) {
    settings.SetChatToSpeech(true);
    Open(false);
    EXPECT_FALSE(plat::IsWindowVisible(plat::GetDlgItem(page, PPageChatSettings::kChatToSpeech)));
    ModalDialogDriver::Click(sheet->m_hWnd, plat::ID_APPLY_NOW);
    EXPECT_TRUE(settings.GetChatToSpeech());
}

// Switching reading aloud off and applying stops the voice in the middle of a text.
TEST_F(ChatSettingsTest, SwitchingSpeechOffStopsTheVoice) {
    if (!plat::IsSpeechAvailable())
        GTEST_SKIP() << "no speech synthesiser";
    soundtest::WaveSink sink;
    SpeechVoice voice;
    settings.SetChatToSpeech(true);
    Open(true);
    ASSERT_EQ(voice.Speak("This is a rather long chat line that takes several seconds to be "
                          "read aloud from its beginning to its very end."),
              1);
    ASSERT_TRUE(plat::IsSpeaking());
    ClickCheck(page, PPageChatSettings::kChatToSpeech);
    ModalDialogDriver::Click(sheet->m_hWnd, plat::ID_APPLY_NOW);
    EXPECT_FALSE(settings.GetChatToSpeech());
    EXPECT_FALSE(plat::IsSpeaking());
    EXPECT_FALSE(voice.IsInitialized());
}

// OK stores the rank chosen; Cancel leaves the caller's rank.
TEST_F(EntryDialogTest, MinimumRankDialogSetsTheRankOnOkOnly) {
    std::int32_t rank = 2;
    driver.Arm([&](plat::HWND dialog) {
        const plat::HWND list = plat::GetDlgItem(dialog, CSetMinRankDia::kRankList);
        EXPECT_EQ(plat::SendMessage(list, plat::CB_GETCOUNT, 0, 0), 10);
        EXPECT_EQ(plat::SendMessage(list, plat::CB_GETCURSEL, 0, 0), 2);
        EXPECT_EQ(Text(dialog, CSetMinRankDia::kText), "Who may write here");
        Screenshot(dialog, "online_minrank");
        plat::SendMessage(list, plat::CB_SETCURSEL, 4, 0);
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    EXPECT_TRUE(RunSetMinRankDialog(rank, SString("Who may write here")));
    EXPECT_EQ(rank, 4);
    driver.Arm([&](plat::HWND dialog) {
        plat::SendMessage(plat::GetDlgItem(dialog, CSetMinRankDia::kRankList), plat::CB_SETCURSEL,
                          7, 0);
        ModalDialogDriver::Click(dialog, plat::IDCANCEL);
    });
    EXPECT_FALSE(RunSetMinRankDialog(rank, SString("Who may write here")));
    EXPECT_EQ(rank, 4);
    driver.Arm([&](plat::HWND dialog) {
        plat::SendMessage(plat::GetDlgItem(dialog, CSetMinRankDia::kRankList), plat::CB_SETCURSEL,
                          0, 0);
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    EXPECT_TRUE(RunSetMinRankDialog(rank, SString("Who may write here")));
    EXPECT_EQ(rank, 0) << "the first rank";
}

// A local time zone and another zone's offset; the time typed on one side and the time the other
// side shows.
struct ZoneCase {
    const char* name;
    const char* tz;
    int otherOffset;
    int typedPicker;
    const char* typed;
    int shownPicker;
    const char* shown;
};

class TimeZones : public EntryDialogTest, public ::testing::WithParamInterface<ZoneCase> {
protected:
    void SetUp() override {
        EntryDialogTest::SetUp();
        const char* before = std::getenv("TZ");
        savedTz = before ? before : "";
        hadTz = before != nullptr;
        setenv("TZ", GetParam().tz, 1);
        tzset();
    }
    void TearDown() override {
        if (hadTz)
            setenv("TZ", savedTz.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        EntryDialogTest::TearDown();
    }
    std::string savedTz;
    bool hadTz = false;
};

TEST_P(TimeZones, TheOtherTimeFollowsTheTypedOne) {
    const ZoneCase& c = GetParam();
    driver.Arm([&](plat::HWND dialog) {
        const std::string otherDate = Text(dialog, CTimeZoneConverter::kOtherDate);
        const std::string localDate = Text(dialog, CTimeZoneConverter::kLocalDate);
        plat::SendMessage(plat::GetDlgItem(dialog, c.typedPicker), plat::WM_SETTEXT, 0,
                          reinterpret_cast<plat::LPARAM>(c.typed));
        EXPECT_EQ(Text(dialog, c.shownPicker), c.shown);
        EXPECT_EQ(Text(dialog, CTimeZoneConverter::kOtherDate), otherDate) << "a date changed";
        EXPECT_EQ(Text(dialog, CTimeZoneConverter::kLocalDate), localDate) << "a date changed";
        if (std::string(c.name) == "SummerTimeAgainstNewYork")
            Screenshot(dialog, "online_timezones");
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    RunTimeZoneConverter(nullptr, c.otherOffset);
    EXPECT_EQ(driver.Pending(), 0u);
}

class TimeZoneInput : public EntryDialogTest {};

TEST_F(TimeZoneInput, AnEmptyOrUnreadableTimeLeavesTheOtherSide) {
    driver.Arm([&](plat::HWND dialog) {
        const plat::HWND local = plat::GetDlgItem(dialog, CTimeZoneConverter::kLocalTime);
        plat::SendMessage(local, plat::WM_SETTEXT, 0, reinterpret_cast<plat::LPARAM>("20:00"));
        const std::string other = Text(dialog, CTimeZoneConverter::kOtherTime);
        for (const char* typed : {"", "25:99", "ab"}) {
            plat::SendMessage(local, plat::WM_SETTEXT, 0, reinterpret_cast<plat::LPARAM>(typed));
            EXPECT_EQ(Text(dialog, CTimeZoneConverter::kOtherTime), other) << '"' << typed << '"';
        }
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    RunTimeZoneConverter(nullptr, -90);
    EXPECT_EQ(driver.Pending(), 0u);
}

// "CET-1CEST,0/0,J365/26" keeps daylight saving time all year, so the summer case holds at any
// time. Its summer time ends at the end of December 31 in UTC: the C library reads the rules of
// the UTC year, and an end at 25:00 (December 31, 23:00 UTC) left the year's last hour on winter
// time.
INSTANTIATE_TEST_SUITE_P(
    Converter, TimeZones,
    ::testing::Values(
        ZoneCase{"SummerTimeAgainstNewYork", "CET-1CEST,0/0,J365/26", 240,
                 CTimeZoneConverter::kLocalTime, "20:00", CTimeZoneConverter::kOtherTime, "14:00"},
        ZoneCase{"BackFromTheOtherSide", "CET-1CEST,0/0,J365/26", 240,
                 CTimeZoneConverter::kOtherTime, "14:00", CTimeZoneConverter::kLocalTime, "20:00"},
        ZoneCase{"NinetyMinutesMoveOneHour", "UTC0", -90, CTimeZoneConverter::kLocalTime, "20:00",
                 CTimeZoneConverter::kOtherTime, "21:00"},
        ZoneCase{"PastMidnightKeepsTheDates", "UTC0", -180, CTimeZoneConverter::kLocalTime, "23:30",
                 CTimeZoneConverter::kOtherTime, "02:30"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
