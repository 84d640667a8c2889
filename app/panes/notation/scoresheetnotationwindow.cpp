/*
 * Shows a game's current line as a score sheet on the list body, paints a title of four rows, and
 * turns clicks and keys into moves or page turns. The layout lives in model: Relayout clears and
 * refills it, and CurrentCell then tells where the list's place belongs. SelectAt hands a chosen
 * cell to the model and calls selectLink if the game's cursor changed. Placing the list can report
 * a cell just as a click does, so selectionGuard is raised around GoToLine. lastRow and lastX
 * remember the last cell handled, so that a repeated report does nothing.
 */
#include "app/panes/notation/scoresheetnotationwindow.h"

#include "app/chess/gamecursor.h"
#include "app/chess/openingnametable.h"
#include "app/chess/rzgame.h"
#include "app/core/dates/packeddate.h"
#include "app/core/texts/messagecatalog.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/notation/model/movetextletters.h"
#include "app/settings/chessparams.h"
#include "app/settings/settingssets.h"
#include "app/toolkit/lists/linewindow.h"
#include "framework/window/inputevent.h"

#include "framework/draw/pen.h"

#include <algorithm>

namespace {

// Catalog texts.
constexpr std::int32_t kEventText = 2398;
constexpr std::int32_t kRoundText = 2399;
constexpr std::int32_t kDateText = 2400;
constexpr std::int32_t kResultText = 2402;

// The framework's key codes of the keys that turn pages.
constexpr int kKeyDown = 1024;
constexpr int kKeyUp = 1025;
constexpr int kKeyPageUp = 1030;
constexpr int kKeyPageDown = 1031;
// These bits lie above the key codes (kKeyPageDown, 1031, is 0x407), so a code and its modifiers
// joined with | can still be told apart.
constexpr int kModifierBits = 0x7000;
// The interface languages whose texts are written with their own letters, not figurines.
constexpr int kPlainLettersLanguage1 = 12;
constexpr int kPlainLettersLanguage2 = 17;
// What the table of opening names answers for a code it does not know.
constexpr const char* kNoOpeningName = "NOECO";

} // namespace

ListWinScoreSheetNota::ListWinScoreSheetNota(LineWindow& body, GameCursor& cursor)
    : ScoreSheetNotation(std::make_unique<FigurinePainter>(&body), cursor) {}

// The base is built before model, so GetBody() is ready when the model takes it, and model is
// destroyed before the base. kernel is dereferenced here and must not be null.
ScoreSheetNotationWindow::ScoreSheetNotationWindow(Window* parent,
                                                   GameDocument::MiniGameKernel* kernel, bool tall,
                                                   const ::Font& font)
    : NotationWindow(parent, kernel, tall ? 116 : 52, font),
      model(*GetBody(), kernel->GetCursor()) {
    SetBackgroundColor(Color(static_cast<unsigned long>(kBackground)));
    ApplyFont();
}

ScoreSheetNotationWindow::~ScoreSheetNotationWindow() = default;

void ScoreSheetNotationWindow::SetBackgroundTexture(const Texture&) {
    SetBackgroundColor(Color(static_cast<unsigned long>(kBackground)));
}

::Font* ScoreSheetNotationWindow::EventFont() const {
    // The result points into the settings themselves, not to a copy; it is null when there are no
    // settings.
    ChessParams* settings = GetChessSettings();
    return settings != nullptr ? &settings->ScoreSheetNotaFnt : nullptr;
}

void ScoreSheetNotationWindow::Relayout(bool updateView) {
    // Clearing and drawing the rows show the list's cursor again, on a cell of the old layout;
    // that is no choice of a move.
    const bool guarded = selectionGuard;
    selectionGuard = true;
    Clear();
    model.Clear();
    // While the pane is busy the model stays cleared. ShowCurrentMove asks NeedsLayout again once
    // the pane is idle and visible.
    if (IsIdle()) {
        // The page height is in pixels: 20 visible rows of 18 make 360. Both factors are at least
        // 1, so a pane without rows or line height still gives a positive height.
        model.SetHeight(std::max(GetVisibleRows(), 1) * std::max(GetLineHeight(), 1));
        model.Layout(false);
    }
    if (updateView)
        UpdateView(3);
    // SelectAt calls this with the guard already up and moves the list's place afterwards, so the
    // earlier value is put back rather than false.
    selectionGuard = guarded;
}

