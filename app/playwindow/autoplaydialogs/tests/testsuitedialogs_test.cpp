// The test-suite dialogs: "Solve Tests" opens with the settings and takes them on OK, its
// "Previous Results" button opens the results; "Test Results" lists two lines per engine,
// deletes the engine of either of its lines (after the question) and copies the report, and
// their pictures (screenshots/autoplay_testsuite_dialog.png,
// screenshots/autoplay_testresults_dialog.png).
#include "app/playwindow/autoplaydialogs/testresultsdia.h"
#include "app/playwindow/autoplaydialogs/testsuitedia.h"

#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "platform/controls/listboxcontrol.h"

#include <string>

namespace {

// Adds nothing of its own: the driver and the field helpers come from the base, and the name
// groups the tests.
class TestSuiteDialogsTest : public EntryDialogTest {};

// The dialog writes to the given settings only at OK, so the values are checked after DoModal. The
// suite has 20 games, which leaves the first position 3 within its range and unchanged.
TEST_F(TestSuiteDialogsTest, SolveTestsTakesItsSettingsOnOk) {
    TestSuiteSettings settings;
    settings.title = SString("Alpha-64MB/Host");
    settings.firstPosition = 3;
    CTestSuiteDia dialog(nullptr, settings, SString("MateInTwo.rzh"), 20);
    int resultsShown = 0;
    // Counts the calls instead of opening the results, so no second dialog has to be answered.
    dialog.showResults = [&resultsShown] { ++resultsShown; };
    driver.Arm([&](plat::HWND window) {
        EXPECT_EQ(Text(window, CTestSuiteDia::kTime), "600");
        EXPECT_EQ(Text(window, CTestSuiteDia::kExtra), "1");
        EXPECT_EQ(Text(window, CTestSuiteDia::kTitle), "Alpha-64MB/Host");
        EXPECT_EQ(Text(window, CTestSuiteDia::kFirst), "3");
        // The button must leave this dialog open: the typing that follows goes into the same
        // window.
        ClickCheck(window, CTestSuiteDia::kPreviousResults);
        Type(window, CTestSuiteDia::kTime, "30");
        // Above the limit on purpose: OK clamps the number to the range 0 to 5, so 9 becomes 5.
        Type(window, CTestSuiteDia::kExtra, "9");
        ScreenshotInside(window, CTestSuiteDia::kPreviousResults, "autoplay_testsuite_dialog");
        ModalDialogDriver::Click(window, plat::IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), plat::IDOK);
    EXPECT_EQ(resultsShown, 1);
    EXPECT_EQ(settings.testTime, 30);
    EXPECT_EQ(settings.extraPly, 5) << "at most five extra plies";
    EXPECT_EQ(settings.firstPosition, 3);
}

// One position with the records of two engines gives four lines, two for each engine. Copying
// leaves the dialog open, while a confirmed deletion ends it.
TEST_F(TestSuiteDialogsTest, ResultsDeleteTheEngineOfASummaryLineAndClipTheReport) {
    TestSuitePosition position;
    position.number = 1;
    // Both engines stand in one record, separated by a comma and a line end: Alpha with a time of
    // 3s, Beta with more than 10s.
    position.record = SString("'Alpha'   3s / 9,\n'Beta'   >10s\n");
    EngineResults results;
    results.Collect({position}, false);
    // No engine here has this name, so a value still "none" at the end means that deleteResults
    // was not called.
    SString deleted("none");
    int clipped = 0;
    CTestResultsDia::Actions actions;
    actions.confirm = [](const SString&) { return true; };
    actions.deleteResults = [&deleted](const SString& name) { deleted = name; };
    actions.clipResults = [&clipped] { ++clipped; };
    CTestResultsDia dialog(nullptr, results, actions);
    driver.Arm([&](plat::HWND window) {
        const plat::HWND list = plat::GetDlgItem(window, CTestResultsDia::kList);
        EXPECT_EQ(plat::SendMessage(list, plat::LB_GETCOUNT, 0, 0), 4);
        ClickCheck(window, CTestResultsDia::kClipResults);
        plat::SendMessage(list, plat::LB_SETCURSEL, 3, 0);
        EXPECT_STREQ(dialog.SelectedEngine(), "Beta");
        ScreenshotInside(window, CTestResultsDia::kClipResults, "autoplay_testresults_dialog");
        // Ends the dialog itself once confirm has agreed; no button is clicked afterwards, and
        // DoModal still returns IDOK.
        dialog.OnDeleteEngine();
    });
    EXPECT_EQ(dialog.DoModal(), plat::IDOK);
    EXPECT_EQ(clipped, 1);
    EXPECT_STREQ(deleted, "Beta");
}

// Delete Engine takes the engine of the selected line, by its name line as by its summary line,
// the first engine as the last; without a selection, or when the question is declined, nothing
// is deleted and the dialog stays open. Delete All asks as well.
TEST_F(TestSuiteDialogsTest, DeleteTakesTheEngineOfEitherOfItsLinesOnlyAfterTheQuestion) {
    TestSuitePosition position;
    position.number = 1;
    position.record = SString("'Alpha'   3s / 9,\n'Beta'   >10s\n");
    EngineResults results;
    results.Collect({position}, false);
    // One click on a delete button: the line selected before it (-1 for none), the answer to the
    // question, and the name that deleteResults is expected to receive, with "none" when it must
    // not be called.
    struct Case {
        const char* name;
        int button;
        int line;
        bool confirmed;
        const char* deleted;
    };
    const Case cases[] = {
        {"FirstName", CTestResultsDia::kDeleteEngine, 0, true, "Alpha"},
        {"FirstSummary", CTestResultsDia::kDeleteEngine, 1, true, "Alpha"},
        {"LastName", CTestResultsDia::kDeleteEngine, 2, true, "Beta"},
        {"LastSummary", CTestResultsDia::kDeleteEngine, 3, true, "Beta"},
        {"NoSelection", CTestResultsDia::kDeleteEngine, -1, true, "none"},
        {"EngineDeclined", CTestResultsDia::kDeleteEngine, 2, false, "none"},
        {"All", CTestResultsDia::kDeleteAll, -1, true, ""},
        {"AllDeclined", CTestResultsDia::kDeleteAll, -1, false, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SString deleted("none");
        std::string question;
        CTestResultsDia::Actions actions;
        actions.confirm = [&](const SString& text) {
            // Keeps the text of the question, so that it can be checked even in the case where the
            // answer is no.
            question = text.GetStr();
            return c.confirmed;
        };
        actions.deleteResults = [&deleted](const SString& name) { deleted = name; };
        CTestResultsDia dialog(nullptr, results, actions);
        bool open = false;
        driver.Arm([&](plat::HWND window) {
            // For -1 the cast gives the value with which LB_SETCURSEL clears the selection.
            plat::SendMessage(plat::GetDlgItem(window, CTestResultsDia::kList), plat::LB_SETCURSEL,
                              static_cast<plat::WPARAM>(c.line), 0);
            ModalDialogDriver::Click(window, c.button);
            // Both conditions are needed: the window must still exist, and the dialog must still
            // be in its modal loop, since an ended dialog may have a window for a moment longer.
            open = plat::IsWindow(window) && dialog.IsModal();
            // A dialog that deleted nothing is still waiting; without this Cancel, DoModal would
            // not return.
            if (open)
                ModalDialogDriver::Click(window, plat::IDCANCEL);
        });
        // The outcome follows from the table: a deletion ends the dialog with IDOK, otherwise the
        // Cancel clicked above gives IDCANCEL.
        const bool deletes = std::string(c.deleted) != "none";
        EXPECT_EQ(dialog.DoModal(), deletes ? plat::IDOK : plat::IDCANCEL);
        EXPECT_EQ(open, !deletes);
        EXPECT_STREQ(deleted, c.deleted);
        if (c.button == CTestResultsDia::kDeleteEngine && c.line >= 0)
            EXPECT_EQ(question, GetMessageText(50199).GetStr() + std::string("\n") +
                                    (c.line < 2 ? "Alpha" : "Beta"));
    }
}

} // namespace
