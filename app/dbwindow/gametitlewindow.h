#pragma once
// GameTitleWindow: the title row above the database lists. It lays out the nine columns of the
// game rows (number, names, tournament, medal, ECO, date, result, moves, flags), names them,
// hides columns as the list narrows, and shares the text width between the names and the
// tournament column by two shares the user moves with the splitter between them. The game list
// draws its rows at its column positions.
#include "app/toolkit/lists/listtitlewindow.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class ColSplitter;

class GameTitleWindow : public ColumnListTitleWindow {
public:
    enum Column { kNumber, kNames, kTournament, kMedal, kEco, kDate, kResult, kMoves, kFlags };
    static constexpr int kColumns = 9;
    // Limits of the two shares.
    static constexpr int kMinShare = 12;
    static constexpr int kMaxNamesShare = 42;
    static constexpr int kMaxTournamentShare = 35;
    // The limits of the text width, in font heights.
    static constexpr int kMinTextHeights = 18;
    static constexpr int kMaxTextHeights = 95;

    // What a layout takes besides the width and the font's measures.
    struct Options {
        int largestGame = 999999;
        bool wideTitle = true;
        bool fullDate = true;
        int namesShare = 30;
        int tournamentShare = 16;
    };
    // Where the columns begin and whether they show.
    struct Layout {
        std::array<int, kColumns> x{};
        std::array<bool, kColumns> shown{};
        int namesWidth = 0;
        int tournamentWidth = 0;
        int textWidth = 0;
        int splitter = 0;
    };

    // The number column's width in digits: those of max(largest, 10), at most 9.
    static int NumberDigits(int largest);
    // The layout of a row of the width for a font of height h, digit width dw and margin m.
    static Layout MakeLayout(int width, int h, double dw, int m, const Options& options);

    // The width of the splitter between the names and the tournament column.
    static constexpr int kSplitterWidth = 6;

    // The title of the list, with its splitter shown.
    explicit GameTitleWindow(ListWindow& list);
    ~GameTitleWindow() override;

    // Lays the row out again when the number of digits changed.
    void SetLargestGameNumber(int largest);
    // Moves the split by steps font heights (names grow, tournament shrinks), within the
    // shares' limits; lays out, repaints and calls the change link.
    void ShiftSplit(int steps);
    // The splitter was dragged to x: the shares move by the distance in font heights.
    void SplitDraggedTo(int x);
    // Shows the splitter at the split (in column mode) and hides it.
    virtual void ShowSplitter();
    virtual void HideSplitter();
    // The splitter; owned.
    ColSplitter* GetSplitter() const { return splitter_.get(); }
    // Takes the two shares (a stored view), each held to its limits.
    void SetShares(int names, int tournament);
    void SetWideTitle(bool on) { options_.wideTitle = on; }
    void SetFullDate(bool on) { options_.fullDate = on; }
    // Names the number, medal, ECO, date, result, moves and flags columns of game rows.
    void SetGameColumnTitles();
    // The headings follow the display mode of the list's rows: every column over full
    // headers (0); the players over the number column and "Moves" over the tournament column
    // for headers with moves (1); "Moves" at the left edge for moves only (2). Repaints when
    // the mode changed.
    void SetRowMode(int mode);
    int GetRowMode() const { return rowMode_; }
    // The rows are scrolled sideways by the pixels: the headings follow them (repainted when
    // the scroll changed).
    void SetScroll(int pixels);
    // A column's heading as it shows over full headers.
    const SString& GetColumnTitle(Column column) const { return columnTexts[column]; }
    // The headings the row shows in its mode, with their x positions, left to right.
    struct Heading {
        int x;
        SString text;
    };
    std::vector<Heading> GetHeadings() const;

    const Layout& GetLayout() const { return layout_; }
    // The text mode's second line (empty for one line).
    const SString& GetBottomText() const { return bottomText; }
    const Options& GetOptions() const { return options_; }
    int GetColumnX(Column column) const { return layout_.x[column]; }
    bool IsShown(Column column) const { return layout_.shown[column]; }

    void LayoutColumns() override;
    void PaintColumns() override;
    void Resize() override;

private:
    // The font height the layout uses: the list's line height.
    int FontHeight() const;
    void MoveShares(int steps);
    // Places the splitter at the split over the row's height, dragged within the row.
    void PlaceSplitter();
    // The splitter's drag ended.
    long OnSplit(void* splitter);

    Options options_;
    Layout layout_;
    std::unique_ptr<ColSplitter> splitter_;
    bool splitterShown_ = true;
    int rowMode_ = 0;
    int scroll_ = 0;
    // Whether the game rows' headings were set (the date column's then follows fullDate).
    bool gameTitles_ = false;
};
