// The publisher and the account test: its settings file never carries the password, missing keys
// take their documented values, a switched-off publisher touches nothing, the timer runs only for
// timed publication, and a publication puts the pages and the PGN file on an FTP server of
// pyftpdlib; the account test leaves no file there.
#include "app/publishing/publisher.h"

#include "app/publishing/accounttest.h"

#include "app/chess/rzgame.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/feedback/messagelist.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/tests/testfiles.h"
#include "app/matches/htmlgeneratoroptions.h"
#include "app/play/tests/playkerneltesthelpers.h"
#include "app/publishing/tests/publishtesthelpers.h"
#include "app/settings/rzconfig.h"
#include "framework/base/direntry.h"
#include "framework/window/zwinit.h"
#include "platform/internet/tests/internetpeer.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using internettest::InternetPeer;
using internettest::ReadAll;

constexpr const char* kUser = "web";
// Several tests search settings files, server logs and error texts for this string, so it must not
// be part of any other text that those hold.
constexpr const char* kPassword = "pw-Never-Stored";

// Stands in for a real page writer: it counts its calls, keeps the last game number and writes one
// small page that names the game, so a test can tell from the served file which publication put it
// there.
class CountingPublisher : public Publisher {
public:
    void WritePage(HTMLManager& generator, int gameNumber) override {
        // Counted before the stream is opened, so pages is the number of calls, also when no
        // stream is given and no page gets written.
        ++pages;
        lastNumber = gameNumber;
        if (auto stream = generator.OpenPageStream(HTMLManager::kAppletPage))
            *stream << "<html>game " << gameNumber << "</html>\n";
    }
    int pages = 0;
    int lastNumber = -1;
};

// Settings that log in to a peer created with kUser and kPassword. Intervall and Secure keep their
// defaults, which the timer and encryption tests then set themselves. The folder "live" is not
// made here: a test that wants its upload to succeed has to create it on the peer first.
PublishSettings ActiveSettings(const InternetPeer& peer) {
    PublishSettings settings;
    settings.Active = true;
    settings.URL = SString(peer.HostAndPort().c_str());
    settings.Subdir = SString("live");
    settings.User = SString(kUser);
    settings.Password = SString(kPassword);
    settings.Minutes = 7;
    return settings;
}

// One publisher saves and a different one loads, so a value can only get across through the file.
// The active pass must ask for the password once and take the typed one; the inactive pass must
// ask nothing and leave the password empty.
TEST(PublishSettingsTest, ThePasswordIsNeverStoredAndAskedForAgain) {
    ScratchDir dir;
    const DirEntry file(dir.SPath("publish.rzauto"));
    for (const bool active : {true, false}) {
        {
            // The block ends the life of the writing publisher and its config before the file is
            // read back.
            CountingPublisher written;
            PublishSettings settings;
            settings.Active = active;
            settings.URL = SString("ftp.example.org");
            settings.User = SString(kUser);
            settings.Password = SString(kPassword);
            settings.Intervall = false;
            settings.Minutes = 9;
            written.SetSettings(settings);
            RZConfig config(file);
            written.SaveSettings(config);
            ASSERT_TRUE(config.Save());
        }
        // Searches the raw bytes of the file rather than one key, so the password would be found
        // under whatever key it was written.
        EXPECT_EQ(ReadAll(dir.Path("publish.rzauto")).find(kPassword), std::string::npos);
        RZConfig config(file);
        CountingPublisher read;
        int questions = 0;
        // Has to be set before LoadSettings, because the question is put during the load.
        // Returning true hands over the typed password.
        read.SetPasswordQuestion([&](const SString& prompt, SString& password) {
            ++questions;
            EXPECT_STREQ(prompt, Publisher::kPasswordPrompt);
            password = SString("typed");
            return true;
        });
        read.LoadSettings(config);
        EXPECT_EQ(questions, active ? 1 : 0);
        EXPECT_STREQ(read.GetSettings().Password, active ? "typed" : "");
        EXPECT_STREQ(read.GetSettings().URL, "ftp.example.org");
        EXPECT_FALSE(read.GetSettings().Intervall);
        EXPECT_EQ(read.GetSettings().Minutes, 9);
        // The timeout is in milliseconds: 9 minutes are 9 * 60000 = 540000. Loading alone has to
        // set it, as no timer is started here.
        EXPECT_EQ(read.GetTimer().GetTimeout(), 9u * 60000u);
    }
}

