#include "app/engines/engine.h"

#include "app/engines/engineoption.h"
#include "common/testing/generouswait.h"
// The watch over every test of this program: a hang ends it with the hung test's name.
#include "common/testing/hangwatch.h"

#include <gtest/gtest.h>

#include <thread>

using namespace ChessEngine64;

namespace {

// A minimal engine kind: answers from fields the tests set.
class StubEngine : public Engine {
public:
    StubEngine(const char* enginePath, const char* name, int hash, bool uci = false)
        : Engine(enginePath, "", hash, 0), engineName(name), uciKind(uci) {}
    int GetKind() const override { return 2; }
    bool SupportsFeature(int kind) const override { return kind == kVariantClassical; }
    void EnableChess960() override {}
    bool AcceptsNullMoves() const override { return false; }
    bool SupportsNextBest() const override { return false; }
    bool ReportsRefutations() const override { return false; }
    bool HandlesTablebases() const override { return false; }
    bool ReportsCurrentLine() const override { return false; }
    bool SupportsLineNotation() const override { return false; }
    bool HasSearchSettings() const override { return false; }
    bool SupportsSearchBetter() const override { return false; }
    bool SupportsPairing() const override { return false; }
    bool HasCapabilityBit19() const override { return false; }
    bool IsUci() const override { return uciKind; }
    SString GetName() const override { return engineName; }
    SString GetShortName() const override { return engineName; }
    SString GetAuthor() const override { return SString(); }
    SString GetInfoText() const override { return SString(); }
    SString GetCountry() const override { return SString(); }
    int GetElo() const override { return 0; }
    EngineLogo GetLogo(int) override { return EngineLogo(); }
    void Quit() override {}
    void Abort() override {}
    void Stop() override {}
    void ExcludeBestMove() override {}
    void PonderHit() override {}
    void ClearHash() override {}
    void SetGameResult(int) override {}
    void ResizeHash(int, int) override {}
    bool WaitWhileBusy(int ms) override {
        return WaitPumping([] { return false; }, ms);
    }
    bool WaitUntilReady(int ms) override {
        return WaitPumping([this] { return ready; }, ms);
    }
    bool HasOptions() const override { return false; }
    void ApplyOptions() override {}
    int GetMaxThreads() const override { return 1; }
    int GetThreads() const override { return 1; }
    void SetThreads(int) override {}

    SString engineName;
    bool uciKind;
    bool ready = false;
};

} // namespace

struct ThreadNameCase {
    const char* name;
    bool isThreadOption;
};

class EngineThreadOptionRule : public ::testing::TestWithParam<ThreadNameCase> {};

TEST_P(EngineThreadOptionRule, Classifies) {
    EXPECT_EQ(IsThreadOption(GetParam().name), GetParam().isThreadOption) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Names, EngineThreadOptionRule,
    ::testing::Values(ThreadNameCase{"Processes", true}, ThreadNameCase{"MAX CPUS", true},
                      ThreadNameCase{"Threads", true}, ThreadNameCase{"Search Threads", true},
                      ThreadNameCase{"Anzahl Prozessoren", true},
                      ThreadNameCase{"Process priority", false}, ThreadNameCase{"Hash", false},
                      ThreadNameCase{"", false}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name.empty() ? std::string("Empty") : name;
    });

TEST(EngineThreadCounts, FollowTheFirstWholeNumberThreadOption) {
    const int processors = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    EngineSettings none;
    none.AddOption(std::make_unique<EngineOptionBool>("Threads", true));
    EXPECT_EQ(ThreadCountFromOptions(none, true), 1);

    EngineSettings zeroMax;
    zeroMax.AddOption(std::make_unique<EngineOptionInt>("Threads", 1, 1, 0));
    EXPECT_EQ(ThreadCountFromOptions(zeroMax, true), 1);

    EngineSettings large;
    large.AddOption(std::make_unique<EngineOptionInt>("Max CPUs", 2, 1, 1024));
    EXPECT_EQ(ThreadCountFromOptions(large, true), std::min(processors, 1024));
    EXPECT_EQ(ThreadCountFromOptions(large, false), std::min(processors, 2));
}

TEST(EngineBase, MissingFileGivesStateThreeAndResetGivesNine) {
    StubEngine missing("/nonexistent/engine", "M", 0);
    EXPECT_EQ(missing.state, kEngineFileMissing);
    EXPECT_FALSE(missing.IsLoaded());

    StubEngine present("/bin/sh", "P", 0);
    EXPECT_TRUE(present.IsLoaded());
    struct Handler : LinkHdl, ChessEngine64::EngineTextListener {
        long OnError(void*) { return 1; }
        void EngineText(const SString&) override {}
        void EngineTextCleared() override {}
    } handler;
    present.onError = Link(&handler, static_cast<Link::Function>(&Handler::OnError));
    present.onMessage = &handler;
    ASSERT_TRUE(present.onError.IsSet());
    present.Reset();
    EXPECT_EQ(present.state, kEngineEnded);
    EXPECT_FALSE(present.onError.IsSet());
    EXPECT_EQ(present.onMessage, nullptr) << "a reset engine keeps no text listener";
}

TEST(EngineBase, WaitUntilReadyEndsAtTheLimitOrAtOnceWhenUnloaded) {
    StubEngine engine("/bin/sh", "E", 0);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(engine.WaitUntilReady(100));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
    engine.ready = true;
    EXPECT_TRUE(engine.WaitUntilReady(0));

    // An unloaded engine answers at once, not at its limit: the ceiling, which a loaded machine
    // never needs half of.
    StubEngine unloaded("/nonexistent", "U", 0);
    const auto quick = std::chrono::steady_clock::now();
    EXPECT_FALSE(unloaded.WaitUntilReady(ardenix_testing::kGenerousWaitMs));
    EXPECT_LT(std::chrono::steady_clock::now() - quick, ardenix_testing::kGenerousWait / 2);
}

TEST(EngineListQueries, SumHashOfOtherEngines) {
    StubEngine a("/bin/sh", "A", 65536, true);
    StubEngine b("/bin/sh", "B", 33792);
    StubEngine a2("/bin/sh", "A", 2048, true);
    LoadedEngineList list;
    EXPECT_EQ(list.SumOtherHashMB(nullptr), 0);
    list.engines = {&a, nullptr, &b, &a2};
    EXPECT_EQ(list.SumOtherHashMB(nullptr), 64 + 33 + 2);
    EXPECT_EQ(list.SumOtherHashMB(&a), 33);
    EXPECT_EQ(list.SumOtherUciHashMB(&b), 66);
    EXPECT_EQ(list.SumOtherUciHashMB(nullptr), 66) << "B is no UCI engine";
    EXPECT_EQ(list.SumOtherUciHashMB(&a), 0) << "both A, and B is no UCI engine";
    EXPECT_TRUE(list.ContainsEngineNamed("B"));
    EXPECT_FALSE(list.ContainsEngineNamed("C"));
}
