#include "platform/system/message.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

TEST(RegisteredMessage, SameNameGivesSameNumber) {
    const auto a = plat::RegisterWindowMessage("TestMessageA");
    const auto b = plat::RegisterWindowMessage("TestMessageB");
    EXPECT_GE(a, plat::FirstRegisteredMessage);
    EXPECT_LE(a, 0xFFFFu);
    EXPECT_NE(a, b);
    EXPECT_EQ(plat::RegisterWindowMessage("TestMessageA"), a);
    EXPECT_EQ(plat::RegisterWindowMessage("testmessagea"), a);
    EXPECT_EQ(plat::RegisterWindowMessage(""), 0u);
    EXPECT_EQ(plat::RegisterWindowMessage(nullptr), 0u);
}

// Registers new names until none is left; the exit code tells the first step that went wrong.
int FillTheMessageNumbers() {
    std::uint32_t last = 0;
    int names = 0;
    for (;; ++names) {
        const std::uint32_t number =
            plat::RegisterWindowMessage(("Filling" + std::to_string(names)).c_str());
        if (number == 0)
            break;
        if (last != 0 && number != last + 1)
            return 2;
        last = number;
    }
    if (last != 0xFFFF)
        return 3;
    // Names registered before keep their number; no new one gets any.
    if (plat::RegisterWindowMessage("FILLING0") == 0 ||
        plat::RegisterWindowMessage("OneNameMore") != 0)
        return 4;
    return 0;
}

// Every number from the first to 0xFFFF is handed out, the last one too, and then none: the
// filling runs in a child process, so that the test program's other tests still find numbers.
TEST(RegisteredMessageDeathTest, NumbersRunOutAfter0xFFFF) {
    EXPECT_EXIT(::_exit(FillTheMessageNumbers()), ::testing::ExitedWithCode(0), "");
}
