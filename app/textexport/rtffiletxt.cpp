/*
 * Writes games as RTF groups, where a brace opened by one method may be closed by another.
 * BeginDocument opens the outer group that EndDocument closes; between them the header is complete
 * in itself, while the notation keeps two groups open until EndNotation. Variations end the inner
 * group and start another in its place, so the brace depth stays the same. The Begin and End, Open
 * and Close methods therefore have to be called in matching pairs.
 */
#include "app/textexport/rtffiletxt.h"

#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/core/dates/packeddate.h"
#include "app/textexport/diagramfonttext.h"
#include "app/textexport/roundtext.h"
#include "app/textexport/writertext.h"
#include "framework/base/datetime.h"

namespace {

// The author when the user has no name: the program's own.
constexpr const char* kDefaultAuthor = "Ardenix";

RtfCreationTime LocalCreationTime() {
    const Date date;
    const Time time;
    return {date.GetYear(), date.GetMonth(), date.GetDay(), time.GetHour(), time.GetMin()};
}

// The word processor wraps an RTF document's lines: the plain-text wrapping is off, so every
// text goes out escaped as it stands and no column is counted.
TextWriterOptions WithoutWrapping(const TextWriterOptions& options) {
    TextWriterOptions unwrapped = options;
    unwrapped.layout &= ~TextLayoutWrap;
    return unwrapped;
}

} // namespace

RtfFileTxt::RtfFileTxt(const TextWriterOptions& options)
    : RtfFileTxt(options, &LocalCreationTime) {}

// The clock must hold a function, as BeginDocument calls it at every document start.
RtfFileTxt::RtfFileTxt(const TextWriterOptions& options, Clock clockSource)
    : FileTxt(WithoutWrapping(options)), clock(std::move(clockSource)) {}

std::string RtfFileTxt::FontSize(std::int32_t points) {
    // RTF counts sizes in half-points, so 12 points give "\fs24 "; the blank ends the control word
    // and is not printed.
    return "\\fs" + std::to_string(2 * points) + " ";
}

// \plain resets the character formatting, size included, so the notation size has to be set again
// after it.
std::string RtfFileTxt::PlainStart() const {
    return IsPlain() ? "{\\plain " : "{\\plain " + FontSize(GetOptions().notaFontHeight);
}

std::string RtfFileTxt::Escaped(const std::string& text) const {
    std::string escaped;
    AppendEscaped(escaped, text);
    return escaped;
}

void RtfFileTxt::AppendEscaped(std::string& target, const std::string& text) const {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Where char is signed, bytes from 0x80 would be negative and fail the comparison below;
        // 0xE4 becomes \'E4.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80 || c == '\\' || c == '{' || c == '}') {
            target += "\\'";
            target += kHex[byte >> 4];
            target += kHex[byte & 0x0F];
            continue;
        }
        if (c == '-') {
            const char next = i + 1 < text.size() ? text[i + 1] : '\0';
            // Only this text is looked at, so a hyphen at its end has no next character. "-+" gets
            // its dash through the plus.
            if (next == '+' || IsResultChar(next) || (i > 0 && IsResultChar(text[i - 1]))) {
                target += "\\'96";
                continue;
            }
        }
        target += c;
    }
}

void RtfFileTxt::BeginDocument(const std::string&, const std::string&, const std::string&) {
    // Starting afresh lets one writer produce several documents in turn.
    out.clear();
    column = 0;
    const TextWriterOptions& options = GetOptions();
    std::string text;
    if (IsPlain())
        text = "{\\rtf1\\ansi{\\info{\\author ";
    else
        text = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman " + WriterText(options.notaFont) +
               ";}{\\f1\\fnil " + WriterText(options.diaFont) + ";}}{\\info{\\author ";
    text += options.author.Len() != 0 ? Escaped(WriterText(options.author)) : kDefaultAuthor;
    const RtfCreationTime now = clock();
    text += "}{\\creatim\\yr" + std::to_string(now.year) + "\\mo" + std::to_string(now.month) +
            "\\dy" + std::to_string(now.day) + "\\hr" + std::to_string(now.hour) + "\\min" +
            std::to_string(now.minute);
    // The two braces close the creation time and the information group; the document's own group
    // stays open for EndDocument.
    text += IsPlain() ? "}}" : "}}" + FontSize(options.notaFontHeight);
    WriteText(text);
}

void RtfFileTxt::EndDocument() {
    WriteText("\\par}");
}

