// Whether Classify All offers a key and classifies into it, on the paths by which a user gets
// one: a theme key taken over from a stored key file, a new empty theme key and the supplied
// openings keys. The usable check reads the root's entry count word, which a stored key file
// sets to the number of its key entries with the root counted; the program's key operations
// (making a key, classifying into it) keep the word as the file has it.
#include "app/core/data/rzstream.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/keys/ckoio.h"
#include "app/db/manager/keyfiles.h"
#include "app/db/search/gamesearchmask.h"
#include "app/db/tests/keyfiletest.h"
#include "app/db/tests/rzgdatabase_testgames.h"
#include "app/db/tests/testfiles.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

// A named namespace: the test program compiles its files in batches, where file-local names
// of files batched together would clash.
namespace themekeytest {

using keytest::GamesOf;
using keytest::MakeEntry;

// Every key Classify All asks about.
constexpr std::uint64_t kAllKeys =
    kKeyKindOpenings | kKeyKindTheme1 | kKeyKindTheme2 | kKeyKindTheme3 | kKeyKindTheme4;
// The message that says that the database has no key to classify.
constexpr std::int32_t kMsgNoKeys = 1110;

std::int32_t EntryCountWord(CkoIO& key) {
    std::int32_t count = -1;
    EXPECT_EQ(key.GetEntryCount(&count), 0);
    return count;
}

void WriteEntryCountWord(CkoIO& key, std::int32_t count) {
    KeyRecord root;
    ASSERT_EQ(key.ReadRecord(0, root, kKeyRecordRoot), kKeyRecordOk);
    root.third = count;
    ASSERT_EQ(key.WriteRecord(0, root), kKeyRecordOk);
}

// The key entries of the file, counted record by record.
std::int32_t CountKeyEntries(CkoIO& key) {
    std::int32_t records = 0;
    EXPECT_EQ(key.GetRecordCount(&records), 0);
    std::int32_t entries = 0;
    for (std::int32_t n = 1; n < records; ++n) {
        KeyRecord record;
        if (key.ReadRecord(n, record, kKeyRecordAnyA) == kKeyRecordOk &&
            record.type == kKeyRecordEntry)
            ++entries;
    }
    return entries;
}

GameSearchMask YearMask(int year, std::uint16_t results = 0) {
    GameSearchMask mask;
    mask.yearOn = 1;
    mask.yearMin = mask.yearMax = static_cast<std::uint16_t>(year);
    mask.resultFlags = results;
    return mask;
}

using keytest::MaskItem;

// A mask file of the key table's own version.
void WriteMaskFile(const std::string& path, const std::vector<MaskItem>& items) {
    keytest::WriteMaskFile(path, 16, items);
}

class ThemeKeyTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous = plat::SetUiService(&ui);
        feedback = std::make_unique<FeedBackManager>();
        db = std::make_unique<RzgDatabase>(Db(), true, false);
        // 1991 won by White, 1991 drawn or lost, 1992 won by White.
        const struct {
            int year;
            int result;
        } games[] = {{1991, 2}, {1991, 0}, {1992, 2}};
        for (unsigned i = 0; i < 3; ++i) {
            RZGame game = rzgtest::MakeGame(i + 1, 12);
            game.header.SetDate(games[i].year << 9);
            game.header.SetResult(games[i].result);
            ASSERT_EQ(db->AppendGame(&game), 0);
        }
        fs::create_directories(dir.Path("other"));
    }
    void TearDown() override {
        KeyKindChoice::SetAnswerer({});
        db.reset();
        feedback.reset();
        plat::SetUiService(previous);
    }
    SString Db() const { return dir.SPath("games.rzh"); }

    // A stored theme key beside another database, as the user finds one to take over: the
    // entries "1991" with "1991 won" below it and "1992", their masks, and the root's word
    // counting the three entries and the root.
    void StoreThemeKey() {
        {
            FileCko key(dir.SPath("other/themes.rzh"), kKeyKindTheme1);
            year1991 = MakeEntry(key, 0, "1991");
            won1991 = MakeEntry(key, year1991, "1991 won");
            year1992 = MakeEntry(key, 0, "1992");
            WriteEntryCountWord(key, 4);
        }
        WriteMaskFile(dir.Path("other/themes.cpn"), {{0, GameSearchMask()},
                                                     {year1991, YearMask(1991)},
                                                     {won1991, YearMask(1991, 4)},
                                                     {year1992, YearMask(1992)}});
    }
    // Takes the stored theme key over into the database, as the key dialog does.
    void TakeOverThemeKey() {
        ui.ScriptChoice(dir.Path("other/themes.ckn"));
        ASSERT_TRUE(CreateKeyFiles(Db(), kKeyKindTheme1, 0, kKeyModeTakeOver));
        ASSERT_TRUE(fs::exists(dir.Path("games.ckn")));
        ASSERT_TRUE(fs::exists(dir.Path("games.cpn")));
    }
    bool ShownText(std::int32_t message) const {
        for (const auto& box : ui.boxes)
            if (box.text == GetMessageText(message).GetStr())
                return true;
        return false;
    }

    ScratchDir dir;
    plat::RecordingUiService ui;
    plat::UiService* previous = nullptr;
    std::unique_ptr<FeedBackManager> feedback;
    std::unique_ptr<RzgDatabase> db;
    std::int32_t year1991 = 0, won1991 = 0, year1992 = 0;
};

