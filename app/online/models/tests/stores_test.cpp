// The lobby's stores in a temporary folder: the player id cache file byte for byte, the
// no-picture list, and the friends and foes files with their older forms and messages.
#include "app/online/connection/socketsmessage.h"
#include "app/online/models/friendsfoes.h"
#include "app/online/models/photoiconstore.h"
#include "app/online/models/playeridcache.h"

#include "app/online/models/tests/modeltexts.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

using modeltest::Text;

// Binary mode keeps the "\r\n" line ends as they are on disk. A file that cannot be opened gives
// an empty string, the same as an empty file.
std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// An output stream does not create folders, so the parent is made first. The stream is a temporary
// that closes at the end of the statement, so the bytes are on disk before a store opens the file.
void WriteFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// The suites below are aliases of this fixture. The process id and the test's name in the path
// keep tests that run at the same time out of each other's files.
class StoreFolder : public testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("ardenix-lobbystores-" + std::to_string(getpid()) + "-" +
                  testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was broken off may have left a folder of the same name. Its files would be
        // read as the store's own, so it goes first.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    // The stores are locals of the test bodies and are destroyed before this runs, so a file
    // written by a destructor is removed too.
    void TearDown() override { fs::remove_all(folder); }

    fs::path folder;
};

using PlayerIdCacheTest = StoreFolder;

TEST_F(PlayerIdCacheTest, NoFileLeavesItEmptyAndSavingMakesIt) {
    {
        // The inner scope ends this cache before the file is looked for and a second cache reads
        // it, so the test holds for a save on adding as well as for one on destruction.
        PlayerIdCache cache(folder);
        EXPECT_TRUE(cache.GetItems().empty());
        EXPECT_FALSE(fs::exists(cache.GetFilePath()));
        cache.AddPlaces({{4711, "Tessa", {53.5, 10.0, 82}}});
    }
    EXPECT_TRUE(fs::exists(folder / PlayerIdCache::kFileName));
    PlayerIdCache again(folder);
    EXPECT_EQ(Text(again.GetName(4711)), "Tessa");
    // Clearing deletes the file as well as the entries, so a later cache in this folder would
    // start empty.
    again.Clear();
    EXPECT_FALSE(fs::exists(again.GetFilePath()));
    EXPECT_TRUE(again.GetItems().empty());
}

TEST_F(PlayerIdCacheTest, TheFileIsReadAndWrittenByteForByte) {
    const std::string golden = ReadFile(fs::path(ARDENIX_SOURCE_DIR) /
                                        "testing/lobbyserver/payloads/elonames2-three.cache");
    WriteFile(folder / PlayerIdCache::kFileName, golden);
    PlayerIdCache cache(folder);
    ASSERT_EQ(cache.GetItems().size(), 3u);
    EXPECT_EQ(cache.FindId("MIRELA"), 42) << "names match in any letter case";
    // Only the whole name matches. The beginning of "Mirela" finds nothing, and -1 stands for no
    // id.
    EXPECT_EQ(cache.FindId("Mirel"), -1);
    EXPECT_DOUBLE_EQ(cache.GetPosition(815).latitude, 59.25);
    EXPECT_EQ(cache.GetPosition(815).nation, 214);
    // An id without an entry gives a position with nation 0 and is no error, so a caller that
    // needs to know whether the player is stored cannot tell from a zero alone.
    EXPECT_EQ(cache.GetPosition(1).nation, 0);

    cache.AddPlaces({{9, "Ines", {0.5, 0.25, 4}}});
    EXPECT_EQ(Text(cache.GetName(9)), "Ines");

    const std::vector<std::uint8_t> bytes = cache.ToBytes();
    // The folder "empty" has not been made, so this cache starts without entries and its four come
    // from the bytes alone.
    PlayerIdCache fresh(folder / "empty");
    ASSERT_TRUE(fresh.FromBytes({bytes.begin(), bytes.end()}));
    EXPECT_EQ(fresh.GetItems().size(), 4u);
    // The first eight bytes are left out because they contain the byte count, which grows with the
    // fourth entry. Id 9 is the smallest here except for none of the order: its entry is written
    // behind the three that were read.
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + golden.size()).substr(8), golden.substr(8))
        << "the first three entries keep their bytes";
}

