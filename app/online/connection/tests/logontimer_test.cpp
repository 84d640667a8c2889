// The log-on timer on the platform's timers: it calls its link once its period passed, not
// before and not again; stopped, restarted or destroyed, it keeps quiet. Each wait ends at a
// platform timer due later, never at a ceiling.
#include "app/online/connection/logontimer.h"

#include "common/testing/pumpmessages.h"
#include "platform/system/messagequeue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr std::uint32_t kPeriod = 200;

// Notes each call of the timer's link with the timer it carries.
struct Expiries : LinkHdl {
    long OnExpired(void* timer) {
        timers.push_back(static_cast<LogonTimer*>(timer));
        return 0;
    }
    Link ToLink() { return Link(this, static_cast<Link::Function>(&Expiries::OnExpired)); }
    std::vector<LogonTimer*> timers;
};

// A platform timer of its own that marks when its period passed.
struct Mark {
    explicit Mark(std::uint32_t milliseconds)
        : id(plat::SetTimer(nullptr, 0, milliseconds, &Mark::OnTimer)) {
        States()[id] = false;
    }
    ~Mark() {
        plat::KillTimer(nullptr, id);
        States().erase(id);
    }
    bool HasPassed() const { return States()[id]; }
    static std::map<plat::UINT_PTR, bool>& States() {
        static std::map<plat::UINT_PTR, bool> passed;
        return passed;
    }
    static void OnTimer(plat::HWND, plat::UINT, plat::UINT_PTR id, plat::DWORD) {
        plat::KillTimer(nullptr, id);
        States()[id] = true;
    }
    plat::UINT_PTR id;
};

using ardenix_testing::PumpUntil;

TEST(LogonTimerTest, CallsItsLinkOnceWhenItsPeriodPassedAndNotBefore) {
    Expiries expiries;
    LogonTimer timer(expiries.ToLink(), kPeriod);
    EXPECT_FALSE(timer.IsActive());
    timer.Start();
    EXPECT_TRUE(timer.IsActive());
    const Mark half(kPeriod / 2);
    const Mark tenfold(10 * kPeriod);
    ASSERT_TRUE(PumpUntil([&] { return half.HasPassed(); }));
    EXPECT_TRUE(expiries.timers.empty()) << "half its period";
    ASSERT_TRUE(PumpUntil([&] { return !expiries.timers.empty() || tenfold.HasPassed(); }));
    EXPECT_EQ(expiries.timers, std::vector<LogonTimer*>{&timer}) << "long before ten periods";
    EXPECT_FALSE(timer.IsActive());
    const Mark later(3 * kPeriod);
    ASSERT_TRUE(PumpUntil([&] { return later.HasPassed(); }));
    EXPECT_EQ(expiries.timers.size(), 1u) << "once";
}

TEST(LogonTimerTest, AStoppedARestartedAndADestroyedTimerKeepQuiet) {
    Expiries expiries;
    LogonTimer stopped(expiries.ToLink(), kPeriod);
    LogonTimer restarted(expiries.ToLink(), kPeriod);
    auto destroyed = std::make_unique<LogonTimer>(expiries.ToLink(), kPeriod);
    stopped.Start();
    restarted.Start();
    destroyed->Start();
    stopped.Stop();
    EXPECT_FALSE(stopped.IsActive());
    destroyed.reset();
    restarted.Start();
    const Mark tenfold(10 * kPeriod);
    ASSERT_TRUE(PumpUntil([&] { return !expiries.timers.empty() || tenfold.HasPassed(); }));
    EXPECT_EQ(expiries.timers, std::vector<LogonTimer*>{&restarted});
    const Mark later(3 * kPeriod);
    ASSERT_TRUE(PumpUntil([&] { return later.HasPassed(); }));
    EXPECT_EQ(expiries.timers.size(), 1u) << "the restart left one period running";
}

} // namespace
