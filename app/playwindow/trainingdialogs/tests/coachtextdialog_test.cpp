// The coach's text in italics at 16 pixels: the warning leaves the italics out in the
// languages that write moves with their own letters (Polish and Russian), the opening coach
// keeps them in every language, and without frame settings both are italic. The dialog goes
// beside the board the frame manager finds, and stays where it opens without a board or frame.
#include "app/playwindow/trainingdialogs/coachtextdialog.h"

#include "app/core/events/appeventbus.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/playwindow/quarndialogs/tests/quarndialogtesthelpers.h"
#include "app/playwindow/trainingdialogs/coachwarningdialog.h"
#include "app/playwindow/trainingdialogs/tests/coachdialogtesthelpers.h"
#include "app/settings/frameparams.h"
#include "app/settings/keyboardcommandtable.h"
#include "app/settings/settingssets.h"
#include "app/settings/tests/settingstesthelpers.h"
#include "app/shell/frames/chessframewinmgr.h"
#include "app/shell/rzframewnd.h"
#include "framework/draw/font.h"
#include "framework/window/zwinit.h"

#include <memory>
#include <string>

namespace {

// With withSettings false the test binds null frame settings, so language takes no part in that
// case; alwaysItalic goes to the dialog's constructor, and italic is the expected result.
struct ItalicCase {
    const char* name;
    bool withSettings;
    int language;
    bool alwaysItalic;
    bool italic;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure
// instead of the struct's bytes.
void PrintTo(const ItalicCase& c, std::ostream* out) {
    *out << c.name;
}

class CoachTextItalics : public QuarnDialogTest, public ::testing::WithParamInterface<ItalicCase> {
protected:
    // The settings bound before the test are remembered here, because the test replaces them with
    // its own frame or with null.
    void SetUp() override {
        QuarnDialogTest::SetUp();
        ZWInit();
        kept = GetFrameSettings();
    }
    // The old settings go back first: frame is a member of this fixture, and the global binding
    // would otherwise point to it after it is destroyed. The rest undoes SetUp in reverse order.
    void TearDown() override {
        BindFrameSettings(kept);
        ZWExit();
        QuarnDialogTest::TearDown();
    }

    FrameParams frame;
    FrameParams* kept = nullptr;
};

TEST_P(CoachTextItalics, FollowTheLanguageUnlessAlwaysItalic) {
    const ItalicCase& c = GetParam();
    frame.language = c.language;
    BindFrameSettings(c.withSettings ? &frame : nullptr);
    CoachTextDialog dialog(CoachWarningDialog::kTemplate, nullptr, c.alwaysItalic);
    dialog.SetCoachText(SString("\"That was a mistake.\""));
    // Set inside the callback, so that a dialog without a text window fails the test instead of
    // skipping its expectations unnoticed.
    bool read = false;
    // Armed before DoModal, which does not return until the dialog closes; the checks therefore
    // run from the callback while the dialog is open.
    driver.Arm([&](plat::HWND window) {
        if (CenteredText* text = CoachTextWindow(window)) {
            Font font = text->GetTextFont();
            EXPECT_EQ(font.IsItalic(), c.italic);
            EXPECT_EQ(font.GetHeight(), 16);
            EXPECT_EQ(std::string(text->GetText().GetStr()), "\"That was a mistake.\"");
            read = true;
        }
        // Sent whether or not the text window was found, since DoModal would otherwise keep
        // waiting.
        plat::SendMessage(window, plat::WM_COMMAND, plat::IDCANCEL, 0);
    });
    dialog.DoModal();
    EXPECT_TRUE(read) << "the dialog shows its text window";
}

// Language 18 is the neighbour of Russian's 17 and stays italic, so a rule that covered the
// numbers from 17 upwards would fail here. Polish appears twice: 12 drops the italics for the
// warning and keeps them with alwaysItalic set.
INSTANTIATE_TEST_SUITE_P(
    Languages, CoachTextItalics,
    ::testing::Values(ItalicCase{"WarningInEnglish", true, 0, false, true},
                      ItalicCase{"WarningInPolish", true, 12, false, false},
                      ItalicCase{"WarningInRussian", true, 17, false, false},
                      ItalicCase{"WarningBesideRussian", true, 18, false, true},
                      ItalicCase{"WarningWithoutSettings", false, 0, false, true},
                      ItalicCase{"OpeningCoachInPolish", true, 12, true, true},
                      ItalicCase{"OpeningCoachInEnglish", true, 0, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Where the coach's dialog opens: its window's top-left corner, with the frame manager given.
class CoachTextPlace : public QuarnDialogTest {
protected:
    // The rectangle is read while the window still exists, before the cancel closes it. If the
    // callback did not run, the corner would stay at -1, -1.
    plat::POINT OpenedAt() {
        CoachTextDialog dialog(CoachWarningDialog::kTemplate, nullptr, false);
        plat::RECT rect{-1, -1, -1, -1};
        driver.Arm([&](plat::HWND window) {
            plat::GetWindowRect(window, &rect);
            plat::SendMessage(window, plat::WM_COMMAND, plat::IDCANCEL, 0);
        });
        dialog.DoModal();
        return {rect.left, rect.top};
    }
};

TEST_F(CoachTextPlace, BesideTheFoundBoardElseAtTheFramesPopupPlaceElseWhereItOpens) {
    // Measured before a frame manager exists, as the place the later openings are compared with.
    const plat::POINT alone = OpenedAt();
    FeedBackManager feedback;
    AppEventBus bus;
    KeyboardCommandTable keys;
    settingstest::ScratchFolder folder;
    ChessFrameWinMgr frames;
    EXPECT_EQ(OpenedAt().x, alone.x) << "no board and no frame: the dialog stays";
    EXPECT_EQ(OpenedAt().y, alone.y);

    // The layout folder is set before GetDefaultLayoutPath is asked below, so the frame's layout
    // belongs to the scratch folder.
    frames.SetLayoutFolder(DirEntry(SString(folder.Path().c_str())));
    auto frame = std::make_unique<RZFrameWnd>(SString("Coach"));
    ASSERT_TRUE(frame->CreateFrameParts(SString("Coach"), frames.GetDefaultLayoutPath()));
    frames.AddFrame(frame.get());
    plat::MoveWindow(frame->GetHwnd(), 100, 60, 800, 600, 1);
    // The qualified call takes RZFrameWinMgr's own answer, without dispatching to an override in
    // the derived manager.
    const plat::POINT popup = frames.RZFrameWinMgr::GetPopupPosition();
    // If both places had the same x, the checks below could pass with a dialog that never moved.
    ASSERT_NE(popup.x, alone.x);
    const plat::POINT inFrame = OpenedAt();
    EXPECT_EQ(inFrame.x, popup.x) << "no board: the frame's popup place";
    EXPECT_EQ(inFrame.y, popup.y);

    // The board spans x from 20 to 420 and starts at y 40, so the dialog is expected at 420 plus
    // the gap, level with the board's top.
    ChessFrameWinMgr::SetGameBoardFinder([](plat::RECT& board) {
        board = plat::RECT{20, 40, 420, 440};
        return true;
    });
    const plat::POINT beside = OpenedAt();
    // The finder is static and would outlast this test, so it is cleared before the expectations.
    ChessFrameWinMgr::SetGameBoardFinder(nullptr);
    EXPECT_EQ(beside.x, 420 + ChessFrameWinMgr::kBesideGap);
    EXPECT_EQ(beside.y, 40);
    // The manager was given a bare pointer; the frame is taken out before its unique_ptr, declared
    // after the manager and so destroyed first, deletes it.
    frames.RemoveFrame(frame.get());
}

} // namespace
