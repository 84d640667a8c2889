// A Chess960 game against stockfish from the play window of a fresh program: Game › New ›
// Chess 960 Game... asks for the start, and the game from it is played to move 10, the engine
// answering every move of the user's. From start 192 (BBQNRKNR) both castlings can come early:
// one game castles short after Nf3 by dragging the king onto the rook on h1, another long after
// Ne3, d4 and Qd2 by dragging it onto the rook on e1. The user's other moves are those stockfish
// advises in the position the program copies (Edit › Copy Position). Random position then OK
// starts the position drawn, and that game is played to move 10 too; Random position then Cancel
// keeps the game that runs. Each game, copied with Edit › Copy Game, carries its variant, its
// start and its castling in the PGN, and its clock still runs at the end. With the move tutor
// open (Window › Panes › Explain All Moves), the engine answers every move of a Chess960 game,
// and the tutor lists the candidates of each position the user is to move in, and of the
// Chess960 game started after it; in another program, the classical game that Game › New Game
// starts after a Chess960 game is followed alike.
#include "desktop/harness/commandrun.h"
#include "desktop/tests/fakeclock.h"
#include "desktop/tests/fenboard.h"
#include "desktop/tests/playwindowtest.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace desktoptest {
// A namespace of its own: the desktop tests build as one unit with the other paths' helpers.
namespace chess960game {

// The start dialog's number field and buttons, in percent of the dialog's area.
constexpr std::pair<int, int> kNumberField{80, 14};
constexpr std::pair<int, int> kRandomButton{36, 37};
constexpr std::pair<int, int> kOkButton{22, 83};
// The variant dialog's classical choice and its OK button, in percent of its area.
constexpr std::pair<int, int> kClassicalChoice{19, 28};
constexpr std::pair<int, int> kVariantOkButton{15, 75};
// The row of the Chess 960 item in Game › New.
constexpr int kChess960Item = 2;
// The height of one of the move tutor's candidate lines; the tutor's list is waited for until
// it shows ten lines, or every legal move where there are fewer (a check).
constexpr int kTutorLineHeight = 15;
constexpr int kTutorWaitedLines = 10;

// The height the tutor's candidate lines take at least for a position with the number of
// legal moves.
int TutorCandidatesHeight(int legalMoves) {
    const int lines = std::clamp(legalMoves, 1, kTutorWaitedLines);
    return lines == kTutorWaitedLines ? lines * kTutorLineHeight : (lines - 1) * kTutorLineHeight;
}
// With the move tutor open, the Chess960 game is played until the user's third move (four
// plies: leaving it for the next game asks for no result), the classical game at the end until
// the user's sixth.
constexpr int kTutorChess960Moves = 3;
constexpr int kTutorClassicalMoves = 6;
// How many times as fast the program's clock runs in the tutor's classical path. The path that
// chooses Game › New › Chess 960 Game... in a running game keeps the real clock: on the fast
// one that choice opened no dialog.
constexpr int kTutorClockSpeed = 3;
// Every game is played until the user's tenth move is answered.
constexpr int kUserMoves = 10;
// The start both castlings come early from, and its FEN.
constexpr int kBothCastlingsStart = 192;
constexpr const char* kStart192Fen = "bbqnrknr/pppppppp/8/8/8/8/PPPPPPPP/BBQNRKNR w";

// The fields of a FEN (board, side to move, castling, en passant, half moves, move number).
std::vector<std::string> FenFields(const std::string& fen) {
    std::istringstream in(fen);
    std::vector<std::string> fields;
    for (std::string field; in >> field && fields.size() < 6;)
        fields.push_back(field);
    return fields;
}

// The piece letter on the square ("e1") of the FEN's board; ' ' for none.
char PieceOn(const std::string& fen, const std::string& square) {
    const char piece = FenBoard(fen)[(square[0] - 'a') * 8 + (square[1] - '1')];
    return piece == '.' ? ' ' : piece;
}

// Whether the FEN has White to move at the move number.
bool WhiteToMoveAt(const std::string& fen, int moveNumber) {
    const std::vector<std::string> fields = FenFields(fen);
    return fields.size() == 6 && fields[1] == "w" && fields[5] == std::to_string(moveNumber);
}

// Stockfish's output to the go command in the FEN's position (which may go on with "moves
// ..."), up to the end of the line that carries the marker; empty when it gave none.
std::string StockfishOutput(const std::string& fen, const std::string& options,
                            const std::string& go, const std::string& marker) {
    int toEngine[2];
    int fromEngine[2];
    if (::pipe2(toEngine, O_CLOEXEC) != 0)
        return {};
    if (::pipe2(fromEngine, O_CLOEXEC) != 0) {
        ::close(toEngine[0]);
        ::close(toEngine[1]);
        return {};
    }
    // bash, not sh: the pipes' numbers may have two digits, which dash's redirections refuse.
    desktop::ChildProcess engine({"bash", "-c",
                                  "exec " + std::string(kStockfish) + " <&" +
                                      std::to_string(toEngine[0]) + " >&" +
                                      std::to_string(fromEngine[1])},
                                 {}, {toEngine[0], fromEngine[1]});
    ::close(toEngine[0]);
    ::close(fromEngine[1]);
    const std::string commands = "uci\nsetoption name UCI_Chess960 value true\n" + options +
                                 "position fen " + fen + "\n" + go + "\n";
    std::string answer;
    if (engine.Started() && ::write(toEngine[1], commands.data(), commands.size()) ==
                                static_cast<ssize_t>(commands.size())) {
        std::string output;
        char buffer[4096];
        std::size_t found = std::string::npos;
        for (ssize_t got; found == std::string::npos &&
                          (got = ::read(fromEngine[0], buffer, sizeof buffer)) > 0;) {
            output.append(buffer, static_cast<std::size_t>(got));
            found = output.find(marker);
            if (found != std::string::npos && output.find('\n', found) == std::string::npos)
                found = std::string::npos;
        }
        if (found != std::string::npos)
            answer = output.substr(0, output.find('\n', found) + 1);
        const std::string quit = "quit\n";
        [[maybe_unused]] const ssize_t sent = ::write(toEngine[1], quit.data(), quit.size());
    }
    ::close(toEngine[1]);
    ::close(fromEngine[0]);
    engine.WaitForExit(kWait);
    return answer;
}

// Stockfish's reply to the go command in the FEN's position: the word after the marker on the
// line that carries it; empty when it gave none.
std::string StockfishReply(const std::string& fen, const std::string& options,
                           const std::string& go, const std::string& marker) {
    const std::string output = StockfishOutput(fen, options, go, marker);
    std::string word;
    if (const std::size_t found = output.rfind(marker); found != std::string::npos)
        std::istringstream(output.substr(found + marker.size())) >> word;
    return word;
}

// The number of legal moves in the FEN's position (stockfish's perft of depth 1); 0 when it
// gave none.
int LegalMoveCount(const std::string& fen) {
    const std::string nodes = StockfishReply(fen, "", "go perft 1", "Nodes searched: ");
    return nodes.empty() ? 0 : std::stoi(nodes);
}

// The legal moves in the FEN's position, in UCI's form: the lines "<move>: 1" of stockfish's
// perft of depth 1.
std::vector<std::string> LegalMoves(const std::string& fen) {
    std::istringstream lines(StockfishOutput(fen, "", "go perft 1", "Nodes searched: "));
    std::vector<std::string> moves;
    for (std::string line; std::getline(lines, line);)
        if (const std::size_t colon = line.find(": ");
            colon >= 4 && colon <= 5 && line.find(' ') == colon + 1)
            moves.push_back(line.substr(0, colon));
    return moves;
}

// Whether the move leaves the side to move after it a move: no checkmate, no stalemate.
bool GameGoesOnAfter(const std::string& fen, const std::string& move) {
    return LegalMoveCount(fen + " moves " + move) > 0;
}

// The move stockfish advises in the FEN's position, in UCI's Chess960 form (castling as the
// king onto its rook); empty when it gave none. Stockfish plays at a modest skill: the user
// should neither lose nor crush the program's engine by move 10. Its skill is still far above
// the beginner level the program plays at, and from some random starts it mates early: a move
// that would end the game gives way to the first one after which the game goes on.
std::string AdvisedMove(const std::string& fen) {
    const std::string move =
        StockfishReply(fen, "setoption name Skill Level value 5\n", "go depth 8", "bestmove ");
    if (move.empty() || move == "(none)")
        return {};
    if (GameGoesOnAfter(fen, move))
        return move;
    for (const std::string& other : LegalMoves(fen))
        if (GameGoesOnAfter(fen, other))
            return other;
    return move;
}

class Chess960GamePath : public PlayWindowGameTest {
protected:
    // Stockfish as the user's UCI engine, the user keeping the fresh program's profile (a
    // beginner at the friend level, where the engine answers at once); false when it is not
    // installed.
    bool InstallEngine() {
        if (!std::filesystem::exists(kStockfish))
            return false;
        const std::filesystem::path engines =
            program.Home().parent_path() / "data" / "Ardenix" / "Engines.UCI";
        std::filesystem::create_directories(engines);
        std::ofstream(engines / "Stockfish.uci")
            << "[ENGINE]\nName=Stockfish\nAuthor=The Stockfish developers\nFilename=" << kStockfish
            << "\n";
        return true;
    }
    // Game › New › Chess 960 Game...: the start dialog, painted; 0 when it did not open. A
    // click the busy program let pass (its engines searching) leaves the menus open: the user
    // closes them and chooses the item again.
    WindowId OpenStartDialog() {
        constexpr int kAttempts = 3;
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            if (const WindowId dialog = ChooseChess960Item(); dialog != 0)
                return dialog;
            desk.Shot("start-dialog-missing");
            for (int menu = 0; menu < 3; ++menu)
                desk.Key("Escape");
            desk.SettledScreen(kWait);
        }
        return 0;
    }
    // One choice of the item through the menus; 0 when no dialog opened.
    WindowId ChooseChess960Item() {
        const int title = PlayMenus().TitleIndex("Game");
        const Rect menu = desk.OpenMenu(frame, title, kWait);
        if (menu.Empty())
            return 0;
        const ScreenImage open = desk.Screen();
        const std::vector<Rect> rows = desk.MenuItems(menu, open);
        const int newItem = PlayMenus().ItemIndex(title, "New");
        if (newItem < 0 || newItem >= static_cast<int>(rows.size()))
            return 0;
        ScreenImage shown;
        const Rect submenu = OpenSubMenu(menu, open, rows[std::size_t(newItem)], shown);
        const std::vector<Rect> items =
            submenu.Empty() ? std::vector<Rect>{} : desk.MenuItems(submenu, shown);
        if (static_cast<int>(items.size()) <= kChess960Item)
            return 0;
        const Rect& item = items[std::size_t(kChess960Item)];
        desk.Click(item.x + item.width / 3, item.y + item.height / 2);
        const WindowId dialog = WaitForOtherWindow({portal, frame});
        if (dialog == 0 || !desk.WaitForActive(dialog, kWait))
            return 0;
        WaitForSettledWindow(dialog);
        return dialog;
    }
    // Starts the game of the numbered start from the dialog; false when a step failed.
    bool StartNumbered(int number) {
        const WindowId dialog = OpenStartDialog();
        if (dialog == 0)
            return false;
        TypeIntoDialogField(dialog, kNumberField, 100, 100, std::to_string(number));
        desk.Shot("start-" + std::to_string(number));
        ClickDialogPlace(dialog, kOkButton, 100, 100);
        return desk.WaitForWindowGone(dialog, kWait);
    }
    // Clicks Random position in the open start dialog and waits until the dialog shows another
    // number; false when it did not.
    bool DrawRandomStart(WindowId dialog) {
        const Rect area = desk.WindowRect(dialog);
        const ScreenImage before = desk.Screen();
        ClickDialogPlace(dialog, kRandomButton, 100, 100);
        bool drawn = false;
        desk.WaitForScreen(
            [&](const ScreenImage& now) { return !now.DifferenceFrom(before, area).Empty(); },
            kWait, &drawn);
        return drawn;
    }
    // The position the program copies once White is to move at the move number: the program's
    // engine has answered the user's move before it. Empty when that did not come.
    std::string AwaitUserTurn(int moveNumber) {
        const std::string fen = CopiedPlayPosition(
            frame, [&](const std::string& text) { return WhiteToMoveAt(text, moveNumber); },
            kEngineAnswerWait);
        return WhiteToMoveAt(fen, moveNumber) ? fen : std::string();
    }
    // Drags the user's move (UCI's form: castling is the king onto its rook) in the FEN's
    // position and waits until the board shows it: the square left empty and the target taken,
    // or for castling the king's and the rook's new squares taken and their old ones, where
    // not taken again, empty. False when the board did not show it.
    bool UserMoves(const std::string& fen, const std::string& move) {
        const std::string from = move.substr(0, 2);
        const std::string to = move.substr(2, 2);
        std::vector<std::string> taken{to};
        std::vector<std::string> emptied{from};
        if (PieceOn(fen, from) == 'K' && PieceOn(fen, to) == 'R') {
            const bool shortSide = to[0] > from[0];
            taken = {shortSide ? "g1" : "c1", shortSide ? "f1" : "d1"};
            emptied.clear();
            for (const std::string& left : {from, to})
                if (std::find(taken.begin(), taken.end(), left) == taken.end())
                    emptied.push_back(left);
        }
        const auto [fromX, fromY] = SquareCentre(board, from);
        const auto [toX, toY] = SquareCentre(board, to);
        desk.Drag(fromX, fromY, toX, toY);
        bool shown = false;
        desk.WaitForScreen(
            [&](const ScreenImage& now) {
                return std::all_of(
                           taken.begin(), taken.end(),
                           [&](const std::string& s) { return !IsEmptySquare(now, board, s); }) &&
                       std::all_of(emptied.begin(), emptied.end(), [&](const std::string& s) {
                           return IsEmptySquare(now, board, s);
                       });
            },
            kDragAgain, &shown);
        if (shown)
            return true;
        // The engine may answer onto a square the move left before a picture shows it empty:
        // the move was taken once the program's board is no longer the one it was dragged on.
        const auto boardOf = [](const std::string& text) {
            const std::vector<std::string> fields = FenFields(text);
            return fields.empty() ? std::string() : fields[0];
        };
        const auto movedOn = [&](const std::string& text) {
            return !boardOf(text).empty() && boardOf(text) != boardOf(fen);
        };
        return movedOn(CopiedPlayPosition(frame, movedOn, kDragAgain));
    }
    // Plays the planned moves, then those stockfish advises, until the engine has answered
    // the user's move of kUserMoves; the user's moves the engine answered.
    int PlayToMoveTen(const std::vector<std::string>& plan) {
        for (int made = 0; made < kUserMoves; ++made) {
            const std::string fen = AwaitUserTurn(made + 1);
            if (fen.empty()) {
                desk.Shot("no-answer-" + std::to_string(made));
                return made - 1;
            }
            const std::string move =
                made < static_cast<int>(plan.size()) ? plan[std::size_t(made)] : AdvisedMove(fen);
            if (move.size() < 4 || !UserMoves(fen, move)) {
                ADD_FAILURE() << "move " << made + 1 << " (" << move << ") in " << fen
                              << " was not taken; " << desk.Shot("no-move-" + std::to_string(made));
                return made;
            }
        }
        if (AwaitUserTurn(kUserMoves + 1).empty()) {
            desk.Shot("no-last-answer");
            return kUserMoves - 1;
        }
        desk.Shot("move-ten-answered");
        return kUserMoves;
    }
    // The game as Edit › Copy Game puts it on the clipboard once it holds the engine's answer
    // to the tenth move.
    std::string CopiedGame() {
        return CopiedPlayGame(
            frame, [](const std::string& text) { return text.find(" 10. ") != std::string::npos; },
            kWait);
    }
    // Checks the copied PGN of a Chess960 game from the start: its variant and start tags.
    static void ExpectChess960Tags(const std::string& pgn, const std::string& startFen) {
        EXPECT_NE(pgn.find("[Variant \""), std::string::npos) << pgn;
        EXPECT_NE(pgn.find("960"), std::string::npos) << pgn;
        EXPECT_NE(pgn.find("[SetUp \"1\"]"), std::string::npos) << pgn;
        EXPECT_NE(pgn.find("[FEN \"" + startFen), std::string::npos) << pgn;
    }
    // Opens the play window of a fresh program with stockfish, the program on a clock
    // `speed` times as fast, and in it the move tutor (Window › Panes › Explain All
    // Moves); skips without stockfish.
    void OpenTutor(int speed) {
        if (!InstallStockfish())
            GTEST_SKIP() << "stockfish is not installed";
        ASSERT_TRUE(FastClock::Installed()) << "install the package faketime";
        {
            // The program, its engine and its tutor think on the fast clock, so that the
            // games' analyses take a third of the time.
            const FastClock fast(speed);
            ASSERT_TRUE(OpenPlayWindow()) << desk.Shot("no-play-window");
        }
        const Rect fullBoard = board;
        ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "Window", "Panes", kWait))
            << desk.Shot("no-panes-menu");
        desk.SettledScreen(kWait);
        desk.Key("e");
        bool opened = false;
        desk.WaitForScreen(
            [&](const ScreenImage& now) { return BoardRect(now, window) != fullBoard; }, kWait,
            &opened);
        ASSERT_TRUE(opened) << desk.Shot("no-tutor");
        WaitForSettledWindow(frame);
        board = BoardRect(desk.Screen(), window);
        // The tutor's pane below the board: its position line and its list of candidates.
        tutorPane = {window.x + 16, board.Bottom() + 40,
                     2 * (board.x + board.width / 2 - window.x) - 60,
                     window.Bottom() - board.Bottom() - 100};
        tutorList = {tutorPane.x, board.Bottom() + 100, tutorPane.width,
                     tutorPane.Bottom() - board.Bottom() - 100};
    }
    // Waits until the tutor lists the candidates of a position other than the one it showed
    // last (legalMoves lines, at most kTutorWaitedLines), shoots and keeps the picture.
    void TutorRelisted(const std::string& name, bool& met, int legalMoves = kTutorWaitedLines) {
        const ScreenImage before = tutorShown;
        tutorShown = desk.WaitForScreen(
            [&](const ScreenImage& now) {
                const std::vector<desktop::Span> rows = now.DarkSpans(tutorList, false, 2);
                return !rows.empty() &&
                       rows.back().start + rows.back().length - rows.front().start >=
                           TutorCandidatesHeight(legalMoves) &&
                       !now.DifferenceFrom(before, tutorPane).Empty();
            },
            3 * kWait, &met);
        desk.Shot(name, tutorShown);
    }
    // From the user's first turn: the user plays the planned moves, then those stockfish
    // advises, until the last move; the engine answers each and the tutor lists the candidates
    // of every position after the answer.
    void PlayWithTutor(const std::string& game, int lastMove,
                       const std::vector<std::string>& plan) {
        for (int moveNumber = 1; moveNumber <= lastMove; ++moveNumber) {
            const std::string fen = AwaitUserTurn(moveNumber);
            ASSERT_FALSE(fen.empty())
                << "the engine did not answer the user's move " << moveNumber - 1 << " of the "
                << game << " game; " << desk.Shot("no-answer-" + game);
            bool listed = false;
            TutorRelisted("tutor-" + game + "-move-" + std::to_string(moveNumber), listed,
                          LegalMoveCount(fen));
            EXPECT_TRUE(listed) << "the tutor did not list the candidates of move " << moveNumber
                                << " of the " << game << " game (" << fen << ")";
            if (moveNumber == lastMove)
                return;
            const std::size_t made = static_cast<std::size_t>(moveNumber - 1);
            const std::string move = made < plan.size() ? plan[made] : AdvisedMove(fen);
            ASSERT_TRUE(move.size() >= 4 && UserMoves(fen, move))
                << move << " in " << fen << "; " << desk.Shot("no-move-" + game);
        }
    }
    // Checks that the clock pane's times still change: the clock runs on after move 10.
    void ExpectClockRuns() {
        const Rect clocks = KibitzerPane(window);
        const Rect pane{clocks.x, window.y, clocks.width, clocks.y - window.y};
        const ScreenImage before = desk.Screen();
        bool runs = false;
        desk.WaitForScreen(
            [&](const ScreenImage& now) { return !now.DifferenceFrom(before, pane).Empty(); },
            kWait, &runs);
        EXPECT_TRUE(runs) << "the clock stands still; " << desk.Shot("clock-stands");
    }

    // The move tutor's pane and its list of candidates, as OpenTutor found them, and the
    // picture of the candidates it showed last.
    Rect tutorPane;
    Rect tutorList;
    ScreenImage tutorShown;
};

