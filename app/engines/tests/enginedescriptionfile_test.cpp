#include "app/engines/enginedescriptionfile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

struct VersionCase {
    const char* label;
    const char* name;
    std::int32_t major;
    std::int32_t minor;
};

class EngineVersionNumbers : public ::testing::TestWithParam<VersionCase> {};

TEST_P(EngineVersionNumbers, ParsesTheName) {
    const auto version = ParseEngineVersion(GetParam().name);
    EXPECT_EQ(version, std::make_pair(GetParam().major, GetParam().minor)) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Names, EngineVersionNumbers,
    ::testing::Values(VersionCase{"MajorMinor", "Engine 10.1", 10, 1},
                      VersionCase{"MajorOnly", "Engine 11", 11, 0},
                      VersionCase{"NoDigits", "Engine", 0, 0},
                      VersionCase{"Year", "Engine 2008", 0, 2008},
                      VersionCase{"Chess960", "Engine 960", 0, 960},
                      VersionCase{"YearWithMinor", "Engine 2008.1", 2008, 1},
                      VersionCase{"Quarn7NoMmx", "QUARN 7 (NO MMX)", 7, -2},
                      VersionCase{"Quarn8NoMmx", "QUARN 8 (NO MMX)", 7, -1},
                      VersionCase{"NoMmx", "Engine 5 (NO MMX)", 5, -1},
                      VersionCase{"HugeRunIsCapped", "Engine 99999999999999", 0, 999999999},
                      VersionCase{"NineDigitsAreRead", "Engine 123456789", 0, 123456789},
                      VersionCase{"TenDigitsAreCapped", "Engine 1234567890", 0, 999999999},
                      VersionCase{"Year2000IsAMajor", "Engine 2000", 2000, 0},
                      VersionCase{"Year2001IsAYear", "Engine 2001", 0, 2001},
                      VersionCase{"ANumberWithoutDotIsNoMinor", "Engine 11 x64", 11, 0}),
    [](const auto& info) { return std::string(info.param.label); });

class EngineDescriptionFiles : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("ardenix-engine-description-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    SString Write(const char* name, const std::string& text) {
        const auto path = folder / name;
        std::ofstream(path) << text;
        return SString(path.string().c_str());
    }
    std::filesystem::path folder;
};

TEST_F(EngineDescriptionFiles, ReadsNameAuthorAndResolvedFile) {
    const SString path =
        Write("engine.ini", "[ENGINE]\nName=Sample 2.1\nAuthor=A. Author\n"
                            "Filename=.\\engine.eng\n[OPTIONS]\nUCI_Chess960=True\n");
    SString name, author, file;
    ASSERT_TRUE(ReadEngineDescriptionFile(path, name, author, file));
    EXPECT_EQ(name, SString("Sample 2.1"));
    EXPECT_EQ(author, SString("A. Author"));
    EXPECT_EQ(std::string(file.GetStr()), (folder / "engine.eng").string());
    EXPECT_TRUE(ReadChess960Switch(path));
}

TEST_F(EngineDescriptionFiles, EmptyFileNameAnswersFalseWithNameAndAuthorFilled) {
    const SString path = Write("engine.ini", "[ENGINE]\nName=N\nAuthor=A\nFilename=\n");
    SString name, author, file("kept");
    EXPECT_FALSE(ReadEngineDescriptionFile(path, name, author, file));
    EXPECT_EQ(name, SString("N"));
    EXPECT_EQ(author, SString("A"));
    EXPECT_EQ(file, SString("kept"));
    SString untouched("u");
    EXPECT_FALSE(ReadEngineDescriptionFile(SString("/nonexistent/x.ini"), untouched, author, file));
    EXPECT_EQ(untouched, SString("u"));
}

// A description without a name or without an author is none: the answer is false, and what
// it has not reached stays as it was.
TEST_F(EngineDescriptionFiles, WithoutNameOrAuthorTheFileIsNoDescription) {
    struct Case {
        const char* text;
        const char* name;
    };
    for (const Case& c : {Case{"[ENGINE]\nAuthor=A\nFilename=e\n", "kept"},
                          Case{"[ENGINE]\nName=N\nFilename=e\n", "N"}}) {
        const SString path = Write("engine.ini", c.text);
        SString name("kept"), author("kept"), file("kept");
        EXPECT_FALSE(ReadEngineDescriptionFile(path, name, author, file)) << c.text;
        EXPECT_EQ(name, SString(c.name)) << c.text;
        EXPECT_EQ(author, SString("kept")) << c.text;
        EXPECT_EQ(file, SString("kept")) << c.text;
    }
}

TEST_F(EngineDescriptionFiles, AbsolutePathsStayAndSwitchNeedsT) {
    EXPECT_EQ(ResolveEnginePath("/opt/e/engine", "/x/y.ini"), SString("/opt/e/engine"));
    EXPECT_EQ(ResolveEnginePath("C:\\Engines\\e.exe", "/x/y.ini"), SString("C:\\Engines\\e.exe"));
    EXPECT_EQ(ResolveEnginePath("./sub/e", "/x/y.ini"), SString("/x/sub/e"));
    for (const auto& [value, on] : {std::pair{"t", true}, std::pair{"yes", false}}) {
        const SString path = Write("c.ini", std::string("[OPTIONS]\nUCI_Chess960=") + value + "\n");
        EXPECT_EQ(ReadChess960Switch(path), on) << value;
    }
    EXPECT_FALSE(ReadChess960Switch(SString("/nonexistent.ini")));
}
