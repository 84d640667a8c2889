#pragma once
// A product kernel without window whose main engine is stockfish, an engine that limits its own
// strength, writing what it is told to its debug log; without stockfish the test fails naming
// its package.
#include "app/engines/enginewrapper.h"
#include "app/engines/loadedenginemanager.h"
#include "app/engines/tests/scratchengines.h"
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
            FAIL() << "install the package stockfish";
        const std::string root = dir.Path("engines");
        engines = enginetest::ScratchEngineManager(root);
        log = dir.Path("stockfish.log");
        std::int32_t status = -1;
        const int index =
            enginetest::LoadUciDescriptor(*engines, root, "Stockfish", kStockfish,
                                          "Threads=1\nDebug Log File=" + log + "\n", status);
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
    bool LogShows(const std::string& text) const { return FileShows(log, text); }
    // Waits until the file holds the text; false when it never came.
    static bool FileShows(const std::string& file, const std::string& text) {
        return searchtest::PumpUntil([&] { return FileText(file).find(text) != std::string::npos; },
                                     ardenix_testing::kGenerousWaitMs);
    }
    // The file's whole text ("" when it cannot be read).
    static std::string FileText(const std::string& file) {
        std::ifstream in(file);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    std::string log;
    std::unique_ptr<LoadedEngineManager> engines;
    ChessEngine64::EngineWrapper wrapper;
    bool attached = false;
};

} // namespace quarntest