TEST_F(Chess960GamePath, FromStart192TheUserCastlesShortAndPlaysToMoveTen) {
    if (!InstallEngine())
        GTEST_SKIP() << "stockfish is not installed";
    ASSERT_TRUE(OpenPlayWindow()) << desk.Shot("no-play-window");
    ASSERT_TRUE(StartNumbered(kBothCastlingsStart)) << desk.Shot("no-start");
    const std::string start = AwaitUserTurn(1);
    ASSERT_EQ(start.rfind(kStart192Fen, 0), 0u) << start << "; " << desk.Shot("not-192");
    // 1.Nf3 clears the king's way; 2.O-O: the king onto the rook on h1 goes to g1, the rook to
    // f1.
    EXPECT_EQ(PlayToMoveTen({"g1f3", "f1h1"}), kUserMoves) << "the game stopped early";
    const std::string pgn = CopiedGame();
    ExpectChess960Tags(pgn, kStart192Fen);
    EXPECT_NE(pgn.find("2. O-O "), std::string::npos) << pgn;
    ExpectClockRuns();
}

TEST_F(Chess960GamePath, FromStart192TheUserCastlesLongAndPlaysToMoveTen) {
    if (!InstallEngine())
        GTEST_SKIP() << "stockfish is not installed";
    ASSERT_TRUE(OpenPlayWindow()) << desk.Shot("no-play-window");
    ASSERT_TRUE(StartNumbered(kBothCastlingsStart)) << desk.Shot("no-start");
    const std::string start = AwaitUserTurn(1);
    ASSERT_EQ(start.rfind(kStart192Fen, 0), 0u) << start << "; " << desk.Shot("not-192");
    // 1.Ne3, 2.d4 and 3.Qd2 clear d1 and c1; 4.O-O-O: the king onto the rook beside it on e1
    // goes to c1, the rook to d1.
    EXPECT_EQ(PlayToMoveTen({"d1e3", "d2d4", "c1d2", "f1e1"}), kUserMoves)
        << "the game stopped early";
    const std::string pgn = CopiedGame();
    ExpectChess960Tags(pgn, kStart192Fen);
    EXPECT_NE(pgn.find("4. O-O-O "), std::string::npos) << pgn;
    ExpectClockRuns();
}

