// The database manager: sharing by real path, reference counts, the limit of open databases,
// the open failures and their messages, deletion by kind and by member mask, the standard
// databases in the game root and the list settings that a last close saves.
#include "app/db/manager/dbmanager.h"

#include "app/core/events/appevent.h"
#include "app/core/events/appeventbus.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/files/direntrylist.h"
#include "app/core/files/opticalmedium.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/databasekind.h"
#include "app/db/database/databaselistsettings.h"
#include "app/db/database/gameroot.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/manager/quarndbmanager.h"
#include "app/db/search/searchmaskquestion.h"
#include "app/db/tests/lockedfile.h"
#include "app/db/tests/rzgdatabase_testgames.h"
#include "app/db/tests/testfiles.h"
#include "app/html/tests/testhomesysteminfo.h"
#include "common/testing/mounttable.h"
#include "framework/base/config.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// A manager whose databases give their file handles back at once, so that hundreds of them can
// be open in one test.
class HandleFreeManager : public QuarnDBManager {
public:
    // The manager calls this for each object it makes, so the override catches a database however
    // it is asked for. It changes nothing in the result but its open handles.
    std::unique_ptr<Database> NewDatabaseObject(const SString& path, int kind,
                                                int create) override {
        // The qualified name calls the base version directly. An unqualified call would come
        // straight back to this override and recurse without end.
        std::unique_ptr<Database> database = DBManager::NewDatabaseObject(path, kind, create);
        // A null result is passed on untouched. A closed database is still returned as an object,
        // so the manager goes on counting it among its open ones although its handles are gone.
        if (database)
            database->Close();
        return database;
    }
};

// Records the kinds of the application events broadcast while it lives.
class EventRecorder : public AppEventBusDevice {
public:
    // Only the number is copied out, so nothing refers to the event once the broadcast returns.
    void OnAppEvent(AppEvent& event) override { kinds.push_back(event.kind); }
    std::vector<std::int32_t> kinds;
};

// Gives each test a scratch folder with one empty database "games.rzh", a game root inside that
// folder and a user interface that records message boxes instead of showing them. Tests go through
// the manager member and then read the files and the recorded boxes.
class DBManagerTest : public ::testing::Test {
protected:
    // The recording service is installed first, so that messages from the later steps land in it.
    // The database is made in a scope of its own and is closed again before a test body opens it
    // through the manager.
    void SetUp() override {
        previous = plat::SetUiService(&ui);
        feedback = std::make_unique<FeedBackManager>();
        // The root lies below the scratch folder, so the standard databases that tests create stay
        // out of the user's own game folder.
        SetGameRoot(DirEntry(SString((dir.Path("root") + "/").c_str())));
        { RzgDatabase db(dir.SPath("games.rzh"), true, false); }
    }
    // The manager goes first: its destructor still saves the settings of databases left open, and
    // for that the game root, the mount table and the message service must be those of the test.
    // The service that was there before comes back last.
    void TearDown() override {
        manager.reset();
        SetGameRoot(DirEntry());
        SetMountTableFile(std::string());
        feedback.reset();
        plat::SetUiService(previous);
    }

    // The error texts shown so far.
    std::vector<std::string> Errors() const {
        std::vector<std::string> texts;
        for (const auto& box : ui.boxes)
            texts.push_back(box.text);
        return texts;
    }
    // Expected texts come from the message catalogue by number, so the tests do not depend on the
    // wording.
    static std::string Text(std::int32_t message) { return GetPlainMessageText(message).GetStr(); }

    // Declared first and therefore destroyed last, after the members that may still hold files in
    // the folder.
    ScratchDir dir;
    plat::RecordingUiService ui;
    plat::UiService* previous = nullptr;
    std::unique_ptr<FeedBackManager> feedback;
    // Built with the fixture object, before SetUp runs. A test may replace it or reset it early;
    // TearDown's reset then finds the new one or null.
    std::unique_ptr<DBManager> manager = std::make_unique<QuarnDBManager>();
};

