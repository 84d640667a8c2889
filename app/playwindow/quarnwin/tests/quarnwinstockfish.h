#pragma once
// The stockfish engine of a test suite of the product play window's engine work: loaded once
// for the suite from the Debian package's binary, kept by a wrapper of its own until the suite
// ends; null when stockfish is not installed.
#include "app/engines/engine.h"
#include "app/engines/engine64.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/loadedenginemanager.h"
#include "app/engines/tests/scratchengines.h"
#include "app/engines/tests/searchtesthelpers.h"
#include "common/testing/generouswait.h"

#include <unistd.h>

#include <filesystem>
#include <string>

namespace quarnwintest {

class SuiteStockfish {
public:
    static constexpr const char* kBinary = "/usr/games/stockfish";

    // Loads the engine from a descriptor in a scratch folder named after the suite.
    void Load(const std::string& suite) {
        if (!std::filesystem::exists(kBinary))
            return;
        root = std::filesystem::temp_directory_path() /
               ("ardenix-" + suite + "-" + std::to_string(getpid()));
        manager = enginetest::ScratchEngineManager(root.string(), 60000);
        std::int32_t status = -1;
        const int index = enginetest::LoadUciDescriptor(*manager, root.string(), "Stockfish",
                                                        kBinary, "Threads=1\n", status);
        engine = index >= 0 ? manager->GetEngine(index) : nullptr;
        // The last wrapper of an engine unloads it: this one keeps the suite's engine.
        keeper = std::make_unique<ChessEngine64::EngineWrapper>();
        keeper->SetEngine(engine);
    }
    void Unload() {
        keeper.reset();
        manager.reset();
        engine = nullptr;
        if (!root.empty())
            std::filesystem::remove_all(root);
    }
    // Waits until the engine's search has ended; false at the generous ceiling.
    bool WaitUntilIdle() const {
        return searchtest::PumpUntil(
            [this] { return !engine || !engine->AsEngine64()->IsSearching(); },
            ardenix_testing::kGenerousWaitMs);
    }

    Engine* engine = nullptr;

private:
    std::filesystem::path root;
    std::unique_ptr<LoadedEngineManager> manager;
    std::unique_ptr<ChessEngine64::EngineWrapper> keeper;
};

} // namespace quarnwintest
