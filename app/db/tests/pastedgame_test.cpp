/*
 * Checks how a pasted memory block becomes a game. A block starts with a four-byte offset to the
 * archive and ends with one terminating byte; ExtractPastedArchive cuts the archive out,
 * PastedGameArchive unpacks it into a folder of its own, and LoadPastedGame goes all the way from
 * block to game. The offset cases use hand-made bytes, while the fixture gets real archives by
 * filling a database, closing it and packing it. For the length of a test the fixture also puts a
 * recording service in place of the user interface.
 */
#include "app/db/collections/pastedgame.h"

#include "app/chess/rzgame.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/maintenance/packdatabase.h"
#include "app/db/manager/pastedgameload.h"
#include "app/db/tests/rzgdatabase_testgames.h"
#include "app/db/tests/testfiles.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// A block with the offset word, the bytes and the terminating byte.
std::vector<std::uint8_t> Block(std::uint32_t offset, const std::vector<std::uint8_t>& bytes) {
    // The offset is stored low byte first and counts from the start of the block, so 4 points just
    // behind the offset word itself.
    std::vector<std::uint8_t> block = {
        static_cast<std::uint8_t>(offset), static_cast<std::uint8_t>(offset >> 8),
        static_cast<std::uint8_t>(offset >> 16), static_cast<std::uint8_t>(offset >> 24)};
    block.insert(block.end(), bytes.begin(), bytes.end());
    block.push_back(0);
    return block;
}

TEST(PastedGame, TheOffsetMustLeaveTheArchiveInsideTheBlock) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> block;
        bool taken;
        std::vector<std::uint8_t> archive;
    };
    // Block(4, {7, 8, 9}) is 8 bytes long: offset word at 0 to 3, data at 4 to 6, terminator at 7.
    // Offset 5 therefore yields {8, 9}, while 7 would leave nothing but the terminator and is
    // refused, as is 3, which lies in the offset word.
    const std::vector<Case> cases = {
        {"empty", {}, false, {}},
        {"exactly four bytes", {4, 0, 0, 0}, false, {}},
        {"offset 4", Block(4, {7, 8, 9}), true, {7, 8, 9}},
        {"offset inside the data", Block(5, {7, 8, 9}), true, {8, 9}},
        {"offset into the offset word", Block(3, {7, 8, 9}), false, {}},
        {"offset 0", Block(0, {7, 8, 9}), false, {}},
        {"offset at the last byte", Block(7, {7, 8, 9}), false, {}},
        {"offset beyond the block", Block(100, {7, 8, 9}), false, {}},
        {"largest offset", Block(0xFFFFFFFFu, {7, 8, 9}), false, {}},
    };
    for (const Case& c : cases) {
        // The stale byte shows that a refusal empties the output instead of leaving the caller's
        // old bytes in it.
        std::vector<std::uint8_t> archive = {1};
        EXPECT_EQ(ExtractPastedArchive(c.block.data(), c.block.size(), archive), c.taken) << c.name;
        EXPECT_EQ(archive, c.archive) << c.name;
    }
}

class PastedGameLoad : public ::testing::Test {
protected:
    PastedGameLoad() { previous_ = plat::SetUiService(&ui_); }
    // The old service must come back before ui_ is destroyed; this body runs ahead of the members'
    // destructors.
    ~PastedGameLoad() override { plat::SetUiService(previous_); }

    // The archive of a database holding the games.
    std::vector<std::uint8_t> ArchiveOf(int games) {
        {
            // The inner scope destroys the database object before its files are packed.
            RzgDatabase db(dir.SPath("Source.rzh"), true, false);
            for (int i = 1; i <= games; ++i) {
                RZGame game = rzgtest::MakeGame(static_cast<unsigned>(i), 12);
                db.AppendGame(&game);
            }
        }
        EXPECT_EQ(PackDatabaseArchive(dir.SPath("Source.rzh"), dir.SPath("Source.rzv"), false), 0);
        std::ifstream in(dir.Path("Source.rzv"), std::ios::binary);
        return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
    }

    ScratchDir dir;
    FeedBackManager feedback;

private:
    plat::RecordingUiService ui_;
    plat::UiService* previous_ = nullptr;
};

TEST_F(PastedGameLoad, GameOneOfThePastedDatabaseIsLoaded) {
    const std::vector<std::uint8_t> block = Block(4, ArchiveOf(2));
    RZGame game;
    ASSERT_TRUE(LoadPastedGame(block.data(), block.size(), game));
    // ArchiveOf seeds its games 1, 2 and so on, so equality with seed 1 shows that the first game
    // was taken and not the last.
    EXPECT_EQ(rzgtest::BodyBytes(game), rzgtest::BodyBytes(rzgtest::MakeGame(1, 12)));
    // A database without games pastes nothing.
    std::filesystem::remove_all(dir.Path("Source.rzh"));
    const std::vector<std::uint8_t> empty = Block(4, ArchiveOf(0));
    EXPECT_FALSE(LoadPastedGame(empty.data(), empty.size(), game));
}

// A database of one game pastes it; a refused block or damaged archive bytes paste nothing.
TEST_F(PastedGameLoad, OneGameIsEnoughAndARefusedBlockOrDamagedArchivePasteNothing) {
    RZGame game;
    const std::vector<std::uint8_t> one = Block(4, ArchiveOf(1));
    EXPECT_TRUE(LoadPastedGame(one.data(), one.size(), game));
    // The archive bytes are good here, so the refusal comes from offset 3 alone.
    const std::vector<std::uint8_t> refused = Block(3, ArchiveOf(1));
    EXPECT_FALSE(LoadPastedGame(refused.data(), refused.size(), game));
    // Offset 4 passes the block check; it is the unpacking of the 40 bytes that fails.
    const std::vector<std::uint8_t> damaged = Block(4, std::vector<std::uint8_t>(40, 0xEE));
    EXPECT_FALSE(LoadPastedGame(damaged.data(), damaged.size(), game));
}

// The archive is unpacked into a folder only the user may enter, and nothing is left behind.
TEST_F(PastedGameLoad, TheArchiveIsUnpackedIntoAPrivateFolderThatGoesAfterwards) {
    const std::vector<std::uint8_t> archive = ArchiveOf(1);
    std::string folder;
    {
        PastedGameArchive unpacked;
        ASSERT_TRUE(unpacked.Unpack(archive));
        folder = unpacked.GetFolder();
        const auto permissions = std::filesystem::status(folder).permissions();
        // The mask drops the set-id and sticky bits, so that just the read, write and enter rights
        // of owner, group and others are compared.
        EXPECT_EQ(permissions & std::filesystem::perms::all, std::filesystem::perms::owner_all);
        const std::string database = unpacked.GetDatabasePath().GetFull().GetStr();
        // With a start position of 0, rfind can match at the front only, which makes this a prefix
        // test: the database lies inside the folder.
        EXPECT_EQ(database.rfind(folder, 0), 0u) << database;
        EXPECT_TRUE(std::filesystem::exists(database));
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(folder) / "Game.rzv"));
    }
    // The folder lives as long as the PastedGameArchive, so a path taken from it must not be used
    // after the object is gone.
    EXPECT_FALSE(std::filesystem::exists(folder));
    // Damaged archive bytes unpack nothing and leave nothing.
    PastedGameArchive damaged;
    EXPECT_FALSE(damaged.Unpack(std::vector<std::uint8_t>(40, 0xEE)));
}

} // namespace
