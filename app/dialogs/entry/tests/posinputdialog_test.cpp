// The position set-up dialog driven as a user would: legality and OK, the en-passant field,
// the castling boxes after board changes, clicks, holds, drags and the other mouse buttons,
// the clipboard in both forms (read back by stockfish), other variants, the layout and the
// board's picture.
#include "app/dialogs/entry/posinputdialog.h"

#include "app/chess/classicalposition.h"
#include "app/chess/giveawayposition.h"
#include "app/chess/setupposition.h"
#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "platform/system/process.h"
#include "platform/window/clipboard.h"
#include "platform/window/cursorresource.h"
#include "platform/window/gdi.h"
#include "platform/window/screen.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace plat;

constexpr const char* kStartFen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

int Sq(const char* text) {
    return (text[0] - 'a') * 8 + (text[1] - '1');
}

std::unique_ptr<ChessPosition> FromFen(const char* fen) {
    SetupPosition setup(SString(fen), CPosInputDialog::kFenLetters);
    std::unique_ptr<ChessPosition> position(setup.position->AsChessPosition()->CloneChess());
    setup.Free();
    return position;
}

void PutText(const std::string& text, UINT format = CF_TEXT) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    SetClipboardData(format, text.c_str(), text.size() + 1);
    CloseClipboard();
}

std::string ClipText(UINT format) {
    ByteBlock bytes;
    if (!OpenClipboard(nullptr))
        return {};
    GetClipboardData(format, bytes);
    CloseClipboard();
    return std::string(bytes.begin(), std::find(bytes.begin(), bytes.end(), std::uint8_t{0}));
}

class PosInputTest : public EntryDialogTest {
protected:
    // Clicks the button that ends the dialog; the run then leaves it as it ended.
    void End(HWND window, int id) {
        ended = true;
        ModalDialogDriver::Click(window, id);
    }
    bool ended = false;
    // Runs the dialog over the position; the script gets the dialog object and its window.
    bool Run(ChessPosition& position, int& moveNumber,
             const std::function<void(CPosInputDialog&, HWND)>& script, bool validate = true) {
        CPosInputDialog dialog(nullptr, &position, &moveNumber, validate);
        ended = false;
        driver.Arm([&](HWND window) {
            script(dialog, window);
            if (!ended)
                ModalDialogDriver::Click(window, IDCANCEL);
        });
        return dialog.DoModal() == IDOK;
    }
    // Sets the dialog's board from a FEN's pieces, as a change on the board would.
    static void SetBoard(CPosInputDialog& dialog, const char* fen) {
        dialog.GetBoard()->board = FromFen(fen)->board;
        dialog.UpdateState(false);
    }
    static bool OkEnabled(HWND window) { return IsWindowEnabled(GetDlgItem(window, IDOK)) != 0; }
    static void Click(HWND window, int id) { ModalDialogDriver::Click(window, id); }
    static std::uint8_t At(CPosInputDialog& dialog, const char* square) {
        return dialog.GetBoard()->board[Sq(square)];
    }
    static void ClickSquare(CPosInputDialog& dialog, const char* square, int buttons) {
        const int side = dialog.GetBoard()->GetSquareSize();
        const int x = (square[0] - 'a') * side + side / 2;
        const int y = (7 - (square[1] - '1')) * side + side / 2;
        dialog.GetBoard()->MouseButtonDown(buttons, x, y);
        dialog.GetBoard()->MouseButtonUp(x, y);
    }
};

