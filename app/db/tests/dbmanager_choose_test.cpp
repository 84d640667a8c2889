// Choosing a database in the selection dialog: the announcement, the start folder and the
// remembered folders, archives, creating a new database, and the product's import of a chosen
// database.
#include "app/core/events/appevent.h"
#include "app/core/events/appeventbus.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/databasekind.h"
#include "app/db/database/gameroot.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/manager/databasefilechoice.h"
#include "app/db/manager/dbmanager.h"
#include "app/db/manager/quarndbmanager.h"
#include "app/db/tests/rzgdatabase_testgames.h"
#include "app/db/tests/testfiles.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

class ChoiceEventRecorder : public AppEventBusDevice {
public:
    void OnAppEvent(AppEvent& event) override { kinds.push_back(event.kind); }
    std::vector<std::int32_t> kinds;
};

class DatabaseChoiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous = plat::SetUiService(&ui);
        feedback = std::make_unique<FeedBackManager>();
        SetGameRoot(DirEntry(SString((dir.Path("root") + "/").c_str())));
        BindDatabaseChoiceFolders(&lastOpen, &lastOpenDB, &lastArc, &lastNew);
        MakeDatabase("source.rzh", 3);
        MakeDatabase("target.rzh", 1);
    }
    void TearDown() override {
        DatabaseFileChoice::SetAnswerer(nullptr);
        BindDatabaseChoiceFolders(nullptr, nullptr, nullptr, nullptr);
        SetGameRoot(DirEntry());
        feedback.reset();
        plat::SetUiService(previous);
    }
    void MakeDatabase(const char* name, unsigned games) {
        RzgDatabase db(dir.SPath(name), true, false);
        for (unsigned i = 0; i < games; ++i) {
            RZGame game = rzgtest::MakeGame(i + 1, 12);
            ASSERT_EQ(db.AppendGame(&game), 0);
        }
    }
    // The dialog answers with the path (confirmed) or cancels when it is empty, and records the
    // mode and start folder it was shown with.
    void Choose(const std::string& path) {
        DatabaseFileChoice::SetAnswerer(
            [this, path](int mode, const DirEntry& start, DirEntry& chosen) {
                shownMode = mode;
                shownStart = start.GetFull().GetStr();
                if (path.empty())
                    return false;
                chosen = DirEntry(SString(path.c_str()));
                return true;
            });
    }
    static std::string Full(const DirEntry& path) { return path.GetFull().GetStr(); }

    ScratchDir dir;
    plat::RecordingUiService ui;
    plat::UiService* previous = nullptr;
    std::unique_ptr<FeedBackManager> feedback;
    QuarnDBManager manager;
    DirEntry lastOpen;
    DirEntry lastOpenDB;
    DirEntry lastArc;
    DirEntry lastNew;
    int shownMode = -1;
    std::string shownStart;
};

// Without an installed answerer the selection asks the user-interface service's file chooser,
// starting at the start path; its cancel is the dialog's.
TEST_F(DatabaseChoiceTest, WithoutAnAnswererTheFileChooserAsks) {
    const DirEntry start(dir.SPath("source.rzh"));
    DatabaseFileChoice cancelled(DatabaseFileChoice::kOpenAny, start);
    EXPECT_FALSE(cancelled.DoModal());
    ui.ScriptChoice(dir.Path("target.rzh"));
    DatabaseFileChoice chosen(DatabaseFileChoice::kOpenAny, start);
    ASSERT_TRUE(chosen.DoModal());
    EXPECT_EQ(Full(chosen.Run()), dir.Path("target.rzh"));
}

TEST_F(DatabaseChoiceTest, ACancelledChoiceOpensNothingAfterTheAnnouncement) {
    AppEventBus bus;
    ChoiceEventRecorder events;
    Choose("");
    EXPECT_EQ(SelectAndOpenDatabase(manager, nullptr, true), nullptr);
    EXPECT_EQ(events.kinds, std::vector<std::int32_t>{76});
    EXPECT_EQ(shownMode, DatabaseFileChoice::kOpenAnyWide);
    // Without "LastOpen" the choice starts in the game root, which is made first.
    EXPECT_EQ(shownStart, dir.Path("root") + "/");
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path("root")));
    EXPECT_EQ(Full(lastOpen), "");
    EXPECT_EQ(manager.GetOpenCount(), 0);
}

TEST_F(DatabaseChoiceTest, AChosenDatabaseOpensAndIsRemembered) {
    lastOpen = DirEntry(SString((dir.Path("later") + "/").c_str()));
    Choose(dir.Path("source.rzh"));
    RZFileDatabase* db = SelectAndOpenDatabase(manager, nullptr, false);
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(shownMode, DatabaseFileChoice::kOpenAny);
    EXPECT_EQ(shownStart, dir.Path("later") + "/");
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path("later")));
    EXPECT_EQ(db->GetGameCount(), 3);
    EXPECT_EQ(manager.GetReferenceCount(db), 1);
    EXPECT_EQ(Full(lastOpen), dir.Path(""));
    EXPECT_EQ(Full(lastOpenDB), dir.Path("source.rzh"));
    EXPECT_EQ(manager.CloseDatabase(db), 0);
}

TEST_F(DatabaseChoiceTest, AMissingDatabaseIsNotRememberedAsOpened) {
    Choose(dir.Path("missing.rzh"));
    EXPECT_EQ(SelectAndOpenDatabase(manager, nullptr, false), nullptr);
    EXPECT_EQ(Full(lastOpen), dir.Path(""));
    EXPECT_EQ(Full(lastOpenDB), "");
}