// A log-on hands out new ids: the server's answer is a player's name now. A known id takes the
// answer's name and place, and the name's entry under an old id goes, so that the name is
// found under its new id; an answer without an id changes nothing.
TEST_F(PlayerIdCacheTest, TheServersAnswerReplacesWhatAnIdOrANameStoodFor) {
    PlayerIdCache cache(folder);
    cache.AddPlaces({{815, "Arvid", {59.25, 18.0, 214}}, {42, "Mirela", {}}});
    cache.AddPlaces(
        {{815, "Tessa", {1.0, 2.0, 3}}, {43, "mirela", {4.0, 5.0, 6}}, {0, "Nobody", {}}});
    EXPECT_EQ(Text(cache.GetName(815)), "Tessa") << "the id is another player's now";
    EXPECT_EQ(cache.GetPosition(815).nation, 3);
    EXPECT_EQ(cache.FindId("Mirela"), 43) << "the name stands under its new id";
    EXPECT_EQ(Text(cache.GetName(42)), "") << "and no longer under the old one";
    EXPECT_EQ(cache.FindId("Arvid"), -1);
    EXPECT_EQ(cache.FindId("Nobody"), -1);
    // Ids 815 and 43 are left. The first was overwritten in place, 43 pushed out the entry of 42
    // because "mirela" and "Mirela" are one name, and the answer with id 0 added nothing.
    EXPECT_EQ(cache.GetItems().size(), 2u);
}

TEST_F(PlayerIdCacheTest, ADamagedFileKeepsTheEntriesBeforeTheDamage) {
    const std::string golden = ReadFile(fs::path(ARDENIX_SOURCE_DIR) /
                                        "testing/lobbyserver/payloads/elonames2-three.cache");
    struct Case {
        const char* what;
        std::string bytes;
        std::size_t kept;
    };
    std::string longName = golden;
    // Eight bytes stand before the entries. The first entry takes an id of 4, a name length of 4,
    // five letters and a place of 12 bytes, and the second entry's id takes 4 more, so its name
    // length begins at offset 37. Its lowest byte comes first, so setting that byte to 51 makes
    // the length 51.
    longName[8 + 4 + 4 + 5 + 12 + 4] = 51; // the second name's length
    // The number kept is that of the whole entries before the damage: the six bytes cut from the
    // end belong to the third entry, which leaves two, and the bad length sits in the second,
    // which leaves one. The bytes ff ff ff 7f are the largest signed 32-bit number, lowest byte
    // first. Two bytes do not even hold the byte count.
    const Case cases[] = {
        {"cut in the third entry", golden.substr(0, golden.size() - 6), 2},
        {"a name longer than 50", longName, 1},
        {"a byte count beyond the limit", std::string("\xff\xff\xff\x7f", 4) + golden.substr(4), 0},
        {"only two bytes", golden.substr(0, 2), 0},
    };
    for (const Case& c : cases) {
        WriteFile(folder / PlayerIdCache::kFileName, c.bytes);
        PlayerIdCache cache(folder);
        EXPECT_EQ(cache.GetItems().size(), c.kept) << c.what;
        cache.Clear();
    }
}

using PhotoIconStoreTest = StoreFolder;

TEST_F(PhotoIconStoreTest, ThreeNamesWithTheirDatesComeBack) {
    const fs::path file = folder / "PhotoIcons" / "NoPictures.txt";
    // The file has two lines for each player, the name and then the date as day, month and year,
    // so a lost line would shift every pair after it.
    WriteFile(file, "Tessa\r\n03.02.2026\r\nArvid\r\n17.11.2025\r\nMirela\r\n01.12.2026\r\n");
    {
        PhotoIconStore store(folder);
        ASSERT_EQ(store.GetNoPictures().size(), 3u);
        EXPECT_EQ(store.GetNoPictures().at("Arvid").GetDay(), 17u);
        EXPECT_EQ(store.GetNoPictures().at("Arvid").GetYear(), 2025u);
        store.SetCurrentName("Mirela");
        EXPECT_TRUE(store.IsNoPicture());
        // Here a name has to match letter for letter, unlike in the player id cache, where
        // "MIRELA" finds "Mirela".
        store.SetCurrentName("mirela");
        EXPECT_FALSE(store.IsNoPicture());
    }
    // The entries come back in the order of their names, not in the order in which they were read,
    // and their dates move with them. The store has gone out of scope by now, so a write on its
    // destruction is included.
    EXPECT_EQ(ReadFile(file),
              "Arvid\r\n17.11.2025\r\nMirela\r\n01.12.2026\r\nTessa\r\n03.02.2026\r\n");
}