TEST_F(PosInputTest, OkFollowsTheLegalityOfTheSetUp) {
    struct Case {
        const char* name;
        const char* fen;
        bool legal;
    };
    const std::vector<Case> cases = {
        {"start", kStartFen, true},
        {"no white king", "4k3/8/8/8/8/8/8/8 w - - 0 1", false},
        {"two white kings", "4k3/8/8/8/8/8/8/K3K3 w - - 0 1", false},
        {"pawn on the first rank", "4k3/8/8/8/8/8/8/P3K3 w - - 0 1", false},
        {"pawn on the last rank", "P3k3/8/8/8/8/8/8/4K3 w - - 0 1", false},
        {"black in check, white to move", "4k3/8/8/8/8/8/8/4K2R w - - 0 1", true},
        {"black king in check by the rook", "4k2R/8/8/8/8/8/8/4K3 w - - 0 1", false},
    };
    ClassicalPosition position;
    int moveNumber = 1;
    Run(position, moveNumber, [&](CPosInputDialog& dialog, HWND window) {
        for (const Case& test : cases) {
            SetBoard(dialog, test.fen);
            EXPECT_EQ(OkEnabled(window), test.legal) << test.name;
        }
        // The side not to move in check: toggling the side makes it legal at once.
        SetBoard(dialog, "4k2R/8/8/8/8/8/8/4K3 w - - 0 1");
        ClickCheck(window, CPosInputDialog::kBlackToMove);
        EXPECT_TRUE(OkEnabled(window));
        // Adding the missing king enables OK at once.
        ClickCheck(window, CPosInputDialog::kWhiteToMove);
        SetBoard(dialog, "4k3/8/8/8/8/8/8/8 w - - 0 1");
        EXPECT_FALSE(OkEnabled(window));
        ClickSquare(dialog, "e1", PosInpBoard::kLeft);
        EXPECT_EQ(At(dialog, "e1"), Piece::kKing);
        EXPECT_TRUE(OkEnabled(window));
    });
}

TEST_F(PosInputTest, EnPassantFieldKeepsOnlyAPossibleFile) {
    struct Case {
        const char* fen;
        const char* typed;
        const char* kept;
    };
    const std::vector<Case> cases = {
        {"4k3/8/8/4p3/8/8/8/4K3 w - - 0 1", "e", "e"},
        {"4k3/8/8/4p3/8/8/8/4K3 w - - 0 1", "5", "5"},
        {"4k3/8/8/4p3/8/8/8/4K3 w - - 0 1", "x", ""},
        {"4k3/8/8/4p3/8/8/8/4K3 w - - 0 1", "d", ""},
        {"4k3/4p3/8/4p3/8/8/8/4K3 w - - 0 1", "e", ""},
        {"4k3/8/8/8/3P4/8/8/4K3 b - - 0 1", "d", "d"},
        // The first and the last file, by letter and by number, and the numbers beside them.
        {"4k3/8/8/p7/8/8/8/4K3 w - - 0 1", "a", "a"},
        {"4k3/8/8/p7/8/8/8/4K3 w - - 0 1", "1", "1"},
        {"4k3/8/8/p7/8/8/8/4K3 w - - 0 1", "0", ""},
        {"4k3/8/8/7p/8/8/8/4K3 w - - 0 1", "h", "h"},
        {"4k3/8/8/7p/8/8/8/4K3 w - - 0 1", "8", "8"},
        {"4k3/8/8/7p/8/8/8/4K3 w - - 0 1", "9", ""},
        // The square passed over and the square left must both be empty, for either side.
        {"4k3/8/4n3/4p3/8/8/8/4K3 w - - 0 1", "e", ""},
        {"4k3/8/8/8/3P4/3n4/8/4K3 b - - 0 1", "d", ""},
        {"4k3/8/8/8/3P4/8/3N4/4K3 b - - 0 1", "d", ""},
    };
    for (const Case& test : cases) {
        auto position = FromFen(test.fen);
        int moveNumber = 1;
        Run(*position, moveNumber, [&](CPosInputDialog& dialog, HWND window) {
            Type(window, CPosInputDialog::kEnPassant, test.typed);
            dialog.UpdateState(false);
            EXPECT_EQ(Text(window, CPosInputDialog::kEnPassant), test.kept)
                << test.fen << " " << test.typed;
        });
    }
    // "5" is read as the file e.
    auto position = FromFen("4k3/8/8/3Pp3/8/8/8/4K3 w - - 0 1");
    int moveNumber = 1;
    EXPECT_TRUE(Run(*position, moveNumber, [&](CPosInputDialog&, HWND window) {
        Type(window, CPosInputDialog::kEnPassant, "5");
        End(window, IDOK);
    }));
    EXPECT_EQ(position->enPassantFile, 5);
}

