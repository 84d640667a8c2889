// The adapter with a driver loaded: events raised on the driver's own thread reach the adapter
// only through the user-interface thread's queue; starting, stopping and the driver's folder;
// and the real driver end to end against a scripted board on a pseudo-terminal.
#include "app/game/eboard/dgtboard.h"
#include "app/game/eboard/tests/eboardtesthelpers.h"
#include "common/testing/generouswait.h"
#include "dgtdriver/protocol/dgtboardtracker.h"
#include "dgtdriver/protocol/dgtmessagereader.h"
#include "platform/serial/serialport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using ardenix_testing::PumpUntil;

using RaiseFunction = void (*)(int, const char*);
using CountFunction = int (*)();
using TextOutFunction = void (*)(char*, int);

// Slots of the fake driver's callbacks.
constexpr int kScanSlot = 1;
constexpr int kResultSlot = 4;
constexpr int kNewGameSlot = 5;
constexpr int kWhiteMoveSlot = 6;

// Stops the program's adapter and waits until it is gone.
void StopAndWait() {
    // The stop leaves the object to be deleted later through the message queue, so the queue has
    // to be pumped. A test that ended sooner would destroy the kernel to which the adapter still
    // points.
    StopElectronicBoard();
    ASSERT_TRUE(PumpUntil([] { return !ElectronicBoardExists(); }));
}

// Runs the program's one adapter on the fake driver, whose exported functions raise events and
// tell what the adapter sent. TearDown stops the adapter before the members go, because it points
// to the fixture's kernel.
class FakeDriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SetElectronicBoardDriverFolder(ARDENIX_FAKE_DGT_FOLDER));
        StartElectronicBoard(std::make_unique<DGTBoard>(&kernel));
        ASSERT_TRUE(IsElectronicBoardOf(&kernel));
        raise = reinterpret_cast<RaiseFunction>(GetElectronicBoard()->FindEntry("FakeDgtRaise"));
        ASSERT_NE(raise, nullptr);
    }
    void TearDown() override {
        if (ElectronicBoardExists())
            StopAndWait();
    }
    // The name must be that of an exported function that takes nothing and returns int; the cast
    // cannot check this.
    int Count(const char* name) {
        return reinterpret_cast<CountFunction>(GetElectronicBoard()->FindEntry(name))();
    }
    std::string Text(const char* name) {
        char buffer[256];
        reinterpret_cast<TextOutFunction>(GetElectronicBoard()->FindEntry(name))(buffer,
                                                                                 sizeof buffer);
        return buffer;
    }

    TestKernel kernel;
    RaiseFunction raise = nullptr;
};

TEST_F(FakeDriverTest, EventsFromTheDriversThreadWaitForTheUserInterfaceThread) {
    EXPECT_EQ(Count("FakeDgtShowCalls"), 1) << "the dialog is shown once at the start";
    // The new game has to come first, because a new adapter is in set-up mode and waits for
    // pieces. Nothing has been pumped when the length is first checked, so both events are still
    // in the queue.
    raise(kNewGameSlot, nullptr);
    raise(kWhiteMoveSlot, "Pe2Pe4");
    EXPECT_EQ(kernel.LineLength(), 0) << "nothing touches the kernel on the driver's thread";
    ASSERT_TRUE(PumpUntil([this] { return kernel.LineLength() == 1; }));
    EXPECT_FALSE(GetElectronicBoard()->IsSetupMode());
}

