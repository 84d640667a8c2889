// Key-mask tables of theme keys: the mask file, the tree rebuilt from the key file, and the
// classification of games of a real native database into the deepest matching entries.
#include "app/db/database/keymasktable.h"

#include "app/chess/moveannoblock.h"
#include "app/core/data/rzstream.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/db/database/busylistener.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/files/sortedlongarr.h"
#include "app/db/keys/ckoio.h"
#include "app/db/search/gamesearchmask.h"
#include "app/db/tests/keyfiletest.h"
#include "app/db/tests/rzgdatabase_testgames.h"
#include "app/db/tests/testfiles.h"

#include "platform/system/filesizelimit.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <vector>

namespace {

using keytest::GamesOf;
using keytest::MakeEntry;
using keytest::MaskItem;
using keytest::WriteMaskFile;

constexpr std::uint64_t kTheme = kKeyKindTheme1;

GameSearchMask YearMask(int year, std::uint16_t results = 0) {
    GameSearchMask mask;
    mask.yearOn = 1;
    mask.yearMin = mask.yearMax = static_cast<std::uint16_t>(year);
    mask.resultFlags = results;
    return mask;
}

class KeyMaskTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        key = std::make_unique<FileCko>(dbPath, kTheme);
        x = MakeEntry(*key, 0, "Attack");
        x1 = MakeEntry(*key, x, "Attack with 1-0");
        z = MakeEntry(*key, 0, "Other");
    }

    ScratchDir dir;
    SString dbPath = dir.SPath("games.rzh");
    std::string maskFile = dir.Path("games.cpn");
    std::unique_ptr<FileCko> key;
    std::int32_t x = 0, x1 = 0, z = 0;
};

TEST_F(KeyMaskTableTest, WithoutMaskFileOnlyTheRoot) {
    KeyMaskTable table(&key, kTheme);
    EXPECT_EQ(table.GetStatus(), KeyMaskTable::StatusUsable);
    EXPECT_EQ(table.FindEntryIndex(0), 0);
    EXPECT_EQ(table.FindEntryIndex(x), -1);
    EXPECT_TRUE(table.IsLoaded());
    EXPECT_EQ(table.GetEntryCount(), 1);
    EXPECT_STREQ(table.GetMaskPath().GetStr(), maskFile.c_str());
    table.Release();
    EXPECT_EQ(table.GetStatus(), KeyMaskTable::StatusReleased);
    EXPECT_FALSE(std::filesystem::exists(maskFile));
}

// A save whose bytes the disk refuses, even only when the file is closed, is reported broken.
TEST_F(KeyMaskTableTest, SaveOnAFullDiskIsBroken) {
    KeyMaskTable table(&key, kTheme);
    ASSERT_EQ(table.GetStatus(), KeyMaskTable::StatusUsable);
    {
        const plat::FileSizeLimit cap(2);
        ASSERT_TRUE(cap.IsActive());
        EXPECT_EQ(table.Save(), KeyMaskTable::StatusBroken);
    }
    EXPECT_EQ(table.Save(), KeyMaskTable::StatusUsable);
    EXPECT_GT(std::filesystem::file_size(maskFile), 2u);
}

TEST_F(KeyMaskTableTest, TreeIsRebuiltFromTheKeyAndStaleEntriesAreDropped) {
    WriteMaskFile(maskFile, 16,
                  {{0, GameSearchMask()},
                   {x1, YearMask(1991, 4)},
                   {999, YearMask(2000)},
                   {x, YearMask(1991)}});
    {
        KeyMaskTable table(&key, kTheme);
        const std::int32_t ix = table.FindEntryIndex(x);
        const std::int32_t ix1 = table.FindEntryIndex(x1);
        const std::int32_t stale = table.FindEntryIndex(999);
        ASSERT_EQ(ix, 3);
        ASSERT_EQ(ix1, 1);
        ASSERT_EQ(stale, 2);
        EXPECT_EQ(table.FindEntryIndex(z), -1);
        EXPECT_EQ(table.GetEntry(0)->firstChild, ix);
        EXPECT_EQ(table.GetEntry(ix)->parent, 0);
        EXPECT_EQ(table.GetEntry(ix)->firstChild, ix1);
        EXPECT_EQ(table.GetEntry(ix1)->parent, ix);
        EXPECT_EQ(table.GetEntry(stale)->parent, -1);
        EXPECT_EQ(table.GetEntry(ix1)->mask->yearMin, 1991);
        EXPECT_FALSE(table.IsChanged());
        ASSERT_NE(table.FindEntry(x, true), nullptr);
        EXPECT_TRUE(table.IsChanged());
    } // released: saved without the stale entry

    const auto bytes = ReadAll(maskFile);
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(bytes[0], 0);
    EXPECT_EQ(bytes[1], 16);
    EXPECT_EQ(bytes[3], 3);
    KeyMaskTable table(&key, kTheme);
    table.EnsureLoaded();
    EXPECT_EQ(table.GetEntryCount(), 3);
    EXPECT_EQ(table.FindEntryIndex(999), -1);
    EXPECT_EQ(table.GetEntry(table.FindEntryIndex(x1))->mask->resultFlags, 4);
}