TEST_F(Chess960GamePath, ARandomStartIsPlayedToMoveTenAndRandomThenCancelKeepsTheGame) {
    if (!InstallEngine())
        GTEST_SKIP() << "stockfish is not installed";
    ASSERT_TRUE(OpenPlayWindow()) << desk.Shot("no-play-window");
    const std::string classical = AwaitUserTurn(1);

    // Random position draws a number; OK starts its position.
    WindowId dialog = OpenStartDialog();
    ASSERT_NE(dialog, 0u) << desk.Shot("no-dialog");
    ASSERT_TRUE(DrawRandomStart(dialog))
        << "Random position drew nothing; " << desk.Shot("not-drawn");
    desk.Shot("random-drawn");
    ClickDialogPlace(dialog, kOkButton, 100, 100);
    ASSERT_TRUE(desk.WaitForWindowGone(dialog, kWait))
        << "OK after Random position left the dialog open; " << desk.Shot("dialog-stays");
    const std::string start = CopiedPlayPosition(
        frame, [&](const std::string& text) { return FenFields(text) != FenFields(classical); },
        kWait);
    ASSERT_NE(FenFields(start), FenFields(classical))
        << "the drawn start is not on the board; " << desk.Shot("no-random-start");
    desk.Shot("random-start");

    EXPECT_EQ(PlayToMoveTen({}), kUserMoves) << "the game stopped early";
    const std::string pgn = CopiedGame();
    ExpectChess960Tags(pgn, FenFields(start)[0]);
    ExpectClockRuns();

    // Random position then Cancel keeps the game with its moves.
    const std::string played = AwaitUserTurn(kUserMoves + 1);
    dialog = OpenStartDialog();
    ASSERT_NE(dialog, 0u) << desk.Shot("no-dialog-again");
    ASSERT_TRUE(DrawRandomStart(dialog)) << desk.Shot("not-drawn-again");
    desk.Key("Escape");
    ASSERT_TRUE(desk.WaitForWindowGone(dialog, kWait)) << desk.Shot("dialog-stays-again");
    const std::string kept = AwaitUserTurn(kUserMoves + 1);
    EXPECT_EQ(FenFields(kept), FenFields(played))
        << "Cancel changed the game; " << desk.Shot("cancel-changed");
    desk.Shot("cancel-kept");
}

