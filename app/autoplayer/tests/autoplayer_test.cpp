// The autoplayer: its settings file against a golden copy (keys in order, the password empty),
// missing keys, the live page's bytes (checked by tidy), the score lines and the rounds of
// long series.
#include "app/autoplayer/autoplayer.h"

#include "app/db/tests/testfiles.h"
#include "app/settings/rzconfig.h"
#include "platform/internet/tests/internetpeer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

using internettest::ReadAll;

// The same path serves for reading and for rewriting, so an update run changes the very copy that
// later runs compare against.
std::string Golden(const char* name) {
    return ardenix_testing::SourcePath(
        (std::string("app/autoplayer/tests/golden/") + name).c_str());
}

// Writes actual over the golden copy when ARDENIX_UPDATE_GOLDEN is set.
void ExpectGolden(const std::string& actual, const char* name) {
    // The temporary stream is closed at the end of this statement, so the bytes are on disk before
    // ReadAll opens the file. In an update run the comparison below therefore only checks that the
    // write worked.
    if (std::getenv("ARDENIX_UPDATE_GOLDEN") != nullptr)
        std::ofstream(Golden(name), std::ios::binary) << actual;
    EXPECT_EQ(actual, ReadAll(Golden(name))) << name;
}

TEST(AutoplayerSettingsTest, TheFileMatchesItsGoldenCopyAndNeverHoldsThePassword) {
    ScratchDir dir;
    // The writer and the reader share this one path; the inner block ends the writer's life before
    // the file is read.
    const DirEntry file(dir.SPath(Autoplayer::kSettingsFileName));
    {
        Autoplayer player(file, SString("Blitz 5 min/Lab"), true);
        player.Title = SString("Autoplay series");
        player.Opponent = SString("Board Computer");
        player.Engine = SString("Ardenix Engine");
        player.FirstGame = 3;
        player.OneGame = 2;
        player.OppSave = false;
        PublishSettings settings;
        settings.Active = true;
        settings.URL = SString("ftp.example.org");
        settings.Subdir = SString("live");
        settings.User = SString("web");
        settings.Password = SString("pw-secret");
        settings.Minutes = 3;
        player.SetSettings(settings);
    }
    const std::string bytes = ReadAll(dir.Path(Autoplayer::kSettingsFileName));
    // This check stands apart from the golden comparison because an update run rewrites the golden
    // copy and would accept a stored password there.
    EXPECT_EQ(bytes.find("pw-secret"), std::string::npos);
    ExpectGolden(bytes, "AutoPlay.rzauto");

    int questions = 0;
    // The question hook is static and so shared by the whole test program. This one counts its
    // calls and returns false without touching the password argument, which is why the password
    // read back further down is still empty.
    Publisher::SetDefaultPasswordQuestion([&](const SString&, SString&) {
        ++questions;
        return false;
    });
    // The title given here differs from the stored one, so getting "Autoplay series" back proves
    // that the file was read.
    Autoplayer read(file, SString("default"), false);
    // The hook holds a reference to the local counter and must be taken out before the test
    // returns.
    Publisher::SetDefaultPasswordQuestion({});
    EXPECT_EQ(questions, 1) << "publishing is on and the password was not stored";
    EXPECT_STREQ(read.Title, "Autoplay series");
    EXPECT_STREQ(read.Opponent, "Board Computer");
    EXPECT_STREQ(read.Engine, "Ardenix Engine");
    EXPECT_EQ(read.FirstGame, 3);
    EXPECT_EQ(read.OneGame, 2);
    EXPECT_FALSE(read.OppSave);
    EXPECT_FALSE(read.Master) << "Master is not stored";
    EXPECT_STREQ(read.GetSettings().Password, "");
    EXPECT_EQ(read.GetSettings().Minutes, 3);
}

TEST(AutoplayerSettingsTest, MissingKeysKeepTheDefaults) {
    ScratchDir dir;
    const DirEntry file(dir.SPath(Autoplayer::kSettingsFileName));
    {
        RZConfig config(file);
        config.ResetGroup(SString("Autoplayer"));
        // The value lies outside the accepted range: it comes back as 0, the default, and is not
        // cut to the nearest limit.
        config.WriteInt(SString("OneGame"), 7);
        config.ResetGroup(SString("Internet"));
        config.WriteBool(SString("Active"), false);
        ASSERT_TRUE(config.Save());
    }
    Autoplayer player(file, SString("Title/Machine"), true);
    EXPECT_STREQ(player.Title, "Title/Machine");
    EXPECT_EQ(player.OneGame, 0) << "out of range";
    EXPECT_TRUE(player.OppSave);
    EXPECT_FALSE(player.GetSettings().Intervall);
    EXPECT_EQ(player.GetSettings().Minutes, 5);
}

