// The system's printers through a print service of the test's own (cupsd on a loopback
// port): the list with the default first, the sheets and two-sided printing each printer
// reports, also told to a window step by step by a listing of its own thread; a document drawn
// on a printer context reaches the printer with the copies, pages, orientation, sheet and
// sides asked for; a job the service refuses or cannot place is told to the listener in kind,
// also one that fails while another is still being sent, and that other when it fails later;
// without a service the list says so at once, a service without a queue lists none; a service
// that takes the connection and never answers, or closes it unanswered, is told as not
// answering (within the listing's bounds), and a job for a stalled one as unanswered.
#include "platform/window/printer.h"
#include "platform/window/systemprinters.h"

#include "platform/system/messagequeue.h"
#include "platform/system/tests/systemtesting.h"
#include "platform/window/tests/printtesting.h"
#include "platform/window/tests/privateprintservice.h"
#include "platform/window/window.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <mutex>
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

// A temporary folder inside the test's home: a document for a system printer is written there
// before it is sent, so the check that it went reads no other program's printouts.
std::string TemporaryFolderIn(const print_testing::ScratchPrintHome& home) {
    const std::filesystem::path folder = home.Home() / "tmp";
    std::filesystem::create_directories(folder);
    return folder.string();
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
    ScopedEnvironmentVariable temporary{"TMPDIR", TemporaryFolderIn(home)};
};

