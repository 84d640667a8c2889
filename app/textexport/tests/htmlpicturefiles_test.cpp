// The files beside an HTML page: JPEG diagrams drawn by the program's picture writer and named
// after the page with a running number, and the square images copied for GIF diagrams.
#include "app/textexport/htmlfiletxt.h"
#include "app/textexport/tests/writertesthelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <sstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using writertest::Count;
using writertest::ReadGame;

// Two diagrams: after 1...e5 and after 2.Nf3.
constexpr const char* kTwoDiagrams =
    "[Event \"Pictures\"]\n[Site \"?\"]\n[Date \"????.??.??\"]\n[Round \"?\"]\n"
    "[White \"A\"]\n[Black \"B\"]\n[Result \"*\"]\n\n"
    "1.e4 e5 {\x04} 2.Nf3 {\x04} Nc6 *\n";

// Draws nothing itself: it notes the boards it was asked for and writes a small file.
class RecordingPictures : public DiagramPictureWriter {
public:
    // The board and the flip are noted before the answer is given, so a test that sets draws to
    // false still finds the request recorded.
    bool Draw(const std::array<std::uint8_t, 64>& pieces, bool flipped) override {
        boards.push_back(pieces);
        flips.push_back(flipped);
        return draws;
    }
    // Counts up first and then returns: from the starting 4 the first picture gets 5, hence
    // game_5.jpg in the tests.
    std::int32_t NextNumber() override { return ++number; }
    // A refused save leaves no file behind and does not touch the number, which was handed out
    // before.
    bool SaveDrawn(const DirEntry& path) override {
        if (!saves)
            return false;
        writertest::WriteFile(path.GetFull().GetStr(), "jpeg");
        return true;
    }
    // The two switches are independent, so a test can let drawing succeed and saving fail.
    bool draws = true;
    bool saves = true;
    std::int32_t number = 4;
    std::vector<std::array<std::uint8_t, 64>> boards;
    std::vector<bool> flips;
};

// GoogleTest builds a new fixture for each test, so the running number starts at 4 every time.
// Within one test the recorder is shared by all calls of Write, and its boards and number carry on
// from call to call.
class HtmlPictureFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears what an earlier run that ended before TearDown may have left under the same
        // process number; old pictures would make the existence checks pass wrongly.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    // Reads the game, writes it as one page and returns the page's text. The list of written
    // images is copied into the fixture while the writer still exists, and each call replaces the
    // list of the call before.
    std::string Write(std::uint32_t htmlStatus, DiagramPictureWriter* pictures,
                      const char* pgn = kTwoDiagrams) {
        RZGame game;
        ReadGame(pgn, game);
        TextWriterOptions options;
        options.htmlStatus = htmlStatus;
        HTMLFileTxt writer(options);
        // The page's path, the picture writer and the folder of square images must be known before
        // the document is written, as the pictures are made and copied during that call.
        writer.SetPageFiles(DirEntry(SString(Page().c_str())), pictures,
                            DirEntry(SString(images.string().c_str())));
        writer.WriteGameDocument(game);
        written = writer.GetWrittenImages();
        return writer.GetText();
    }
    std::string Page() const { return (folder / "game.htm").string(); }

    // The process number keeps test programs running at the same time out of each other's folder.
    // This member must stay declared before images, whose initial value is built from it.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("ardenix_htmlpictures-" + std::to_string(::getpid()));
    // SetUp does not create this folder; a test that needs square images makes it or, as the one
    // for the program's own pictures does, points the member elsewhere.
    std::filesystem::path images = folder / "program-gif";
    std::vector<SString> written;
    RecordingPictures pictures;
};

