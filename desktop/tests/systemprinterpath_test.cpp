// Printing to a system printer: with a print service of the test's own offering the printer
// "Keeper" (cupsd on a loopback port, the program pointed at it by CUPS_SERVER) and a PGN
// file's game open in the play frame, File > Print > Print Notation... shows the preview; its
// Print button opens the printer dialog, which lists Keeper above the PDF file; Keeper chosen
// and OK pressed, the job reaches the printer: a PDF of the game's page, its players and moves
// in it, and the frame takes its game window back. A print service that takes the connection
// and never answers holds nothing up: the printer dialog opens at once with the PDF file, says
// that the service is being asked and then that it does not answer, and the file is printed.
#include "desktop/tests/desktoptest.h"
#include "platform/window/tests/privateprintservice.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace desktoptest {
namespace {

constexpr int kBarHeight = 30;
constexpr int kPrintButtonX = 49;
constexpr int kPrintButtonY = 15;
constexpr auto kPrintWait = 3 * kWait;
// The printer dialog's size, the middle of its printer list and of its OK button, in its
// layout's units.
constexpr int kDialogWidth = 250;
constexpr int kDialogHeight = 196;
constexpr int kListX = 146;
constexpr int kListY = 13;
constexpr int kOkX = 163;
constexpr int kOkY = 181;
// The note below the printer list while the print service is asked, and once it is given up.
constexpr const char* kAskingNote = "Asking the print service";
constexpr const char* kSilentNote = "does not answer";

std::string Output(const std::string& command) {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe)
        return {};
    std::string text;
    std::array<char, 4096> buffer{};
    while (std::size_t read = std::fread(buffer.data(), 1, buffer.size(), pipe.get()))
        text.append(buffer.data(), read);
    return text;
}

class SystemPrinterPath : public DesktopTest {
protected:
    // Starts the program pointed at the service (as a user's programs find theirs), opens the
    // Fischer games' file in the play frame and runs File > Print > Print Notation..., whose
    // preview shows with its bar; false (with a failure) when a step did not show.
    bool OpenPreview(const print_testing::PrivatePrintService& service) {
        EXPECT_EQ(::setenv("CUPS_SERVER", service.Server().c_str(), 1), 0);
        const std::filesystem::path file = program.Home() / "fischer games.pgn";
        std::filesystem::copy_file(std::filesystem::path(ARDENIX_TEST_DATA) / "fischer games.pgn",
                                   file);
        portal = StartToPortal();
        ::unsetenv("CUPS_SERVER");
        if (portal == 0)
            return Failed("no-portal");
        frame = OpenPlayFrame(portal);
        if (frame == 0)
            return Failed("no-play-frame");
        if (!desk.ClickMenuPath(frame, PlayMenus(), "File", "&Open...", kWait))
            return Failed("no-file-menu");
        const WindowId chooser = WaitForOtherWindow({portal, frame});
        if (chooser == 0)
            return Failed("no-chooser");
        desk.Type(file.string());
        desk.Key("Return");
        if (!desk.WaitForWindowGone(chooser, kWait))
            return Failed("chooser-stays");
        if (desk.WaitForWindow("^Fischer - Kampars", kWait) != frame)
            return Failed("no-game");
        WaitForSettledWindow(frame);
        window = desk.WindowRect(frame);
        // File > Print > Print Notation...: the preview with its bar.
        if (!PressSubMenuItem(frame, "File", "Print", "Print Notation..."))
            return Failed("no-print-menu");
        const Rect bar{window.x, window.y, window.width, kBarHeight};
        bool shown = false;
        desk.WaitForScreen([&](const ScreenImage& now) { return Desktop::IsPainted(now, bar); },
                           kWait, &shown);
        return shown || Failed("no-preview");
    }
    bool Failed(const std::string& shot) {
        ADD_FAILURE() << desk.Shot(shot);
        return false;
    }
    // The preview's Print button: the printer dialog, 0 when none showed.
    WindowId ClickPrint() {
        desk.Click(window.x + kPrintButtonX, window.y + kPrintButtonY);
        return WaitForOtherWindow({portal, frame});
    }

