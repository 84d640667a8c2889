#pragma once
// Engines loaded for a test as the program loads them: a descriptor written into an engines
// folder of the test's own, read by an engine manager whose every folder is that one.
#include "app/engines/loadedenginemanager.h"
#include "common/testing/generouswait.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace enginetest {

// An engine manager whose every folder is `root` (made when missing); it waits generously for an
// engine's first answer, as a loaded machine may keep an engine from starting at once.
inline std::unique_ptr<LoadedEngineManager> ScratchEngineManager(const std::string& root) {
    std::filesystem::create_directories(root);
    LoadedEngineManager::Folders folders;
    for (SString* folder : {&folders.userEngine, &folders.commonEngine, &folders.programEngine,
                            &folders.userUci, &folders.commonUci, &folders.programUci})
        *folder = SString(root.c_str());
    auto manager = std::make_unique<LoadedEngineManager>(folders);
    manager->uciTimeouts.uciOk = ardenix_testing::kGenerousWaitMs;
    return manager;
}

// Writes the descriptor "<root>/<name>.uci" of the UCI engine at `program` with its option lines
// ("Name=value\n" each) and its command line's parameter (none when empty) and loads it into the
// manager: the engine's index, below 0 (with the manager's status) when it did not load.
inline int LoadUciDescriptor(LoadedEngineManager& manager, const std::string& root,
                             const std::string& name, const std::string& program,
                             const std::string& options, std::int32_t& status,
                             const std::string& parameter = std::string()) {
    const std::string descriptor = root + "/" + name + ".uci";
    std::ofstream file(descriptor);
    file << "[ENGINE]\nName=" << name << "\nFilename=" << program << "\n";
    if (!parameter.empty())
        file << "Parameter=" << parameter << "\n";
    file << "[OPTIONS]\n" << options;
    file.close();
    status = -1;
    return manager.LoadUciEngine(SString(), SString(descriptor.c_str()), status, 16 * 1024);
}

} // namespace enginetest
