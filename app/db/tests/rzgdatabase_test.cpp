// The native database end to end on real files: create, append, reopen, load, marks, locks.
#include "app/db/database/rzgdatabase.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/db/database/gameloader.h"
#include "app/db/files/filestatus.h"
#include "app/db/libraries/libmanager.h"
#include "app/db/members/filerza.h"
#include "app/db/members/filerzg.h"
#include "app/db/members/filerzh.h"
#include "app/db/members/filerzhextend.h"
#include "app/db/members/filerzm.h"
#include "app/db/tests/rzgdatabase_testgames.h"
#include "app/db/tests/testfiles.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <memory>
#include <thread>

using rzgtest::BodyBytes;
using rzgtest::MakeGame;

namespace {

// Plies of generated game i: between 10 and 69.
int PliesOf(int i) {
    // Since 7 and 60 share no factor, sixty successive indices give sixty different lengths: i = 0
    // gives 10, i = 8 gives 66 and i = 9 wraps round to 13.
    return 10 + (i * 7) % 60;
}

// Appends count generated games; the games are kept for comparison.
std::vector<RZGame> AppendGames(RzgDatabase& db, int count, unsigned seed = 1) {
    std::vector<RZGame> games;
    games.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // Game number n is generated from seed + n - 1, and every third one starting with the
        // first (numbers 1, 4, 7 and so on) has no comments, so both kinds of body are stored.
        games.push_back(MakeGame(seed + static_cast<unsigned>(i), PliesOf(i), i % 3 != 0));
        // AppendGame writes the assigned number into the game it is given, so it gets a copy and
        // the kept game stays as generated.
        RZGame copy = games.back();
        EXPECT_EQ(db.AppendGame(&copy), 0) << i;
        // This holds only for a database that was empty before the call, because numbering goes on
        // from the existing games.
        EXPECT_EQ(copy.header.gameNumber, i + 1);
    }
    return games;
}

// Compares the stored game with the generated one by body bytes and by the header fields that
// MakeGame sets from the seed. Names are compared too, so the links from the header into the
// player and tournament libraries are checked as well.
void ExpectSameGame(RzgDatabase& db, int n, const RZGame& expected) {
    RZGame loaded;
    // A failed ASSERT leaves only this helper. The caller's loop goes on with the next game, which
    // is why the number is printed with each check.
    ASSERT_EQ(db.LoadGame(n, &loaded, 0), 0) << n;
    EXPECT_EQ(loaded.header.gameNumber, n);
    EXPECT_EQ(BodyBytes(loaded), BodyBytes(expected)) << n;
    EXPECT_EQ(loaded.header.whitePlayer.GetName(20).GetStr(),
              std::string(expected.header.whitePlayer.GetName(20).GetStr()))
        << n;
    EXPECT_EQ(loaded.header.blackPlayer.GetName(20).GetStr(),
              std::string(expected.header.blackPlayer.GetName(20).GetStr()))
        << n;
    EXPECT_EQ(loaded.header.tournament.GetTitle().GetStr(),
              std::string(expected.header.tournament.GetTitle().GetStr()))
        << n;
    EXPECT_EQ(loaded.header.GetResult(), expected.header.GetResult()) << n;
    EXPECT_EQ(loaded.header.GetWhiteElo(), expected.header.GetWhiteElo()) << n;
}

} // namespace

TEST(RzgDatabase, AppendCloseReopenFromEveryMemberAndLoadBack) {
    ScratchDir dir;
    std::vector<RZGame> games;
    {
        // The second argument asks for creation and the third for a temporary database. The inner
        // block destroys the object before the reopen, so the later checks depend on what reached
        // the files.
        RzgDatabase db(dir.SPath("big.rzh"), true, false);
        ASSERT_EQ(db.openError, 0);
        EXPECT_TRUE(db.WasCreated());
        EXPECT_EQ(db.GetGameCount(), 0);
        games = AppendGames(db, 2000);
        EXPECT_EQ(db.GetGameCount(), 2000);
        db.CloseFiles();
    }
    {
        RzgDatabase db(dir.SPath("big.rzg"), false, false);
        ASSERT_EQ(db.openError, 0);
        EXPECT_FALSE(db.WasCreated());
        ASSERT_EQ(db.GetGameCount(), 2000);
        for (int n = 1; n <= 2000; ++n)
            ExpectSameGame(db, n, games[static_cast<std::size_t>(n - 1)]);
    }
    // Any member file, or the bare name without an extension, must lead to the same database. A
    // step of 97 keeps this short: 21 games are sampled, from 1 and 98 up to 1941.
    for (const char* member : {"big.rzh", "big.rza", "big.rzj", "big.rzm", "big"}) {
        RzgDatabase db(dir.SPath(member), false, false);
        ASSERT_EQ(db.openError, 0) << member;
        ASSERT_EQ(db.GetGameCount(), 2000) << member;
        for (int n = 1; n <= 2000; n += 97)
            ExpectSameGame(db, n, games[static_cast<std::size_t>(n - 1)]);
    }
}

