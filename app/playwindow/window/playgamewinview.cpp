/*
 * Carries out what the play kernel asks of its view by passing each request to the board, book,
 * frame or dialogs that the window has at that moment. The board, book and frame are fetched again
 * in each call, so a replaced one is picked up at once, and a missing one means nothing is drawn
 * or no hints are returned. The question methods report a cancelled dialog through their result,
 * as false, -1 or 0, which the caller has to test before using the answer.
 */
#include "app/playwindow/window/playgamewinview.h"

#include "app/boards/board/boardwindow.h"
#include "app/books/rtgbook.h"
#include "app/chess/position.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/manager/databasefilechoice.h"
#include "app/dbwindow/search/gameselectiondia.h"
#include "app/dialogs/askdialogs.h"
#include "app/dialogs/entry/adjudicatedialog.h"
#include "app/dialogs/entry/resourcehandleswitch.h"
#include "app/engines/openingsbook.h"
#include "app/game/follow/internetaddressdialog.h"
#include "app/game/follow/transmissionlist.h"
#include "app/playwindow/window/playgameframewnd.h"
#include "app/playwindow/window/playgamekernelgamewinlink.h"
#include "app/playwindow/window/playgamewin.h"

void PlayGameWinView::DrawMarks(const Board& board, const BoardMarks& marks) {
    if (BoardWindow* board_window = window.GetBoardWindow())
        board_window->DrawWithMarks(board, marks);
}

void PlayGameWinView::HighlightSquare(int square) {
    if (BoardWindow* board_window = window.GetBoardWindow())
        board_window->MarkSquare(square);
}

std::vector<CoachMarks::BookHint> PlayGameWinView::BookMoves(const Position& position) {
    std::vector<CoachMarks::BookHint> hints;
    RtgBook* book = window.GetBook();
    const auto* chess = dynamic_cast<const ChessPosition*>(&position);
    // A position that is not a ChessPosition is treated like a missing book: the list comes back
    // empty.
    if (book == nullptr || chess == nullptr)
        return hints;
    for (const BookMoveRow& row : book->ComputeBookMoves(*chess)) {
        // The book's "!" and "!!" mark a move as worth showing whatever its games.
        const int marked = row.mark == 1 || row.mark == 3 ? 1 : 0;
        hints.push_back(
            {row.move.from, row.move.to, static_cast<int>(row.statistics.games), marked});
        // Tested after the row is added, so the list ends exactly at kMaxBookMoves and later rows
        // of the book are dropped.
        if (hints.size() >= static_cast<std::size_t>(ChessEngine64::OpeningsBook::kMaxBookMoves))
            break;
    }
    return hints;
}

void PlayGameWinView::ShowPanel(const SString& caption, const SString& text,
                                const std::function<void()>& action) {
    PlayGameFrameWnd* frame = window.GetPlayFrame();
    if (frame)
        frame->SetInfoText(caption + SString(": ") + text);
    // The action runs with or without a frame. With one, "caption: text" stands while it works and
    // the bare caption afterwards.
    action();
    if (frame)
        frame->SetInfoText(caption);
}

void PlayGameWinView::ToggleMainEnginePane() {
    if (auto* link = dynamic_cast<PlayGameKernelGameWinLink*>(window.GetKernelLink()))
        link->ToggleMainEnginePane();
}

bool PlayGameWinView::AskAdjudication(int proposal, int& chosen) {
    const ResourceHandleSwitch resources;
    CurrentFrameParent parent;
    CAdjudicateDialog dialog(parent.Get(), proposal);
    if (dialog.DoModal() != plat::IDOK)
        return false;
    // Written after OK alone, so a cancelled dialog leaves the caller's value as it was.
    chosen = dialog.GetResultCode();
    return true;
}

int PlayGameWinView::AskPgnSourceKind() {
    const int choice = AskChoiceOfTwo(GetMessageText(PlayGameWin::kPgnFileChoiceMessage),
                                      GetMessageText(PlayGameWin::kPgnAddressChoiceMessage),
                                      GetMessageText(PlayGameWin::kPgnSourceCaptionMessage), 1);
    // Shifts the answer to count from 0: 1 becomes 0, 2 becomes 1, and a negative answer stays -1.
    return choice < 0 ? -1 : choice - 1;
}

bool PlayGameWinView::AskPgnFile(SString& path) {
    DatabaseFileChoice dialog(DatabaseFileChoice::kOpenAny, DirEntry());
    if (!dialog.DoModal())
        return false;
    path = dialog.Run().GetFull();
    return true;
}

// The address of a PGN source on a web or FTP server with the user name and password of its
// account, asked by the program's internet-address dialog (the last web or FTP source and its
// user offered when the caller has none); a line of text for the address alone where no dialog
// is installed.
bool PlayGameWinView::AskInternetAddress(SString& address, SString& user, SString& password) {
    if (InternetAddressDialog dialog = InternetAddressDialogHook()) {
        // The last source is offered just for an empty address, so an address the caller brought
        // is not overwritten. The password is not filled in here.
        if (address.Len() == 0 && GetTransmissionList())
            GetTransmissionList()->GetLastSource(address, user);
        return dialog(address, user, password);
    }
    // The text line asks for no account, so user and password are emptied rather than left from an
    // earlier source.
    user = SString();
    password = SString();
    return AskForTextWithTitle(GetMessageText(PlayGameWin::kPgnSourceCaptionMessage),
                               GetMessageText(PlayGameWin::kPgnAddressChoiceMessage), address);
}

int PlayGameWinView::ChoosePgnGame(Database& games) {
    GameSelectionDia selection(&games);
    // 0 stands for no game chosen.
    return selection.RunDialog() ? selection.GetSelectedGame() : 0;
}

int PlayGameWinView::AskPgnGameNumber(int text, int defaultValue, int lowest, int highest) {
    // The dialog writes into a long, hence the copy. Since -1 reports a cancel, a range that
    // includes -1 could not be told apart from it.
    long value = defaultValue;
    return AskNumberInPlace(GetMessageText(text), value, lowest, highest) ? static_cast<int>(value)
                                                                          : -1;
}