void ScoreSheetNotationWindow::ShowCurrentMove() {
    if (!IsIdle() || !IsVisible())
        return;
    if (model.NeedsLayout())
        Relayout(true);
    // With the guard up, a caller further out is already placing the list, and only the material
    // strip is refreshed.
    if (!selectionGuard) {
        int row = 0;
        int x = 0;
        model.CurrentCell(row, x);
        selectionGuard = true;
        GoToLine(row, x);
        selectionGuard = false;
    }
    RefreshMaterialStrip();
}

void ScoreSheetNotationWindow::SelectAt(int row, int x) {
    if ((displayFlags & kFlagChooseMoves) == 0 || (row == lastRow && x == lastX))
        return;
    bool forgotten = false;
    if (!selectionGuard) {
        selectionGuard = true;
        // Taken before the click, so that the comparison below can tell whether the click changed
        // the game's cursor.
        LayoutKey key;
        key.Take(model.GetSourceCursor());
        // A true answer means that the sheet must be laid out again; the list's place then goes to
        // the current move's cell, which may differ from the clicked one.
        if (model.ClickAt(row, x)) {
            Relayout(true);
            int current = 0;
            int currentX = 0;
            model.CurrentCell(current, currentX);
            GoToLine(current, currentX);
            // After a new layout the same row and x can stand for another cell, so the next click
            // there must not be dismissed as a repeat.
            lastRow = lastX = -1;
            forgotten = true;
        }
        if (!key.IsCurrent(model.GetSourceCursor()))
            selectLink.Call(this);
        selectionGuard = false;
    }
    // This also runs with the guard up: a place set by the code itself is remembered, though no
    // move is chosen for it.
    if (!forgotten) {
        lastRow = row;
        lastX = x;
    }
    RefreshMaterialStrip();
}

void ScoreSheetNotationWindow::PageTurned(int row) {
    Relayout(true);
    lastRow = lastX = -1;
    int current = 0;
    int x = 0;
    // Only x is used. The row comes from the key that turned the page, and the game's current move
    // stays as it is.
    model.CurrentCell(current, x);
    selectionGuard = true;
    // The row was taken from the old page, and the new one may be shorter: row 30 on a page of 12
    // rows becomes row 11.
    GoToLine(std::clamp(row, 0, model.GetRows() - 1), x);
    selectionGuard = false;
}

bool ScoreSheetNotationWindow::HandleKey(int keyCode) {
    if ((keyCode & kModifierBits) != 0)
        return false;
    const int row = GetCursorLine();
    const int lastMoveRow = model.GetRows() - 1;
    switch (keyCode) {
    case kKeyDown:
        // Inside the page the list moves its own cursor. At the last row the key is used up even
        // when no next page exists, so the base class does not see it.
        if (row < lastMoveRow)
            return false;
        if (model.NextPage())
            PageTurned(0);
        return true;
    case kKeyPageDown:
        if (model.NextPage())
            PageTurned(row);
        return true;
    case kKeyUp:
        if (row > 0)
            return false;
        // Going back enters the earlier page at its bottom, so that moving up continues without a
        // jump.
        if (model.PreviousPage())
            PageTurned(lastMoveRow);
        return true;
    case kKeyPageUp:
        if (model.PreviousPage())
            PageTurned(row);
        return true;
    default:
        return false;
    }
}

bool ScoreSheetNotationWindow::KeyInput(const KeyEvent& event) {
    const KeyCode& code = event.GetKeyCode();
    // During automatic scrolling the keys go straight to the base class and turn no page.
    if (!IsAutoScrolling() && HandleKey(code.GetCode() | code.GetModifier()))
        return true;
    return NotationWindow::KeyInput(event);
}