TEST_F(PhotoIconStoreTest, AnEmptyMapWritesAnEmptyFileAndResetDeletesTheFolder) {
    {
        PhotoIconStore store(folder);
        // The name has to be set first, because recording takes no argument and applies to the
        // current name.
        store.SetCurrentName("Ines");
        store.RecordNoPicture();
        EXPECT_TRUE(store.IsNoPicture());
        store.Reset();
        EXPECT_FALSE(fs::exists(folder / "PhotoIcons"));
    }
    // Reset has emptied the map as well as deleted the folder, so the destructor has no "Ines" to
    // bring back.
    EXPECT_EQ(ReadFile(folder / "PhotoIcons" / "NoPictures.txt"), "");
}

using FriendsFoesTest = StoreFolder;

TEST_F(FriendsFoesTest, LinesOfTheFile) {
    struct Case {
        const char* line;
        const char* name;
        std::int32_t number;
    };
    // A number is split off only when a name stands before a single comma and nothing but digits
    // follow it. In the other cases the whole line is the name, comma included, and the number is
    // 0: "Arvid,12x" is not read as Arvid with 12.
    const Case cases[] = {
        {"Tessa", "Tessa", 0},
        {"Tessa,7", "Tessa", 7},
        {",x", ",x", 0},
        {",7", ",7", 0},
        {"a,b,3", "a,b,3", 0},
        {"Arvid,", "Arvid,", 0},
        {"Arvid,12x", "Arvid,12x", 0},
    };
    for (const Case& c : cases) {
        const auto [name, number] = FriendsFoes::ParseLine(c.line);
        EXPECT_EQ(name, c.name) << c.line;
        EXPECT_EQ(number, c.number) << c.line;
    }
}

TEST_F(FriendsFoesTest, TheOlderFileIsReadAndTheSaveWritesTheOwnOne) {
    // The older form allows lines without a number, which count as 0. The empty line is skipped
    // and makes no friend, as the four lines of the saved file show.
    WriteFile(folder / "Friends.ini", "Tessa\r\n\r\nArvid,7\r\n,x\r\n");
    {
        FriendsFoes sets(folder);
        EXPECT_EQ(sets.GetFriendNumber("TESSA"), 0) << "stored lower-cased, found in any case";
        EXPECT_EQ(sets.GetFriendNumber("arvid"), 7);
        EXPECT_TRUE(sets.IsFriend(",x"));
        sets.AddFriend("Mirela");
        // A new friend gets the largest number in use plus one: the file brought 0, 7 and 0, so
        // Mirela gets 8.
        EXPECT_EQ(sets.GetFriendNumber("mirela"), 8);
        // The number given here is ignored because the name is already in the set under its
        // lower-cased form.
        sets.AddFriend("MIRELA", 2);
        EXPECT_EQ(sets.GetFriendNumber("mirela"), 8) << "a friend is added once";
        EXPECT_EQ(Text(sets.GetRelationText("Mirela")), Text(sets.GetFriendLabel()));
        EXPECT_EQ(Text(sets.GetRelationText("Ines")), "");
        EXPECT_TRUE(sets.Save()) << "both files written";
    }
    // The lines are in name order, and a comma sorts before the letters, so ",x" leads. A number
    // is written even when it is 0, which the older file left out.
    EXPECT_EQ(ReadFile(folder / "FriendsEx.ini"), ",x,0\r\narvid,7\r\nmirela,8\r\ntessa,0\r\n");
    EXPECT_EQ(ReadFile(folder / "FoesEx.ini"), "");
}

