#pragma once
// A play kernel with a real stockfish behind a UCI descriptor in the test's folder, for the
// shoot-out, the Monte Carlo play and the engine pool; the hang watch over the whole program.
#include "app/engines/configuredengine.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/loadedenginemanager.h"
#include "app/engines/tests/scratchengines.h"
#include "app/play/tests/playkerneltesthelpers.h"
#include "common/testing/generouswait.h"
#include "common/testing/hangwatch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace autoplaytest {

constexpr const char* kStockfish = "/usr/games/stockfish";

class StockfishKernelTest : public playtest::PlayKernelTest {
protected:
    void SetUp() override {
        PlayKernelTest::SetUp();
        ASSERT_TRUE(std::filesystem::exists(kStockfish)) << "install the package stockfish";
        root = dir.Path("engines");
        // Every wait of the handshake is long: the fake engine of some tests answers the private
        // query and extension words too.
        engines = enginetest::ScratchEngineManager(root, 60000);
        descriptor = enginetest::WriteUciDescriptor(root, "Stockfish", kStockfish,
                                                    "Threads=1\nMove Overhead=10\n");
    }
    void TearDown() override {
        wrapper.Stop();
        wrapper.SetEngine(nullptr);
        engines.reset();
        PlayKernelTest::TearDown();
    }
    // The configured stockfish with the hash in KB.
    std::unique_ptr<ChessEngine64::EngineSpec> EngineRecord(std::uint32_t hashKB = 16 *
                                                                                   1024) const {
        auto engineSpec = std::make_unique<ChessEngine64::EngineSpec>(
            SString(kStockfish), SString(descriptor.c_str()), hashKB);
        engineSpec->Name = SString("Stockfish");
        engineSpec->Title = SString("Stockfish");
        engineSpec->HashKB = hashKB;
        engineSpec->WithBook = false;
        return engineSpec;
    }

    std::string root;
    std::string descriptor;
    std::unique_ptr<LoadedEngineManager> engines;
    ChessEngine64::EngineWrapper wrapper;
};

} // namespace autoplaytest