CRectangle ScoreSheetNotationWindow::GetItemRect(int line, int x) {
    const NotationRect rect = model.CellRect(line, x);
    if (rect.IsEmpty())
        return CRectangle();
    return CRectangle(rect.left, 0, rect.right - 1, GetLineHeight() - 1);
}

void ScoreSheetNotationWindow::OnCursorCell(int line, int column, int) {
    SelectAt(line, column);
}

void ScoreSheetNotationWindow::Resize() {
    ResizePane(kHeaderRows);
}

SString ScoreSheetNotationWindow::OpeningText(const GameHeader& header) const {
    if (header.GetEco() == 0)
        return SString();
    // Without the table of opening names the code itself stands for the opening.
    SString name = GetOpeningName(header.GetEco());
    if (name == SString(kNoOpeningName))
        return header.GetEcoText();
    const ChessParams* settings = GetChessSettings();
    const int language = settings != nullptr ? settings->LangChoice[0] : 0;
    // GetOpeningName's text is converted only for these two languages; without settings, language
    // 0 leaves it as it is.
    if (language == kPlainLettersLanguage1 || language == kPlainLettersLanguage2)
        name = LocalizeMoveText(name);
    return name;
}

SString ScoreSheetNotationWindow::HeaderRow(int row) {
    RZGame* game = model.GetSourceCursor().game;
    if (game == nullptr)
        return SString();
    const GameHeader& header = game->header;
    switch (row) {
    case 0:
        return PlayerTitleName(header.whitePlayer) + "  -  " + PlayerTitleName(header.blackPlayer);
    case 1:
        return GetMessageText(kEventText) + "  " + header.tournament.GetDisplayName();
    case 2: {
        std::uint8_t round = 0;
        std::uint8_t subRound = 0;
        header.GetRoundAndSubRound(round, subRound);
        SString text = GetMessageText(kRoundText) + "  ";
        if (round != 0)
            text += SString(static_cast<int>(round));
        // Round 5 with subround 2 reads "5.2", round 5 alone "5", and subround 2 alone "[2]". With
        // both zero the label stands without a number.
        if (subRound != 0)
            text += round != 0 ? SString(".") + SString(static_cast<int>(subRound))
                               : SString("[") + SString(static_cast<int>(subRound)) + "]";
        text += SString("   ") + GetMessageText(kDateText) + "  ";
        if (header.GetDate() != 0)
            text += PackedDate(static_cast<std::uint32_t>(header.GetDate())).ToText();
        text += SString("   ") + GetMessageText(kResultText) + "  ";
        // Result 3 leaves the place after the label blank.
        if (header.GetResult() != 3)
            text += header.GetResultValue().GetResultText();
        return text;
    }
    default:
        return SString("ECO  ") + OpeningText(header);
    }
}

void ScoreSheetNotationWindow::PaintTitle(const Point& origin, int firstColumn) {
    if (!title)
        return;
    const int width = title->GetOutputSizePixel().Width();
    // Two pixels are kept back before the division: a title 82 high gives rows of 20. The lower
    // bound keeps the rows apart in a very low title.
    const int rowHeight = std::max((title->GetOutputSizePixel().Height() - 2) / kHeaderRows, 1);
    ::Font font = listFont;
    // Title text is three quarters of the line height, but at least 6: a line of 20 gives 15.
    font.ChangeHeight(std::max(GetLineHeight() * 3 / 4, 6));
    title->ChangeFont(font);
    for (int row = 0; row < kHeaderRows; ++row) {
        const SString text = HeaderRow(row);
        const int y = origin.Y() + row * rowHeight;
        // firstColumn shifts the text with the list's sideways scrolling, while the rules below
        // span the whole width.
        title->DrawTextA(Point(origin.X() + 4 - firstColumn, y), text, 0, text.Len());
        title->ChangePen(Pen(Color(0x606060UL), 1, 0));
        title->DrawLine(Point(0, y + rowHeight - 2), Point(width, y + rowHeight - 2));
    }
}
