/*
 * Drives UCIEngine64 against a fake engine process and checks what comes back: engine file
 * parsing, option order, process priority, crash and restart, logos, and routing of records. A
 * fixture writes an engine file into a folder of its own, and the engine tests build the engine
 * from that file or straight from the fake executable. Records from a search or a crash reach a
 * log object through links, and they arrive only while the test pumps messages or delivers an
 * inbox. The logo tests put a painter into a program-wide slot and empty that slot before the
 * painter goes out of scope.
 */
#include "app/engines/uciengine64.h"

#include "app/core/events/pumpingwait.h"
#include "app/engines/engineinbox.h"
#include "app/engines/enginemessagefilter.h"
#include "common/testing/generouswait.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <unistd.h>

using namespace ChessEngine64;
using namespace ChessEngineUCI;

namespace {

constexpr int kAnswerMs = ardenix_testing::kGenerousWaitMs;

// The driver's time-outs with the ceiling for the handshake the fake engine answers.
UCITimeouts AnsweredHandshake() {
    // Only the wait for uciok is replaced; the other limits keep the defaults of UCITimeouts.
    UCITimeouts timeouts;
    timeouts.uciOk = kAnswerMs;
    return timeouts;
}

// Polls while pumping messages, because records meant for the user-interface thread are handed
// over on this thread and a plain sleep would never let them in.
bool PumpUntilTrue(const std::function<bool()>& condition, int ms = kAnswerMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!condition() && std::chrono::steady_clock::now() < end)
        WaitPumpingMessages(10, false);
    // Asked once more after the loop, so a condition that came true during the last wait still
    // counts although the deadline has passed.
    return condition();
}

// The niceness of a process, from /proc.
int NicenessOf(int pid) {
    // The process name stands in parentheses and may itself hold blanks or parentheses, so
    // counting starts after the last ')'. Skipping two characters, ")" and the blank, makes the
    // first word read field 3 of the stat line, and niceness is field 19.
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    for (int i = 3; i <= 19 && fields >> field; ++i)
        if (i == 19)
            return std::stoi(field);
    // Returned when the line has fewer than 19 fields; it lies outside the niceness range of -20
    // to 19, so it cannot pass for a real value.
    return -100;
}

// Receives engine records through links. The handlers take a void pointer, so each must be tied to
// the link whose record type it casts to; a wrong pairing compiles and misreads memory. They copy
// out just the value a test compares and keep no pointer to the record.
class UciRecordLog : public LinkHdl {
public:
    long OnMainline(void* record) {
        const auto* line = static_cast<const EngMainlineInfoEx*>(record);
        firstMoves.push_back(line->line.First());
        return 0;
    }
    long OnFinished(void*) {
        ++finished;
        return 0;
    }
    long OnError(void* record) {
        errors.push_back(static_cast<const EngErrorInfo*>(record)->detail);
        return 0;
    }
    std::vector<EngMove> firstMoves;
    int finished = 0;
    std::vector<int> errors;
};

// Gives each test a fresh engine file. The process id in the folder name keeps test programs
// running at the same time apart, and removing the whole folder also clears logo files a test has
// put there.
class UCIEngineFromFile : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("ardenix-uciengine-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        engineFile = (folder / "fake.uci").string();
        // The stream is a temporary, closed at the end of the statement, so the text is on disk
        // before an engine reads it.
        std::ofstream(engineFile) << "[ENGINE]\nName=Fake Engine 1.0 Deluxe\nFilename="
                                  << ARDENIX_FAKE_UCI_ENGINE
                                  << "\nParameter=normal\nPriority=Below normal\n"
                                     "[OPTIONS]\nStyle=2\nThreads=3\nEmpty=\n";
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
    std::string engineFile;
};

TEST_F(UCIEngineFromFile, ReadsTheEngineFile) {
    const UCIEngineFile file = UCIDriver::ReadEngineIni(engineFile);
    EXPECT_EQ(file.executable, ARDENIX_FAKE_UCI_ENGINE);
    EXPECT_EQ(file.parameters, "normal");
    EXPECT_TRUE(file.belowNormal);
    EXPECT_FALSE(file.tablebasesDisabled);
    // Presets keep the order of the file, and "Empty=" is dropped since it has no value.
    EXPECT_EQ(file.presets,
              (std::vector<std::pair<std::string, std::string>>{{"Style", "2"}, {"Threads", "3"}}));
    // A file that is not there is no exception, just a result without an executable.
    const UCIEngineFile none = UCIDriver::ReadEngineIni((folder / "absent.uci").string());
    EXPECT_TRUE(none.executable.empty());
}

