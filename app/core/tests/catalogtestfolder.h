#pragma once
// A resource folder of message catalogs made for one test: files are written below a fresh
// temporary folder, which ARDENIX_RESOURCES names while the object lives; catalog errors are
// collected instead of shown.
#include "app/core/texts/catalogfile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

// A path in the temporary folder that no other test, run in parallel, uses: the stem, the
// running test's name and a random number.
inline std::filesystem::path UniqueTempPath(const std::string& stem) {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::random_device random;
    std::string name = stem + "-" + std::to_string(random());
    if (test != nullptr)
        name += std::string("-") + test->test_suite_name() + "-" + test->name();
    return std::filesystem::temp_directory_path() / name;
}

class CatalogTestFolder {
public:
    // An empty resource folder; with shipped set, the project's own resources instead.
    explicit CatalogTestFolder(bool shipped = false) : root_(UniqueTempPath("catalogs")) {
        const char* old = std::getenv("ARDENIX_RESOURCES");
        hadOld_ = old != nullptr;
        old_ = hadOld_ ? old : "";
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "Messages" / "English");
        const std::string folder =
            shipped ? std::string(ARDENIX_SOURCE_DIR) + "/resources" : root_.string();
        setenv("ARDENIX_RESOURCES", folder.c_str(), 1);
        SetCatalogErrorHandler([this](const SString& text) { errors.emplace_back(text.GetStr()); });
    }
    ~CatalogTestFolder() {
        SetCatalogErrorHandler(nullptr);
        if (hadOld_)
            setenv("ARDENIX_RESOURCES", old_.c_str(), 1);
        else
            unsetenv("ARDENIX_RESOURCES");
        std::filesystem::remove_all(root_);
    }
    CatalogTestFolder(const CatalogTestFolder&) = delete;
    CatalogTestFolder& operator=(const CatalogTestFolder&) = delete;

    // Writes a file below "Messages" (for example "English/Frame.strings").
    void Write(const std::string& name, const std::string& bytes) const {
        const std::filesystem::path path = Path(name);
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // The path of a file below "Messages".
    std::filesystem::path Path(const std::string& name) const { return root_ / "Messages" / name; }

    // A symbol file of count symbols named prefix0, prefix1, ...
    static std::string Symbols(int count, const std::string& prefix = "S") {
        std::string text = "enum {\n";
        for (int i = 0; i < count; ++i)
            text += prefix + std::to_string(i) + (i + 1 < count ? ",\n" : "\n");
        return text + "};\n";
    }

    // The error texts reported so far.
    std::vector<std::string> errors;

private:
    std::filesystem::path root_;
    bool hadOld_ = false;
    std::string old_;
};