TEST_F(Chess960GamePath, WithTheMoveTutorOpenTheEngineAnswersEveryMoveAndTheTutorFollows) {
    ASSERT_NO_FATAL_FAILURE(OpenTutor(1));
    if (IsSkipped())
        return;
    bool met = false;
    TutorRelisted("tutor-classical", met);
    EXPECT_TRUE(met) << "the tutor lists nothing for the classical start";

    ASSERT_TRUE(StartNumbered(kBothCastlingsStart)) << desk.Shot("no-start");
    const std::string start = AwaitUserTurn(1);
    ASSERT_EQ(start.rfind(kStart192Fen, 0), 0u) << start << "; " << desk.Shot("not-192");
    // 1.Nf3, 2.O-O (the king onto the rook on h1), then stockfish's advice.
    PlayWithTutor("960", kTutorChess960Moves, {"g1f3", "f1h1"});
    if (HasFatalFailure())
        return;

    // The next game, from a drawn start: the tutor lists its candidates.
    const WindowId dialog = OpenStartDialog();
    ASSERT_NE(dialog, 0u) << desk.Shot("no-dialog");
    ASSERT_TRUE(DrawRandomStart(dialog)) << desk.Shot("not-drawn");
    ClickDialogPlace(dialog, kOkButton, 100, 100);
    ASSERT_TRUE(desk.WaitForWindowGone(dialog, kWait)) << desk.Shot("dialog-stays");
    // The game of four plies is too short to be stored by itself: the new game asks about it,
    // and No (its plain letter, so that the drags that follow hold no modifier) drops it.
    const WindowId question = WaitForOtherWindow({portal, frame});
    ASSERT_NE(question, 0u) << "the new game did not ask about the short game; "
                            << desk.Shot("no-question");
    ASSERT_TRUE(desk.WaitForActive(question, kWait)) << desk.Shot("question-not-active");
    desk.Key("n");
    ASSERT_TRUE(desk.WaitForWindowGone(question, kWait)) << desk.Shot("question-stays");
    ASSERT_FALSE(AwaitUserTurn(1).empty()) << desk.Shot("no-next-game");
    TutorRelisted("tutor-next-game", met);
    EXPECT_TRUE(met) << "the tutor did not list the candidates of the next game";
}

