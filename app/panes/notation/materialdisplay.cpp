/*
 * Shows a position's surplus material and the tutor's remarks from data copied at update time.
 * Update clones the position, collects the tutor lines and invalidates the window; painting then
 * works from these copies alone, without the cursor. The owner sets the two show flags and the
 * font before asking for the height, because the height is computed from them.
 */
#include "app/panes/notation/materialdisplay.h"

#include "app/chess/gamecursor.h"
#include "app/looks/chessmen/chessmensetcache.h"
#include "app/looks/chessmen/figurinefonts.h"
#include "app/notation/model/materialdifference.h"
#include "framework/draw/brush.h"
#include "framework/draw/pen.h"

MaterialDisplay::MaterialDisplay(Window* parent, int pieceSetCode)
    : Window(parent, 0, WinKindChild), pieces(PieceSetCache::AcquireBitmapSet(pieceSetCode, true)),
      fonts(std::make_unique<FigurineFonts>(this)) {
    ChangeBackgroundBrush(Brush(Color(ColorWhite)));
    if (pieces != nullptr)
        pieceHeight = pieces->GetSquareSize().Height();
}

MaterialDisplay::~MaterialDisplay() {
    PieceSetCache::Release(pieces);
}

void MaterialDisplay::SetFont(const ::Font& font) {
    fonts->SetFont(font);
    fonts->SelectFont(0);
    const int sum = fonts->GetFontHeight();
    // Adds about a twelfth of the font height, rounded, as spacing and at least one pixel: 12
    // gives 13, 15 gives 16 and 18 gives 20.
    lineHeight = sum + (sum > 12 ? (sum + 6) / 12 : 1);
    pieceHeight = pieces != nullptr ? pieces->GetSquareSize().Height() : 0;
}

int MaterialDisplay::GetHeight() const {
    int height = 0;
    if (showMaterial && pieces != nullptr)
        height += pieceHeight + 2 + (showTutor ? 1 : 0);
    // Room for all four tutor lines is reserved even when fewer exist, so the strip keeps its
    // height from move to move. Pieces 20 high and lines of 16 need 20 + 2 + 1 + 64 = 87.
    if (showTutor)
        height += kMaxTutorLines * lineHeight;
    return height;
}

void MaterialDisplay::Update(GameCursor* cursor) {
    if (cursor == nullptr)
        return;
    position.reset(cursor->position->Clone());
    tutorLines.clear();
    if (showTutor && tutor)
        tutorLines = tutor(*cursor);
    Invalidate();
}

void MaterialDisplay::Paint(const CRectangle&) {
    Draw();
}

void MaterialDisplay::Draw() {
    const Size size = GetOutputSizePixel();
    Erase(Color(ColorWhite), CRectangle(0, 0, size.Width() - 1, size.Height() - 1));
    int y = 0;
    if (showMaterial && position != nullptr && pieces != nullptr) {
        const MaterialSurplus surplus = MaterialDifference(position->GetBoard());
        const int step = pieceHeight + pieceHeight / 4;
        // With the tutor on, the pieces sit at the bottom below its lines; alone they are centred.
        y = showTutor ? size.Height() - pieceHeight - 1 : (size.Height() - pieceHeight) / 2;
        auto drawSide = [&](const std::vector<int>& kinds, int colour, int x) {
            for (int kind : kinds) {
                DrawBitmap(Point(x, y), pieces->GetPieceBitmap(kind, colour, 0).GetHBitmap());
                x += step;
            }
        };
        drawSide(surplus.white, 0, 10);
        drawSide(surplus.black, 1, size.Width() / 2 + 10);
    }
    if (!showTutor)
        return;
    ChangePen(Pen(Color(ColorGray), 0, 0));
    DrawLine(Point(0, y - 2), Point(size.Width(), y - 2));
    fonts->SelectFont(0);
    const int x = fonts->MeasureText(" ").Width();
    const int count = std::min(static_cast<int>(tutorLines.size()), kMaxTutorLines);
    for (int i = 0; i < count; ++i) {
        int side = tutorLines[static_cast<std::size_t>(i)].side;
        // Swapping turns 0 into 1 and 1 into 0. A neutral 2 becomes -1, which matches neither
        // colour test below and so stays black.
        if (perspective == 1)
            side = 1 - side;
        fonts->SetColor(Color(side == 0 ? ColorDarkGreen : side == 1 ? ColorRed : ColorBlack));
        fonts->DrawText(Point(x, i * lineHeight), tutorLines[static_cast<std::size_t>(i)].text);
    }
}
