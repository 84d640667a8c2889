// The product kernel's link to the board area: the sparring signal lamp under the board
// (stopping and removing are safe before a lamp exists and change nothing; starting makes the
// lamp, which takes its room under the board, and flashes it) and the clock reminder (the
// board's surround in the reminder colour; the tournament version's frame caption asks for the
// clock; switching it off restores the surround and leaves the caption).
#include "app/boards/area/boardarea.h"
#include "app/boards/board/boardwindow.h"
#include "app/playwindow/quarnframe/playquarnframewnd.h"
#include "app/playwindow/window/playquarngamewinkernellink.h"
#include "app/playwindow/window/playquarngamewinlink.h"
#include "app/playwindow/window/tests/playwindowtesthelpers.h"
#include "app/shell/shellversion.h"
#include "app/toolkit/widgets/animationwindow.h"

namespace {

class LampFrame : public PlayQuarnFrameWnd {
public:
    void ShowIn(Window* host) { ReplaceGameWin(std::make_unique<PlayQuarnGameWin>(host, this)); }
};

class SparringSignalTest : public PlayWindowTest {
protected:
    void TearDown() override {
        ShellVersion::SetGlobal(previousEdition);
        quarnFrame.reset();
        Pump();
        PlayWindowTest::TearDown();
    }
    // The product play window in the host; with a frame window when the caption is asked.
    PlayQuarnGameWin& MakeQuarnWindow(bool withFrameWindow) {
        quarnFrame = std::make_unique<LampFrame>();
        if (withFrameWindow)
            EXPECT_TRUE(quarnFrame->CreateFrameParts(SString("Play"), folder.Entry("Default.lay")));
        quarnFrame->ShowIn(host.get());
        auto& window = *static_cast<PlayQuarnGameWin*>(quarnFrame->GetPlayGameWindow());
        window.SetPosSizePixel(Point(0, 0), host->GetOutputSizePixel());
        window.Build();
        window.Show();
        PumpFor(200);
        return window;
    }
    void UseEdition(bool tournament) {
        edition.SetTournamentVersion(tournament);
        previousEdition = GetShellVersion();
        ShellVersion::SetGlobal(&edition);
    }
    static PlayQuarnKernelLink& KernelSide(PlayQuarnGameWin& window) {
        return window.GetQuarnLink()->GetKernelSide();
    }

    std::unique_ptr<LampFrame> quarnFrame;
    GUI10ShellVersion edition;
    ShellVersion* previousEdition = nullptr;
};

TEST_F(SparringSignalTest, TheLampIsMadeWhenItStartsAndIsSafeBeforeThat) {
    PlayQuarnGameWin& window = MakeQuarnWindow(false);
    BoardArea* area = window.GetBoardArea();
    ASSERT_NE(area, nullptr);
    ASSERT_NE(area->GetBoard(), nullptr);
    // Without the navigation strip the lamp alone takes room under the board.
    area->SetDisplayFlags(~BoardArea::kStripFlag);
    area->Relayout();
    ASSERT_EQ(area->GetReplayControl(), nullptr);
    PlayQuarnKernelLink& link = KernelSide(window);
    const BoardWindow* board = area->GetBoard();
    const int square = area->GetLastSquareSize();

    // Before any lamp: nothing is made and the board is not rebuilt.
    link.StopSparringSignal();
    link.RemoveSparringSignal();
    EXPECT_EQ(area->GetIndicator(), nullptr);
    EXPECT_EQ(area->GetBoard(), board);
    EXPECT_EQ(area->GetControlsHeight(), 0);

    // Starting makes the lamp with its design change: the board is laid out again with the
    // lamp placed under it.
    link.StartSparringSignal();
    ASSERT_NE(area->GetIndicator(), nullptr);
    EXPECT_TRUE(area->GetIndicator()->IsRunning());
    EXPECT_EQ(area->GetIndicator()->GetFrameCount(), 4);
    EXPECT_EQ(area->GetControlsHeight(), 25 + 8);
    ASSERT_NE(area->GetBoard(), nullptr);
    const Point lamp = area->GetIndicator()->GetPosPixel();
    EXPECT_EQ(lamp.Y(),
              area->GetBoard()->GetPosPixel().Y() + area->GetBoard()->GetSizePixel().Height() + 8);

    link.StopSparringSignal();
    ASSERT_NE(area->GetIndicator(), nullptr);
    EXPECT_FALSE(area->GetIndicator()->IsRunning());
    link.ShowSparringSignal();
    EXPECT_FALSE(area->GetIndicator()->IsRunning()) << "showing does not flash it";

    link.RemoveSparringSignal();
    EXPECT_EQ(area->GetIndicator(), nullptr);
    EXPECT_EQ(area->GetControlsHeight(), 0);
    EXPECT_EQ(area->GetLastSquareSize(), square);

    // Once the window is gone the lamp operations reach nothing.
    link.DetachWindow();
    link.StartSparringSignal();
    link.SetClockReminder(true);
    EXPECT_EQ(area->GetIndicator(), nullptr);
    EXPECT_FALSE(area->IsHighlighted());
}

struct ReminderCase {
    const char* name;
    bool tournament;
    bool captionAsks;
};

class ClockReminderTest : public SparringSignalTest,
                          public ::testing::WithParamInterface<ReminderCase> {};

TEST_P(ClockReminderTest, ColoursTheSurroundAndInTheTournamentVersionAsksInTheCaption) {
    UseEdition(GetParam().tournament);
    PlayQuarnGameWin& window = MakeQuarnWindow(true);
    ASSERT_NE(quarnFrame->GetHwnd(), nullptr);
    BoardArea* area = window.GetBoardArea();
    ASSERT_NE(area, nullptr);
    PlayQuarnKernelLink& link = KernelSide(window);
    window.SetFrameTitle(SString("Game"));
    const std::string reminder =
        GetMessageText(PlayQuarnKernelLink::kClockReminderMessage).GetStr();
    EXPECT_EQ(reminder, "Please adjust my clock!");

    link.SetClockReminder(true);
    EXPECT_TRUE(area->IsHighlighted());
    const std::string asked = plat::GetWindowText(quarnFrame->GetHwnd());
    EXPECT_EQ(asked.find(reminder) != std::string::npos, GetParam().captionAsks) << asked;

    link.SetClockReminder(false);
    EXPECT_FALSE(area->IsHighlighted());
    EXPECT_EQ(plat::GetWindowText(quarnFrame->GetHwnd()), asked) << "the caption stays";
}

INSTANTIATE_TEST_SUITE_P(Editions, ClockReminderTest,
                         ::testing::Values(ReminderCase{"Tournament", true, true},
                                           ReminderCase{"Home", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
