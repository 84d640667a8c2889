// The shoot-out dialog: what it opens with, the game count that follows the depths, the skip
// switch and the participants, OK only with a participant, Delete, Cancel that keeps every
// setting, and its picture (screenshots/autoplay_shootout_dialog.png).
#include "app/playwindow/autoplaydialogs/shootoutdia.h"

#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "app/engines/configuredengine.h"
#include "platform/controls/listboxcontrol.h"

#include <memory>
#include <string>

namespace {

class ShootOutDiaTest : public EntryDialogTest {
protected:
    bool Run(const std::function<void(plat::HWND, CShootOutDia&)>& steps, int button = plat::IDOK) {
        CShootOutDia dialog(nullptr, settings, 0);
        dialog.chooseEngine = [this](ChessEngine64::EngineSpec& engine, int) {
            if (!offered)
                return false;
            engine.Name = SString("Stockfish");
            engine.Path = SString("/usr/games/stockfish");
            engine.HashKB = 64 * 1024;
            return true;
        };
        driver.Arm([&](plat::HWND window) {
            steps(window, dialog);
            if (plat::IsWindow(window))
                ModalDialogDriver::Click(window, button);
        });
        return dialog.DoModal() == plat::IDOK;
    }
    static bool Enabled(plat::HWND dialog, int id) {
        return plat::IsWindowEnabled(plat::GetDlgItem(dialog, id));
    }
    static int ListCount(plat::HWND dialog) {
        return static_cast<int>(plat::SendMessage(
            plat::GetDlgItem(dialog, CShootOutDia::kParticipants), plat::LB_GETCOUNT, 0, 0));
    }
    static std::string Games(int n) {
        return "= " + std::to_string(n) + " " + GetPlainMessageText(50527).GetStr();
    }

    ShootOutSettings settings;
    bool offered = true;
};

TEST_F(ShootOutDiaTest, GameCountFollowsDepthsSkipAndParticipants) {
    ASSERT_TRUE(Run([&](plat::HWND window, CShootOutDia& dialog) {
        EXPECT_EQ(Text(window, CShootOutDia::kMaxMoves), "999");
        EXPECT_EQ(Text(window, CShootOutDia::kPlyFrom), "3");
        EXPECT_EQ(Text(window, CShootOutDia::kPlyTo), "9");
        EXPECT_TRUE(Checked(window, CShootOutDia::kDepth));
        EXPECT_TRUE(Checked(window, CShootOutDia::kSkipEven));
        EXPECT_FALSE(Enabled(window, plat::IDOK)) << "no participant yet";
        EXPECT_EQ(Text(window, CShootOutDia::kGameCount), Games(0));
        dialog.OnNew();
        dialog.OnNew();
        EXPECT_EQ(ListCount(window), 2);
        EXPECT_TRUE(Enabled(window, plat::IDOK));
        EXPECT_EQ(Text(window, CShootOutDia::kGameCount), Games(8)) << "3, 5, 7, 9 twice";
        ClickCheck(window, CShootOutDia::kSkipEven);
        dialog.RefreshGameCount();
        EXPECT_EQ(Text(window, CShootOutDia::kGameCount), Games(14));
        Type(window, CShootOutDia::kPlyTo, "2");
        dialog.RefreshGameCount();
        EXPECT_EQ(Text(window, CShootOutDia::kGameCount), Games(0)) << "last below first";
        Type(window, CShootOutDia::kPlyTo, "4");
        dialog.RefreshGameCount();
        EXPECT_EQ(Text(window, CShootOutDia::kGameCount), Games(4)) << "3 and 4, twice";
        Type(window, CShootOutDia::kMaxMoves, "40");
        ScreenshotInside(window, CShootOutDia::kSkipEven, "autoplay_shootout_dialog");
    }));
    ASSERT_EQ(settings.participants.size(), 2u);
    EXPECT_STREQ(ShootOutParticipantLine(*settings.participants[0]), "Stockfish (64MB)");
    EXPECT_EQ(settings.plyTo, 4u);
    EXPECT_EQ(settings.maxMoves, 40u);
    EXPECT_FALSE(settings.skipEven);
}

TEST_F(ShootOutDiaTest, DeleteAndCancelKeepTheSettings) {
    settings.participants.push_back(std::make_unique<ChessEngine64::EngineSpec>());
    settings.participants.back()->Name = SString("Kept");
    EXPECT_FALSE(Run(
        [&](plat::HWND window, CShootOutDia& dialog) {
            EXPECT_EQ(ListCount(window), 1);
            plat::SendMessage(plat::GetDlgItem(window, CShootOutDia::kParticipants),
                              plat::LB_SETCURSEL, 0, 0);
            dialog.OnDelete();
            EXPECT_EQ(ListCount(window), 0);
            EXPECT_FALSE(Enabled(window, plat::IDOK));
            Type(window, CShootOutDia::kPlyFrom, "5");
        },
        plat::IDCANCEL));
    ASSERT_EQ(settings.participants.size(), 1u);
    EXPECT_STREQ(settings.participants[0]->Name, "Kept");
    EXPECT_EQ(settings.plyFrom, 3u);
}

} // namespace
