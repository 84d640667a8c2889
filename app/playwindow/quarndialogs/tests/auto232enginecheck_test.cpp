// The main engine's set-up before a match against another computer: the average time per move
// of the level, the book's size and whether it can be written (read-only, or on a disc), the
// hash with its low bits cleared, and the questions asked of the user, each No ending the
// check, at the limits of the book's size and the hash from both sides, and none for a
// veteran engine with a book.
#include "app/playwindow/quarndialogs/auto232enginecheck.h"
#include "app/playwindow/quarndialogs/enginesetupreport.h"

#include "app/core/files/opticalmedium.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/openingsbook.h"
#include "app/engines/searchsettings.h"
#include "app/engines/tests/searchtesthelpers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using ChessEngine64::SearchSettings;
using Q = Auto232EngineQuestions;

// A book on a file of the test's folder.
class FileBook : public ChessEngine64::OpeningsBook {
public:
    explicit FileBook(std::string path) : path(std::move(path)) {}
    SString GetPath() const override { return SString(path.c_str()); }

private:
    std::string path;
};

class Auto232EngineCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("ardenix-engine-check-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder / "disc");
        // No optical medium unless a test mounts one.
        WriteMountTable({});
    }
    void TearDown() override {
        engine.book = nullptr;
        SetMountTableFile("");
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
        std::filesystem::remove_all(folder);
    }

    // A file of the size in the folder (or below it).
    std::string MakeFile(const std::string& name, std::size_t bytes) {
        const std::filesystem::path path = folder / name;
        std::ofstream(path, std::ios::binary) << std::string(bytes, 'b');
        return path.string();
    }
    void WriteMountTable(const std::vector<std::string>& discs) {
        const std::filesystem::path table = folder / "mounts";
        std::ofstream out(table);
        out << "/dev/root / ext4 rw 0 0\n";
        for (const std::string& disc : discs)
            out << "/dev/sr0 " << disc << " iso9660 ro 0 0\n";
        out.close();
        SetMountTableFile(table.string());
    }
    // The answers: each question recorded, Yes unless it is the one answered No.
    Q Answering(std::int32_t no = 0) {
        Q questions;
        questions.askYesNo = [this, no](std::int32_t message) {
            asked.push_back(message);
            return message != no;
        };
        questions.showError = [this](std::int32_t message) { errors.push_back(message); };
        return questions;
    }

    std::filesystem::path folder;
    ChessEngine64::EngineWrapper engine;
    SearchSettings level;
    std::vector<std::int32_t> asked;
    std::vector<std::int32_t> errors;
};

struct MoveTimeCase {
    const char* name;
    std::int32_t kind;
    TimeControl period;
    std::int32_t expectedMs;
};

class AverageMoveTimeTest : public ::testing::TestWithParam<MoveTimeCase> {};

TEST_P(AverageMoveTimeTest, PeriodTimeOverMovesPlusIncrementInTenths) {
    const MoveTimeCase& c = GetParam();
    SearchSettings level;
    level.Kind = c.kind;
    if (c.kind == ChessEngine64::kLevelPerMove)
        level.PerMovePeriod = c.period;
    else
        level.ActivePeriods[0] = c.period;
    EXPECT_EQ(EngineSetupReport::AverageMoveTime(level), c.expectedMs);
}