TEST(RzgDatabase, GameCountOfEmptyAndMissingDatabases) {
    ScratchDir dir;
    RzgDatabase created(dir.SPath("new.rzh"), true, false);
    EXPECT_EQ(created.GetGameCount(), 0);
    // Opening a database that does not exist still gives a usable object: the count and access are
    // 0, and the error shows in the state of headerFile.
    RzgDatabase missing(dir.SPath("none.rzh"), false, false);
    EXPECT_EQ(missing.GetGameCount(), 0);
    EXPECT_FALSE(missing.WasCreated());
    EXPECT_EQ(missing.GetAccess(), 0);
    EXPECT_NE(missing.headerFile->GetState(), EC_OK);
    GameHeader header;
    // A failed read reports 13 but still puts the requested number into the header, so the caller
    // can tell which game it belongs to.
    EXPECT_EQ(missing.ReadHeader(1, &header), 13);
    EXPECT_EQ(header.gameNumber, 1);
}

TEST(RzgDatabase, MissingExtensionAndMediaFilesAreRecreatedOnlyBesideSoundMainFiles) {
    ScratchDir dir;
    {
        RzgDatabase db(dir.SPath("db.rzh"), true, false);
        AppendGames(db, 3);
        db.CloseFiles();
    }
    // The header, game and annotation files stay intact here, so the next open may create the two
    // deleted files again.
    std::filesystem::remove(dir.Path("db.rzj"));
    std::filesystem::remove(dir.Path("db.rzm"));
    {
        RzgDatabase db(dir.SPath("db.rzh"), false, false);
        ASSERT_TRUE(db.extensionFile);
        EXPECT_EQ(db.extensionFile->GetState(), EC_OK);
        ASSERT_TRUE(db.mediaList);
        EXPECT_TRUE(std::filesystem::exists(dir.Path("db.rzj")));
        EXPECT_TRUE(std::filesystem::exists(dir.Path("db.rzm")));
    }
    // Now the annotation file goes as well. With a main file gone, a fresh extension file would
    // hide the damage, so the open must leave db.rzj absent.
    std::filesystem::remove(dir.Path("db.rzj"));
    std::filesystem::remove(dir.Path("db.rza"));
    RzgDatabase broken(dir.SPath("db.rzh"), false, false);
    // The extensionFile object exists even when its file could not be opened. Callers have to look
    // at its state, not just at the pointer.
    ASSERT_TRUE(broken.extensionFile);
    EXPECT_NE(broken.extensionFile->GetState(), EC_OK);
    EXPECT_FALSE(std::filesystem::exists(dir.Path("db.rzj")));
}

TEST(RzgDatabase, TemporaryDatabaseUsesItsOwnExtensions) {
    ScratchDir dir;
    RzgDatabase db(dir.SPath("tmp.rzh"), true, true);
    // A temporary database is opened without name libraries and without a media list, so code that
    // works on any database must test both pointers first.
    EXPECT_FALSE(db.libraries);
    EXPECT_FALSE(db.mediaList);
    EXPECT_EQ(db.openError, 0);
    // The path was given as tmp.rzh, but the temporary flag replaces the extension, so a regular
    // database of the same name in that folder is not touched.
    for (const char* name : {"tmp.rxh", "tmp.rxg", "tmp.rxa", "tmp.rxj"})
        EXPECT_TRUE(std::filesystem::exists(dir.Path(name))) << name;
    EXPECT_FALSE(std::filesystem::exists(dir.Path("tmp.rzh")));
}

