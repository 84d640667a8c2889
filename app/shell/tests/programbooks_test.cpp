// The real program keeps the recent opening books: it reads "Books.recent" of the user's data
// folder at start-up, drops the books whose files are gone and writes the list back at exit.
#include "app/settings/recentbooksfile.h"
#include "app/shell/tests/programrun.h"
#include "common/testing/generouswait.h"

#include <gtest/gtest.h>

namespace {

using shelltest::ProgramFolders;
using shelltest::ProgramRun;

constexpr auto kBooksRunTimeout = ardenix_testing::kGenerousWait;

std::vector<std::string> RecentTexts(const std::vector<SString>& paths) {
    std::vector<std::string> texts;
    for (const SString& path : paths)
        texts.emplace_back(path.GetStr());
    return texts;
}

TEST(ProgramBooks, TheRecentBooksOutliveARunWithoutTheBooksThatAreGone) {
    ProgramFolders folders;
    const std::filesystem::path dataFolder = folders.MainSettings().parent_path();
    std::filesystem::create_directories(dataFolder);
    const std::filesystem::path kept = folders.root / "home" / "Main Book.rtg";
    const std::filesystem::path random = folders.root / "home" / "random.rtg-960";
    std::ofstream(kept) << "book";
    std::ofstream(random) << "book";
    const DirEntry file = GetRecentBooksFile(DirEntry(SString((dataFolder / "").c_str())));
    WriteRecentBooks(file, {SString(kept.c_str()),
                            SString((folders.root / "home" / "deleted.rtg").c_str()),
                            SString(random.c_str())});

    ProgramRun run(ARDENIX_PROGRAM, folders.Environment());
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(folders.WaitForTrace("enter MessageLoop", kBooksRunTimeout));
    run.Signal(SIGTERM);
    ASSERT_EQ(run.WaitForExit(kBooksRunTimeout), 0);
    EXPECT_EQ(RecentTexts(ReadRecentBooks(file)),
              (std::vector<std::string>{kept.string(), random.string()}));
}

} // namespace
