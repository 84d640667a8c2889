#include "platform/system/message.h"

#include <gtest/gtest.h>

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