TEST(RzgDatabase, MarksToggleAndSet) {
    ScratchDir dir;
    RzgDatabase db(dir.SPath("db.rzh"), true, false);
    AppendGames(db, 3);
    // The untouched header is kept so that the later checks can show that toggling twice restores
    // the whole word and not just the one bit.
    GameHeader before;
    ASSERT_EQ(db.ReadHeader(2, &before), 0);
    ASSERT_EQ(db.SetDeleted(2, true), 0);
    GameHeader header;
    ASSERT_EQ(db.ReadHeader(2, &header), 0);
    // The deleted mark is bit 0x80 of the same word that holds the item kind. Kind() must
    // therefore mask it out, and a deleted game still counts as a game.
    EXPECT_EQ(header.record.kindWord & 0x80, 0x80);
    EXPECT_EQ(header.record.Kind(), HeaderRecord::KindGame);
    ASSERT_EQ(db.ToggleDeleted(2), 0);
    ASSERT_EQ(db.ReadHeader(2, &header), 0);
    EXPECT_EQ(header.record.kindWord, before.record.kindWord);
    ASSERT_EQ(db.ToggleSecondFlag(2), 0);
    ASSERT_EQ(db.ReadHeader(2, &header), 0);
    // The xor is computed as int, and the cast brings it back to the 16 bits of the stored word.
    // Only the top bit may differ.
    EXPECT_EQ(header.GetExtraWord(), static_cast<std::uint16_t>(before.GetExtraWord() ^ 0x8000));
    ASSERT_EQ(db.ToggleSecondFlag(2), 0);
    ASSERT_EQ(db.ReadHeader(2, &header), 0);
    EXPECT_EQ(header.GetExtraWord(), before.GetExtraWord());
}

// Appending derives header fields from the body: the medals of the move annotations (those
// of variations included, none without annotation entries), the variation flag and the class
// of the number of variation plies.
TEST(RzgDatabase, AppendedHeadersTakeMedalsAndVariationsFromTheBody) {
    constexpr std::uint16_t kNovelty = 1 << 3;
    constexpr std::uint16_t kSacrifice = 1 << 9;
    constexpr std::uint32_t kVariationContent = 0x2;
    struct Case {
        const char* name;
        RZGame game;
        std::uint16_t medals;
        bool variations;
        int variationClass;
    };
    std::vector<Case> cases;
    // Three plies are too few for a variation from FillLine, and GameOfMoves adds none, so this is
    // the case in which every derived field stays 0.
    cases.push_back({"moves only", rzgtest::GameOfMoves({"e2e4", "e7e5", "g1f3"}), 0, false, 0});
    cases.push_back({"variations", MakeGame(3, 20, false), 0, true, 0});
    cases.push_back({"medals", MakeGame(4, 20, false), kNovelty | kSacrifice, true, 0});
    // The reference points into the vector and is valid only until the next push_back, which may
    // move the elements. Both medals have to be set before then.
    MoveLine& main = cases.back().game.body.mainLine;
    main.nodes[5].GetAnnotations()->SetMedals(kNovelty);
    // FillLine puts the first variation at index 3 (i % 7 == 3) and makes it up to three plies
    // long, so lines[0].nodes[1] is its second move. The header must show both medals together:
    // 0x8 | 0x200 = 0x208.
    main.nodes[3].variations->lines[0].nodes[1].GetAnnotations()->SetMedals(kSacrifice);
    cases.push_back({"notes", MakeGame(5, 20, true), 0, true, 0});
    // With 20 plies there are variations at indices 3, 10 and 17, at most 9 plies, which is class
    // 0. With 200 plies there can be 29 of them with up to 87 plies, which is class 1.
    cases.push_back({"many variations", MakeGame(7, 200, false), 0, true, 1});
    ScratchDir dir;
    RzgDatabase db(dir.SPath("db.rzh"), true, false);
    for (Case& c : cases) {
        ASSERT_EQ(db.AppendGame(&c.game), 0) << c.name;
        // The header is read back through the number that AppendGame assigned, so the checks see
        // the stored record and not the game in memory.
        GameHeader header;
        ASSERT_EQ(db.ReadHeader(c.game.header.gameNumber, &header), 0) << c.name;
        EXPECT_EQ(header.GetExtraWord(), c.medals) << c.name;
        EXPECT_EQ((header.record.contentFlags & kVariationContent) != 0, c.variations) << c.name;
        EXPECT_EQ(header.record.annotationKinds & 3, c.variationClass) << c.name;
    }
}

