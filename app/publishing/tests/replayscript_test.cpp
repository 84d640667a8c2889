// The replay script run on written pages: node with jsdom plays the move data through MF, MB,
// GMS, GoEnd, gm and the variation window; chromium shows the page after five clicks on ">".
#include "app/publishing/htmlmanager.h"
#include "app/publishing/tests/publishtesthelpers.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using publishtest::GameFromPgn;
using publishtest::ListOptions;
using publishtest::OutputFolder;

// En passant, a variation at it, a knight promotion, castling on both sides.
constexpr const char* kReplayGame =
    "[White \"White\"]\n[Black \"Black\"]\n\n1. e4 d5 2. e5 f5 3. exf6 (3. Nf3 Nc6) Nc6 4. fxg7 "
    "Bf5 5. gxh8=N Qd7 6. Nf3 O-O-O 7. Be2 e5 8. O-O *";

std::string RunReplayCommand(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        while (fgets(buffer, sizeof buffer, pipe))
            out += buffer;
        pclose(pipe);
    }
    return out;
}

// Writes the list page of the replay game into the folder.
void WriteReplayPage(const std::filesystem::path& folder, bool variantWindow) {
    HTMLManager generator;
    HtmlPublishOptions options = ListOptions(folder);
    options.variantWindow = variantWindow;
    generator.SetOptions(options);
    auto game = GameFromPgn(kReplayGame);
    generator.PublishGames({game.get()}, SString("Replay"));
}

TEST(ReplayScript, PlaysTheMoveDataUnderJsdom) {
    OutputFolder folder;
    WriteReplayPage(folder.path, true);
    const std::string out = RunReplayCommand(
        "NODE_PATH=/usr/share/nodejs /usr/bin/node '" +
        std::string(ardenix_testing::SourcePath("app/publishing/tests/replaydriver.js")) + "' '" +
        folder.path.string() + "' Games.htm gamesj0 2>&1");
    const std::string expected[] = {
        "\"backAtStartKeepsBoard\":true",
        "\"branchOpensWindow\":true",
        "\"windowHasVariation\":true",
        "\"windowLeavesBoard\":true",
        "\"afterEnPassant\":\"3. e5xf6 ep\"",
        "\"capturedPawnGone\":true",
        "\"pairsAfterFive\":6",
        "\"enPassantTakenBack\":true",
        "\"forwardAtEndKeepsBoard\":true",
        "\"lastMove\":\"8. 0-0\"",
        "\"castlingTakenBackInOneStep\":true",
        "\"castledSquares\":\"wk,wr,bk,br\"",
        "\"knightOnH8\":\"wn\"",
        "\"pastTheLine\":\"??\"",
        "\"variationMove\":\"3. Ng1-f3\"",
        "\"variationLevel\":1",
    };
    for (const std::string& piece : expected)
        EXPECT_NE(out.find(piece), std::string::npos) << piece << "\n" << out;
}

TEST(ReplayScript, ChromiumShowsThePositionAfterFiveClicks) {
    OutputFolder folder;
    // Without the variation window, the fifth click plays the capture the variation replaces.
    WriteReplayPage(folder.path, false);
    // A frame page that clicks ">" five times once the replay page has loaded.
    publishtest::WriteText(folder.path / "clicks.htm",
                           "<html><body style='margin:0'><iframe id='f' src='Games.htm' "
                           "width='780' height='580' onload=\"var d=this.contentDocument;"
                           "var b=d.getElementsByTagName('input');for(var i=0;i<5;i++)b[3].click();"
                           "document.title=d.getElementById('igames0').innerHTML;\">"
                           "</iframe></body></html>");
    const std::filesystem::path shots = std::filesystem::path(ARDENIX_SCREENSHOTS);
    std::filesystem::create_directories(shots);
    const std::filesystem::path png = shots / "replay-after-five-clicks.png";
    std::filesystem::remove(png);
    const std::string dump = RunReplayCommand(
        "chromium --headless --no-sandbox --disable-gpu --allow-file-access-from-files "
        "--virtual-time-budget=5000 --window-size=800,600 --dump-dom 'file://" +
        (folder.path / "clicks.htm").string() + "' 2>/dev/null");
    EXPECT_NE(dump.find("<title>Position after 3. e5xf6 ep</title>"), std::string::npos) << dump;
    RunReplayCommand(
        "chromium --headless --no-sandbox --disable-gpu --allow-file-access-from-files "
        "--virtual-time-budget=5000 --window-size=800,600 --screenshot='" +
        png.string() + "' 'file://" + (folder.path / "clicks.htm").string() + "' >/dev/null 2>&1");
    EXPECT_TRUE(std::filesystem::exists(png));
}

} // namespace
