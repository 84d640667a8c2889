/*
 * Turns a pixel width and a set of options into column positions, then paints the headings at
 * those positions. LayoutColumns feeds options_ through the static MakeLayout into layout_, which
 * GetHeadings, PaintColumns and PlaceSplitter read. Setters that only store an option take effect
 * at the next LayoutColumns, while row mode and scroll leave the layout alone and just shift or
 * swap the headings. A splitter drag comes in through OnSplit, changes the two shares and ends in
 * Refresh.
 */
#include "app/dbwindow/gametitlewindow.h"

#include "app/core/texts/messagecatalog.h"
#include "app/toolkit/lists/colsplitter.h"
#include "app/toolkit/lists/listwindow.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace {

// The titles of the names and tournament columns.
constexpr std::int32_t kMsgNames = 67;
constexpr std::int32_t kMsgTournament = 68;
// The headings of the columns that follow the proportional ones, and of a row's moves.
constexpr const char* kNumberTitle = "No.";
constexpr const char* kMedalTitle = "Medal";
constexpr const char* kEcoTitle = "ECO";
constexpr const char* kYearTitle = "Year";
constexpr const char* kDateTitle = "Date";
constexpr const char* kResultTitle = "Result";
constexpr const char* kMovesTitle = "Moves";
constexpr const char* kFlagsTitle = "Flags";
// The row modes of the game list: full header, header and moves, moves only.
constexpr int kRowHeaderAndMoves = 1;
constexpr int kRowMovesOnly = 2;
// Where a moves-only row starts its text.
constexpr int kMovesOnlyX = 2;
// The column widths in digit widths, from the medal column on (the date's is set by the
// full-date switch).
constexpr double kMedalDigits = 4.0;
constexpr double kEcoDigits = 3.0;
constexpr double kFullDateDigits = 10.0;
constexpr double kYearDigits = 5.0;
constexpr double kResultDigits = 4.0;
constexpr double kMovesDigits = 2.7;
constexpr double kFlagsDigits = 5.5;

// Drops every '~' and '&', doubled ones included, so "&Players" becomes "Players".
SString WithoutMarks(const SString& text) {
    std::string plain;
    for (const char* c = text.GetStr(); *c; ++c)
        if (*c != '~' && *c != '&')
            plain += *c;
    return SString(plain.c_str());
}

} // namespace

// Starting from at least 10 gives a minimum of two digits: 7 gives 2 and 999999 gives 6. A
// ten-digit number is held to 9.
int GameTitleWindow::NumberDigits(int largest) {
    int digits = 1;
    for (int n = std::max(largest, 10); n >= 10; n /= 10)
        ++digits;
    return std::min(digits, 9);
}

