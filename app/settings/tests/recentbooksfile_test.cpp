// The stored list of recent books: its bytes, a round trip, a rewrite that drops what was
// stored before, and a damaged count.
#include "app/settings/recentbooksfile.h"

#include "app/settings/rzconfig.h"
#include "app/settings/tests/settingstesthelpers.h"

#include <gtest/gtest.h>

namespace {

using settingstest::ByteWriter;
using settingstest::ReadWhole;
using settingstest::ScratchFolder;
using settingstest::StoreFile;

std::vector<std::string> Texts(const std::vector<SString>& paths) {
    std::vector<std::string> texts;
    for (const SString& path : paths)
        texts.emplace_back(path.GetStr());
    return texts;
}

TEST(RecentBooksFile, TheGroupIsByteExactAndTheFileSitsInTheDataFolder) {
    ScratchFolder folder;
    const DirEntry file =
        GetRecentBooksFile(DirEntry(SString((folder.Path().string() + "/").c_str())));
    EXPECT_EQ(std::filesystem::path(file.GetFull().GetStr()), folder / "Books.recent");
    WriteRecentBooks(file, {SString("/books/main.rtg"), SString("/books/random.rtg-960")});

    ByteWriter area;
    // Items are saved in key order, so both BookN paths come before NBooks although the count is
    // what bounds the reading. Each item is its type byte, its payload, then its key.
    area.Group("Books").U8(26).Str("/books/main.rtg").Str("Book0");
    area.U8(26).Str("/books/random.rtg-960").Str("Book1");
    area.U8(7).I32(2).Str("NBooks");
    // The entry is named Books.recent, but the store puts "rz" in front of the extension for the
    // binary file it writes.
    EXPECT_EQ(ReadWhole(folder / "Books.rzrecent"), StoreFile(area.bytes));
}

TEST(RecentBooksFile, ARewriteKeepsOnlyTheNewListInItsOrder) {
    ScratchFolder folder;
    const DirEntry file = folder.Entry("Books.recent");
    EXPECT_TRUE(ReadRecentBooks(file).empty()) << "no file, no books";
    WriteRecentBooks(file, {SString("/a.rtg"), SString("/b.rtg"), SString("/c.rtg")});
    // The second list is shorter and reordered on purpose. A store keeps the first value written
    // to a key, so without emptying the group Book0 would stay /a.rtg and a stale Book2 would
    // remain.
    WriteRecentBooks(file, {SString("/c.rtg"), SString("/a.rtg")});
    EXPECT_EQ(Texts(ReadRecentBooks(file)), (std::vector<std::string>{"/c.rtg", "/a.rtg"}));
}

TEST(RecentBooksFile, ACountBeyondTheStoredPathsReadsThoseThereAre) {
    ScratchFolder folder;
    const DirEntry file = folder.Entry("Books.recent");
    {
        // The inner scope ends the store's life, which saves it, before ReadRecentBooks opens the
        // same file.
        RZConfig config(file);
        config.ResetGroup("Books");
        // The largest 32-bit count, with Book1 left out: a missing number is skipped and does not
        // end the list, so Book2 is still found and comes second.
        config.WriteULong("NBooks", 0xFFFFFFFFu);
        config.WriteDirEntry("Book0", DirEntry(SString("/first.rtg")));
        config.WriteDirEntry("Book2", DirEntry(SString("/third.rtg")));
    }
    EXPECT_EQ(Texts(ReadRecentBooks(file)), (std::vector<std::string>{"/first.rtg", "/third.rtg"}));
}

// The count says how many paths are read: a path stored past it is not one of the list.
TEST(RecentBooksFile, APathPastTheCountIsNotRead) {
    ScratchFolder folder;
    const DirEntry file = folder.Entry("Books.recent");
    {
        RZConfig config(file);
        // A group has to be selected first, since a store drops values written without one.
        config.ResetGroup("Books");
        config.WriteULong("NBooks", 1);
        config.WriteDirEntry("Book0", DirEntry(SString("/first.rtg")));
        config.WriteDirEntry("Book1", DirEntry(SString("/second.rtg")));
    }
    EXPECT_EQ(Texts(ReadRecentBooks(file)), (std::vector<std::string>{"/first.rtg"}));
}

} // namespace