// The count runs 1, 2, 3 through the three opens and 4 with AddReference. The closes then return
// what is left: 3, 2, 1 and 0, and only at 0 does the path stop being open.
TEST_F(DBManagerTest, SharesOneObjectAndDeletesItWithTheLastReference) {
    Database* first = manager->OpenDatabase(dir.SPath("games.rzh"));
    ASSERT_NE(first, nullptr);
    // The name of another member file leads to the same object, and so does the bare name when the
    // kind is given as 1.
    EXPECT_EQ(manager->OpenDatabase(dir.SPath("games.rzg")), first);
    EXPECT_EQ(manager->OpenDatabase(dir.SPath("games"), 1), first);
    EXPECT_EQ(manager->GetReferenceCount(first), 3);
    manager->AddReference(first);
    EXPECT_EQ(manager->CloseDatabase(first), 3);
    EXPECT_EQ(manager->CloseDatabase(first), 2);
    EXPECT_EQ(manager->CloseDatabase(first), 1);
    EXPECT_TRUE(manager->IsOpen(dir.SPath("games.rzh")));
    EXPECT_EQ(manager->CloseDatabase(first), 0);
    EXPECT_FALSE(manager->IsOpen(dir.SPath("games.rzh")));
    EXPECT_EQ(manager->GetOpenCount(), 0);
    // Closing null is allowed and returns 0, the same value as a last close.
    EXPECT_EQ(manager->CloseDatabase(nullptr), 0);
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(DBManagerTest, KeysAreRealPathsComparedWithLetterCase) {
    // The link has its own name in the same folder, so comparing the path texts alone would give
    // two objects for one file.
    fs::create_symlink(dir.Path("games.rzh"), dir.Path("link.rzh"));
    { RzgDatabase db(dir.SPath("GAMES.rzh"), true, false); }
    Database* plain = manager->OpenDatabase(dir.SPath("games.rzh"));
    ASSERT_NE(plain, nullptr);
    // A symbolic link and a relative path name the same file: one object.
    EXPECT_EQ(manager->OpenDatabase(dir.SPath("link.rzh")), plain);
    const fs::path cwd = fs::current_path();
    // The working folder belongs to the whole process, so it is put back right after the open. The
    // check between is an EXPECT, which goes on after a failure; an ASSERT would leave the test
    // with the folder still changed.
    fs::current_path(dir.Path("."));
    EXPECT_EQ(manager->OpenDatabase(SString("games.rzh")), plain);
    fs::current_path(cwd);
    // Another letter case is another file on Linux: another object.
    Database* upper = manager->OpenDatabase(dir.SPath("GAMES.rzh"));
    ASSERT_NE(upper, nullptr);
    EXPECT_NE(upper, plain);
    // Three references: one each from the plain name, the link and the relative path. The loop
    // below has to close all three.
    EXPECT_EQ(manager->GetReferenceCount(plain), 3);
    EXPECT_EQ(manager->GetReferenceCount(upper), 1);
    EXPECT_EQ(manager->CloseDatabase(upper), 0);
    for (int i = 0; i < 3; ++i)
        manager->CloseDatabase(plain);
    EXPECT_EQ(manager->GetOpenCount(), 0);
}

TEST_F(DBManagerTest, ArchivesOpenNothingSilentlyAndMissingKindsReport1115) {
    std::ofstream(dir.Path("pack.rzv")) << "x";
    EXPECT_EQ(manager->OpenDatabase(dir.SPath("pack.rzv")), nullptr);
    // No file of this name was written, and still no box appears: the silence depends on the
    // ending, here in capitals, and not on the file.
    EXPECT_EQ(manager->OpenDatabase(dir.SPath("pack.RZZ")), nullptr);
    EXPECT_TRUE(ui.boxes.empty());
    std::ofstream(dir.Path("old.pgn")) << "[Event \"x\"]\n";
    EXPECT_EQ(manager->OpenDatabase(dir.SPath("old.pgn")), nullptr);
    EXPECT_EQ(manager->OpenDatabase(dir.SPath("missing.rzh")), nullptr);
    // Two boxes for four opens: the existing PGN file and the missing database report, the two
    // archives do not.
    ASSERT_EQ(ui.boxes.size(), 2u);
    for (const auto& box : ui.boxes) {
        // Searching backwards from position 0 can match only at the start, so this tests that the
        // text begins with message 1115, a colon and a line break.
        EXPECT_EQ(box.text.rfind(Text(1115) + ":\n", 0), 0u) << box.text;
        EXPECT_EQ(box.type & plat::MB_ICONERROR, plat::MB_ICONERROR);
    }
    EXPECT_NE(ui.boxes[0].text.find("old.pgn"), std::string::npos);
    EXPECT_EQ(manager->GetOpenCount(), 0);
}

TEST_F(DBManagerTest, RefusesThe201stDatabaseForEveryCaller) {
    // Replacing the manager destroys the fixture's first one, which has opened nothing yet.
    manager = std::make_unique<HandleFreeManager>();
    // Copies of one empty database are quicker to make than new databases. Each lies in a
    // folder of its own: looking for a file that is not there reads its whole folder.
    std::vector<fs::path> members;
    // Collects the member files that SetUp's empty database consists of, by their common stem. The
    // list is complete before the loop below adds folders to the directory being read.
    for (const auto& file : fs::directory_iterator(dir.Path(".")))
        if (file.path().stem() == "games")
            members.push_back(file.path());
    std::vector<Database*> open;
    for (int i = 0; i < DBManager::kMaxOpenDatabases; ++i) {
        // Folder and database share the name, so i = 0 gives "d0/d0" and the members become
        // "d0/d0.rzh" and so on, each keeping its own ending.
        const std::string name = "d" + std::to_string(i) + "/d" + std::to_string(i);
        fs::create_directory(dir.Path("d" + std::to_string(i)));
        for (const fs::path& member : members)
            fs::copy(member, dir.Path(name + member.extension().string()),
                     fs::copy_options::recursive);
        Database* database = manager->OpenDatabase(dir.SPath(name + ".rzh"));
        ASSERT_NE(database, nullptr) << i;
        open.push_back(database);
    }
    EXPECT_TRUE(ui.boxes.empty());
    // This file exists and is not open yet, so nothing but the full list stands in its way.
    // Creating and opening a standard database meet the same limit, which makes three boxes.
    EXPECT_EQ(manager->OpenDatabase(dir.SPath("games.rzh")), nullptr);
    EXPECT_EQ(manager->CreateNewDatabase(dir.SPath("fresh.rzh")), nullptr);
    EXPECT_EQ(manager->OpenAutoSaveDatabase(0), nullptr);
    EXPECT_EQ(manager->GetOpenCount(), DBManager::kMaxOpenDatabases);
    ASSERT_EQ(ui.boxes.size(), 3u);
    for (const auto& box : ui.boxes)
        EXPECT_EQ(box.text, Text(1116));
    // An open database still shares its object when the list is full.
    EXPECT_EQ(manager->OpenDatabase(dir.SPath("d0/d0.rzh")), open[0]);
    // The shared open above raised this object's count to 2. The first close leaves it in the list
    // and only the second frees a place, which the creation below then takes.
    manager->CloseDatabase(open[0]);
    manager->CloseDatabase(open[0]);
    EXPECT_NE(manager->CreateNewDatabase(dir.SPath("fresh.rzh")), nullptr);
}

TEST_F(DBManagerTest, CreateNewDatabaseRefusesAnExistingOne) {
    EXPECT_EQ(manager->CreateNewDatabase(dir.SPath("games.rzh")), nullptr);
    // The name has no ending; the manager adds ".rzh". The new object is registered under that
    // full path, so opening "new.rzh" afterwards shares it.
    Database* created = manager->CreateNewDatabase(dir.SPath("new"));
    ASSERT_NE(created, nullptr);
    EXPECT_TRUE(fs::exists(dir.Path("new.rzh")));
    EXPECT_EQ(manager->OpenDatabase(dir.SPath("new.rzh")), created);
}

TEST_F(DBManagerTest, LastCloseAndTheDestructorSaveTheListSettings) {
    Database* database = manager->OpenDatabase(dir.SPath("games.rzh"));
    ASSERT_NE(database, nullptr);
    ASSERT_NE(manager->GetListSettings(database), nullptr);
    // The settings lie beside the database under the same base name, with the ending ".ini".
    EXPECT_EQ(manager->GetListSettings(database)->GetFile().GetFull(), dir.SPath("games.ini"));
    EXPECT_EQ(database->AsFileDatabase()->GetListSettings(), manager->GetListSettings(database))
        << "the record travels with the database";
    EXPECT_EQ(database->AsNativeDatabase(), database->AsRzgDatabase());
    EXPECT_TRUE(database->SupportsKeys());
    manager->CloseDatabase(database);
    database = manager->OpenDatabase(dir.SPath("games.rzh"));
    // After one full round of opening and closing, the record of the reopened database shows a
    // usage of 1.
    EXPECT_EQ(manager->GetListSettings(database)->usage, 1);
    // Written straight into the manager's record. Nothing saves it until the manager itself goes.
    manager->GetListSettings(database)->usage = 7;
    manager.reset(); // still open: the destructor keeps the settings
    // A separate record loaded from disk, so the 7 can only have come through the file that the
    // destructor wrote.
    DatabaseListSettings settings(DirEntry(dir.SPath("games.ini")));
    settings.Load();
    EXPECT_EQ(settings.usage, 7);
}

TEST_F(DBManagerTest, DatabaseRefHoldsOneReferenceForItsScope) {
    // DatabaseRef takes no manager and works with the global one, so a manager has to be installed
    // there; the fixture's own plays no part in this test.
    SetDBManager(std::make_unique<DBManager>());
    {
        DatabaseRef ref(dir.SPath("games.rzh"));
        ASSERT_NE(ref.Get(), nullptr);
        EXPECT_NE(ref.GetListSettings(), nullptr);
        // The reference is the only one, so the end of this scope brings the count to 0 and closes
        // the database.
        EXPECT_EQ(GetDBManager()->GetReferenceCount(ref.Get()), 1);
    }
    EXPECT_FALSE(GetDBManager()->IsOpen(dir.SPath("games.rzh")));
    DatabaseRef none(dir.SPath("none.rzh"));
    // A failed open leaves a usable but empty reference: both getters return null, and callers
    // have to test Get() before using it.
    EXPECT_EQ(none.Get(), nullptr);
    EXPECT_EQ(none.GetListSettings(), nullptr);
    // The global manager would outlive the fixture, so it is removed while the recording service
    // is still installed.
    SetDBManager(nullptr);
}

TEST_F(DBManagerTest, DeletingAnOpenDatabaseIsRefusedAfterTheAnnouncement) {
    AppEventBus bus;
    // Declared after the bus, so the recorder is built when a bus exists and is gone before the
    // bus is destroyed.
    EventRecorder events;
    Database* open = manager->OpenDatabase(dir.SPath("games.rzh"));
    ASSERT_NE(open, nullptr);
    // The third argument asks for the announcement. The event goes out before the check for open
    // databases, so listeners hear of a deletion that is then refused.
    EXPECT_FALSE(manager->DeleteDatabase(dir.SPath("games.rzh"), 1, true));
    ASSERT_EQ(events.kinds.size(), 1u);
    EXPECT_EQ(events.kinds[0], 73);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, Text(1117));
    EXPECT_TRUE(fs::exists(dir.Path("games.rzh")));
    manager->CloseDatabase(open);
    EXPECT_TRUE(manager->DeleteDatabase(dir.SPath("games.rzh"), 1, false));
    for (const char* member : {"games.rzh", "games.rzg", "games.rza", "games.rzp", "games.rzj"})
        EXPECT_FALSE(fs::exists(dir.Path(member))) << member;
    // The settings file is shared by the kinds: it stays.
    EXPECT_TRUE(fs::exists(dir.Path("games.ini")));
    // A kind with no database to delete under this name gives false.
    EXPECT_FALSE(manager->DeleteDatabase(dir.SPath("games.xyz"), 7, false));
}

