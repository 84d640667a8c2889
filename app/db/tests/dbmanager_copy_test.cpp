// Copying games between databases through the manager: the questions before a copy, import
// stamps and the "imported before" question, collections of one and of several entries, and
// the targets a collection may be dropped on.
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/collections/gamecollection.h"
#include "app/db/collections/gamecopyoptions.h"
#include "app/db/database/importparameters.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/manager/copyrangequestion.h"
#include "app/db/manager/dbmanager.h"
#include "app/db/manager/importstamps.h"
#include "app/db/tests/englishtexts.h"
#include "app/db/tests/operationrecorder.h"
#include "app/db/tests/rzgdatabase_testgames.h"
#include "app/db/tests/testfiles.h"
#include "framework/base/config.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// Runs the manager's copy calls on real database files in a scratch folder and checks what the
// user was asked and how many games arrived. SetUp gives source.rzh 5 games, other.rzh 2 and
// target.rzh 1, so the game counts the tests expect are sums of these. Message boxes are answered
// from a script and recorded in ui, while the range dialog is answered by an installed callback
// that counts its calls. Import stamps are read back from target.ini next to the target database.
class CopyGamesTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous = plat::SetUiService(&ui);
        feedback = std::make_unique<FeedBackManager>();
        MakeDatabase("source.rzh", 5);
        MakeDatabase("other.rzh", 2);
        MakeDatabase("target.rzh", 1);
        // The callback holds this fixture's address, so it must not outlive the test. Counting its
        // calls lets a test prove that the range dialog was shown once or not at all.
        CopyRangeQuestion::SetAnswerer([this](GameCopyOptions& options) {
            ++optionDialogs;
            return confirmOptions;
        });
    }
    void TearDown() override {
        CopyRangeQuestion::SetAnswerer(nullptr);
        // Undoes SetUp in reverse: the feedback manager goes while the recording service is still
        // installed.
        feedback.reset();
        plat::SetUiService(previous);
    }
    // The local database object ends with the call, before a test opens the same file through the
    // manager. A failing ASSERT leaves only this helper, not the test that runs after it.
    void MakeDatabase(const char* name, unsigned games) {
        RzgDatabase db(dir.SPath(name), true, false);
        for (unsigned i = 0; i < games; ++i) {
            RZGame game = rzgtest::MakeGame(i + 1, 12);
            ASSERT_EQ(db.AppendGame(&game), 0);
        }
    }
    // Opens the file anew, so the count comes from what was stored and not from an object the
    // manager holds.
    int CountOf(const char* name) {
        RzgDatabase db(dir.SPath(name), false, false);
        return db.GetGameCount();
    }
    DirEntry Entry(const char* name) const { return DirEntry(dir.SPath(name)); }

    ScratchDir dir;
    plat::RecordingUiService ui;
    plat::UiService* previous = nullptr;
    std::unique_ptr<FeedBackManager> feedback;
    DBManager manager;
    bool confirmOptions = true;
    int optionDialogs = 0;
};

TEST_F(CopyGamesTest, StampsAreFoundByTheBaseNameOfTheSourceTitle) {
    struct Case {
        int kind;
        const char* group;
    };
    // Kind 2 has no group of its own here and expects the plain "Protocol".
    const Case cases[] = {{1, "ProtocolRZG"},    {3, "ProtocolPGN"},      {4, "ProtocolRTG"},
                          {13, "ProtocolRTG-G"}, {14, "ProtocolRTG-960"}, {15, "ProtocolRTG-Ouk"},
                          {16, "ProtocolRTG-T"}, {2, "Protocol"}};
    for (const Case& c : cases)
        EXPECT_EQ(ImportStampGroup(c.kind), SString(c.group)) << c.kind;

    // The stamp is written under a full path, yet "Mega" and "/new/Mega.pgn" both find it, because
    // folder and extension do not count in the comparison. Another base name, or the same name
    // under kind 3, which has a different group, gives -1.
    WriteImportStamp(dir.SPath("target.rzh"), 1, SString("/old/Mega.rzh"), 12);
    Config settings(dir.SPath("target.ini"));
    EXPECT_EQ(FindImportStamp(settings, 1, SString("Mega")), 0);
    EXPECT_EQ(FindImportStamp(settings, 1, SString("/new/Mega.pgn")), 0);
    EXPECT_EQ(FindImportStamp(settings, 1, SString("Other")), -1);
    EXPECT_EQ(FindImportStamp(settings, 3, SString("Mega")), -1);
    settings.SetGroup(SString("ProtocolRZG"));
    // The key keeps the title exactly as it was passed in; only the search reduces it to the base
    // name.
    const std::string value = settings.ReadKey(SString("/old/Mega.rzh")).GetStr();
    // The value ends with the game count in brackets: " (12)" is five characters, hence size() -
    // 5.
    EXPECT_EQ(value.substr(value.size() - 5), " (12)");
}