TEST_F(FakeDriverTest, ASecondStartDoesNothingAndStoppingIgnoresLaterEvents) {
    // The query identifies an adapter by its kernel, so a second kernel is needed to tell which of
    // the two adapters runs.
    TestKernel other;
    StartElectronicBoard(std::make_unique<DGTBoard>(&other));
    EXPECT_TRUE(IsElectronicBoardOf(&kernel));
    EXPECT_FALSE(IsElectronicBoardOf(&other));

    raise(kNewGameSlot, nullptr);
    // With the new game delivered, the adapter is ready for moves. That e2e4 is missing in the end
    // is then due to the stop and not to set-up mode.
    PumpPending();
    raise(kWhiteMoveSlot, "Pe2Pe4"); // queued before the stop
    StopElectronicBoard();
    EXPECT_TRUE(ElectronicBoardExists()) << "deleted later, on the user-interface thread";
    // Between the stop and the deletion the two queries differ: the object exists but no longer
    // serves the kernel.
    EXPECT_FALSE(IsElectronicBoardOf(&kernel));
    ASSERT_TRUE(PumpUntil([] { return !ElectronicBoardExists(); }));
    EXPECT_EQ(kernel.LineLength(), 0) << "the stopped adapter took no move";
}

TEST_F(FakeDriverTest, RefreshWritesThePositionAndThePlayAdapterShowsTheResultOnTheClock) {
    kernel.Play({"e2e4"});
    RefreshElectronicBoard(&kernel);
    EXPECT_EQ(Text("FakeDgtLastPosition"),
              "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1");
    // The first adapter must be gone, since a start does nothing while one exists.
    StopAndWait();

    FakePlayKernel play;
    play.result = 1;
    StartElectronicBoard(std::make_unique<PlayDGTBoard>(&kernel, &play));
    // This refresh comes before any clock message, so the count of 0 below shows that a refresh
    // ends a message only when one is up.
    RefreshElectronicBoard(&kernel);
    EXPECT_EQ(Count("FakeDgtEndDisplayCalls"), 0) << "no message to end";
    ElectronicBoardGameEnded(&kernel);
    // The clock shows a draw in the short form, which ReadResult would not accept as a result.
    EXPECT_EQ(Text("FakeDgtLastClockMessage"), "1/2");
    EXPECT_EQ(Text("FakeDgtLastClocks"), "0:04:58 0:04:59 0") << "reset: no clock runs";
    RefreshElectronicBoard(&kernel);
    // Black is to move after e2e4, hence the 2 at the end.
    EXPECT_EQ(Text("FakeDgtLastClocks"), "0:04:58 0:04:59 2") << "Black's clock runs";
    EXPECT_EQ(Count("FakeDgtEndDisplayCalls"), 1) << "the result message ends first";
    RefreshElectronicBoard(&kernel);
    EXPECT_EQ(Count("FakeDgtEndDisplayCalls"), 1) << "and only once";
}

TEST(DGTBoardStartTest, NoDriverNoAdapterAndOnlyAbsoluteFolders) {
    EXPECT_FALSE(SetElectronicBoardDriverFolder("relative/Devices"));
    ASSERT_TRUE(SetElectronicBoardDriverFolder("/nonexistent-ardenix-driver-folder"));
    TestKernel kernel;
    StartElectronicBoard(std::make_unique<DGTBoard>(&kernel));
    EXPECT_FALSE(IsElectronicBoardOf(&kernel));
    // Even an adapter that finds no driver is deleted through the queue, so the test must wait
    // before it starts anything else.
    ASSERT_TRUE(PumpUntil([] { return !ElectronicBoardExists(); }));
    // The port is the same in all three queries, so the answers differ only through the folder and
    // the flag.
    EXPECT_FALSE(IsElectronicBoardAvailable("/dev/ttyUSB0", false));

    ASSERT_TRUE(SetElectronicBoardDriverFolder(ARDENIX_FAKE_DGT_FOLDER));
    EXPECT_TRUE(IsElectronicBoardAvailable("/dev/ttyUSB0", false));
    EXPECT_FALSE(IsElectronicBoardAvailable("/dev/ttyUSB0", true))
        << "the device host drives the board itself";
}

