#pragma once
// A play kernel's view whose answers a test sets, for the kernel tests of every library.
#include "app/chess/board.h"
#include "app/core/data/boardmarks.h"
#include "app/play/playgamekernel.h"
#include "app/play/playgameview.h"

#include <functional>
#include <vector>

namespace playtest {

// A view whose answers the test sets; an answer left unset is the one of a kernel without a
// view: nothing drawn, no book moves, the panel's action run alone, every question cancelled.
class ScriptedPlayGameView : public PlayGameView {
public:
    void DrawMarks(const Board& board, const BoardMarks& marks) override {
        if (drawMarks)
            drawMarks(board, marks);
    }
    void HighlightSquare(int square) override {
        if (highlightSquare)
            highlightSquare(square);
    }
    std::vector<CoachMarks::BookHint> BookMoves(const Position& position) override {
        return bookMoves ? bookMoves(position) : std::vector<CoachMarks::BookHint>();
    }
    void ShowPanel(const SString& caption, const SString& text,
                   const std::function<void()>& action) override {
        if (showPanel)
            showPanel(caption, text, action);
        else
            action();
    }
    void ToggleMainEnginePane() override {
        if (toggleMainEnginePane)
            toggleMainEnginePane();
    }
    bool AskAdjudication(int proposal, int& chosen) override {
        return askAdjudication && askAdjudication(proposal, chosen);
    }
    int AskPgnSourceKind() override { return askPgnSourceKind ? askPgnSourceKind() : -1; }
    bool AskPgnFile(SString& path) override { return askPgnFile && askPgnFile(path); }
    bool AskInternetAddress(SString& address, SString& user, SString& password) override {
        return askInternetAddress && askInternetAddress(address, user, password);
    }
    int ChoosePgnGame(Database& games) override { return choosePgnGame ? choosePgnGame(games) : 0; }
    int AskPgnGameNumber(int text, int defaultValue, int lowest, int highest) override {
        return askPgnGameNumber ? askPgnGameNumber(text, defaultValue, lowest, highest) : -1;
    }

    std::function<void(const Board&, const BoardMarks&)> drawMarks;
    std::function<void(int)> highlightSquare;
    std::function<std::vector<CoachMarks::BookHint>(const Position&)> bookMoves;
    std::function<void(const SString&, const SString&, const std::function<void()>&)> showPanel;
    std::function<void()> toggleMainEnginePane;
    std::function<bool(int, int&)> askAdjudication;
    std::function<int()> askPgnSourceKind;
    std::function<bool(SString&)> askPgnFile;
    std::function<bool(SString&, SString&, SString&)> askInternetAddress;
    std::function<int(Database&)> choosePgnGame;
    std::function<int(int, int, int, int)> askPgnGameNumber;
};

// Gives a kernel the view for as long as it lives, then gives the kernel its view before back
// (a window's own view, which the window takes away as it goes).
class ViewStandIn {
public:
    ViewStandIn(GameDocument::PlayGameKernel& kernel, PlayGameView& standIn)
        : kernel(kernel), before(kernel.GetView()) {
        kernel.SetView(&standIn);
    }
    ~ViewStandIn() { kernel.SetView(before); }
    ViewStandIn(const ViewStandIn&) = delete;
    ViewStandIn& operator=(const ViewStandIn&) = delete;

private:
    GameDocument::PlayGameKernel& kernel;
    PlayGameView* before;
};

} // namespace playtest
