// The generator's names, escaping and option setting, the move data of the replay script, and
// the pages: list page, frame version, head and style sheet; every page passes tidy.
#include "app/publishing/htmlmanager.h"
#include "app/publishing/tests/publishtesthelpers.h"
#include "framework/base/direntry.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using publishtest::GameFromFile;
using publishtest::GameFromPgn;
using publishtest::ListOptions;
using publishtest::Occurrences;
using publishtest::OutputFolder;
using publishtest::ReadText;
using publishtest::TidyErrors;

struct BaseNameCase {
    const char* name;
    const char* given;
    const char* expected;
};

class GeneratorBaseName : public testing::TestWithParam<BaseNameCase> {};

TEST_P(GeneratorBaseName, KeepsLowerCaseLettersAndDigits) {
    HtmlPublishOptions options;
    options.baseName = SString(GetParam().given);
    EXPECT_STREQ(HTMLManager::GetBaseName(options).GetStr(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Names, GeneratorBaseName,
    testing::Values(BaseNameCase{"UpperSpacesPunctuation", "My Games (2024)!", "mygames2024"},
                    BaseNameCase{"PunctuationOnly", "?!. ()", "noname"},
                    BaseNameCase{"Plain", "club7", "club7"},
                    BaseNameCase{"EdgesOfTheRanges", "Zurich A-Z 0-9", "zurichaz09"}),
    [](const auto& info) { return std::string(info.param.name); });

// The file name stem the options dialog takes keeps letters, digits and underscores only, so
// that no given name reaches another folder; the answer says whether anything was left out.
TEST(GeneratorFileStem, TheDialogsStemKeepsLettersDigitsAndUnderscores) {
    const struct {
        const char* given;
        const char* kept;
        bool changed;
    } cases[] = {
        {"Club_Az09", "Club_Az09", false},
        {"azAZ09_", "azAZ09_", false},
        {"../../etc/passwd", "etcpasswd", true},
        {"my games", "mygames", true},
        {"`{@[/:", "", true},
        {"caf\xe9", "caf", true},
        {"", "", false},
    };
    for (const auto& c : cases) {
        SString stem(c.given);
        EXPECT_EQ(CleanFileNameStem(stem), c.changed) << c.given;
        EXPECT_STREQ(stem.GetStr(), c.kept) << c.given;
    }
}

// The bookkeeping of a page set: texts found by kind and number, pages opened up to the
// deepest level, the games of each page, and a live publication starting the counts anew.
TEST(GeneratorPageList, FindsByBothKeysAndCountsPagesToTheirLimits) {
    PageList pages;
    pages.Add({SString("first"), 1, 7});
    pages.Add({SString("second"), 2, 7});
    pages.Add({SString("third"), 1, 8});
    EXPECT_STREQ(pages.Find(2, 7).GetStr(), "second");
    EXPECT_STREQ(pages.Find(1, 8).GetStr(), "third");
    EXPECT_STREQ(pages.Find(2, 8).GetStr(), "");

    // Each page opens a level deeper, up to the deepest level; closing never goes above the top.
    for (int page = 0; page < PageList::kMaxDepth; ++page) {
        pages.BeginPage();
        EXPECT_EQ(pages.CurrentPage(), page);
    }
    pages.BeginPage();
    EXPECT_EQ(pages.CurrentPage(), PageList::kMaxDepth - 1) << "no level past the deepest";
    EXPECT_EQ(pages.GetPagesBegun(), PageList::kMaxDepth + 1);
    for (int level = 0; level < PageList::kMaxDepth + 3; ++level)
        pages.EndPage();
    EXPECT_EQ(pages.CurrentPage(), 0);

    // The games of a page restart when a live publication begins its pages anew.
    pages.BeginPage();
    pages.PageGames() = 5;
    EXPECT_EQ(pages.GetPageGames(), 5);
    pages.ResetForLivePublication();
    EXPECT_STREQ(pages.Find(1, 7).GetStr(), "") << "the live entries go";
    EXPECT_STREQ(pages.Find(2, 7).GetStr(), "second") << "the others stay";
    EXPECT_EQ(pages.GetPagesBegun(), 0);
    pages.BeginPage();
    EXPECT_EQ(pages.CurrentPage(), 0);
    EXPECT_EQ(pages.GetPageGames(), 0);
}

// A page begun again in a page's slot counts its games anew (also the first page of a second
// live publication); a new page numbers its games from 0 and leaves the count of the level
// above it.
TEST(GeneratorPageList, EachPageCountsAndNumbersItsGamesAnew) {
    PageList pages;
    pages.GameFileCounter() = 7;
    pages.BeginPage();
    pages.PageGames() = 4;
    pages.GameCounter() = 3;
    pages.EndPage();
    EXPECT_EQ(pages.GameFileCounter(), 7);
    pages.BeginPage();
    EXPECT_EQ(pages.GameCounter(), 0);
    pages.ResetForLivePublication();
    pages.BeginPage();
    EXPECT_EQ(pages.CurrentPage(), 0);
    EXPECT_EQ(pages.GetPageGames(), 0);
}

// Pages past the tables' room share their last entry; the pages before it keep their own.
TEST(GeneratorPageList, PagesPastTheTablesShareTheLastEntry) {
    PageList pages;
    pages.DownloadStarted(PageList::kPageCount - 2) = true;
    EXPECT_FALSE(pages.DownloadStarted(PageList::kPageCount - 1));
    pages.DownloadStarted(PageList::kPageCount + 5) = true;
    EXPECT_TRUE(pages.DownloadStarted(PageList::kPageCount - 1));
    EXPECT_TRUE(pages.DownloadStarted(PageList::kPageCount));
    EXPECT_FALSE(pages.DownloadStarted(PageList::kPageCount - 3));
    EXPECT_FALSE(pages.DownloadStarted(-4)) << "below the first page is the first";
    pages.DownloadStarted(0) = true;
    EXPECT_TRUE(pages.DownloadStarted(-4));
}

TEST(GeneratorNames, ImagePathsByLocation) {
    HTMLManager generator;
    HtmlPublishOptions options;
    const std::pair<int, const char*> cases[] = {{0, "gif/"}, {1, "../gif/"}, {3, ""}, {7, "gif/"}};
    for (const auto& [location, expected] : cases) {
        options.gifLocation = location;
        generator.SetOptions(options);
        EXPECT_STREQ(generator.GetImagePath().GetStr(), expected) << location;
    }
    options.gifLocation = 2;
    options.gifPath = SString("pics\\chess");
    generator.SetOptions(options);
    EXPECT_STREQ(generator.GetImagePath().GetStr(), "pics/chess/gif/");
}

TEST(GeneratorNames, LivePageKeepsTheGivenCaseWhileOtherFilesUseTheCleanName) {
    OutputFolder folder;
    HTMLManager generator;
    HtmlPublishOptions options = ListOptions(folder.path);
    options.baseName = SString("LiveGame");
    generator.SetOptions(options);
    EXPECT_STREQ(generator.GetPgnName().GetStr(), "livegame.pgn");
    EXPECT_STREQ(generator.GetGamePageName(3).GetStr(), "livegameg3.htm");
    // A picture's own number, or the running picture counter's for -1 (none counted yet).
    EXPECT_STREQ(generator.GetPictureName(3).GetStr(), "livegamep3");
    EXPECT_STREQ(generator.GetPictureName(-1).GetStr(), "livegamep0");
    generator.OpenPageStream(HTMLManager::kMainPage);
    generator.OpenPageStream(HTMLManager::kAppletPage);
    EXPECT_TRUE(std::filesystem::exists(folder.path / "LiveGame.htm"));
    EXPECT_TRUE(std::filesystem::exists(folder.path / "LiveGamejava.htm"));
}

TEST(GeneratorNames, LastPathComponentAndImageConversion) {
    EXPECT_STREQ(
        HTMLManager::GetLastPathComponent(DirEntry(SString("c:\\web\\games.htm"))).GetStr(),
        "games.htm");
    EXPECT_STREQ(HTMLManager::GetLastPathComponent(DirEntry(SString("c:\\web\\"))).GetStr(),
                 "web\\");
    OutputFolder folder;
    const std::string missing = (folder.path / "missing.png").string();
    const std::string target = (folder.path / "copy.bmp").string();
    HTMLManager::ConvertImage(SString(missing.c_str()), SString(target.c_str()));
    EXPECT_FALSE(std::filesystem::exists(target));
    // A picture that loads is saved with its own pixels in the format of the new name.
    const std::string square = (folder.path / "wkw.bmp").string();
    publishtest::RunCommand("convert '" +
                            std::string(ardenix_testing::SourcePath("resources/HTML/gif/wkw.gif")) +
                            "' 'BMP3:" + square + "'");
    const std::string converted = (folder.path / "wkw.png").string();
    HTMLManager::ConvertImage(SString(square.c_str()), SString(converted.c_str()));
    const publishtest::Picture original = publishtest::ReadPicture(square);
    const publishtest::Picture copy = publishtest::ReadPicture(converted);
    ASSERT_GT(original.width, 0);
    EXPECT_EQ(copy.width, original.width);
    EXPECT_EQ(copy.height, original.height);
    EXPECT_EQ(copy.rgb, original.rgb);
}

TEST(GeneratorNames, EscapeChar) {
    EXPECT_EQ(HTMLManager::EscapeChar(233), "&#233;");
    EXPECT_EQ(HTMLManager::EscapeChar('<'), "&#60;");
    EXPECT_EQ(HTMLManager::EscapeChar('"'), "&#34;");
    EXPECT_EQ(HTMLManager::EscapeChar('a'), "a");
    // The last code kept as itself and the first written as a reference.
    EXPECT_EQ(HTMLManager::EscapeChar(127), "\x7f");
    EXPECT_EQ(HTMLManager::EscapeChar(128), "&#128;");
}

// A scratch folder made the current folder for the life of the object.
class CurrentFolder {
public:
    CurrentFolder() : before(std::filesystem::current_path()) {
        std::filesystem::current_path(folder.path);
    }
    ~CurrentFolder() { std::filesystem::current_path(before); }
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;
    const std::filesystem::path& Path() const { return folder.path; }

private:
    OutputFolder folder;
    std::filesystem::path before;
};

TEST(GeneratorLog, TheLogStandsBesideThePagesAndNeverInTheCurrentFolder) {
    const CurrentFolder current;
    OutputFolder folder;
    HTMLManager generator;
    // Before the options name a folder the lines have no file to go to; then they go into
    // the folder of the pages.
    generator.WritePublishLog("Upload failed: before the options");
    generator.SetOptions(ListOptions(folder.path));
    // A line is cut after 254 characters: one of 254 is kept whole, one of 255 loses its last.
    const std::string full(254, 'a');
    generator.WritePublishLog("File games.htm");
    generator.WritePublishLog(full);
    generator.WritePublishLog(full + "b");
    EXPECT_EQ(ReadText(folder.path / "publog.txt"), "File games.htm\n" + full + "\n" + full + "\n");
    EXPECT_TRUE(std::filesystem::is_empty(current.Path()));
    // A log file set for the publication takes the lines instead.
    generator.SetLogFile((folder.path / "own.txt").string());
    generator.WritePublishLog("File gamesj0.js");
    EXPECT_EQ(ReadText(folder.path / "own.txt"), "File gamesj0.js\n");
}

TEST(GeneratorOptions, UploadMaskFollowsTheLiveSwitches) {
    HTMLManager generator;
    HtmlPublishOptions options;
    options.javaScript = options.javaApplet = options.xmlCode = false;
    generator.SetOptions(options);
    EXPECT_EQ(generator.GetUploadMask(), 0u);
    options.javaScript = true;
    options.xmlCode = true;
    generator.SetOptions(options);
    EXPECT_EQ(generator.GetUploadMask(), 0x73u | 0xC01u);
}

struct MoveDataCase {
    const char* name;
    const char* pgn;
    const char* expected; // a piece of the written arrays
};

class GeneratorMoveData : public testing::TestWithParam<MoveDataCase> {};

TEST_P(GeneratorMoveData, WritesThePairs) {
    HTMLManager generator;
    auto game = GameFromPgn(GetParam().pgn);
    const std::string data = generator.WriteGameMoveData(*game, 0);
    EXPECT_NE(data.find(GetParam().expected), std::string::npos) << data;
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, GeneratorMoveData,
    testing::Values(
        MoveDataCase{"OpeningMoves", "1. e4 e5 2. Nf3 *",
                     "m0[0] = new Array(52,36,12,28,62,45);\nm0[0].base = new Array(0,1,2,0);\n"
                     "m0[0].root =0;\nm0[0].move =0;\n"},
        MoveDataCase{"WhiteCastlesShort", "1. e4 e5 2. Nf3 Nc6 3. Bc4 Bc5 4. O-O *",
                     "60,62,127,61);\nm0[0].base = new Array(0,1,2,3,4,5,6,6,0);"},
        MoveDataCase{"EnPassant", "1. e4 a6 2. e5 d5 3. exd6 *", "28,19,91,91);"},
        MoveDataCase{"KnightPromotion",
                     "[SetUp \"1\"]\n[FEN \"8/4P3/8/8/8/k7/8/K7 w - - 0 1\"]\n\n1. e8=N *",
                     "m0[0] = new Array(268,4);"},
        MoveDataCase{"QueenPromotion",
                     "[SetUp \"1\"]\n[FEN \"8/4P3/8/8/8/k7/8/K7 w - - 0 1\"]\n\n1. e8=Q *",
                     "m0[0] = new Array(140,4);"},
        // Chess960 castling is stored as the king's destination twice; the king comes from the
        // game's start square b1, the rook from a1.
        MoveDataCase{"Chess960LongCastling",
                     "[Variant \"Chess960\"]\n[SetUp \"1\"]\n"
                     "[FEN \"rk5r/p6p/8/8/8/8/P6P/RK5R w AHah - 0 1\"]\n\n1. O-O-O *",
                     "m0[0] = new Array(57,58,120,59);"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GeneratorMoveData, VariationIsWrittenBeforeItsMainLine) {
    HTMLManager generator;
    auto game = GameFromPgn("1. e4 e5 2. Nf3 (2. Bc4 Nf6) Nc6 *");
    const std::string data = generator.WriteGameMoveData(*game, 2);
    const std::size_t variation = data.find("m2[1] = new Array(61,34,6,21);");
    const std::size_t main = data.find("m2[0] = new Array(");
    ASSERT_NE(variation, std::string::npos) << data;
    EXPECT_LT(variation, main);
    EXPECT_NE(data.find("m2[1].root =0;\nm2[1].move =2;"), std::string::npos) << data;
    // The variation's moves take the anchors after the move it branches at.
    EXPECT_NE(data.find("m2[1].base = new Array(3,4,0);"), std::string::npos) << data;
    EXPECT_NE(data.find("m2[0].base = new Array(0,1,2,5,0);"), std::string::npos) << data;
}

// Tidy's verdict on a page: empty when it reports no error.
TEST(GeneratorPages, PageWithoutGamesHasNoOnLoadAndNoScripts) {
    OutputFolder folder;
    HTMLManager generator;
    generator.SetOptions(ListOptions(folder.path));
    generator.PublishGames({}, SString());
    const std::string page = ReadText(folder.path / "Games.htm");
    EXPECT_EQ(page.find("onLoad"), std::string::npos);
    EXPECT_EQ(page.find("<SCRIPT"), std::string::npos);
    EXPECT_NE(page.find("<TITLE>Main page</TITLE>"), std::string::npos);
    // The head names this program in English words.
    EXPECT_NE(page.find("<META name=\"GENERATOR\" content=\"Ardenix HTML Publisher 2.0\">"),
              std::string::npos)
        << page;
    EXPECT_NE(page.find("<META name=\"KEYWORDS\" content=\"chess, chess game, Ardenix\">"),
              std::string::npos)
        << page;
    EXPECT_FALSE(std::filesystem::exists(folder.path / "gamesj0.js"));
}

TEST(GeneratorPages, ShortTextColourIsBlackAndRefreshFiveIsThreeHundredSeconds) {
    OutputFolder folder;
    HTMLManager generator;
    HtmlPublishOptions options = ListOptions(folder.path);
    options.textColor = SString("#12");
    options.doPublish = true;
    options.interval = 5;
    generator.SetOptions(options);
    auto game = GameFromPgn("1. e4 e5 *");
    generator.PublishGames({game.get()}, SString("Club"));
    const std::string page = ReadText(folder.path / "Games.htm");
    EXPECT_NE(page.find("body {color: black;"), std::string::npos);
    EXPECT_NE(page.find("content=\"300; URL=games.htm\""), std::string::npos);
    EXPECT_NE(page.find("nSeconds=300;"), std::string::npos);
}

// The page's text with its character references read back once: "&#60;" and "&lt;" become
// "<", so text escaped twice reads back as "&#60;", not as the text.
std::string Unescaped(const std::string& page) {
    static const std::pair<const char*, char> kNamed[] = {
        {"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&quot;", '"'}, {"&apos;", '\''}};
    std::string out;
    for (std::size_t at = 0; at < page.size();) {
        if (page[at] == '&' && at + 2 < page.size() && page[at + 1] == '#') {
            const std::size_t end = page.find(';', at);
            if (end != std::string::npos) {
                out += static_cast<char>(std::stoi(page.substr(at + 2, end - at - 2)));
                at = end + 1;
                continue;
            }
        }
        bool named = false;
        for (const auto& [reference, character] : kNamed)
            if (page.compare(at, std::strlen(reference), reference) == 0) {
                out += character;
                at += std::strlen(reference);
                named = true;
                break;
            }
        if (!named)
            out += page[at++];
    }
    return out;
}

struct EscapedPage {
    const char* file;
    int titles;   // the publication's title: in TITLE, and in the heading of a list page
    int names;    // the game's players
    int comments; // the move's comment
};

TEST(GeneratorPages, AFullTextColourIsKept) {
    OutputFolder folder;
    HTMLManager generator;
    HtmlPublishOptions options = ListOptions(folder.path);
    options.textColor = SString("#1A2B3C");
    generator.SetOptions(options);
    auto game = GameFromPgn("1. e4 e5 *");
    generator.PublishGames({game.get()}, SString("Club"));
    const std::string page = ReadText(folder.path / "Games.htm");
    EXPECT_NE(page.find("body {color: #1A2B3C;"), std::string::npos) << page;
}

// The head carries a style sheet for pages with replayable games, for another page only when
// it brings style rules of its own.
TEST(GeneratorPages, AStyleSheetOnlyWhereThereAreRules) {
    HTMLManager generator;
    OutputFolder folder;
    HtmlPublishOptions options = ListOptions(folder.path);
    options.playableGames = false;
    options.animate = false;
    generator.SetOptions(options);
    std::ostringstream plain;
    generator.WritePageHead(plain, SString("Text"), std::string());
    EXPECT_EQ(plain.str().find("<STYLE"), std::string::npos) << plain.str();
    std::ostringstream styled;
    generator.WritePageHead(styled, SString("Text"), "p.note {color: red}\n");
    EXPECT_NE(styled.str().find("<STYLE TYPE='text/css'>\n<!--\np.note {color: red}\n//-->"),
              std::string::npos)
        << styled.str();
    EXPECT_EQ(styled.str().find("body {color"), std::string::npos) << "no rules of the games";
}

// The download line of the page's PGN file stands only on a page that has games.
TEST(GeneratorPages, TheDownloadLineOnlyOnPagesWithGames) {
    for (const int count : {0, 1}) {
        OutputFolder folder;
        HTMLManager generator;
        HtmlPublishOptions options = ListOptions(folder.path);
        options.downloadableGames = true;
        generator.SetOptions(options);
        auto game = GameFromPgn("1. e4 e5 *");
        generator.PublishGames(count ? std::vector<RZGame*>{game.get()} : std::vector<RZGame*>{},
                               SString("Club"));
        const std::string page = ReadText(folder.path / "Games.htm");
        EXPECT_EQ(Occurrences(page, "All games on this page as PGN <a href=\"games.pgn\">"), count)
            << page;
    }
}

// The list page shows the two time lists only when asked to and when both are given.
TEST(GeneratorPages, TimesOnlyWhenAskedForAndBothGiven) {
    const std::vector<SString> first{SString("1:23:45")};
    const std::vector<SString> second{SString("0:59:10")};
    struct TimesCase {
        bool asked;
        const std::vector<SString>* first;
        const std::vector<SString>* second;
        bool shown;
    };
    for (const TimesCase& c :
         {TimesCase{true, &first, &second, true}, TimesCase{false, &first, &second, false},
          TimesCase{true, &first, nullptr, false}, TimesCase{true, nullptr, &second, false}}) {
        OutputFolder folder;
        HTMLManager generator;
        HtmlPublishOptions options = ListOptions(folder.path);
        options.reserved = c.asked;
        generator.SetOptions(options);
        auto game = GameFromPgn("1. e4 e5 *");
        generator.PublishGames({game.get()}, SString("Club"), c.first, c.second);
        const std::string page = ReadText(folder.path / "Games.htm");
        EXPECT_EQ(page.find("1:23:45  0:59:10") != std::string::npos, c.shown)
            << c.asked << " " << (c.first != nullptr) << (c.second != nullptr);
        EXPECT_EQ(page.find("1:23:45") != std::string::npos, c.shown);
    }
}

// Each listed game shows its own two times.
TEST(GeneratorPages, EachGameShowsItsOwnTimes) {
    OutputFolder folder;
    HTMLManager generator;
    HtmlPublishOptions options = ListOptions(folder.path);
    options.reserved = true;
    generator.SetOptions(options);
    auto first = GameFromPgn("[White \"Ada\"]\n\n1. e4 e5 *");
    auto second = GameFromPgn("[White \"Bea\"]\n\n1. d4 d5 *");
    const std::vector<SString> whiteTimes{SString("1:00:01"), SString("2:00:01")};
    const std::vector<SString> blackTimes{SString("1:00:02"), SString("2:00:02")};
    generator.PublishGames({first.get(), second.get()}, SString("Club"), &whiteTimes, &blackTimes);
    const std::string page = ReadText(folder.path / "Games.htm");
    const std::size_t ada = page.find("Ada"), bea = page.find("Bea");
    const std::size_t firstTimes = page.find("1:00:01  1:00:02");
    const std::size_t secondTimes = page.find("2:00:01  2:00:02");
    ASSERT_NE(firstTimes, std::string::npos) << page;
    ASSERT_NE(secondTimes, std::string::npos) << page;
    EXPECT_LT(ada, firstTimes);
    EXPECT_LT(firstTimes, bea);
    EXPECT_LT(bea, secondTimes);
}

// The script files of a page: one entry a game in the tables (at least two), the animation of
// each game and no other, the library parts with the comments before their functions, and
// the frame version's start that animates.
TEST(GeneratorPages, ScriptFilesHoldWhatTheirPagesUse) {
    const auto publish = [](HtmlPublishOptions options, int games) {
        OutputFolder folder;
        options.folderRoot = SString(folder.path.string().c_str());
        HTMLManager generator;
        generator.SetOptions(options);
        std::vector<std::unique_ptr<RZGame>> owned;
        for (int i = 0; i < games; ++i)
            owned.push_back(GameFromPgn("1. e4 e5 2. Nf3 *"));
        generator.PublishGames(publishtest::Pointers(owned), SString("Club"));
        return ReadText(folder.path / "gamesj0.js") + "\n" + ReadText(folder.path / "gamesj0c.js");
    };
    HtmlPublishOptions options = ListOptions("");
    options.animate = true;
    const std::string one = publish(options, 1);
    EXPECT_NE(one.find("var nMoves = new Array(0,0);\n"), std::string::npos) << one;
    EXPECT_NE(one.find("var nAnimate = new Array(1,1);\n"), std::string::npos) << one;
    EXPECT_NE(one.find("nAnimate[0] == 1"), std::string::npos) << one;
    EXPECT_EQ(one.find("nAnimate[1] == 1"), std::string::npos) << "one game, one animation";
    const std::string three = publish(options, 3);
    EXPECT_NE(three.find("var nMoves = new Array(0,0,0);\n"), std::string::npos) << three;
    EXPECT_NE(three.find("nAnimate[2] == 1"), std::string::npos);
    EXPECT_EQ(three.find("nAnimate[3] == 1"), std::string::npos);

    // The variation window's part comes with the comment before its function, once, and only
    // when the window is asked for.
    const std::string comment = "// The variation window: the main continuation";
    EXPECT_EQ(Occurrences(one, comment), 0);
    options.variantWindow = true;
    EXPECT_EQ(Occurrences(publish(options, 1), comment), 1);
    // Games on their own pages find the library in the first script file.
    options.embeddedGames = false;
    const std::string own = publish(options, 1);
    EXPECT_EQ(Occurrences(own, "function MF("), 1) << own;
    EXPECT_EQ(Occurrences(one, "function MF("), 1) << "in the second file of embedded games";

    // The frame version starts its animation once its game has gone to the end.
    options.embeddedGames = true;
    options.useFrames = true;
    const std::string frames = publish(options, 1);
    EXPECT_EQ(Occurrences(frames, "GoEnd0();\nif ( ! bTimeoutSet )\nMoveForwardAnim();"), 1)
        << frames;
}

// The piece images go beside the pages only for games played through on the page, and only
// where the page looks for them (a "gif" folder beside it, or the folder itself); a page that
// finds them elsewhere, or a game without its board script, gets none. The same with frames.
TEST(GeneratorPages, PieceImagesAreCopiedOnlyWhereAReplayPageLooksForThem) {
    struct Case {
        int location;
        bool replay;
        const char* image; // where the king's image lands, or nullptr for nowhere
    };
    const Case cases[] = {{0, true, "gif/wkw.gif"},
                          {3, true, "wkw.gif"},
                          {1, true, nullptr},
                          {0, false, nullptr},
                          {3, false, nullptr}};
    for (const bool frames : {false, true})
        for (const Case& c : cases) {
            OutputFolder folder;
            HTMLManager generator;
            HtmlPublishOptions options = ListOptions(folder.path);
            options.useFrames = frames;
            options.gifLocation = c.location;
            options.playableGames = c.replay;
            options.animate = false;
            generator.SetOptions(options);
            auto game = GameFromPgn("1. e4 e5 *");
            generator.PublishGames({game.get()}, SString("Club"));
            const std::string where = std::string("frames ") + (frames ? "on" : "off") +
                                      ", location " + std::to_string(c.location) +
                                      (c.replay ? ", replay" : ", no replay");
            EXPECT_EQ(std::filesystem::exists(folder.path / "gif" / "wkw.gif"),
                      c.image != nullptr && std::string(c.image) == "gif/wkw.gif")
                << where;
            EXPECT_EQ(std::filesystem::exists(folder.path / "wkw.gif"),
                      c.image != nullptr && std::string(c.image) == "wkw.gif")
                << where;
        }
}

// The frames' left page loads the scripts and starts them only when its games are played
// through on the page itself.
TEST(GeneratorPages, TheLeftFrameLoadsTheScriptsOnlyForEmbeddedReplayGames) {
    struct Case {
        bool embedded;
        bool playable;
        bool animate;
        bool scripts;
    };
    const Case cases[] = {{true, true, false, true},
                          {true, false, true, true},
                          {true, false, false, false},
                          {false, true, true, false}};
    for (const Case& c : cases) {
        OutputFolder folder;
        HTMLManager generator;
        HtmlPublishOptions options = ListOptions(folder.path);
        options.useFrames = true;
        options.embeddedGames = c.embedded;
        options.playableGames = c.playable;
        options.animate = c.animate;
        generator.SetOptions(options);
        auto game = GameFromPgn("1. e4 e5 *");
        generator.PublishGames({game.get()}, SString("Club"));
        const std::string left = ReadText(folder.path / "gamesb.htm");
        const std::string where = std::string("embedded ") + (c.embedded ? "1" : "0") +
                                  " playable " + (c.playable ? "1" : "0") + " animate " +
                                  (c.animate ? "1" : "0");
        EXPECT_EQ(
            Occurrences(left, "<SCRIPT type=\"text/javascript\" language=\"JavaScript\" src="),
            c.scripts ? 2 : 0)
            << where << "\n"
            << left;
        EXPECT_EQ(Occurrences(left, " onLoad=\" Init('"), c.scripts ? 1 : 0) << where;
    }
}

TEST(GeneratorPages, TagsWithMarkupAreEscapedInEveryPage) {
    const std::string title = "</title><script>";
    const std::string names = "<b>Evil</script> - O\"Hara";
    const std::string comment = "<script>alert(1)</script>";
    // Each text appears where the page shows it, once in each place, escaped once.
    const std::pair<bool, std::vector<EscapedPage>> publications[] = {
        {false, {{"Games.htm", 2, 1, 1}, {"gamesj0.js", 0, 0, 0}, {"gamesj0c.js", 0, 0, 0}}},
        {true,
         {{"Games.htm", 1, 0, 0},
          {"gamesb.htm", 2, 1, 0},
          {"gamesg0.htm", 1, 1, 1},
          {"gamesj0.js", 0, 0, 0},
          {"gamesj0c.js", 0, 0, 0}}},
    };
    for (const auto& [frames, pages] : publications) {
        OutputFolder folder;
        HTMLManager generator;
        HtmlPublishOptions options = ListOptions(folder.path);
        options.useFrames = frames;
        generator.SetOptions(options);
        auto game = GameFromPgn("[White \"<b>Evil</script>\"]\n[Black \"O\\\"Hara\"]\n\n"
                                "1. e4 {<script>alert(1)</script>} e5 *");
        generator.PublishGames({game.get()}, SString(title.c_str()));
        std::vector<std::string> written;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path))
            if (entry.path().extension() == ".htm" || entry.path().extension() == ".js")
                written.push_back(entry.path().filename().string());
        EXPECT_EQ(written.size(), pages.size()) << "frames " << frames;
        for (const EscapedPage& expected : pages) {
            const std::string page = ReadText(folder.path / expected.file);
            ASSERT_FALSE(page.empty()) << expected.file << " frames " << frames;
            for (const std::string& text : {title, names, comment})
                EXPECT_EQ(page.find(text), std::string::npos) << expected.file << ": " << text;
            EXPECT_EQ(page.find("<b>Evil"), std::string::npos) << expected.file;
            EXPECT_EQ(page.find("<script>alert"), std::string::npos) << expected.file;
            // None of the texts holds an ampersand: one in the page is an escape escaped again.
            EXPECT_EQ(page.find("&amp;"), std::string::npos) << expected.file;
            EXPECT_EQ(page.find("&#38;"), std::string::npos) << expected.file;
            const std::string shown = Unescaped(page);
            EXPECT_EQ(Occurrences(shown, title), expected.titles) << expected.file << "\n" << page;
            EXPECT_EQ(Occurrences(shown, names), expected.names) << expected.file << "\n" << page;
            EXPECT_EQ(Occurrences(shown, comment), expected.comments) << expected.file << "\n"
                                                                      << page;
        }
    }
}

TEST(GeneratorPages, NonAsciiCommentsBecomeNumericReferences) {
    OutputFolder folder;
    HTMLManager generator;
    generator.SetOptions(ListOptions(folder.path));
    // Characters of two and three bytes in the notation's text, after ASCII runs longer and
    // shorter than a word (PGN text is 8-bit: the euro sign is 0x80).
    auto game = GameFromPgn("1. e4 {A long quiet opening: Caf\xE9 Se\xF1or \x80 ok!} e5 *");
    generator.PublishGames({game.get()}, SString("Club"));
    std::string page;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path))
        if (entry.path().extension() == ".htm")
            page += ReadText(entry.path());
    EXPECT_NE(page.find("A long quiet opening: Caf&#233; Se&#241;or &#8364; ok!"),
              std::string::npos)
        << page;
    EXPECT_EQ(std::count_if(page.begin(), page.end(), [](char c) { return (c & 0x80) != 0; }), 0);
    // Those three references and no other: nothing is read past the end of the text.
    EXPECT_EQ(Occurrences(page, "&#"), 3) << page;
}