void RtfFileTxt::WriteGameHeader(RZGame& game) {
    const GameHeader& header = game.header;
    const std::int32_t h = GetOptions().notaFontHeight;
    std::string text = IsPlain() ? "{\\pard \\ql {\\b " : "{\\pard \\ql {\\b " + FontSize(h + 2);
    const std::string white = WriterText(header.whitePlayer.GetName(99));
    const std::string black = WriterText(header.blackPlayer.GetName(99));
    if (!white.empty()) {
        text += Escaped(white);
        if (header.GetWhiteElo() != 0)
            text += " (" + std::to_string(header.GetWhiteElo()) + ")";
        if (!black.empty())
            text += " - ";
    }
    if (!black.empty()) {
        text += Escaped(black);
        if (header.GetBlackElo() != 0)
            text += " (" + std::to_string(header.GetBlackElo()) + ")";
    }
    // Both branches close the bold group; without players or ECO no \par is written, so no empty
    // line appears here.
    if (header.GetEco() != 0)
        text += " [" + WriterText(header.GetEcoText()) + "]\\par}";
    else
        text += !white.empty() || !black.empty() ? "\\par}" : "}";

    const std::string title = WriterText(header.tournament.GetTitle());
    const std::string place = WriterText(header.tournament.Place);
    std::string event = title;
    if (!title.empty() && !place.empty())
        event += " ";
    event += place;
    // Title "Open", place "Bonn", round 3 and sub-round 1 give "Open Bonn (3.1)"; a round alone
    // gives "(3.1)".
    if (header.GetRound() != 0)
        event += (event.empty() ? "(" : " (") +
                 RoundToText(header.GetRound(), header.GetSubRound()) + ")";
    if (!event.empty() || header.GetDate() != 0) {
        text += IsPlain() ? "{\\plain " : "{\\plain " + FontSize(h);
        text += Escaped(event);
        if (!event.empty() && header.GetDate() != 0)
            text += ", ";
        if (header.GetDate() != 0)
            text += WriterText(PackedDate(static_cast<std::uint32_t>(header.GetDate())).ToText());
        text += "\\par}";
    }
    const std::string annotator = WriterText(header.annotator.GetDisplayName());
    if (!annotator.empty())
        text += "{\\i [" + Escaped(annotator) + "]\\par}";
    text += "}";
    WriteText(text);
}

void RtfFileTxt::WriteDiagram(int, const Position& position) {
    const TextWriterOptions& options = GetOptions();
    const std::string text = DiagramFontText(position.GetBoard().squares, options,
                                             (options.rtfStatus & RtfDiagramFlipped) != 0);
    if (IsPlain()) {
        WriteText("{\\par \\par \\qc " + text + "\\par}");
        return;
    }
    const std::int32_t d = options.diaFontHeight;
    // A negative \sl sets an exact line height in twentieths of a point: size 24 gives "\fs48 "
    // and "\sl-480", so the rows are spaced by the font size alone.
    WriteText("{\\par \\par \\qc \\f1 " + FontSize(d) + "\\sl-" + std::to_string(20 * d) + " " +
              text + "\\par \\f0 }");
}

// Without a shown label an empty bold group remains, which prints nothing and keeps the braces
// paired.
void RtfFileTxt::WriteVariationLabel(const LevelBracket& bracket, int, int, bool, const MoveLine&) {
    std::string text = "{\\b ";
    if (bracket.IsLabelShown() && bracket.HasLabel())
        text += Escaped(bracket.GetLabel()) + " ";
    WriteText(text + "}");
}

// Level 1 leaves the main line's group for a plain one. Deeper, several lines under the deep flag
// get no bracket and stay in the current group; other variations open a round bracket, in italics
// when the flag is off.
void RtfFileTxt::OpenVariations(int lineCount, int level, bool deep) {
    if (level == 1)
        WriteText("}" + PlainStart() + "[");
    else if (deep && lineCount > 1)
        return;
    else if (deep)
        WriteText("}" + PlainStart() + "(");
    else
        WriteText("}{\\i (");
}

// Needs the same arguments as the matching OpenVariations, or brackets and styles would not pair.
// After an italic variation the parent line goes on in a plain group, even if it was italic
// itself.
void RtfFileTxt::CloseVariations(int lineCount, int level, bool deep) {
    if (level == 1)
        WriteText("] }{\\b ");
    else if (deep)
        WriteText(lineCount > 1 ? "; " : ") ");
    else
        WriteText(") }" + PlainStart());
}

// The outer group justifies the paragraph; the inner one, bold only when annotated, is the one
// variations end and replace.
void RtfFileTxt::BeginNotation(bool annotated) {
    WriteText(annotated ? "{\\qj {\\b " : "{\\qj { ");
}

void RtfFileTxt::EndNotation(bool) {
    WriteText("}\\par \\par}");
}

void RtfFileTxt::BeginParagraph() {
    WriteText("{\\pard");
}

void RtfFileTxt::EndParagraph() {
    WriteText("\\line\\line}");
}

// Nests inside the current group, so closing it brings back the style around the comment, such as
// the main line's bold.
void RtfFileTxt::BeginCommentGroup() {
    WriteText(PlainStart());
}

void RtfFileTxt::EndCommentGroup() {
    WriteText("}");
}

void RtfFileTxt::WritePageBreak() {
    WriteText("\\page");
}
