// Classifying a database's games into its keys with the supplied openings key: finding and
// taking over a key, classifying from a start, the start proposal and clamp, classifying all
// keys, reclassifying a node, the throttled key-list events, a cancel half way and copying the
// supplied key.
#include "app/core/data/rzstream.h"
#include "app/core/events/appevent.h"
#include "app/core/events/appeventbus.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/importparameters.h"
#include "app/db/database/keymasktable.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/keys/ckoio.h"
#include "app/db/legacy/rzfdatabase.h"
#include "app/db/manager/dbmanager.h"
#include "app/db/manager/keyfiles.h"
#include "app/db/manager/keylistevent.h"
#include "app/db/search/gamesearchmask.h"
#include "app/db/tests/keyfiletest.h"
#include "app/db/tests/rzgdatabase_testgames.h"
#include "app/db/tests/testfiles.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>

namespace fs = std::filesystem;

namespace {

using keytest::GamesOf;

// Counts the key-list events of the bus.
class KeyEventCounter : public AppEventBusDevice {
public:
    void OnAppEvent(AppEvent& event) override {
        if (event.kind == KeyListEvent::kKind)
            ++count;
    }
    int count = 0;
};

class KeyClassifyTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous = plat::SetUiService(&ui);
        feedback = std::make_unique<FeedBackManager>();
        db = std::make_unique<RzgDatabase>(Db(), true, false);
        // Caro-Kann (B12), a queen's pawn game (A45), and a first move the key does not know.
        AddGame(rzgtest::GameOfMoves({"e2e4", "c7c6", "d2d4", "d7d5", "e4e5", "c8f5", "g1f3"}));
        AddGame(rzgtest::GameOfMoves({"d2d4", "g8f6", "c1g5", "h7h6"}));
        AddGame(rzgtest::GameOfMoves({"a2a4", "a7a5"}));
    }
    void TearDown() override {
        SetKeyEventClock({});
        SetNumberAnswerer({});
        KeyKindChoice::SetAnswerer({});
        db.reset();
        feedback.reset();
        plat::SetUiService(previous);
    }
    void AddGame(RZGame game) { ASSERT_EQ(db->AppendGame(&game), 0); }
    SString Db() const { return dir.SPath("games.rzh"); }
    void CopySuppliedKey() { ASSERT_TRUE(CopyKeyFiles(Db(), "Small.cko", 4, 0)); }

    // The names of the entries that hold the game, by their code ("B12").
    std::vector<std::string> CodesOf(int game) {
        FileCko key(Db(), 4);
        std::vector<std::string> codes;
        for (std::int32_t entry = 1; entry < 400; ++entry) {
            const SString name = key.GetKeyNameText(entry);
            if (name.Len() < 3)
                continue;
            for (std::int32_t n : GamesOf(key, entry))
                if (n == game)
                    codes.push_back(std::string(name.GetStr()).substr(0, 3));
        }
        return codes;
    }
    std::int32_t Classified() {
        FileCko key(Db(), 4);
        std::int32_t count = -1;
        key.GetClassifiedCount(&count);
        return count;
    }
    bool ShownText(std::int32_t message) const {
        for (const auto& box : ui.boxes)
            if (box.text == GetMessageText(message).GetStr())
                return true;
        return false;
    }

    AppEventBus bus;
    ScratchDir dir;
    plat::RecordingUiService ui;
    plat::UiService* previous = nullptr;
    std::unique_ptr<FeedBackManager> feedback;
    std::unique_ptr<RzgDatabase> db;
};