TEST_F(HtmlPictureFilesTest, EachJpegDiagramIsAFileNamedAfterThePageWithTheNextNumber) {
    const std::string text = Write(HtmlDiagrams | HtmlDiagramJpeg | HtmlDiagramTable, &pictures);
    EXPECT_EQ(Count(text, "<P><TABLE ALIGN=\"CENTER\" FRAME=\"BORDER\" RULES=\"NONE\"><TR><TD><P>"
                          "<IMG SRC=game_5.jpg ALIGN=TOP></TD></TR></TABLE></P>"),
              1)
        << text;
    EXPECT_EQ(Count(text, "<IMG SRC=game_6.jpg ALIGN=TOP>"), 1);
    // Two diagrams take two numbers: 4 becomes 5, then 6.
    EXPECT_EQ(pictures.number, 6) << "the running number is kept";
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(std::string(written[0].GetStr()), (folder / "game_5.jpg").string());
    EXPECT_TRUE(std::filesystem::exists(folder / "game_6.jpg"));
    // The first picture shows the position after 1...e5: a black pawn on e5, none on e7.
    ASSERT_EQ(pictures.boards.size(), 2u);
    // A square's index is file times 8 plus rank, both from 0: e5 is 4 * 8 + 4 = 36 and e7 is 4 *
    // 8 + 6 = 38. A black pawn is 8 + 6 = 14, an empty square 0.
    EXPECT_EQ(pictures.boards[0][4 * 8 + 4], 8 + 6);
    EXPECT_EQ(pictures.boards[0][4 * 8 + 6], 0);
    EXPECT_FALSE(pictures.flips[0]);
}

TEST_F(HtmlPictureFilesTest, JpegWinsOverGifAndFollowsTheFlippedBit) {
    const std::string text =
        Write(HtmlDiagrams | HtmlDiagramGif | HtmlDiagramJpeg | HtmlDiagramFlipped, &pictures);
    EXPECT_EQ(Count(text, ".gif"), 0) << text;
    // Without the table bit the picture stands in a centred PRE block instead of a table cell.
    EXPECT_EQ(Count(text, "<P><DIV ALIGN=CENTER><CENTER><PRE><IMG SRC=game_5.jpg ALIGN=TOP>"
                          "</PRE></CENTER></DIV></P>"),
              1)
        << text;
    EXPECT_TRUE(pictures.flips[0]);
}

// The three steps share one recorder, so their order matters for the numbers. Together they show
// that a number is taken after a successful Draw and before SaveDrawn. The block is expected twice
// each time, once per diagram in the game.
TEST_F(HtmlPictureFilesTest, APictureNotMadeOrNotSavedLeavesOnlyTheBlock) {
    const std::string block = "<P><DIV ALIGN=CENTER><CENTER><PRE></PRE></CENTER></DIV></P>";
    const std::uint32_t status = HtmlDiagrams | HtmlDiagramJpeg;
    {
        SCOPED_TRACE("no picture writer");
        EXPECT_EQ(Count(Write(status, nullptr), block), 2);
        EXPECT_TRUE(written.empty());
    }
    {
        SCOPED_TRACE("no picture drawn: the number stays");
        pictures.draws = false;
        EXPECT_EQ(Count(Write(status, &pictures), block), 2);
        // Still the starting value: neither this step nor the one without a writer took a number.
        EXPECT_EQ(pictures.number, 4);
        EXPECT_TRUE(written.empty());
    }
    {
        SCOPED_TRACE("the picture cannot be saved: the number goes on");
        pictures.draws = true;
        pictures.saves = false;
        EXPECT_EQ(Count(Write(status, &pictures), block), 2);
        // Both diagrams were drawn and each took a number before its save failed, so 4 has gone to
        // 6 with no image listed.
        EXPECT_EQ(pictures.number, 6);
        EXPECT_TRUE(written.empty());
    }
}