TEST_F(DBManagerTest, DeletesTheTwinsOfKind10AndMembersByMask) {
    // One letter of content is enough here, since the deletion goes by file name and does not read
    // the files.
    for (const char* twin : {"games.rxh", "games.rxg", "games.rxa", "games.rxj", "games.rzb"})
        std::ofstream(dir.Path(twin)) << "x";
    // The path names the ".rzh" file, but with this kind only the "rx" files of the same base name
    // go; the named file itself stays.
    EXPECT_TRUE(
        manager->DeleteDatabase(dir.SPath("games.rzh"), DBManager::kKindNativeTwins, false));
    for (const char* twin : {"games.rxh", "games.rxg", "games.rxa", "games.rxj"})
        EXPECT_FALSE(fs::exists(dir.Path(twin))) << twin;
    EXPECT_TRUE(fs::exists(dir.Path("games.rzh")));
    // The mask has the single bit 25 set. With it the ".rzb" member goes and the main file stays.
    EXPECT_TRUE(manager->DeleteMemberFiles(dir.SPath("games.rzh"), 0x2000000, 0));
    EXPECT_FALSE(fs::exists(dir.Path("games.rzb")));
    EXPECT_TRUE(fs::exists(dir.Path("games.rzh")));
}

// A member that the file system refuses to delete fails the whole deletion, with the system's
// reason shown; the other members still go. Each member in turn is the refused one, so that a
// refusal is kept over the members deleted before and after it.
TEST_F(DBManagerTest, AMemberThatCannotBeDeletedFailsTheDeletion) {
    const char* const members[] = {"games.rzh", "games.rzg", "games.rza", "games.rzp", "games.rzj"};
    for (const char* refused : members) {
        SCOPED_TRACE(refused);
        // Each round builds a fresh database in a folder of its own, so the deletions of one round
        // cannot affect the next.
        const std::string folder = dir.Path(std::string("with ") + refused);
        fs::create_directories(folder);
        const SString path((folder + "/games.rzh").c_str());
        { RzgDatabase db(path, true, false); }
        // Without this check a member that was never created would later pass as deleted.
        for (const char* member : members)
            ASSERT_TRUE(fs::exists(folder + "/" + member)) << member;
        ui.boxes.clear();
        {
            // The lock lasts to the end of this block. The second deletion below depends on its
            // having been released.
            const LockedFile lock(folder + "/" + refused);
            // Skipping returns from the whole test, so the remaining members are not tried either.
            if (!lock.IsLocked())
                GTEST_SKIP() << "the scratch folder's file system locks no file";
            EXPECT_FALSE(manager->DeleteDatabase(path, 1, false, false));
            // With "games.rza" refused, for example, ".rzh" and ".rzg" before it and ".rzp" and
            // ".rzj" after it must all be gone, and only ".rza" is left.
            for (const char* member : members)
                EXPECT_EQ(fs::exists(folder + "/" + member), member == refused) << member;
            ASSERT_EQ(ui.boxes.size(), 1u);
            EXPECT_EQ(ui.boxes[0].text, GetSystemErrorText(EPERM).GetStr());
        }
        // Once the file system lets the member go, the same deletion succeeds.
        EXPECT_TRUE(manager->DeleteDatabase(path, 1, false, false));
        // The other four members were already missing when the second deletion ran and it still
        // succeeded, so a missing member does not count as a failure.
        EXPECT_FALSE(fs::exists(folder + "/" + refused));
    }
}

