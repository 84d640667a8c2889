// The system's printers through a print service of the test's own (cupsd on a loopback
// port): the list with the default first, the sheets and two-sided printing each printer
// reports; a document drawn on a printer context reaches the printer with the copies, pages,
// orientation, sheet and sides asked for; a job the service refuses or cannot place is told
// to the listener in kind; without a service the list says so at once.
#include "platform/window/printer.h"
#include "platform/window/systemprinters.h"

#include "platform/system/messagequeue.h"
#include "platform/system/tests/systemtesting.h"
#include "platform/window/tests/printtesting.h"
#include "platform/window/tests/privateprintservice.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace systemprinters {

using print_testing::PrivatePrintService;
using namespace std::chrono_literals;

// What a command prints; empty when it cannot run.
std::string Output(const std::string& command) {
    std::string text;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        std::array<char, 4096> buffer{};
        std::size_t read = 0;
        while ((read = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
            text.append(buffer.data(), read);
        ::pclose(pipe);
    }
    return text;
}

// The page count pdfinfo (poppler-utils) reads from the PDF; -1 when it reads none.
int PageCount(const std::filesystem::path& pdf) {
    const std::string info = Output("pdfinfo '" + pdf.string() + "' 2>/dev/null");
    const std::size_t at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}

// The text of the PDF's pages as pdftotext reads it.
std::string PageText(const std::filesystem::path& pdf) {
    return Output("pdftotext '" + pdf.string() + "' - 2>/dev/null");
}

class SystemPrinters : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(service.Running()) << service.Failure();
        ASSERT_TRUE(service.AddQueue("Keeper", true, "A4,Letter", true));
        ASSERT_TRUE(service.AddQueue("Aardvark", false, "Letter"));
    }

    const print_testing::ScratchPrintHome home;
    PrivatePrintService service;
    ScopedEnvironmentVariable server{"CUPS_SERVER", service.Server()};
};

TEST_F(SystemPrinters, TheListHasTheDefaultFirstWithItsSheetsAndSides) {
    const plat::SystemPrinterList list = plat::ListSystemPrinters();
    ASSERT_TRUE(list.serviceAnswered);
    ASSERT_EQ(list.printers.size(), 2u);
    const plat::SystemPrinter& keeper = list.printers[0];
    EXPECT_EQ(keeper.name, "Keeper");
    EXPECT_TRUE(keeper.isDefault);
    EXPECT_TRUE(keeper.duplex);
    ASSERT_EQ(keeper.papers.size(), 2u);
    EXPECT_EQ(keeper.papers[0].name, "iso_a4_210x297mm");
    EXPECT_NEAR(keeper.papers[0].widthInches, 8.27, 0.01);
    EXPECT_NEAR(keeper.papers[0].heightInches, 11.69, 0.01);
    EXPECT_EQ(keeper.papers[1].name, "na_letter_8.5x11in");
    EXPECT_NEAR(keeper.papers[1].widthInches, 8.5, 0.01);
    EXPECT_FALSE(keeper.defaultPaper.empty());
    const plat::SystemPrinter& aardvark = list.printers[1];
    EXPECT_EQ(aardvark.name, "Aardvark");
    EXPECT_FALSE(aardvark.isDefault);
    EXPECT_FALSE(aardvark.duplex);
    ASSERT_EQ(aardvark.papers.size(), 1u);
    EXPECT_EQ(aardvark.papers[0].name, "na_letter_8.5x11in");
}

// Two pages drawn on a context of the printer reach it as a PDF of two pages with their
// texts, and the job carries what was chosen.
TEST_F(SystemPrinters, ADocumentReachesThePrinterAsChosen) {
    plat::PrinterSelection selection;
    ASSERT_TRUE(plat::GetDefaultPrinter(&selection));
    selection.systemPrinter = "Keeper";
    selection.dpi = 72;
    selection.paperWidthInches = 11.0; // Letter, landscape
    selection.paperHeightInches = 8.5;
    selection.paperName = "na_letter_8.5x11in";
    selection.copies = 3;
    selection.firstPage = 2;
    selection.lastPage = 2;
    selection.duplex = true;
    plat::HDC dc = plat::CreatePrinterDC(selection);
    ASSERT_NE(dc, nullptr);
    plat::DOCINFO info;
    info.lpszDocName = "Tal - Botvinnik, Moscow 1960";
    ASSERT_GT(plat::StartDoc(dc, &info), 0);
    for (const char* text : {"First page", "Second page"}) {
        ASSERT_GT(plat::StartPage(dc), 0);
        plat::TextOut(dc, 72, 72, text, static_cast<int>(std::string(text).size()));
        ASSERT_GT(plat::EndPage(dc), 0);
    }
    ASSERT_GT(plat::EndDoc(dc), 0);
    plat::DeleteDC(dc);
    const std::optional<print_testing::KeptJob> job = service.WaitForJob(1, 60s);
    ASSERT_TRUE(job.has_value()) << "no job reached the printer";
    EXPECT_EQ(PageCount(job->document), 2);
    const std::string text = PageText(job->document);
    EXPECT_NE(text.find("First page"), std::string::npos) << text;
    EXPECT_NE(text.find("Second page"), std::string::npos) << text;
    ASSERT_GE(job->arguments.size(), 5u);
    EXPECT_EQ(job->arguments[2], "Tal - Botvinnik, Moscow 1960");
    EXPECT_EQ(job->arguments[3], "3") << "copies";
    EXPECT_EQ(job->Option("page-ranges"), "2");
    EXPECT_EQ(job->Option("PageSize"), "Letter");
    EXPECT_EQ(job->Option("sides"), "two-sided-short-edge");
    EXPECT_EQ(job->Option("orientation-requested"), "4") << "landscape";
    // The temporary file went once it was sent.
    std::vector<std::string> left;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::temp_directory_path()))
        if (entry.path().filename().string().rfind(".printout.pdf.", 0) == 0)
            left.push_back(entry.path().string());
    const auto end = std::chrono::steady_clock::now() + 60s;
    while (!left.empty() && std::chrono::steady_clock::now() < end) {
        std::erase_if(left, [](const std::string& path) { return !std::filesystem::exists(path); });
        std::this_thread::sleep_for(20ms);
    }
    EXPECT_TRUE(left.empty());
}

