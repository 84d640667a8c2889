#pragma once
// PlayGameView: what a play kernel asks of the window that shows its game. The window draws the
// coach's marks and highlights on its board, lends the opening book's moves, shows a panel over
// a long step, opens the main engine's pane, and asks the user the play commands' questions (a
// result to adjudicate, a PGN source to follow and which of its games). A window implements
// every one of them, so a window that leaves one out does not compile. A kernel without a view
// draws on its board alone, shows no hints and takes every question as cancelled.
#include "app/play/coachmarks.h"
#include "framework/base/sstring.h"

#include <functional>
#include <vector>

class Board;
class BoardMarks;
class Database;
class Position;

class PlayGameView {
public:
    virtual ~PlayGameView() = default;

    // --- the board ---
    // Draws the board with the coach's marks (squares and arrows).
    virtual void DrawMarks(const Board& board, const BoardMarks& marks) = 0;
    // Highlights the square where a legal move starts or ends.
    virtual void HighlightSquare(int square) = 0;
    // The opening book's moves of the position, for the coach's opening hints.
    virtual std::vector<CoachMarks::BookHint> BookMoves(const Position& position) = 0;

    // --- the window around the board ---
    // Shows a panel with the caption and the text while the action runs; the action runs in
    // any case.
    virtual void ShowPanel(const SString& caption, const SString& text,
                           const std::function<void()>& action) = 0;
    // Opens or closes the main engine's pane.
    virtual void ToggleMainEnginePane() = 0;

    // --- questions ---
    // The result of an unfinished game, the proposal shown first; false when cancelled.
    virtual bool AskAdjudication(int proposal, int& chosen) = 0;
    // Where the followed games come from: 0 a file, 1 an internet address, negative cancelled.
    virtual int AskPgnSourceKind() = 0;
    // The PGN file to follow; false when cancelled.
    virtual bool AskPgnFile(SString& path) = 0;
    // The internet address of the PGN source with the user name and password of its account;
    // false when cancelled.
    virtual bool AskInternetAddress(SString& address, SString& user, SString& password) = 0;
    // The game of the followed collection picked from a list of its games: its number, or 0 or
    // less when cancelled.
    virtual int ChoosePgnGame(Database& games) = 0;
    // The number of the game of a long followed collection, asked with the catalog text,
    // offered defaultValue, within lowest to highest; negative when cancelled.
    virtual int AskPgnGameNumber(int text, int defaultValue, int lowest, int highest) = 0;
};