TEST_F(DBManagerTest, AnOpticalMediumRefusesDeletionAndMovesTheSettings) {
    const std::string table = dir.Path("mounts");
    // Both mount points contain the scratch folder. The file counts as lying on the disc only if
    // the closer mount point wins over "/".
    std::ofstream(table) << "/dev/sda1 / ext4 rw 0 0\n"
                         << "/dev/sr0 " << MountTableField(dir.Path("")) << " iso9660 ro 0 0\n";
    SetMountTableFile(table);
    EXPECT_TRUE(IsOnOpticalMedium(dir.SPath("games.rzh")));
    EXPECT_FALSE(manager->DeleteDatabase(dir.SPath("games.rzh"), 1, false));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, Text(3057));
    EXPECT_TRUE(fs::exists(dir.Path("games.rzh")));
}

// A database on a read-only medium keeps its list settings in "DBParams" of the folder without
// games: the system information's, or the default game root's before there is one.
TEST_F(DBManagerTest, OnAnOpticalMediumTheSettingsLieInTheFolderWithoutGames) {
    const std::string table = dir.Path("mounts");
    std::ofstream(table) << "/dev/sr0 " << MountTableField(dir.Path("")) << " iso9660 ro 0 0\n";
    SetMountTableFile(table);
    // Opens the database, notes where its settings lie and closes it again. The path is copied
    // into a string before the close, because the last close ends the settings record with the
    // database.
    const auto settingsFile = [&]() {
        Database* database = manager->OpenDatabase(dir.SPath("games.rzh"));
        EXPECT_NE(database, nullptr);
        // An ASSERT cannot be used here, as it returns without a value and this lambda returns a
        // string. The failure is recorded above and the empty path makes the comparison fail too.
        if (database == nullptr)
            return std::string();
        const std::string file = manager->GetListSettings(database)->GetFile().GetFull().GetStr();
        manager->CloseDatabase(database);
        return file;
    };
    // The first expectation holds only while no system information exists, so this is checked
    // before relying on it.
    ASSERT_EQ(GetSystemInfo(), nullptr);
    EXPECT_EQ(settingsFile(),
              std::string(DefaultGameRoot().GetFull().GetStr()) + "DBParams/games.ini");
    // From here on the system information exists. The database was closed in between, so the next
    // call opens it anew and the folder is chosen afresh.
    const TestHomeSystemInfo system;
    EXPECT_EQ(settingsFile(),
              std::string(system.GetNoGamesFolder().GetFull().GetStr()) + "/DBParams/games.ini");
    // Neither round left a settings file beside the database.
    EXPECT_FALSE(fs::exists(dir.Path("games.ini")));
}

