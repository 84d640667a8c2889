// Games copied in a database window paste into a text of that database as links: the copy puts
// the games' titles on the system clipboard, and the program's link manager makes a game link
// of each while the clipboard still holds them; a later copy, or games of another database,
// paste as text.
#include "app/db/collections/dragdropserver.h"
#include "app/db/collections/gamecollection.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/database/rzglinkdatabase.h"
#include "app/db/tests/rzgdatabase_testgames.h"
#include "app/db/tests/testfiles.h"
#include "app/dbwindow/gamelistwindow.h"
#include "app/editor/editorlinkmanager.h"
#include "app/editor/gamelink.h"
#include "app/shell/laterservices.h"
#include "framework/window/clipboard.h"
#include "framework/window/tests/controlfixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

constexpr int kGames = 5;

class CopiedGameLinksTest : public HostWindowTest {
public:
    CopiedGameLinksTest() : HostWindowTest(Size(900, 400), true) {}
    void SetUp() override {
        HostWindowTest::SetUp();
        for (RzgDatabase* db : {games.get(), other.get()})
            for (int n = 1; n <= kGames; ++n) {
                RZGame game = rzgtest::MakeGame(static_cast<unsigned>(n), 8);
                ASSERT_EQ(db->AppendGame(&game), 0);
            }
        owner.SetDatabase(&linked);
    }
    void TearDown() override {
        owner.SetDatabase(nullptr);
        // The games clipboard is the program's own: later tests find it empty again.
        GetDragDropServer().GetGamesClipboard().Clear();
        HostWindowTest::TearDown();
    }
    // A list of the database with its cursor on the game, which it copies; with no game, the
    // list copies all its games.
    void Copy(RzgDatabase& db, int game) {
        GameListWindow list(host.get(), &db, Font(SString("DejaVu Sans"), 12));
        list.CreateFuncs();
        list.SetPosSizePixel(Point(0, 0), Size(900, 400));
        list.Show();
        Pump();
        if (game > 0)
            list.GoToLine(game - 1, 0);
        else
            list.SelectAll();
        ASSERT_TRUE(list.CopySelection());
    }

    ScratchDir scratch;
    std::unique_ptr<RzgDatabase> games =
        std::make_unique<RzgDatabase>(scratch.SPath("Games.rzh"), true, false);
    std::unique_ptr<RzgDatabase> other =
        std::make_unique<RzgDatabase>(scratch.SPath("Other.rzh"), true, false);
    RzgLinkDatabase linked{*games};
    EditorLinkManager owner;
    QuarnLinkManager program;
};

TEST_F(CopiedGameLinksTest, ACopiedGameOfTheTextsDatabasePastesAsALinkToIt) {
    Copy(*games, 3);
    GameHeader third;
    ASSERT_EQ(games->LoadHeader(3, &third), 0);
    // The clipboard holds the game's title for a paste elsewhere.
    EXPECT_NE(std::string(Clipboard::PasteString().GetStr()).find(third.GetTitle().GetStr()),
              std::string::npos)
        << Clipboard::PasteString().GetStr();
    std::vector<std::unique_ptr<AHyperLink>> made = program.ClipboardLinks(owner);
    ASSERT_EQ(made.size(), 1u);
    ASSERT_TRUE(made[0]->IsGameLink());
    made[0]->SetOwner(&owner);
    EXPECT_EQ(made[0]->FindTarget(), 3);
}

// All games copied paste as one link to each, the first and the last game included.
TEST_F(CopiedGameLinksTest, EveryCopiedGameOfTheTextsDatabasePastesAsItsLink) {
    Copy(*games, 0);
    std::vector<std::unique_ptr<AHyperLink>> made = program.ClipboardLinks(owner);
    std::vector<int> targets;
    for (const std::unique_ptr<AHyperLink>& link : made) {
        link->SetOwner(&owner);
        targets.push_back(link->FindTarget());
    }
    EXPECT_EQ(targets, (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(CopiedGameLinksTest, ALaterCopyOrGamesOfAnotherDatabasePasteAsText) {
    Copy(*games, 2);
    Clipboard::Clear();
    Clipboard::CopyString(SString("copied since"));
    EXPECT_TRUE(program.ClipboardLinks(owner).empty());
    Copy(*other, 2);
    EXPECT_TRUE(program.ClipboardLinks(owner).empty());
    EditorLinkManager without;
    Copy(*games, 2);
    EXPECT_TRUE(program.ClipboardLinks(without).empty()) << "a text of no database links none";
}

} // namespace