TEST_F(UCIEngineFromFile, StartsWithPresetsAndReportsThroughTheReader) {
    // The first path leads nowhere, so reaching the loaded state proves that the executable came
    // from the Filename entry of the engine file.
    UCIEngine64 engine(SString("/nonexistent/engine"), SString(engineFile.c_str()));
    ASSERT_EQ(engine.state, kEngineLoaded);
    EXPECT_TRUE(engine.IsUci());
    EXPECT_EQ(engine.GetName(), SString("Fake Engine 1.0 Deluxe"));
    // "Priority=Below normal" in the engine file becomes niceness 10 of the child process.
    EXPECT_EQ(NicenessOf(engine.GetProcessId()), 10);

    engine.Start(16 * 1024, 0);
    ASSERT_TRUE(engine.WaitUntilReady(kAnswerMs));
    const auto lines = engine.Driver()->SentLines();
    // Gives the position of a sent line, or the count of lines when it was not sent. A missing
    // setoption therefore fails the comparison below instead of slipping through.
    const auto at = [&](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) - lines.begin();
    };
    // The preset 2 for Style goes out as the word Risky, whereas the 3 for Threads is sent as the
    // number. Both must precede isready, so that readyok covers them.
    EXPECT_LT(at("setoption name Style value Risky\n"), at("isready\n"));
    EXPECT_LT(at("setoption name Threads value 3\n"), at("isready\n"));
    // The thread count reported is capped by the machine: with two hardware threads it is 2,
    // though 3 was sent. hardware_concurrency may return 0 when unknown, hence the lower bound of
    // 1.
    EXPECT_EQ(engine.GetThreads(),
              std::min(3, static_cast<int>(std::max(1u, std::thread::hardware_concurrency()))));

    UciRecordLog log;
    engine.onMainlineEx = Link(&log, static_cast<Link::Function>(&UciRecordLog::OnMainline));
    engine.onSearchFinished = Link(&log, static_cast<Link::Function>(&UciRecordLog::OnFinished));
    engine.InstallCallbacks();
    EngineAnalyse request;
    request.options.mode = kSearchNodes;
    request.options.nodes = 1;
    engine.PostSearchRecord(request);
    ASSERT_TRUE(PumpUntilTrue([&] { return log.finished > 0; }));
    ASSERT_FALSE(log.firstMoves.empty());
    // A square is file times eight plus rank, both from zero: e2 is 4 * 8 + 1 = 33 and e4 is 35.
    EXPECT_EQ(log.firstMoves.back(), (EngMove{4 * 8 + 1, 4 * 8 + 3, 0, 0})); // e2e4
    EXPECT_FALSE(engine.IsSearching());
}

// An engine that dies while in use reports one error record (state 13), the program keeps
// it as the last engine error with the "caused an exception." text, and the engine is
// restarted as a new process that becomes ready and searches again.
TEST_F(UCIEngineFromFile, CrashGivesOneErrorRecordAndARestart) {
    // The fake engine is started directly, without the fixture's file, so the name is the one
    // without "Deluxe", as the message checked further down shows.
    UCIEngine64 engine(SString(ARDENIX_FAKE_UCI_ENGINE), SString(), AnsweredHandshake());
    ASSERT_EQ(engine.state, kEngineLoaded);
    engine.Start(16 * 1024, 0);
    ASSERT_TRUE(engine.WaitUntilReady(kAnswerMs));
    UciRecordLog log;
    engine.onError = Link(&log, static_cast<Link::Function>(&UciRecordLog::OnError));
    engine.onSearchFinished = Link(&log, static_cast<Link::Function>(&UciRecordLog::OnFinished));
    engine.InstallCallbacks();
    // Kept before the kill, since the restart is recognised by a process id that differs from it.
    // SIGKILL cannot be caught, so the engine gets no chance to end in an orderly way.
    const int firstProcess = engine.GetProcessId();
    ::kill(firstProcess, SIGKILL);
    ASSERT_TRUE(PumpUntilTrue([&] { return !log.errors.empty(); }));
    EXPECT_EQ(log.errors, std::vector<int>{1});
    // Read through the class, not the object, so the last error stays readable while the engine
    // itself recovers.
    const Engine64::LastEngineError last = Engine64::LastError();
    EXPECT_EQ(last.detail, 1);
    EXPECT_EQ(last.state, kEnginePipeBroken);
    EXPECT_EQ(Engine64::ExceptionMessage(last.name),
              SString("\"Fake Engine 1.0\" caused an exception."));

    // A new process id alone is not enough, because the new process must still load and answer
    // before it can take a search.
    ASSERT_TRUE(PumpUntilTrue([&] {
        return engine.GetProcessId() != firstProcess && engine.IsLoaded() && engine.IsReady();
    }));
    EXPECT_EQ(engine.ErrorDetail(), 0);
    EngineAnalyse request;
    request.options.mode = kSearchNodes;
    request.options.nodes = 1;
    // The links are not installed again: they must survive the restart, and the error count must
    // stay at one.
    engine.PostSearchRecord(request);
    ASSERT_TRUE(PumpUntilTrue([&] { return log.finished > 0; }));
    EXPECT_EQ(log.errors.size(), 1u);
}