// Covers two separate sets of defaults, those of a new publisher and those of a file without the
// keys, and then the limits that SetSettings puts on Minutes.
TEST(PublishSettingsTest, MissingKeysAndOutOfRangeMinutes) {
    ScratchDir dir;
    const DirEntry file(dir.SPath("sparse.rzauto"));
    {
        RZConfig config(file);
        config.ResetGroup(SString("Internet"));
        // The only key in the file. With Active off the load asks for no password, so this test
        // needs no password question.
        config.WriteBool(SString("Active"), false);
        ASSERT_TRUE(config.Save());
    }
    CountingPublisher fresh;
    EXPECT_TRUE(fresh.GetSettings().Intervall) << "a new publisher publishes after each game";
    RZConfig config(file);
    fresh.LoadSettings(config);
    // The load must overwrite the true that the new publisher began with; keeping the old value
    // for a missing key would fail here.
    EXPECT_FALSE(fresh.GetSettings().Intervall) << "a file without the key means timed";
    EXPECT_EQ(fresh.GetSettings().Minutes, 5);

    // Minutes are kept within 1 to 1440, the minutes of a day: 0 and -20 become 1, 100000 becomes
    // 1440, and 30 stays. The first entry spells out std::pair so that the bare braces after it
    // have a known element type.
    for (const auto& [given, kept] : {std::pair{0, 1}, {-20, 1}, {100000, 1440}, {30, 30}}) {
        PublishSettings settings;
        settings.Minutes = given;
        fresh.SetSettings(settings);
        EXPECT_EQ(fresh.GetSettings().Minutes, kept) << given;
    }
}

// The server runs and its folder exists, so an upload made by mistake would succeed and be seen.
// AddGame would show in the PGN file, PublishNow in the page count and the served folder.
TEST(PublisherTest, SwitchedOffItTouchesNeitherGeneratorNorServer) {
    InternetPeer peer("ftp", {kUser, kPassword});
    ASSERT_GT(peer.Port(), 0);
    std::filesystem::create_directories(peer.Served() / "live");
    CountingPublisher publisher;
    PublishSettings settings = ActiveSettings(peer);
    settings.Active = false;
    publisher.SetSettings(settings);
    // Succeeds with Active off too, so there is a generator and an output folder to compare
    // against.
    ASSERT_TRUE(publisher.PrepareOutput());
    // The name is joined without a separator, which relies on the output folder's string ending in
    // one.
    const std::string pgn =
        std::string(publisher.GetGenerator()->GetOutputFolder().GetStr()) + "games.pgn";
    // Read after PrepareOutput, so that whatever the preparation itself writes is not taken for a
    // change.
    const std::string before = ReadAll(pgn);
    RZGame game;
    publisher.AddGame(game);
    publisher.PublishNow();
    EXPECT_EQ(publisher.pages, 0);
    EXPECT_EQ(publisher.GetGenerator()->GetPageSetFlags(), 107u);
    EXPECT_EQ(ReadAll(pgn), before);
    EXPECT_TRUE(std::filesystem::is_empty(peer.Served() / "live"));
}

