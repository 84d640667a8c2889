// The product play window's book commands asking for their source in the program's own file
// dialog, answered as a user would: the old-book import offers the older book formats and the
// learning command the databases; a path typed and confirmed is read into the shown book, Cancel
// reads nothing.
#include "app/books/positiontree.h"
#include "app/books/rtgbook.h"
#include "app/books/tests/booktesthelpers.h"
#include "app/dialogs/tests/modaldialogdriver.h"
#include "app/engines/bookmanager.h"
#include "app/panes/book/bookingamewindow.h"
#include "app/playwindow/quarnframe/playquarnframewnd.h"
#include "app/playwindow/window/playquarngamewin.h"
#include "app/playwindow/window/tests/playwindowtesthelpers.h"
#include "platform/dialogs/filedialog.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quarn_book_dialog_test {

// The catalog texts that describe the two filters.
constexpr std::int32_t kMsgOldBooks = 50741;
constexpr std::int32_t kMsgDatabases = 50742;

class BookDialogFrame : public PlayQuarnFrameWnd {
public:
    void ShowIn(Window* host) { ReplaceGameWin(std::make_unique<PlayQuarnGameWin>(host, this)); }
};

// A book of the older format holding the one move: its squares with their halves swapped, the
// record marked as the book's last.
std::vector<std::uint8_t> OldBookOf(const char* move) {
    const auto coded = [](const char* square) {
        const int s = booktest::Sq(square);
        return static_cast<std::uint8_t>(((s & 7) << 3) | ((s >> 3) & 7));
    };
    return {static_cast<std::uint8_t>(coded(move) | 64 | 128),
            static_cast<std::uint8_t>(coded(move + 2) | (3 << 6))};
}

// The filters the open file dialog offers, as description and patterns.
std::vector<std::string> Filters(plat::HWND dialog) {
    std::vector<std::string> filters;
    const auto* object =
        reinterpret_cast<plat::CFileDialog*>(plat::GetWindowLongPtr(dialog, plat::GWLP_USERDATA));
    if (object == nullptr || object->m_ofn.lpstrFilter == nullptr)
        return filters;
    for (const char* text = object->m_ofn.lpstrFilter; *text != '\0';
         text += filters.back().size() + 1)
        filters.emplace_back(text);
    return filters;
}

class PlayQuarnBookDialogTest : public PlayWindowTest {
protected:
    void TearDown() override {
        quarnFrame.reset();
        Pump();
        PlayWindowTest::TearDown();
    }
    // The product window with a writable book of Fischer's first game in its book pane.
    PlayQuarnGameWin& MakeWindowWithBook() {
        InstallRtgBookOpener();
        const std::string bookPath = files.File("Own.rtg");
        {
            PositionTree made{SString(bookPath.c_str())};
            booktest::ForEachGame(
                booktest::RealGames("pgn-extract_test_fischer.pgn"), 1,
                [&made](RZGame& game) { made.AddGame(game, PositionTree::kAddGames); });
        }
        quarnFrame = std::make_unique<BookDialogFrame>();
        quarnFrame->ShowIn(host.get());
        auto& window = *static_cast<PlayQuarnGameWin*>(quarnFrame->GetPlayGameWindow());
        window.SetPosSizePixel(Point(0, 0), host->GetOutputSizePixel());
        window.Build();
        window.Show();
        PumpAndPaint();
        ChessEngine64::OpeningsBook* book = books.OpenBook(SString(bookPath.c_str()));
        EXPECT_NE(book, nullptr);
        window.SetBook(book);
        books.ReleaseBook(book);
        return window;
    }

    booktest::ScratchFolder files;
    ChessEngine64::BookManager books;
    std::unique_ptr<BookDialogFrame> quarnFrame;
};

TEST_F(PlayQuarnBookDialogTest, TheOldBookTypedInTheFileDialogIsReadOnOkOnly) {
    PlayQuarnGameWin& window = MakeWindowWithBook();
    ASSERT_NE(window.GetBook(), nullptr);
    PositionTree& tree = *window.GetBook()->GetTree();
    const std::string old = files.File("old.qbk");
    booktest::WriteBytes(old, OldBookOf("a2a3"));
    const std::vector<std::string> oldBooks{GetMessageText(kMsgOldBooks).GetStr(),
                                            "*.qbk;*.bok;*.cgs;*.mvs;*.obk"};

    ModalDialogDriver driver;
    std::vector<std::string> offered;
    driver.Arm([&](plat::HWND dialog) {
        offered = Filters(dialog);
        plat::SetWindowText(plat::GetDlgItem(dialog, plat::IDC_FILE_NAME), old);
        ModalDialogDriver::Click(dialog, plat::IDCANCEL);
    });
    EXPECT_FALSE(window.ImportOldBook()) << "cancelled";
    EXPECT_EQ(driver.Pending(), 0u) << "the file dialog was shown";
    EXPECT_EQ(offered, oldBooks);
    EXPECT_FALSE(tree.Lookup(*booktest::After({"a2a3"})));

    offered.clear();
    driver.Arm([&](plat::HWND dialog) {
        offered = Filters(dialog);
        plat::SetWindowText(plat::GetDlgItem(dialog, plat::IDC_FILE_NAME), old);
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    EXPECT_TRUE(window.ImportOldBook());
    EXPECT_EQ(driver.Pending(), 0u);
    EXPECT_EQ(offered, oldBooks);
    EXPECT_TRUE(tree.Lookup(*booktest::After({"a2a3"}))) << "the old book's move";
}

// The learning command offers the databases, not the old books; its Cancel learns nothing.
TEST_F(PlayQuarnBookDialogTest, TheLearningFileDialogOffersTheDatabases) {
    PlayQuarnGameWin& window = MakeWindowWithBook();
    ASSERT_NE(window.GetBook(), nullptr);
    ModalDialogDriver driver;
    std::vector<std::string> offered;
    driver.Arm([&](plat::HWND dialog) {
        offered = Filters(dialog);
        ModalDialogDriver::Click(dialog, plat::IDCANCEL);
    });
    EXPECT_FALSE(window.LearnBookFromGames());
    EXPECT_EQ(driver.Pending(), 0u) << "the file dialog was shown";
    EXPECT_EQ(offered,
              (std::vector<std::string>{GetMessageText(kMsgDatabases).GetStr(), "*.rzh;*.pgn"}));
}

} // namespace quarn_book_dialog_test