// A UTF-8 file's comment: each character length at both sides of the lead byte that starts it
// (the last of two bytes, the first of three, the last of three, the first of four).
TEST(GeneratorPages, UnicodeCommentsBecomeTheirCodePoints) {
    OutputFolder folder;
    HTMLManager generator;
    generator.SetOptions(ListOptions(folder.path));
    auto game = GameFromPgn("1. e4 {Signs \xDF\xBF \xE0\xA0\x80 \xEF\xBF\xBD \xF0\x90\x80\x80 "
                            "\xF0\x9F\x98\x80 end} e5 *");
    generator.PublishGames({game.get()}, SString("Club"));
    std::string page;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path))
        if (entry.path().extension() == ".htm")
            page += ReadText(entry.path());
    EXPECT_NE(page.find("Signs &#2047; &#2048; &#65533; &#65536; &#128512; end"), std::string::npos)
        << page;
    EXPECT_EQ(Occurrences(page, "&#"), 5) << page;
}

// The replay buttons: the forward step asks for the variation window only when it is on, the
// per-game functions pass the choice on, the labels follow the language, and the board breaks
// after each rank but the last.
TEST(GeneratorPages, ButtonsAndBoardOfAReplayGame) {
    for (const bool window : {false, true})
        for (const int language : {0, 1}) {
            OutputFolder folder;
            HTMLManager generator;
            HtmlPublishOptions options = ListOptions(folder.path);
            options.variantWindow = window;
            generator.SetOptions(options);
            generator.SetLanguage(language);
            auto game = GameFromPgn("1. e4 e5 *");
            generator.PublishGames({game.get()}, SString("Club"));
            const std::string page = ReadText(folder.path / "Games.htm");
            const std::string script = ReadText(folder.path / "gamesj0.js");
            const std::string step = window ? "MF0(true);" : "MF0(false);";
            EXPECT_EQ(Occurrences(page, "onClick=\"" + step + "\""), 1) << page;
            EXPECT_EQ(Occurrences(page, window ? "MF0(false)" : "MF0(true)"), 0);
            EXPECT_NE(script.find("function MF0(bVarWin) { b0=MF(m0, n0, 0, b0, 'gamesg0.htm', "
                                  "bVarWin); GMS("),
                      std::string::npos)
                << script;
            EXPECT_NE(script.find("function MB0() { b0=MB(m0, n0, 0, b0, 'gamesg0.htm'); GMS("),
                      std::string::npos);
            EXPECT_EQ(Occurrences(page, language == 1 ? "value=\" Ende \"" : "value=\" End \""), 1)
                << language;
            EXPECT_EQ(Occurrences(page, "alt=\"\"><BR>\n"), 7) << "a break after each rank";
        }
}

