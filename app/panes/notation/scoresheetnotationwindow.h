#pragma once
// ScoreSheetNotationWindow: the pane that shows a game's current line as a score sheet, with
// a header of four rows (players, event, round with date and result, opening) and the page
// row; a click on a cell goes to its move, the page row and the cursor keys turn the pages.
#include "app/notation/model/scoresheetnotation.h"
#include "app/panes/notation/notationwindow.h"

class GameHeader;

// The model of the score-sheet pane: the sheet drawn on the list body.
class ListWinScoreSheetNota : public ScoreSheetNotation {
public:
    ListWinScoreSheetNota(LineWindow& body, GameCursor& cursor);
};

class ScoreSheetNotationWindow : public NotationWindow {
public:
    // The header's rows.
    static constexpr int kHeaderRows = 4;
    // The sheet's own background, whatever the design.
    static constexpr std::uint32_t kBackground = ScoreSheetNotation::kWhiteCell;

    // The sheet of the kernel's game (not owned), in list style 116 when tall, else 52.
    ScoreSheetNotationWindow(Window* parent, GameDocument::MiniGameKernel* kernel, bool tall,
                             const ::Font& font);
    ~ScoreSheetNotationWindow() override;

    void Relayout(bool updateView) override;
    void ShowCurrentMove() override;
    ::Font* EventFont() const override;
    // The sheet keeps its own paper colour whatever the design.
    void SetBackgroundTexture(const Texture& texture) override;
    SString CommandKey() const override { return SString("ScoreSheetNota"); }
    GameNotation& GetModel() override { return model; }
    ListWinScoreSheetNota& GetSheet() { return model; }

    // A click moved the list's place: chooses the cell's move or turns the page.
    void SelectAt(int row, int x);
    // Turns the pages on the cursor keys at the first and last rows and on the page keys;
    // answers whether the key was used.
    bool HandleKey(int keyCode);
    // The header text of a row (0-3).
    SString HeaderRow(int row);

    // --- list window ---
    CRectangle GetItemRect(int line, int x) override;
    void OnCursorCell(int line, int column, int flag) override;
    void PaintTitle(const Point& origin, int firstColumn) override;
    void Resize() override;
    bool KeyInput(const KeyEvent& event) override;

private:
    // The opening name of the game's code (the code without the table of names; empty without
    // a code), in the interface letters for the languages that write their own.
    SString OpeningText(const GameHeader& header) const;
    // Lays out the page after it was turned and puts the place on the row.
    void PageTurned(int row);

    ListWinScoreSheetNota model;
    int lastRow = -1;
    int lastX = -1;
};