// The two printers of the fixture as the service tells them, sheets and sides.
void ExpectTheFixturesPrinters(const plat::SystemPrinterList& list) {
    ASSERT_EQ(list.state, plat::PrinterListingState::Listed);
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

TEST_F(SystemPrinters, TheListHasTheDefaultFirstWithItsSheetsAndSides) {
    ExpectTheFixturesPrinters(plat::ListSystemPrinters());
}

// A window that keeps what a listing knew each time it was told.
class ListingWindow {
public:
    static constexpr plat::UINT kToldMessage = plat::WM_USER + 42;

    ListingWindow() {
        if (!plat::IsClassRegistered("ListingWindow"))
            plat::RegisterClass(plat::WNDCLASS{"ListingWindow", &Procedure});
        window = plat::CreateWindowEx(0, "ListingWindow", "", 0, 0, 0, 1, 1, nullptr, 0);
        Current() = this;
    }
    ~ListingWindow() {
        plat::DestroyWindow(window);
        Current() = nullptr;
    }
    ListingWindow(const ListingWindow&) = delete;
    ListingWindow& operator=(const ListingWindow&) = delete;

    // Runs the thread's messages until the listing is no longer asking (or the ceiling
    // passes); the last of what the window was told.
    plat::SystemPrinterList WaitForTheEnd(const plat::PrinterListing& listing) {
        listened = &listing;
        const auto end = std::chrono::steady_clock::now() + 60s;
        while ((told.empty() || told.back().state == plat::PrinterListingState::Asking) &&
               std::chrono::steady_clock::now() < end) {
            plat::MSG message;
            while (plat::PeekMessage(&message, nullptr, 0, 0, plat::PM_REMOVE))
                plat::DispatchMessage(&message);
            std::this_thread::sleep_for(10ms);
        }
        listened = nullptr;
        return told.empty() ? plat::SystemPrinterList{} : told.back();
    }

    plat::HWND window = nullptr;
    std::vector<plat::SystemPrinterList> told;

private:
    static ListingWindow*& Current() {
        static ListingWindow* current = nullptr;
        return current;
    }
    static plat::LRESULT Procedure(plat::HWND hwnd, plat::UINT message, plat::WPARAM wParam,
                                   plat::LPARAM lParam) {
        ListingWindow* self = Current();
        if (message != kToldMessage || self == nullptr)
            return plat::DefWindowProc(hwnd, message, wParam, lParam);
        if (self->listened != nullptr)
            self->told.push_back(self->listened->Current());
        return 0;
    }

    const plat::PrinterListing* listened = nullptr;
};

// The listing answers at once, asking; the window is told at each step: once the printers'
// names are known, once each printer's sheets are, and at the end. What it reads each time is
// what the listing knows then, never less than before.
TEST_F(SystemPrinters, AListingTellsTheWindowThePrintersAsTheyCome) {
    ListingWindow window;
    const plat::PrinterListing listing(window.window, ListingWindow::kToldMessage);
    EXPECT_EQ(listing.Current().state, plat::PrinterListingState::Asking);
    EXPECT_TRUE(listing.Current().printers.empty());
    ExpectTheFixturesPrinters(window.WaitForTheEnd(listing));
    EXPECT_EQ(window.told.size(), 4u) << "names, Keeper's sheets, Aardvark's sheets, the end";
    for (std::size_t i = 1; i < window.told.size(); ++i)
        EXPECT_GE(window.told[i].printers.size(), window.told[i - 1].printers.size());
}

// A service that takes the connection and never answers: the list, asked by a thread, says so
// within the listing's bounds, and a listing tells its window the same; a listing given up
// before (its window gone) tells nothing.
TEST_F(SystemPrinters, AServiceThatNeverAnswersIsGivenUp) {
    ASSERT_TRUE(service.Stall());
    const auto asked = std::chrono::steady_clock::now();
    const plat::SystemPrinterList list = plat::ListSystemPrinters();
    const auto took = std::chrono::steady_clock::now() - asked;
    std::cout << "[ figures  ] the list of a service that never answers took "
              << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms\n";
    EXPECT_EQ(list.state, plat::PrinterListingState::NoAnswer);
    EXPECT_TRUE(list.printers.empty());

    ListingWindow window;
    std::make_unique<plat::PrinterListing>(window.window, ListingWindow::kToldMessage).reset();
    const plat::PrinterListing listing(window.window, ListingWindow::kToldMessage);
    EXPECT_EQ(listing.Current().state, plat::PrinterListingState::Asking);
    const plat::SystemPrinterList told = window.WaitForTheEnd(listing);
    EXPECT_EQ(told.state, plat::PrinterListingState::NoAnswer);
    EXPECT_TRUE(told.printers.empty());
    EXPECT_EQ(window.told.size(), 1u) << "the listing given up told its window";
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

// The pages chosen reach the service as the job's range: a range of several pages whole (a job
// of page 2 alone for "2-5" is wrong), a last page before the first as the first alone, no
// first page as the whole document.
TEST_F(SystemPrinters, TheChosenPagesAreTheJobsRange) {
    struct RangeCase {
        int firstPage, lastPage;
        const char* range;
    };
    int jobs = 0;
    for (const RangeCase& c : {RangeCase{2, 5, "2-5"}, RangeCase{1, 2, "1-2"}, RangeCase{4, 3, "4"},
                               RangeCase{0, 0, ""}}) {
        plat::PrinterSelection selection;
        ASSERT_TRUE(plat::GetDefaultPrinter(&selection));
        selection.systemPrinter = "Keeper";
        selection.dpi = 50;
        selection.firstPage = c.firstPage;
        selection.lastPage = c.lastPage;
        plat::HDC dc = plat::CreatePrinterDC(selection);
        ASSERT_NE(dc, nullptr);
        plat::DOCINFO info;
        info.lpszDocName = "Five pages";
        ASSERT_GT(plat::StartDoc(dc, &info), 0);
        for (int page = 0; page < 5; ++page) {
            ASSERT_GT(plat::StartPage(dc), 0);
            ASSERT_GT(plat::EndPage(dc), 0);
        }
        ASSERT_GT(plat::EndDoc(dc), 0);
        plat::DeleteDC(dc);
        const std::optional<print_testing::KeptJob> job = service.WaitForJob(++jobs, 60s);
        ASSERT_TRUE(job.has_value()) << "no job for pages " << c.firstPage << "-" << c.lastPage;
        EXPECT_EQ(job->Option("page-ranges"), c.range) << c.firstPage << "-" << c.lastPage;
    }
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

// Prints one page titled `title` on the selection's printer; the job goes on on its own.
void Print(const plat::PrinterSelection& selection, const char* title) {
    plat::HDC dc = plat::CreatePrinterDC(selection);
    ASSERT_NE(dc, nullptr);
    plat::DOCINFO info;
    info.lpszDocName = title;
    ASSERT_GT(plat::StartDoc(dc, &info), 0);
    ASSERT_GT(plat::StartPage(dc), 0);
    ASSERT_GT(plat::EndDoc(dc), 0) << "the window's thread never waits for the service";
    plat::DeleteDC(dc);
}

// How many jobs are still being sent: each job's document waits in the temporary folder until
// its sending has ended.
std::size_t JobsBeingSent() {
    std::size_t count = 0;
    std::error_code error;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::temp_directory_path(), error))
        count += entry.path().filename().string().rfind(".printout.pdf", 0) == 0 ? 1 : 0;
    return count;
}

// Ticks of the test's own timer.
int ownTicks = 0;
void CountTick(plat::HWND, plat::UINT, plat::UINT_PTR, plat::DWORD) {
    ++ownTicks;
}

// Runs the window thread's messages until the listener has heard of `count` failures, or until
// no more than `sending` jobs are still being sent and the jobs' watcher has had its turns
// since: it looks a few times a second, so a timer of the test's own, set once the jobs ended,
// ticks twice at half a second only after the watcher has looked again. A failure that is
// never told ends the wait then, not at the ceiling.
void WaitForFailures(const RecordingListener& listener, std::size_t count, std::size_t sending) {
    const auto end = std::chrono::steady_clock::now() + 60s;
    plat::UINT_PTR timer = 0;
    ownTicks = 0;
    while (listener.failures.size() < count && std::chrono::steady_clock::now() < end &&
           ownTicks < 2) {
        if (timer == 0 && JobsBeingSent() <= sending)
            timer = plat::SetTimer(nullptr, 0, 500, CountTick);
        plat::MSG message;
        while (plat::PeekMessage(&message, nullptr, 0, 0, plat::PM_REMOVE))
            plat::DispatchMessage(&message);
        std::this_thread::sleep_for(10ms);
    }
    if (timer != 0)
        plat::KillTimer(nullptr, timer);
}

// Prints one page on the selection's printer and runs the window thread's messages until the
// listener hears of a failure or the job has ended without one.
void PrintAndWait(const plat::PrinterSelection& selection, RecordingListener& listener) {
    ASSERT_NO_FATAL_FAILURE(Print(selection, "Refused"));
    WaitForFailures(listener, 1, 0);
}

struct FailureCase {
    const char* name;
    plat::PrintJobFailure expected;
    bool stalled = false; // the service takes the connection and never answers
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
    case plat::PrintJobFailure::NoService:
        if (GetParam().stalled) {
            ASSERT_TRUE(service.Stall());
            break;
        }
        [[fallthrough]];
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
                      FailureCase{"NoService", plat::PrintJobFailure::NoService},
                      FailureCase{"Stalled", plat::PrintJobFailure::NoService, true}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// A service of the test's own that holds the first connection it takes, unanswered, until
// told to close it, and closes every later one at once without a word.
class HoldingService {
public:
    HoldingService() {
        listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener, 16) != 0 ||
            ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        port = ntohs(address.sin_port);
        acceptor = std::thread([this] {
            for (;;) {
                const int connection = ::accept(listener, nullptr, nullptr);
                if (connection < 0)
                    return;
                std::lock_guard guard(lock);
                if (held < 0)
                    held = connection;
                else
                    ::close(connection);
                taken.notify_all();
            }
        });
    }
    ~HoldingService() {
        ::shutdown(listener, SHUT_RDWR);
        ::close(listener);
        if (acceptor.joinable())
            acceptor.join();
        Release();
    }
    HoldingService(const HoldingService&) = delete;
    HoldingService& operator=(const HoldingService&) = delete;

    // Whether the first connection was taken within the ceiling.
    bool WaitForTheFirst() {
        std::unique_lock guard(lock);
        return taken.wait_for(guard, 60s, [this] { return held >= 0; });
    }
    // Closes the held connection, unanswered.
    void Release() {
        std::lock_guard guard(lock);
        if (held >= 0)
            ::close(held);
        held = -2;
    }

    int listener = -1;
    int port = 0;

private:
    std::mutex lock;
    std::condition_variable taken;
    int held = -1; // -2 once released
    std::thread acceptor;
};

// A job that fails while another is still being sent is told, and so is the other when it
// fails later: the jobs are watched until the last has ended.
TEST_F(SystemPrinters, AJobThatFailsWhileAnotherIsSentIsToldAndTheOtherLaterToo) {
    RecordingListener listener;
    plat::SetPrintJobListener(&listener);
    plat::PrinterSelection selection;
    ASSERT_TRUE(plat::GetDefaultPrinter(&selection));
    selection.systemPrinter = "Keeper";
    selection.dpi = 50;
    HoldingService holding;
    ASSERT_NE(holding.port, 0);
    const ScopedEnvironmentVariable server("CUPS_SERVER",
                                           "127.0.0.1:" + std::to_string(holding.port));
    ASSERT_NO_FATAL_FAILURE(Print(selection, "Held"));
    ASSERT_TRUE(holding.WaitForTheFirst());
    ASSERT_NO_FATAL_FAILURE(Print(selection, "Closed at once"));
    WaitForFailures(listener, 1, 1);
    holding.Release();
    WaitForFailures(listener, 2, 0);
    plat::SetPrintJobListener(nullptr);
    ASSERT_EQ(listener.failures.size(), 2u);
    EXPECT_EQ(listener.failures[0].title, "Closed at once");
    EXPECT_EQ(listener.failures[1].title, "Held");
    for (const RecordingListener::Failure& failure : listener.failures)
        EXPECT_EQ(failure.failure, plat::PrintJobFailure::NoService) << failure.detail;
}

// A service without a queue answers that it has none: listed, no printer.
TEST(OddPrintServices, AServiceWithoutPrintersListsNone) {
    const print_testing::ScratchPrintHome home;
    PrivatePrintService empty;
    ASSERT_TRUE(empty.Running()) << empty.Failure();
    const ScopedEnvironmentVariable server("CUPS_SERVER", empty.Server());
    const plat::SystemPrinterList list = plat::ListSystemPrinters();
    EXPECT_EQ(list.state, plat::PrinterListingState::Listed);
    EXPECT_TRUE(list.printers.empty());
}

// A service that takes each connection and closes it at once, without a word.
class ClosingService {
public:
    ClosingService() {
        listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener, 16) != 0 ||
            ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        port = ntohs(address.sin_port);
        closer = std::thread([this] {
            for (;;) {
                const int connection = ::accept(listener, nullptr, nullptr);
                if (connection < 0)
                    return;
                ::close(connection);
            }
        });
    }
    ~ClosingService() {
        ::shutdown(listener, SHUT_RDWR);
        ::close(listener);
        if (closer.joinable())
            closer.join();
    }
    ClosingService(const ClosingService&) = delete;
    ClosingService& operator=(const ClosingService&) = delete;

    int listener = -1;
    int port = 0;
    std::thread closer;
};

// A service that takes the connection and closes it gives no answer: the list says so.
TEST(OddPrintServices, AServiceThatClosesTheConnectionDoesNotAnswer) {
    const print_testing::ScratchPrintHome home;
    const ClosingService closing;
    ASSERT_NE(closing.port, 0);
    const ScopedEnvironmentVariable server("CUPS_SERVER",
                                           "127.0.0.1:" + std::to_string(closing.port));
    const plat::SystemPrinterList list = plat::ListSystemPrinters();
    EXPECT_EQ(list.state, plat::PrinterListingState::NoAnswer);
    EXPECT_TRUE(list.printers.empty());
}

// Nothing listens at the address: the list answers at once that no service runs.
TEST(SystemPrintersWithoutService, TheListSaysNoServiceRuns) {
    const print_testing::ScratchPrintHome home;
    const ScopedEnvironmentVariable server("CUPS_SERVER", "127.0.0.1:1");
    const plat::SystemPrinterList list = plat::ListSystemPrinters();
    EXPECT_EQ(list.state, plat::PrinterListingState::NoService);
    EXPECT_TRUE(list.printers.empty());
}

} // namespace systemprinters
