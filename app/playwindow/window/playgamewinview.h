#pragma once
// PlayGameWinView: the play window as its kernel's view. The coach's marks and highlights go to
// the window's board, the book hints come from the window's book, a panel is the play frame's
// info text, the engine pane is the window's, and the questions are the program's dialogs: the
// adjudication dialog, the choice of a file or an internet address, the database file box, the
// internet-address dialog, the game-selection dialog and the number dialog.
#include "app/play/playgameview.h"

class PlayGameWin;

class PlayGameWinView final : public PlayGameView {
public:
    explicit PlayGameWinView(PlayGameWin& window) : window(window) {}

    void DrawMarks(const Board& board, const BoardMarks& marks) override;
    void HighlightSquare(int square) override;
    std::vector<CoachMarks::BookHint> BookMoves(const Position& position) override;
    void ShowPanel(const SString& caption, const SString& text,
                   const std::function<void()>& action) override;
    void ToggleMainEnginePane() override;
    bool AskAdjudication(int proposal, int& chosen) override;
    int AskPgnSourceKind() override;
    bool AskPgnFile(SString& path) override;
    bool AskInternetAddress(SString& address, SString& user, SString& password) override;
    int ChoosePgnGame(Database& games) override;
    int AskPgnGameNumber(int text, int defaultValue, int lowest, int highest) override;

private:
    PlayGameWin& window;
};
