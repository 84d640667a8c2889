/*
 * Turns each move into a script link and keeps one colour per variation level while doing so. The
 * colour of a level is set when the label of a line is written, read again for each move of that
 * line, and its font tag is closed when the line ends, so label, moves and end must follow in that
 * order. Text that is already plain is appended straight to the output, while other text goes to
 * the base writer as a whole.
 */
#include "app/textexport/htmlandjsfiletxt.h"

#include "app/chess/moveannoblock.h"
#include "app/chess/moveline.h"
#include "app/chess/movenode.h"
#include "app/chess/notationsymbols.h"

#include <charconv>
#include <cstdio>
#include <string>

HTMLandJSFileTxt::HTMLandJSFileTxt(const TextWriterOptions& options) : HTMLFileTxt(options) {}

std::string HTMLandJSFileTxt::ColourText(std::int32_t colour) {
    // Seven characters and the terminating zero fill the eight bytes exactly. The low byte is
    // printed first, so 0x0000FF gives #FF0000.
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", colour & 0xFF, colour >> 8 & 0xFF,
                  colour >> 16 & 0xFF);
    return text;
}

bool HTMLandJSFileTxt::IsColoured(int level) const {
    return level >= 0 && level < kColouredLevels && levelColored[static_cast<std::size_t>(level)];
}

void HTMLandJSFileTxt::AppendEscaped(std::string& out, const std::string& text) const {
    // Without the figurine font the piece symbols become their letters, as the HTML writer
    // makes them.
    const bool letters = (GetOptions().htmlStatus & HtmlFigurineFont) == 0;
    // The length is kept so that a character the quick path cannot handle can undo the partial
    // copy. The base writer then escapes the whole text, nothing appears twice, and what the
    // target held before stays.
    const std::size_t start = out.size();
    for (const char c : text) {
        const auto code = static_cast<unsigned char>(c);
        if (code >= 0x20 && code < 0x7F && c != '"' && c != '&' && c != '<' && c != '>') {
            out += c;
        } else if (letters && code >= 0xA2 && code <= 0xA7) {
            // Code 0xA4 lies at offset 2 and gives N.
            out += "KQNBRP"[code - 0xA2];
        } else {
            out.resize(start);
            HTMLFileTxt::AppendEscaped(out, text);
            return;
        }
    }
}

std::size_t HTMLandJSFileTxt::WriteText(const std::string& text) {
    for (const char c : text) {
        const auto code = static_cast<unsigned char>(c);
        if ((code < 0x20 || code > 0x7E) && c != '\t' && c != '\n' && c != '\r')
            return HTMLFileTxt::WriteText(text);
    }
    out += text;
    return text.size();
}

void HTMLandJSFileTxt::WriteMarkup(std::string_view markup) {
    // Plain ASCII of the writer's own: nothing to convert, so it skips the page-text pass
    // every move's link would otherwise take.
    out.append(markup);
}

void HTMLandJSFileTxt::WriteMove(int level, bool withNumber, const MovePlace& place) {
    const MoveNode& node = place.line->nodes[place.index];
    char move[FileTxt::kMoveRoom] = {};
    GetFormatter()->AppendMoveText(node, place.ply, withNumber, move, sizeof move);
    // Main-line moves count from the ply and variation moves from their place in their own line,
    // both starting at one and less the null moves. In game 1 a main-line move at ply 4 without
    // null moves calls g1(5,0), while its id, a4, uses the ply unchanged.
    const int index = (place.lineNumber == 0 ? place.ply + 1 : place.index + 1) - place.nullMoves;
    const std::string_view extra =
        place.lineNumber == 0 && place.ply == 0 ? " name=\"zeroAnchor\"" : "";
    // The link to the script function; coloured levels open their colour inside it. Every
    // move writes one, so its numbers go straight into the text.
    const auto number = [this](std::int32_t value) {
        // The longest 32-bit value, -2147483648, has 11 characters. to_chars writes no terminating
        // zero, so the returned end pointer bounds the copy.
        char digits[12];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        out.append(digits, end);
    };
    out += "<a href=\"javascript:g";
    number(gameNumber);
    out += '(';
    number(index);
    out += ',';
    number(place.lineNumber);
    out += ")\" id='a";
    number(place.ply);
    out += "' ";
    if (level >= 0 && !IsColoured(level)) {
        out += "class='e";
        number(level);
        out += '\'';
    } else if (level >= 0) {
        out += "class='e1b'";
    }
    out += extra;
    out += '>';
    if (IsColoured(level)) {
        out += "<font COLOR=";
        out += ColourText(levelColor[static_cast<std::size_t>(level)]);
        out += " >";
    }
    WriteWrapped(level, move);
    if (IsColoured(level))
        WriteMarkup("</font>");
    WriteMarkup("</a>\n");
    const bool hasText = node.annotations != nullptr && node.annotations->HasText();
    // The last move of a line gets no trailing space when neither text nor variations follow it.
    if (place.index < place.line->count - 1 || hasText ||
        (node.variations != nullptr && node.variations->count > 0))
        WriteMarkup(" ");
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
        // Stored for uncoloured lines too; otherwise a line would take over the colour of the one
        // before it on this level, and EndVariationLine would close a tag that was not opened.
        levelColored[static_cast<std::size_t>(level)] = coloured;
        if (coloured)
            levelColor[static_cast<std::size_t>(level)] = block->GetColor();
    }
    HTMLFileTxt::WriteVariationLabel(bracket, line, level, newLine, variation);
}

void HTMLandJSFileTxt::EndVariationLine(int level) {
    if (IsColoured(level))
        WriteMarkup("</font>");
}

void HTMLandJSFileTxt::BeginMove(bool newParagraph) {
    if (newParagraph && breakBeforeMainMove)
        WriteText("<BR><BR>\n");
}
