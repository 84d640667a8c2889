// The link manager's database over the program's events: given up while it is rewritten and
// taken back from the manager's source afterwards, owned or borrowed, and the identifier that
// follows a replaced database object; and the provisional media files it deletes at its end.
#include "app/core/events/appevent.h"
#include "app/editor/editorlinkmanager.h"
#include "app/editor/linkdatabasesource.h"
#include "app/editor/rzbasetextitem.h"
#include "app/editor/textlinkdatabase.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

const char* const kMainFile = "/data/Games.rzh";

// A database of a main file; counts how many of its kind are alive.
class PathDatabase : public TextLinkDatabase {
public:
    explicit PathDatabase(const char* path = kMainFile) : path(path) { ++alive; }
    ~PathDatabase() override { --alive; }
    SString GetMainFilePath() const override { return SString(path.c_str()); }
    int GetGameCount() override { return 10; }
    int FindByHeader(GameHeader&, bool) override { return 0; }
    int FindText(const SString&, RZTournament&) override { return 0; }
    std::unique_ptr<RZBaseTextItem> LoadText(int) override { return nullptr; }
    DirEntry GetMediaFilePath(const SString&, int) override { return DirEntry(); }
    bool CopyMediaFileFrom(TextLinkDatabase&, const SString&, SString& newName, int) override {
        newName = SString();
        return false;
    }

    static inline int alive = 0;

private:
    std::string path;
};

// Opens a database for every path it is asked for; a replacement event carries the old object
// as its payload and the new one as its broadcast data.
class RecordingSource : public LinkDatabaseSource {
public:
    explicit RecordingSource(std::vector<std::string>& opened) : opened(opened) {}
    std::unique_ptr<TextLinkDatabase> Open(const SString& mainFile) override {
        opened.push_back(mainFile.GetStr());
        return std::make_unique<PathDatabase>(mainFile.GetStr());
    }
    bool ReadReplacement(const AppEvent& event, const void*& old, const void*& now) const override {
        old = event.payload;
        now = event.broadcastData;
        return true;
    }

private:
    std::vector<std::string>& opened;
};

DirEntryEvent PathEvent(std::int32_t kind, const char* path) {
    return DirEntryEvent(DirEntry(SString(path)), kind, 0, 0);
}

} // namespace

// Closing another database changes nothing; closing the manager's own gives it up and
// remembers its path; the end of another rewrite changes nothing, the end of its own opens
// the database again from the source and owns it.
TEST(LinkManagerDatabase, ARewriteGivesTheDatabaseUpAndTheSourceGivesItBack) {
    std::vector<std::string> opened;
    PathDatabase borrowed;
    EditorLinkManager manager(&borrowed);
    manager.SetDatabaseSource(std::make_unique<RecordingSource>(opened));
    const int before = PathDatabase::alive;

    DirEntryEvent other = PathEvent(EditorLinkManager::kEventDatabaseClosing, "/data/Other.rzh");
    manager.HandleAppEvent(other);
    EXPECT_EQ(manager.GetDatabase(), &borrowed);
    EXPECT_EQ(manager.GetSavedDatabasePath().Len(), 0u);

    DirEntryEvent closing = PathEvent(EditorLinkManager::kEventDatabaseClosing, kMainFile);
    EXPECT_FALSE(manager.HandleAppEvent(closing));
    EXPECT_EQ(manager.GetDatabase(), nullptr);
    EXPECT_EQ(std::string(manager.GetSavedDatabasePath().GetStr()), kMainFile);

    DirEntryEvent otherEnds = PathEvent(EditorLinkManager::kEventDatabaseReopened, "/data/O.rzh");
    manager.HandleAppEvent(otherEnds);
    EXPECT_EQ(manager.GetDatabase(), nullptr);
    EXPECT_TRUE(opened.empty());

    DirEntryEvent reopened = PathEvent(EditorLinkManager::kEventDatabaseReopened, kMainFile);
    manager.HandleAppEvent(reopened);
    ASSERT_NE(manager.GetDatabase(), nullptr);
    EXPECT_EQ(std::string(manager.GetDatabase()->GetMainFilePath().GetStr()), kMainFile);
    EXPECT_EQ(opened, std::vector<std::string>{kMainFile});
    EXPECT_EQ(manager.GetSavedDatabasePath().Len(), 0u);
    EXPECT_EQ(PathDatabase::alive, before + 1);

    // The owned database goes with the next rewrite, and with any other database given.
    manager.HandleAppEvent(closing);
    EXPECT_EQ(PathDatabase::alive, before);
    manager.HandleAppEvent(reopened);
    EXPECT_EQ(PathDatabase::alive, before + 1);
    manager.SetDatabase(&borrowed);
    EXPECT_EQ(PathDatabase::alive, before);
    EXPECT_EQ(manager.GetDatabase(), &borrowed);
}