TEST_F(KeyMaskTableTest, VersionsAndDamage) {
    WriteMaskFile(maskFile, 17, {{0, GameSearchMask()}});
    {
        KeyMaskTable table(&key, kTheme);
        table.EnsureLoaded();
        EXPECT_EQ(table.GetStatus(), KeyMaskTable::StatusNewer);
    }
    // An older file loads; saving it needs the user's consent, which no one gives here.
    WriteMaskFile(maskFile, 15, {{0, GameSearchMask()}});
    const auto older = ReadAll(maskFile);
    {
        KeyMaskTable table(&key, kTheme);
        table.EnsureLoaded();
        EXPECT_EQ(table.GetStatus(), KeyMaskTable::StatusUsable);
        EXPECT_EQ(table.GetVersion(), 15);
        EXPECT_EQ(table.Save(), KeyMaskTable::StatusBroken);
        EXPECT_FALSE(table.IsChanged());
    }
    EXPECT_EQ(ReadAll(maskFile), older);

    for (const auto& damaged : {std::vector<std::uint8_t>{0, 16, 0, 0},
                                std::vector<std::uint8_t>{0, 16}, std::vector<std::uint8_t>{0}}) {
        WriteAll(maskFile, damaged);
        KeyMaskTable table(&key, kTheme);
        table.EnsureLoaded();
        EXPECT_EQ(table.GetStatus(), KeyMaskTable::StatusBroken) << damaged.size();
        EXPECT_EQ(table.GetEntryCount(), 1);
    }

    // An entry cut short ends the reading; the entries before it stay.
    WriteMaskFile(maskFile, 16, {{0, GameSearchMask()}, {x, YearMask(1991)}});
    auto cut = ReadAll(maskFile);
    cut.resize(cut.size() - 5);
    WriteAll(maskFile, cut);
    KeyMaskTable table(&key, kTheme);
    table.EnsureLoaded();
    EXPECT_EQ(table.GetStatus(), KeyMaskTable::StatusUsable);
    EXPECT_EQ(table.GetEntryCount(), 1);
}

// A mask file without entries is broken: the user is asked only whether to recreate the key
// (answered No here, so the table stays broken), never shown a bare diagnostic.
TEST_F(KeyMaskTableTest, EmptyMaskFileOnlyAsksWhetherToRecreateTheKey) {
    plat::RecordingUiService ui;
    plat::UiService* previous = plat::SetUiService(&ui);
    {
        FeedBackManager feedback;
        WriteAll(maskFile, {0, 16, 0, 0});
        ui.ScriptAnswers({plat::IDNO});
        KeyMaskTable table(&key, kTheme);
        table.EnsureLoaded();
        EXPECT_EQ(table.GetStatus(), KeyMaskTable::StatusBroken);
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].type & plat::MB_TYPEMASK, plat::MB_YESNO);
    }
    plat::SetUiService(previous);
}

// Reading and saving the mask file tell the listener of whoever asked around the file's work
// and touch neither the main window's title nor the cursor; a broken file's question comes
// after the work has ended.
TEST_F(KeyMaskTableTest, TheFileWorkIsToldToTheListenerOnly) {
    plat::RecordingUiService ui;
    plat::UiService* previous = plat::SetUiService(&ui);
    {
        FeedBackManager feedback;
        // Each call with the number of boxes shown by then.
        struct RecordingBusy : BusyListener {
            explicit RecordingBusy(const plat::RecordingUiService& ui) : ui(ui) {}
            void Busy(bool on) override { calls.emplace_back(on, ui.boxes.size()); }
            const plat::RecordingUiService& ui;
            std::vector<std::pair<bool, std::size_t>> calls;
        } busy(ui);
        using Calls = std::vector<std::pair<bool, std::size_t>>;
        WriteMaskFile(maskFile, 16, {{0, GameSearchMask()}, {x, YearMask(1991)}});
        {
            KeyMaskTable table(&key, kTheme);
            table.SetBusyListener(&busy);
            table.EnsureLoaded();
            EXPECT_EQ(table.Save(), KeyMaskTable::StatusUsable);
        }
        EXPECT_EQ(busy.calls, (Calls{{true, 0}, {false, 0}, {true, 0}, {false, 0}}));

        busy.calls.clear();
        WriteAll(maskFile, {0, 16, 0, 0});
        ui.ScriptAnswers({plat::IDNO});
        KeyMaskTable broken(&key, kTheme);
        broken.SetBusyListener(&busy);
        broken.EnsureLoaded();
        EXPECT_EQ(busy.calls, (Calls{{true, 0}, {false, 0}}));
        EXPECT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.waitCursorOn, 0);
        EXPECT_EQ(feedback.GetMainWindowTitle().Len(), 0);
    }
    plat::SetUiService(previous);
}