// The real driver on the device side of a pseudo-terminal; the test plays the board.
class RealDriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(board.Open());
        ASSERT_TRUE(SetElectronicBoardDriverFolder(ARDENIX_DGT_DRIVER_FOLDER));
        // The order matters: the terminal has a path only once it is open, and the path must be in
        // the settings before the adapter starts its driver.
        kernel.settings.electronicBoardPort = board.DevicePath().c_str();
        StartElectronicBoard(std::make_unique<DGTBoard>(&kernel));
        ASSERT_TRUE(IsElectronicBoardOf(&kernel));
        dgt::BoardTracker::StartSquares(squares);
    }
    void TearDown() override {
        if (ElectronicBoardExists())
            StopAndWait();
    }
    void Send(const std::vector<std::uint8_t>& bytes) {
        ASSERT_TRUE(board.Write(bytes.data(), bytes.size()));
    }
    // Counts from a8 = 0 to h1 = 63: e2 gives ('8' - '2') * 8 + 4 = 52.
    static int Index(const char* square) { return ('8' - square[1]) * 8 + (square[0] - 'a'); }
    // Lifts the piece and puts it on the target, as a player's hand does.
    void HandMove(const char* from, const char* to) {
        const std::uint8_t piece = squares[Index(from)];
        squares[Index(from)] = 0;
        squares[Index(to)] = piece;
        // The from square is emptied first, so for a moment the driver sees a board without the
        // piece, as with a real hand.
        Send(dgt::EncodeFieldUpdate(Index(from), 0));
        Send(dgt::EncodeFieldUpdate(Index(to), piece));
    }

    plat::PseudoTerminal board;
    TestKernel kernel;
    // What stands on the scripted board, in the driver's piece codes. HandMove keeps it in step
    // with the updates it sends, so that a later move picks up the right piece.
    std::uint8_t squares[64];
};

TEST_F(RealDriverTest, AGameOnTheBoardEndToEnd) {
    std::uint8_t hello[8] = {};
    // The driver speaks first. The buffer has room for more than three bytes, so that a longer
    // greeting could show.
    ASSERT_EQ(board.Read(hello, sizeof hello, ardenix_testing::kGenerousWaitMs), 3);
    EXPECT_EQ(hello[0], dgt::kSendReset);
    EXPECT_EQ(hello[1], dgt::kSendBoard);
    EXPECT_EQ(hello[2], dgt::kSendUpdateBoard);

    // Without a move in the line the wait below would succeed at once, before the board dump had
    // been handled.
    kernel.Play({"d2d4"});
    Send(dgt::EncodeBoardDump(squares));
    ASSERT_TRUE(PumpUntil([this] { return kernel.LineLength() == 0; }))
        << "the start position on the board is a new game";

    HandMove("e2", "e4");
    ASSERT_TRUE(PumpUntil([this] { return kernel.GetCurrentPly() == 1; }));

    // Lift noise: a piece lifted and put back.
    Send(dgt::EncodeFieldUpdate(Index("g8"), 0));
    Send(dgt::EncodeFieldUpdate(Index("g8"), 9));
    kernel.Play({"e7e5"}); // the engine answers in the program ...
    RefreshElectronicBoard(&kernel);
    HandMove("e7", "e5"); // ... and the user carries the move out on the board
    HandMove("g1", "f3");
    // e2e4, e7e5 and g1f3 make ply 3. The kernel already had e7e5, so the hand moves add only
    // g1f3.
    ASSERT_TRUE(PumpUntil([this] { return kernel.GetCurrentPly() == 3; }));
    EXPECT_EQ(kernel.LineLength(), 3) << "the engine's move was not added twice";

    HandMove("f3", "g1"); // taken back on the board
    ASSERT_TRUE(PumpUntil([this] { return kernel.GetCurrentPly() == 2; }));

    Send(dgt::EncodeClockTimes(300, 3600));
    Send({0x8E, 0x00, 0x07, 0x01}); // a damaged reply in between
    HandMove("b1", "c3");
    ASSERT_TRUE(PumpUntil([this] { return kernel.GetCurrentPly() == 3; }));
    // Ply 3 was reached before with g1f3, so only the target square shows that b1c3 has taken its
    // place.
    EXPECT_EQ(kernel.GetLastMove().to, MoveOf("b1c3").to);
}

} // namespace
