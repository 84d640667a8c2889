// The training databases the program ships (resources/Training): they are what the training
// database maker makes from their games, file by file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::vector<char> Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ShippedTrainingDatabases, AreWhatTheMakerMakesFromTheirGames) {
    const fs::path shipped = fs::path(ARDENIX_SOURCE_DIR) / "resources" / "Training";
    const fs::path made =
        fs::temp_directory_path() / ("ardenix-training-" + std::to_string(::getpid()));
    fs::remove_all(made);
    const std::string command = std::string("'") + ARDENIX_MAKE_TRAINING_DATABASES + "' '" +
                                made.string() + "' '" + ARDENIX_SOURCE_DIR + "/resources' '" +
                                ARDENIX_SOURCE_DIR +
                                "/testdata/pgn/gnuchess-book_book_1.02_first5000.pgn' > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    int compared = 0;
    for (const auto& entry : fs::directory_iterator(shipped)) {
        EXPECT_EQ(Bytes(made / entry.path().filename()), Bytes(entry.path()))
            << "resources/Training/" << entry.path().filename().string()
            << " is not what the maker makes now; make it again (resources/README.md)";
        ++compared;
    }
    EXPECT_GE(compared, 3 * 10) << "the three databases with their members";
    for (const auto& entry : fs::directory_iterator(made))
        EXPECT_TRUE(fs::exists(shipped / entry.path().filename()))
            << entry.path().filename().string() << " is made but not shipped";
    fs::remove_all(made);
}

} // namespace
