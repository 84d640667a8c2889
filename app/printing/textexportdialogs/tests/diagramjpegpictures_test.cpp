// The program's JPEG diagrams of the HTML export: a drawn position saved as a real JPEG file of
// eight squares a side, the running number kept in the settings value, and a page with its
// pictures (screenshots/html-jpeg/).
#include "app/printing/textexportdialogs/diagramjpegpictures.h"

#include "app/chess/rzgame.h"
#include "app/looks/chessmen/ttfchessmenbmpset.h"
#include "app/pgn/filepgn.h"
#include "app/textexport/htmlfiletxt.h"
#include "framework/window/tests/controlfixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// White king e1, rook a1, black king e8.
std::array<std::uint8_t, 64> SmallEnding() {
    // A square's index is file * 8 + rank, both from 0: e1 is 4 * 8 + 0 = 32 and e8 is 39. Black's
    // pieces add 8 to the code, so the black king is 9; squares left at 0 are empty.
    std::array<std::uint8_t, 64> pieces{};
    pieces[4 * 8 + 0] = 1;
    pieces[0 * 8 + 0] = 5;
    pieces[4 * 8 + 7] = 8 + 1;
    return pieces;
}

std::string FileBytes(const std::filesystem::path& path) {
    // Binary mode keeps the bytes unchanged. A file that cannot be opened gives an empty string,
    // which fails the signature checks.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class DiagramJpegPicturesTest : public HostWindowTest {
protected:
    DiagramJpegPicturesTest() : HostWindowTest(Size(100, 100), true) {}
    void SetUp() override {
        HostWindowTest::SetUp();
        // Clearing the folder before each test keeps a picture from an earlier run from satisfying
        // a check.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    DirEntry Path(const std::string& name) const {
        return DirEntry(SString((folder / name).string().c_str()));
    }

    const std::filesystem::path folder = std::filesystem::path(ARDENIX_SCREENSHOTS) / "html-jpeg";
    // Declared before the writer, which keeps a reference to it. Starting at 41 makes 42 the first
    // number given out.
    std::int32_t running = 41;
    DiagramJpegPictures pictures{DefaultDiagramFace(), BoardDesign(), running};
};

TEST_F(DiagramJpegPicturesTest, ADrawnPositionIsSavedAsAJpegOfEightSquaresASide) {
    ASSERT_TRUE(pictures.Draw(SmallEnding(), false));
    ASSERT_TRUE(pictures.SaveDrawn(Path("ending.jpg")));
    const std::string bytes = FileBytes(folder / "ending.jpg");
    ASSERT_GT(bytes.size(), 3u);
    EXPECT_EQ(bytes.substr(0, 3), "\xFF\xD8\xFF") << "a JPEG file";
    Bitmap read;
    ASSERT_EQ(read.Load(Path("ending.jpg")), ERR_NONE);
    // 8 squares of 32 pixels make 256 a side, which leaves no room for a border or coordinates.
    EXPECT_EQ(read.GetSize().Width(), 8 * DiagramJpegPictures::kSquareSize);
    EXPECT_EQ(read.GetSize().Height(), 8 * DiagramJpegPictures::kSquareSize);

    EXPECT_FALSE(pictures.SaveDrawn(Path("again.jpg"))) << "the picture was freed";
    // Drawing again first means that the save below fails because of the missing folder and not
    // because the bitmap is empty.
    ASSERT_TRUE(pictures.Draw(SmallEnding(), true));
    EXPECT_FALSE(pictures.SaveDrawn(Path("missing-folder/ending.jpg")));
}

TEST_F(DiagramJpegPicturesTest, TheRunningNumberIsTheSettingsValue) {
    EXPECT_EQ(pictures.NextNumber(), 42);
    EXPECT_EQ(pictures.NextNumber(), 43);
    EXPECT_EQ(running, 43);
}

TEST_F(DiagramJpegPicturesTest, APageWithItsPictures) {
    RZGame game;
    FilePgn pgn;
    // Each \x04 in a comment asks for a diagram at that place, so this game gives two pictures.
    // The closing brace also ends the hex escape, as it is not a hex digit.
    pgn.OpenText("[Event \"Pictures\"]\n[White \"A\"]\n[Black \"B\"]\n[Result \"*\"]\n\n"
                 "1.e4 e5 {\x04} 2.Nf3 Nc6 {\x04} *\n");
    pgn.ReadGame(1, game);
    TextWriterOptions options;
    options.htmlStatus = HtmlDiagrams | HtmlDiagramJpeg | HtmlDiagramTable;
    HTMLFileTxt writer(options);
    // Set before the document is written, because the picture names come from the page's name and
    // the running number: game.htm with 42 gives game_42.jpg.
    writer.SetPageFiles(Path("game.htm"), &pictures);
    writer.WriteGameDocument(game);
    ASSERT_TRUE(writer.SaveTo(Path("game.htm")));
    ASSERT_EQ(writer.GetWrittenImages().size(), 2u);
    EXPECT_NE(writer.GetText().find("<IMG SRC=game_42.jpg ALIGN=TOP>"), std::string::npos);
    EXPECT_NE(writer.GetText().find("<IMG SRC=game_43.jpg ALIGN=TOP>"), std::string::npos);
    EXPECT_EQ(FileBytes(folder / "game_43.jpg").substr(0, 2), "\xFF\xD8");
}

} // namespace
