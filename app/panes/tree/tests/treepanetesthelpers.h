#pragma once
// What the tree pane tests share: a book made from the repository's real games, a game with a
// cursor, the tree settings and the pane on a shown host window.
#include "app/books/positiontree.h"
#include "app/books/rtgbook.h"
#include "app/books/tests/booktesthelpers.h"
#include "app/chess/gamecursor.h"
#include "app/chess/localizednotation.h"
#include "app/chess/rzgame.h"
#include "app/panes/tree/simpletreenotawindow.h"
#include "app/settings/treeparams.h"
#include "framework/window/tests/controlfixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace treetest {

// Square number of a text like "e4".
inline int Sq(const char* text) {
    return booktest::Sq(text);
}

// Makes a book at path from the first games of the real-game file.
inline void MakeBookFromRealGames(const std::string& path, std::size_t games) {
    PositionTree tree{SString(path.c_str())};
    booktest::ForEachGame(booktest::RealGames("gnuchess-book_book_1.02_first5000.pgn"), games,
                          [&tree](RZGame& game) { tree.AddGame(game, PositionTree::kAddGames); });
}

// The row of a list whose move goes from one square to the other; -1 when absent.
inline int RowOf(const NotaStatistic& list, const char* move) {
    for (int i = 0; i < list.count; ++i)
        if (list.moves[i].from == Sq(move) && list.moves[i].to == Sq(move + 2))
            return i;
    return -1;
}

// A tree pane on a real book over a game of its own.
class TreePaneTest : public HostWindowTest {
protected:
    TreePaneTest() : HostWindowTest(Size(460, 420), true) {}
    void SetUp() override {
        HostWindowTest::SetUp();
        // Moves are written and shown with English letters.
        GetNotationLetters().SetEnglish();
        GetInterfaceLetters().SetEnglish();
        MakeBookFromRealGames(folder.File("real.rtg"), 400);
        book = std::make_unique<RtgBook>(SString(folder.File("real.rtg").c_str()));
        ASSERT_NE(book->GetTree(), nullptr);
    }
    void TearDown() override {
        pane.reset();
        book.reset();
        HostWindowTest::TearDown();
    }
    // The pane, 440 x 400 (or the given size), on the cursor and book.
    SimpleTreeNotaWindow& MakePane(Size size = Size(440, 400)) {
        pane = std::make_unique<SimpleTreeNotaWindow>(host.get(), &cursor, book.get(), params,
                                                      Font("DejaVu Sans", 14));
        pane->SetPosSizePixel(Point(0, 0), size);
        pane->Show();
        pane->Refresh();
        return *pane;
    }
    void Play(const char* move) {
        ASSERT_EQ(cursor.AddMove(Sq(move), Sq(move + 2), 0, GameCursor::kModeOverwrite), 0);
    }

    booktest::ScratchFolder folder;
    std::unique_ptr<RtgBook> book;
    RZGame game;
    GameCursor cursor{&game};
    TreeParams params;
    std::unique_ptr<SimpleTreeNotaWindow> pane;
};

} // namespace treetest