TEST_F(CopyGamesTest, ASecondImportAsksWithTheDateOfTheFirst) {
    // Without a stamp the answer is yes and no box appears.
    EXPECT_TRUE(AskIfImportedBefore(dir.SPath("target.rzh"), 1, SString("Mega")));
    EXPECT_TRUE(ui.boxes.empty());
    WriteImportStamp(dir.SPath("target.rzh"), 1, SString("Mega"), 3);
    // The answers are used in order: Cancel makes the first call return false, OK makes the second
    // return true.
    ui.ScriptAnswers({plat::IDCANCEL, plat::IDOK});
    EXPECT_FALSE(AskIfImportedBefore(dir.SPath("target.rzh"), 1, SString("Mega")));
    EXPECT_TRUE(AskIfImportedBefore(dir.SPath("target.rzh"), 1, SString("Mega")));
    ASSERT_EQ(ui.boxes.size(), 2u);
    // A result of 0 from rfind with position 0 means that the text starts with the title.
    EXPECT_EQ(ui.boxes[0].text.rfind("Mega ", 0), 0u);
    EXPECT_NE(ui.boxes[0].text.find(GetMessageText(1122).GetStr()), std::string::npos);
    // The stamp's game count, 3, stays out of the question.
    EXPECT_EQ(ui.boxes[0].text.find("(3)"), std::string::npos);
}

// A whole database is imported after the range dialog and stamped; a second import of it asks
// first, and Cancel copies nothing.
TEST_F(CopyGamesTest, AWholeDatabaseIsImportedOnceWithoutAsking) {
    Database* target = manager.OpenDatabase(dir.SPath("target.rzh"));
    ASSERT_NE(target, nullptr);
    GameCollection collection;
    // An empty collection has its own result and never reaches the range dialog: the dialog count
    // is still 1 after the next copy.
    EXPECT_EQ(manager.CopyCollectionInto(collection, target), DBManager::kCopyEmptyCollection);
    collection.AddWholeDatabase(Entry("source.rzh"));
    EXPECT_EQ(manager.CopyCollectionInto(collection, target), 0);
    EXPECT_EQ(optionDialogs, 1);
    // 1 game of its own plus 5 from the source.
    EXPECT_EQ(target->GetGameCount(), 6);
    Config settings(dir.SPath("target.ini"));
    EXPECT_EQ(FindImportStamp(settings, 1, SString("source")), 0);

    ui.ScriptAnswers({plat::IDCANCEL});
    EXPECT_EQ(manager.CopyCollectionInto(collection, target), EC_REFUSED);
    EXPECT_EQ(ui.boxes.size(), 1u);
    // The question about the earlier import comes before the range dialog, so Cancel leaves the
    // dialog count at 1.
    EXPECT_EQ(optionDialogs, 1);
    EXPECT_EQ(target->GetGameCount(), 6);
    manager.CloseDatabase(target);
    // Also shows that the copy released the source it had opened.
    EXPECT_EQ(manager.GetOpenCount(), 0);
}

// A list of games is copied after a Yes and never stamps the target.
TEST_F(CopyGamesTest, ListedGamesAreCopiedAfterTheQuestionWithoutStamp) {
    Database* target = manager.OpenDatabase(dir.SPath("target.rzh"));
    ASSERT_NE(target, nullptr);
    SortedLONGArr games;
    for (int n : {2, 4, 5})
        games.Append(n);
    GameCollection collection;
    collection.AddGames(Entry("source.rzh"), games);
    // No leaves the target at 1 game; Yes then brings it to 1 + 3 = 4.
    ui.ScriptAnswers({plat::IDNO, plat::IDYES});
    EXPECT_EQ(manager.CopyCollectionInto(collection, target), EC_REFUSED);
    EXPECT_EQ(target->GetGameCount(), 1);
    EXPECT_EQ(manager.CopyCollectionInto(collection, target), 0);
    EXPECT_EQ(target->GetGameCount(), 4);
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_NE(ui.boxes[0].text.find(" 3 "), std::string::npos);
    Config settings(dir.SPath("target.ini"));
    EXPECT_EQ(FindImportStamp(settings, 1, SString("source")), -1);
    manager.CloseDatabase(target);
}

TEST_F(CopyGamesTest, SeveralEntriesAreCopiedAfterOneQuestion) {
    GameCollection collection;
    collection.AddWholeDatabase(Entry("source.rzh"));
    // The target is also an entry of the collection and is not copied into itself: 1 + 5 + 2 = 8,
    // where copying it too would give 9.
    collection.AddWholeDatabase(Entry("target.rzh"));
    collection.AddWholeDatabase(Entry("other.rzh"));
    ui.ScriptAnswers({plat::IDOK});
    Database* target = manager.OpenDatabase(dir.SPath("target.rzh"));
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(manager.CopyCollectionInto(collection, target), 0);
    EXPECT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(optionDialogs, 0);
    EXPECT_EQ(target->GetGameCount(), 8);
    manager.CloseDatabase(target);
}

