#include "app/printing/kernelprintpreview.h"
#include "app/printing/rzview.h"

#include "app/chess/evaluationarr.h"
#include "app/chess/gamecursor.h"
#include "app/chess/rzgame.h"
#include "app/db/files/sortedlongarr.h"
#include "app/editor/document/rztext.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/game/kernel/printinfo.h"
#include "app/pgn/filepgn.h"
#include "app/pgn/pgndatabase.h"
#include "app/printing/tests/printingtesthelpers.h"
#include "app/settings/printersetupparams.h"
#include "framework/draw/virtualdevice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <unistd.h>

namespace {

using printing_test::FakePrinter;
using printing_test::kHalfInch;

// Game n (1-based) of the Fischer games of the real-game fixtures.
std::unique_ptr<RZGame> FischerGame(int n) {
    FilePgn file;
    file.OpenText(printing_test::ReadFileText(std::filesystem::path(ARDENIX_SOURCE_DIR) /
                                              "testdata/pgn" / "pgn-extract_test_fischer.pgn"));
    auto game = std::make_unique<RZGame>();
    EXPECT_EQ(file.ReadGame(n, *game), 0);
    return game;
}

class PrintView : public printing_test::FakePrinterTest {
protected:
    void SetUp() override {
        printer = FakePrinter(8.5, 11.0, kHalfInch, 100);
        printer.outputPath = printing_test::UniquePdfPath("ardenix-print-view");
        UsePrinter(printer);
        settings.NumberOfColumns = 2;
        game = FischerGame(2);
        cursor = std::make_unique<GameCursor>(game.get());
    }
    std::unique_ptr<RZView> View(std::uint32_t kind) {
        PrintRequest request;
        request.kind = kind;
        request.cursor = cursor.get();
        return std::make_unique<RZView>(nullptr, std::move(request), settings, records);
    }
    // Draws every page of the view on a surface of the sheet's size; answers the page count.
    int PreviewPages(RZView& view) {
        VirtualDevice surface;
        EXPECT_TRUE(surface.SetOutputSize(view.PaperSize(), true));
        const int pages = view.DrawPage(surface, 1);
        for (int page = 2; page <= pages; ++page)
            EXPECT_EQ(view.DrawPage(surface, page), pages);
        return pages;
    }
    plat::PrinterSelection printer;
    PrinterSetupParams records;
    std::unique_ptr<RZGame> game;
    std::unique_ptr<GameCursor> cursor;
};

struct KindCase {
    const char* name;
    std::uint32_t kind;
    const char* printedText; // a text the printed pages show
};

std::ostream& operator<<(std::ostream& out, const KindCase& c) {
    return out << c.name;
}

class PrintViewKinds : public PrintView, public ::testing::WithParamInterface<KindCase> {};

// The preview finds as many pages as printing writes into the PDF, and the PDF shows the kind's
// content.
TEST_P(PrintViewKinds, PreviewAndPdfAgree) {
    const KindCase& c = GetParam();
    auto view = View(c.kind);
    const int previewed = PreviewPages(*view);
    ASSERT_GE(previewed, 1);
    auto printing = view->CreatePrintView();
    ASSERT_TRUE(printing->PrintAll());
    EXPECT_EQ(printing_test::PdfPageCount(printer.outputPath), previewed);
    EXPECT_EQ(printing->PageCount(), previewed);
    const std::string text = printing_test::PdfText(printer.outputPath);
    EXPECT_NE(text.find(c.printedText), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(Kinds, PrintViewKinds,
                         ::testing::Values(KindCase{"Diagram", PrintRequest::kDiagram, "1"},
                                           KindCase{"Game", PrintRequest::kGame, "Fischer"},
                                           KindCase{"ScoreSheet", PrintRequest::kScoreSheet,
                                                    "Fischer"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The requests over a database, a text and a played game's evaluations: the preview finds as
// many pages as printing writes, and the PDF shows what each prints.
class PrintViewRequests : public PrintView {
protected:
    void SetUp() override {
        PrintView::SetUp();
        // Named after the process: copies of the test program running at once keep apart.
        path = std::filesystem::path(ARDENIX_BUILD_DIR) / "printing" /
               ("view-fischer-" + std::to_string(::getpid()) + ".pgn");
        std::filesystem::create_directories(path.parent_path());
        std::filesystem::remove(path);
        std::filesystem::remove(FilePgn::IndexPath(path.string()));
        database = std::make_unique<PgnDatabase>(SString(path.c_str()), true, false);
        selection = std::make_shared<SortedLONGArr>();
        for (int n = 1; n <= 3; ++n) {
            ASSERT_EQ(database->AppendGame(FischerGame(n).get()), 0);
            selection->Append(n);
        }
        for (int ply = 0; ply < 40; ++ply) {
            evaluations.GetEntry(ply).kind = 0;
            evaluations.GetEntry(ply).value = static_cast<std::int16_t>((ply % 7) * 30 - 60);
        }
    }
    // Previews the request, prints it, and answers the PDF's text; the page counts checked.
    std::string PreviewAndPrint(PrintRequest request) {
        RZView view(nullptr, std::move(request), settings, records);
        const int previewed = PreviewPages(view);
        EXPECT_GE(previewed, 1);
        auto printing = view.CreatePrintView();
        EXPECT_TRUE(printing->PrintAll());
        EXPECT_EQ(printing_test::PdfPageCount(printer.outputPath), previewed);
        return printing_test::PdfText(printer.outputPath);
    }

    void TearDown() override {
        database.reset();
        std::filesystem::remove(path);
        std::filesystem::remove(FilePgn::IndexPath(path.string()));
        PrintView::TearDown();
    }

    std::filesystem::path path;
    std::unique_ptr<PgnDatabase> database;
    std::shared_ptr<SortedLONGArr> selection;
    EvaluationArr evaluations;
};

TEST_F(PrintViewRequests, ASelectionPrintsEveryGameOfIt) {
    PrintRequest request;
    request.kind = PrintRequest::kSelection;
    request.database = database.get();
    request.selection = selection;
    const std::string text = PreviewAndPrint(std::move(request));
    // Each game's opponent, in the selection's order.
    std::size_t at = 0;
    for (const char* opponent : {"Kampars", "Addison", "Goldsmith"}) {
        at = text.find(opponent, at);
        ASSERT_NE(at, std::string::npos) << opponent << "\n" << text;
    }
}

TEST_F(PrintViewRequests, ATextPrintsItsParagraphs) {
    std::string paragraphs;
    for (int n = 1; n <= 120; ++n)
        paragraphs += "Paragraph " + std::to_string(n) + " of the editor text.\n";
    const auto text = printing_test::PlainText(SString(paragraphs.c_str()), "Arial", 12);
    PrintRequest request;
    request.kind = PrintRequest::kText;
    request.text = text.get();
    const std::string printed = PreviewAndPrint(std::move(request));
    EXPECT_NE(printed.find("Paragraph 1 of"), std::string::npos) << printed;
    EXPECT_NE(printed.find("Paragraph 120 of"), std::string::npos)
        << printed.substr(printed.size() > 3000 ? printed.size() - 3000 : 0);
}

TEST_F(PrintViewRequests, AProfilePrintsTheGamesEvaluations) {
    PrintRequest request;
    request.kind = PrintRequest::kProfile;
    request.cursor = cursor.get();
    request.evaluations = &evaluations;
    request.times.assign(40, 300);
    request.plies = 40;
    const std::string text = PreviewAndPrint(std::move(request));
    EXPECT_FALSE(text.empty());
}

// A request over a database without its selection, or a selection without its database, has
// no pages, for each of the kinds that print selected games.
TEST_F(PrintViewRequests, ASelectionKindWithoutItsDatabaseOrSelectionHasNoPages) {
    for (const std::uint32_t kind : {PrintRequest::kSelection, PrintRequest::kSearchSelection,
                                     PrintRequest::kTrainingSheets}) {
        for (const bool withDatabase : {false, true}) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << ", database " << withDatabase);
            PrintRequest request;
            request.kind = kind;
            if (withDatabase)
                request.database = database.get();
            else
                request.selection = selection;
            RZView view(nullptr, std::move(request), settings, records);
            VirtualDevice surface;
            ASSERT_TRUE(surface.SetOutputSize(view.PaperSize(), true));
            EXPECT_EQ(view.DrawPage(surface, 1), 0);
        }
    }
}

// A kind outside the table, or a kind without what it prints, gives a preview without pages.
TEST_F(PrintView, UnknownKindHasNoPages) {
    for (std::uint32_t kind : {0u, 2u, 99u, PrintRequest::kSelection, PrintRequest::kProfile}) {
        auto view = View(kind);
        VirtualDevice surface;
        ASSERT_TRUE(surface.SetOutputSize(view->PaperSize(), true));
        EXPECT_EQ(view->DrawPage(surface, 1), 0) << kind;
    }
}

// A view whose page request asks for a page again while it runs: the inner request is refused.
class ReentrantView : public RZView {
public:
    using RZView::RZView;
    int PrintPage(int page) override {
        if (inner == 0) {
            VirtualDevice surface;
            surface.SetOutputSize(Size(10, 10), true);
            inner = DrawPage(surface, page);
            innerPrint = PrintAll();
        }
        return RZView::PrintPage(page);
    }
    int inner = 0;
    bool innerPrint = true;
};

TEST_F(PrintView, BusyWordKeepsASecondRequestOut) {
    PrintRequest request;
    request.kind = PrintRequest::kGame;
    request.cursor = cursor.get();
    ReentrantView view(nullptr, request, settings, records);
    VirtualDevice surface;
    ASSERT_TRUE(surface.SetOutputSize(view.PaperSize(), true));
    EXPECT_GE(view.DrawPage(surface, 1), 1);
    EXPECT_EQ(view.inner, -1);
    EXPECT_FALSE(view.innerPrint);
    // Once the request ended the word is free again.
    EXPECT_GE(view.DrawPage(surface, 1), 1);
}

// The preview draws each page on a surface that ends with the page: the view lets go of it
// before the call returns, so printing later and the view's end never reach its context.
TEST_F(PrintView, APageLeavesNoHoldOnItsSurface) {
    auto view = View(PrintRequest::kGame);
    {
        VirtualDevice surface;
        ASSERT_TRUE(surface.SetOutputSize(view->PaperSize(), true));
        EXPECT_GE(view->DrawPage(surface, 1), 1);
        EXPECT_NE(view->Manager().CurrentDevice().GethDC(), surface.GethDC());
    }
    EXPECT_TRUE(view->PrintAll());
    EXPECT_GE(printing_test::PdfPageCount(printer.outputPath), 1);
}

// The kernel's print hook makes a view of the request's kind on the kernel's cursor and opens
// its preview in the frame; a profile request is completed with the played game's evaluations.
TEST_F(PrintView, KernelHookShowsTheView) {
    GameDocument::MiniGameKernel kernel(game.get(), false, nullptr);
    int frame = 0;
    std::vector<std::uint32_t> kinds;
    std::vector<int> pages;
    RZView::BindPreview([&](void* parent, std::unique_ptr<RZView> view) {
        EXPECT_EQ(parent, &frame);
        EXPECT_EQ(view->Request().cursor, &kernel.GetCursor());
        kinds.push_back(view->Request().kind);
        VirtualDevice surface;
        surface.SetOutputSize(Size(10, 10), true);
        pages.push_back(view->DrawPage(surface, 1 << 20));
    });
    EvaluationArr evaluations;
    evaluations.GetEntry(0).kind = 0;
    evaluations.GetEntry(0).value = 40;
    BindKernelPrintView(kernel, settings, records, [&](PrintRequest& request) {
        request.evaluations = &evaluations;
        request.plies = 1;
    });
    kernel.PrintDiagram(&frame);
    kernel.PrintGame(&frame);
    kernel.PrintScoresheet(&frame);
    RZPrintInfo profile;
    profile.kind = PrintRequest::kProfile;
    profile.cursor = &kernel.GetCursor();
    kernel.CreatePrintView(&frame, profile);
    EXPECT_EQ(kinds, (std::vector<std::uint32_t>{1, 3, 14, 13}));
    for (int count : pages)
        EXPECT_GE(count, 1);
    // Without a frame nothing opens.
    kernel.PrintGame(nullptr);
    EXPECT_EQ(kinds.size(), 4u);
    RZView::BindPreview({});
}

// A preview opens, and says so, only for a view with a frame while a preview is bound; the
// kernel's hook answers no view where none opened.
TEST_F(PrintView, APreviewOpensOnlyInAFrameWithABoundPreview) {
    int frame = 0;
    int shown = 0;
    RZView::BindPreview([&](void*, std::unique_ptr<RZView>) { ++shown; });
    EXPECT_FALSE(RZView::PrintPreview(nullptr));
    EXPECT_FALSE(RZView::PrintPreview(View(PrintRequest::kGame)));
    PrintRequest request;
    request.kind = PrintRequest::kGame;
    request.cursor = cursor.get();
    EXPECT_TRUE(RZView::PrintPreview(std::make_unique<RZView>(&frame, request, settings, records)));
    EXPECT_EQ(shown, 1);
    GameDocument::MiniGameKernel kernel(game.get(), false, nullptr);
    BindKernelPrintView(kernel, settings, records);
    RZPrintInfo info;
    info.kind = PrintRequest::kGame;
    info.cursor = &kernel.GetCursor();
    EXPECT_EQ(kernel.CreatePrintView(nullptr, info), nullptr);
    RZView::BindPreview({});
    EXPECT_FALSE(
        RZView::PrintPreview(std::make_unique<RZView>(&frame, request, settings, records)));
    EXPECT_EQ(kernel.CreatePrintView(&frame, info), nullptr);
    EXPECT_EQ(shown, 1);
}

// Only a profile request goes to the profile completion; a kernel bound without one (as the game
// window binds it) still opens a profile's preview, with no evaluations to draw.
TEST_F(PrintView, KernelHookCompletesOnlyAProfile) {
    int frame = 0;
    std::vector<std::uint32_t> kinds;
    RZView::BindPreview(
        [&](void*, std::unique_ptr<RZView> view) { kinds.push_back(view->Request().kind); });
    GameDocument::MiniGameKernel kernel(game.get(), false, nullptr);
    int completed = 0;
    BindKernelPrintView(kernel, settings, records, [&](PrintRequest&) { ++completed; });
    kernel.PrintDiagram(&frame);
    kernel.PrintGame(&frame);
    kernel.PrintScoresheet(&frame);
    EXPECT_EQ(completed, 0);
    RZPrintInfo profile;
    profile.kind = PrintRequest::kProfile;
    profile.cursor = &kernel.GetCursor();
    kernel.CreatePrintView(&frame, profile);
    EXPECT_EQ(completed, 1);
    GameDocument::MiniGameKernel bare(game.get(), false, nullptr);
    BindKernelPrintView(bare, settings, records);
    profile.cursor = &bare.GetCursor();
    EXPECT_NE(bare.CreatePrintView(&frame, profile), nullptr);
    EXPECT_EQ(kinds, (std::vector<std::uint32_t>{1, 3, 14, 13, 13}));
    RZView::BindPreview({});
}

} // namespace