// The two sources are not merged: once the folder has its own friends file, the older one beside
// it is not used, so Tessa is no friend. The foes have no file in the client folder, so they are
// taken from the older folder.
TEST_F(FriendsFoesTest, TheOwnFileWinsAndOlderFoldersFollowTheClientFolder) {
    WriteFile(folder / "FriendsEx.ini", "ines,3\r\n");
    WriteFile(folder / "Friends.ini", "tessa,1\r\n");
    WriteFile(folder / "old" / "Foes.ini", "boris,4\r\n");
    FriendsFoes sets(folder, {folder / "old"});
    EXPECT_TRUE(sets.IsFriend("Ines"));
    EXPECT_FALSE(sets.IsFriend("Tessa"));
    EXPECT_TRUE(sets.IsFoe("Boris"));
    EXPECT_FALSE(sets.IsNotFoe("boris"));
}

TEST_F(FriendsFoesTest, TheFiftyFirstFoeDropsTheSmallestNumber) {
    std::string lines;
    // Names foe1 to foe55 get the numbers 11 to 65. The limit is reached in the middle of the
    // file, so the last lines are not taken in.
    for (int k = 1; k <= 55; ++k)
        lines += "foe" + std::to_string(k) + "," + std::to_string(k + 10) + "\r\n";
    WriteFile(folder / "FoesEx.ini", lines);
    FriendsFoes sets(folder);
    ASSERT_EQ(sets.GetFoeCount(), FriendsFoes::kMaxFoes) << "reading stops at the limit";
    const std::int32_t smallest = sets.GetFoes().begin()->second;
    std::string oldest;
    // The foe to be dropped is looked up by its number, 11, the smallest that the file contains,
    // and not by its place in the set.
    for (const auto& [name, number] : sets.GetFoes())
        if (number == 11)
            oldest = name;
    ASSERT_FALSE(oldest.empty());
    EXPECT_LE(11, smallest);
    // The set is full, so the new foe takes the place of the one with number 11 and the count
    // stays at the limit.
    sets.AddFoe("Latecomer");
    EXPECT_EQ(sets.GetFoeCount(), FriendsFoes::kMaxFoes);
    EXPECT_FALSE(sets.IsFoe(oldest.c_str()));
    EXPECT_TRUE(sets.IsFoe("latecomer"));
    EXPECT_NE(ReadFile(folder / "FoesEx.ini").find("latecomer,"), std::string::npos)
        << "a change is saved at once";
}

TEST_F(FriendsFoesTest, MessagesCarryAtMostTheirLimit) {
    FriendsFoes sets(folder);
    // Counting from 1000 gives each number four digits, so the name order is the same as the order
    // of adding and friend1000 is the first name sent.
    for (int k = 0; k < 120; ++k)
        sets.AddFriend(SString(("friend" + std::to_string(1000 + k)).c_str()));
    sets.AddFoe("Boris");
    SocketsMessage friends = sets.FriendsToMessage(4711);
    EXPECT_EQ(friends.type, FriendsFoes::kFriendsType);
    EXPECT_EQ(friends.userId, 4711);
    EXPECT_EQ(friends.value, 1);
    DataBuffer& payload = friends.GetReadStream();
    // The payload starts with the number of names that follow, already cut to 100 although the set
    // has 120 friends.
    ASSERT_EQ(payload.ReadInt(), 100);
    SString name;
    ASSERT_TRUE(payload.ReadString(name, 50));
    EXPECT_EQ(Text(name), "friend1000");

    SocketsMessage foes = sets.FoesToMessage();
    EXPECT_EQ(foes.type, FriendsFoes::kFoesType);
    DataBuffer& foePayload = foes.GetReadStream();
    EXPECT_EQ(foePayload.ReadInt(), 1);
    ASSERT_TRUE(foePayload.ReadString(name, 50));
    EXPECT_EQ(Text(name), "boris");
}

TEST_F(FriendsFoesTest, TheFriendsMessageEndsAfterItsHundredthName) {
    FriendsFoes sets(folder);
    for (int k = 0; k < 120; ++k)
        sets.AddFriend(SString(("friend" + std::to_string(1000 + k)).c_str()));
    SocketsMessage friends = sets.FriendsToMessage(4711);
    DataBuffer& payload = friends.GetReadStream();
    ASSERT_EQ(payload.ReadInt(), FriendsFoes::kMaxFriendsSent);
    SString name;
    // The names have to be read one after another, because each read moves the position to the
    // next. The hundredth is friend1099, as the first is friend1000, and the last twenty friends
    // are not sent.
    for (int k = 0; k < FriendsFoes::kMaxFriendsSent; ++k)
        ASSERT_TRUE(payload.ReadString(name, 50)) << "name " << k;
    EXPECT_EQ(Text(name), "friend1099");
    EXPECT_EQ(payload.Available(), 4) << "only the empty block follows";
}

