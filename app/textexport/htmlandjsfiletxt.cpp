#include "app/textexport/htmlandjsfiletxt.h"

#include "app/chess/moveannoblock.h"
#include "app/chess/moveline.h"
#include "app/chess/movenode.h"
#include "app/chess/notationsymbols.h"

#include <cstdio>

HTMLandJSFileTxt::HTMLandJSFileTxt(const TextWriterOptions& options) : HTMLFileTxt(options) {}

std::string HTMLandJSFileTxt::ColourText(std::int32_t colour) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", colour & 0xFF, colour >> 8 & 0xFF,
                  colour >> 16 & 0xFF);
    return text;
}

bool HTMLandJSFileTxt::IsColoured(int level) const {
    return level >= 0 && level < kColouredLevels && levelColored[static_cast<std::size_t>(level)];
}

void HTMLandJSFileTxt::WriteMove(int level, bool withNumber, const MovePlace& place) {
    const MoveNode& node = place.line->nodes[place.index];
    char move[FileTxt::kMoveRoom] = {};
    GetFormatter()->AppendMoveText(node, place.ply, withNumber, move, sizeof move);
    const int index = (place.lineNumber == 0 ? place.ply + 1 : place.index + 1) - place.nullMoves;
    const char* extra = place.lineNumber == 0 && place.ply == 0 ? " name=\"zeroAnchor\"" : "";
    char tag[255];
    if (level < 0)
        std::snprintf(tag, sizeof tag, "<a href=\"javascript:g%d(%d,%d)\" id='a%d' %s>", gameNumber,
                      index, place.lineNumber, place.ply, extra);
    else if (!IsColoured(level))
        std::snprintf(tag, sizeof tag, "<a href=\"javascript:g%d(%d,%d)\" id='a%d' class='e%d'%s>",
                      gameNumber, index, place.lineNumber, place.ply, level, extra);
    else
        std::snprintf(tag, sizeof tag,
                      "<a href=\"javascript:g%d(%d,%d)\" id='a%d' class='e1b'%s><font COLOR=%s >",
                      gameNumber, index, place.lineNumber, place.ply, extra,
                      ColourText(levelColor[static_cast<std::size_t>(level)]).c_str());
    WriteText(tag);
    WriteWrapped(level, move);
    if (IsColoured(level))
        WriteText("</font>");
    WriteText("</a>\n");
    const bool hasText = node.annotations != nullptr && node.annotations->HasText();
    if (place.index < place.line->count - 1 || hasText ||
        (node.variations != nullptr && node.variations->count > 0))
        WriteText(" ");
}

void HTMLandJSFileTxt::WriteVariationLabel(const LevelBracket& bracket, int line, int level,
                                           bool newLine, const MoveLine& variation) {
    const MoveAnnoBlock* block = variation.count > 0 ? variation.nodes[0].annotations : nullptr;
    // Levels past the colour tables get no colour, so no colour is opened that none closes.
    const bool inTables = level >= 0 && level < kColouredLevels;
    const bool coloured = inTables && block != nullptr && block->HasColor();
    if (coloured)
        WriteText("<font COLOR=" + ColourText(block->GetColor()) + ">");
    if (inTables) {
        levelColored[static_cast<std::size_t>(level)] = coloured;
        if (coloured)
            levelColor[static_cast<std::size_t>(level)] = block->GetColor();
    }
    HTMLFileTxt::WriteVariationLabel(bracket, line, level, newLine, variation);
}

void HTMLandJSFileTxt::EndVariationLine(int level) {
    if (IsColoured(level))
        WriteText("</font>");
}

void HTMLandJSFileTxt::BeginMove(bool newParagraph) {
    if (newParagraph && breakBeforeMainMove)
        WriteText("<BR><BR>\n");
}