TEST_F(HtmlPictureFilesTest, GifDiagramsCopyTheSquareImagesBesideThePage) {
    std::filesystem::create_directories(images);
    writertest::WriteFile(images / "wkw.gif", "GIF89a king");
    writertest::WriteFile(images / "b.gif", "GIF89a dark");
    writertest::WriteFile(images / "readme.txt", "not an image");
    // An older picture already lies beside the page, to show that copying replaces it and does not
    // skip names that exist.
    writertest::WriteFile(folder / "gif" / "b.gif", "old");

    // This page comes first to show that wkw.gif is not there beforehand; its later presence is
    // then the work of the GIF page.
    Write(HtmlDiagrams | HtmlDiagramTable, &pictures, writertest::kPlainGame);
    EXPECT_FALSE(std::filesystem::exists(folder / "gif" / "wkw.gif")) << "no diagram, no copy";

    Write(HtmlDiagrams | HtmlDiagramGif, &pictures);
    EXPECT_EQ(writertest::ReadFile(folder / "gif" / "wkw.gif"), "GIF89a king");
    EXPECT_EQ(writertest::ReadFile(folder / "gif" / "b.gif"), "GIF89a dark") << "overwritten";
    EXPECT_FALSE(std::filesystem::exists(folder / "gif" / "readme.txt"));
    // GIF diagrams are put together from square images, so the picture writer is not asked for a
    // board even though one is set.
    EXPECT_TRUE(pictures.boards.empty());
}

// Without a folder of square pictures a GIF page gets no "gif" folder beside it.
TEST_F(HtmlPictureFilesTest, NoSquarePictureFolderMakesNoGifFolder) {
    // The fixture's Write is not used because it passes the images folder each time; here an empty
    // DirEntry takes its place.
    RZGame game;
    ReadGame(kTwoDiagrams, game);
    TextWriterOptions options;
    options.htmlStatus = HtmlDiagrams | HtmlDiagramGif;
    HTMLFileTxt writer(options);
    writer.SetPageFiles(DirEntry(SString(Page().c_str())), &pictures, DirEntry());
    writer.WriteGameDocument(game);
    // The page still names the square pictures, so what is left out is the copying and not the
    // diagram.
    EXPECT_NE(writer.GetText().find("gif/wkb.gif"), std::string::npos) << writer.GetText();
    EXPECT_FALSE(std::filesystem::exists(folder / "gif"));
}

TEST_F(HtmlPictureFilesTest, TheProgramsSquarePicturesAreTheTwentySixAGifDiagramNames) {
    const std::filesystem::path program(ARDENIX_SQUARE_GIF_FOLDER);
    // Two empty squares, then two colours, six pieces and two square shades: 2 + 2 * 6 * 2 = 26
    // names.
    std::vector<std::string> names = {"w", "b"};
    for (const char colour : {'w', 'b'})
        for (const char piece : std::string("kqnbrp"))
            for (const char square : {'w', 'b'})
                names.push_back(std::string{colour, piece, square});
    int found = 0;
    for (const auto& entry : std::filesystem::directory_iterator(program))
        found += entry.path().extension() == ".gif";
    // The count rules out extra pictures and the loop below rules out missing ones; only together
    // do they prove the folder holds exactly these names.
    EXPECT_EQ(found, 26);
    for (const std::string& name : names) {
        const std::string bytes = writertest::ReadFile(program / (name + ".gif"));
        // Stops the test on a missing or cut-off file, as substr throws when its start lies past
        // the end.
        ASSERT_GT(bytes.size(), 10u) << name;
        EXPECT_EQ(bytes.substr(0, 6), "GIF89a") << name;
        // A GIF holds its width and height after the six signature bytes, each in two bytes with
        // the low one first: 0x28 0x00 is 40. The length 4 must be given, or the string would end
        // at the first zero byte.
        EXPECT_EQ(bytes.substr(6, 4), std::string("\x28\0\x28\0", 4)) << name << ": 40 x 40";
    }

    // Write now copies from the program's real pictures. TearDown removes the test's folder and
    // not the one images names, so they stay.
    images = program;
    Write(HtmlDiagrams | HtmlDiagramGif | HtmlDiagramTable, &pictures);
    for (const std::string& name : names)
        EXPECT_TRUE(std::filesystem::exists(folder / "gif" / (name + ".gif"))) << name;
}

