// The DGT driver's thread on a board at a pseudo-terminal: it greets the board and hands on its
// events; when the board is unplugged the thread ends and says so, and a board plugged in again
// is read by a new thread.
#include "dgtdriver/dgtdriverthread.h"

#include "common/testing/generouswait.h"
#include "dgtdriver/protocol/dgtmessagereader.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace {

constexpr auto kBoardWait = ardenix_testing::kGenerousWait;

bool WaitUntil(const std::function<bool()>& condition) {
    const auto end = std::chrono::steady_clock::now() + kBoardWait;
    while (!condition() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return condition();
}

// Reads the driver's greeting: reset, the whole board, the updates.
bool Greeted(plat::PseudoTerminal& board) {
    std::uint8_t hello[8] = {};
    return board.Read(hello, sizeof hello, ardenix_testing::kGenerousWaitMs) == 3 &&
           hello[0] == dgt::kSendReset;
}

TEST(DgtDriverThreadTest, AnUnpluggedBoardEndsTheThreadAndABoardPluggedInAgainIsRead) {
    std::atomic<int> events{0};
    DgtDriverThread thread([&events](const dgt::Event&) { ++events; });
    auto board = std::make_unique<plat::PseudoTerminal>();
    ASSERT_TRUE(board->Open());
    ASSERT_TRUE(thread.Start(board->DevicePath()));
    EXPECT_TRUE(thread.IsRunning());
    EXPECT_FALSE(thread.Start(board->DevicePath())) << "one thread at a time";
    ASSERT_TRUE(Greeted(*board));

    board.reset();
    ASSERT_TRUE(WaitUntil([&thread] { return !thread.IsRunning(); }))
        << "the thread of an unplugged board ended";

    plat::PseudoTerminal again;
    ASSERT_TRUE(again.Open());
    ASSERT_TRUE(thread.Start(again.DevicePath()));
    EXPECT_TRUE(thread.IsRunning());
    ASSERT_TRUE(Greeted(again));
    std::uint8_t squares[64] = {};
    dgt::BoardTracker::StartSquares(squares);
    const std::vector<std::uint8_t> dump = dgt::EncodeBoardDump(squares);
    ASSERT_TRUE(again.Write(dump.data(), dump.size()));
    // A thread that ended instead of reading fails at once, not at the ceiling.
    ASSERT_TRUE(WaitUntil([&] { return events > 0 || !thread.IsRunning(); }));
    EXPECT_GT(events, 0) << "the board's events arrive";
    thread.Stop();
    EXPECT_FALSE(thread.IsRunning());
}

// A board that stays silent for several of the thread's read slices (a board nobody touches)
// is still the thread's: the thread reads on and hands on the events of its next message.
TEST(DgtDriverThreadTest, ASilentBoardIsReadOn) {
    std::atomic<int> events{0};
    DgtDriverThread thread([&events](const dgt::Event&) { ++events; });
    plat::PseudoTerminal board;
    ASSERT_TRUE(board.Open());
    ASSERT_TRUE(thread.Start(board.DevicePath()));
    ASSERT_TRUE(Greeted(board));
    // Five read slices of 50 ms pass without a byte.
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    EXPECT_TRUE(thread.IsRunning()) << "the thread ended on a silent board";
    std::uint8_t squares[64] = {};
    dgt::BoardTracker::StartSquares(squares);
    const std::vector<std::uint8_t> dump = dgt::EncodeBoardDump(squares);
    ASSERT_TRUE(board.Write(dump.data(), dump.size()));
    ASSERT_TRUE(WaitUntil([&] { return events > 0 || !thread.IsRunning(); }));
    EXPECT_GT(events, 0);
    thread.Stop();
}

// A line that does not open starts no thread: the driver tells the program that no board is
// there.
TEST(DgtDriverThreadTest, ALineThatDoesNotOpenStartsNoThread) {
    DgtDriverThread thread([](const dgt::Event&) {});
    EXPECT_FALSE(thread.Start("/dev/no-such-board"));
    EXPECT_FALSE(thread.IsRunning());
}

} // namespace