// Records the failures the platform reports.
class RecordingListener : public plat::PrintJobListener {
public:
    void OnPrintJobFailed(const std::string& printer, const std::string& title,
                          plat::PrintJobFailure failure, const std::string& detail) override {
        failures.push_back({printer, title, failure, detail});
    }
    struct Failure {
        std::string printer;
        std::string title;
        plat::PrintJobFailure failure;
        std::string detail;
    };
    std::vector<Failure> failures;
};

// Prints one page on the selection's printer and runs the window thread's messages until the
// listener hears of a failure or the ceiling passes.
void PrintAndWait(const plat::PrinterSelection& selection, RecordingListener& listener) {
    plat::HDC dc = plat::CreatePrinterDC(selection);
    ASSERT_NE(dc, nullptr);
    plat::DOCINFO info;
    info.lpszDocName = "Refused";
    ASSERT_GT(plat::StartDoc(dc, &info), 0);
    ASSERT_GT(plat::StartPage(dc), 0);
    ASSERT_GT(plat::EndDoc(dc), 0) << "the window's thread never waits for the service";
    plat::DeleteDC(dc);
    const auto end = std::chrono::steady_clock::now() + 60s;
    while (listener.failures.empty() && std::chrono::steady_clock::now() < end) {
        plat::MSG message;
        while (plat::PeekMessage(&message, nullptr, 0, 0, plat::PM_REMOVE))
            plat::DispatchMessage(&message);
        std::this_thread::sleep_for(10ms);
    }
}

struct FailureCase {
    const char* name;
    plat::PrintJobFailure expected;
};

std::ostream& operator<<(std::ostream& out, const FailureCase& c) {
    return out << c.name;
}

class FailedJobs : public SystemPrinters, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailedJobs, AreToldToTheListenerInKind) {
    RecordingListener listener;
    plat::SetPrintJobListener(&listener);
    plat::PrinterSelection selection;
    ASSERT_TRUE(plat::GetDefaultPrinter(&selection));
    selection.systemPrinter = "Keeper";
    selection.dpi = 50;
    std::unique_ptr<ScopedEnvironmentVariable> elsewhere;
    switch (GetParam().expected) {
    case plat::PrintJobFailure::PrinterGone:
        ASSERT_TRUE(service.RemoveQueue("Keeper"));
        break;
    case plat::PrintJobFailure::Refused:
        ASSERT_TRUE(service.RejectJobs("Keeper"));
        break;
    default:
        elsewhere = std::make_unique<ScopedEnvironmentVariable>("CUPS_SERVER", "127.0.0.1:1");
        break;
    }
    PrintAndWait(selection, listener);
    plat::SetPrintJobListener(nullptr);
    ASSERT_EQ(listener.failures.size(), 1u);
    EXPECT_EQ(listener.failures[0].printer, "Keeper");
    EXPECT_EQ(listener.failures[0].title, "Refused");
    EXPECT_EQ(listener.failures[0].failure, GetParam().expected) << listener.failures[0].detail;
    EXPECT_FALSE(service.WaitForJob(1, 0s).has_value());
}

INSTANTIATE_TEST_SUITE_P(
    SystemPrinters, FailedJobs,
    ::testing::Values(FailureCase{"PrinterGone", plat::PrintJobFailure::PrinterGone},
                      FailureCase{"Refused", plat::PrintJobFailure::Refused},
                      FailureCase{"NoService", plat::PrintJobFailure::NoService}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// Nothing listens at the address: the list answers at once that no service runs.
TEST(SystemPrintersWithoutService, TheListSaysNoServiceAnswered) {
    const print_testing::ScratchPrintHome home;
    const ScopedEnvironmentVariable server("CUPS_SERVER", "127.0.0.1:1");
    const plat::SystemPrinterList list = plat::ListSystemPrinters();
    EXPECT_FALSE(list.serviceAnswered);
    EXPECT_TRUE(list.printers.empty());
}

} // namespace systemprinters