// The choice of an archive that cannot be read reports it unreadable and remembers it as the
// last archive.
TEST_F(DatabaseChoiceTest, AnArchiveIsReportedUnreadable) {
    Choose(dir.Path("games.RZV"));
    EXPECT_EQ(SelectAndOpenDatabase(manager, nullptr, false), nullptr);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, std::string(GetPlainMessageText(1607).GetStr()));
    EXPECT_EQ(Full(lastArc), dir.Path("games.RZV"));
    EXPECT_EQ(manager.OpenArchive(nullptr, dir.SPath("")), nullptr);
    EXPECT_EQ(ui.boxes.size(), 1u);
}

TEST_F(DatabaseChoiceTest, TheProductImportsEveryGameOfTheChosenDatabase) {
    Database* target = manager.OpenDatabase(dir.SPath("target.rzh"));
    ASSERT_NE(target, nullptr);
    Choose("");
    EXPECT_EQ(manager.ImportFromChosenDatabase(nullptr, target), EC_REFUSED);
    Choose(dir.Path("target.rzh"));
    EXPECT_EQ(manager.ImportFromChosenDatabase(nullptr, target), EC_REFUSED);
    EXPECT_EQ(target->GetGameCount(), 1);
    Choose(dir.Path("source.rzh"));
    EXPECT_EQ(manager.ImportFromChosenDatabase(nullptr, target), EC_OK);
    EXPECT_EQ(target->GetGameCount(), 4);
    // The manager, which asked for the import, showed its last pass in the main window's title.
    EXPECT_EQ(std::string(feedback->GetMainWindowTitle().GetStr()),
              std::string(GetPlainMessageText(222).GetStr()) + ": 1-3");
    EXPECT_FALSE(feedback->IsOperationRunning());
    EXPECT_FALSE(manager.IsOpen(dir.SPath("source.rzh")));
    EXPECT_EQ(manager.GetReferenceCount(target), 1);
    manager.CloseDatabase(target);
}

// A new database: the dialog starts in "LastNew" (or the game root) with the kind's default
// name; the chosen folder becomes "LastNew", the database "LastOpenDB", and its description
// takes the title or, without one, its base name.
TEST_F(DatabaseChoiceTest, ANewDatabaseIsCreatedDescribedAndRemembered) {
    Choose(dir.Path("fresh"));
    DirEntry created;
    Database* db = manager.CreateNewDatabase(nullptr, 1, SString(), &created);
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(shownMode, DatabaseFileChoice::kNewFile);
    EXPECT_EQ(shownStart, dir.Path("root") + "/" + GetPlainMessageText(634).GetStr() + ".rzh");
    EXPECT_EQ(Full(created), dir.Path("fresh.rzh"));
    EXPECT_EQ(db->GetGameCount(), 0);
    EXPECT_EQ(manager.GetReferenceCount(db), 1);
    EXPECT_EQ(Full(lastNew), dir.Path(""));
    EXPECT_EQ(Full(lastOpenDB), dir.Path("fresh.rzh"));
    EXPECT_EQ(GetDatabaseTitle(created), SString("fresh"));
    EXPECT_EQ(manager.CloseDatabase(db), 0);

    lastNew = DirEntry(SString((dir.Path("books") + "/").c_str()));
    Choose(dir.Path("titled.rzf"));
    db = manager.CreateNewDatabase(nullptr, 2, SString("My games"), nullptr);
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(shownStart, dir.Path("books") + "/" + GetPlainMessageText(634).GetStr() + ".rzf");
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path("books")));
    EXPECT_EQ(GetDatabaseTitle(DirEntry(dir.SPath("titled.rzf"))), SString("My games"));
    EXPECT_EQ(manager.CloseDatabase(db), 0);
}

// A database of the chosen name is deleted only when the user agrees; declining keeps every
// game, a cancelled dialog creates nothing.
TEST_F(DatabaseChoiceTest, ANewDatabaseReplacesAnExistingOneOnlyWhenTheUserAgrees) {
    Choose("");
    EXPECT_EQ(manager.CreateNewDatabase(nullptr, 1, SString(), nullptr), nullptr);
    EXPECT_TRUE(ui.boxes.empty());

    Choose(dir.Path("source.rzh"));
    ui.ScriptAnswers({plat::IDNO});
    EXPECT_EQ(manager.CreateNewDatabase(nullptr, 1, SString(), nullptr), nullptr);
    ASSERT_EQ(ui.boxes.size(), 1u);
    {
        RzgDatabase kept(dir.SPath("source.rzh"), false, false);
        EXPECT_EQ(kept.GetGameCount(), 3);
    }

    ui.ScriptAnswers({plat::IDYES});
    Database* db = manager.CreateNewDatabase(nullptr, 1, SString(), nullptr);
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(db->GetGameCount(), 0);
    EXPECT_EQ(manager.CloseDatabase(db), 0);
}

// A new database that replaces an existing one of another kind deletes that kind's own files
// first: the old PGN file and its games are gone (the PGN database itself is made by a library
// above this one).
class ReplacedDatabaseTest : public DatabaseChoiceTest {};

TEST_F(ReplacedDatabaseTest, ANewPgnDatabaseDeletesTheOldPgnFileFirst) {
    std::ofstream(dir.Path("old.pgn")) << "[Event \"Old\"]\n[White \"A\"]\n[Black \"B\"]\n"
                                          "[Result \"1-0\"]\n\n1.e4 e5 1-0\n";
    Choose(dir.Path("old.pgn"));
    ui.ScriptAnswers({plat::IDYES});
    if (Database* db = manager.CreateNewDatabase(nullptr, 3, SString(), nullptr))
        manager.CloseDatabase(db);
    ASSERT_EQ(ui.boxes.size(), 1u);
    std::ifstream file(dir.Path("old.pgn"));
    const std::string text((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    EXPECT_EQ(text.find("Old"), std::string::npos) << text;
}

} // namespace
