#include "platform/network/reachability.h"

#include <gtest/gtest.h>

namespace {

TEST(Reachability, OnlyAKnownLossOfTheInternetCountsAsOffline) {
    struct Case {
        plat::Reachability reachability;
        bool internet;
    };
    for (const Case& c :
         {Case{plat::Reachability::Unknown, true}, Case{plat::Reachability::Disconnected, false},
          Case{plat::Reachability::Local, false}, Case{plat::Reachability::Site, false},
          Case{plat::Reachability::Online, true}})
        EXPECT_EQ(plat::ReachesInternet(c.reachability), c.internet) << int(c.reachability);
}

// Without an application object there is no report.
TEST(Reachability, NoReportWithoutTheApplicationObject) {
    EXPECT_EQ(plat::GetNetworkReachability(), plat::Reachability::Unknown);
}

} // namespace
