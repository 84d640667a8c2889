// The driver keeps calling the callbacks it was given after the program's adapter is gone: with
// no adapter every callback answers 0 and reaches nothing, whatever the driver sends.
#include "app/game/eboard/dgtboard.h"
#include "app/game/eboard/tests/eboardtesthelpers.h"
#include "platform/system/sharedlibrary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

using ardenix_testing::PumpUntil;
using RaiseAnswerFunction = std::int32_t (*)(int, const char*);

// What the driver sends through each of its thirteen registrations (status first).
struct DriverEvent {
    int slot;
    const char* text;
};
constexpr DriverEvent kEvents[] = {
    {0, "status"},    {1, "rnbqkbnrpppppppp32PPPPPPPPRNBQKBNR"},
    {2, "0:04:59"},   {3, "0:04:58"},
    {4, "1-0"},       {5, nullptr},
    {6, "Pe2Pe4"},    {7, "Pe7Pe5"},
    {8, nullptr},     {9, nullptr},
    {10, nullptr},    {11, "rnbqkbnr"},
    {12, "rnbqkbnr"},
};

TEST(DGTBoardNoInstanceTest, EveryCallbackAnswersZeroAndReachesNothing) {
    ASSERT_TRUE(SetElectronicBoardDriverFolder(ARDENIX_FAKE_DGT_FOLDER));
    // The test holds the driver too, as a driver whose thread outlives the adapter would.
    plat::SharedLibrary driver;
    ASSERT_TRUE(driver.Load(
        (std::filesystem::path(ARDENIX_FAKE_DGT_FOLDER) / DGTBoard::kDriverFile).string()));
    auto raise = reinterpret_cast<RaiseAnswerFunction>(driver.Find("FakeDgtRaiseAnswer"));
    ASSERT_NE(raise, nullptr);

    TestKernel kernel;
    StartElectronicBoard(std::make_unique<DGTBoard>(&kernel));
    ASSERT_TRUE(IsElectronicBoardOf(&kernel));
    // With the adapter the driver's move reaches the kernel.
    EXPECT_EQ(raise(5, nullptr), 0);
    EXPECT_EQ(raise(6, "Pe2Pe4"), 0);
    ASSERT_TRUE(PumpUntil([&] { return kernel.LineLength() == 1; }));

    DeleteElectronicBoard();
    ASSERT_TRUE(PumpUntil([] { return !ElectronicBoardExists(); }));
    ASSERT_EQ(GetElectronicBoard(), nullptr);
    for (const DriverEvent& event : kEvents)
        EXPECT_EQ(raise(event.slot, event.text), 0) << "slot " << event.slot;
    PumpPending();
    EXPECT_EQ(kernel.LineLength(), 1) << "no event reached the kernel";
    EXPECT_FALSE(ElectronicBoardExists());
    EXPECT_EQ(NotifyElectronicBoard(&kernel), 0);
}

} // namespace