// How often the element opens (<NAME> or <NAME ...>) and closes (</NAME>) in the page, in
// any letter case.
std::pair<int, int> ElementCount(const std::string& page, const std::string& name) {
    // The name must be followed by ">" or a blank, so that a count of "p" would not take in
    // "<pre>".
    std::string lower = page;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return {Count(lower, "<" + name + ">") + Count(lower, "<" + name + " "),
            Count(lower, "</" + name + ">")};
}

// Whether each line tidy reports is one of the warnings the page's HTML 3.2 form brings: the
// diagram's own paragraph opens inside the moves' paragraph (tidy closes and reopens them),
// and the image and table tags carry no alt or summary text.
bool OnlyKnownWarnings(const std::string& report) {
    // The texts are looked for anywhere in a line, as tidy puts the position in the page before
    // them. One line matching none of them fails the whole report; an empty report passes.
    static const char* const kKnown[] = {
        "Warning: inserting implicit <p>", "Warning: trimming empty <p>",
        "Warning: <img> lacks \"alt\" attribute", "Warning: <table> lacks \"summary\" attribute"};
    std::istringstream lines(report);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty())
            continue;
        if (std::none_of(std::begin(kKnown), std::end(kKnown),
                         [&](const char* known) { return line.find(known) != std::string::npos; }))
            return false;
    }
    return true;
}

// Every JPEG page is well formed: each diagram's block closes (one table row per diagram in
// the table form), and tidy finds no error and no warning beyond those of the page's form.
TEST_F(HtmlPictureFilesTest, JpegPagesPassTidy) {
    // The game has two diagrams, so a page has either two tables or two PRE blocks, and none of
    // the other kind.
    struct Case {
        std::uint32_t status;
        int tables;
        int preBlocks;
    };
    for (const Case& c :
         {Case{HtmlDiagrams | HtmlDiagramJpeg, 0, 2},
          Case{HtmlDiagrams | HtmlDiagramTable | HtmlDiagramJpeg, 2, 0},
          Case{HtmlDiagrams | HtmlDiagramFlipped | HtmlDiagramTable | HtmlDiagramJpeg, 2, 0}}) {
        SCOPED_TRACE("status " + std::to_string(c.status));
        const std::string page = Write(c.status, &pictures);
        // The number is left out of the text because the recorder counts on over the cases: the
        // first page has 5 and 6, the second 7 and 8, the third 9 and 10.
        EXPECT_EQ(Count(page, "<IMG SRC=game_"), 2) << page;
        EXPECT_EQ(ElementCount(page, "table"), std::make_pair(c.tables, c.tables)) << page;
        EXPECT_EQ(ElementCount(page, "tr"), std::make_pair(c.tables, c.tables)) << page;
        EXPECT_EQ(ElementCount(page, "td"), std::make_pair(c.tables, c.tables)) << page;
        EXPECT_EQ(ElementCount(page, "pre"), std::make_pair(c.preBlocks, c.preBlocks)) << page;
        EXPECT_EQ(ElementCount(page, "div"), std::make_pair(c.preBlocks, c.preBlocks)) << page;
        EXPECT_EQ(ElementCount(page, "center"), std::make_pair(c.preBlocks, c.preBlocks)) << page;
        for (const char* element : {"html", "head", "body", "title"})
            EXPECT_EQ(ElementCount(page, element), std::make_pair(1, 1)) << element;

        const std::string path = writertest::PeerFile("jpeg-game.htm", page);
        int result = 0;
        const std::string report = writertest::RunCommand("tidy -q -e -latin1 " + path, result);
        EXPECT_LT(result >> 8, 2) << report;
        // The exit code alone lets every warning through, so the report's lines are checked as
        // well.
        EXPECT_TRUE(OnlyKnownWarnings(report)) << report;
    }
}

} // namespace
