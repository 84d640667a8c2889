// The objects that answer the product kernel's moves: which one leads after each switch, the
// analysis's restart flag either way, the engine-move link and its return to the kernel, and
// the clock the interfaces start and stop, and the engine panes refreshed through the window.
#include "app/play/quarn/interfaces/quarnplayinterfaces.h"

#include "app/engines/enginewrapper.h"
#include "app/play/quarn/analysisinterface.h"
#include "app/play/quarn/playquarninterface.h"
#include "app/play/quarn/tests/quarntesthelpers.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// The kind of the interface that leads.
std::string KindOf(const PlayInterface* leading) {
    // Must come first: a dynamic_cast of null yields null, so without this check no leader would
    // fall through to "other".
    if (leading == nullptr)
        return "none";
    // A dynamic_cast also succeeds for a derived class, so the first match in this order decides
    // the name.
    if (dynamic_cast<const PlayMonteCarloInterface*>(leading) != nullptr)
        return "monte carlo";
    if (dynamic_cast<const PlayEngineMatchInterface*>(leading) != nullptr)
        return "match";
    if (dynamic_cast<const AnalysisInterface*>(leading) != nullptr)
        return "analysis";
    if (dynamic_cast<const PlayQuarnInterface*>(leading) != nullptr)
        return "play";
    return "other";
}

// Tests a set of interfaces of its own, built on the base fixture's kernel and separate from the
// set the kernel itself holds.
class QuarnPlayInterfacesTest : public quarntest::QuarnKernelTest {
protected:
    QuarnPlayInterfaces& Interfaces() { return *interfaces; }
    void SetUp() override {
        quarntest::QuarnKernelTest::SetUp();
        interfaces = std::make_unique<QuarnPlayInterfaces>(*kernel, std::make_unique<ClockTimer>());
    }
    void TearDown() override {
        // The interfaces keep a reference to the kernel, so they go before the base fixture tears
        // down.
        interfaces.reset();
        quarntest::QuarnKernelTest::TearDown();
    }
    std::unique_ptr<QuarnPlayInterfaces> interfaces;
};