TEST_F(DBManagerTest, StandardDatabasesLieInTheGameRootStampedOnce) {
    struct Case {
        int code;
        int variant;
        const char* file;
        int category;
    };
    // The variant chooses both the subfolder and the suffix: code 4 with variant 2 gives "Chess
    // 960/" and "-960", while variant 0 adds neither. The last row passes variant 9 and still gets
    // the plain name in the root.
    const Case cases[] = {
        {1, 0, "root/AutoSave.rzh", 2},
        {4, 2, "root/Chess 960/MyInternetGames-960.rzh", 2},
        {5, 1, "root/Giveaway Chess/MyInternetTournaments-Giveaway.rzh", 2},
        {6, 3, "root/Ouk Chatrang/MyInternetKibitzing-Ouk.rzh", 26},
        {7, 4, "root/Twin Chess/MyInternetMachineGames-Twin.rzh", 16},
        {8, 9, "root/MyInternetTactics.rzh", 10},
    };
    for (const Case& c : cases) {
        Database* database = manager->OpenStandardDatabase(c.code, c.variant);
        ASSERT_NE(database, nullptr) << c.file;
        EXPECT_TRUE(fs::exists(dir.Path(c.file))) << c.file;
        EXPECT_EQ(GetDatabaseCategory(DirEntry(dir.SPath(c.file))), c.category) << c.file;
        manager->CloseDatabase(database);
    }
    // These two codes have no standard database. They give null without a message, as the check
    // for boxes at the end confirms.
    EXPECT_EQ(manager->OpenStandardDatabase(2, 0), nullptr);
    EXPECT_EQ(manager->OpenStandardDatabase(3, 0), nullptr);
    // A category the user changed stays.
    SetDatabaseCategory(DirEntry(dir.SPath("root/AutoSave.rzh")), 5);
    // Reaches the same file as code 1 with variant 0 above. The file now exists, so the category
    // is not stamped again and the user's 5 is kept instead of 2.
    Database* again = manager->OpenAutoSaveDatabase(0);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(GetDatabaseCategory(DirEntry(dir.SPath("root/AutoSave.rzh"))), 5);
    manager->CloseDatabase(again);
    Database* sysop = manager->OpenSysopFollowingDatabase(0);
    ASSERT_NE(sysop, nullptr);
    EXPECT_EQ(GetDatabaseCategory(DirEntry(dir.SPath("root/SysopFollowing.rzh"))), 26);
    manager->CloseDatabase(sysop);
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(DBManagerTest, ProductDatabasesLieInCompBase) {
    // The product databases are reached through a method of the derived class. The cast holds
    // because the fixture builds its manager as a QuarnDBManager.
    auto* product = static_cast<QuarnDBManager*>(manager.get());
    Database* match = product->OpenProductDatabase(256, 0);
    ASSERT_NE(match, nullptr);
    EXPECT_TRUE(fs::exists(dir.Path("root/CompBase/EngMatch.rzh")));
    EXPECT_EQ(GetDatabaseCategory(DirEntry(dir.SPath("root/CompBase/EngMatch.rzh"))), 16);
    manager->CloseDatabase(match);
    Database* autoplay = product->OpenProductDatabase(260, 0);
    ASSERT_NE(autoplay, nullptr);
    manager->CloseDatabase(autoplay);
    EXPECT_TRUE(fs::exists(dir.Path("root/CompBase/Autoplay.rzh")));
    Database* tactics = product->OpenProductDatabase(8, 0);
    ASSERT_NE(tactics, nullptr);
    manager->CloseDatabase(tactics);
    // A code outside the product's set gives null instead of some default database.
    EXPECT_EQ(product->OpenProductDatabase(261, 0), nullptr);
}

TEST_F(DBManagerTest, DatabaseFoldersFollowTheCategoryTable) {
    const SString root = GetGameRoot().GetFull();
    struct Case {
        int category;
        int kind;
        bool magazine;
        const char* folder;
    };
    // The category picks the folder for kind 1, and the unknown category 99 falls back to "Misc/"
    // like 15. A book kind overrides the category: 2 gives "Mygames/" with kind 1 but "Books/"
    // with kind 4. The magazine flag puts "Magazine/" in front.
    const Case cases[] = {{0, 1, false, "Work/"},           {2, 1, false, "Mygames/"},
                          {7, 1, false, "Bases/"},          {15, 1, false, "Misc/"},
                          {16, 1, false, "CompBase/"},      {26, 1, false, "Internet/"},
                          {99, 1, false, "Misc/"},          {2, 4, false, "Books/"},
                          {2, 14, true, "Magazine/Books/"}, {6, 1, true, "Magazine/Magazine/"}};
    for (const Case& c : cases) {
        const SString folder = manager->GetDatabaseFolder(c.category, c.kind, c.magazine).GetFull();
        // The folder is appended without a separator, so the root's text has to end with one.
        EXPECT_EQ(std::string(folder.GetStr()), std::string(root.GetStr()) + c.folder)
            << c.category << " " << c.kind;
    }
    EXPECT_EQ(manager->GetImportTarget(2, 1).GetFull().Len(), 0u);
}

TEST_F(DBManagerTest, GameCountsAndTheLargestDatabase) {
    {
        // Both databases are closed at the end of this block, before the manager counts their
        // games from the files.
        RzgDatabase db(dir.SPath("three.rzh"), true, false);
        for (unsigned i = 0; i < 3; ++i) {
            RZGame game = rzgtest::MakeGame(i + 1, 10);
            ASSERT_EQ(db.AppendGame(&game), 0);
        }
        RzgDatabase other(dir.SPath("one.rzh"), true, false);
        RZGame game = rzgtest::MakeGame(9, 10);
        ASSERT_EQ(other.AppendGame(&game), 0);
    }
    EXPECT_EQ(manager->GetGameCountOfFile(DirEntry(dir.SPath("three.rzh"))), 3);
    EXPECT_EQ(manager->GetGameCountOfFile(DirEntry(dir.SPath("games.rzh"))), 0);
    // -1 marks a file that cannot be counted and so stays distinct from 0, the count of an empty
    // database.
    EXPECT_EQ(manager->GetGameCountOfFile(DirEntry(dir.SPath("none.rzh"))), -1);
    // Counting leaves no database open behind it.
    EXPECT_EQ(manager->GetOpenCount(), 0);
    DirEntryList listing(4);
    // The last entry is another member of "three". The search must still name the main ".rzh"
    // file.
    for (const char* name : {"games.rzh", "one.rzh", "three.rzh", "three.rzg"})
        listing.Add(DirEntry(dir.SPath(name)), 0);
    EXPECT_EQ(manager->FindLargestDatabase(listing, 1).GetFull(), dir.SPath("three.rzh"));
    DirEntryList empty(1);
    empty.Add(DirEntry(dir.SPath("games.rzh")), 0);
    // An empty database does not win even when it is the only one listed; the result is then an
    // empty entry.
    EXPECT_EQ(manager->FindLargestDatabase(empty, 1).GetFull().Len(), 0u);
}

TEST_F(DBManagerTest, CreateDatabaseManagerInstallsTheProductManager) {
    DBManager* made = CreateDatabaseManager();
    // The returned pointer is the installed global manager itself. It is valid only until
    // SetDBManager(nullptr) at the end removes that manager.
    EXPECT_EQ(made, GetDBManager());
    EXPECT_NE(dynamic_cast<QuarnDBManager*>(made), nullptr);
    EXPECT_NE(made->GetSearchMask(), nullptr);
    EXPECT_TRUE(made->CanCloseDatabase(nullptr));
    SetDBManager(nullptr);
}

TEST(DBManagerSearchMask, TheDialogEditsTheSharedMaskAndTellsWhetherConfirmed) {
    DBManager manager;
    // With no answerer set the question counts as not confirmed.
    EXPECT_FALSE(manager.EditSearchMask(1, SString("games")));
    GameSearchMask* seen = nullptr;
    // The answerer is shared by the whole program and refers to a local variable, so it is cleared
    // before the test ends. It confirms mode 1 with this text and declines anything else.
    SearchMaskQuestion::SetAnswerer([&](GameSearchMask& mask, int mode, const SString& text) {
        seen = &mask;
        return mode == 1 && text == SString("games");
    });
    EXPECT_TRUE(manager.EditSearchMask(1, SString("games")));
    EXPECT_FALSE(manager.EditSearchMask(2, SString("games")));
    // The dialog was handed the manager's own mask and not a copy, so what it edits is what later
    // searches see.
    EXPECT_EQ(seen, manager.GetSearchMask());
    SearchMaskQuestion::SetAnswerer({});
}

// Opening a database checks its index cache against the last game: a cache that names another
// last game for the last game's tournament is deleted, one that names this game is kept.
class IndexCacheOnOpenTest : public DBManagerTest {
protected:
    // A database of two games of one tournament and player, whose cache, when stale, is the
    // one written after the first game only.
    void MakeDatabase(const std::string& name, bool stale) {
        // The cache consists of two files that belong together. They are saved, put back and
        // checked as a pair.
        const std::string cache = dir.Path(name + ".cib");
        const std::string titles = dir.Path(name + ".cit");
        {
            RzgDatabase db(dir.SPath((name + ".rzh").c_str()), true, false);
            RZGame first = rzgtest::MakeGame(1, 12);
            ASSERT_EQ(db.AppendGame(&first), 0);
        }
        ASSERT_TRUE(fs::exists(cache));
        // Keeps the state after the first game, when the cache knows only that one. The database
        // is closed at this point.
        fs::copy_file(cache, cache + ".old");
        fs::copy_file(titles, titles + ".old");
        {
            RzgDatabase db(dir.SPath((name + ".rzh").c_str()), false, false);
            // The same arguments as for the first game, so the second one falls under the same
            // tournament and player and becomes the tournament's last game.
            RZGame second = rzgtest::MakeGame(1, 12);
            ASSERT_EQ(db.AppendGame(&second), 0);
        }
        // Putting the old pair over the new one leaves a database of two games with a cache that
        // still names game 1 as the last. Without this step the cache matches game 2.
        if (stale) {
            fs::rename(cache + ".old", cache);
            fs::rename(titles + ".old", titles);
        }
    }
};

TEST_F(IndexCacheOnOpenTest, AStaleCacheIsDeletedAndACurrentOneKept) {
    MakeDatabase("stale", true);
    MakeDatabase("current", false);
    for (const auto& [name, kept] : {std::pair{"stale", false}, std::pair{"current", true}}) {
        Database* database = manager->OpenDatabase(dir.SPath((std::string(name) + ".rzh").c_str()));
        ASSERT_NE(database, nullptr) << name;
        // The count is 2 in both cases: dropping a stale cache costs no games.
        EXPECT_EQ(database->GetGameCount(), 2) << name;
        EXPECT_EQ(fs::exists(dir.Path(std::string(name) + ".cib")), kept) << name;
        EXPECT_EQ(fs::exists(dir.Path(std::string(name) + ".cit")), kept) << name;
        manager->CloseDatabase(database);
    }
}

} // namespace