// Without a source the manager stays without a database after the rewrite; a manager without
// a database ignores a rewrite.
TEST(LinkManagerDatabase, WithoutASourceTheDatabaseStaysGivenUp) {
    PathDatabase borrowed;
    EditorLinkManager manager(&borrowed);
    DirEntryEvent closing = PathEvent(EditorLinkManager::kEventDatabaseClosing, kMainFile);
    DirEntryEvent reopened = PathEvent(EditorLinkManager::kEventDatabaseReopened, kMainFile);
    manager.HandleAppEvent(closing);
    manager.HandleAppEvent(reopened);
    EXPECT_EQ(manager.GetDatabase(), nullptr);
    EXPECT_EQ(manager.GetSavedDatabasePath().Len(), 0u);

    EditorLinkManager empty;
    empty.HandleAppEvent(closing);
    EXPECT_EQ(empty.GetSavedDatabasePath().Len(), 0u);
}

// A replacement of the manager's database object moves its identifier to the new object (or
// to none) and counts as handled; a replacement of another object does not.
TEST(LinkManagerDatabase, AReplacedDatabaseObjectMovesTheIdentifier) {
    std::vector<std::string> opened;
    PathDatabase borrowed;
    EditorLinkManager manager(&borrowed);
    manager.SetDatabaseSource(std::make_unique<RecordingSource>(opened));
    ASSERT_EQ(manager.GetIdentifier(), borrowed.GetIdentifier());
    int newObject = 0;
    int otherObject = 0;
    struct Case {
        const char* name;
        const void* old;
        void* now;
        bool handled;
        const void* identifier;
    };
    const Case cases[] = {
        {"AnotherObject", &otherObject, &newObject, false, borrowed.GetIdentifier()},
        {"TheManagersObject", borrowed.GetIdentifier(), &newObject, true, &newObject},
        {"ReplacedByNone", &newObject, nullptr, true, nullptr},
        {"NoneIsNoMatch", nullptr, &newObject, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppEvent replaced(EditorLinkManager::kEventDatabaseReplaced);
        replaced.payload = const_cast<void*>(c.old);
        replaced.broadcastData = c.now;
        EXPECT_EQ(manager.HandleAppEvent(replaced), c.handled);
        EXPECT_EQ(manager.GetIdentifier(), c.identifier);
    }
}

// The files a manager's links copied in go with the manager, except those a saved text uses:
// deleting them would break the saved text's links.
TEST(LinkManagerDatabase, ProvisionalFilesGoUnlessASavedTextUsesThem) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("ardenix-links-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path saved = folder / "1.bmp";
    const std::filesystem::path dropped = folder / "2.bmp";
    std::ofstream(saved) << "BM";
    std::ofstream(dropped) << "BM";
    {
        EditorLinkManager manager;
        manager.AddFile(SString(saved.c_str()));
        manager.AddFile(SString(dropped.c_str()));
        manager.MarkFileUsed(SString(saved.c_str()));
    }
    EXPECT_TRUE(std::filesystem::exists(saved));
    EXPECT_FALSE(std::filesystem::exists(dropped));
    std::filesystem::remove_all(folder);
}