TEST(UCIEngineMissing, AnExecutableThatDoesNotExistGivesStateThree) {
    // Construction does not throw on a missing executable; the failure is found in the state.
    UCIEngine64 engine(SString("/nonexistent/engine"), SString());
    EXPECT_EQ(engine.state, kEngineFileMissing);
    EXPECT_FALSE(engine.IsLoaded());
}

// BMP-like bytes carrying a text, so that a test can tell logos apart.
EngineLogo LogoOfText(const std::string& text) {
    std::vector<std::uint8_t> bytes = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    bytes.insert(bytes.end(), text.begin(), text.end());
    // Only the lowest byte of the size field is written, so header and text together must stay
    // below 256 bytes. For "abc" it is 14 + 3 = 17.
    bytes[2] = static_cast<std::uint8_t>(bytes.size());
    return EngineLogo(bytes);
}

// A painter that writes what it was asked into the logo.
class RecordingLogoPainter : public EngineLogoPainter {
public:
    // Name and box go into the bytes, so comparing two logos also compares the size asked for, and
    // the counter shows whether a logo was drawn again or reused.
    EngineLogo DrawName(const SString& text, int width, int height) override {
        ++calls;
        return LogoOfText(std::string(text.GetStr()) + " " + std::to_string(width) + "x" +
                          std::to_string(height));
    }
    int calls = 0;
};

// Logo files beside the engine, named after it with the size's word or without; the name
// drawn when there is none, once per size.
TEST_F(UCIEngineFromFile, LogosComeFromFilesBesideTheEngineOrFromItsName) {
    RecordingLogoPainter painter;
    SetEngineLogoPainter(&painter);
    // The first path only decides where logo files are looked for; the process still comes from
    // the engine file.
    UCIEngine64 engine(SString((folder / "myengine").string().c_str()), SString(engineFile.c_str()),
                       AnsweredHandshake());
    ASSERT_EQ(engine.state, kEngineLoaded);
    // "Fake Engine 1.0 Deluxe" is cut before its first digit and loses the blank there, leaving
    // "Fake Engine".
    EXPECT_EQ(engine.GetLogo(kLogoSmall), LogoOfText("Fake Engine 100x55"));
    EXPECT_EQ(engine.GetSmallLogo(), LogoOfText("Fake Engine 100x55"));
    EXPECT_EQ(painter.calls, 1);

    const EngineLogo plain = LogoOfText("plain file");
    const EngineLogo medium = LogoOfText("medium file");
    std::ofstream(folder / "myengine.bmp", std::ios::binary)
        .write(reinterpret_cast<const char*>(plain.Bytes().data()), plain.Bytes().size());
    std::ofstream(folder / "myengine Medium.bmp", std::ios::binary)
        .write(reinterpret_cast<const char*>(medium.Bytes().data()), medium.Bytes().size());
    // No file carries the word for the large size, so the plain one serves; the medium size
    // prefers its own file.
    EXPECT_EQ(engine.GetLargeLogo(), plain);
    EXPECT_EQ(engine.GetLogo(kLogoMedium), medium);
    // The plain file now exists and would fit this size too, but the logo drawn earlier is kept.
    EXPECT_EQ(engine.GetLogo(kLogoSmall), LogoOfText("Fake Engine 100x55")); // made once
    EXPECT_TRUE(engine.GetLogo(0).IsEmpty());
    EXPECT_EQ(painter.calls, 1);

    SetEngineLogoPainter(nullptr);
    EXPECT_TRUE(engine.DrawNameLogo(kLogoLarge).IsEmpty());
}