TEST_F(KeyClassifyTest, TheSuppliedKeyClassifiesKnownOpenings) {
    CopySuppliedKey();
    KeyFiles keys(db.get());
    ASSERT_TRUE(keys.Find(4, 0, false));
    EXPECT_TRUE(keys.ClassifyFrom(1));
    EXPECT_EQ(CodesOf(1), std::vector<std::string>{"B12"});
    EXPECT_EQ(CodesOf(2), std::vector<std::string>{"A45"});
    EXPECT_TRUE(CodesOf(3).empty());
    EXPECT_EQ(Classified(), 3);
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(KeyClassifyTest, ClassifyingAgainFromTheStartDoesNotListGamesTwice) {
    CopySuppliedKey();
    KeyFiles keys(db.get());
    ASSERT_TRUE(keys.ClassifyFrom(1));
    ASSERT_TRUE(keys.ClassifyFrom(1));
    EXPECT_EQ(CodesOf(1), std::vector<std::string>{"B12"});
    // A later start keeps the games before it and takes the rest out first.
    ASSERT_TRUE(keys.ClassifyFrom(2));
    EXPECT_EQ(CodesOf(1), std::vector<std::string>{"B12"});
    EXPECT_EQ(CodesOf(2), std::vector<std::string>{"A45"});
}

TEST_F(KeyClassifyTest, FindTakesOverAKeyAndClassifiesEveryGame) {
    ui.ScriptAnswers({plat::IDYES});
    ui.ScriptChoice(FindSuppliedKeyFile("Small.cko", 0).GetFull().GetStr());
    KeyFiles keys(db.get());
    ASSERT_TRUE(keys.Find(4, 0, true));
    EXPECT_EQ(CodesOf(1), std::vector<std::string>{"B12"});
    EXPECT_EQ(Classified(), 3);
}

TEST_F(KeyClassifyTest, FindMakesANewEmptyKeyWithoutClassifying) {
    ui.ScriptAnswers({plat::IDNO});
    KeyFiles keys(db.get());
    ASSERT_TRUE(keys.Find(4, 0, true));
    EXPECT_TRUE(fs::exists(dir.Path("games.cko")));
    EXPECT_TRUE(fs::exists(dir.Path("games.cpo")));
    EXPECT_EQ(Classified(), 0);
    // Without create, or for a pair outside the table, nothing is made.
    KeyFiles other(db.get());
    EXPECT_FALSE(other.Find(0x200000, 0, false));
    EXPECT_FALSE(other.Find(4, 0x100, true));
    EXPECT_FALSE(KeyFiles(nullptr).Find(4, 0, true));
}

TEST_F(KeyClassifyTest, AStartOfZeroProposesTheNextGameOrTheFirst) {
    CopySuppliedKey();
    std::vector<int> proposals;
    SetNumberAnswerer([&](const SString&, int& value, int minimum, int maximum) {
        proposals.push_back(value);
        EXPECT_EQ(minimum, 1);
        EXPECT_EQ(maximum, 3);
        return false; // cancelled: nothing is classified
    });
    KeyFiles keys(db.get());
    KeyFiles::ClassifyRequest request;
    request.start = 0;
    EXPECT_TRUE(keys.Classify(request));
    EXPECT_EQ(Classified(), 0);
    ASSERT_TRUE(keys.ClassifyFrom(1));
    EXPECT_TRUE(keys.Classify(request));
    EXPECT_EQ(proposals, (std::vector<int>{1, 1}));
}

TEST_F(KeyClassifyTest, AStartBeyondTheGamesIsClampedBelowTheGameCount) {
    CopySuppliedKey();
    KeyFiles keys(db.get());
    KeyFiles::ClassifyRequest request;
    request.start = 99;
    request.noQuestion = true;
    EXPECT_TRUE(keys.Classify(request));
    // The run started at game 2: game 1 stays unclassified, game 2 is classified.
    EXPECT_TRUE(CodesOf(1).empty());
    EXPECT_EQ(CodesOf(2), std::vector<std::string>{"A45"});
    EXPECT_EQ(Classified(), 3);
}

TEST_F(KeyClassifyTest, ClassifyAllWithoutKeysSaysSoUnlessQuiet) {
    KeyFiles keys(db.get());
    EXPECT_FALSE(keys.ClassifyAll(true, true));
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_FALSE(keys.ClassifyAll(false, true));
    EXPECT_TRUE(ShownText(1110));
}

TEST_F(KeyClassifyTest, ClassifyAllRunsTheUsableMainKey) {
    CopySuppliedKey();
    KeyFiles keys(db.get());
    EXPECT_TRUE(keys.ClassifyAll(false, true));
    EXPECT_EQ(CodesOf(1), std::vector<std::string>{"B12"});
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(KeyClassifyTest, ReclassifyingANodeMovesAWronglyListedGame) {
    CopySuppliedKey();
    KeyFiles keys(db.get());
    ASSERT_TRUE(keys.ClassifyFrom(1));
    std::int32_t b12 = 0;
    {
        FileCko key(Db(), 4);
        for (std::int32_t entry = 1; entry < 400 && b12 == 0; ++entry)
            if (std::string(key.GetKeyNameText(entry).GetStr()).rfind("B12", 0) == 0)
                b12 = entry;
        ASSERT_GT(b12, 0);
        ASSERT_EQ(key.AddEntry(b12, 2, CkoIO::AddGame), 0);
    }
    EXPECT_EQ(CodesOf(2), (std::vector<std::string>{"A45", "B12"}));
    // Cancel leaves the node alone.
    ui.ScriptAnswers({plat::IDCANCEL});
    EXPECT_FALSE(keys.ReclassifyNode(4, 0, b12));
    EXPECT_EQ(CodesOf(2), (std::vector<std::string>{"A45", "B12"}));
    // No: the node alone is emptied and its games classified again.
    ui.ScriptAnswers({plat::IDNO});
    EXPECT_TRUE(keys.ReclassifyNode(4, 0, b12));
    EXPECT_EQ(CodesOf(1), std::vector<std::string>{"B12"});
    EXPECT_EQ(CodesOf(2), std::vector<std::string>{"A45"});
}

TEST_F(KeyClassifyTest, KeyListEventsAreThrottledByTheClock) {
    CopySuppliedKey();
    for (unsigned seed = 1; seed <= 27; ++seed)
        AddGame(rzgtest::MakeGame(seed, 12, false));
    const std::pair<std::uint32_t, int> cases[] = {
        // A slow clock: the clearing and the final event only.
        {10, 2},
        // A clock that passes the interval on every reading: one more event per game.
        {KeyFiles::kMainEventInterval, 2 + 30},
    };
    for (const auto& [step, events] : cases) {
        std::uint32_t now = 0;
        SetKeyEventClock([&now, step = step] { return now += step; });
        KeyEventCounter counter;
        KeyFiles keys(db.get());
        EXPECT_TRUE(keys.ClassifyFrom(1));
        EXPECT_EQ(counter.count, events) << "step " << step;
    }
}

// A recording service whose user presses the cancel button of a progress display once its bar
// reaches a position.
class CancellingUiService : public plat::RecordingUiService {
public:
    void SetProgressPosition(plat::ProgressId id, int bar, std::int64_t position) override {
        plat::RecordingUiService::SetProgressPosition(id, bar, position);
        if (const plat::ProgressState* shown = GetProgress(id)) {
            caption = shown->caption;
            range = shown->range[0];
        }
        if (position >= cancelAt && pressedAt < 0) {
            pressedAt = position;
            PressProgressCancel(id);
        }
    }

    std::int64_t cancelAt = 0;
    std::int64_t pressedAt = -1; // where the bar stood when cancel was pressed
    std::string caption;
    std::int64_t range = 0;
};

TEST_F(KeyClassifyTest, ACancelHalfWayKeepsTheGamesClassifiedAndARunFromThereEnds) {
    CopySuppliedKey();
    for (unsigned seed = 1; seed <= 997; ++seed)
        AddGame(rzgtest::MakeGame(seed, 12, false));
    const int count = db->GetGameCount();
    // A clock that passes the progress interval on every reading: each game is reported.
    std::uint32_t now = 0;
    SetKeyEventClock([&now] { return now += KeyFiles::kMainProgressInterval; });
    CancellingUiService cancelling;
    cancelling.cancelAt = count / 2;
    plat::SetUiService(&cancelling);
    {
        KeyFiles keys(db.get());
        EXPECT_FALSE(keys.ClassifyFrom(1));
    }
    plat::SetUiService(&ui);
    EXPECT_EQ(cancelling.range, count);
    EXPECT_NE(cancelling.caption.find("games"), std::string::npos) << cancelling.caption;
    ASSERT_EQ(cancelling.pressedAt, count / 2);
    // The key counts the games classified before the cancel and lists them.
    EXPECT_EQ(Classified(), count / 2);
    EXPECT_EQ(CodesOf(1), std::vector<std::string>{"B12"});

    // Reopened, the database goes on from the next game and ends with every game classified
    // once.
    db.reset();
    db = std::make_unique<RzgDatabase>(Db(), false, false);
    ASSERT_EQ(db->GetGameCount(), count);
    KeyFiles keys(db.get());
    EXPECT_TRUE(keys.ClassifyFrom(count / 2 + 1));
    EXPECT_EQ(Classified(), count);
    EXPECT_EQ(CodesOf(1), std::vector<std::string>{"B12"});
    EXPECT_EQ(CodesOf(2), std::vector<std::string>{"A45"});
}

TEST_F(KeyClassifyTest, ReclassifyingWithoutAKeyOrDatabaseFails) {
    CopySuppliedKey();
    ASSERT_TRUE(KeyFiles(db.get()).Find(4, 0, false));
    EXPECT_FALSE(KeyFiles(db.get()).ReclassifyMainKeyNode(nullptr, 1));
    EXPECT_FALSE(KeyFiles(nullptr).ReclassifyMainKeyNode(db->GetKeyFile(4), 1));
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(KeyClassifyTest, ClassifyGameServesTheLoadedMainKeyOnly) {
    CopySuppliedKey();
    KeyFiles keys(db.get());
    RZGame game;
    game.header.gameNumber = 2;
    EXPECT_EQ(keys.ClassifyGame(&game, 4, 0), 1); // not loaded yet
    ASSERT_TRUE(keys.Find(4, 0, false));
    EXPECT_EQ(keys.ClassifyGame(&game, 0x200000, 0), 1);
    EXPECT_EQ(keys.ClassifyGame(&game, 4, 0), 0);
    db->GetKeyFile(4)->Shutdown(); // writes the key's pages back for the second reader
    EXPECT_EQ(CodesOf(2), std::vector<std::string>{"A45"});
}

TEST_F(KeyClassifyTest, CopyingTheSuppliedKeyOrAMissingOne) {
    CopySuppliedKey();
    const DirEntry supplied = FindSuppliedKeyFile("Small.cko", 3);
    EXPECT_EQ(ReadAll(dir.Path("games.cko")), ReadAll(supplied.GetFull().GetStr()));
    EXPECT_NE(std::string(supplied.GetFull().GetStr()).find("/English/"), std::string::npos);
    // Resources without the supplied keys: the copy names the file it misses.
    const std::string resources = getenv("ARDENIX_RESOURCES") ? getenv("ARDENIX_RESOURCES") : "";
    setenv("ARDENIX_RESOURCES", dir.Path("no resources").c_str(), 1);
    EXPECT_FALSE(CopyKeyFiles(Db(), "Big.cko", 4, 0));
    if (resources.empty())
        unsetenv("ARDENIX_RESOURCES");
    else
        setenv("ARDENIX_RESOURCES", resources.c_str(), 1);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text.rfind(GetMessageText(1881).GetStr(), 0), 0u);
    EXPECT_NE(ui.boxes[0].text.find("Big.cko"), std::string::npos);
}

// The big key knows the small key's codes and, below them, the continuations the real games
// play most: a Caro-Kann game that goes on 4.Nf3 e6 lands in that entry, one that leaves the
// known continuations stays in its code.
TEST_F(KeyClassifyTest, TheBigKeyClassifiesOneLevelDeeper) {
    AddGame(rzgtest::GameOfMoves(
        {"e2e4", "c7c6", "d2d4", "d7d5", "e4e5", "c8f5", "g1f3", "e7e6", "f1e2", "c6c5"}));
    ASSERT_TRUE(CopyKeyFiles(Db(), "Big.cko", 4, 0));
    KeyFiles keys(db.get());
    ASSERT_TRUE(keys.Find(4, 0, false));
    ASSERT_TRUE(keys.ClassifyFrom(1));
    FileCko key(Db(), 4);
    std::int32_t records = 0;
    ASSERT_EQ(key.GetRecordCount(&records), 0);
    // The entries (the records with a name) that list the game.
    auto namesOf = [&](int game) {
        std::vector<std::string> names;
        for (std::int32_t entry = 1; entry < records; ++entry) {
            const SString name = key.GetKeyNameText(entry);
            if (name.Len() == 0)
                continue;
            for (std::int32_t n : GamesOf(key, entry))
                if (n == game)
                    names.push_back(name.GetStr());
        }
        return names;
    };
    EXPECT_EQ(namesOf(4), std::vector<std::string>{"B12 4.Nf3 e6"});
    EXPECT_EQ(namesOf(1), std::vector<std::string>{"B12 - Caro-Kann defence"});
    EXPECT_TRUE(namesOf(3).empty());
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(KeyClassifyTest, ImportedGamesAreClassifiedIntoTheChosenKeys) {
    CopySuppliedKey();
    KeyFiles keys(db.get());
    ASSERT_TRUE(keys.ClassifyFrom(1));
    AddGame(rzgtest::GameOfMoves({"e2e4", "c7c6", "d2d4", "d7d5"}));
    AddGame(rzgtest::GameOfMoves({"d2d4", "g8f6", "c1g5"}));
    DBManager manager;
    ImportParameters parameters;
    manager.ClassifyImportedGames(db.get(), 4, parameters);
    EXPECT_TRUE(CodesOf(4).empty());
    parameters.keyBits = 4;
    manager.ClassifyImportedGames(db.get(), 4, parameters);
    EXPECT_EQ(CodesOf(1), std::vector<std::string>{"B12"});
    EXPECT_EQ(CodesOf(4), std::vector<std::string>{"B12"});
    EXPECT_EQ(CodesOf(5), std::vector<std::string>{"A45"});
    EXPECT_EQ(Classified(), 5);
}

// A database import classifies the games it added, from the first new one, into the keys its
// parameters name.
TEST_F(KeyClassifyTest, AnImportClassifiesTheAddedGamesIntoTheTargetsKeys) {
    CopySuppliedKey();
    KeyFiles keys(db.get());
    ASSERT_TRUE(keys.ClassifyFrom(1));
    {
        RzgDatabase made(dir.SPath("source.rzh"), true, false);
        RZGame caroKann = rzgtest::GameOfMoves({"e2e4", "c7c6", "d2d4", "d7d5"});
        RZGame queensPawn = rzgtest::GameOfMoves({"d2d4", "g8f6", "c1g5"});
        ASSERT_EQ(made.AppendGame(&caroKann), 0);
        ASSERT_EQ(made.AppendGame(&queensPawn), 0);
    }
    RzgDatabase source(dir.SPath("source.rzh"), false, false);
    DBManager manager;
    ImportParameters parameters;
    parameters.keyBits = 4;
    int last = 2;
    ASSERT_EQ(manager.ImportDatabase(&source, db.get(), 1, &last, &parameters), 0);
    ASSERT_EQ(db->GetGameCount(), 5);
    EXPECT_EQ(CodesOf(4), std::vector<std::string>{"B12"});
    EXPECT_EQ(CodesOf(5), std::vector<std::string>{"A45"});
    EXPECT_EQ(Classified(), 5);
}

// An import takes the tree settings of the program and classifies into the target's keys that
// hold classified games; only a copy between two native databases is an extended copy.
TEST_F(KeyClassifyTest, PreparedImportParametersTakeTreeSettingsAndUsedKeys) {
    DBManager manager;
    ImportParameters parameters;
    EXPECT_TRUE(manager.PrepareImportParameters(parameters, db.get(), db.get()));
    EXPECT_EQ(parameters.extendedCopy, 1u);
    EXPECT_EQ(parameters.keyBits, 0u);
    EXPECT_EQ(parameters.treeLength, 20);
    EXPECT_FALSE(parameters.includeVariations);
    EXPECT_TRUE(parameters.ecoLength);

    CopySuppliedKey();
    KeyFiles keys(db.get());
    ASSERT_TRUE(keys.ClassifyFrom(1));
    SetTreeImportSource([] { return TreeImportSettings{12, true, false}; });
    EXPECT_FALSE(manager.PrepareImportParameters(parameters, nullptr, db.get()));
    SetTreeImportSource(nullptr);
    EXPECT_EQ(parameters.extendedCopy, 0u);
    EXPECT_EQ(parameters.keyBits, 4u);
    EXPECT_EQ(parameters.keyExtraBits, 0u);
    EXPECT_EQ(parameters.treeLength, 12);
    EXPECT_TRUE(parameters.includeVariations);
    EXPECT_FALSE(parameters.ecoLength);

    const std::unique_ptr<ImportParameters> defaults = manager.NewImportParameters();
    EXPECT_EQ(defaults->treeLength, 30);
    EXPECT_TRUE(defaults->listSorted);
    EXPECT_EQ(defaults->keyBits | defaults->keyExtraBits | defaults->extendedCopy, 0u);
}

TEST_F(KeyClassifyTest, OnlyDatabasesWithKeysOfferKeyFiles) {
    DBManager manager;
    EXPECT_FALSE(manager.SupportsKeyFiles(nullptr));
    EXPECT_TRUE(manager.SupportsKeyFiles(db.get()));
}

// A theme key beside the openings key: entries for the years 1991 and 1992, whose masks take
// the games of their year.
class ThemeKeyClassifyTest : public KeyClassifyTest {
protected:
    static constexpr std::uint64_t kThemeKind = kKeyKindTheme1;

    // Makes the theme key of the database at the path, with its mask file.
    void MakeThemeKey(const SString& path) {
        {
            FileCko key(path, kThemeKind);
            year1991 = keytest::MakeEntry(key, 0, "1991");
            year1992 = keytest::MakeEntry(key, 0, "1992");
        }
        DirEntry masks(path);
        masks.ChangeExtension("cpn");
        RZFileStream stream;
        ASSERT_EQ(stream.Open(masks.GetFull(), RZFileStream::ModeCreate), 0);
        stream.WriteShortBE(static_cast<std::int16_t>(KeyMaskTable::kVersion));
        stream.WriteShortBE(3);
        for (const auto& [entry, year] :
             {std::pair{0, 0}, std::pair{year1991, 1991}, std::pair{year1992, 1992}}) {
            for (int link = 0; link < 4; ++link)
                stream.WriteShortBE(-1);
            stream.WriteInt(entry);
            GameSearchMask mask;
            mask.yearOn = year != 0;
            mask.yearMin = mask.yearMax = static_cast<std::uint16_t>(year);
            mask.Write(stream, true);
        }
        ASSERT_TRUE(stream.IsOk());
    }
    void AddGameOfYear(int year) {
        RZGame game = rzgtest::GameOfMoves({"g1f3", "d7d5"});
        game.header.SetDate(year << 9);
        AddGame(std::move(game));
    }
    std::vector<std::int32_t> ThemeGames(std::int32_t entry) {
        FileCko key(Db(), kThemeKind);
        return GamesOf(key, entry);
    }
    static std::int32_t ClassifiedOf(const SString& path, std::uint64_t kind) {
        FileCko key(path, kind);
        std::int32_t count = -1;
        key.GetClassifiedCount(&count);
        return count;
    }
    static KeyFiles::ClassifyRequest ThemeRequest() {
        KeyFiles::ClassifyRequest request;
        request.fileBits = kThemeKind;
        request.start = 1;
        request.noQuestion = true;
        return request;
    }

    std::int32_t year1991 = 0;
    std::int32_t year1992 = 0;
};

TEST_F(ThemeKeyClassifyTest, EachGameGoesIntoTheEntryOfItsYear) {
    AddGameOfYear(1991);
    AddGameOfYear(1992);
    MakeThemeKey(Db());
    KeyFiles keys(db.get());
    EXPECT_TRUE(keys.Classify(ThemeRequest()));
    EXPECT_EQ(ThemeGames(year1991), std::vector<std::int32_t>{4});
    EXPECT_EQ(ThemeGames(year1992), std::vector<std::int32_t>{5});
    EXPECT_EQ(ClassifiedOf(Db(), kThemeKind), 5);
    EXPECT_TRUE(ui.boxes.empty());
}

// Game 4 is of no year the key knows and wrongly listed under 1991; reclassifying that node
// takes it out and lists the last game, which belongs there, again.
TEST_F(ThemeKeyClassifyTest, ReclassifyingANodeTakesItsGamesUpToTheLastOne) {
    AddGameOfYear(1993);
    AddGameOfYear(1991);
    MakeThemeKey(Db());
    KeyFiles keys(db.get());
    ASSERT_TRUE(keys.Classify(ThemeRequest()));
    ASSERT_EQ(ThemeGames(year1991), std::vector<std::int32_t>{5});
    {
        FileCko key(Db(), kThemeKind);
        ASSERT_EQ(key.AddEntry(year1991, 4, CkoIO::AddGame), 0);
    }
    ASSERT_EQ(ThemeGames(year1991), (std::vector<std::int32_t>{4, 5}));
    EXPECT_TRUE(keys.ReclassifyNode(kThemeKind, 0, year1991));
    EXPECT_EQ(ThemeGames(year1991), std::vector<std::int32_t>{5});
    EXPECT_TRUE(ThemeGames(year1992).empty());
}

// A run over a database without games counts none classified, in either kind of key.
TEST_F(ThemeKeyClassifyTest, AnEmptyDatabaseCountsNoGameClassified) {
    const SString empty = dir.SPath("empty.rzh");
    RzgDatabase database(empty, true, false);
    ASSERT_TRUE(CopyKeyFiles(empty, "Small.cko", 4, 0));
    MakeThemeKey(empty);
    KeyFiles keys(&database);
    EXPECT_TRUE(keys.ClassifyFrom(1));
    EXPECT_TRUE(keys.Classify(ThemeRequest()));
    EXPECT_EQ(ClassifiedOf(empty, 4), 0);
    EXPECT_EQ(ClassifiedOf(empty, kThemeKind), 0);
}

// While another operation runs, a classification is refused with one message, classifies
// nothing and answers so; once it has ended, the same request classifies.
class KeyClassifyRefusalTest : public ThemeKeyClassifyTest {};

TEST_F(KeyClassifyRefusalTest, TheOpeningsKeyWaitsForTheRunningOperation) {
    CopySuppliedKey();
    ASSERT_TRUE(feedback->BeginOperation(SString("Copying")));
    KeyFiles keys(db.get());
    KeyFiles::ClassifyRequest request;
    request.start = 1;
    request.noQuestion = true;
    EXPECT_FALSE(keys.Classify(request));
    EXPECT_TRUE(CodesOf(1).empty());
    EXPECT_EQ(ui.boxes.size(), 1u);
    feedback->EndOperation();
    EXPECT_TRUE(keys.Classify(request));
    EXPECT_EQ(CodesOf(1), std::vector<std::string>{"B12"});
    EXPECT_EQ(ui.boxes.size(), 1u);
}

TEST_F(KeyClassifyRefusalTest, AThemeKeyWaitsForTheRunningOperation) {
    AddGameOfYear(1991);
    MakeThemeKey(Db());
    ASSERT_TRUE(feedback->BeginOperation(SString("Copying")));
    KeyFiles keys(db.get());
    EXPECT_FALSE(keys.Classify(ThemeRequest()));
    EXPECT_TRUE(ThemeGames(year1991).empty());
    EXPECT_EQ(ui.boxes.size(), 1u);
    feedback->EndOperation();
    EXPECT_TRUE(keys.Classify(ThemeRequest()));
    EXPECT_EQ(ThemeGames(year1991), std::vector<std::int32_t>{4});
    EXPECT_EQ(ui.boxes.size(), 1u);
}

// An import into a database of the older single-file kind classifies into its keys too.
class ImportKeysTest : public KeyClassifyTest {};

TEST_F(ImportKeysTest, AnOlderKindsTargetGivesItsUsedKeysToTheImport) {
    const SString path = dir.SPath("older.rzf");
    {
        RzfDatabase made(path, true, false);
        RZGame game = rzgtest::GameOfMoves({"e2e4", "c7c6", "d2d4", "d7d5"});
        ASSERT_EQ(made.AppendGame(&game), 0);
    }
    ASSERT_TRUE(CopyKeyFiles(path, "Small.cko", 4, 0));
    RzfDatabase target(path, false, false);
    DBManager manager;
    ImportParameters parameters;
    manager.PrepareImportParameters(parameters, db.get(), &target);
    EXPECT_EQ(parameters.keyBits, 4u);
    EXPECT_EQ(parameters.keyExtraBits, 0u);
    EXPECT_EQ(parameters.extendedCopy, 0u);
}

// The progress and the key-list events each read the clock once a game, so a step of half the
// progress interval brings the progress to its interval exactly at every game, and one step
// less only at every second game: a cancel meant for game 3 is seen there, or at game 4.
class ClassifyProgressTest : public KeyClassifyTest {};

TEST_F(ClassifyProgressTest, TheProgressIsReportedOnceItsIntervalHasPassed) {
    CopySuppliedKey();
    for (unsigned seed = 1; seed <= 7; ++seed)
        AddGame(rzgtest::MakeGame(seed, 12, false));
    const std::uint32_t half = KeyFiles::kMainProgressInterval / 2;
    for (const auto& [step, pressedAt] : {std::pair{half, 3}, std::pair{half - 1, 4}}) {
        std::uint32_t now = 0;
        SetKeyEventClock([&now, step = step] { return now += step; });
        CancellingUiService cancelling;
        cancelling.cancelAt = 3;
        plat::SetUiService(&cancelling);
        {
            KeyFiles keys(db.get());
            EXPECT_FALSE(keys.ClassifyFrom(1)) << step;
        }
        plat::SetUiService(&ui);
        EXPECT_EQ(cancelling.pressedAt, pressedAt) << step;
        EXPECT_EQ(Classified(), pressedAt) << step;
    }
}

} // namespace