    // The screen's point of the place in the printer dialog's layout units.
    static std::pair<int, int> PlaceIn(const Rect& dialog, int x, int y) {
        return std::pair{dialog.x + dialog.width * x / kDialogWidth,
                         dialog.y + dialog.height * y / kDialogHeight};
    }
    // The printer dialog's note below its printer list as a screen reader reads it, when it
    // holds one of the texts; empty when it holds none of them now.
    std::string NoteOf(const Accessible& dialog, const std::vector<std::string>& texts) {
        for (const std::string& text : texts)
            if (const Accessible note =
                    Tree().Find("label", "(?s).*" + Literally(text) + ".*", true, dialog))
                return note.name;
        return {};
    }
    // The names of the printer list's rows, top to bottom.
    std::vector<std::string> PrinterRows(const Accessible& list) {
        std::vector<std::string> names;
        for (const Accessible& row : Tree().Children(list))
            names.push_back(row.name);
        return names;
    }

    WindowId portal = 0;
    WindowId frame = 0;
    Rect window;
};

TEST_F(SystemPrinterPath, PrintNotationSendsTheGameToThePrinterChosen) {
    print_testing::PrivatePrintService service;
    ASSERT_TRUE(service.Running()) << service.Failure();
    ASSERT_TRUE(service.AddQueue("Keeper", true, "A4,Letter", true));
    ASSERT_TRUE(OpenPreview(service));

    // Print...: the printer dialog; its list holds Keeper above the file chosen so far: the
    // list opened, Keeper clicked, OK clicked.
    const WindowId printer = ClickPrint();
    ASSERT_NE(printer, 0u) << "Print showed no printer dialog; " << desk.Shot("no-printer");
    const Rect dialog = desk.WindowRect(printer);
    desk.WaitForScreen([&](const ScreenImage& now) { return Desktop::IsPainted(now, dialog); },
                       kWait);
    // The printers come while the dialog shows, as a screen reader reads it: its note tells
    // of the asking until they are all listed, Keeper above the file.
    const Accessible tree = TreeWindow(Tree(), printer);
    ASSERT_TRUE(tree) << "the printer dialog is not in the tree;\n" << Tree().Describe();
    const Accessible list = Tree().WaitFor("combo box", "Printer", kWait, true, tree);
    ASSERT_TRUE(list) << Tree().Describe(tree);
    const std::vector<std::string> listed{"Keeper (default)", "A PDF file"};
    EXPECT_TRUE(WaitUntil([&] { return NoteOf(tree, {kAskingNote}).empty(); }))
        << Tree().Describe(tree) << desk.Shot("still-asking");
    ASSERT_TRUE(WaitUntil([&] { return PrinterRows(list) == listed; }))
        << Tree().Describe(tree) << desk.Shot("printers-not-listed");
    WaitForSettledWindow(printer);
    desk.Shot("printer-dialog");
    const auto at = [&](int x, int y) { return PlaceIn(dialog, x, y); };
    const auto [listX, listY] = at(kListX, kListY);
    desk.Click(listX, listY);
    const WindowId dropped = WaitForOtherWindow({portal, frame, printer});
    ASSERT_NE(dropped, 0u) << "the printer list did not open; " << desk.Shot("no-list");
    const Rect entries = desk.WindowRect(dropped);
    desk.WaitForScreen([&](const ScreenImage& now) { return Desktop::IsPainted(now, entries); },
                       kWait);
    desk.Shot("printer-list");
    // Two entries: Keeper, then the file.
    desk.Click(entries.x + entries.width / 3, entries.y + entries.height / 4);
    ASSERT_TRUE(desk.WaitForWindowGone(dropped, kWait)) << desk.Shot("list-stays");
    // The dialog takes the printer chosen.
    const std::vector<Accessible> rows = Tree().Children(list);
    ASSERT_EQ(rows.size(), listed.size()) << Tree().Describe(tree);
    ASSERT_TRUE(WaitForSelected(Tree(), rows.front()))
        << "the dialog did not take the printer;\n"
        << Tree().Describe(tree) << desk.Shot("no-change");
    desk.Shot("printer-chosen");
    const auto [okX, okY] = at(kOkX, kOkY);
    desk.Click(okX, okY);
    ASSERT_TRUE(desk.WaitForWindowGone(printer, kWait)) << desk.Shot("printer-stays");

    // The job reaches the printer: one page with the game's players and moves.
    const auto job =
        service.WaitForJob(1, std::chrono::duration_cast<std::chrono::seconds>(kPrintWait));
    ASSERT_TRUE(job.has_value()) << "no job reached the printer; " << desk.Shot("no-job");
    EXPECT_EQ(Output("pdfinfo '" + job->document.string() + "' | grep -c '^Pages: *1$'"), "1\n");
    const std::string text =
        Output("pdftotext -layout '" + job->document.string() + "' - 2>/dev/null");
    EXPECT_NE(text.find("Fischer"), std::string::npos) << text;
    EXPECT_NE(text.find("Kampars"), std::string::npos) << text;
    EXPECT_NE(text.find("1.e4"), std::string::npos) << text;
    EXPECT_EQ(job->arguments.at(3), "1") << "copies";
    // No PDF file of the user's was written.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(program.Home()))
        EXPECT_NE(entry.path().extension(), ".pdf") << entry.path();
}