// One row of the switch test: the call that switches, the KindOf name expected afterwards and the
// two answers expected of the leader. The answers are not compared when nothing leads.
struct SwitchCase {
    const char* name;
    std::function<void(QuarnPlayInterfaces&)> use;
    const char* leading;
    bool acceptsLevel;
    bool mayThink;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the row's name in failure
// messages instead of its raw bytes.
void PrintTo(const SwitchCase& c, std::ostream* os) {
    *os << c.name;
}

class QuarnInterfaceSwitchTest : public QuarnPlayInterfacesTest,
                                 public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(QuarnInterfaceSwitchTest, TheChosenInterfaceLeads) {
    // From another interface than the one chosen.
    Interfaces().UseMonteCarlo();
    Interfaces().UsePlay();
    GetParam().use(Interfaces());
    PlayInterface* leading = Interfaces().GetCurrent();
    EXPECT_EQ(KindOf(leading), GetParam().leading);
    // The "None" row leaves a null leader, which has no answers to compare.
    if (leading != nullptr) {
        EXPECT_EQ(leading->AcceptsLevel(), GetParam().acceptsLevel);
        EXPECT_EQ(leading->MayThink(), GetParam().mayThink);
    }
}

// The last argument turns each row's name into the test's suffix. GoogleTest allows no spaces
// there, hence "MonteCarlo" as the name beside "monte carlo" as the expected kind.
INSTANTIATE_TEST_SUITE_P(
    Switches, QuarnInterfaceSwitchTest,
    ::testing::Values(
        SwitchCase{"Play", [](QuarnPlayInterfaces& i) { i.UsePlay(); }, "play", true, true},
        SwitchCase{"Analysis", [](QuarnPlayInterfaces& i) { i.UseAnalysis(true); }, "analysis",
                   true, true},
        SwitchCase{"Match", [](QuarnPlayInterfaces& i) { i.UseMatch(); }, "match", false, false},
        SwitchCase{"MonteCarlo", [](QuarnPlayInterfaces& i) { i.UseMonteCarlo(); }, "monte carlo",
                   false, false},
        SwitchCase{"None", [](QuarnPlayInterfaces& i) { i.UseNone(); }, "none", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuarnPlayInterfacesTest, ThePlayInterfaceLeadsAtFirst) {
    EXPECT_EQ(KindOf(Interfaces().GetCurrent()), "play");
    // The kernel's own set is a different object and must start the same way.
    EXPECT_EQ(KindOf(kernel->GetPlayInterfaces().GetCurrent()), "play");
}

TEST_F(QuarnPlayInterfacesTest, TheAnalysisRestartsOnlyWhenAskedTo) {
    Interfaces().UseAnalysis(false);
    EXPECT_FALSE(Interfaces().IsAnalysing());
    EXPECT_EQ(Interfaces().GetAnalysis().GetAutoRestart(), 0);
    // The second call on the same object shows that the flag is rewritten each time, going from 0
    // to 1, and not only set once.
    Interfaces().UseAnalysis(true);
    EXPECT_TRUE(Interfaces().IsAnalysing());
    EXPECT_EQ(Interfaces().GetAnalysis().GetAutoRestart(), 1);
}

// A listener that counts the engines it hears of.
class CountingListener : public ChessEngine64::EngineSearchListener {
public:
    void SearchFinished(ChessEngine64::EngineWrapper& finished) override {
        heard = &finished;
        ++count;
    }
    ChessEngine64::EngineWrapper* heard = nullptr;
    int count = 0;
};

TEST_F(QuarnPlayInterfacesTest, TheEngineMoveLinkHearsTheEngineUntilTheKernelTakesItBack) {
    // Before any listener is installed the link already points at the kernel.
    EXPECT_EQ(Interfaces().GetEngineMoveListener(), kernel.get());
    CountingListener listener;
    ChessEngine64::EngineWrapper engine;
    Interfaces().SetEngineMoveListener(&listener);
    EXPECT_TRUE(Interfaces().CallEngineMoveLink(engine));
    EXPECT_EQ(listener.count, 1);
    EXPECT_EQ(listener.heard, &engine);
    // Besides testing the fallback, this drops the pointer to the local listener, which is
    // destroyed before TearDown releases the interfaces.
    Interfaces().SetEngineMoveListener(nullptr);
    EXPECT_EQ(Interfaces().GetEngineMoveListener(), kernel.get());
    EXPECT_TRUE(Interfaces().CallEngineMoveLink(engine));
    EXPECT_EQ(listener.count, 1) << "the kernel heard the second one";
}

TEST_F(QuarnPlayInterfacesTest, TheInterfacesStartAndStopTheKernelsClock) {
    // A clock already running would let the check after StartClock pass without proving anything,
    // so the test ends here in that case.
    ASSERT_TRUE(kernel->IsClockStopped());
    Interfaces().StartClock(false);
    EXPECT_FALSE(kernel->IsClockStopped());
    Interfaces().StopClock();
    EXPECT_TRUE(kernel->IsClockStopped());
    // Compares addresses: the interfaces must work on the kernel's own cursor, not on a copy.
    EXPECT_EQ(&Interfaces().GetCursor(), &kernel->GetCursor());
    EXPECT_EQ(Interfaces().GetEngine(), nullptr) << "no engine without a window";
}

// A window link that counts the refreshes of its engine panes.
class CountingEngineOutputsLink : public NoWindowGameKernelWinLink {
public:
    void RefreshEngineOutputs() override { ++refreshes; }
    int refreshes = 0;
};

TEST_F(QuarnPlayInterfacesTest, TheEnginePanesAreRefreshedThroughTheWindowLink) {
    CountingEngineOutputsLink counting;
    // The window link is handed over when a kernel is built, so the fixture's kernel has to be
    // replaced. The interfaces refer to the old one and are released first.
    interfaces.reset();
    kernel = std::make_unique<PlayQuarnGameKernel>(new RZGame, true, &counting, ticks);
    interfaces = std::make_unique<QuarnPlayInterfaces>(*kernel, std::make_unique<ClockTimer>());
    Interfaces().RefreshEngineOutputs();
    // Exactly one also shows that building the kernel and the interfaces asked for no refresh
    // through this link.
    EXPECT_EQ(counting.refreshes, 1);
    // The kernel was given the address of the local link, so it is destroyed while that link still
    // exists, and the interfaces before it. TearDown then finds an empty interfaces pointer, and
    // resetting it again does nothing.
    interfaces.reset();
    kernel.reset();
}

} // namespace