TEST(PublisherTest, PagesAndGamesArriveAfterEachGame) {
    InternetPeer peer("ftp", {kUser, kPassword});
    ASSERT_GT(peer.Port(), 0);
    std::filesystem::create_directories(peer.Served() / "live");
    CountingPublisher publisher;
    std::vector<SString> status;
    publisher.SetStatusSink([&](const SString& text) { status.push_back(text); });
    publisher.SetSettings(ActiveSettings(peer));
    ASSERT_TRUE(publisher.PrepareOutput());
    const std::filesystem::path folder(publisher.GetGenerator()->GetOutputFolder().GetStr());
    // The mask keeps just the read, write and execute bits of owner, group and others, so the
    // check asks for mode 0700 and ignores set-id and sticky bits.
    EXPECT_EQ(std::filesystem::status(folder).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all)
        << "the pages are written in a folder of this user's alone";
    // Removing the file first makes sure that the games found later are those added below.
    std::filesystem::remove(folder / "games.pgn");
    ASSERT_TRUE(publisher.GetGenerator()->CreatePgnFile());

    // GameNumber is set before PublishNow because that is the number WritePage receives. The
    // second round also shows that an upload replaces the served files: the PGN must equal the
    // grown local file, and the applet page must now say "game 2".
    for (int n = 1; n <= 2; ++n) {
        RZGame game;
        publisher.GameNumber = n;
        publisher.AddGame(game);
        publisher.PublishNow();
        EXPECT_EQ(publisher.GetLastError(), "");
        EXPECT_EQ(publisher.lastNumber, n);
        const std::string served = ReadAll(peer.Served() / "live" / "games.pgn");
        EXPECT_EQ(served, ReadAll(folder / "games.pgn"));
        // Two empty files would also be equal, so this makes sure that a game is really in there.
        EXPECT_NE(served.find("[Event"), std::string::npos);
        EXPECT_NE(
            ReadAll(peer.Served() / "live" / "index_applet.htm").find("game " + std::to_string(n)),
            std::string::npos);
    }
    // One page for each PublishNow; AddGame writes none.
    EXPECT_EQ(publisher.pages, 2);
    // WritePage above writes just the applet page, so the index page comes from the generator
    // itself.
    EXPECT_TRUE(std::filesystem::exists(peer.Served() / "live" / "index.htm"));
    // 107 is odd, so its lowest bit is already set and 107 | 1 is 107 again, the same value as
    // with the publisher switched off.
    EXPECT_EQ(publisher.GetGenerator()->GetPageSetFlags(), 107u | 1u);
    ASSERT_FALSE(status.empty());
    EXPECT_STREQ(status.front(), "Updating web...");
    // rfind with position 0 tests for a prefix; what follows "updated=" is left open.
    EXPECT_EQ(std::string(status.back().GetStr()).rfind("Web: updated=", 0), 0u);
    EXPECT_EQ(ReadAll(peer.Root() / "ftp.log").find(kPassword), std::string::npos);
}

// One mode of publication. The name becomes the end of the test's name, so it must be unique and
// made of letters, digits or underscores.
struct TimerModeCase {
    const char* name;
    bool afterEachGame; // Intervall
};

// The timer runs the library's timers; the kernel is the running game's.
class PublisherTimerTest : public playtest::PlayKernelTest,
                           public ::testing::WithParamInterface<TimerModeCase> {
protected:
    // The library is started before the base fixture and ended after it in TearDown, so the kernel
    // lives wholly within the time the library is up.
    void SetUp() override {
        ZWInit();
        PlayKernelTest::SetUp();
    }
    void TearDown() override {
        PlayKernelTest::TearDown();
        ZWExit();
    }
};

// Timed publication runs the timer while a game runs and again after each publication; after
// each game only, it never runs. A publication with the running game sends no applet game file,
// as no applet page is asked for.
TEST_P(PublisherTimerTest, RunsOnlyForTimedPublication) {
    const bool timed = !GetParam().afterEachGame;
    InternetPeer peer("ftp", {kUser, kPassword});
    ASSERT_GT(peer.Port(), 0);
    std::filesystem::create_directories(peer.Served() / "live");
    CountingPublisher publisher;
    PublishSettings settings = ActiveSettings(peer);
    settings.Intervall = GetParam().afterEachGame;
    publisher.SetSettings(settings);
    ASSERT_TRUE(publisher.PrepareOutput());
    // Neither applying the settings nor preparing the output may start the timer; that waits for a
    // game or a publication.
    EXPECT_FALSE(publisher.GetTimer().IsActive());
    publisher.StartGameTimer(kernel.get());
    // The kernel is remembered in both modes, while the timer depends on the mode.
    EXPECT_EQ(publisher.RunningKernel, kernel.get());
    EXPECT_EQ(publisher.GetTimer().IsActive(), timed);
    publisher.StopGameTimer();
    EXPECT_EQ(publisher.RunningKernel, nullptr);
    EXPECT_FALSE(publisher.GetTimer().IsActive());

    publisher.GameNumber = 3;
    publisher.PublishWithKernel(kernel.get());
    EXPECT_EQ(publisher.GetLastError(), "");
    EXPECT_EQ(publisher.lastNumber, 3);
    EXPECT_EQ(publisher.RunningKernel, nullptr);
    // StopGameTimer had ended the timer, so one that runs now was started by the publication, even
    // though RunningKernel is null again.
    EXPECT_EQ(publisher.GetTimer().IsActive(), timed);
    EXPECT_TRUE(std::filesystem::exists(peer.Served() / "live" / "index.htm"));
    EXPECT_FALSE(std::filesystem::exists(peer.Served() / "live" / "games_live.pgn"));
}

