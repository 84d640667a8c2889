// The product kernel's electronic board: the board command gives it the product's adapter.
#include "app/game/eboard/playquarndgtboard.h"
#include "app/play/quarn/tests/quarntesthelpers.h"

#include <gtest/gtest.h>

namespace {

using QuarnBoardDeviceTest = quarntest::QuarnKernelTest;

TEST_F(QuarnBoardDeviceTest, TheProductKernelMakesTheProductsAdapter) {
    ASSERT_TRUE(SetElectronicBoardDriverFolder("/nonexistent-ardenix-driver-folder"));
    kernel->UpdateElectronicBoard();
    // Without a driver the adapter stops at once and is deleted on the next messages.
    EXPECT_NE(dynamic_cast<PlayQuarnDGTBoard*>(GetElectronicBoard()), nullptr);
    EXPECT_FALSE(IsElectronicBoardOf(kernel.get()));
    DeleteElectronicBoard();
    EXPECT_FALSE(ElectronicBoardExists());
}

} // namespace