// A print service that takes the connection and never answers: the printer dialog opens at once
// with the PDF file, tells that the service is asked, then that it does not answer; the file
// chosen, OK prints the game into it.
TEST_F(SystemPrinterPath, APrintServiceThatNeverAnswersHoldsNothingUp) {
    print_testing::PrivatePrintService service;
    ASSERT_TRUE(service.Running()) << service.Failure();
    ASSERT_TRUE(service.AddQueue("Keeper", true, "A4,Letter", true));
    ASSERT_TRUE(OpenPreview(service));
    ASSERT_TRUE(service.Stall());

    const auto clicked = std::chrono::steady_clock::now();
    const WindowId printer = ClickPrint();
    ASSERT_NE(printer, 0u) << "Print showed no printer dialog; " << desk.Shot("no-printer");
    const Rect dialog = desk.WindowRect(printer);
    // The note as a screen reader reads it.
    const Accessible tree = TreeWindow(Tree(), printer);
    ASSERT_TRUE(tree) << "the printer dialog is not in the tree;\n" << Tree().Describe();
    std::string asking;
    bool painted = false;
    const ScreenImage opened = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            asking = NoteOf(tree, {kAskingNote, kSilentNote});
            return Desktop::IsPainted(now, dialog) && !asking.empty();
        },
        kWait, &painted);
    const auto shown = std::chrono::steady_clock::now();
    std::cout << "[ figures  ] the printer dialog showed "
              << std::chrono::duration_cast<std::chrono::milliseconds>(shown - clicked).count()
              << " ms after Print, the print service stalled\n";
    ASSERT_TRUE(painted) << desk.Shot("printer-dialog-blank", opened);
    desk.Shot("printer-dialog-asking", opened);

    // The service is given up: the note says so.
    const bool toldSilent = WaitUntil([&] { return !NoteOf(tree, {kSilentNote}).empty(); });
    const ScreenImage silent = desk.Screen();
    std::cout << "[ figures  ] the note said the service does not answer "
              << std::chrono::duration_cast<std::chrono::milliseconds>(
                     std::chrono::steady_clock::now() - shown)
                     .count()
              << " ms after the dialog showed\n";
    EXPECT_NE(asking.find(kAskingNote), std::string::npos) << asking;
    ASSERT_TRUE(toldSilent) << Tree().Describe(tree) << desk.Shot("no-silent-note", silent);
    desk.Shot("printer-dialog-silent", silent);

    // The file is the choice: OK prints into the file the dialog shows.
    const auto [okX, okY] = PlaceIn(dialog, kOkX, kOkY);
    desk.Click(okX, okY);
    ASSERT_TRUE(desk.WaitForWindowGone(printer, kWait)) << desk.Shot("printer-stays");
    std::filesystem::path printed;
    EXPECT_TRUE(WaitUntil([&] {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(program.Home()))
            if (entry.path().extension() == ".pdf")
                printed = entry.path();
        return !printed.empty();
    })) << "no PDF file was written; "
        << desk.Shot("no-file");
    if (!printed.empty())
        EXPECT_NE(
            Output("pdftotext -layout '" + printed.string() + "' - 2>/dev/null").find("Kampars"),
            std::string::npos);
}

} // namespace
} // namespace desktoptest
