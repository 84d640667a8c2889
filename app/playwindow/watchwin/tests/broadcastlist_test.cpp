// The broadcast list: entries kept through the file and read back, damaged and cut files read
// as far as they are sound, entries of id 0 or without a path dropped, pruning to the game
// list's range, and a failed save reported (a read-only folder).
#include "app/playwindow/watchwin/broadcastlist.h"

#include "app/core/data/databuffer.h"
#include "app/core/data/rzstream.h"
#include "platform/system/tests/scratchfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace broadcastlisttest {

class BroadcastListTest : public testing::Test {
protected:
    std::filesystem::path File() const { return scratch.path / BroadcastList::kFileName; }
    ScratchFolder scratch{"ardenix-broadcastlist-"};
};

TEST_F(BroadcastListTest, EntriesGoThroughTheFileAndIdZeroOrEmptyPathsAreDropped) {
    {
        BroadcastList list(scratch.path.string());
        list.SetPath(3201, "/relay/round1.pgn");
        list.SetPath(3202, "ftp://relay.example/round1.pgn");
        list.SetPath(0, "/relay/none.pgn");
        list.SetPath(3203, "");
        list.SetPath(3201, "/relay/round2.pgn");
    }
    BroadcastList read(scratch.path.string());
    read.Load();
    EXPECT_EQ(read.GetCount(), 2u);
    EXPECT_EQ(std::string(read.GetPath(3201).GetStr()), "/relay/round2.pgn");
    EXPECT_EQ(std::string(read.GetPath(3202).GetStr()), "ftp://relay.example/round1.pgn");
    EXPECT_EQ(std::string(read.GetPath(4000).GetStr()), "");
}

TEST_F(BroadcastListTest, PruningKeepsTheGameListsRange) {
    BroadcastList list(scratch.path.string());
    for (const std::int32_t id : {3100, 3201, 3250, 3400})
        list.SetPath(id, "/relay/x.pgn");
    list.PruneToRange({3260, 3200, 3240});
    EXPECT_EQ(list.GetCount(), 2u);
    EXPECT_EQ(std::string(list.GetPath(3201).GetStr()), "/relay/x.pgn");
    EXPECT_EQ(std::string(list.GetPath(3250).GetStr()), "/relay/x.pgn");
    EXPECT_EQ(std::string(list.GetPath(3100).GetStr()), "");
}

TEST_F(BroadcastListTest, CutAndDamagedFilesReadAsFarAsTheyAreSound) {
    {
        BroadcastList list(scratch.path.string());
        list.SetPath(3201, "/relay/round1.pgn");
        list.SetPath(3202, "/relay/round2.pgn");
    }
    std::ifstream in(File(), std::ios::binary);
    const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::filesystem::path cutFolder = scratch.path / "cut";
    std::filesystem::create_directories(cutFolder);
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
        std::ofstream(cutFolder / BroadcastList::kFileName, std::ios::binary | std::ios::trunc)
            << whole.substr(0, cut);
        BroadcastList read(cutFolder.string());
        read.Load();
        EXPECT_LT(read.GetCount(), 2u) << "cut at " << cut;
    }
    std::ofstream(File(), std::ios::binary | std::ios::trunc)
        << std::string("\x10\x00\x00\x00\xff\xff\xff\x7f garbage", 16);
    BroadcastList damaged(scratch.path.string());
    damaged.Load();
    EXPECT_EQ(damaged.GetCount(), 0u);
}

// A record of length 0 is damage: the reading ends there, and the records after it are not
// taken.
TEST_F(BroadcastListTest, AnEmptyRecordEndsTheReading) {
    DataBuffer buffer;
    buffer.WriteInt(3);
    const auto record = [&](std::int32_t sessionId, const char* path) {
        buffer.BeginBlock();
        buffer.WriteInt(sessionId);
        buffer.WriteString(SString(path));
        buffer.EndBlock();
    };
    record(3201, "/relay/round1.pgn");
    buffer.BeginBlock();
    buffer.EndBlock();
    record(3202, "/relay/round2.pgn");
    RZFileStream stream;
    ASSERT_EQ(stream.Open(SString(File().c_str()), RZFileStream::ModeCreate), 0);
    stream.WriteDataBuffer(buffer);
    stream.Close();
    BroadcastList read(scratch.path.string());
    read.Load();
    EXPECT_EQ(read.GetCount(), 1u);
    EXPECT_EQ(std::string(read.GetPath(3201).GetStr()), "/relay/round1.pgn");
    EXPECT_EQ(std::string(read.GetPath(3202).GetStr()), "");
}

// Folders the list cannot be written into: a read-only one (which does not stop the superuser,
// so that case is left out for him) and a path whose folder is a file.
TEST_F(BroadcastListTest, AFailedSaveIsReported) {
    std::vector<std::filesystem::path> folders;
    if (::geteuid() != 0) {
        const std::filesystem::path readOnly = scratch.path / "readonly";
        std::filesystem::create_directories(readOnly);
        std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read |
                                                   std::filesystem::perms::owner_exec);
        folders.push_back(readOnly);
    }
    const std::filesystem::path notAFolder = scratch.path / "file";
    std::ofstream(notAFolder) << "a file";
    folders.push_back(notAFolder);
    for (const std::filesystem::path& folder : folders) {
        std::vector<std::string> reports;
        {
            BroadcastList list(folder.string());
            list.report = [&](const SString& text) { reports.push_back(text.GetStr()); };
            list.SetPath(3201, "/relay/round1.pgn");
            EXPECT_FALSE(list.Save());
            list.report = {};
        }
        ASSERT_EQ(reports.size(), 2u) << folder;
        EXPECT_NE(reports[0].find("Broadcast.list"), std::string::npos) << reports[0];
    }
    std::error_code ignored; // the scratch folder goes with its read-only folder
    std::filesystem::permissions(scratch.path / "readonly", std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace, ignored);
}

} // namespace broadcastlisttest