GameTitleWindow::Layout GameTitleWindow::MakeLayout(int width, int h, double dw, int m,
                                                    const Options& options) {
    Layout layout;
    layout.shown.fill(true);
    std::array<double, kColumns> factor{};
    factor[kNumber] = NumberDigits(options.largestGame);
    factor[kMedal] = kMedalDigits;
    factor[kEco] = kEcoDigits;
    factor[kDate] = options.fullDate ? kFullDateDigits : kYearDigits;
    factor[kResult] = kResultDigits;
    factor[kMoves] = kMovesDigits;
    factor[kFlags] = kFlagsDigits;

    int available = width - 3 * m;
    // The visibility tests all use the width before any column is taken off, so hiding one column
    // never brings another back. Names, medal, date and result stay shown at every width.
    const bool wide = available > 50 * h;
    layout.shown[kMoves] = wide;
    layout.shown[kFlags] = wide;
    layout.shown[kNumber] = wide && options.wideTitle;
    layout.shown[kEco] = available > 45 * dw;
    layout.shown[kTournament] = available > 40 * dw;
    // Each visible fixed column takes its digits plus one margin. With width 1000, h and m 16, dw
    // 8 and the default options, 952 pixels shrink to 622 here and to 558 after the number column.
    for (int column = kFlags; column >= kMedal; --column)
        if (layout.shown[column])
            available = static_cast<int>(available - (dw * factor[column] + m));
    if (layout.shown[kNumber])
        available = static_cast<int>(available - (dw * factor[kNumber] + m));

    // In a narrow row the lower limit can exceed what is left, and the right-hand columns then run
    // past the edge instead of squeezing the text further.
    const int text = std::clamp(available, kMinTextHeights * h, kMaxTextHeights * h);
    layout.textWidth = text;
    // A hidden tournament column adds no share, so names take the whole text width. With shares 30
    // and 16, a text width of 558 splits into 363 and 194; the division drops the remainder.
    const int shares = (layout.shown[kNames] ? options.namesShare : 0) +
                       (layout.shown[kTournament] ? options.tournamentShare : 0);
    if (shares > 0) {
        layout.namesWidth = layout.shown[kNames] ? options.namesShare * text / shares : 0;
        layout.tournamentWidth =
            layout.shown[kTournament] ? options.tournamentShare * text / shares : 0;
    }

    int x = m;
    if (layout.shown[kNumber]) {
        layout.x[kNumber] = m;
        x = static_cast<int>(dw * factor[kNumber] + m + 3.0 + m);
    }
    layout.x[kNames] = x;
    layout.splitter = x + layout.namesWidth + 2;
    x = layout.splitter + m;
    if (layout.shown[kTournament]) {
        layout.x[kTournament] = x;
        x += layout.tournamentWidth + m;
    }
    // Hidden columns get x 0 and use no space, so callers must check shown before trusting a
    // position.
    for (int column = kMedal; column <= kFlags; ++column) {
        if (!layout.shown[column]) {
            layout.x[column] = 0;
            continue;
        }
        layout.x[column] = x;
        x = static_cast<int>(dw * factor[column] + m + 1.0 + x);
    }
    return layout;
}

GameTitleWindow::GameTitleWindow(ListWindow& list) : ColumnListTitleWindow(list) {
    columnTexts[kNames] = WithoutMarks(GetPlainMessageText(kMsgNames));
    SString tournament = WithoutMarks(GetPlainMessageText(kMsgTournament));
    std::string upper = tournament.GetStr();
    // Only the first byte is raised. The cast to unsigned char is needed because toupper is
    // undefined for negative values other than EOF.
    if (!upper.empty())
        upper[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(upper[0])));
    columnTexts[kTournament] = SString(upper.c_str());
    splitter_ = std::make_unique<ColSplitter>(this);
    splitter_->ChangeSplitHdl(Link(this, static_cast<Link::Function>(&GameTitleWindow::OnSplit)));
    // No layout exists yet and shown is all false, so this hides the splitter until LayoutColumns
    // first places it.
    ShowSplitter();
}

GameTitleWindow::~GameTitleWindow() = default;

// Records the wish apart from the actual visibility, so a splitter hidden by a scroll or row mode
// returns by itself once PlaceSplitter allows it.
void GameTitleWindow::ShowSplitter() {
    splitterShown_ = true;
    PlaceSplitter();
}

void GameTitleWindow::HideSplitter() {
    splitterShown_ = false;
    splitter_->Hide();
}

void GameTitleWindow::PlaceSplitter() {
    // The split moves the names and tournament columns, which only full headers show.
    if (!splitterShown_ || !IsColumnMode() || !layout_.shown[kNames] || rowMode_ != 0 ||
        scroll_ != 0) {
        splitter_->Hide();
        return;
    }
    const Size size = GetOutputSizePixel();
    splitter_->SetPosSizePixel(Point(layout_.splitter, 0),
                               Size(kSplitterWidth, std::max(size.Height() - 2, 1)));
    splitter_->ChangeDragRectPixel(CRectangle(0, 0, size.Width(), size.Height()), this);
    splitter_->Show();
}

long GameTitleWindow::OnSplit(void*) {
    SplitDraggedTo(splitter_->GetSplitPosPixel());
    return 1;
}

int GameTitleWindow::FontHeight() const {
    // Never 0, because SplitDraggedTo divides by it.
    return std::max(list.GetLineHeight(), 1);
}

void GameTitleWindow::SetLargestGameNumber(int largest) {
    // Must be compared before the new number is stored. Going from 120 to 999 keeps three digits
    // and skips the layout.
    const bool changed = NumberDigits(largest) != NumberDigits(options_.largestGame);
    options_.largestGame = largest;
    if (changed)
        LayoutColumns();
}

