// The search booster question: the button that ends it and the check box make the answer's bits,
// and the database layers' question reaches it once the dialogs are installed.
#include "app/dbwindow/search/ccgichoicedia.h"

#include "app/db/manager/copyrangequestion.h"
#include "app/db/manager/copytodiskquestion.h"
#include "app/db/manager/databasefilechoice.h"
#include "app/db/manager/keyfiles.h"
#include "app/db/search/asksearchboosterupdate.h"
#include "app/db/search/searchmaskquestion.h"
#include "app/dbwindow/search/csearchmask.h"
#include "app/dialogs/entry/tests/entrytesthelpers.h"

#include <functional>

namespace {

using namespace plat;

// How the user ends the question and what the runner answers.
struct BoosterCase {
    const char* name;
    bool initiallyChecked;
    bool clickBox;
    int button;
    int answer;
};

void PrintTo(const BoosterCase& booster, std::ostream* out) {
    *out << booster.name;
}

class BoosterQuestionTest : public EntryDialogTest,
                            public ::testing::WithParamInterface<BoosterCase> {};

TEST_P(BoosterQuestionTest, AnswersTheButtonAndTheBox) {
    const BoosterCase& booster = GetParam();
    driver.Arm([&](HWND window) {
        EXPECT_EQ(Checked(window, CCgiChoiceDia::kCheck), booster.initiallyChecked);
        if (booster.clickBox)
            ClickCheck(window, CCgiChoiceDia::kCheck);
        if (booster.button == IDOK)
            Screenshot(window, "search-booster-question");
        ModalDialogDriver::Click(window, booster.button);
    });
    EXPECT_EQ(RunSearchBoosterQuestion(booster.initiallyChecked, SString("Fischer games")),
              booster.answer);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, BoosterQuestionTest,
    ::testing::Values(BoosterCase{"NotNowWithTheBoxTicked", false, true, CCgiChoiceDia::kNo, 2},
                      BoosterCase{"OkWithTheBoxClear", false, false, IDOK, 1},
                      BoosterCase{"OkWithTheBoxTicked", true, false, IDOK, 3},
                      BoosterCase{"CancelWithTheBoxCleared", true, true, IDCANCEL, 0}),
    [](const ::testing::TestParamInfo<BoosterCase>& info) { return info.param.name; });

using SearchDialogsInstalled = EntryDialogTest;

TEST_F(SearchDialogsInstalled, TheDatabaseLayersQuestionsOpenTheDialogs) {
    InstallSearchDialogs();
    driver.Arm([](HWND window) {
        EXPECT_NE(GetDlgItem(window, CCgiChoiceDia::kCheck), nullptr);
        ModalDialogDriver::Click(window, CCgiChoiceDia::kNo);
    });
    EXPECT_EQ(AskSearchBoosterUpdate(false, SString("games")), 0);
    // The key kinds question answers true with the kinds ticked, false when cancelled (the
    // offered kinds then stay).
    for (const int button : {IDOK, IDCANCEL}) {
        KeyKindChoice choice(4);
        driver.Arm([button](HWND window) { ModalDialogDriver::Click(window, button); });
        EXPECT_EQ(choice.DoModal(), button == IDOK) << button;
        EXPECT_EQ(choice.GetChosen(), 4u) << button;
    }
    // The other tests of this program drive the file choosers and questions themselves.
    SetSearchBoosterAnswerer({});
    SearchMaskQuestion::SetAnswerer({});
    DatabaseFileChoice::BindDialog({});
    BindKeyFileDialog({});
    CopyRangeQuestion::SetAnswerer({});
    CopyToDiskQuestion::SetAnswerer({});
    KeyKindChoice::SetAnswerer({});
}

} // namespace
