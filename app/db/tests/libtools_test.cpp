// Replacing a player throughout a database: to a new name, to an existing one (asking first),
// a player by itself with a new number, the events the windows hear, and a header rewrite that
// fails on a full disk.
#include "app/db/manager/libtools.h"

#include "app/core/events/appevent.h"
#include "app/core/events/appeventbus.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/files/direntrylist.h"
#include "app/db/files/filestatus.h"
#include "app/db/files/sortedlongarr.h"
#include "app/db/libraries/dblibchangeevent.h"
#include "app/db/tests/rzgdatabase_itemtests.h"
#include "app/db/tests/testfiles.h"
#include "platform/system/filesizelimit.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <utility>
#include <vector>

namespace {

using itemtest::AppendFixtureGames;
using itemtest::GameFixture;
using itemtest::PlayerIndex;

const std::vector<GameFixture> kReplaceGames = {
    {"Anna, A", "Bert, B"}, // 1
    {"Carl, C", "Dora, D"}, // 2
    {"Bert, B", "Anna, A"}, // 3
};

// The kinds and indexes of the events heard, in order (the index is -1 for event 67).
class EventLog : public AppEventBusDevice {
public:
    void OnAppEvent(AppEvent& event) override { heard.emplace_back(event.kind, event.GetIndex()); }
    std::vector<std::pair<std::int32_t, std::int32_t>> heard;
};

class LibToolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous = plat::SetUiService(&ui);
        feedback = std::make_unique<FeedBackManager>();
        db = std::make_unique<RzgDatabase>(dir.SPath("players.rzh"), true, false);
        AppendFixtureGames(*db, kReplaceGames);
        anna = PlayerIndex(*db, "Anna, A");
        dora = PlayerIndex(*db, "Dora, D");
    }
    void TearDown() override {
        db.reset();
        feedback.reset();
        plat::SetUiService(previous);
    }

    AppEventBus bus;
    ScratchDir dir;
    plat::RecordingUiService ui;
    plat::UiService* previous = nullptr;
    std::unique_ptr<FeedBackManager> feedback;
    std::unique_ptr<RzgDatabase> db;
    std::int32_t anna = -1;
    std::int32_t dora = -1;
};

TEST_F(LibToolsTest, ANewNameTakesEveryGameOfThePlayer) {
    EventLog log;
    LibTools tools(db.get());
    EXPECT_EQ(tools.ReplacePlayer(RZPlayer(SString("Anna, A")), RZPlayer(SString("Anke, A")), -1,
                                  -1, nullptr, true),
              EC_OK);
    const std::int32_t anke = PlayerIndex(*db, "Anke, A");
    ASSERT_GE(anke, 0);
    EXPECT_EQ(db->GetWhitePlayerIndex(1), anke);
    EXPECT_EQ(db->GetBlackPlayerIndex(3), anke);
    EXPECT_EQ(PlayerIndex(*db, "Anna, A"), -1);
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(log.heard, (std::vector<std::pair<std::int32_t, std::int32_t>>{
                             {67, -1}, {85, anna}, {86, anke}}));
}

TEST_F(LibToolsTest, AnExistingNameIsUsedOnlyAfterTheUserAgreed) {
    SortedLONGArr games;
    games.Append(1);
    LibTools tools(db.get());
    {
        EventLog log;
        ui.ScriptAnswers({plat::IDCANCEL});
        EXPECT_EQ(tools.ReplacePlayer(RZPlayer(SString("Anna, A")), RZPlayer(SString("Dora, D")),
                                      -1, -1, &games, true),
                  EC_OK);
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text.rfind("Dora,D ", 0), 0u);
        EXPECT_EQ(db->GetWhitePlayerIndex(1), anna);
        // A refusal still tells the windows.
        EXPECT_EQ(log.heard,
                  (std::vector<std::pair<std::int32_t, std::int32_t>>{{67, -1}, {84, dora}}));
    }
    EventLog log;
    ui.ScriptAnswers({plat::IDOK});
    EXPECT_EQ(tools.ReplacePlayer(RZPlayer(SString("Anna, A")), RZPlayer(SString("Dora, D")), -1,
                                  -1, &games, true),
              EC_OK);
    EXPECT_EQ(db->GetWhitePlayerIndex(1), dora);
    EXPECT_EQ(db->GetBlackPlayerIndex(3), anna);
    EXPECT_EQ(log.heard, (std::vector<std::pair<std::int32_t, std::int32_t>>{
                             {84, anna}, {67, -1}, {84, dora}}));
}

TEST_F(LibToolsTest, APlayerReplacedByItselfWithANumberIsNotAsked) {
    LibTools tools(db.get());
    EXPECT_EQ(tools.ReplacePlayer(RZPlayer(SString("Carl, C")), RZPlayer(SString("Carl, C")), 2345,
                                  -1, nullptr, true),
              EC_OK);
    EXPECT_TRUE(ui.boxes.empty());
    GameHeader header;
    ASSERT_EQ(db->LoadHeader(2, &header), 0);
    EXPECT_EQ(header.GetWhiteElo(), 2345);
}

TEST_F(LibToolsTest, AHeaderThatCannotBeWrittenIsReported) {
    db->CloseFiles();
    plat::FileSizeLimit full(16);
    ASSERT_TRUE(full.IsActive());
    EXPECT_EQ(db->ReplacePlayerInGames(anna, dora, -1, -1, nullptr), EC_WRITE_FAILED);
    LibTools tools(db.get());
    EXPECT_EQ(tools.ReplacePlayer(RZPlayer(SString("Anna, A")), RZPlayer(SString("Dora, D")), -1,
                                  -1, nullptr, false),
              EC_WRITE_FAILED);
}

TEST(CollectFolderFiles, AddsThePlainFilesWithTheTagButNoSubFolders) {
    ScratchDir dir;
    std::filesystem::create_directories(dir.Path("sub"));
    std::ofstream(dir.Path("a.rzh")) << "a";
    std::ofstream(dir.Path("b.ini")) << "b";
    std::ofstream(dir.Path("sub/c.rzh")) << "c";
    DirEntryList list(10);
    CollectFolderFiles(list, DirEntry(dir.SPath("")), 7);
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_GE(list.FindWithTag(DirEntry(dir.SPath("a.rzh")), 7), 0);
    EXPECT_GE(list.FindWithTag(DirEntry(dir.SPath("b.ini")), 7), 0);
    EXPECT_EQ(list.Find(DirEntry(dir.SPath("sub/c.rzh"))), -1);
}

} // namespace