// The supplied keys are stored key files: their word is their number of key entries plus the
// root, and the database offers them.
TEST_F(ThemeKeyTest, TheSuppliedKeysCountTheirEntriesAndTheRootInTheWord) {
    const struct {
        const char* name;
        std::int32_t word;
    } cases[] = {{"Small.cko", 388}, {"Big.cko", 864}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(CopyKeyFiles(Db(), c.name, kKeyKindOpenings, 0));
        {
            FileCko key(Db(), kKeyKindOpenings);
            EXPECT_EQ(EntryCountWord(key), c.word);
            EXPECT_EQ(CountKeyEntries(key) + 1, c.word);
        }
        EXPECT_EQ(db->GetUsableKeys(kAllKeys), kKeyKindOpenings);
        db->CloseKey(kKeyKindOpenings, false);
    }
}

// The user takes a theme key over, chooses Classify All, is offered that key and finds every
// game in the deepest entry whose mask it matches; classifying leaves the word as it was.
TEST_F(ThemeKeyTest, ATakenOverThemeKeyIsOfferedAndClassifiedIntoByClassifyAll) {
    StoreThemeKey();
    TakeOverThemeKey();
    std::uint64_t offered = 0;
    KeyKindChoice::SetAnswerer([&](std::uint64_t kinds, std::uint64_t& chosen) {
        offered = kinds;
        chosen = kinds;
        return true;
    });
    KeyFiles keys(db.get());
    ASSERT_TRUE(keys.ClassifyAll(false, true));
    EXPECT_EQ(offered, kKeyKindTheme1);
    EXPECT_TRUE(ui.boxes.empty());

    FileCko* key = db->GetKeyFile(kKeyKindTheme1);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(GamesOf(*key, won1991), std::vector<std::int32_t>{1});
    EXPECT_EQ(GamesOf(*key, year1991), std::vector<std::int32_t>{2});
    EXPECT_EQ(GamesOf(*key, year1992), std::vector<std::int32_t>{3});
    std::int32_t classified = -1;
    EXPECT_EQ(key->GetClassifiedCount(&classified), 0);
    EXPECT_EQ(classified, 3);
    EXPECT_EQ(EntryCountWord(*key), 4);
}

// A new theme key is its key file alone, holding only the root: there is nothing to classify
// into, so Classify All offers no key and says so; a mask file beside it changes nothing.
TEST_F(ThemeKeyTest, ANewThemeKeyHoldsOnlyTheRootAndIsNotOffered) {
    ASSERT_TRUE(CreateKeyFiles(Db(), kKeyKindTheme1, 0, kKeyModeNew));
    EXPECT_FALSE(fs::exists(dir.Path("games.cpn")));
    {
        FileCko key(Db(), kKeyKindTheme1);
        EXPECT_EQ(EntryCountWord(key), 1);
        EXPECT_EQ(CountKeyEntries(key), 0);
    }
    EXPECT_EQ(db->GetUsableKeys(kAllKeys), 0u);
    KeyFiles keys(db.get());
    EXPECT_FALSE(keys.ClassifyAll(false, true));
    EXPECT_TRUE(ShownText(kMsgNoKeys));

    WriteMaskFile(dir.Path("games.cpn"), {{0, GameSearchMask()}});
    EXPECT_EQ(db->GetUsableKeys(kAllKeys), 0u);
}

// The word decides on both sides of 2: a key whose word says "the root alone" is empty.
TEST_F(ThemeKeyTest, AThemeKeyIsUsableFromAWordOfTwo) {
    StoreThemeKey();
    TakeOverThemeKey();
    const struct {
        std::int32_t word;
        std::uint64_t usable;
    } cases[] = {{0, 0}, {1, 0}, {2, kKeyKindTheme1}, {3, kKeyKindTheme1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        {
            FileCko key(Db(), kKeyKindTheme1);
            WriteEntryCountWord(key, c.word);
        }
        EXPECT_EQ(db->GetUsableKeys(kAllKeys), c.usable);
        db->CloseKey(kKeyKindTheme1, false);
    }
}

// The key file's own list operations leave the word as the file has it, also where they change
// the root's list: a root list growing past one record, and games after a number cut from the
// root inside a record, at the start of a later record and at the start of its first record.
TEST_F(ThemeKeyTest, TheKeyListOperationsKeepTheWord) {
    constexpr std::int32_t kStoredWord = 77;
    // Root lists: 24 sub-entries; 6 sub-entries and games 1-18; games 19-40.
    FileCko key(dir.SPath("other/themes.rzh"), kKeyKindTheme1);
    WriteEntryCountWord(key, kStoredWord);
    for (int i = 0; i < 30; ++i)
        MakeEntry(key, 0, ("theme " + std::to_string(i)).c_str());
    EXPECT_EQ(EntryCountWord(key), kStoredWord) << "sub-entries added";
    for (std::int32_t game = 1; game <= 40; ++game)
        ASSERT_EQ(key.AddEntry(0, game, CkoIO::AddGame), 0);
    EXPECT_EQ(EntryCountWord(key), kStoredWord) << "games added";
    for (std::int32_t last : {35, 18, 5}) {
        ASSERT_EQ(key.RemoveGamesAfter(0, last, true), 0);
        EXPECT_EQ(EntryCountWord(key), kStoredWord) << "games after " << last << " removed";
    }
    EXPECT_EQ(GamesOf(key, 0), (std::vector<std::int32_t>{1, 2, 3, 4, 5}));

    // A root that lists games only loses its whole list.
    FileCko games(dir.SPath("other/games.rzh"), kKeyKindTheme1);
    WriteEntryCountWord(games, kStoredWord);
    for (std::int32_t game = 1; game <= 3; ++game)
        ASSERT_EQ(games.AddEntry(0, game, CkoIO::AddGame), 0);
    ASSERT_EQ(games.RemoveGamesAfter(0, 0, true), 0);
    EXPECT_TRUE(GamesOf(games, 0).empty());
    EXPECT_EQ(EntryCountWord(games), kStoredWord) << "the root's list removed";
}

} // namespace themekeytest
