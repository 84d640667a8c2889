// Choosing the database of test positions: the announcement, the native mode and the
// remembered choice, and what is refused.
#include "app/core/events/appevent.h"
#include "app/core/events/appeventbus.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/db/database/rzfiledatabase.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/manager/databasefilechoice.h"
#include "app/db/manager/quarndbmanager.h"
#include "app/db/tests/rzgdatabase_testgames.h"
#include "app/db/tests/testfiles.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

namespace {

// Runs QuarnDBManager::SelectTestSuiteDatabase against a scripted file dialog. The fixture writes
// a one-game suite.rzh and binds the remembered choice to its own lastTestSuite; Choose then sets
// the dialog's answer and captures the mode and start entry it is given. Each test calls Choose
// before the selection, then checks the returned database and lastTestSuite.
class TestSuiteEventRecorder : public AppEventBusDevice {
public:
    void OnAppEvent(AppEvent& event) override { kinds.push_back(event.kind); }
    std::vector<std::int32_t> kinds;
};

class TestSuiteChoiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous = plat::SetUiService(&ui);
        feedback = std::make_unique<FeedBackManager>();
        RzgDatabase db(dir.SPath("suite.rzh"), true, false);
        RZGame game = rzgtest::MakeGame(1, 12);
        ASSERT_EQ(db.AppendGame(&game), 0);
        // No earlier.rzh is written: the entry is just a recognisable path, so a refused choice
        // that altered the setting would show.
        lastTestSuite = DirEntry(dir.SPath("earlier.rzh"));
        BindTestSuiteChoice(&lastTestSuite);
    }
    // The answerer captures this and the binding points at a member, so both are cleared before
    // the fixture is destroyed; ui is a member too, so the previous service must be back by then.
    void TearDown() override {
        DatabaseFileChoice::SetAnswerer(nullptr);
        BindTestSuiteChoice(nullptr);
        feedback.reset();
        plat::SetUiService(previous);
    }
    // The dialog answers with the path (confirmed) or cancels when it is empty.
    void Choose(const std::string& path) {
        DatabaseFileChoice::SetAnswerer(
            [this, path](int mode, const DirEntry& start, DirEntry& chosen) {
                // Recorded before the cancel branch, so mode and start are known for a cancelled
                // dialog as well.
                shownMode = mode;
                shownStart = start.GetFull().GetStr();
                if (path.empty())
                    return false;
                chosen = DirEntry(SString(path.c_str()));
                return true;
            });
    }

    ScratchDir dir;
    plat::RecordingUiService ui;
    plat::UiService* previous = nullptr;
    std::unique_ptr<FeedBackManager> feedback;
    QuarnDBManager manager;
    DirEntry lastTestSuite;
    int shownMode = -1;
    std::string shownStart;
};

TEST_F(TestSuiteChoiceTest, RefusedChoicesOpenNothingAndKeepTheSetting) {
    // The empty path cancels the dialog; missing.rzh is confirmed but was never written, so the
    // opening has to fail.
    for (const std::string& path : {std::string(), dir.Path("missing.rzh")}) {
        SCOPED_TRACE(path);
        // Bus and recorder are new in each pass, so the second pass also expects one event, not
        // two.
        AppEventBus bus;
        TestSuiteEventRecorder events;
        Choose(path);
        EXPECT_EQ(manager.SelectTestSuiteDatabase(), nullptr);
        EXPECT_EQ(events.kinds, std::vector<std::int32_t>{76});
        EXPECT_EQ(shownMode, DatabaseFileChoice::kOpenNative);
        EXPECT_EQ(shownStart, dir.Path("earlier.rzh"));
        EXPECT_EQ(std::string(lastTestSuite.GetFull().GetStr()), dir.Path("earlier.rzh"));
        EXPECT_EQ(manager.GetOpenCount(), 0);
    }
}

TEST_F(TestSuiteChoiceTest, AnExistingDatabaseOpensAndIsRemembered) {
    Choose(dir.Path("suite.rzh"));
    RZFileDatabase* db = manager.SelectTestSuiteDatabase();
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(db->GetGameCount(), 1);
    EXPECT_EQ(std::string(lastTestSuite.GetFull().GetStr()), dir.Path("suite.rzh"));
    EXPECT_EQ(manager.CloseDatabase(db), 0);
}

} // namespace