// Each share is clamped on its own, so their sum can change at a limit: 30 and 16 moved by 13
// steps become 42 and 12, not 43 and 3.
void GameTitleWindow::MoveShares(int steps) {
    options_.namesShare = std::clamp(options_.namesShare + steps, kMinShare, kMaxNamesShare);
    options_.tournamentShare =
        std::clamp(options_.tournamentShare - steps, kMinShare, kMaxTournamentShare);
}

void GameTitleWindow::ShiftSplit(int steps) {
    MoveShares(steps);
    Refresh();
}

void GameTitleWindow::SplitDraggedTo(int x) {
    const int h = FontHeight();
    // Division truncates toward zero: at a line height of 16 a drag of 40 pixels is 2 steps, and
    // one under 16 pixels either way changes no share.
    MoveShares((x - layout_.splitter) / h);
    Refresh();
}

void GameTitleWindow::LayoutColumns() {
    const int h = FontHeight();
    const int width = std::max(list.GetBodyWidth(), GetOutputSizePixel().Width());
    // The line height also serves as the margin between columns.
    layout_ = MakeLayout(width, h, GetDigitWidth(), h, options_);
    // The splitter is null until the constructor has created it.
    if (splitter_)
        PlaceSplitter();
}

void GameTitleWindow::Resize() {
    LayoutColumns();
}

// The date title is left out because GetHeadings picks it from fullDate each time, so switching
// the option needs no renaming.
void GameTitleWindow::SetGameColumnTitles() {
    columnTexts[kNumber] = SString(kNumberTitle);
    columnTexts[kMedal] = SString(kMedalTitle);
    columnTexts[kEco] = SString(kEcoTitle);
    columnTexts[kResult] = SString(kResultTitle);
    columnTexts[kMoves] = SString(kMovesTitle);
    columnTexts[kFlags] = SString(kFlagsTitle);
    gameTitles_ = true;
}

void GameTitleWindow::SetRowMode(int mode) {
    if (mode == rowMode_)
        return;
    rowMode_ = mode;
    PlaceSplitter();
    Invalidate();
}

void GameTitleWindow::SetScroll(int pixels) {
    if (pixels == scroll_)
        return;
    scroll_ = pixels;
    // The splitter stands at an unscrolled position, so it is hidden while the rows are scrolled
    // and comes back at scroll 0.
    PlaceSplitter();
    Invalidate();
}

std::vector<GameTitleWindow::Heading> GameTitleWindow::GetHeadings() const {
    const SString moves(kMovesTitle);
    if (rowMode_ == kRowMovesOnly)
        return {{kMovesOnlyX - scroll_, moves}};
    if (rowMode_ == kRowHeaderAndMoves)
        return {{layout_.x[kNumber] - scroll_, columnTexts[kNames]},
                {layout_.x[kTournament] - scroll_, moves}};
    // Column order is also left-to-right order, which keeps the headings sorted by x. Columns
    // without a title are skipped.
    std::vector<Heading> headings;
    for (int column = 0; column < kColumns; ++column) {
        if (!layout_.shown[column])
            continue;
        // The date column names what it shows: the year, or the full date.
        SString text = columnTexts[column];
        if (column == kDate && gameTitles_)
            text = SString(options_.fullDate ? kDateTitle : kYearTitle);
        if (text.Len() > 0)
            headings.push_back({layout_.x[column] - scroll_, text});
    }
    return headings;
}

void GameTitleWindow::PaintColumns() {
    // The sample word only supplies a text height. A row 24 high with text 16 high gives y 3, and
    // a row too low for its text starts at 0.
    const int y = std::max(
        (GetOutputSizePixel().Height() - GetTextSize(SString("Test"), 0, 4).Height()) / 2 - 1, 0);
    for (const Heading& heading : GetHeadings())
        DrawTextA(Point(heading.x, y), heading.text, 0, heading.text.Len());
}

// Stores the shares without a layout or repaint; the caller has to trigger those.
void GameTitleWindow::SetShares(int names, int tournament) {
    options_.namesShare = std::clamp(names, kMinShare, kMaxNamesShare);
    options_.tournamentShare = std::clamp(tournament, kMinShare, kMaxTournamentShare);
}