TEST_F(PosInputTest, CastlingBoxesFollowTheBoard) {
    auto position = FromFen(kStartFen);
    int moveNumber = 1;
    Run(*position, moveNumber, [&](CPosInputDialog& dialog, HWND window) {
        EXPECT_TRUE(Checked(window, CPosInputDialog::kWhiteShort));
        // The rook leaves h1: the box clears on the change; back on h1 it is checked again.
        dialog.GetBoard()->board[Sq("h1")] = 0;
        dialog.UpdateState(false);
        EXPECT_FALSE(Checked(window, CPosInputDialog::kWhiteShort));
        ClickSquare(dialog, "a5", PosInpBoard::kLeft); // a change elsewhere on the board
        dialog.GetBoard()->board[Sq("h1")] = Piece::kRook;
        dialog.UpdateState(false);
        EXPECT_TRUE(Checked(window, CPosInputDialog::kWhiteShort));
        // Cleared by the user and then only a box touched: it stays clear.
        ClickCheck(window, CPosInputDialog::kWhiteShort);
        ClickCheck(window, CPosInputDialog::kBlackLong);
        EXPECT_FALSE(Checked(window, CPosInputDialog::kWhiteShort));
        EXPECT_FALSE(Checked(window, CPosInputDialog::kBlackLong));
        // Swapped start position: all four again.
        dialog.GetBoard()->board[Sq("a5")] = 0;
        Click(window, CPosInputDialog::kSwap);
        for (int id : {CPosInputDialog::kWhiteShort, CPosInputDialog::kWhiteLong,
                       CPosInputDialog::kBlackShort, CPosInputDialog::kBlackLong})
            EXPECT_TRUE(Checked(window, id)) << id;
        EXPECT_TRUE(Checked(window, CPosInputDialog::kBlackToMove));
        EXPECT_EQ(At(dialog, "e1"), Piece::kKing);
        // Mirrored: kings on d1 and d8, no right remains.
        Click(window, CPosInputDialog::kMirror);
        EXPECT_EQ(At(dialog, "d1"), Piece::kKing);
        for (int id : {CPosInputDialog::kWhiteShort, CPosInputDialog::kBlackLong})
            EXPECT_FALSE(Checked(window, id)) << id;
    });
}