// Every change of a set is saved at once, and only a change: a name already there, an empty
// name or the removal of a name not there writes nothing. Each set's file is a folder here, so
// every save of that set fails and is told.
TEST_F(FriendsFoesTest, OnlyAChangeOfASetSavesIt) {
    struct Case {
        const char* name;
        bool foes;
    };
    for (const Case c : {Case{"friends", false}, Case{"foes", true}}) {
        SCOPED_TRACE(c.name);
        // Each case has a folder of its own, so the blocked file of one set does not disturb the
        // other.
        const fs::path home = folder / c.name;
        fs::create_directories(home / (c.foes ? "FoesEx.ini" : "FriendsEx.ini"));
        FriendsFoes sets(home);
        int saves = 0;
        sets.SetSaveFailedHandler([&](const fs::path&) { ++saves; });
        const auto add = [&](const char* name) {
            c.foes ? sets.AddFoe(name) : sets.AddFriend(name);
        };
        const auto remove = [&](const char* name) {
            c.foes ? sets.RemoveFoe(name) : sets.RemoveFriend(name);
        };
        add("Tessa");
        EXPECT_EQ(saves, 1) << "a new name";
        add("TESSA");
        add("");
        EXPECT_EQ(saves, 1) << "a name already there and an empty name";
        remove("Ines");
        EXPECT_EQ(saves, 1) << "a name not there";
        // The name is still in the set although its save failed, so removing it is a change and
        // calls for a second save. A different letter case finds it here too.
        remove("tessa");
        EXPECT_EQ(saves, 2) << "a removed name";
        // The handler refers to the local counter, which is destroyed before the sets because it
        // was declared after them. Taking the handler out keeps a late call from reaching a
        // counter that is gone.
        sets.SetSaveFailedHandler({});
    }
}

TEST_F(FriendsFoesTest, ARemovedFriendIsGoneFromTheFileAtOnce) {
    FriendsFoes sets(folder);
    sets.AddFriend("Tessa");
    sets.AddFriend("Arvid");
    sets.AddFoe("Boris");
    sets.RemoveFriend("TESSA");
    sets.RemoveFoe("boris");
    // Tessa had 1 and Arvid 2, and a removal does not renumber those who stay. The sets still
    // exist while the file is read, so the save came from the change and not from the destructor.
    EXPECT_EQ(ReadFile(folder / "FriendsEx.ini"), "arvid,2\r\n");
    EXPECT_EQ(ReadFile(folder / "FoesEx.ini"), "");
}

TEST_F(FriendsFoesTest, FriendNamesAreTheFriendsInNameOrderWithoutTheFoes) {
    FriendsFoes sets(folder);
    EXPECT_TRUE(sets.GetFriendNames().empty());
    sets.AddFriend("Tessa");
    sets.AddFriend("arvid");
    sets.AddFriend("Mirela");
    sets.AddFoe("Boris");
    std::vector<std::string> names;
    for (const SString& name : sets.GetFriendNames())
        names.push_back(Text(name));
    // The names come back lower-cased and sorted, whatever the order and spelling in which they
    // were added.
    EXPECT_EQ(names, (std::vector<std::string>{"arvid", "mirela", "tessa"}));
}

TEST_F(FriendsFoesTest, AFailedSaveIsTold) {
    fs::create_directories(folder / "FriendsEx.ini"); // a folder where the file should be
    FriendsFoes sets(folder);
    std::vector<fs::path> failed;
    sets.SetSaveFailedHandler([&](const fs::path& path) { failed.push_back(path); });
    sets.AddFriend("Tessa");
    // One added friend gives one report, and its path is that of the friends file, so the handler
    // can tell which of the two files failed.
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0], folder / "FriendsEx.ini");
    EXPECT_FALSE(sets.Save());
    // The list that the handler fills was declared after the sets and is destroyed before them, so
    // the handler has to go first.
    sets.SetSaveFailedHandler({});
}

} // namespace
