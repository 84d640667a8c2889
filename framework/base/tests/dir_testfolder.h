#pragma once
// A fresh folder under the temporary folder for the path, status and listing tests, removed
// with everything in it at the end. Files are named with a drive ("C:/.../name"), as
// the program names them, and checked with std::filesystem.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "framework/base/sstring.h"

class TestFolder : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        const auto base = std::filesystem::temp_directory_path();
        do
            root = base / ("wexelnet_dir_" + std::to_string(random()));
        while (!std::filesystem::create_directory(root));
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    // The Linux path of a name inside the folder ("" for the folder itself).
    std::filesystem::path Native(const std::string& name = "") const {
        return name.empty() ? root : root / name;
    }
    // The same path written as the program writes it: with drive C.
    SString Win(const std::string& name = "") const {
        return SString(("C:" + Native(name).string()).c_str());
    }
    // Creates a file with the given content.
    void Touch(const std::string& name, const std::string& content = "") const {
        std::ofstream(Native(name), std::ios::binary) << content;
    }
    // Creates a folder (and its parents).
    void Folder(const std::string& name) const {
        std::filesystem::create_directories(Native(name));
    }

    std::filesystem::path root;
};
