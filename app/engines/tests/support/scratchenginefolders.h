#pragma once
// Engine folders in a scratch folder of the test's own, and the program's manager of loaded
// engines over them. The folder is emptied when it is made and removed at the end, after the
// manager: the manager quits its engines first, and its engine processes may still hold files
// of the folder open until then.
#include "app/engines/loadedenginemanager.h"
#include "common/testing/generouswait.h"
#include "common/testing/testfoldername.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace enginetest {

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

    // The user's engine folder user/, the program's program/ and the user's UCI folder useruci/;
    // the others are not set.
    LoadedEngineManager::Folders Folders() const {
        LoadedEngineManager::Folders folders;
        folders.userEngine = (root / "user").c_str();
        folders.programEngine = (root / "program").c_str();
        folders.userUci = (root / "useruci").c_str();
        return folders;
    }
    // Every engine and UCI folder the scratch folder itself.
    LoadedEngineManager::Folders OneFolder() const {
        LoadedEngineManager::Folders folders;
        for (SString* folder : {&folders.userEngine, &folders.commonEngine, &folders.programEngine,
                                &folders.userUci, &folders.commonUci, &folders.programUci})
            *folder = SString(root.c_str());
        return folders;
    }
    // The manager over the folders, whose UCI engines' handshake is waited for up to uciOkMs.
    // An earlier manager goes first: the program's manager is the new one only once the old
    // one is gone.
    LoadedEngineManager& Make(const LoadedEngineManager::Folders& folders,
                              int uciOkMs = ardenix_testing::kGenerousWaitMs) {
        manager.reset();
        manager = std::make_unique<LoadedEngineManager>(folders);
        manager->uciTimeouts.uciOk = uciOkMs;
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
