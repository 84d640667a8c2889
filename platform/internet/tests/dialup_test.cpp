// The dial-up helpers: hanging up asks only when told to and needs a Yes then.
#include "platform/internet/dialup.h"

#include <gtest/gtest.h>

namespace {

TEST(DialUpTest, HangingUpAsksOnlyWhenToldTo) {
    plat::DialUpConnection connection;
    EXPECT_EQ(connection.Dial(), plat::IsInternetConnected());
    int questions = 0;
    const auto no = [&] {
        ++questions;
        return false;
    };
    const auto yes = [&] {
        ++questions;
        return true;
    };
    EXPECT_FALSE(connection.HangUp(true, no));
    EXPECT_TRUE(connection.HangUp(true, yes));
    EXPECT_FALSE(connection.IsDialled());
    EXPECT_TRUE(connection.HangUp(false, no));
    EXPECT_EQ(questions, 2);
    EXPECT_FALSE(plat::HangUpAutodial(true, no));
    EXPECT_FALSE(plat::HangUpAutodial(true)) << "no one to answer counts as No";
    EXPECT_TRUE(plat::HangUpAutodial(false));
}

} // namespace