// Periods count hundredths: 2 h for 40 moves is 180 s a move; 5 min for the game counts 60
// moves (5 s) plus a 2 s increment; 1234 hundredths in 1 move cut to 12.3 s.
INSTANTIATE_TEST_SUITE_P(
    Levels, AverageMoveTimeTest,
    ::testing::Values(
        MoveTimeCase{"Tournament", 1, {720000, 0, 40, TimeControl::Tournament}, 180000},
        MoveTimeCase{"BlitzWithIncrement", 1, {30000, 200, 1000, TimeControl::Blitz}, 7000},
        MoveTimeCase{"SixHundredMovesCountAsThey", 1, {60000, 0, 600, 1}, 1000},
        MoveTimeCase{"CutToTenths", 1, {1234, 0, 1, TimeControl::Tournament}, 12300},
        MoveTimeCase{"NoMovesIsOneMove", 1, {500, 0, 0, TimeControl::Blitz}, 5000},
        MoveTimeCase{"SecondsPerMove", 4, {300, 0, 1, TimeControl::FixedPerMove}, 3000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Auto232EngineCheckTest, ReportReadsBookFileAndHash) {
    FileBook book(MakeFile("main.rzb", 250000));
    engine.book = &book;
    engine.hashSize = 0x10000 + 0x3FF;
    level.ActivePeriods[0] = {720000, 0, 40, TimeControl::Tournament};
    const EngineSetupReport report(engine, level);
    EXPECT_TRUE(report.usesBook);
    EXPECT_TRUE(report.bookWritable);
    EXPECT_EQ(report.bookSize, 250000);
    EXPECT_EQ(report.hash, 0x10000u);
    EXPECT_EQ(report.averageMoveMs, 180000);

    engine.bookSwitch = false;
    EXPECT_FALSE(EngineSetupReport(engine, level).usesBook);
}

TEST_F(Auto232EngineCheckTest, BookOnDiscOrReadOnlyCannotBeWritten) {
    FileBook onDisc(MakeFile("disc/main.rzb", 10));
    engine.book = &onDisc;
    EXPECT_TRUE(EngineSetupReport(engine, level).bookWritable);
    WriteMountTable({(folder / "disc").string()});
    EXPECT_FALSE(EngineSetupReport(engine, level).bookWritable);

    FileBook readOnly(MakeFile("readonly.rzb", 10));
    std::filesystem::permissions(folder / "readonly.rzb", std::filesystem::perms::owner_read);
    engine.book = &readOnly;
    if (::geteuid() != 0) // the superuser writes every file
        EXPECT_FALSE(EngineSetupReport(engine, level).bookWritable);

    FileBook missing((folder / "none.rzb").string());
    engine.book = &missing;
    const EngineSetupReport report(engine, level);
    EXPECT_FALSE(report.bookWritable);
    EXPECT_EQ(report.bookSize, 0);
}

TEST_F(Auto232EngineCheckTest, WithoutEngineAnErrorAndNoQuestion) {
    EXPECT_FALSE(CheckAuto232Engine(nullptr, level, Answering()));
    EXPECT_EQ(errors, std::vector<std::int32_t>{Q::kMsgNoEngine});
    EXPECT_TRUE(asked.empty());
}

TEST_F(Auto232EngineCheckTest, WithoutBookOneQuestionDecides) {
    EXPECT_TRUE(CheckAuto232Engine(&engine, level, Answering()));
    EXPECT_EQ(asked, std::vector<std::int32_t>{Q::kMsgNoBook});
    asked.clear();
    EXPECT_FALSE(CheckAuto232Engine(&engine, level, Answering(Q::kMsgNoBook)));
    EXPECT_TRUE(errors.empty());
}

TEST_F(Auto232EngineCheckTest, WeakBookAndHashAskEachAndNoEndsTheCheck) {
    // A small read-only book on a disc, a hash of 4 KB below 180000 ms a move.
    FileBook book(MakeFile("disc/small.rzb", 1000));
    WriteMountTable({(folder / "disc").string()});
    engine.book = &book;
    engine.hashSize = 0x1000;
    level.ActivePeriods[0] = {720000, 0, 40, TimeControl::Tournament};
    const std::vector<std::int32_t> all = {Q::kMsgBookNotWritable, Q::kMsgSmallBook,
                                           Q::kMsgSmallHash};
    EXPECT_TRUE(CheckAuto232Engine(&engine, level, Answering()));
    EXPECT_EQ(asked, all);
    for (std::size_t no = 0; no < all.size(); ++no) {
        asked.clear();
        EXPECT_FALSE(CheckAuto232Engine(&engine, level, Answering(all[no])));
        EXPECT_EQ(asked, std::vector<std::int32_t>(all.begin(), all.begin() + no + 1));
    }

    // A large writable book and a large hash: nothing to ask.
    FileBook large(MakeFile("large.rzb", 200000));
    WriteMountTable({});
    engine.book = &large;
    engine.hashSize = 0x8400;
    asked.clear();
    EXPECT_TRUE(CheckAuto232Engine(&engine, level, Answering()));
    EXPECT_TRUE(asked.empty());
}

// The set-up's limits from both sides, each with a writable book: below 200000 bytes a book is
// small; a hash of at most 32 KB is too small when it counts fewer bytes than the level's
// milliseconds a move (25600 ms a move is 2560 hundredths in each of 40 moves).
struct SetUpCase {
    const char* name;
    std::size_t bookBytes;
    std::uint32_t hash;
    std::int32_t hundredthsAMove;
    std::vector<std::int32_t> asked;
};

class Auto232SetUpLimits : public Auto232EngineCheckTest,
                           public ::testing::WithParamInterface<SetUpCase> {};

TEST_P(Auto232SetUpLimits, AskAtTheLimitOnlyOnTheirSide) {
    const SetUpCase& c = GetParam();
    FileBook book(MakeFile("book.rzb", c.bookBytes));
    engine.book = &book;
    engine.hashSize = c.hash;
    level.ActivePeriods[0] = {c.hundredthsAMove * 40, 0, 40, TimeControl::Tournament};
    EXPECT_TRUE(CheckAuto232Engine(&engine, level, Answering()));
    EXPECT_EQ(asked, c.asked);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, Auto232SetUpLimits,
    ::testing::Values(SetUpCase{"BookOneByteShort", 199999, 0x10000, 18000, {Q::kMsgSmallBook}},
                      SetUpCase{"BookAtItsSize", 200000, 0x10000, 18000, {}},
                      SetUpCase{
                          "HashAtTheLargestChecked", 200000, 0x8000, 18000, {Q::kMsgSmallHash}},
                      SetUpCase{"HashAboveTheLargestChecked", 200000, 0x8400, 18000, {}},
                      SetUpCase{"HashBelowTheMoveTime", 200000, 0x6400, 2570, {Q::kMsgSmallHash}},
                      SetUpCase{"HashAsTheMoveTime", 200000, 0x6400, 2560, {}},
                      SetUpCase{"HashAboveTheMoveTime", 200000, 0x6400, 2550, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A veteran engine with a book is asked nothing about the book or the hash, however weak they
// are; another engine of the same set-up is asked each question.
TEST_F(Auto232EngineCheckTest, AVeteranWithABookIsAskedNothingElse) {
    FileBook book(MakeFile("disc/small.rzb", 1000));
    WriteMountTable({(folder / "disc").string()});
    engine.book = &book;
    engine.hashSize = 0x1000;
    level.ActivePeriods[0] = {720000, 0, 40, TimeControl::Tournament};
    searchtest::RecordingEngine named("Ardenix 3.1");
    engine.SetEngine(&named);
    EXPECT_TRUE(CheckAuto232Engine(&engine, level, Answering()));
    EXPECT_TRUE(asked.empty());
    named.name = SString("Ardenix 2.1");
    EXPECT_TRUE(CheckAuto232Engine(&engine, level, Answering()));
    EXPECT_EQ(asked, (std::vector<std::int32_t>{Q::kMsgBookNotWritable, Q::kMsgSmallBook,
                                                Q::kMsgSmallHash}));
    engine.SetEngine(nullptr);
}

TEST(Auto232VeteranEngineTest, NamesBeginningAsTheVeterans) {
    EXPECT_TRUE(Q::IsVeteranEngine(SString("Ardenix 1.2")));
    EXPECT_TRUE(Q::IsVeteranEngine(SString("Ardenix 3")));
    EXPECT_TRUE(Q::IsVeteranEngine(SString("Ardenix 4")));
    EXPECT_FALSE(Q::IsVeteranEngine(SString("Ardenix 2")));
    EXPECT_FALSE(Q::IsVeteranEngine(SString("Ardenix")));
    EXPECT_FALSE(Q::IsVeteranEngine(SString("Stockfish 16")));
}

} // namespace