// A drop on a missing file is refused with message 2990, except on a new list file.
TEST_F(CopyGamesTest, OnlyAListFileMayBeAMissingTarget) {
    GameCollection collection;
    collection.AddWholeDatabase(Entry("source.rzh"));
    EXPECT_EQ(manager.CopyCollectionIntoFile(collection, dir.SPath("missing.rzh")),
              DBManager::kCopyTargetMissing);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text.rfind(GetPlainMessageText(2990).GetStr(), 0), 0u);
    // Emptied so that the loop below sees only the boxes of the second drop.
    ui.boxes.clear();
    // Only the "missing" result is ruled out here; what else the call may return is left open.
    EXPECT_NE(manager.CopyCollectionIntoFile(collection, dir.SPath("new.cli")),
              DBManager::kCopyTargetMissing);
    for (const auto& box : ui.boxes)
        EXPECT_EQ(box.text.find(GetPlainMessageText(2990).GetStr()), std::string::npos);
    EXPECT_EQ(manager.CopyFileIntoFile(dir.SPath("other.rzh"), dir.SPath("target.rzh")), 0);
    // 1 + 2 games, counted from the file.
    EXPECT_EQ(CountOf("target.rzh"), 3);
    EXPECT_EQ(manager.GetOpenCount(), 0);
}

TEST_F(CopyGamesTest, CopyOptionsTakeTheGamesOfTheEntry) {
    RzgDatabase source(dir.SPath("source.rzh"), false, false);
    ImportParameters parameters;
    GameCopyOptions all(&source, &parameters);
    EXPECT_EQ(all.first, 1);
    EXPECT_EQ(all.last, 5);
    SortedLONGArr run;
    for (int n : {3, 4, 5})
        run.Append(n);
    // Games 3, 4 and 5 follow each other, so the entry becomes the range 3 to 5 and needs no
    // selection of its own.
    GameCollectionItem range(Entry("source.rzh"), run);
    GameCopyOptions ranged(&source, nullptr, range, &parameters, SString(), SString("T"));
    EXPECT_EQ(ranged.GetOwnSelection(), nullptr);
    EXPECT_EQ(ranged.first, 3);
    EXPECT_EQ(ranged.last, 5);
    // With no title given, the source's file name serves as title.
    EXPECT_EQ(std::string(ranged.sourceTitle.GetStr()), "source.rzh");
    SortedLONGArr gaps;
    for (int n : {1, 3, 4})
        gaps.Append(n);
    // Game 2 is missing between 1 and 3, so no range can describe the entry and the options keep
    // their own selection of 3 games.
    GameCollectionItem listed(Entry("source.rzh"), gaps);
    GameCopyOptions own(&source, nullptr, listed, &parameters, SString("Mine"), SString("T"));
    ASSERT_NE(own.GetOwnSelection(), nullptr);
    EXPECT_EQ(own.GetOwnSelection()->GetCount(), 3);
    EXPECT_EQ(own.sourceTitle, SString("Mine"));
}

// The copies seen as operations, with the program's English texts.
class CopyOperationTest : public CopyGamesTest {
protected:
    // Fixture members are built before SetUp runs, so both are in place before the feedback
    // manager and the databases are made.
    EnglishTexts texts;
    OperationRecorder recorder;
};

// A range copy runs as one operation titled with the source's path cut to 30 characters; while
// another operation runs, the copy is refused, said, and copies nothing.
TEST_F(CopyOperationTest, ARangeCopyRunsAsOneOperationTitledWithTheSource) {
    RzgDatabase source(dir.SPath("source.rzh"), false, false);
    RzgDatabase target(dir.SPath("target.rzh"), false, false);
    const std::string path = dir.Path("source.rzh");
    // A shorter scratch path would make the cut to 30 characters invisible.
    ASSERT_GT(path.size(), 30u);
    const std::string title = "Copying games from " + path.substr(0, 30);
    // Both ends count: games 2 to 4 are 3 games, which bring the target from 1 to 4.
    int last = 4;
    int count = 0;
    EXPECT_EQ(manager.CopyGames(&source, &target, 2, &last, nullptr, nullptr, &count), 0);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(target.GetGameCount(), 4);
    // One begin (true) and one end (false) with the same title.
    EXPECT_EQ(recorder.Operations(), (OperationRecorder::Log{{true, title}, {false, title}}));
    EXPECT_TRUE(ui.boxes.empty());

    ASSERT_TRUE(feedback->BeginOperation(SString("Compacting")));
    // Cleared after the other operation has begun, so that its start is not taken for one of the
    // copy.
    recorder.Clear();
    // The refused copy returns 0 as well; the refusal shows in the unchanged game count, the empty
    // log and the box.
    EXPECT_EQ(manager.CopyGames(&source, &target, 2, &last, nullptr, nullptr, &count), 0);
    EXPECT_EQ(target.GetGameCount(), 4);
    EXPECT_TRUE(recorder.Operations().empty());
    EXPECT_TRUE(feedback->IsOperationRunning()) << "the other operation goes on";
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text,
              "Please wait until the running operation has finished:\nCompacting");
    feedback->EndOperation();
}

} // namespace