// Game › New Game in a Chess960 game asks for the variant: with the move tutor open, the engine
// answers every move of the classical game after it and the tutor lists its candidates.
TEST_F(Chess960GamePath, WithTheMoveTutorOpenTheClassicalGameAfterAChess960GameIsFollowed) {
    ASSERT_NO_FATAL_FAILURE(OpenTutor(kTutorClockSpeed));
    if (IsSkipped())
        return;
    bool met = false;
    TutorRelisted("tutor-classical", met);
    EXPECT_TRUE(met) << "the tutor lists nothing for the classical start";
    ASSERT_TRUE(StartNumbered(kBothCastlingsStart)) << desk.Shot("no-start");
    ASSERT_EQ(AwaitUserTurn(1).rfind(kStart192Fen, 0), 0u) << desk.Shot("not-192");
    TutorRelisted("tutor-960-start", met);
    EXPECT_TRUE(met) << "the tutor lists nothing for the Chess960 start";

    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "Game", "New Game", kWait))
        << desk.Shot("no-new-game");
    const WindowId variants = WaitForOtherWindow({portal, frame});
    ASSERT_NE(variants, 0u) << desk.Shot("no-variant-dialog");
    WaitForSettledWindow(variants);
    ClickDialogPlace(variants, kClassicalChoice, 100, 100);
    desk.Shot("classical-chosen", desk.SettledScreen(kWait));
    ClickDialogPlace(variants, kVariantOkButton, 100, 100);
    ASSERT_TRUE(desk.WaitForWindowGone(variants, kWait)) << desk.Shot("variant-stays");
    const std::string classical = CopiedPlayPosition(
        frame,
        [](const std::string& text) {
            return text.rfind("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w", 0) == 0;
        },
        kWait);
    EXPECT_EQ(classical.rfind("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w", 0), 0u)
        << classical << "; " << desk.Shot("not-classical");
    PlayWithTutor("classical", kTutorClassicalMoves, {"e2e4"});
}

} // namespace chess960game
} // namespace desktoptest
