/*
 * Breaks a game's notation into lines of a fixed print width by giving the FullNotation base a
 * print painter and a set of status switches. The constructor sets width, switches and line height
 * before the first layout, which works from them. Relayout repeats the layout for another cursor,
 * while SetDevice only redirects the painter, so lines measured on the layout device can be drawn
 * on a page's device without being broken anew.
 */
#include "app/printing/printnota.h"

#include "app/chess/gamecursor.h"
#include "app/notation/model/notationitem.h"
#include "app/printing/printnotationpainter.h"
#include "framework/draw/font.h"

namespace {

constexpr std::int16_t kNotationWeight = 400;

std::unique_ptr<PrintNotationPainter> MakePainter(OutputDevice& device, const Font& font,
                                                  std::int32_t status) {
    return std::make_unique<PrintNotationPainter>(device, font,
                                                  (status & PrintNota::kColoured) != 0);
}

} // namespace

PrintNota::PrintNota(OutputDevice& layoutDevice, GameCursor& cursor, const Font& textFont,
                     int lineWidth, const PrintNotationOptions& options)
    : FullNotation(MakePainter(layoutDevice, BaseFont(textFont), options.status), cursor),
      layoutDevice_(&layoutDevice) {
    // The base holds the painter that MakePainter built, so the downcast is valid and this pointer
    // is only borrowed.
    printPainter_ = static_cast<PrintNotationPainter*>(&GetPainter());
    SetWidth(lineWidth);
    ApplySwitches(options.status);
    SetLineHeight(printPainter_->GetLineHeight());
    Clear();
    Layout(false);
}

PrintNota::~PrintNota() = default;

Font PrintNota::BaseFont(const Font& textFont) {
    Font font = textFont;
    font.ChangeWeight(kNotationWeight);
    font.ChangeTransparent(true);
    font.ChangeItalic(false);
    font.ChangeColor(Color(0u, 0u, 0u));
    font.ChangeUnderline(false);
    return font;
}

void PrintNota::ApplySwitches(std::int32_t status) {
    indentVariations = (status & kIndentVariations) != 0;
    diagramsInComments = (status & kDiagrams) != 0;
    justifyLines = (status & kJustified) != 0;
    labelledVariations = (status & kLabelledVariations) != 0;
    colourMarks = (status & kColoured) != 0;
    // Paper has no collapse icons and no training marks to click; the result is printed.
    collapsibleVariations = false;
    trainingMode = false;
    showResult = true;
}

void PrintNota::Relayout(GameCursor& cursor) {
    // Lines are measured on the layout device, whatever device the last page drew on.
    printPainter_->SetDevice(*layoutDevice_);
    SetCursor(cursor);
    Clear();
    Layout(false);
}

GameCursor* PrintNota::DiagramAt(int line) {
    const NotationLine* items = GetLine(line);
    if (items == nullptr)
        return nullptr;
    for (const NotationItem& item : *items) {
        // An item with ply -1 ends the search, so a diagram flag behind it on the same line is not
        // seen.
        if (item.ply == -1)
            break;
        const std::uint32_t place =
            item.flags & (NotationFlags::kDiagramAfter | NotationFlags::kDiagramBefore);
        if (place == 0)
            continue;
        GameCursor& cursor = GetOwnCursor();
        // Game-level text, or an item without a context, has no path to replay.
        if (item.ply == kGameLevelPly || item.context == nullptr) {
            cursor.GotoStart();
            return &cursor;
        }
        item.context->path.Replay(cursor, item.ply);
        // With both place bits set the place after the move wins, as only that bit is tested here.
        if (place & NotationFlags::kDiagramAfter)
            cursor.Forward();
        return &cursor;
    }
    return nullptr;
}

void PrintNota::SetDevice(OutputDevice& device) {
    printPainter_->SetDevice(device);
}
