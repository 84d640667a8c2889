// The played game frame's tool bar: its buttons in both frames, and the two flashing buttons
// with their lit pictures while the offer signals are on.
#include "app/shell/frames/playservertoolbar.h"
#include "framework/window/zwinit.h"
#include "platform/window/window.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class BarHost : public Window {
public:
    BarHost() : Window(static_cast<CWnd*>(nullptr), 0, WinKindTool) {}
};

class PlayServerToolBarTest : public testing::Test {
protected:
    void SetUp() override {
        // The framework starts before the first window is created. TearDown runs the other way
        // round: bar, then the host that the bar holds as its parent, then ZWExit.
        ZWInit();
        host = std::make_unique<BarHost>();
        host->ChangeOutputSizePixel(Size(500, 60));
        bar = std::make_unique<PlayServerToolBar>(host.get(), false);
    }
    void TearDown() override {
        bar.reset();
        host.reset();
        ZWExit();
    }
    // The picture of the button at the position.
    int Picture(int position) {
        // The structure starts zeroed, so a call that fills in nothing yields picture 0 and not a
        // random value.
        plat::TBBUTTON button{};
        bar->GetPCToolBarCtrl()->GetButton(position, &button);
        return button.iBitmap;
    }
    bool Flashing(int position) { return bar->GetPCToolBarCtrl()->IsFlashing(position); }

    // The host is declared before the bar, so the bar also goes first when the members are
    // destroyed.
    std::unique_ptr<BarHost> host;
    std::unique_ptr<PlayServerToolBar> bar;
};

TEST_F(PlayServerToolBarTest, ASimultaneousFrameShowsEightButtons) {
    // The fixture's bar was made with false, the ordinary frame. Its 11 buttons less the three
    // commands checked below give the 8 of the simultaneous frame.
    EXPECT_EQ(bar->GetPCToolBarCtrl()->GetButtonCount(), 11);
    PlayServerToolBar simul(host.get(), true);
    EXPECT_EQ(simul.GetPCToolBarCtrl()->GetButtonCount(), 8);
    const std::vector<unsigned> commands = PlayServerToolBar::ButtonCommands(true);
    for (const unsigned missing :
         {PlayServerToolBar::kOfferRematch, PlayServerToolBar::kAnalysisFocus,
          PlayServerToolBar::kOpponentInfo})
        EXPECT_EQ(std::count(commands.begin(), commands.end(), missing), 0) << missing;
    EXPECT_EQ(commands.back(), PlayServerToolBar::kPingOpponent);
}

TEST_F(PlayServerToolBarTest, ASignalledButtonBlinksBetweenItsPictures) {
    // Switching a signal on takes the first blink step within the call, so the button is lit
    // before any Blink.
    bar->SetSignal(true, PlayServerToolBar::kDrawBit);
    EXPECT_TRUE(bar->IsBlinking());
    EXPECT_EQ(bar->GetLit(), PlayServerToolBar::kDrawBit);
    EXPECT_TRUE(Flashing(PlayServerToolBar::kDrawPosition));
    // The test calls Blink itself instead of waiting for the timer; each call is one step, from
    // lit to unlit and back.
    bar->Blink();
    EXPECT_EQ(bar->GetLit(), 0u);
    EXPECT_FALSE(Flashing(PlayServerToolBar::kDrawPosition));
    // An unlit button must also show its normal picture again, not just stop flashing.
    EXPECT_EQ(Picture(PlayServerToolBar::kDrawPosition), PlayServerToolBar::kDrawPicture);
    bar->Blink();
    EXPECT_TRUE(Flashing(PlayServerToolBar::kDrawPosition));
    EXPECT_FALSE(Flashing(PlayServerToolBar::kAbortPosition))
        << "the abort button is not signalled";
}

TEST_F(PlayServerToolBarTest, OneSignalOfTwoOffKeepsBlinkingTheLastOffStopsUnlit) {
    bar->SetSignal(true, PlayServerToolBar::kDrawBit);
    // This call takes a step as well: the first SetSignal lit the draw button, the second unlights
    // it.
    bar->SetSignal(true, PlayServerToolBar::kAbortBit);
    ASSERT_EQ(bar->GetLit() & PlayServerToolBar::kDrawBit, 0u) << "the second step unlit it";
    bar->Blink();
    // The draw button must be lit here, or finding it unlit after its signal goes would prove
    // nothing.
    ASSERT_NE(bar->GetLit() & PlayServerToolBar::kDrawBit, 0u);
    // The draw signal goes; the abort button blinks on and the draw button returns to normal.
    bar->SetSignal(false, PlayServerToolBar::kDrawBit);
    EXPECT_TRUE(bar->IsBlinking());
    EXPECT_EQ(bar->GetLit() & PlayServerToolBar::kDrawBit, 0u);
    EXPECT_EQ(Picture(PlayServerToolBar::kDrawPosition), PlayServerToolBar::kDrawPicture);
    // A further step must not light the draw button again, although the timer still runs for the
    // abort button.
    bar->Blink();
    EXPECT_EQ(bar->GetLit() & PlayServerToolBar::kDrawBit, 0u);
    // The last signal goes: one step unlights the abort button and the timer stops.
    bar->Blink();
    ASSERT_NE(bar->GetLit() & PlayServerToolBar::kAbortBit, 0u);
    // The abort button is lit at this point, so the zero below shows that the call itself unlit
    // it.
    bar->SetSignal(false, PlayServerToolBar::kAbortBit);
    EXPECT_FALSE(bar->IsBlinking());
    EXPECT_EQ(bar->GetLit(), 0u);
    EXPECT_FALSE(Flashing(PlayServerToolBar::kAbortPosition));
    EXPECT_EQ(Picture(PlayServerToolBar::kAbortPosition), PlayServerToolBar::kAbortPicture);
}

} // namespace
