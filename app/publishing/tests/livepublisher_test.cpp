// Live publishing: one publication after 480 quiet polls, a move published at the next poll, a
// stop that waits for the running loop, and the manager's start that a cancelled options sheet
// or output step leaves off with the stored settings unchanged.
#include "app/publishing/livepublisher.h"
#include "app/publishing/qrzhtmlmanager.h"
#include "app/publishing/tests/publishtesthelpers.h"

#include "app/game/clock/chessclock.h"
#include "app/game/clock/chessclockowner.h"
#include "app/game/clock/clockticksource.h"
#include "app/game/clock/tests/clocktesthelpers.h"
#include "app/game/clock/tests/fakeclockdisplay.h"

#include "common/testing/generouswait.h"

#include <gtest/gtest.h>

#include "app/settings/rzconfig.h"
#include "framework/base/direntry.h"

#include <array>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>

namespace {

using publishtest::GameFromPgn;
using publishtest::OutputFolder;

// A game whose ply count and publish requests the test sets; each request is handed over once.
struct WatchedGame {
    // This number is independent of the real game, which stays at two half-moves: the publisher is
    // told of a move by raising it.
    std::int32_t plies = 0;
    LivePublisher::PublishRequests asked;
    std::unique_ptr<RZGame> game = GameFromPgn("1. e4 e5 *");
    // The returned function holds a pointer to this object, so the object must stay where it is
    // and outlive the publisher. The tests declare it before the publisher, which is then
    // destroyed first.
    LivePublisher::GameCapture Capture() {
        return [this](std::int32_t& total, LivePublisher::PublishRequests& requests) {
            total = plies;
            // The exchange hands over the pending requests and leaves empty ones behind, so the
            // next capture reports none unless the test asks again.
            requests = std::exchange(asked, {});
            // The publisher gets a copy in the vector, while the original stays with the test.
            return std::vector<RZGame>{*game};
        };
    }
};

TEST(LivePublisher, QuietGamesArePublishedAtThe480thPollAndAMoveAtTheNext) {
    OutputFolder folder;
    HTMLManager generator;
    generator.SetOptions(publishtest::ListOptions(folder.path));
    WatchedGame watched;
    LivePublisher publisher(watched.Capture());
    publisher.Prepare(generator);
    publisher.SetOptions(publishtest::ListOptions(folder.path));
    publisher.CaptureGames();
    // Nothing has been published yet, so the first pass does so without waiting for a move or for
    // the quiet passes.
    EXPECT_TRUE(publisher.Pass());
    EXPECT_TRUE(std::filesystem::exists(folder.path / "Games.htm"));
    // Starting at 1 leaves the last quiet pass to the check after the loop: with 480, passes 1 to
    // 479 must do nothing and the 480th publishes.
    for (int pass = 1; pass < LivePublisher::kQuietPasses; ++pass)
        ASSERT_FALSE(publisher.Pass()) << pass;
    EXPECT_TRUE(publisher.Pass());
    EXPECT_EQ(publisher.GetPublications(), 2);
    publisher.CaptureGames();
    EXPECT_FALSE(publisher.Pass()) << "an unchanged game waits";
    // The publication before this restarted the quiet count, so the next one can come only from
    // the changed ply count.
    watched.plies = 1;
    publisher.CaptureGames();
    EXPECT_TRUE(publisher.Pass());
    EXPECT_EQ(publisher.GetPublications(), 3);
}

// Options given after preparing reach the page generator: the first pass writes into the folder
// they name, the game-info and current-game XML only with the XML code, the applet's current
// game file only with the applet.
TEST(LivePublisher, OptionsGivenAfterPreparingChooseTheFolderAndTheLiveFiles) {
    for (const bool xml : {false, true})
        for (const bool applet : {false, true}) {
            // Both folders are new for each of the four combinations, so a file left by an earlier
            // round cannot be taken for one written in this round.
            OutputFolder prepared;
            OutputFolder given;
            HTMLManager generator;
            generator.SetOptions(publishtest::ListOptions(prepared.path));
            WatchedGame watched;
            LivePublisher publisher(watched.Capture());
            publisher.Prepare(generator);
            HtmlPublishOptions options = publishtest::ListOptions(given.path);
            options.xmlCode = xml;
            options.javaApplet = applet;
            publisher.SetOptions(options);
            publisher.CaptureGames();
            ASSERT_TRUE(publisher.Pass());
            const std::string name =
                std::string("xml ") + (xml ? "on" : "off") + ", applet " + (applet ? "on" : "off");
            EXPECT_TRUE(std::filesystem::exists(given.path / "Games.htm")) << name;
            EXPECT_FALSE(std::filesystem::exists(prepared.path / "Games.htm")) << name;
            // Comparing with the flag checks both ways: the file must exist when the option is on
            // and be absent when it is off.
            EXPECT_EQ(std::filesystem::exists(given.path / "gameinfo.xml"), xml) << name;
            EXPECT_EQ(std::filesystem::exists(given.path / "currentgame.xml"), xml) << name;
            EXPECT_EQ(std::filesystem::exists(given.path / "currentgame.txt"), applet) << name;
        }
}

TEST(LivePublisher, PublishRequestsPublishAnUnchangedGameAndAreClearedByThePublication) {
    OutputFolder folder;
    HTMLManager generator;
    generator.SetOptions(publishtest::ListOptions(folder.path));
    WatchedGame watched;
    LivePublisher publisher(watched.Capture());
    publisher.Prepare(generator);
    publisher.SetOptions(publishtest::ListOptions(folder.path));
    publisher.CaptureGames();
    // The first publication, due in any case, is used up here, so that a later one can come only
    // from a request.
    EXPECT_TRUE(publisher.Pass());

    // The publish key alone, then the refresh key: both requests wait for one publication.
    watched.asked.publishNow = true;
    publisher.CaptureGames();
    watched.asked = {true, true};
    publisher.CaptureGames();
    EXPECT_TRUE(publisher.AnyPublishNow());
    EXPECT_TRUE(publisher.AnyRefresh());
    // The requests were emptied by the capture before, so this one delivers none. The publisher
    // has to add new requests to those pending and not overwrite them.
    publisher.CaptureGames();
    EXPECT_TRUE(publisher.AnyRefresh()) << "a capture without requests keeps the pending ones";
    EXPECT_TRUE(publisher.Pass()) << "a request publishes the unchanged game";
    EXPECT_FALSE(publisher.AnyPublishNow());
    EXPECT_FALSE(publisher.AnyRefresh());
    publisher.CaptureGames();
    EXPECT_FALSE(publisher.Pass()) << "a served request does not publish again";
    EXPECT_EQ(publisher.GetPublications(), 2);
}

TEST(LivePublisher, ClockValuesCountHoursMinutesSecondsAndHundredths) {
    const std::pair<std::int32_t, std::int32_t> cases[] = {
        {0, 0}, {12345, 20345}, {30000, 50000}, {3723456, 10203456}, {-5, 0}};
    // Two decimal digits each are kept for minutes, seconds and hundredths, with the hours in
    // front. So 12345 hundredths, or 2:03.45, become 20345, and 3723456, or 10:20:34.56, become
    // 10203456. A negative time counts as 0.
    for (const auto& [hundredths, value] : cases)
        EXPECT_EQ(LivePublisher::ClockValue(hundredths), value) << hundredths;
}

// The live XML file carries the clocks taken from the game while the options publish clocks,
// and none once the clock is released or the options publish none.
TEST(LivePublisher, TheLiveFileCarriesTheTakenClocksUntilTheyAreReleased) {
    OutputFolder folder;
    HTMLManager generator;
    HtmlPublishOptions options = publishtest::ListOptions(folder.path);
    options.xmlCode = true;
    options.publishClocks = true;
    generator.SetOptions(options);
    WatchedGame watched;
    LivePublisher publisher(watched.Capture());
    publisher.Prepare(generator);
    publisher.SetOptions(options);
    std::array<std::int32_t, 2> left{30000, 12345}; // 5:00.00 and 2:03.45
    // The function refers to the variable instead of copying it, so a later change of the times is
    // seen at the next reading. Index 0 is White and 1 is Black; true means that there are times
    // to publish.
    publisher.TakeClock([&left](std::array<std::int32_t, 2>& hundredths) {
        hundredths = left;
        return true;
    });
    // The file's text without its blanks and line ends.
    const auto published = [&] {
        // The raised ply count makes the next pass publish; without it an unchanged game would
        // wait and the old file would be read.
        ++watched.plies;
        publisher.CaptureGames();
        EXPECT_TRUE(publisher.Pass());
        std::string text = publishtest::ReadText(folder.path / "currentgame.xml");
        // Removing blanks makes the checks independent of indentation, but it also joins an
        // element name to its attribute, which is why the expected text below has none between
        // them. The cast is needed because isspace is undefined for negative values.
        std::erase_if(text, [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
        return text;
    };
    const std::string timed = published();
    // The file gives whole seconds: 30000 hundredths become 0 hours, 5 minutes and 0 seconds, and
    // 12345 become 2 minutes and 3 seconds, with the 45 hundredths dropped.
    EXPECT_NE(timed.find("<timeformoves=\"40\"><white><hours>0</hours><minutes>5</minutes>"
                         "<seconds>0</seconds></white><black><hours>0</hours><minutes>2</minutes>"
                         "<seconds>3</seconds></black></time>"),
              std::string::npos)
        << timed;
    // 29000 hundredths are 4:50, so minute 4 can appear only if the clock is read at each
    // publication and not once when it is taken.
    left = {29000, 12345};
    EXPECT_NE(published().find("<white><hours>0</hours><minutes>4</minutes>"), std::string::npos)
        << "read again";

    publisher.ReleaseClock();
    EXPECT_EQ(published().find("<time"), std::string::npos) << "released";
    // A clock is taken again first, so that its absence from the next file is due to the option
    // alone.
    publisher.TakeClock([](std::array<std::int32_t, 2>& hundredths) {
        hundredths = {100, 100};
        return true;
    });
    options.publishClocks = false;
    publisher.SetOptions(options);
    EXPECT_EQ(published().find("<time"), std::string::npos) << "clocks not published";
}

// The options sheet leaves the game-info file off: published clocks still reach the current
// game's live file, and no game-info file is written for them.
TEST(LivePublisher, PublishedClocksWriteTheLiveFileWithoutTheGameInfoFile) {
    OutputFolder folder;
    HTMLManager generator;
    HtmlPublishOptions options = publishtest::ListOptions(folder.path);
    // With this option off and no clocks published, the test of the live files above finds no
    // current-game XML at all; the clocks make the difference here.
    options.xmlCode = false;
    options.publishClocks = true;
    generator.SetOptions(options);
    WatchedGame watched;
    LivePublisher publisher(watched.Capture());
    publisher.Prepare(generator);
    publisher.SetOptions(options);
    publisher.TakeClock([](std::array<std::int32_t, 2>& hundredths) {
        hundredths = {30000, 12345};
        return true;
    });
    ++watched.plies;
    publisher.CaptureGames();
    ASSERT_TRUE(publisher.Pass());
    std::string text = publishtest::ReadText(folder.path / "currentgame.xml");
    std::erase_if(text, [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
    EXPECT_NE(text.find("<white><hours>0</hours><minutes>5</minutes>"), std::string::npos) << text;
    EXPECT_FALSE(std::filesystem::exists(folder.path / "gameinfo.xml"));
}

// The clock of a played game, five minutes each, on a hand-driven tick source.
class PlayedClock : public ::testing::Test {
protected:
    // The clock is built from the link, the owner and the tick source, so it has to stay the last
    // member: members are constructed in the order of their declaration and destroyed in reverse.
    PlayedClock() : link(&display), clock(&link, &owner, ticks, std::make_unique<ClockTimer>()) {
        // The first period gives 30000 hundredths, five minutes, for the rest of the game. The
        // time control is set before the reset so that the clock starts from it.
        const TimeControl periods[3] = {
            MakePeriod(30000, 0, TimeControl::kRestOfGame, TimeControl::Blitz),
            MakePeriod(0, 0, TimeControl::kRestOfGame, TimeControl::TimeOdds), TimeControl()};
        clock.SetTimeControl(periods);
        clock.Reset(false);
    }
    struct Owner : ChessClockOwner {
        bool ShowsClockDifference() const override { return false; }
        bool InTotalTimeMode() const override { return false; }
        int UserColor() const override { return kNoColor; }
    };
    FakeClockDisplay display{true};
    FakeClockLink link;
    Owner owner;
    ManualClockTickSource ticks;
    ChessClock clock;
};

// The live file's clocks are what the clock pane shows: the side to move's time less its
// running turn, the waiting side's as it stood.
TEST_F(PlayedClock, TheTimesReadAreThoseLeftToEachSide) {
    std::array<std::int32_t, 2> left{};
    clock.countUp = false;
    clock.Start(false);
    ticks.Advance(1234);
    ASSERT_TRUE(QRZHtmlManager::ReadClockTimes(clock, left));
    // Both sides start from 30030, 30 above the period's 30000. White has used 1234 of it in a
    // turn still running, so 28796 are left, and Black's time is untouched.
    EXPECT_EQ(left[0], 30030 - 1234);
    EXPECT_EQ(left[1], 30030);
    clock.Stop();
    // The turn is recorded while the ply is still 0, so the 1234 hundredths stay with White; only
    // then does ply 1 give the turn to Black.
    clock.RecordElapsed();
    clock.ply = 1;
    clock.Start(false);
    ticks.Advance(500);
    ASSERT_TRUE(QRZHtmlManager::ReadClockTimes(clock, left));
    EXPECT_EQ(left[0], 30030 - 1234) << "White's time stands while Black thinks";
    EXPECT_EQ(left[1], 30030 - 500);
    // A clock that counts up has no time left to report, so the reading is refused.
    clock.countUp = true;
    EXPECT_FALSE(QRZHtmlManager::ReadClockTimes(clock, left)) << "no time control, no clocks";
}

TEST(LivePublisher, StopWaitsForTheLoopToEnd) {
    WatchedGame watched;
    LivePublisher publisher(watched.Capture());
    watched.plies = 3;
    publisher.CaptureGames();
    std::thread worker([&] { publisher.Run(); });
    const auto until = std::chrono::steady_clock::now() + ardenix_testing::kGenerousWait;
    // The loop runs on its own thread, so the test polls for the first publication, with a limit
    // that keeps a broken loop from hanging it.
    while (publisher.GetPublications() == 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // This must not be a check that leaves the test: returning with the thread still joinable
    // would end the whole program, and the stop and join below would be skipped.
    EXPECT_EQ(publisher.GetPublications(), 1);
    // The stop has to be requested before the join, since the running loop ends on that request
    // and the join would otherwise wait forever.
    publisher.RequestStop();
    worker.join();
    EXPECT_FALSE(publisher.IsRunning());
    EXPECT_EQ(publisher.GetPublications(), 1);
}

TEST(QRZHtmlManagerTest, CancelledSheetOrOutputStepLeavesPublishingOffAndSettingsUnchanged) {
    OutputFolder folder;
    SavedHTMLParams saved;
    saved.Title = SString("Stored");
    saved.FolderRoot = SString(folder.path.string().c_str());
    QRZHtmlManager manager;
    // The manager works on this object through the pointer, as the changes to its title show, so
    // the object is declared first and outlives the manager.
    manager.SetStoredSettings(&saved);
    int asked = 0;
    for (const bool confirmOutput : {false, true}) {
        // The question belongs to the class and not to one manager, so it stays in force until
        // replaced. It refers to a local counter here and must be removed before the test ends.
        QRZHtmlManager::SetOptionsQuestion([confirmOutput, &asked](HtmlPublishOptions& options) {
            // The sheet shows the stored settings.
            EXPECT_STREQ(options.title.GetStr(), "Stored");
            ++asked;
            // The options are changed even when the answer will be no, which shows that a
            // cancelled sheet's changes are dropped. The second round finds "Stored" again for the
            // same reason.
            options.title = SString("Changed");
            options.numberDestinations = 1;
            options.urls[0] = SString("127.0.0.1:1");
            options.extras[0] = SString("Pw-kept-in-memory");
            options.outputConfirmed = confirmOutput;
            return confirmOutput;
        });
        EXPECT_EQ(manager.StartLivePublishing(nullptr, true, false), confirmOutput);
        if (!confirmOutput) {
            EXPECT_FALSE(manager.IsLivePublishing());
            EXPECT_STREQ(saved.Title.GetStr(), "Stored");
        }
    }
    EXPECT_TRUE(manager.IsLivePublishing());
    EXPECT_STREQ(saved.Title.GetStr(), "Changed");
    // A start while publishing answers yes without asking again.
    EXPECT_TRUE(manager.StartLivePublishing(nullptr, true, false));
    EXPECT_EQ(asked, 2);
    // The password stays in memory: the settings file never holds it.
    const std::filesystem::path file = folder.path / "settings.ini";
    saved.Save(DirEntry(SString(file.string().c_str())));
    RZConfig config(DirEntry(SString(file.string().c_str())));
    SString server;
    ASSERT_TRUE(config.OpenGroup(SString("HTML")));
    // Reading the server back proves that the destination was saved, so the missing password below
    // cannot be due to an empty file.
    ASSERT_TRUE(config.ReadString(SString("URL"), server));
    EXPECT_STREQ(server.GetStr(), "127.0.0.1:1");
    const std::string stored = publishtest::ReadText(file);
    std::string wide;
    // A zero byte after each character gives the two-byte form of the text, so the password is
    // looked for in both encodings the file might use.
    for (char c : std::string("Pw-kept-in-memory"))
        wide += std::string(1, c) + '\0';
    EXPECT_EQ(stored.find("Pw-kept"), std::string::npos);
    EXPECT_EQ(stored.find(wide), std::string::npos);
    manager.StopLivePublishing();
    EXPECT_FALSE(manager.IsLivePublishing());
    // A start without the sheet leaves the stored settings as they are.
    saved.Title = SString("Stored");
    // The false leaves out the sheet: publishing starts with the stored settings, and the count of
    // questions stays at 2.
    EXPECT_TRUE(manager.StartLivePublishing(nullptr, false, false));
    EXPECT_STREQ(saved.Title.GetStr(), "Stored");
    manager.StopLivePublishing();
    EXPECT_EQ(asked, 2);
    QRZHtmlManager::SetOptionsQuestion({});
}

TEST(QRZHtmlManagerTest, PlayWindowStartsAndStopsThroughTheApplicationsManager) {
    OutputFolder folder;
    SavedHTMLParams saved;
    saved.FolderRoot = SString(folder.path.string().c_str());
    QRZHtmlManager manager;
    manager.SetStoredSettings(&saved);
    QRZHtmlManager::SetOptionsQuestion([](HtmlPublishOptions&) { return false; });
    HtmlPublishingManager& application = GetHtmlPublishingManager();
    // The call goes through the application-wide object, yet the checks read the manager made
    // here: its state shows whether the call reached it. The refused question must leave it off.
    application.Start(nullptr, 1, false);
    EXPECT_FALSE(manager.IsLivePublishing());
    QRZHtmlManager::SetOptionsQuestion([](HtmlPublishOptions&) { return true; });
    application.Start(nullptr, 1, false);
    EXPECT_TRUE(manager.IsLivePublishing());
    application.Stop();
    EXPECT_FALSE(manager.IsLivePublishing());
    // The question is removed so that later tests do not get this answer.
    QRZHtmlManager::SetOptionsQuestion({});
}

} // namespace