TEST_F(KeyMaskTableTest, MoreEntriesThanTheTableHoldsAreNotRead) {
    std::vector<MaskItem> items(KeyMaskTable::kCapacity + 10);
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i].keyEntry = static_cast<std::int32_t>(i) + 5000;
    items[0].keyEntry = 0;
    WriteMaskFile(maskFile, 16, items);
    KeyMaskTable table(&key, kTheme);
    table.EnsureLoaded();
    EXPECT_EQ(table.GetStatus(), KeyMaskTable::StatusUsable);
    EXPECT_EQ(table.GetEntryCount(), KeyMaskTable::kCapacity);
}

TEST_F(KeyMaskTableTest, GamesGoToTheDeepestMatchingEntries) {
    RzgDatabase db(dbPath, true, false);
    const struct {
        int year;
        int result;
    } games[] = {{1991, 2}, {1991, 0}, {1992, 2}};
    for (unsigned i = 0; i < 3; ++i) {
        RZGame game = rzgtest::MakeGame(i + 1, 12);
        game.header.SetDate(games[i].year << 9);
        game.header.SetResult(games[i].result);
        ASSERT_EQ(db.AppendGame(&game), 0);
    }
    WriteMaskFile(maskFile, 16,
                  {{0, GameSearchMask()},
                   {x, YearMask(1991)},
                   {x1, YearMask(1991, 4)},
                   {z, GameSearchMask()}});
    KeyMaskTable table(&key, kTheme);
    table.PrepareQueries(nullptr);
    KeyGameBuffers buffers;
    for (int n = 1; n <= 3; ++n)
        ASSERT_EQ(table.Classify(&db, buffers, n, KeyMaskTable::ModeEnter), 0) << n;
    EXPECT_EQ(GamesOf(*key, x1), std::vector<std::int32_t>{1});
    EXPECT_EQ(GamesOf(*key, x), std::vector<std::int32_t>{2});
    EXPECT_TRUE(GamesOf(*key, z).empty());

    table.ResetCollected();
    ASSERT_EQ(table.Classify(&db, buffers, 1, KeyMaskTable::ModeCollect), 0);
    ASSERT_NE(table.GetCollected(), nullptr);
    ASSERT_EQ(table.GetCollected()->GetCount(), 1);
    EXPECT_EQ(*table.GetCollected()->At(0), x1);

    // A game that cannot be loaded is an error.
    EXPECT_EQ(table.Classify(&db, buffers, 40, KeyMaskTable::ModeEnter),
              KeyMaskTable::StatusBroken);
}

// Indices outside the table name no entry: -1 and the entry count itself; the last one does.
TEST_F(KeyMaskTableTest, EntriesOutsideTheTableAreNone) {
    WriteMaskFile(maskFile, 16, {{0, GameSearchMask()}, {x, YearMask(1991)}});
    KeyMaskTable table(&key, kTheme);
    table.EnsureLoaded();
    ASSERT_EQ(table.GetEntryCount(), 2);
    EXPECT_EQ(table.GetEntry(-1), nullptr);
    EXPECT_EQ(table.GetEntry(2), nullptr);
    ASSERT_NE(table.GetEntry(1), nullptr);
    EXPECT_EQ(table.GetEntry(1)->keyEntry, x);
    EXPECT_EQ(table.FindEntry(999, true), nullptr);
    EXPECT_FALSE(table.IsChanged());
}

