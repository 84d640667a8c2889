#pragma once
// A scratch folder with a small symbol file for the tests of the phrase stores, and a fixed
// clock and seeded generator for the choice of variants.
#include "app/core/numbers/randomgenerator.h"
#include "app/talk/phraseentry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

class TalkFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("ardenix-talk-test-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        // Symbol numbers: ZERO 0, GREETING 1, FAREWELL 2, CHECK 3, MATE 4.
        symbolPath = Write("ChatDefs.inc", "enum { ZERO, GREETING, FAREWELL, CHECK, MATE };");
        RandomGenerator::SetGlobal(&generator);
    }
    void TearDown() override {
        RandomGenerator::SetGlobal(nullptr);
        PhraseChoice::SetClock(nullptr);
        PhraseChoice::SetTimeBased(false);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::string Write(const std::string& name, const std::string& bytes) {
        const std::filesystem::path path = folder / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    std::filesystem::path folder;
    std::string symbolPath;
    RandomGenerator generator{12345};
};
