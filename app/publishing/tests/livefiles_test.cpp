// The live files and the uploads: the current-game file's fields, the current-game XML that
// xmllint accepts, the download file that pgn-extract reads back (the first game of a page
// replaces it, the next ones are added), and uploads to pyftpdlib over FTP and FTPS: an empty
// mask, a refused password (three attempts, the bits kept, the password never logged) and the
// piece images beside the pages.
#include "app/chess/evalscore.h"
#include "app/chess/moveannoblock.h"
#include "app/publishing/htmlmanager.h"
#include "app/publishing/tests/publishtesthelpers.h"
#include "platform/internet/tests/internetpeer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <set>
#include <string>

namespace {

using internettest::InternetPeer;
using publishtest::GameFromFile;
using publishtest::GameFromPgn;
using publishtest::Occurrences;
using publishtest::OutputFolder;
using publishtest::ReadText;
using publishtest::RunCommand;

// The peer is started with this name and the password below, and the generator is given the same
// name, so a refused login in these tests comes from the password alone.
constexpr const char* kLiveUser = "live";
// This text is also searched for in the publication log, so it has to be a string that no ordinary
// log line would contain.
constexpr const char* kLivePassword = "Pw-live-7781";

std::string LiveCertificateFile() {
    return ardenix_testing::SourcePath("platform/internet/tests/testserver.pem");
}

// "<timestamp>" and the local day of the time as day.month.year.
std::string DateStamp(std::time_t time) {
    std::tm day{};
    localtime_r(&time, &day);
    // Day and month get no leading zero, tm_mon counts from 0 and tm_year from 1900: tm_mday 5,
    // tm_mon 2 and tm_year 124 give 5.3.2024. The closing blank ends the year, so a longer number
    // does not match.
    return "<timestamp>" + std::to_string(day.tm_mday) + "." + std::to_string(day.tm_mon + 1) +
           "." + std::to_string(day.tm_year + 1900) + " ";
}

// The names the tests look for, such as live.pgn, live.htm and livejava.htm, follow from the base
// name set here; a change to it has to be made in them too.
HtmlPublishOptions LiveOptions(const OutputFolder& folder) {
    HtmlPublishOptions options = publishtest::ListOptions(folder.path);
    options.baseName = SString("live");
    return options;
}

TEST(LiveFiles, CurrentGameFileFields) {
    OutputFolder folder;
    HTMLManager generator;
    generator.SetOptions(LiveOptions(folder));
    auto game = GameFromPgn("[White \"Smith, John\"]\n[Black \"Doe, Jane\"]\n\n1. e4 e5 *");
    // The text argument goes into the file as it stands, closing semicolon included. After it come
    // the evaluation field, a blank here, and then the moves, which is what the second check below
    // spells out.
    generator.WriteCurrentGameFile(*game, 0, SString("0;0;0;0;0;"));
    EXPECT_EQ(ReadText(folder.path / "currentgame.txt").rfind("game=;0;", 0), 0u);
    EXPECT_NE(ReadText(folder.path / "currentgame.txt").find(";0;0;0;0;0; ;e4;e5;"),
              std::string::npos)
        << ReadText(folder.path / "currentgame.txt");
    // The values 4 and "x;" differ from the zeros used before, so the check shows the order:
    // number, text, and for a game without moves a 0 right after the text.
    auto empty = GameFromPgn("[White \"A\"]\n[Black \"B\"]\n\n*");
    generator.WriteCurrentGameFile(*empty, 4, SString("x;"));
    EXPECT_NE(ReadText(folder.path / "currentgame.txt").find(";4;x;0;"), std::string::npos)
        << ReadText(folder.path / "currentgame.txt");
}

// The live file's evaluation field: the last move's, else the move's before it, else a blank.
TEST(LiveFiles, TheEvaluationComesFromTheLastMoveThatHasOne) {
    OutputFolder folder;
    HTMLManager generator;
    generator.SetOptions(LiveOptions(folder));
    const auto field = [&](RZGame& game) {
        // The lambda reads the first ";t;" in the file, so each call relies on the file having
        // been replaced; otherwise it would return the field of an earlier game.
        generator.WriteCurrentGameFile(game, 1, SString("t;"));
        const std::string text = ReadText(folder.path / "currentgame.txt");
        const std::size_t at = text.find(";t;");
        // Without the marker the whole text is returned, so a failed comparison prints the file.
        // With it, the 3 skips ";t;" itself: from ";t; ;e4;" the result is the single blank
        // between the two semicolons.
        return at == std::string::npos ? text
                                       : text.substr(at + 3, text.find(';', at + 3) - at - 3);
    };
    EvalScore score;
    score.kind = 0;
    score.value = 35;
    // The expected text comes from the score itself, so the test checks which move is chosen and
    // not how a score is formatted.
    const std::string scoreText = score.ToText().GetStr();
    auto last = GameFromPgn("1. e4 e5 2. Nf3 *");
    // The nodes count half-moves from 0: index 0 is e4, 1 is e5 and 2 is Nf3, the last move.
    last->body.mainLine.nodes[2].GetAnnotations()->SetEngineEval(score);
    EXPECT_EQ(field(*last), scoreText);
    auto before = GameFromPgn("1. e4 e5 2. Nf3 *");
    before->body.mainLine.nodes[1].GetAnnotations()->SetEngineEval(score);
    EXPECT_EQ(field(*before), scoreText);
    auto earlier = GameFromPgn("1. e4 e5 2. Nf3 *");
    earlier->body.mainLine.nodes[0].GetAnnotations()->SetEngineEval(score);
    EXPECT_EQ(field(*earlier), " ") << "only the last two moves are looked at";
    auto symbolsOnly = GameFromPgn("1. e4 e5 2. Nf3 *");
    // This move has an annotation block but no score in it. The field must stay blank and not show
    // a default score as if it were an evaluation.
    symbolsOnly->body.mainLine.nodes[2].GetAnnotations()->SetSymbols(2);
    EXPECT_EQ(field(*symbolsOnly), " ") << "annotations without an evaluation";
    // With one move there is none before the last, so the look back must stop at index 0.
    auto one = GameFromPgn("1. e4 *");
    EXPECT_EQ(field(*one), " ");
}

TEST(LiveFiles, FirstLiveFileReplacesTheDownloadFileAndTheSecondGameIsAdded) {
    OutputFolder folder;
    // An older download file is put in place first; its event name "Old" must be gone once the
    // first live file is written.
    publishtest::WriteText(folder.path / "live.pgn", "[Event \"Old\"]\n\n1. d4 *\n");
    HTMLManager generator;
    generator.SetOptions(LiveOptions(folder));
    auto first = GameFromFile("pgn-extract_test_fischer.pgn", 1);
    auto second = GameFromFile("pgn-extract_test_fischer.pgn", 2);
    // The time is taken before writing because the day may change during the test. The stamp may
    // name this day or the day of the check, so a run across midnight still passes.
    const std::time_t written = std::time(nullptr);
    generator.WriteLiveFiles(*first, 1, true, true, nullptr);
    generator.AppendGameToPgn(*second);
    const std::string pgn = ReadText(folder.path / "live.pgn");
    EXPECT_EQ(pgn.find("Old"), std::string::npos);
    EXPECT_EQ(Occurrences(pgn, "[White \"Fischer, Robert J.\"]"), 2) << pgn;
    // An independent reader has to find two games: one would mean that the second replaced the
    // first, three that the old file was kept. Its messages are joined to the output so that a
    // failure shows them.
    const std::string reread = RunCommand("/usr/games/pgn-extract -s -Wsan '" +
                                          (folder.path / "live.pgn").string() + "' 2>&1");
    EXPECT_EQ(Occurrences(reread, "[Event "), 2) << reread;
    // With --noout a well-formed file prints nothing, and the echo runs only on exit status 0.
    // Comparing the whole output therefore also catches warnings printed beside a success.
    EXPECT_EQ(RunCommand("xmllint --noout '" + (folder.path / "currentgame.xml").string() +
                         "' 2>&1 && echo valid"),
              "valid\n");
    // The time stamp names the day it was written as day.month.year.
    const std::string info = ReadText(folder.path / "gameinfo.xml");
    EXPECT_TRUE(info.find(DateStamp(written)) != std::string::npos ||
                info.find(DateStamp(std::time(nullptr))) != std::string::npos)
        << info;
    // Writing the file has to mark it for upload, as the upload picks its files by these bits.
    EXPECT_TRUE(generator.GetUploadMask() & UploadBit::kPgn);
}

TEST(LiveFiles, AppletPageIsTidyAndEscapesTheFolder) {
    OutputFolder folder;
    HTMLManager generator;
    HtmlPublishOptions options = LiveOptions(folder);
    // The quote and the bracket after "games" would end an attribute and its tag if written raw.
    // The page must carry them as the character references 34, 62 and 60 instead.
    options.subdirs[0] = SString("games\"><script>");
    generator.SetOptions(options);
    generator.WriteAppletPage();
    const std::string page = ReadText(folder.path / "livejava.htm");
    EXPECT_NE(page.find("<title>Applet Game</title>"), std::string::npos) << page;
    EXPECT_NE(page.find("games&#34;&#62;&#60;script&#62;"), std::string::npos) << page;
    EXPECT_EQ(page.find("<script>"), std::string::npos);
    // Tidy runs in its quiet, errors-only mode and prints just its messages. Only lines with
    // "Error:" are counted, so warnings do not fail the test.
    EXPECT_EQ(
        Occurrences(RunCommand("tidy -q -e '" + (folder.path / "livejava.htm").string() + "' 2>&1"),
                    "Error:"),
        0);
}

struct UploadCase {
    // The name becomes the last part of the test's name, so it must be unique in the list and made
    // of letters, digits or underscores.
    const char* name;
    bool secure;
};

class LiveUpload : public testing::TestWithParam<UploadCase> {
protected:
    InternetPeer StartPeer() const {
        // The certificate as a third argument is the only difference between the two peers. The
        // tests check the port before anything else, since without one there is nothing to connect
        // to.
        if (GetParam().secure)
            return InternetPeer("ftp", {kLiveUser, kLivePassword, LiveCertificateFile()});
        return InternetPeer("ftp", {kLiveUser, kLivePassword});
    }
    // A generator with one destination on the peer's folder "site" and the live files written.
    void Prepare(HTMLManager& generator, const OutputFolder& folder, const InternetPeer& peer,
                 const char* password, int imageLocation, bool frames = false) const {
        // Options, certificate and log file are set before the files are written, and nothing is
        // uploaded here: each test sets its own mask afterwards. The password is a parameter so
        // that a test can give one the peer refuses.
        HtmlPublishOptions options = LiveOptions(folder);
        options.useFrames = frames;
        options.numberDestinations = 1;
        options.urls[0] = SString(peer.HostAndPort().c_str());
        options.names[0] = SString(kLiveUser);
        options.extras[0] = SString(password);
        options.subdirs[0] = SString("site");
        options.secure[0] = GetParam().secure;
        // With 3 the images are expected beside the pages, with 0 in a folder "gif" inside the
        // destination.
        options.gifLocation = imageLocation;
        generator.SetOptions(options);
        generator.SetCertificateFile(LiveCertificateFile());
        generator.SetLogFile((folder.path / "publog.txt").string());
        // The game is freed when this method returns, before any upload, so the uploads have to
        // manage with the files already written.
        auto game = GameFromFile("pgn-extract_test_petrosian.pgn", 1);
        generator.PublishGames({game.get()}, SString("Live"));
        generator.WriteLiveFiles(*game, 1, true, true, nullptr);
    }
};

TEST_P(LiveUpload, SendsTheMaskedFilesAndTheImagesBesideThePages) {
    InternetPeer peer = StartPeer();
    ASSERT_GT(peer.Port(), 0);
    std::filesystem::create_directories(peer.Served() / "site");
    OutputFolder folder;
    HTMLManager generator;
    Prepare(generator, folder, peer, kLivePassword, 3);
    // Publishing has left bits set, so the mask is cleared by hand to see that an empty one sends
    // nothing, although the destination and the files exist.
    generator.SetUploadMask(0);
    generator.UploadToDestinations();
    EXPECT_TRUE(std::filesystem::is_empty(peer.Served() / "site"));
    generator.SetUploadMask(UploadBit::kForScriptPages | UploadBit::kXmlFiles);
    generator.UploadToDestinations();
    for (const char* name : {"live.htm", "livej0.js", "livej0c.js", "live.pgn", "currentgame.xml",
                             "gameinfo.xml", "wkw.gif", "b.gif"})
        EXPECT_TRUE(std::filesystem::exists(peer.Served() / "site" / name)) << name;
    // A successful upload takes its bits out of the mask, so the next one does not send the same
    // files again.
    EXPECT_EQ(generator.GetUploadMask() & (UploadBit::kPgn | UploadBit::kImages), 0u);
    EXPECT_EQ(ReadText(folder.path / "live.htm"), ReadText(peer.Served() / "site" / "live.htm"));
    const std::string log = ReadText(folder.path / "publog.txt");
    EXPECT_EQ(log.find(kLivePassword), std::string::npos);
    // One destination is given, and each of its files went at the first attempt.
    EXPECT_EQ(log.find("Upload failed"), std::string::npos) << log;
    EXPECT_EQ(log.find("Error"), std::string::npos) << log;
    EXPECT_EQ(log.find("Attempt"), std::string::npos) << log;
}

TEST_P(LiveUpload, RefusedPasswordLogsThreeAttemptsAndKeepsTheBits) {
    InternetPeer peer = StartPeer();
    ASSERT_GT(peer.Port(), 0);
    std::filesystem::create_directories(peer.Served() / "site");
    OutputFolder folder;
    HTMLManager generator;
    Prepare(generator, folder, peer, "Wrong-pw-3321", 0);
    generator.SetUploadMask(UploadBit::kPgn);
    // The direct call makes the result visible: -1 for a failure here, 0 for the success in the
    // frame page test. One bit in the mask means one file, which makes the log counts below exact.
    EXPECT_EQ(generator.UploadFiles(SString(peer.HostAndPort().c_str()), SString("site"),
                                    SString(kLiveUser), SString("Wrong-pw-3321"),
                                    GetParam().secure),
              -1);
    EXPECT_EQ(generator.GetUploadMask(), UploadBit::kPgn);
    const std::string log = ReadText(folder.path / "publog.txt");
    // One file is announced once and fails three times: the first try has no "Attempt" line, the
    // two repeats are numbered 2 and 3.
    EXPECT_EQ(Occurrences(log, "File live.pgn"), 1) << log;
    EXPECT_EQ(Occurrences(log, "Attempt 1 for"), 0) << "the first try is no repeat";
    EXPECT_EQ(Occurrences(log, "Attempt 2 for live.pgn"), 1) << log;
    EXPECT_EQ(Occurrences(log, "Attempt 3 for live.pgn"), 1) << log;
    EXPECT_EQ(Occurrences(log, "Upload failed"), 3) << log;
    EXPECT_EQ(log.find("Wrong-pw-3321"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_empty(peer.Served() / "site"));
}

TEST_P(LiveUpload, ImagesInTheGifFolderMakeItInsideAnExistingDestination) {
    InternetPeer peer = StartPeer();
    ASSERT_GT(peer.Port(), 0);
    OutputFolder folder;
    HTMLManager generator;
    Prepare(generator, folder, peer, kLivePassword, 0);
    // Without the destination folder nothing is made.
    generator.SetUploadMask(UploadBit::kImages);
    generator.UploadToDestinations();
    EXPECT_FALSE(std::filesystem::exists(peer.Served() / "site"));
    // Had the upload gone on after failing to enter "site", the images would have landed in a
    // "gif" folder at the top of the served tree.
    EXPECT_FALSE(std::filesystem::exists(peer.Served() / "gif"));
    EXPECT_EQ(generator.GetUploadMask() & UploadBit::kImages, UploadBit::kImages);

    std::filesystem::create_directories(peer.Served() / "site");
    // No new mask is set: the failed upload kept the images' bit, and that alone makes this second
    // call send them.
    generator.UploadToDestinations();
    EXPECT_TRUE(std::filesystem::exists(peer.Served() / "site" / "gif" / "wkw.gif"));
    EXPECT_EQ(generator.GetUploadMask() & UploadBit::kImages, 0u);
}

TEST_P(LiveUpload, TheFramePagesAreTheBoardFrameAndThePageOfEachPublishedGame) {
    InternetPeer peer = StartPeer();
    ASSERT_GT(peer.Port(), 0);
    std::filesystem::create_directories(peer.Served() / "site");
    OutputFolder folder;
    HTMLManager generator;
    Prepare(generator, folder, peer, kLivePassword, 3, true);
    generator.SetUploadMask(UploadBit::kFramePages);
    EXPECT_EQ(generator.UploadFiles(SString(peer.HostAndPort().c_str()), SString("site"),
                                    SString(kLiveUser), SString(kLivePassword), GetParam().secure),
              0);
    // A directory is listed in no fixed order, so the names go into a set. Comparing whole sets
    // also fails on any extra file; one game was published, hence just the page numbered 0.
    std::set<std::string> sent;
    for (const auto& entry : std::filesystem::directory_iterator(peer.Served() / "site"))
        sent.insert(entry.path().filename().string());
    EXPECT_EQ(sent, (std::set<std::string>{"liveb.htm", "liveg0.htm"}));
    EXPECT_EQ(ReadText(folder.path / "liveg0.htm"),
              ReadText(peer.Served() / "site" / "liveg0.htm"));
    // Every file sent is one the publication wrote: no upload failed.
    const std::string log = ReadText(folder.path / "publog.txt");
    EXPECT_EQ(log.find("Error"), std::string::npos) << log;
    EXPECT_EQ(log.find("Attempt"), std::string::npos) << log;
}

INSTANTIATE_TEST_SUITE_P(Security, LiveUpload,
                         testing::Values(UploadCase{"Plain", false}, UploadCase{"Tls", true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