// Masks of the body alone: a material mask takes the game in which White's queen was taken, a
// mate mask the game that ends in mate, a check mask the games that end in check (the mate
// too); the quiet game goes to none. Collecting gathers the entries of each game classified
// until it is started anew.
TEST_F(KeyMaskTableTest, MaterialAndMateMasksAloneTestTheMoves) {
    RzgDatabase db(dbPath, true, false);
    // 1.e4 e5 2.Qh5 Nf6 3.Qxf7+ Kxf7; the fool's mate; 1.e4 e5.
    RZGame queenLost = rzgtest::GameOfMoves({"e2e4", "e7e5", "d1h5", "g8f6", "h5f7", "e8f7"});
    RZGame foolsMate = rzgtest::GameOfMoves({"f2f3", "e7e5", "g2g4", "d8h4"});
    RZGame quiet = rzgtest::GameOfMoves({"e2e4", "e7e5"});
    RZGame check = rzgtest::GameOfMoves({"e2e4", "f7f6", "d1h5"});
    ASSERT_EQ(queenLost.body.mainLine.count, 6);
    ASSERT_EQ(foolsMate.body.mainLine.count, 4);
    for (RZGame* game : {&queenLost, &foolsMate, &quiet, &check})
        ASSERT_EQ(db.AppendGame(game), 0);
    GameSearchMask noWhiteQueen;
    noWhiteQueen.materialOn = 1;
    MaterialCriterion& material = noWhiteQueen.material;
    material.queensMaxA = 0, material.queensMaxB = 1;
    material.rooksMaxA = material.rooksMaxB = 2;
    material.bishopsMaxA = material.bishopsMaxB = 2;
    material.knightsMaxA = material.knightsMaxB = 2;
    material.eitherColour = 0;
    material.minPlies = 1;
    GameSearchMask mate;
    mate.mateOn = 1;
    GameSearchMask inCheck;
    inCheck.checkOn = 1;
    const std::int32_t checks = MakeEntry(*key, 0, "Checks");
    WriteMaskFile(maskFile, 16,
                  {{0, GameSearchMask()}, {x, noWhiteQueen}, {z, mate}, {checks, inCheck}});
    KeyMaskTable table(&key, kTheme);
    table.PrepareQueries(nullptr);
    KeyGameBuffers buffers;
    for (int n = 1; n <= 4; ++n)
        ASSERT_EQ(table.Classify(&db, buffers, n, KeyMaskTable::ModeEnter), 0) << n;
    EXPECT_EQ(GamesOf(*key, x), std::vector<std::int32_t>{1});
    EXPECT_EQ(GamesOf(*key, z), std::vector<std::int32_t>{2});
    EXPECT_EQ(GamesOf(*key, checks), (std::vector<std::int32_t>{2, 4}));

    for (int n = 1; n <= 3; ++n)
        ASSERT_EQ(table.Classify(&db, buffers, n, KeyMaskTable::ModeCollect), 0) << n;
    ASSERT_NE(table.GetCollected(), nullptr);
    std::vector<std::int32_t> collected;
    for (std::int32_t i = 0; i < table.GetCollected()->GetCount(); ++i)
        collected.push_back(*table.GetCollected()->At(i));
    std::sort(collected.begin(), collected.end());
    std::vector<std::int32_t> expected = {x, z, checks};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(collected, expected);
    table.ResetCollected();
    EXPECT_EQ(table.GetCollected()->GetCount(), 0);
}

// A mate mask with a text criterion: both must fit, so of two games that end in the same mate
// only the one whose mating move carries the text goes to the entry, though the mate test
// already read the game's last moves.
TEST_F(KeyMaskTableTest, AMateMaskWithATextTakesOnlyTheMateThatCarriesTheText) {
    RzgDatabase db(dbPath, true, false);
    RZGame plain = rzgtest::GameOfMoves({"f2f3", "e7e5", "g2g4", "d8h4"});
    RZGame annotated = rzgtest::GameOfMoves({"f2f3", "e7e5", "g2g4", "d8h4"});
    constexpr int kEnglish = 7;
    annotated.body.mainLine.nodes[3].GetAnnotations()->SetText(SString("the queen mates"), 0,
                                                               kEnglish);
    ASSERT_EQ(db.AppendGame(&plain), 0);
    ASSERT_EQ(db.AppendGame(&annotated), 0);
    GameSearchMask mateWithText;
    mateWithText.mateOn = 1;
    mateWithText.annotations.anyText = 1;
    mateWithText.annotations.text1 = "queen";
    mateWithText.annotations.UpdateActive();
    mateWithText.annotationsOn = 1;
    WriteMaskFile(maskFile, 16, {{0, GameSearchMask()}, {z, mateWithText}});
    KeyMaskTable table(&key, kTheme);
    table.PrepareQueries(nullptr);
    KeyGameBuffers buffers;
    for (int n = 1; n <= 2; ++n)
        ASSERT_EQ(table.Classify(&db, buffers, n, KeyMaskTable::ModeEnter), 0) << n;
    EXPECT_EQ(GamesOf(*key, z), std::vector<std::int32_t>{2});
}

} // namespace