// Given the older text file's name, the autoplayer reads its section while the binary file has
// no group; with neither file, or a text file without the section, the defaults stay.
TEST(AutoplayerSettingsTest, TheOlderTextFileAnswersWhileTheBinaryFileHasNoGroup) {
    // The bad count of -3 falls back to 0 while the missing title keeps the constructor's. The
    // "Other" row holds the same keys as the first one, so only the section name can make the
    // difference.
    const struct {
        const char* name;
        const char* text; // the older text file, or null for none
        const char* title;
        std::int32_t firstGame;
    } cases[] = {
        {"Section", "[Autoplayer]\nTitle=Old Title\nFirstGame=4\n", "Old Title", 4},
        {"SectionWithABadCount", "[Autoplayer]\nFirstGame=-3\n", "Title/Machine", 0},
        {"OtherSection", "[Other]\nTitle=Old Title\nFirstGame=4\n", "Title/Machine", 0},
        {"NoFile", nullptr, "Title/Machine", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets a new folder, so no file from an earlier row can answer for it.
        ScratchDir dir;
        if (c.text)
            std::ofstream(dir.Path("AutoPlay.auto")) << c.text;
        Autoplayer player(DirEntry(dir.SPath("AutoPlay.auto")), SString("Title/Machine"), true);
        EXPECT_STREQ(player.Title, c.title);
        EXPECT_EQ(player.FirstGame, c.firstGame);
    }
}

TEST(AutoplayerPageTest, TheLivePageBytes) {
    ScratchDir dir;
    Autoplayer player(DirEntry(dir.SPath(Autoplayer::kSettingsFileName)), SString(), true);
    PublishSettings settings;
    // A double quote would end an HTML attribute value early if it reached the page unchanged; the
    // golden copy and tidy both cover this case.
    settings.Subdir = SString("live\"games");
    settings.Minutes = 2;
    player.SetSettings(settings);
    // This has to be an ASSERT, since the next statement dereferences the generator.
    ASSERT_NE(player.GetGenerator(), nullptr);
    player.WritePage(*player.GetGenerator(), 1);
    const std::string page =
        std::string(player.GetGenerator()->GetOutputFolder().GetStr()) + "index_applet.htm";
    const std::string bytes = ReadAll(page);
    EXPECT_EQ(bytes.find('\r'), std::string::npos);
    ExpectGolden(bytes, "livepage.htm");
    // tidy reports the obsolete applet element as a warning (1); errors would give 2.
    const int status = std::system(("tidy -q -e -latin1 '" + page + "' 2>/dev/null").c_str());
    // The exit status has a meaning only after a normal exit. If tidy is not installed the shell
    // exits with 127, so the test fails instead of passing unchecked.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_LT(WEXITSTATUS(status), 2);
}

TEST(AutoplayerScoreTest, ScoreLinesFromTheEngineSide) {
    ScratchDir dir;
    Autoplayer player(DirEntry(dir.SPath(Autoplayer::kSettingsFileName)), SString(), true);
    PublishSettings settings;
    // The score texts change only while publishing is active; the next test covers the other case.
    settings.Active = true;
    player.SetSettings(settings);
    EXPECT_STREQ(
        player.RecordGame(1, Autoplayer::Outcome::EngineWon, SString("Engine"), SString("Board")),
        "Game #1: Engine wins.");
    player.RecordGame(2, Autoplayer::Outcome::Draw, SString("Engine"), SString("Board"));
    // The unfinished game enters no counter but is one of the 4 games in the percentage. By the
    // usual Elo formula, 400 * log10(0.375 / 0.625) is -88.7, rounded to -89; leaving the game out
    // would give 1.5 of 3 and a difference of 0.
    player.RecordGame(3, Autoplayer::Outcome::Unfinished, SString("Engine"), SString("Board"));
    EXPECT_STREQ(
        player.RecordGame(4, Autoplayer::Outcome::EngineLost, SString("Engine"), SString("Board")),
        "Game #4: Board wins.");
    EXPECT_EQ(player.GetWins() + player.GetDraws() + player.GetLosses(), 3);
    // 1.5 of 4 = 37.5 % gives -89; the other side's 1.5 of 4 the same.
    EXPECT_STREQ(player.ScoreText1, "1;1;1;-89;-89;");
    EXPECT_STREQ(player.ScoreText2, "1;1;1;-89;-89;");
    EXPECT_STREQ(player.ScoreOwner, "Engine");
}

// Without live publishing the games are still told, but the score texts stay as they were.
TEST(AutoplayerScoreTest, WithoutPublishingTheScoreTextsStay) {
    ScratchDir dir;
    Autoplayer player(DirEntry(dir.SPath(Autoplayer::kSettingsFileName)), SString(), true);
    // The texts are copied before the game is recorded, so the test needs no knowledge of their
    // starting values.
    const SString before1 = player.ScoreText1;
    const SString before2 = player.ScoreText2;
    EXPECT_STREQ(
        player.RecordGame(1, Autoplayer::Outcome::EngineWon, SString("Engine"), SString("Board")),
        "Game #1: Engine wins.");
    EXPECT_EQ(player.GetWins(), 1);
    EXPECT_STREQ(player.ScoreText1, before1.GetStr());
    EXPECT_STREQ(player.ScoreText2, before2.GetStr());
}

// The opponent is named as set, and as the outside computer when no name is set.
TEST(AutoplayerSettingsTest, AnUnnamedOpponentIsTheOutsideComputer) {
    ScratchDir dir;
    Autoplayer player(DirEntry(dir.SPath(Autoplayer::kSettingsFileName)), SString(), true);
    player.Opponent = SString();
    EXPECT_STREQ(player.GetOpponentName(), "Outside computer");
    player.Opponent = SString("Board");
    EXPECT_STREQ(player.GetOpponentName(), "Board");
}

// The rows hold both sides of the border: up to game 255 the round is the game number with
// sub-round 0, while game 256 becomes round 2, sub-round 2.
TEST(AutoplayerScoreTest, RoundsOfLongSeries) {
    // Only the first row names its type; the loop's list takes its element type from it, and the
    // other rows are converted to that.
    for (const auto& [game, round, sub] : {std::tuple{1, 1, 0}, {255, 255, 0}, {256, 2, 2}}) {
        EXPECT_EQ(Autoplayer::RoundOf(game).round, round) << game;
        EXPECT_EQ(Autoplayer::RoundOf(game).subRound, sub) << game;
    }
}

} // namespace
