// Games dragged from one game list into another through the platform's drag loop and drop
// events, the drag's picture, and the limit of one drag.
#include "app/db/collections/dragdropserver.h"
#include "app/db/manager/dbmanager.h"
#include "app/dbwindow/gamelistwindow.h"
#include "app/dbwindow/selectedgamearr.h"
#include "app/dbwindow/tests/dbwindowtesthelpers.h"
#include "app/toolkit/lists/linewindow.h"
#include "framework/draw/bitmap.h"
#include "framework/draw/virtualdevice.h"
#include "platform/system/uiservice.h"
#include "platform/window/dragdrop.h"

#include <fstream>

namespace {

class GameDragTest : public DBWindowTest {
protected:
    void SetUp() override {
        DBWindowTest::SetUp();
        SetDBManager(std::make_unique<DBManager>());
        previous = plat::SetUiService(&ui);
        targetPath = scratch.SPath("Target games.rzh");
        { RzgDatabase create(targetPath, true, false); }
        target = std::make_unique<RzgDatabase>(targetPath, false, false);
        source = MakeList(database.get(), 0);
        drain = MakeList(target.get(), 450);
    }
    void TearDown() override {
        plat::SetDragInput(nullptr);
        source.reset();
        drain.reset();
        target.reset();
        plat::SetUiService(previous);
        SetDBManager(nullptr);
        DBWindowTest::TearDown();
    }
    std::unique_ptr<GameListWindow> MakeList(Database* db, int x) {
        auto list =
            std::make_unique<GameListWindow>(host.get(), db, Font(SString("DejaVu Sans"), 12));
        list->CreateFuncs();
        list->SetPosSizePixel(Point(x, 0), Size(440, 400));
        list->Show();
        Pump();
        return list;
    }
    // The drag loop releases the button over the list's rows.
    static void ReleaseOver(GameListWindow& list) {
        LineWindow& body = *list.GetBody();
        const Point screen = body.OutputToScreenPixel(Point(20, 20));
        plat::DragPointer over;
        over.screen = {screen.X(), screen.Y()};
        over.window = body.GetHWND();
        over.buttonDown = false;
        plat::SetDragInput([over] { return over; });
    }
    // Selects the lines first to last of the list.
    static void Select(GameListWindow& list, int first, int last) {
        list.SetCursorRow(first);
        list.GetRowMap().SelectRange(first, last);
    }

    plat::RecordingUiService ui;
    plat::UiService* previous = nullptr;
    SString targetPath;
    std::unique_ptr<RzgDatabase> target;
    std::unique_ptr<GameListWindow> source;
    std::unique_ptr<GameListWindow> drain;
};

// Three games dragged onto the other list are copied into its database, in their order, and
// the keyboard goes to that list; the same games dropped on their own list are refused.
TEST_F(GameDragTest, DraggedGamesCopyIntoTheOtherList) {
    Select(*source, 1, 3);
    ReleaseOver(*source);
    EXPECT_TRUE(source->StartDrag());
    EXPECT_EQ(database->GetGameCount(), kGames) << "a drop on its own list is refused";
    EXPECT_EQ(Window::pCWndFocusAfterDrag, nullptr) << "the keyboard stays where it was";

    ui.ScriptAnswers({plat::IDYES});
    ReleaseOver(*drain);
    EXPECT_TRUE(source->StartDrag());
    EXPECT_EQ(Window::pCWndFocusAfterDrag, drain->GetBody()->GetPCWnd())
        << "the keyboard goes to the list that took the games";
    ASSERT_EQ(target->GetGameCount(), 3);
    for (int n = 1; n <= 3; ++n) {
        GameHeader copied;
        GameHeader original;
        ASSERT_EQ(target->LoadHeader(n, &copied), 0);
        ASSERT_EQ(database->LoadHeader(n + 1, &original), 0);
        EXPECT_STREQ(copied.GetShortTitle().GetStr(), original.GetShortTitle().GetStr()) << n;
    }
    Pump();
    EXPECT_EQ(drain->GetLineCount(), 3) << "the target list shows the new games";
}

// A drop that offers no games is not taken.
TEST_F(GameDragTest, DropWithoutGamesIsRefused) {
    plat::DataObject empty;
    const Point screen = drain->GetBody()->OutputToScreenPixel(Point(20, 20));
    EXPECT_EQ(plat::DropDataOnWindow(drain->GetBody()->GetHWND(), {screen.X(), screen.Y()}, empty),
              plat::DROPEFFECT_NONE);
    EXPECT_EQ(target->GetGameCount(), 0);
}

// The picture of 21 games shows 20 titles and "..." below them on the transparent colour.
TEST_F(GameDragTest, DragImageShowsTwentyGamesAndAnEllipsis) {
    Select(*source, 0, 20);
    std::unique_ptr<SelectedGameArr> games = source->GetSelectedGames();
    ASSERT_EQ(games->GetCount(), 21);
    std::unique_ptr<VirtualDevice> image = source->MakeDragImage(*games);
    ASSERT_NE(image, nullptr);
    const Size size = image->GetOutputSizePixel();
    EXPECT_EQ(size.Height(),
              21 * GameListWindow::kDragRowHeight + GameListWindow::kDragRowHeight / 3);
    // Ink in the band of every row, the 21st holding only the short "...".
    auto inkInBand = [&](int row, int fromX, int toX) {
        int ink = 0;
        for (int y = row * GameListWindow::kDragRowHeight;
             y < (row + 1) * GameListWindow::kDragRowHeight; ++y)
            for (int x = fromX; x < toX; ++x)
                ink += image->GetPixel(Point(x, y)) != Color(ColorMagenta) ? 1 : 0;
        return ink;
    };
    for (int row = 0; row < 20; ++row)
        EXPECT_GT(inkInBand(row, 0, size.Width()), 0) << row;
    EXPECT_GT(inkInBand(20, 20, 40), 0);
    EXPECT_LT(inkInBand(20, 60, size.Width()) * 10, inkInBand(19, 60, size.Width()))
        << "only the ellipsis (and the last title's descenders)";
    std::filesystem::create_directories(ARDENIX_SCREENSHOTS);
    const Bitmap bitmap = image->GetBitmap(Point(0, 0), size);
    const std::string file = std::string(ARDENIX_SCREENSHOTS) + "/dbwindow-drag-image.png";
    EXPECT_EQ(bitmap.Save(DirEntry(SString(file.c_str()))), 0);
}

// A drag of more than 20,000 games is refused with a message that names the limit; nothing is
// dropped.
TEST_F(GameDragTest, DragAboveTheLimitIsRefused) {
    const std::string pgn = scratch.Path("Many games.pgn");
    {
        std::ofstream out(pgn);
        for (int n = 0; n <= GameListWindow::kMaxTransferGames; ++n)
            out << "[White \"A\"]\n[Black \"B\"]\n[Result \"*\"]\n\n1. e4 *\n\n";
    }
    PgnDatabase many(SString(pgn.c_str()), false, false);
    auto list = MakeList(&many, 0);
    ASSERT_TRUE(list->SelectAll());
    ReleaseOver(*drain);
    EXPECT_FALSE(list->StartDrag());
    EXPECT_EQ(target->GetGameCount(), 0);
    ASSERT_FALSE(ui.boxes.empty());
    EXPECT_NE(ui.boxes.back().text.find("20000"), std::string::npos) << ui.boxes.back().text;
}

} // namespace