INSTANTIATE_TEST_SUITE_P(Modes, PublisherTimerTest,
                         ::testing::Values(TimerModeCase{"AfterEachGame", true},
                                           TimerModeCase{"Timed", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Games of a database reach the page set's PGN file from the first asked for to the last
// there is, each once.
TEST(PublisherTest, DatabaseGamesArriveFromTheFirstToTheLast) {
    const std::filesystem::path scratch = MakeScratchFolder("publisher-db-");
    RzgDatabase database(SString((scratch / "games.rzh").string().c_str()), true, false);
    for (int n = 1; n <= 3; ++n) {
        std::unique_ptr<RZGame> game = publishtest::GameFromFile("pgn-extract_test_fischer.pgn", n);
        ASSERT_EQ(database.AppendGame(game.get()), 0);
    }
    // No URL is given because nothing is published here; the test looks only at the local PGN
    // file.
    PublishSettings settings;
    settings.Active = true;
    CountingPublisher publisher;
    publisher.SetSettings(settings);
    ASSERT_TRUE(publisher.PrepareOutput());
    const std::filesystem::path pgn =
        std::filesystem::path(publisher.GetGenerator()->GetOutputFolder().GetStr()) / "games.pgn";
    // Reads the file afresh at each call. The blank after "[Event" keeps tags such as "[EventDate"
    // from being counted.
    const auto events = [&] { return publishtest::Occurrences(ReadAll(pgn), "[Event "); };
    std::filesystem::remove(pgn);
    ASSERT_TRUE(publisher.GetGenerator()->CreatePgnFile());
    publisher.AddDatabaseGames(database, 2, 3);
    EXPECT_EQ(events(), 2) << "games 2 and 3";
    // The range 0 to 99 is cut to 1 to 3, and its games are appended to the two already there,
    // which gives five.
    publisher.AddDatabaseGames(database, 0, 99);
    EXPECT_EQ(events(), 2 + 3) << "all three, the range cut to the database";
    std::filesystem::remove_all(scratch);
}

// A page set whose folder cannot be written reports each write as failed, and its publication
// as failed before it goes to the server.
TEST(PublisherTest, WritesIntoAMissingFolderFail) {
    HTMLManager generator;
    // A folder that does not exist fails for every user, whereas missing write permission would
    // not stop the superuser.
    HtmlGeneratorOptions options(true, true, true, SString("/nonexistent/ardenix-pages/"),
                                 SString("games"), 0, SString(), false, false, false, false);
    generator.SetOptions(options);
    EXPECT_FALSE(generator.CreatePgnFile());
    RZGame game;
    EXPECT_FALSE(generator.AppendGameToPageSetPgn(game));
    EXPECT_FALSE(generator.WriteAppletGameFile(game, 1, SString("1-0")));
    EXPECT_FALSE(generator.PublishLivePage(SString("127.0.0.1:1"), SString("live"), SString(kUser),
                                           SString(kPassword), plat::FtpSecurity::Plain));
    // The text names the folder and not a connection, although nothing is expected to answer at
    // the given address: the page error has to end the publication first.
    EXPECT_EQ(generator.GetLastError(), "cannot write the pages into /nonexistent/ardenix-pages/");
}

TEST(PublisherTest, AnEncryptedSessionPublishesToo) {
    const std::string certificate =
        ardenix_testing::SourcePath("platform/internet/tests/testserver.pem");
    InternetPeer peer("ftp", {kUser, kPassword, certificate});
    ASSERT_GT(peer.Port(), 0);
    std::filesystem::create_directories(peer.Served() / "live");
    CountingPublisher publisher;
    PublishSettings settings = ActiveSettings(peer);
    settings.Secure = true;
    publisher.SetSettings(settings);
    ASSERT_TRUE(publisher.PrepareOutput());
    // The peer was given the same file as its certificate. The client must have it before
    // PublishNow opens the encrypted session.
    publisher.GetGenerator()->SetCertificateFile(certificate);
    RZGame game;
    publisher.AddGame(game);
    publisher.PublishNow();
    EXPECT_EQ(publisher.GetLastError(), "");
    EXPECT_TRUE(std::filesystem::exists(peer.Served() / "live" / "games.pgn"));
    EXPECT_TRUE(std::filesystem::exists(peer.Served() / "live" / "index.htm"));
}

// The peer expects a different password, so the login is refused. No "live" folder is made, as the
// publication does not get that far.
TEST(PublisherTest, AWrongAccountIsReportedWithoutThePassword) {
    InternetPeer peer("ftp", {kUser, "another"});
    ASSERT_GT(peer.Port(), 0);
    CountingPublisher publisher;
    publisher.SetSettings(ActiveSettings(peer));
    ASSERT_TRUE(publisher.PrepareOutput());
    publisher.PublishNow();
    EXPECT_FALSE(publisher.GetLastError().empty());
    EXPECT_EQ(publisher.GetLastError().find(kPassword), std::string::npos);
}

TEST(PublisherTest, EachPublicationAndItsFailuresAreShownInTheMessageList) {
    InternetPeer peer("ftp", {kUser, "another"});
    ASSERT_GT(peer.Port(), 0);
    // The publisher is not handed this object, so it has to be the one GetFeedBackManager returns.
    // Declared before the publisher, it also outlives it.
    FeedBackManager feedback;
    ASSERT_EQ(GetFeedBackManager(), &feedback);
    CountingPublisher publisher;
    publisher.SetSettings(ActiveSettings(peer));
    ASSERT_TRUE(publisher.PrepareOutput());
    publisher.PublishNow();
    publisher.PublishNow();
    std::vector<std::string> lines;
    for (const SString& line : feedback.GetMessageList().GetTexts())
        lines.push_back(line.GetStr());
    // Each publication starts with the generator's line.
    ASSERT_EQ(lines.size(), 4u);
    // Two publications with two lines each make four: the generator's line at 0 and 2, the failure
    // at 1 and 3.
    for (std::size_t k = 0; k < lines.size(); k += 2) {
        EXPECT_EQ(lines[k], HTMLManager::kGeneratorLine);
        EXPECT_EQ(lines[k + 1].rfind("Upload failed: ", 0), 0u) << lines[k + 1];
        EXPECT_EQ(lines[k + 1].find(kPassword), std::string::npos) << lines[k + 1];
    }
    // A generator that took no list (the live publisher's) writes only its log.
    HTMLManager quiet;
    quiet.SetLogFile((peer.Root() / "quiet.log").string());
    quiet.WritePublishLog("File x.htm");
    // Still the four lines from before, while the log holds exactly the one line with a newline
    // added.
    EXPECT_EQ(feedback.GetMessageList().GetTexts().size(), 4u);
    EXPECT_EQ(ReadAll(peer.Root() / "quiet.log"), "File x.htm\n");
}

} // namespace

namespace {

// The same settings are changed step by step, so each step keeps what the earlier ones set.
TEST(AccountTest, LeavesNoFileBehindAndReportsEachFailure) {
    InternetPeer peer("ftp", {kUser, kPassword});
    ASSERT_GT(peer.Port(), 0);
    std::filesystem::create_directories(peer.Served() / "live");
    PublishSettings settings = ActiveSettings(peer);
    std::string reason;
    EXPECT_EQ(TestPublishAccount(settings, reason), AccountTestResult::Connected) << reason;
    EXPECT_TRUE(std::filesystem::is_empty(peer.Served() / "live"));
    // No folder given: the account's own folder is used.
    settings.Subdir = SString();
    EXPECT_EQ(TestPublishAccount(settings, reason), AccountTestResult::Connected) << reason;
    // The account's own folder holds "live" and so is not empty; the check therefore asks for the
    // test file by its name.
    EXPECT_FALSE(std::filesystem::exists(peer.Served() / "xytestxy.htm"));
    settings.Subdir = SString("missing");
    EXPECT_EQ(TestPublishAccount(settings, reason), AccountTestResult::NoFolder);
    EXPECT_EQ(AccountTestText(AccountTestResult::NoFolder, reason), "Subdirectory Problem");
    settings.Password = SString("wrong");
    // The subfolder is still the missing one, yet the result is NoConnection: a refused login is
    // reported ahead of a folder problem.
    EXPECT_EQ(TestPublishAccount(settings, reason), AccountTestResult::NoConnection);
    // The text shown to the user may carry the reason but not the password that was tried.
    EXPECT_EQ(AccountTestText(AccountTestResult::NoConnection, reason).find("wrong"),
              std::string::npos);
}

} // namespace
