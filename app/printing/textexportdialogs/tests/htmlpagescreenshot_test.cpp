// An HTML page of each diagram kind (diagram font, GIF squares, JPEG picture) written with its
// pictures beside it and rendered by headless chromium into screenshots/html-<kind>.png.
#include "app/printing/textexportdialogs/diagramjpegpictures.h"

#include "app/chess/rzgame.h"
#include "app/looks/chessmen/ttfchessmenbmpset.h"
#include "app/pgn/filepgn.h"
#include "app/textexport/htmlfiletxt.h"
#include "framework/window/tests/controlfixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// The \x04 in the comment after 3.Bb5 marks the place of the page's one diagram.
constexpr const char* kGame =
    "[Event \"Diagrams\"]\n[White \"Lee\"]\n[Black \"Kim\"]\n[Result \"*\"]\n\n"
    "1.e4 e5 2.Nf3 Nc6 3.Bb5 {The Spanish game: \x04} a6 *\n";

// The name goes into the folder, the picture file and the GoogleTest case name, so it must be
// unique and made of letters, digits or underscores.
struct PageKind {
    const char* name;
    std::uint32_t htmlStatus;
};

class HtmlPageScreenshotTest : public HostWindowTest,
                               public ::testing::WithParamInterface<PageKind> {
protected:
    HtmlPageScreenshotTest() : HostWindowTest(Size(100, 100), true) {}
};

TEST_P(HtmlPageScreenshotTest, ChromiumRendersThePageWithItsDiagram) {
    const PageKind& kind = GetParam();
    const std::filesystem::path shots(ARDENIX_SCREENSHOTS);
    const std::filesystem::path folder = shots / (std::string("html-") + kind.name);
    // Removes the page, pictures and font cache of an earlier run.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path page = folder / "game.htm";

    RZGame game;
    FilePgn pgn;
    pgn.OpenText(kGame);
    pgn.ReadGame(1, game);
    TextWriterOptions options;
    options.htmlStatus = kind.htmlStatus;
    std::int32_t running = 0;
    DiagramJpegPictures pictures(DefaultDiagramFace(), BoardDesign(), running);
    HTMLFileTxt writer(options);
    // The JPEG writer and the folder of GIF squares are handed over for every kind; the flags in
    // htmlStatus decide which of them the page uses.
    writer.SetPageFiles(DirEntry(SString(page.string().c_str())), &pictures,
                        DirEntry(SString(ARDENIX_SQUARE_GIF_FOLDER)));
    writer.WriteGameDocument(game);
    ASSERT_TRUE(writer.SaveTo(DirEntry(SString(page.string().c_str()))));

    // The program's fonts join the system's, so the font diagram shows in the diagram face.
    const std::filesystem::path fonts = folder / "fonts.conf";
    // The configuration includes the system's own file, if there is one, and adds the program's
    // font folder. Its cache lies in the test's folder and so is rebuilt on each run.
    std::FILE* conf = std::fopen(fonts.string().c_str(), "w");
    ASSERT_NE(conf, nullptr);
    std::fprintf(conf,
                 "<?xml version=\"1.0\"?>\n<fontconfig>\n"
                 "<include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n"
                 "<dir>%s</dir>\n<cachedir>%s</cachedir>\n</fontconfig>\n",
                 ARDENIX_FONT_FOLDER, (folder / "fontcache").string().c_str());
    // Closing flushes the buffered text, which must be on disk before chromium reads it.
    std::fclose(conf);

    const std::filesystem::path picture = shots / (std::string("html-") + kind.name + ".png");
    // An old picture would make the existence check below pass even if chromium wrote nothing.
    std::filesystem::remove(picture);
    // The assignment in front of the command sets FONTCONFIG_FILE for chromium alone, not for the
    // test process. Chromium's own output is discarded, so the checks print the command for
    // running by hand.
    const std::string command = "FONTCONFIG_FILE=" + fonts.string() +
                                " chromium --headless --no-sandbox --disable-gpu "
                                "--window-size=700,800 --screenshot=" +
                                picture.string() + " file://" + page.string() + " > /dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    ASSERT_TRUE(std::filesystem::exists(picture)) << command;
    // A coarse check that rules out an empty or cut-off file; what the picture shows is left to
    // whoever looks at it.
    EXPECT_GT(std::filesystem::file_size(picture), 1000u);
}

// The three kinds differ in a single flag, the one that selects how the diagram is shown.
INSTANTIATE_TEST_SUITE_P(
    Kinds, HtmlPageScreenshotTest,
    ::testing::Values(PageKind{"font", HtmlDiagrams | HtmlDiagramFont | HtmlDiagramTable},
                      PageKind{"gif", HtmlDiagrams | HtmlDiagramGif | HtmlDiagramTable},
                      PageKind{"jpeg", HtmlDiagrams | HtmlDiagramJpeg | HtmlDiagramTable}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