// The board's squares alternate from a light a8 and a dark a1.
TEST(GeneratorPages, TheBoardImagesAlternateFromALightA8) {
    OutputFolder folder;
    HTMLManager generator;
    generator.SetOptions(ListOptions(folder.path));
    auto game = GameFromPgn("1. e4 e5 *");
    generator.PublishGames({game.get()}, SString("Club"));
    const std::string page = ReadText(folder.path / "Games.htm");
    EXPECT_NE(page.find("<IMG SRC=\"gif/brw.gif\" alt=\"\" name="), std::string::npos) << page;
    EXPECT_NE(page.find("<IMG SRC=\"gif/wrb.gif\" alt=\"\"><IMG SRC=\"gif/wnw.gif\" alt=\"\">"),
              std::string::npos)
        << "a1 dark, b1 light";
    EXPECT_NE(page.find("<IMG SRC=\"gif/wrw.gif\" alt=\"\">\n</TD>"), std::string::npos)
        << "h1 light, the last square";
}

TEST(GeneratorPages, RealGamesGivePagesThatTidyAccepts) {
    for (const bool frames : {false, true})
        for (const bool ownPages : {false, true}) {
            OutputFolder folder;
            HTMLManager generator;
            HtmlPublishOptions options = ListOptions(folder.path);
            options.useFrames = frames;
            options.embeddedGames = !ownPages;
            options.downloadableGames = true;
            options.animate = true;
            options.variantWindow = true;
            generator.SetOptions(options);
            std::vector<std::unique_ptr<RZGame>> games;
            games.push_back(GameFromFile("pgn-extract_test_fischer.pgn", 1));
            games.push_back(GameFromFile("pgn-extract_test_petrosian.pgn", 1));
            generator.PublishGames(publishtest::Pointers(games), SString("Fischer & Petrosian"));
            int pages = 0;
            for (const auto& entry : std::filesystem::directory_iterator(folder.path))
                if (entry.path().extension() == ".htm") {
                    ++pages;
                    EXPECT_EQ(TidyErrors(entry.path()), "")
                        << entry.path() << " frames " << frames << " own " << ownPages;
                }
            EXPECT_GE(pages, frames || ownPages ? 3 : 1) << frames << ownPages;
            EXPECT_TRUE(std::filesystem::exists(folder.path / "gif" / "wkw.gif"));
        }
}

} // namespace
