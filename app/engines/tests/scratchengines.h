#pragma once
// Engines loaded for a test as the program loads them: descriptors written into engine folders
// of the test's own, read by the program's manager of loaded engines over those folders. The
// functions work in a folder the test already has; ScratchEngineFolders makes a folder of its
// own and removes it at the end.
#include "app/engines/configuredengine.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/loadedenginemanager.h"
#include "common/testing/generouswait.h"
#include "common/testing/testfoldername.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace enginetest {

// Every engine and UCI folder `root`.
inline LoadedEngineManager::Folders OneEngineFolder(const std::string& root) {
    LoadedEngineManager::Folders folders;
    for (SString* folder : {&folders.userEngine, &folders.commonEngine, &folders.programEngine,
                            &folders.userUci, &folders.commonUci, &folders.programUci})
        *folder = SString(root.c_str());
    return folders;
}

// Only the user's engine folder `root`; the other folders are not set.
inline LoadedEngineManager::Folders UserEngineFolder(const std::string& root) {
    LoadedEngineManager::Folders folders;
    folders.userEngine = SString(root.c_str());
    return folders;
}

// Folders of their own inside `root`: the user's engine folder user/, the program's program/
// and the user's UCI folder useruci/; the others are not set.
inline LoadedEngineManager::Folders SeparateEngineFolders(const std::filesystem::path& root) {
    LoadedEngineManager::Folders folders;
    folders.userEngine = (root / "user").c_str();
    folders.programEngine = (root / "program").c_str();
    folders.userUci = (root / "useruci").c_str();
    return folders;
}

// An engine manager over `folders` that waits up to `handshakeMs` for each answer of an
// engine's handshake (its "uciok" and the answers to the private query and extension words),
// as a loaded machine may keep an engine from starting at once.
inline std::unique_ptr<LoadedEngineManager>
ScratchEngineManager(const LoadedEngineManager::Folders& folders,
                     int handshakeMs = ardenix_testing::kGenerousWaitMs) {
    auto manager = std::make_unique<LoadedEngineManager>(folders);
    manager->uciTimeouts.uciOk = handshakeMs;
    manager->uciTimeouts.query = handshakeMs;
    manager->uciTimeouts.extension = handshakeMs;
    return manager;
}

// An engine manager as above whose every folder is `root` (made when missing).
inline std::unique_ptr<LoadedEngineManager>
ScratchEngineManager(const std::string& root, int handshakeMs = ardenix_testing::kGenerousWaitMs) {
    std::filesystem::create_directories(root);
    return ScratchEngineManager(OneEngineFolder(root), handshakeMs);
}

// Writes the descriptor "<root>/<name>.uci" of the UCI engine at `program`: after its name and
// file the further engine lines (`engineLines`, "Key=value\n" each, such as "Author=" or the
// fake engine's "Parameter="), then its option lines (`options`, likewise; no options section
// without them). Its path.
inline std::string WriteUciDescriptor(const std::string& root, const std::string& name,
                                      const std::string& program, const std::string& options,
                                      const std::string& engineLines = std::string()) {
    const std::string descriptor = root + "/" + name + ".uci";
    std::ofstream file(descriptor);
    file << "[ENGINE]\nName=" << name << "\nFilename=" << program << "\n" << engineLines;
    if (!options.empty())
        file << "[OPTIONS]\n" << options;
    return descriptor;
}

// Writes the descriptor as WriteUciDescriptor does, with the command line's parameter (none when
// empty), and loads it into the manager: the engine's index, below 0 (with the manager's status)
// when it did not load.
inline int LoadUciDescriptor(LoadedEngineManager& manager, const std::string& root,
                             const std::string& name, const std::string& program,
                             const std::string& options, std::int32_t& status,
                             const std::string& parameter = std::string()) {
    const std::string descriptor =
        WriteUciDescriptor(root, name, program, options,
                           parameter.empty() ? std::string() : "Parameter=" + parameter + "\n");
    status = -1;
    return manager.LoadUciEngine(SString(), SString(descriptor.c_str()), status, 16 * 1024);
}

// Describes the fake engine at `program` as "<root>/<name>.uci", answering each search with
// the next lines of `script` (its "lines" behaviour), and loads it into the wrapper without
// its book or thinking on the opponent's time, so that only the script decides: whether it
// loaded.
inline bool LoadScriptedEngine(ChessEngine64::EngineWrapper& wrapper, const std::string& root,
                               const std::string& name, const std::string& program,
                               const std::string& script) {
    const std::string descriptor = WriteUciDescriptor(
        root, name, program, "", "Author=Tests\nParameter=lines " + script + "\n");
    ChessEngine64::EngineSpec engineSpec(SString(), SString(descriptor.c_str()), 1024);
    engineSpec.WithBook = false;
    engineSpec.WithPermBrain = false;
    return engineSpec.LoadEngine(wrapper);
}

// Engine folders in a scratch folder of the test's own, and the program's manager of loaded
// engines over them. The folder is emptied when it is made and removed at the end, after the
// manager: the manager quits its engines first, and its engine processes may still hold files
// of the folder open until then.
class ScratchEngineFolders {
public:
    // The folder <temp>/ardenix-<name>-<process>-<test>; without the test's name when no test
    // runs (a suite's set-up).
    explicit ScratchEngineFolders(const char* name)
        : ScratchEngineFolders(std::filesystem::temp_directory_path() / FolderName(name)) {}
    // A folder the caller names (one inside its own temporary folder).
    explicit ScratchEngineFolders(const std::filesystem::path& folder) : root(folder) {
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
    }
    ~ScratchEngineFolders() {
        manager.reset();
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    ScratchEngineFolders(const ScratchEngineFolders&) = delete;
    ScratchEngineFolders& operator=(const ScratchEngineFolders&) = delete;

    // The separate engine folders inside the scratch folder.
    LoadedEngineManager::Folders Folders() const { return SeparateEngineFolders(root); }
    // Every engine and UCI folder the scratch folder itself.
    LoadedEngineManager::Folders OneFolder() const { return OneEngineFolder(root); }
    // The manager over the folders, as ScratchEngineManager makes it. An earlier manager goes
    // first: the program's manager is the new one only once the old one is gone.
    LoadedEngineManager& Make(const LoadedEngineManager::Folders& folders,
                              int handshakeMs = ardenix_testing::kGenerousWaitMs) {
        manager.reset();
        manager = ScratchEngineManager(folders, handshakeMs);
        return *manager;
    }

    const std::filesystem::path root;
    std::unique_ptr<LoadedEngineManager> manager;

private:
    static std::string FolderName(const char* name) {
        std::string folder = std::string("ardenix-") + name + "-" + std::to_string(getpid());
        if (::testing::UnitTest::GetInstance()->current_test_info() != nullptr)
            folder += "-" + ardenix_testing::CurrentTestFolderName();
        return folder;
    }
};

} // namespace enginetest
