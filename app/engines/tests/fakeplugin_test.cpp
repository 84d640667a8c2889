// The test plug-ins themselves, loaded as a host loads them: the one that stays in its search
// leaves Eng9 when Eng3 asks, the variant word travels combined with the plug-in mask, and
// the one without an author lacks Eng6.
#include "app/engines/pluginabi.h"
#include "common/testing/generouswait.h"
#include "platform/system/sharedlibrary.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace fakeplugintest {
namespace {

// How long a plug-in may take to begin a search, and to leave Eng9 after Eng3.
constexpr auto kStartTimeout = ardenix_testing::kGenerousWait;
constexpr auto kStopTimeout = ardenix_testing::kGenerousWait;

using Bytes = std::vector<std::uint8_t>;

std::string PluginPath(const char* name) {
    return (std::filesystem::path(ARDENIX_FAKE_PLUGIN_FOLDER) / name).string();
}

template <typename Call> Call Find(const plat::SharedLibrary& library, const char* name) {
    return reinterpret_cast<Call>(library.Find(name));
}

TEST(FakePlugins, AStuckPluginLeavesEng9WhenStopped) {
    plat::SharedLibrary library;
    ASSERT_TRUE(library.Load(PluginPath("fake_stuck.eng"))) << library.Error();
    Bytes reply(10120, 0), currentMove(28, 0), depth(24, 0), status(32, 0);
    ASSERT_EQ(Find<EngInitFunction>(library, PluginExport::Eng1)(reply.data(), currentMove.data(),
                                                                 depth.data(), 0, status.data()),
              0);
    const auto searching = Find<EngAnswerFunction>(library, "Eng4");
    ASSERT_NE(searching, nullptr);
    Bytes task(2192, 0);
    auto running = std::async(std::launch::async, [&library, &task] {
        return Find<EngSearchFunction>(library, PluginExport::Eng9)(task.data());
    });
    const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
    while (searching() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    EXPECT_EQ(running.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
    Find<EngCommandFunction>(library, PluginExport::Eng3)();
    if (running.wait_for(kStopTimeout) != std::future_status::ready)
        std::abort(); // a plug-in that never returns would hang the test program
    EXPECT_EQ(searching(), 0);
    Find<EngAnswerFunction>(library, PluginExport::Eng2)();
}

TEST(FakePlugins, TheVariantWordTravelsMasked) {
    plat::SharedLibrary library;
    ASSERT_TRUE(library.Load(PluginPath("fake_variants.eng"))) << library.Error();
    EXPECT_EQ(Find<EngVariantFunction>(library, PluginExport::Eng17)(-1, -1) ^ kPluginVariantMask,
              0x0000000500000000ULL);
}

TEST(FakePlugins, ThePluginWithoutAnAuthorLacksEng6) {
    plat::SharedLibrary library;
    ASSERT_TRUE(library.Load(PluginPath("fake_noauthor.eng"))) << library.Error();
    EXPECT_EQ(library.Find(PluginExport::Eng6), nullptr);
    EXPECT_NE(library.Find(PluginExport::Eng5), nullptr);
    EXPECT_NE(library.Find(PluginExport::Eng7), nullptr);
}

} // namespace
} // namespace fakeplugintest
