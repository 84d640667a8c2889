#pragma once
// A product kernel without window whose main engine is stockfish, an engine that limits its own
// strength, writing what it is told to its debug log; the test is skipped when stockfish is not
// installed.
#include "app/engines/enginewrapper.h"
#include "app/engines/loadedenginemanager.h"
#include "app/engines/tests/searchtesthelpers.h"
#include "app/play/quarn/tests/quarntesthelpers.h"
#include "common/testing/generouswait.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace quarntest {

class StockfishKernelTest : public QuarnKernelTest {
protected:
    static constexpr const char* kStockfish = "/usr/games/stockfish";

    void SetUp() override {
        QuarnKernelTest::SetUp();
        if (!std::filesystem::exists(kStockfish))
            GTEST_SKIP() << "stockfish is not installed (the package stockfish)";
        const std::string root = dir.Path("engines");
        std::filesystem::create_directories(root);
        LoadedEngineManager::Folders folders;
        for (SString* folder : {&folders.userEngine, &folders.commonEngine, &folders.programEngine,
                                &folders.userUci, &folders.commonUci, &folders.programUci})
            *folder = SString(root.c_str());
        engines = std::make_unique<LoadedEngineManager>(folders);
        engines->uciTimeouts.uciOk = ardenix_testing::kGenerousWaitMs;
        log = dir.Path("stockfish.log");
        const std::string descriptor = root + "/Stockfish.uci";
        std::ofstream(descriptor) << "[ENGINE]\nName=Stockfish\nFilename=" << kStockfish
                                  << "\n[OPTIONS]\nThreads=1\nDebug Log File=" << log << "\n";
        std::int32_t status = -1;
        const int index =
            engines->LoadUciEngine(SString(), SString(descriptor.c_str()), status, 16 * 1024);
        ASSERT_GE(index, 0) << status;
        wrapper.SetEngine(engines->GetEngine(index));
        wrapper.permanentBrain = false;
        link.GetEngineManager()->AddEngine(&wrapper);
        kernel->AttachEngine(true);
        attached = true;
    }
    void TearDown() override {
        if (attached) {
            kernel->StopEngine();
            kernel->DetachEngine();
            link.GetEngineManager()->RemoveEngine(&wrapper);
            wrapper.SetEngine(nullptr);
        }
        engines.reset();
        QuarnKernelTest::TearDown();
    }
    // Waits until stockfish's log holds the text; false when it never came.
    bool LogShows(const std::string& text) const {
        return searchtest::PumpUntil(
            [&] {
                std::ifstream in(log);
                const std::string whole((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
                return whole.find(text) != std::string::npos;
            },
            ardenix_testing::kGenerousWaitMs);
    }

    std::string log;
    std::unique_ptr<LoadedEngineManager> engines;
    ChessEngine64::EngineWrapper wrapper;
    bool attached = false;
};

} // namespace quarntest