TEST(RzgDatabase, DiskSizeIsTheSumOfTheMembersAndLibraries) {
    ScratchDir dir;
    RzgDatabase db(dir.SPath("db.rzh"), true, false);
    AppendGames(db, 5);
    db.CloseFiles();
    // The libraries lie outside the five files listed below, so their size is added separately.
    // Size, estimate and path are all asked for after CloseFiles and must work then too.
    std::uint64_t expected = static_cast<std::uint64_t>(db.libraries->GetFileSize());
    for (const char* name : {"db.rzh", "db.rzg", "db.rza", "db.rzj", "db.rzm"})
        expected += std::filesystem::file_size(dir.Path(name));
    EXPECT_EQ(db.GetDiskSize(), expected);
    // The estimate comes to 220 bytes for each game: 10 * 220 = 2200.
    EXPECT_EQ(db.EstimateBytes(10), 2200);
    SString full;
    db.GetFullPath(&full);
    EXPECT_EQ(std::string(full.GetStr()), dir.Path("db.rzh"));
}

TEST(RzgDatabase, ReadOnlyGameFileRefusesWritingAndAppending) {
    ScratchDir dir;
    {
        RzgDatabase db(dir.SPath("db.rzh"), true, false);
        AppendGames(db, 2);
        db.CloseFiles();
    }
    // Only the game file loses its write permission. One read-only member is enough to lower the
    // access of the whole database to 1.
    std::filesystem::permissions(dir.Path("db.rzg"), std::filesystem::perms::owner_read);
    RzgDatabase db(dir.SPath("db.rzh"), false, false);
    EXPECT_EQ(db.GetAccess(), 1);
    EXPECT_EQ(db.OpenForWriting(), EC_NOT_WRITABLE);
    RZGame game = MakeGame(99, 20);
    // The refusal must come before anything is written, or the header file could count a game
    // whose moves were not stored. The count therefore has to stay 2.
    EXPECT_EQ(db.AppendGame(&game), 1);
    EXPECT_EQ(db.GetGameCount(), 2);
    // The permissions are restored while db and dir still exist, so their destructors meet an
    // ordinary writable file.
    std::filesystem::permissions(dir.Path("db.rzg"), std::filesystem::perms::owner_all);
}

TEST(RzgDatabase, BeginUpdateTwiceRunsOnce) {
    ScratchDir dir;
    RzgDatabase db(dir.SPath("db.rzh"), true, false);
    ASSERT_EQ(db.BeginUpdate(nullptr, 10), 0);
    EXPECT_TRUE(db.inUpdate);
    // Updates do not nest: the second call succeeds without counting a level, and a single
    // EndUpdate ends the update.
    EXPECT_EQ(db.BeginUpdate(nullptr, 10), 0);
    EXPECT_EQ(db.EndUpdate(), 0);
    EXPECT_FALSE(db.inUpdate);
}

TEST(RzgDatabase, BeginUpdateAsksOnceWhenTheDiskIsTooSmallForTheGames) {
    plat::RecordingUiService ui;
    // The recording service answers from a script and keeps each box. The inner block ends before
    // the previous service is put back, so the manager and the database are destroyed while ui is
    // still installed.
    plat::UiService* previous = plat::SetUiService(&ui);
    {
        FeedBackManager manager;
        ScratchDir dir;
        RzgDatabase db(dir.SPath("db.rzh"), true, false);
        // Room for INT_MAX games is more than any test disk has.
        ui.ScriptAnswers({plat::IDCANCEL});
        EXPECT_EQ(db.BeginUpdate(nullptr, INT_MAX), EC_REFUSED);
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].type, plat::MB_OKCANCEL | plat::MB_ICONQUESTION);
        // The update counts as begun until it ends: the question is not asked again.
        EXPECT_EQ(db.BeginUpdate(nullptr, INT_MAX), 0);
        EXPECT_EQ(ui.boxes.size(), 1u);
        db.EndUpdate();

        // EndUpdate has closed the refused update, so the same request asks again, and this time
        // OK lets it go ahead.
        ui.ScriptAnswers({plat::IDOK});
        EXPECT_EQ(db.BeginUpdate(nullptr, INT_MAX), 0);
        EXPECT_EQ(ui.boxes.size(), 2u);
        db.EndUpdate();
        // Ten games fit on the disk, so no box is added and no scripted answer is needed.
        EXPECT_EQ(db.BeginUpdate(nullptr, 10), 0);
        EXPECT_EQ(ui.boxes.size(), 2u);
        db.EndUpdate();
    }
    plat::SetUiService(previous);
}