TEST_F(PosInputTest, MouseButtonsPlaceLiftDragAndEmpty) {
    auto position = FromFen("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
    int moveNumber = 1;
    Run(*position, moveNumber, [&](CPosInputDialog& dialog, HWND window) {
        PosInpBoard& board = *dialog.GetBoard();
        Click(window, CPosInputDialog::kPalette[2]); // white knight
        ClickSquare(dialog, "c3", PosInpBoard::kLeft);
        EXPECT_EQ(At(dialog, "c3"), Piece::kKnight);
        ClickSquare(dialog, "c3", PosInpBoard::kLeft);
        EXPECT_EQ(At(dialog, "c3"), 0) << "a click on exactly that piece empties the square";
        ClickSquare(dialog, "f6", PosInpBoard::kRight);
        EXPECT_EQ(At(dialog, "f6"), Piece::kKnight + Piece::kBlack) << "right: the other colour";
        // Middle button: clears a square holding a piece (and beeps); an empty square stays so.
        ClearPlayedSounds();
        ClickSquare(dialog, "f6", PosInpBoard::kMiddle);
        EXPECT_EQ(At(dialog, "f6"), 0);
        ClickSquare(dialog, "f5", PosInpBoard::kMiddle);
        EXPECT_EQ(GetPlayedSounds(), (std::vector<UINT>{MB_OK, MB_OK}));
        // Holding on the king lifts it and selects it; released outside the board it is gone.
        const int side = board.GetSquareSize();
        board.MouseButtonDown(PosInpBoard::kLeft, 4 * side + 3, 7 * side + 3);
        EXPECT_TRUE(board.IsHoldPending());
        EXPECT_EQ(At(dialog, "e1"), Piece::kKing) << "nothing before the hold time";
        board.OnHoldTimeout();
        EXPECT_EQ(At(dialog, "e1"), 0);
        EXPECT_EQ(dialog.GetSelectedPiece(), Piece::kKing);
        board.MouseButtonUp(9 * side, 3);
        EXPECT_FALSE(OkEnabled(window)) << "the white king is gone";
        // Dragged onto the board the piece lands where it is released.
        board.MouseButtonDown(PosInpBoard::kLeft, 4 * side + 3, 3); // the black king on e8
        board.OnHoldTimeout();
        board.MouseButtonUp(3 * side + 3, 3);
        EXPECT_EQ(At(dialog, "d8"), Piece::kKing + Piece::kBlack);
        EXPECT_EQ(At(dialog, "e8"), 0);
        // A short click on another piece puts the selected piece there.
        Click(window, CPosInputDialog::kPalette[1]); // white queen
        ClickSquare(dialog, "d8", PosInpBoard::kLeft);
        EXPECT_EQ(At(dialog, "d8"), Piece::kQueen);
        EXPECT_FALSE(board.IsHoldPending());
    });
}

TEST_F(PosInputTest, PieceListAndFenGoThroughTheClipboard) {
    auto position = FromFen("r3k2r/pp3ppp/2n5/3q4/3P4/2N5/PP3PPP/R2QK2R b KQ - 0 14");
    int moveNumber = 14;
    std::string pieceList;
    Run(*position, moveNumber, [&](CPosInputDialog& dialog, HWND window) {
        const Board original = dialog.GetBoard()->board;
        ClearPlayedSounds();
        Click(window, CPosInputDialog::kCopy);
        EXPECT_EQ(GetPlayedSounds(), std::vector<UINT>{MB_ICONINFORMATION});
        pieceList = ClipText(CF_TEXT);
        EXPECT_EQ(pieceList.substr(0, 2), "wK");
        // Through "FEN Position" the move number stays.
        Click(window, CPosInputDialog::kClear);
        Click(window, CPosInputDialog::kPaste);
        EXPECT_TRUE(dialog.GetBoard()->board.Equals(original));
        EXPECT_EQ(Text(window, CPosInputDialog::kMoveNumber), "14");
        // The plain piece list alone: the same board, white to move, rights from the board.
        PutText(pieceList);
        Click(window, CPosInputDialog::kClear);
        Click(window, CPosInputDialog::kPaste);
        EXPECT_TRUE(dialog.GetBoard()->board.Equals(original));
        EXPECT_TRUE(Checked(window, CPosInputDialog::kWhiteToMove));
        EXPECT_TRUE(Checked(window, CPosInputDialog::kBlackShort)) << "derivable from the board";
        EXPECT_EQ(Text(window, CPosInputDialog::kMoveNumber), "1");
        // German letters and double quotes.
        PutText("\"wKe1,Dd1,Te2/sKe8,Lc8\"");
        Click(window, CPosInputDialog::kPaste);
        EXPECT_EQ(At(dialog, "d1"), Piece::kQueen);
        EXPECT_EQ(At(dialog, "e2"), Piece::kRook);
        EXPECT_EQ(At(dialog, "c8"), Piece::kBishop + Piece::kBlack);
        // Empty and overlong texts only beep.
        ClearPlayedSounds();
        PutText("");
        Click(window, CPosInputDialog::kPaste);
        PutText(std::string(CPosInputDialog::kClipboardLimit, 'K'));
        Click(window, CPosInputDialog::kPaste);
        PutText(std::string(CPosInputDialog::kClipboardLimit, '8'),
                RegisterClipboardFormat(CPosInputDialog::kFenFormat));
        Click(window, CPosInputDialog::kPasteFen);
        EXPECT_EQ(GetPlayedSounds(), (std::vector<UINT>{MB_ICONERROR, MB_ICONERROR, MB_ICONERROR}));
        EXPECT_EQ(At(dialog, "d1"), Piece::kQueen) << "the board stays";
    });
}

TEST_F(PosInputTest, MoveNumberZeroIsCopiedAsOne) {
    auto position = FromFen(kStartFen);
    int moveNumber = 1;
    Run(*position, moveNumber, [&](CPosInputDialog&, HWND window) {
        Type(window, CPosInputDialog::kMoveNumber, "0");
        Click(window, CPosInputDialog::kCopyFen);
        EXPECT_EQ(ClipText(CF_TEXT), kStartFen);
        PutText("8/8/8/8/8/8/8/8 w - - 0 1");
        Click(window, CPosInputDialog::kPasteFen);
        EXPECT_EQ(Text(window, CPosInputDialog::kMoveNumber), "1") << "the FEN Position form first";
    });
}

// A FEN peer started as a child process: it reads a FEN line and answers the FEN of the
// position it read.
struct FenPeer {
    const char* name;
    std::string program;
    std::vector<std::string> arguments;
    std::string missing;               // why the peer cannot run; empty when it can
    std::vector<std::string> requests; // the lines a FEN is sent in ("%" stands for it)
    std::string answerPrefix;          // the answer line starts with it
};

FenPeer Stockfish() {
    FenPeer peer{
        "stockfish", FindProgram("stockfish", {"/usr/games"}), {}, {}, {"position fen %", "d"},
        "Fen: "};
    if (peer.program.empty())
        peer.missing = "stockfish (packages.txt) is needed as the FEN peer";
    return peer;
}

FenPeer Chessops() {
    const std::string folder = std::string(ARDENIX_SOURCE_DIR) + "/app/dialogs/entry/tests/fenpeer";
    FenPeer peer{
        "chessops", FindProgram("node", {"/usr/bin"}), {folder + "/fenpeer.mjs"}, {}, {"%"}, ""};
    if (peer.program.empty())
        peer.missing = "node (nodejs in packages.txt) is needed for the chessops FEN peer";
    else if (!std::filesystem::exists(folder + "/node_modules/chessops"))
        peer.missing = "the npm package chessops (pinned in " + folder +
                       "/package.json) is not installed there: scripts/install-deps.sh runs "
                       "npm ci in that folder";
    return peer;
}

// How long a peer may take to answer a FEN. The first answer waits for the peer's start
// (stockfish loads its network, node its modules), which a loaded machine stretches to
// seconds; the wait ends as soon as the answer arrives.
constexpr int kPeerAnswerMs = 120000;

// The FENs the dialog copies are the positions each peer reads, and the peers' FENs paste to
// the same boards.
TEST_F(PosInputTest, FenPeersReadTheCopiedFens) {
    for (const FenPeer& peer : {Stockfish(), Chessops()}) {
        ASSERT_TRUE(peer.missing.empty()) << peer.missing;
        ChildProcess child;
        ASSERT_TRUE(child.Start(peer.program, peer.arguments)) << peer.name;
        const auto peerFen = [&](const std::string& fen) {
            for (std::string request : peer.requests) {
                if (const std::size_t at = request.find('%'); at != std::string::npos)
                    request.replace(at, 1, fen);
                child.WriteLine(request);
            }
            std::string line;
            while (child.ReadLine(line, kPeerAnswerMs))
                if (line.rfind(peer.answerPrefix, 0) == 0)
                    return line.substr(peer.answerPrefix.size());
            return std::string();
        };
        for (const char* fen :
             {kStartFen, "r3k2r/pp3ppp/2n5/3q4/3P4/2N5/PP3PPP/R2QK2R b KQkq - 0 14",
              "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 31", "8/8/8/8/8/2k5/8/K7 b - - 0 60"}) {
            auto position = FromFen(fen);
            SetupPosition setup(SString(fen), CPosInputDialog::kFenLetters);
            int moveNumber = setup.startMoveNumber;
            setup.Free();
            Run(*position, moveNumber, [&](CPosInputDialog& dialog, HWND window) {
                Click(window, CPosInputDialog::kCopyFen);
                const std::string copied = ClipText(CF_TEXT);
                const std::string read = peerFen(copied);
                // The placement, side, castling and en-passant fields; the clocks may differ.
                const auto fields = [](const std::string& text) {
                    return text.substr(0, text.rfind(' ', text.rfind(' ') - 1));
                };
                EXPECT_EQ(fields(read), fields(copied)) << peer.name << ": " << fen;
                const Board before = dialog.GetBoard()->board;
                PutText(read);
                Click(window, CPosInputDialog::kPasteFen);
                EXPECT_TRUE(dialog.GetBoard()->board.Equals(before)) << peer.name << ": " << read;
            });
        }
        child.End();
    }
}

TEST_F(PosInputTest, OkWritesThePositionAndCancelTouchesNothing) {
    auto position = FromFen(kStartFen);
    int moveNumber = 1;
    EXPECT_FALSE(Run(*position, moveNumber, [&](CPosInputDialog& dialog, HWND) {
        SetBoard(dialog, "4k3/8/8/8/8/8/8/4K3 w - - 0 1");
    }));
    EXPECT_EQ(position->board[Sq("a1")], Piece::kRook);
    EXPECT_TRUE(Run(*position, moveNumber, [&](CPosInputDialog& dialog, HWND window) {
        SetBoard(dialog, "4k3/8/8/8/8/8/8/4K3 w - - 0 1");
        ClickCheck(window, CPosInputDialog::kBlackToMove);
        Type(window, CPosInputDialog::kMoveNumber, "40");
        End(window, IDOK);
    }));
    EXPECT_EQ(position->board[Sq("a1")], 0);
    EXPECT_EQ(position->GetSideToMove(), 1);
    EXPECT_EQ(moveNumber, 40);
}

TEST_F(PosInputTest, OtherVariantsHideCastlingAndEnPassant) {
    GiveawayPosition position;
    position.SetStartPosition();
    int moveNumber = 1;
    EXPECT_TRUE(Run(position, moveNumber, [&](CPosInputDialog&, HWND window) {
        for (int id : {CPosInputDialog::kCastlingGroup, CPosInputDialog::kWhiteShort,
                       CPosInputDialog::kEnPassant, CPosInputDialog::kEnPassantLabel})
            EXPECT_FALSE(IsWindowVisible(GetDlgItem(window, id))) << id;
        EXPECT_NE(GetWindowText(window).find(": "), std::string::npos);
        End(window, IDOK);
    }));
    EXPECT_EQ(position.enPassantFile, 0);
}

TEST_F(PosInputTest, LayoutBoardColoursAndScreenshot) {
    auto position = FromFen("r3k2r/pp3ppp/2n5/3q4/3P4/2N5/PP3PPP/R2QK2R w KQkq - 0 14");
    int moveNumber = 14;
    Run(*position, moveNumber, [&](CPosInputDialog& dialog, HWND window) {
        const int s = dialog.GetSquareSize();
        const int u = dialog.GetGapUnit();
        EXPECT_EQ(s, std::max(30, GetSystemMetrics(SM_CXSCREEN) / 24));
        RECT castling;
        GetWindowRect(GetDlgItem(window, CPosInputDialog::kCastlingGroup), &castling);
        RECT client;
        GetClientRect(window, &client);
        EXPECT_NEAR(client.right,
                    2 * (3 * u + s + 4) + (castling.right - castling.left) + 8 * s + 10, 1);
        const HWND board = dialog.GetBoard()->GetHwnd();
        RECT boardRect;
        GetClientRect(board, &boardRect);
        EXPECT_EQ(boardRect.right, 8 * s);
        Screenshot(window, "posinputdialog");
        const HDC dc = GetDC(board);
        // a1 (holding a rook) shows the dark colour at its corner, b1 the light one, h1 too.
        EXPECT_EQ(GetPixel(dc, 1, 7 * s + 1), 0x6B87B6u);
        EXPECT_EQ(GetPixel(dc, s + 1, 7 * s + 1), 0xC1DFF4u);
        EXPECT_EQ(GetPixel(dc, 7 * s + 1, 7 * s + 1), 0xC1DFF4u);
        // The queen on d5 is drawn: dark outline pixels inside its square.
        int dark = 0;
        for (int y = 3 * s; y < 4 * s; ++y)
            for (int x = 3 * s; x < 4 * s; ++x)
                dark += GetRValue(GetPixel(dc, x, y)) < 60 ? 1 : 0;
        EXPECT_GT(dark, s);
        ReleaseDC(board, dc);
        // The palette shows its pieces on the button face, without the set's magenta.
        const HWND knight = GetDlgItem(window, 1107);
        const HDC buttonDc = GetDC(knight);
        EXPECT_EQ(GetPixel(buttonDc, 1, 1), GetSysColor(COLOR_BTNFACE));
        ReleaseDC(knight, buttonDc);
    });
}

// The pointer over the board is the cursor of the palette button last chosen, from the white
// king the dialog starts with.
TEST_F(PosInputTest, ThePointerShowsTheChosenPiece) {
    auto position = FromFen("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
    int moveNumber = 1;
    Run(*position, moveNumber, [&](CPosInputDialog& dialog, HWND window) {
        EXPECT_EQ(dialog.GetPieceCursor(), LoadCursorResource(1090));
        EXPECT_EQ(GetCursor(), LoadCursorResource(1090));
        ModalDialogDriver::Click(window, 1107);
        EXPECT_EQ(dialog.GetSelectedPiece(), 3 + 8);
        EXPECT_EQ(GetCursor(), LoadCursorResource(1107));
    });
}

} // namespace
