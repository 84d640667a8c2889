// The mate-search plug-in as the program runs it: the runner loads the built module from the
// engine folder by its absolute path, hands it a mate problem of the fixtures through the
// shared search record, and the plug-in's reports come back as replies dispatched on this
// thread.
#include "app/core/data/byteorder.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/engines/engine32.h"
#include "app/engines/loadedenginemanager.h"
#include "app/engines/ranklet32.h"
#include "app/engines/runnerenginethread.h"
#include "app/engines/tests/scratchengines.h"
#include "app/engines/thinkdata.h"
#include "common/testing/generouswait.h"
#include "common/testing/pumpmessages.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using ardenix_testing::PumpUntil;
using byteorder::PutLE32;
using ChessEngine64::ThinkData32;

namespace solvanerunnertest {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The search kind written into the task, then two byte offsets into the reply: a 16-bit solution
// count and, right behind it, the first solution's moves as from and to squares.
constexpr std::int16_t kDirectMate = 3;
constexpr std::size_t kSolutionCount = 9062;
constexpr std::size_t kSolutionMoves = 9064;
// Long enough for a mate in 2 in a sanitizer build.
constexpr int kSolveTimeoutMs = ardenix_testing::kGenerousWaitMs;

void Put16(Bytes& record, std::size_t at, int value) {
    record[at] = static_cast<std::uint8_t>(value & 0xFF);
    record[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

// The cast to 16 bits restores the sign: bytes FF FF read as -1, not 65535.
int Get16(const Bytes& record, std::size_t at) {
    return static_cast<std::int16_t>(record[at] | record[at + 1] << 8);
}

// The first FEN of a PGN file of the fixtures.
std::string FirstFen(const std::string& file) {
    std::ifstream in(std::string(ARDENIX_SOURCE_DIR) + "/testdata/pgn/" + file);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("[FEN \"", 0) == 0)
            return line.substr(6, line.rfind('"') - 6);
    // A missing file ends here too, since the loop then reads no line; the test's comparison with
    // the expected FEN catches the empty text.
    return {};
}

// A direct-mate task of the search record from a FEN (board, side, castling rights), searched
// to a depth in plies.
Bytes MateTask(const std::string& fen, int plies) {
    Bytes record(Engine32::kSearchRecordBytes, 0);
    // The record opens with its own size in four bytes, low byte first; whatever is not set below
    // stays zero.
    PutLE32(record.data(), Engine32::kSearchRecordBytes);
    std::istringstream fields(fen);
    std::string placement, side, castling;
    fields >> placement >> side >> castling;
    const std::string letters = "kqnbrp";
    // FEN lists the board from rank 8 down and from file a on, so reading starts at rank index 7,
    // file 0.
    int rank = 7;
    int file = 0;
    for (const char c : placement) {
        if (c == '/') {
            --rank;
            file = 0;
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            file += c - '0';
        } else {
            // The place in the letter list plus one is the piece kind: k 1, q 2, n 3, b 4, r 5, p
            // 6. Black adds 8, so a white knight is 3 and a black one 11.
            const auto kind = letters.find(static_cast<char>(std::tolower(c))) + 1;
            const int colour = std::islower(static_cast<unsigned char>(c)) ? 8 : 0;
            // Squares count up the files: file * 8 + rank, so d5 is 3 * 8 + 4 = 28.
            record[ThinkData32::kBoard + file * 8 + rank] =
                static_cast<std::uint8_t>(kind + colour);
            ++file;
        }
    }
    record[ThinkData32::kSide] = side == "b" ? 1 : 0;
    // Each right is a bit of its own, so "KQkq" gives 2 + 1 + 8 + 4 = 15 and "-" leaves 0.
    for (const char c : castling)
        record[ThinkData32::kRights] |= c == 'K'   ? 2
                                        : c == 'Q' ? 1
                                        : c == 'k' ? 8
                                        : c == 'q' ? 4
                                                   : 0;
    Put16(record, ThinkData32::kSearchKind, kDirectMate);
    Put16(record, ThinkData32::kDepth, plies);
    return record;
}

// Keeps the last search-state reply.
class LastReply : public LinkHdl {
public:
    // A call without a reply is still counted but leaves the record kept before, so one class
    // serves both the state link and the finished link.
    long Take(void* reply) {
        ++count;
        if (reply)
            record = static_cast<RunnerReply*>(reply)->recordData;
        return 1;
    }
    Link Make() { return Link(this, static_cast<Link::Function>(&LastReply::Take)); }
    int count = 0;
    Bytes record;
};

class Solvane210Runner : public ::testing::Test {
protected:
    void SetUp() override {
        // The recording service is in place before the manager is made, so that message boxes from
        // loading are collected instead of shown.
        previousUi = plat::SetUiService(&ui);
        LoadedEngineManager::Folders folders = scratch.Folders();
        folders.programEngine = fs::path(ARDENIX_MATE_PLUGIN).parent_path().c_str();
        scratch.Make(folders);
    }
    void TearDown() override {
        // The manager goes first, while the recording service is still set: quitting its engines
        // may still report something.
        scratch.manager.reset();
        plat::SetUiService(previousUi);
    }

    FeedBackManager feedback;
    plat::RecordingUiService ui;
    plat::UiService* previousUi = nullptr;
    enginetest::ScratchEngineFolders scratch{"solvane"};
};

TEST_F(Solvane210Runner, SolvesAMateInTwoOfTheFixtures) {
    std::int32_t status = -1;
    const int index = scratch.manager->LoadEngine32(nullptr, SString(ARDENIX_MATE_PLUGIN),
                                                    SString(), status, 1024);
    ASSERT_GE(index, 0);
    Engine32* engine = scratch.manager->GetEngine(index)->AsEngine32();
    ASSERT_NE(engine, nullptr);
    // Readiness arrives as a reply dispatched on this thread, so the wait has to keep messages
    // flowing; a plain sleep would never see it.
    ASSERT_TRUE(PumpUntil([&] { return engine->ready; }));
    EXPECT_EQ(engine->state, kEngineLoaded);
    EXPECT_EQ(engine->GetName(), SString("Solvane 2.1"));
    EXPECT_EQ(engine->infoFlags & 0xF00u, 0xF00u) << "mates, selfmates and helpmates";

    LastReply state;
    LastReply finished;
    // Both links are set before the search is sent, so that no reply can arrive without a
    // receiver.
    engine->onSearchState = state.Make();
    engine->onSearchFinished = finished.Make();
    const std::string fen = FirstFen("pychess_mate_in_2.pgn");
    ASSERT_EQ(fen, "r2qkb1r/pp2nppp/3p4/2pNN1B1/2BnP3/3P4/PPP2PPP/R2bK2R w KQkq - 1 0");
    // A mate in n takes 2n - 1 plies, as the defender's last reply is missing: for n = 2, White,
    // Black, White, 3 plies.
    engine->SendSearch(MateTask(fen, 2 * 2 - 1));
    ASSERT_TRUE(PumpUntil([&] { return finished.count > 0; }, kSolveTimeoutMs));
    // The size is asserted before the fixed offsets above 9000 are read, which would otherwise run
    // past a short or empty record.
    ASSERT_GE(state.record.size(), RunnerEngineThread::kReplyBytes);
    EXPECT_EQ(Get16(state.record, kSolutionCount), 1);
    // 1. Nf6+ (d5-f6).
    EXPECT_EQ(state.record[kSolutionMoves], 3 * 8 + 4);
    EXPECT_EQ(state.record[kSolutionMoves + 1], 5 * 8 + 5);
    EXPECT_TRUE(ui.boxes.empty());
}

} // namespace
} // namespace solvanerunnertest
