// The replay script run on written pages: node with jsdom plays the move data through MF, MB,
// GMS, GoEnd, gm and the variation window, and the page and frame functions; chromium shows the
// page after five clicks on ">" and the list page of games on pages of their own.
#include "app/publishing/htmlmanager.h"
#include "app/publishing/replayfunction.h"
#include "app/publishing/tests/publishtesthelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

using publishtest::GameFromPgn;
using publishtest::ListOptions;
using publishtest::OutputFolder;
using publishtest::RunCommand;

// En passant, a variation at it, a knight promotion, castling on both sides.
constexpr const char* kReplayGame =
    "[White \"White\"]\n[Black \"Black\"]\n\n1. e4 d5 2. e5 f5 3. exf6 (3. Nf3 Nc6) Nc6 4. fxg7 "
    "Bf5 5. gxh8=N Qd7 6. Nf3 O-O-O 7. Be2 e5 8. O-O *";

// The colours of the pictures the pages show: the board's squares and the unvisited links.
constexpr std::uint32_t kLightSquare = 0xF0D9B5;
constexpr std::uint32_t kDarkSquare = 0xB58863;
constexpr std::uint32_t kLinkColour = 0xB70801;

// Whether every channel of the colour is near its top or near its bottom: the fill of a white
// man or a black one (the men's outlines are black).
bool IsNearWhite(std::uint32_t colour) {
    return (colour >> 16) >= 0xF0 && ((colour >> 8) & 0xFF) >= 0xF0 && (colour & 0xFF) >= 0xF0;
}
bool IsNearBlack(std::uint32_t colour) {
    return (colour >> 16) <= 0x30 && ((colour >> 8) & 0xFF) <= 0x30 && (colour & 0xFF) <= 0x30;
}

// What the board in the picture shows, a line a rank from rank 8: "w" a white man (a white
// fill inside its black outline), "b" a black one (black, with at most a few white lines), "."
// an empty square; empty when no board shows.
std::string ShownBoard(const publishtest::Picture& picture) {
    int left = picture.width, top = picture.height, right = -1, bottom = -1;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (const std::uint32_t colour = picture.At(x, y);
                colour == kLightSquare || colour == kDarkSquare) {
                left = std::min(left, x);
                right = std::max(right, x + 1);
                top = std::min(top, y);
                bottom = std::max(bottom, y + 1);
            }
    const int size = (right - left) / 8;
    if (size < 8 || (bottom - top) / 8 != size)
        return {};
    std::string shown;
    for (int rank = 7; rank >= 0; --rank) {
        for (int file = 0; file < 8; ++file) {
            const int x = left + file * size, y = top + (7 - rank) * size;
            const int white = picture.CountIf(IsNearWhite, x, y, x + size, y + size);
            const int black = picture.CountIf(IsNearBlack, x, y, x + size, y + size);
            shown += white + black < 10 ? '.' : (white * 8 > black ? 'w' : 'b');
        }
        shown += '\n';
    }
    return shown;
}

// The bands of rows (first, last) in which pixels of the colour show, top to bottom; rows a
// few pixels apart (a line of text and its underline) make one band.
std::vector<std::pair<int, int>> RowBands(const publishtest::Picture& picture,
                                          std::uint32_t colour) {
    std::vector<std::pair<int, int>> bands;
    for (int y = 0; y < picture.height; ++y) {
        if (picture.Count(colour, 0, y, picture.width, y + 1) == 0)
            continue;
        if (!bands.empty() && bands.back().second >= y - 3)
            bands.back().second = y;
        else
            bands.emplace_back(y, y);
    }
    return bands;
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
    const std::string out = RunCommand(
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
        // Castling on the queen's side in one step, the knight promotion's letter.
        "5. g7xh8N|5. ... Qd8-d7|6. Ng1-f3|6. ... 0-0-0|",
    };
    for (const std::string& piece : expected)
        EXPECT_NE(out.find(piece), std::string::npos) << piece << "\n" << out;
}

// A second game, so that a list page holds two boards and two game anchors.
constexpr const char* kSecondGame =
    "[White \"Second\"]\n[Black \"Other\"]\n\n1. d4 d5 2. c4 e6 3. Nc3 Nf6 *";

