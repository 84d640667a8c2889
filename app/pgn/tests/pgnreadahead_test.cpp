// The copies whose games are loaded on a thread of their own while the games loaded before are
// stored give what loading each game in turn gives: Append Games of a PGN file stores the bytes
// of copying the games one at a time.
#include "app/db/database/importparameters.h"
#include "app/db/database/rzgdatabase.h"
#include "app/pgn/pgndatabase.h"
#include "app/pgn/tests/pgntesthelpers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace pgnreadaheadtest {

namespace fs = std::filesystem;

std::string ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The bytes of every file of the folder, by file name.
std::map<std::string, std::string> FilesOfFolder(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder))
        files[entry.path().filename().string()] = ReadWhole(entry.path());
    return files;
}

// A folder of its own for a database, empty.
fs::path FreshFolder(const std::string& name) {
    const fs::path folder = PgnScratchFolder() / "readahead" / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

SString DatabaseIn(const fs::path& folder) {
    return SString((folder / "games.rzh").string().c_str());
}

// Copies the games first..last of the PGN file into a new native database in the folder, as
// one copy or, with oneAtATime, as one copy of each game (a copy of a single game loads it
// in the copy's own thread).
void CopyInto(const fs::path& folder, const std::string& pgn, int first, int last,
              bool oneAtATime) {
    PgnDatabase source(SString(pgn.c_str()), false, false);
    RzgDatabase target(DatabaseIn(folder), true, false);
    ImportParameters parameters;
    for (int from = first; from <= last; from = oneAtATime ? from + 1 : last + 1) {
        int to = oneAtATime ? from : last;
        ASSERT_EQ(target.CopyGameRange(&source, from, &to, &parameters), 0) << "from " << from;
    }
}

struct CopyCase {
    const char* name;
    const char* fixture; // of testdata/pgn
    int first;
    int last; // more than the ring of games read ahead, where the fixture has them
};

const CopyCase kCopyCases[] = {
    // Comments, variations and NAGs.
    {"Fischer", "pgn-extract_test_fischer.pgn", 1, 34},
    // Set-up positions.
    {"MateInTwo", "pychess_mate_in_2.pgn", 1, 166},
    // Old code page names, a range from the middle of the file.
    {"BookGames", "gnuchess-book_book_1.02_first5000.pgn", 3301, 3420},
};

class PgnCopyReadAhead : public testing::TestWithParam<CopyCase> {};

TEST_P(PgnCopyReadAhead, StoresTheBytesOfCopyingOneGameAtATime) {
    const CopyCase& c = GetParam();
    const std::string pgn = PgnFixtureCopy(c.fixture);
    const fs::path whole = FreshFolder(std::string(c.name) + "-whole");
    const fs::path single = FreshFolder(std::string(c.name) + "-single");
    CopyInto(whole, pgn, c.first, c.last, false);
    CopyInto(single, pgn, c.first, c.last, true);
    const auto expected = FilesOfFolder(single);
    const auto stored = FilesOfFolder(whole);
    ASSERT_EQ(stored.size(), expected.size());
    for (const auto& [name, bytes] : expected) {
        ASSERT_EQ(stored.count(name), 1u) << name;
        EXPECT_TRUE(stored.at(name) == bytes) << name << " differs";
    }
    RzgDatabase copied(DatabaseIn(whole), false, false);
    EXPECT_EQ(copied.GetGameCount(), c.last - c.first + 1);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, PgnCopyReadAhead, testing::ValuesIn(kCopyCases),
                         [](const testing::TestParamInfo<CopyCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace pgnreadaheadtest