TEST(RzgDatabase, ThreadLockRefusesOtherThreadsUntilTheOutermostUnlock) {
    ScratchDir dir;
    RzgDatabase db(dir.SPath("db.rzh"), true, false);
    AppendGames(db, 1);
    GameHeader header;
    ASSERT_EQ(db.ReadHeader(1, &header), 0);
    // The join comes before the return, so result is read only after the thread has finished
    // writing it. It starts as -1, which none of the expected codes uses.
    auto otherThreadWrites = [&] {
        int result = -1;
        std::thread other([&] {
            GameHeader copy = header;
            result = db.WriteHeader(1, &copy);
        });
        other.join();
        return result;
    };
    db.Lock();
    db.Lock();
    EXPECT_EQ(db.threadLockCount, 2);
    // 12 is the answer to a thread that does not own the lock. The call returns at once instead of
    // waiting; otherwise the join would hang, since the owner is the joining thread.
    EXPECT_EQ(otherThreadWrites(), 12);
    db.Unlock();
    // One level is still held: the owner stays, this thread may write, others may not.
    EXPECT_EQ(db.threadLockCount, 1);
    EXPECT_NE(db.threadLockOwner, 0u);
    GameHeader mine = header;
    EXPECT_EQ(db.WriteHeader(1, &mine), 0);
    EXPECT_EQ(otherThreadWrites(), 12);
    db.Unlock();
    EXPECT_EQ(db.threadLockCount, 0);
    EXPECT_EQ(db.threadLockOwner, 0u);
    EXPECT_EQ(otherThreadWrites(), 0);
    // An Unlock without a matching Lock must not take the count below 0, or the next Lock would
    // not bring it to 1.
    db.Unlock();
    EXPECT_EQ(db.threadLockCount, 0);
}

TEST(RzgDatabase, LoadHeaderResolvesNamesAndReadHeaderDoesNot) {
    ScratchDir dir;
    RzgDatabase db(dir.SPath("db.rzh"), true, false);
    const std::vector<RZGame> games = AppendGames(db, 4);
    GameHeader loaded;
    ASSERT_EQ(db.LoadHeader(3, &loaded), 0);
    EXPECT_EQ(std::string(loaded.whitePlayer.GetLastName().GetStr()),
              std::string(games[2].header.whitePlayer.GetLastName().GetStr()));
    GameHeader raw;
    ASSERT_EQ(db.ReadHeader(3, &raw), 0);
    // ReadHeader gives only the stored record: the name is empty but the library index is there.
    // LoadHeader looks the name up through that same index.
    EXPECT_EQ(raw.whitePlayer.GetLastName().Len(), 0u);
    EXPECT_EQ(raw.GetWhitePlayerIndex(), loaded.GetWhitePlayerIndex());
    EXPECT_EQ(db.GetWhitePlayerIndex(3), loaded.GetWhitePlayerIndex());
    EXPECT_EQ(db.GetItemKind(3), 1);
    // A number beyond the last item gives kind 5 and not an error code; a game gives 1.
    EXPECT_EQ(db.GetItemKind(99), 5);
}

// Every way of reading a game gives its stored moves: the loader of a thread of its own (as a
// copy's read-ahead takes it) for games with and without comments, and the load without
// annotations, which gives the moves and variations without the comments.
TEST(RzgDatabase, EveryWayOfLoadingAGameGivesItsStoredMoves) {
    ScratchDir dir;
    RzgDatabase db(dir.SPath("db.rzh"), true, false);
    const std::vector<RZGame> games = AppendGames(db, 6); // games 1 and 4 have no comments
    std::unique_ptr<GameLoader> loader = db.NewGameLoader();
    for (int n = 1; n <= 6; ++n) {
        const RZGame& stored = games[static_cast<std::size_t>(n - 1)];
        RZGame threaded;
        ASSERT_EQ(loader->LoadGame(n, threaded), 0) << n;
        EXPECT_EQ(threaded.header.gameNumber, n);
        EXPECT_EQ(BodyBytes(threaded), BodyBytes(stored)) << n;
        RZGame bare;
        ASSERT_EQ(db.LoadGameWithoutAnnotations(n, &bare, 0), 0) << n;
        // The seed n and length PliesOf(n - 1) are those AppendGames used for game n. Comments
        // draw no random numbers in FillLine, so turning them off yields the same moves and
        // variations and differs only in the annotations.
        const RZGame uncommented = MakeGame(static_cast<unsigned>(n), PliesOf(n - 1), false);
        EXPECT_EQ(BodyBytes(bare), BodyBytes(uncommented)) << n;
    }
}
