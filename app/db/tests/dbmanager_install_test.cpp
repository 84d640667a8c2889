// Installing a database from a disc: the copy-to-hard-disk dialog's choices, the member files
// copied (media only when asked) and made writable, and the games imported instead.
#include "app/core/events/appevent.h"
#include "app/core/events/appeventbus.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/db/database/gameroot.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/manager/copyrangequestion.h"
#include "app/db/manager/copytodiskquestion.h"
#include "app/db/manager/dbmanager.h"
#include "app/db/tests/rzgdatabase_testgames.h"
#include "app/db/tests/testfiles.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

class InstallEventRecorder : public AppEventBusDevice {
public:
    // Only events of kind 133 count, and of these the folder they carry is kept.
    void OnAppEvent(AppEvent& event) override {
        if (event.kind == 133)
            folders.push_back(event.GetDirEntry().GetFull().GetStr());
    }
    std::vector<std::string> folders;
};

class DatabaseInstallTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous = plat::SetUiService(&ui);
        feedback = std::make_unique<FeedBackManager>();
        // The game root is put inside the scratch folder, so that the folder proposed by the
        // dialog can be checked against it.
        SetGameRoot(DirEntry(SString((dir.Path("root") + "/").c_str())));
        fs::create_directories(dir.Path("disc"));
        MakeDatabase("disc/source.rzh", 3);
        WriteFile("disc/source.wmv");
        // This name begins like the source's but differs before the dot, so a copy that matched by
        // bare prefix would wrongly take it.
        WriteFile("disc/sourcex.rzh");
        WriteFile("disc/other.rzh");
        // The files become read-only as on a disc. This comes last because they are written above;
        // the folder itself stays writable, so tests can still add and remove files.
        for (const auto& entry : fs::directory_iterator(dir.Path("disc")))
            fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::remove);
    }
    // The answerers and the game root outlive a test. The dialog's answerer also captures this
    // fixture, so it has to be dropped before the fixture is destroyed.
    void TearDown() override {
        CopyToDiskQuestion::SetAnswerer(nullptr);
        CopyRangeQuestion::SetAnswerer(nullptr);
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
    void WriteFile(const char* name) { std::ofstream(dir.Path(name)) << "data"; }
    // The dialog records what it was shown, sets the folder and target when given and answers
    // the choice.
    void Answer(int choice, const std::string& folder, const std::string& target) {
        // Folder and target are captured by value because the answerer runs after Answer has
        // returned.
        CopyToDiskQuestion::SetAnswerer([this, choice, folder, target](const DirEntry&,
                                                                       DirEntry& shownFolder,
                                                                       DirEntry& shownTarget) {
            ++shown;
            // Read before the folder is replaced, so this is the manager's own proposal. An empty
            // argument leaves the proposal in place.
            proposedFolder = shownFolder.GetFull().GetStr();
            if (!folder.empty())
                shownFolder = DirEntry(SString(folder.c_str()));
            if (!target.empty())
                shownTarget = DirEntry(SString(target.c_str()));
            return choice;
        });
    }
    std::vector<std::string> FilesIn(const std::string& folder) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir.Path(folder)))
            names.push_back(entry.path().filename().string());
        // A directory iterator promises no order, so the names are sorted to be comparable.
        std::sort(names.begin(), names.end());
        return names;
    }

    ScratchDir dir;
    plat::RecordingUiService ui;
    plat::UiService* previous = nullptr;
    std::unique_ptr<FeedBackManager> feedback;
    DBManager manager;
    int shown = 0;
    std::string proposedFolder;
};