// Writes both games as a list page (animated and refreshed) or as the frame version (with the
// variation window).
void WriteTwoGames(const std::filesystem::path& folder, bool frames) {
    HTMLManager generator;
    HtmlPublishOptions options = ListOptions(folder);
    options.useFrames = frames;
    options.animate = true;
    options.doPublish = !frames;
    options.interval = 5;
    options.variantWindow = frames;
    generator.SetOptions(options);
    auto first = GameFromPgn(kReplayGame);
    auto second = GameFromPgn(kSecondGame);
    generator.PublishGames({first.get(), second.get()}, SString("Replay"));
}

// Pairs of the move data: the first game's 15 moves with a pair more for each castling and for
// the en-passant capture, the second game's 6; ten steps forward from the start play the
// capture's extra pair too. The functions the generator writes per page and the script's page and
// frame functions: InitGames, MoveForwardAnim and Countdown on an animated list page that
// refreshes, the five-move steps and GoStart through the page's wrappers, SyncPicture and
// CountAnchorLinks over two boards; in the frame version Start, the board frame's wrappers (acting
// only while the notation frame holds the game), the variation window, LoadNextPage and
// Fen2Position.
TEST(ReplayScript, PageAndFrameFunctionsUnderJsdom) {
    struct Case {
        const char* name;
        bool frames;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"list page",
         false,
         {"\"initGamesAtEnd\":[18,6]", "\"initGamesShows\":\"Position after 8. 0-0\"",
          "\"animationRestarts\":0", "\"animationSteps\":1",
          "\"animationTimer\":\"MoveForwardAnim()@1000\"",
          "\"countdown\":\"Next update in 299 seconds\"", "\"countdownTimer\":\"Countdown()@1000\"",
          "\"fiveForward\":11", "\"fiveBack\":0", "\"goStart\":0", "\"secondBoard\":64",
          "\"gameAnchors\":[0,1,2]"}},
        {"frame version",
         true,
         {"\"startShowsGame\":0", "\"goEnd0\":18", "\"goStart0\":0", "\"mf50\":11", "\"mb50\":0",
          "\"mf0\":1", "\"frameVariationWindow\":true", "\"withoutNotationNothingMoves\":1",
          "\"nextPageIndex\":1", "\"nextPageLinkRed\":true",
          "\"fenBoard\":\"wkb.gif,bkw.gif,empty 62\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OutputFolder folder;
        WriteTwoGames(folder.path, c.frames);
        const std::string out = RunCommand(
            "NODE_PATH=/usr/share/nodejs /usr/bin/node '" +
            std::string(ardenix_testing::SourcePath("app/publishing/tests/replaypagedriver.js")) +
            "' '" + folder.path.string() + "' " + (c.frames ? "frames" : "list") + " 2>&1");
        EXPECT_EQ(out.find("error:"), std::string::npos) << out;
        for (const std::string& piece : c.expected)
            EXPECT_NE(out.find(piece), std::string::npos) << piece << "\n" << out;
    }
}

// The library's functions that a page's two script files define, by the part each belongs to: a
// list page gets the first part, the variation window's part when it offers the window and the
// countdown's when it refreshes; the frame version the first part and the frame start's.
TEST(ReplayScript, EachPageGetsTheLibraryPartsItCalls) {
    struct Case {
        const char* name;
        bool frames;
        bool variantWindow;
        bool refresh;
        std::vector<int> parts;
    };
    const Case cases[] = {
        {"plain list page", false, false, false, {1}},
        {"list page with variation window", false, true, false, {1, 2}},
        {"refreshed list page", false, false, true, {1, 3}},
        {"frame version", true, false, false, {1, 4}},
        {"frame version with variation window", true, true, false, {1, 2, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OutputFolder folder;
        HTMLManager generator;
        HtmlPublishOptions options = ListOptions(folder.path);
        options.useFrames = c.frames;
        options.variantWindow = c.variantWindow;
        options.doPublish = c.refresh;
        options.interval = c.refresh ? 5 : 0;
        generator.SetOptions(options);
        auto game = GameFromPgn(kReplayGame);
        generator.PublishGames({game.get()}, SString("Replay"));
        std::string scripts;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path))
            if (entry.path().extension() == ".js")
                scripts += publishtest::ReadText(entry.path());
        ASSERT_FALSE(scripts.empty());
        for (const ReplayLibraryFunction& entry : kReplayLibrary) {
            const std::string definition =
                std::string("function ") + ReplayFunctionName(entry.function) + "(";
            const bool wanted =
                std::find(c.parts.begin(), c.parts.end(), entry.part) != c.parts.end();
            EXPECT_EQ(scripts.find(definition) != std::string::npos, wanted)
                << definition << " of part " << entry.part;
        }
    }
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
    const std::string dump =
        RunCommand("chromium --headless --no-sandbox --disable-gpu --allow-file-access-from-files "
                   "--virtual-time-budget=5000 --window-size=800,600 --dump-dom 'file://" +
                   (folder.path / "clicks.htm").string() + "' 2>/dev/null");
    EXPECT_NE(dump.find("<title>Position after 3. e5xf6 ep</title>"), std::string::npos) << dump;
    RunCommand("chromium --headless --no-sandbox --disable-gpu --allow-file-access-from-files "
               "--virtual-time-budget=5000 --window-size=800,600 --screenshot='" +
               png.string() + "' 'file://" + (folder.path / "clicks.htm").string() +
               "' >/dev/null 2>&1");
    const publishtest::Picture picture = publishtest::ReadPicture(png);
    ASSERT_FALSE(picture.rgb.empty()) << "no screenshot at " << png;
    // The board the page shows, rank 8 first: what stands on each square, by its colour.
    EXPECT_EQ(ShownBoard(picture), "bbbbbbbb\n"
                                   "bbb.b.bb\n"
                                   ".....w..\n"
                                   "...b....\n"
                                   "........\n"
                                   "........\n"
                                   "wwww.www\n"
                                   "wwwwwwww\n")
        << "the position after 3. exf6 e.p., in " << png;
}

// The list page of two real games whose replay pages stand apart: chromium shows a link to each
// game's page under the page's title.
TEST(ReplayScript, ChromiumShowsTheListPageWithItsGameLinks) {
    OutputFolder folder;
    HTMLManager generator;
    HtmlPublishOptions options = ListOptions(folder.path);
    options.embeddedGames = false;
    generator.SetOptions(options);
    auto first = publishtest::GameFromFile("pgn-extract_test_fischer.pgn", 1);
    auto second = publishtest::GameFromFile("pgn-extract_test_petrosian.pgn", 1);
    generator.PublishGames({first.get(), second.get()}, SString("Club games"));
    const std::string page = "file://" + (folder.path / "Games.htm").string();
    const std::string dump =
        RunCommand("chromium --headless --no-sandbox --disable-gpu --allow-file-access-from-files "
                   "--virtual-time-budget=3000 --window-size=800,600 --dump-dom '" +
                   page + "' 2>/dev/null");
    EXPECT_NE(dump.find("<title>Club games</title>"), std::string::npos) << dump;
    for (const char* link : {"href=\"gamesg0.htm\"", "href=\"gamesg1.htm\""})
        EXPECT_NE(dump.find(link), std::string::npos) << link << "\n" << dump;
    const std::filesystem::path shots = std::filesystem::path(ARDENIX_SCREENSHOTS);
    std::filesystem::create_directories(shots);
    const std::filesystem::path png = shots / "publishing-list-page.png";
    std::filesystem::remove(png);
    RunCommand("chromium --headless --no-sandbox --disable-gpu "
               "--allow-file-access-from-files --virtual-time-budget=3000 "
               "--window-size=800,600 --screenshot='" +
               png.string() + "' '" + page + "' >/dev/null 2>&1");
    const publishtest::Picture picture = publishtest::ReadPicture(png);
    ASSERT_FALSE(picture.rgb.empty()) << "no screenshot at " << png;
    // The title in black across the middle of the top, then a line of link text for each game
    // and the footer's link.
    const std::vector<std::pair<int, int>> title = RowBands(picture, 0x000000);
    ASSERT_FALSE(title.empty()) << png;
    EXPECT_LT(title.front().second, picture.height / 8) << png;
    EXPECT_EQ(RowBands(picture, kLinkColour).size(), 3u)
        << "two game links and the footer, in " << png;
    EXPECT_GT(picture.Count(0x000000, picture.width / 3, 0, picture.width * 2 / 3,
                            title.front().second + 1),
              100)
        << "the title stands in the middle, in " << png;
}

} // namespace
