// The notation layout and its hit tests over random move trees: the bytes build a game (moves,
// variations at any depth, texts, symbols, colours and marks), choose the options and the
// width, and every laid-out line is then drawn and clicked. Nothing may read or write out of
// bounds, and every point must map to a place in the game.
#include "app/chess/gamecursor.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/movelist.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/notation/model/fullnotation.h"

#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Characters 6 pixels wide (7 bold), lines 12 high, icons 10 by 10; draws nothing.
class QuietPainter : public NotationPainter {
public:
    void SelectFont(int newSlot) override { slot = newSlot; }
    void SetNamedColor(int) override {}
    void SetRgbColor(std::uint32_t) override {}
    int MeasureText(const SString& text, unsigned start, unsigned count, bool bold) override {
        // Measuring tolerates a range past the end: a start there gives 0, and a count that is too
        // large, such as kToEnd, is cut to what is left.
        if (start >= text.Len())
            return 0;
        const unsigned n = std::min(count, text.Len() - start);
        return static_cast<int>(n) * (bold || slot == 1 || slot == 5 ? 7 : 6);
    }
    int GetLineHeight() override { return 12; }
    void DrawText(int, int, const SString& text, unsigned start, unsigned count) override {
        // Drawing is stricter than measuring. A piece that reaches outside its text ends the run
        // here, which is how a wrong position or length from the layout shows up.
        if (start > text.Len() || (count != kToEnd && start + count > text.Len()))
            std::abort();
    }
    void DrawStretchedText(int, int, int width, const SString& text, unsigned start,
                           unsigned count) override {
        if (width <= 0)
            std::abort();
        DrawText(0, 0, text, start, count);
    }
    // Reports figurines as on at all times and ignores changes, so widths do not depend on the
    // mode.
    bool GetFigurineMode() const override { return true; }
    void SetFigurineMode(bool) override {}
    NotationSize GetIconSize(int index) override {
        // Icon indexes run from 0 to 9, and asking for any other is treated as a failure.
        if (index < 0 || index > 9)
            std::abort();
        return {10, 10};
    }
    void DrawIcon(int index, const NotationRect&, bool) override {
        if (index < 0 || index > 9)
            std::abort();
    }
    void DrawMedal(std::int32_t, const NotationRect&) override {}

private:
    int slot = 0;
};

// Reads the bytes one at a time; zeros once they run out.
struct Bytes {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
    bool More() const { return at < size; }
    // Returning 0 after the end lets short inputs still finish the step they are in.
    std::uint8_t Next() { return at < size ? data[at++] : 0; }
};

// Plays one of the moves the position offers, picked by choice modulo their number, so that any
// byte yields a move from the list. Does nothing without moves or from ply 120 on, which bounds
// the length of a line.
void AddMove(GameCursor& cursor, int choice, int mode) {
    std::unique_ptr<MoveList> list(cursor.position->NewMoveList(true, true));
    if (list->GetCount() == 0 || cursor.GetPly() >= 120)
        return;
    // The reference points into the list, which therefore has to outlive the AddMove call.
    const CompactMove& move = list->At(choice % list->GetCount());
    cursor.AddMove(move.from, move.to, move.promotion, mode);
}

// Puts one kind of annotation on the move just before the cursor; at ply 0 there is no such move.
// The text bytes are consumed for every kind, though just the two text kinds use them.
void Annotate(GameCursor& cursor, Bytes& bytes) {
    if (cursor.GetPly() == 0)
        return;
    MoveAnnoBlock* block = cursor.GetMove(cursor.GetPly() - 1).GetAnnotations();
    if (block == nullptr)
        return;
    const std::uint8_t kind = bytes.Next() % 6;
    // Up to 765 characters, long enough for texts that run over many lines at the smaller widths.
    const std::size_t length = bytes.Next() * 3u;
    std::string text;
    for (std::size_t i = 0; i < length; ++i) {
        const char c = static_cast<char>(bytes.Next());
        // A zero byte would end the string at c_str() and lose the rest, so it becomes a space.
        text += c == 0 ? ' ' : c;
    }
    switch (kind) {
    case 0:
        block->SetText(SString(text.c_str()), 0, 7);
        break;
    case 1:
        block->SetPreText(SString(text.c_str()), 0, 7);
        break;
    case 2:
        block->SetColor(bytes.Next() * 65536 + 255);
        break;
    case 3:
        // Keeps two low bits, 0 to 3, and bit 15 on its own: 0x80 shifted by 8 is 0x8000.
        block->SetCriticalPosition(bytes.Next() % 4 | (bytes.Next() & 0x80) << 8);
        break;
    case 4:
        block->SetArrows(SString("Re2e4"));
        block->SetTime(bytes.Next() * 7);
        break;
    default:
        block->SetSymbols(bytes.Next() % 8);
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Bytes bytes{data, size};
    RZGame game;
    GameCursor cursor(&game);
    const std::uint8_t options = bytes.Next();
    // Widths run from 40, where barely six characters fit, up to 1060.
    const int width = 40 + bytes.Next() * 4;
    // The step limit bounds the size of the tree whatever the length of the input.
    for (int step = 0; step < 400 && bytes.More(); ++step) {
        const std::uint8_t op = bytes.Next();
        switch (op % 8) {
        case 0:
        case 1:
        case 2:
            AddMove(cursor, bytes.Next(), 0);
            break;
        case 3:
            cursor.Back(true);
            break;
        case 4:
            // The line length itself is a valid ply, the place behind the last move. Adding 1
            // includes it and also avoids a modulo by zero on an empty line.
            cursor.GotoPly(bytes.Next() % (cursor.GetLineLength() + 1));
            break;
        case 5:
            // The index may name a variation that does not exist; the cursor is then expected to
            // refuse, and the next step goes on from there.
            cursor.EnterVariation(bytes.Next() % 4);
            break;
        case 6:
            Annotate(cursor, bytes);
            break;
        default:
            cursor.GotoStart();
            break;
        }
    }
    // A second cursor on the same game: the notation works with this one, so clicks are checked
    // apart from the cursor that built the tree.
    GameCursor source(&game);
    FullNotation notation(std::make_unique<QuietPainter>(), source);
    notation.SetWidth(width);
    notation.SetLineHeight(12);
    // The options have to be set before Layout, which reads them while it cuts the lines.
    notation.labelledVariations = (options & 1) != 0;
    notation.indentVariations = (options & 2) != 0;
    notation.justifyLines = (options & 4) != 0;
    notation.collapsibleVariations = (options & 8) != 0;
    notation.colourMarks = (options & 16) != 0;
    notation.plainText = (options & 32) != 0;
    notation.Layout(false);
    for (int line = 0; line < notation.GetLineCount(); ++line) {
        notation.DrawLine(line, 0, 0, 0);
        // Spreads the points over the lines and up to 19 pixels past the right edge. With width 40
        // the first lines are hit at 0, 37 and 14.
        const int x = (line * 37) % (width + 20);
        notation.ClickAt(line, x, (line & 1) != 0);
        // Whatever was clicked, the cursor must stay within its line; equal to the length is
        // allowed.
        if (source.GetPly() > source.GetLineLength())
            std::abort();
        int foundLine = 0;
        int foundX = 0;
        notation.FindCurrentMove(foundLine, foundX);
        notation.GetItemRect(line, x);
        notation.GetToolTip(line, x);
    }
    // The second run takes the branch of Layout that starts at the cursor, and Clear goes first so
    // that it does not add to the lines of the first.
    notation.Clear();
    notation.Layout(true);
    return 0;
}