struct LogoNameCase {
    const char* name;
    const char* engineName;
    const char* shown;
};

class LogoNames : public ::testing::TestWithParam<LogoNameCase> {};

TEST_P(LogoNames, CutBeforeTheFirstDigit) {
    // Blanks before the digit go as well. When the digit comes first the cut would leave nothing,
    // so "3Dchess 2" is shown whole.
    EXPECT_EQ(LogoNameText(GetParam().engineName), SString(GetParam().shown));
}

INSTANTIATE_TEST_SUITE_P(
    Names, LogoNames,
    ::testing::Values(LogoNameCase{"VersionAfterBlanks", "Stockfish  16", "Stockfish"},
                      LogoNameCase{"VersionJoined", "Glaurung2", "Glaurung"},
                      LogoNameCase{"WordsBeforeTheVersion", "Toga II 3.0", "Toga II"},
                      LogoNameCase{"NoDigit", "Fruit", "Fruit"},
                      LogoNameCase{"DigitFirst", "3Dchess 2", "3Dchess 2"},
                      LogoNameCase{"Empty", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Logo bytes are taken only when they look like a BMP file whose stated size fits them.
TEST(EngineLogoBytes, StatedSizeBoundsTheBytes) {
    EXPECT_EQ(LogoOfText("abc").Bytes().size(), 17u);
    std::vector<std::uint8_t> longer = LogoOfText("abc").Bytes();
    longer.push_back('x');
    // 18 bytes that state 17 are cut to 17, while stating 200 for the same bytes is refused below.
    EXPECT_EQ(EngineLogo(longer).Bytes().size(), 17u);
    std::vector<std::uint8_t> overstated = longer;
    overstated[2] = 200;
    EXPECT_TRUE(EngineLogo(overstated).IsEmpty());
    std::vector<std::uint8_t> notBmp = longer;
    notBmp[0] = 'X';
    EXPECT_TRUE(EngineLogo(notBmp).IsEmpty());
    EXPECT_TRUE(EngineLogo::FromResource(nullptr).IsEmpty());
    EXPECT_TRUE(EngineLogo::FromFile("/nonexistent/logo.bmp").IsEmpty());
}

// BMP bytes of the given length that state the given size.
std::vector<std::uint8_t> StatedBmp(std::size_t length, std::uint32_t stated) {
    // The size is stored low byte first at offsets 2 to 5, so 4 MiB, 0x400000, becomes 0, 0, 0x40,
    // 0. The length must be at least 6 for these writes to stay inside the vector.
    std::vector<std::uint8_t> bytes(length, 0);
    bytes[0] = 'B';
    bytes[1] = 'M';
    for (int i = 0; i < 4; ++i)
        bytes[2 + i] = static_cast<std::uint8_t>(stated >> (8 * i));
    return bytes;
}

// A logo is a BMP file header of 14 bytes at least and 4 MiB at most, in bytes, in a file and
// as a resource; each limit is tried at itself and one past it.
TEST(EngineLogoBytes, TheSizeLimitsHoldInBytesFilesAndResources) {
    constexpr std::size_t kMost = 4u << 20;
    const struct {
        const char* name;
        std::size_t length;
        std::uint32_t stated;
        bool taken;
    } cases[] = {
        {"TheHeaderAlone", 14, 14, true},
        {"ShorterThanTheHeader", 13, 13, false},
        {"StatingLessThanTheHeader", 14, 13, false},
        {"FourMebibytes", kMost, kMost, true},
        {"OneByteMore", kMost + 1, kMost + 1, false},
    };
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("ardenix-logo-" + std::to_string(getpid()) + ".bmp");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::uint8_t> bytes = StatedBmp(c.length, c.stated);
        // A refused logo is empty, so its expected size is 0 whatever it states.
        const std::size_t expected = c.taken ? c.stated : 0;
        EXPECT_EQ(EngineLogo(bytes).Bytes().size(), expected);
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        EXPECT_EQ(EngineLogo::FromFile(file.string()).Bytes().size(), expected);
        // A resource comes as a bare pointer without a length, so 13 bytes cannot be tried:
        // reading the header would run past their end.
        if (c.length >= 14)
            EXPECT_EQ(EngineLogo::FromResource(bytes.data()).Bytes().size(), expected);
    }
    std::filesystem::remove(file);
}

// The name is drawn for the three logo sizes only, each in its own box, and for no size
// outside them.
TEST_F(UCIEngineFromFile, TheNameIsDrawnOnlyForTheThreeLogoSizes) {
    RecordingLogoPainter painter;
    SetEngineLogoPainter(&painter);
    UCIEngine64 engine(SString((folder / "myengine").string().c_str()), SString(engineFile.c_str()),
                       AnsweredHandshake());
    ASSERT_EQ(engine.state, kEngineLoaded);
    EXPECT_TRUE(engine.DrawNameLogo(kLogoSmall - 1).IsEmpty());
    EXPECT_EQ(engine.DrawNameLogo(kLogoSmall), LogoOfText("Fake Engine 100x55"));
    EXPECT_EQ(engine.DrawNameLogo(kLogoLarge), LogoOfText("Fake Engine 180x100"));
    EXPECT_EQ(engine.DrawNameLogo(kLogoMedium), LogoOfText("Fake Engine 135x75"));
    EXPECT_TRUE(engine.DrawNameLogo(kLogoMedium + 1).IsEmpty());
    // Three calls for five requests: the sizes below kLogoSmall and above kLogoMedium were turned
    // away before reaching the painter.
    EXPECT_EQ(painter.calls, 3);
    SetEngineLogoPainter(nullptr);
}

} // namespace

// A reader routed to an inbox: its owner is woken when the search finishes, not by the line
// the engine reports while it thinks, which waits in the inbox until then; nothing reaches the
// user-interface thread. Routed back, the records come through the window again.
TEST_F(UCIEngineFromFile, ARoutedSearchWakesItsOwnerOnceItFinished) {
    // Replaces the fixture's engine file, and must come before the engine is built from it.
    std::ofstream(engineFile) << "[ENGINE]\nName=Fake\nFilename=" << ARDENIX_FAKE_UCI_ENGINE
                              << "\nParameter=thinking 200\n";
    UCIEngine64 engine(SString("/nonexistent/engine"), SString(engineFile.c_str()));
    ASSERT_EQ(engine.state, kEngineLoaded);
    engine.Start(16 * 1024, 0);
    ASSERT_TRUE(engine.WaitUntilReady(kAnswerMs));
    UciRecordLog log;
    engine.onMainlineEx = Link(&log, static_cast<Link::Function>(&UciRecordLog::OnMainline));
    engine.onSearchFinished = Link(&log, static_cast<Link::Function>(&UciRecordLog::OnFinished));
    engine.InstallCallbacks();
    // Lets messages already queued for the window drain before the route changes, so that they do
    // not mix with the records of the search.
    WaitPumpingMessages(50, false);

    EngineInbox inbox;
    const int index = engine.Reader().CallbackIndex();
    EngineMessageFilter::Get().Route(index, &inbox);
    EngineAnalyse request;
    request.options.mode = kSearchNodes;
    request.options.nodes = 1;
    engine.PostSearchRecord(request);
    ASSERT_TRUE(inbox.Wait(std::chrono::milliseconds(kAnswerMs)));
    // Runs the links on this thread before it returns, so the counts can be compared right away
    // without pumping.
    inbox.Deliver();
    EXPECT_EQ(log.finished, 1) << "the owner was woken before the search finished";
    EXPECT_EQ(log.firstMoves.size(), 1u);
    // Had a record also gone to the window, this pumping would deliver it and the log would hold a
    // second move.
    WaitPumpingMessages(20, false);
    EXPECT_EQ(log.firstMoves.size(), 1u) << "a routed record reached the user-interface thread";

    // The filter holds a pointer to the local inbox, so the route has to be taken back before the
    // inbox goes out of scope.
    EngineMessageFilter::Get().Route(index, nullptr);
    inbox.Deliver();
    engine.PostSearchRecord(request);
    ASSERT_TRUE(PumpUntilTrue([&] { return log.finished == 2; }));
    EXPECT_EQ(log.firstMoves.size(), 2u);
    // An inbox still empty after the second search shows that its records went by the window
    // alone.
    EXPECT_EQ(inbox.Size(), 0u);
}
