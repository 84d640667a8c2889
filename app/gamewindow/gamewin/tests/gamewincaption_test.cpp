// The game window's caption as a table: the players with the annotator only on screens wider
// than 850 pixels, the edition's name for a game without players, the variant's name in front.
#include "app/chess/gamecursor.h"
#include "app/chess/gameheader.h"
#include "app/db/database/variantbookkinds.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/gamewindow/gamewin/tests/gamewintesthelpers.h"

#include <string>

namespace {

struct CaptionCase {
    const char* name;
    const char* white;
    const char* black;
    const char* annotator;
    int screenWidth;
    int variant;
    const char* caption; // after the variant's name and ": " when there is a variant
};

class Caption : public GameWinTest, public ::testing::WithParamInterface<CaptionCase> {};

TEST_P(Caption, FollowsTheHeaderTheScreenAndTheVariant) {
    const CaptionCase& c = GetParam();
    const plat::RECT screen{0, 0, c.screenWidth, 768};
    plat::SetScreenOverride(&screen, &screen);
    GameWin win(static_cast<CGameFrameWnd*>(nullptr));
    win.CreateKernel(new RZGame, true);
    GameDocument::MiniGameKernel& kernel = *win.GetKernel();
    GameHeader& header = kernel.GetGameHeader();
    header.whitePlayer = RZPlayer(SString(c.white), SString());
    header.blackPlayer = RZPlayer(SString(c.black), SString());
    header.annotator = RZAnnotator(SString(c.annotator));
    if (c.variant != 0) {
        ASSERT_GT(GetVariantName(c.variant).Len(), 0u);
        kernel.GetCursor().SetVariant(c.variant);
    }
    SString caption;
    win.BuildTitle(caption);
    const std::string prefix =
        c.variant != 0 ? std::string(GetVariantName(c.variant).GetStr()) + ": " : std::string();
    EXPECT_EQ(std::string(caption.GetStr()), prefix + c.caption);
}

INSTANTIATE_TEST_SUITE_P(
    Headers, Caption,
    ::testing::Values(CaptionCase{"PlayersAndAnnotatorOnAWideScreen", "Fischer", "Spassky",
                                  "Kasparov", 1280, 0, "Fischer - Spassky  (Kasparov)"},
                      CaptionCase{"NoAnnotatorAt850Pixels", "Fischer", "Spassky", "Kasparov", 850,
                                  0, "Fischer - Spassky"},
                      CaptionCase{"AnnotatorFrom851Pixels", "Fischer", "Spassky", "Kasparov", 851,
                                  0, "Fischer - Spassky  (Kasparov)"},
                      CaptionCase{"NoPlayersGivesTheEditionsName", "", "", "", 1280, 0, "Ardenix"},
                      CaptionCase{"VariantInFront", "Fischer", "Spassky", "", 1280, 2,
                                  "Fischer - Spassky"},
                      CaptionCase{"VariantWithoutPlayers", "", "", "", 800, 2, "Ardenix"}),
    [](const ::testing::TestParamInfo<CaptionCase>& info) { return std::string(info.param.name); });

// A new or set-up game names White by the catalog's placeholder alone: that names nobody, so
// the caption is the one of a game without players; beside a black player it stays.
TEST_F(GameWinTest, ThePlaceholderForWhiteAloneNamesNobody) {
    const plat::RECT screen{0, 0, 1280, 768};
    plat::SetScreenOverride(&screen, &screen);
    GameWin win(static_cast<CGameFrameWnd*>(nullptr));
    win.CreateKernel(new RZGame, true);
    GameDocument::MiniGameKernel& kernel = *win.GetKernel();
    kernel.NewGame();
    SString placeholder;
    kernel.GetDefaultPlayerName(placeholder);
    ASSERT_EQ(kernel.GetGameHeader().whitePlayer, RZPlayer(placeholder));
    SString caption;
    win.BuildTitle(caption);
    EXPECT_EQ(std::string(caption.GetStr()), "Ardenix");

    kernel.GetGameHeader().blackPlayer = RZPlayer(SString("Study"), SString());
    win.BuildTitle(caption);
    EXPECT_EQ(std::string(caption.GetStr()),
              std::string(RZPlayer(placeholder).GetLastName().GetStr()) + " - Study");
}

} // namespace