TEST_F(DatabaseInstallTest, IncompleteOrMissingDatabasesAnswerFiveWithoutTheDialog) {
    // The answerer would agree to copy, so a count of 0 shows that the refusal comes before the
    // dialog.
    Answer(CopyToDiskQuestion::kCopyFiles, "", "");
    // Without this member the source is incomplete; other.rzh is a lone file of plain text, and
    // missing.rzh doesn't exist.
    fs::remove(dir.Path("disc/source.rzp"));
    SString installed;
    for (const char* name : {"disc/source.rzh", "disc/missing.rzh", "disc/other.rzh"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(manager.InstallDatabase(dir.SPath(name), installed), 5);
    }
    EXPECT_EQ(shown, 0);
}

TEST_F(DatabaseInstallTest, CancellingCopiesNothing) {
    // A folder is chosen along with the cancel, to show that it isn't created.
    Answer(CopyToDiskQuestion::kCancelled, dir.Path("installed/"), "");
    SString installed;
    EXPECT_EQ(manager.InstallDatabase(dir.SPath("disc/source.rzh"), installed), 1);
    EXPECT_EQ(shown, 1);
    // The proposal is the category's folder in the game root.
    EXPECT_EQ(proposedFolder.rfind(dir.Path("root") + "/", 0), 0u);
    EXPECT_FALSE(fs::exists(dir.Path("installed")));
    EXPECT_EQ(std::string(installed.GetStr()), "");
}

TEST_F(DatabaseInstallTest, CopyingTakesEveryFileOfTheNameWritableAndTellsTheFolder) {
    // The bus has to stand before the recorder that listens on it.
    AppEventBus bus;
    InstallEventRecorder events;
    // Neither level of this folder exists yet, so the installation has to create both.
    Answer(CopyToDiskQuestion::kCopyFiles, dir.Path("installed/deep/"), "");
    SString installed;
    ASSERT_EQ(manager.InstallDatabase(dir.SPath("disc/source.rzh"), installed), 0);
    EXPECT_EQ(std::string(installed.GetStr()), dir.Path("installed/deep/source.rzh"));
    std::vector<std::string> expected;
    for (const std::string& name : FilesIn("disc"))
        if (name.rfind("source.", 0) == 0)
            expected.push_back(name);
    EXPECT_EQ(FilesIn("installed/deep"), expected);
    // Makes sure that the comparison above really included a media file.
    EXPECT_NE(std::find(expected.begin(), expected.end(), "source.wmv"), expected.end());
    // The originals lost their write permission in SetUp, so finding it here means the
    // installation added it.
    for (const std::string& name : expected)
        EXPECT_NE(fs::status(dir.Path("installed/deep/" + name)).permissions() &
                      fs::perms::owner_write,
                  fs::perms::none)
            << name;
    EXPECT_EQ(events.folders, std::vector<std::string>{dir.Path("installed/deep/")});
}

TEST_F(DatabaseInstallTest, ImportingCopiesTheGamesIntoTheChosenTarget) {
    MakeDatabase("target.rzh", 1);
    // The range question is confirmed with its options untouched, which takes all the games: 1 in
    // the target and 3 from the disc make 4.
    CopyRangeQuestion::SetAnswerer([](GameCopyOptions&) { return true; });
    Answer(CopyToDiskQuestion::kImportGames, "", dir.Path("target.rzh"));
    SString installed;
    EXPECT_EQ(manager.InstallDatabase(dir.SPath("disc/source.rzh"), installed), 0);
    EXPECT_EQ(manager.GetGameCountOfFile(DirEntry(dir.SPath("target.rzh"))), 4);
    // No files were installed, so no path is reported.
    EXPECT_EQ(std::string(installed.GetStr()), "");
}

TEST_F(DatabaseInstallTest, MatchingFilesLeaveTheMediaBehindWhenAsked) {
    WriteFile("disc/source.WMV2");
    WriteFile("disc/clip.WMV");
    struct Case {
        const char* pattern;
        bool withMedia;
        std::vector<std::string> copied;
    };
    // Patterns respect case: *.wmv misses clip.WMV. The media test ignores case but needs the
    // whole extension, so both spellings stay behind without media while source.WMV2 is copied. A
    // pattern that matches nothing still answers 0.
    const Case cases[] = {
        {"disc/*.wmv", true, {"source.wmv"}},
        {"disc/*.wmv", false, {}},
        {"disc/*.WMV", true, {"clip.WMV"}},
        {"disc/*.WMV", false, {}},
        {"disc/source.W*", false, {"source.WMV2"}},
        {"disc/source.?mv", true, {"source.wmv"}},
        {"disc/nothing.*", true, {}},
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        // Each case gets its own folder, so that files from earlier rounds can't appear in its
        // listing.
        const std::string folder = "copy" + std::to_string(++round);
        fs::create_directories(dir.Path(folder));
        EXPECT_EQ(manager.CopyMatchingFiles(DirEntry(dir.SPath(c.pattern)),
                                            DirEntry(SString((dir.Path(folder) + "/").c_str())),
                                            c.withMedia),
                  0);
        EXPECT_EQ(FilesIn(folder), c.copied);
    }
}

TEST(CopyToHardDiskDia, WithoutAnAnswererOrWithAnUnknownChoiceItIsCancelled) {
    DirEntry source(SString("/disc/a.rzh"));
    DirEntry folder(SString("/f/"));
    DirEntry target;
    EXPECT_EQ(CopyToDiskQuestion(source, folder, target).DoModal(), CopyToDiskQuestion::kCancelled);
    // 4 is not one of the dialog's choices and must come back as cancelled.
    CopyToDiskQuestion::SetAnswerer([](const DirEntry&, DirEntry&, DirEntry&) { return 4; });
    EXPECT_EQ(CopyToDiskQuestion(source, folder, target).DoModal(), CopyToDiskQuestion::kCancelled);
    // There is no fixture here to clear the answerer, so the test does it itself.
    CopyToDiskQuestion::SetAnswerer(nullptr);
    EXPECT_EQ(std::string(folder.GetFull().GetStr()), "/f/");
}

} // namespace
