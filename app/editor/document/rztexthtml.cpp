// RZText as an HTML page: the style sheet of its styles and the body with its paragraphs,
// style runs, tab tables, anchors and links.
#include "app/editor/document/rztext.h"

#include "app/editor/htmlgenerator.h"
#include "app/editor/htmloutput.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
// The longest run the writer takes at once.
constexpr std::size_t kMaxHtmlRun = 0xFFFF;

// A page break ends a line exactly as a paragraph end does, so it leaves no mark of its own on the
// page.
bool IsHtmlLineEnd(std::uint8_t c) {
    return c == RZText::kParagraphEnd || c == RZText::kPageBreak;
}

std::string CentringOf(const CTextStyle& style) {
    return style.alignment == CTextStyle::AlignCentre ? " align=\"center\"" : "";
}

// The state of the body writer between characters.
struct HtmlBodyState {
    // Table and paragraph are never open together, and an open row implies an open table. The
    // closing helpers in WriteHtmlBody test these flags, so closing what is not open writes
    // nothing.
    bool spanOpen = false;
    // Set for each run, even one that opens no span itself; a span reopened after a line end or a
    // cell change takes this class.
    std::string spanClass;
    bool tableOpen = false;
    bool rowOpen = false;
    bool paragraphOpen = false;
    std::size_t cellsLeft = 0;
};
} // namespace

void RZText::PrepareHtml(HtmlGenerator& generator) {
    generator.OpenLevel();
    const CTextAttributes& attributes = body.attributes;
    for (std::size_t start = 0; start < GetLength();) {
        std::size_t end = start + 1;
        while (end < GetLength() && end - start < kMaxHtmlRun &&
               attributes.GetStyleIndex(end) == attributes.GetStyleIndex(start) &&
               attributes.GetKind(end) == attributes.GetKind(start))
            ++end;
        // A size counts by its characters, not by its runs: 300 characters of height 24 add 300 to
        // size 24.
        generator.CountFontSize(static_cast<std::int16_t>(StyleAt(start).height), end - start);
        start = end;
    }
    links.CollectForHtml(generator, body);
    generator.CloseLevel();
    // WriteHtmlBody reads the alignment only at a line's first character and WriteHtmlPage does
    // not normalise, so paragraphs are made uniform here.
    NormaliseParagraphs();
}

bool RZText::WriteHtmlPage(HtmlGenerator& generator, HtmlOutput& out, const SString& title) {
    generator.OpenLevel();
    // The sheet and the body's span classes both use the style table's numbers, so no style may
    // change between this call and WriteHtmlBody.
    generator.WriteHead(out, body.attributes.ToCss(), title);
    WriteHtmlBody(out, generator);
    generator.WriteFoot(out);
    generator.CloseLevel();
    return true;
}

void RZText::WriteHtmlBody(HtmlOutput& out, HtmlGenerator& generator) {
    const std::size_t length = GetLength();
    if (length == 0)
        return;
    const CTextAttributes& attributes = body.attributes;
    HtmlBodyState state;
    const auto closeSpan = [&] {
        if (state.spanOpen)
            out.Write("</span>");
        state.spanOpen = false;
    };
    const auto openSpan = [&] {
        out.Write("<span class='" + state.spanClass + "'>");
        state.spanOpen = true;
    };
    const auto closeRow = [&] {
        if (state.rowOpen)
            out.Write("</td>\n</tr>\n");
        state.rowOpen = false;
    };
    const auto closeTable = [&] {
        closeRow();
        if (state.tableOpen)
            out.Write("</table>\n");
        state.tableOpen = false;
    };
    const auto closeParagraph = [&] {
        if (state.paragraphOpen)
            out.Write("</p>\n");
        state.paragraphOpen = false;
    };
    // Starts the line at the index: a table row when a tab comes before its end, else a
    // paragraph (centred by the style there).
    const auto startLine = [&](std::size_t at) {
        // Looks ahead only; nothing is consumed. At the end of the text the scan stops at once and
        // an empty paragraph is opened, which the closing calls after the main loop end.
        std::size_t next = at;
        while (next < length && !IsHtmlLineEnd(GetChar(next)) && GetChar(next) != kTab)
            ++next;
        if (next < length && GetChar(next) == kTab) {
            closeParagraph();
            // Neighbouring lines with tabs share one table; the first line without a tab closes
            // it.
            if (!state.tableOpen)
                out.Write("<table width=\"100%\">\n");
            out.Write("<tr valign=\"bottom\"><td>\n");
            state.tableOpen = true;
            state.rowOpen = true;
            // A row has a cell for every tab stop of the line's style after its first.
            const std::size_t stops = StyleAt(at).tabs.size();
            // With two stops, two tabs can open a new cell, giving three cells; a third tab opens
            // none. Without stops the limit is 100.
            state.cellsLeft = stops == 0 ? 100 : stops;
            return;
        }
        closeTable();
        out.Write("<p" + CentringOf(StyleAt(at)) + ">");
        state.paragraphOpen = true;
    };

    startLine(0);
    for (std::size_t start = 0; start < length;) {
        const std::uint16_t slot = attributes.GetStyleIndex(start);
        const std::uint16_t kind = attributes.GetKind(start);
        std::size_t end = start + 1;
        while (end < length && end - start < kMaxHtmlRun && attributes.GetStyleIndex(end) == slot &&
               attributes.GetKind(end) == kind)
            ++end;
        const std::size_t runLength = end - start;
        const bool startsWithLineEnd = IsHtmlLineEnd(GetChar(start));

        // A run that is just one line end leaves the earlier span alone and opens none, which
        // avoids an empty span for it.
        if (state.spanOpen && (runLength > 1 || !startsWithLineEnd))
            closeSpan();
        // Heading kinds above 3 share the class divH3.
        state.spanClass = kind != KindBody ? "divH" + std::to_string(std::min<int>(kind, 3))
                                           : "div" + std::to_string(slot);
        if (!state.spanOpen && (runLength > 1 || !startsWithLineEnd))
            openSpan();

        for (std::size_t k = start; k < end; ++k) {
            const std::uint8_t c = GetChar(k);
            if (const int anchor = generator.FindAnchor(k); anchor >= 0)
                out.Write("<a name=\"Anker" + std::to_string(anchor) + "\"> </a>");
            if (IsHtmlLineEnd(c)) {
                // A span may not reach across a paragraph or a cell, so it is closed first,
                // innermost before outermost, and reopened in the new line.
                const bool wasOpen = state.spanOpen;
                closeSpan();
                closeRow();
                closeParagraph();
                startLine(k + 1);
                if (wasOpen)
                    openSpan();
                continue;
            }
            // Only the first of several adjacent tabs changes the cell; the later ones fall
            // through to the escaping below.
            if (c == kTab && state.rowOpen && k > 0 && GetChar(k - 1) != kTab) {
                if (state.cellsLeft > 0) {
                    --state.cellsLeft;
                    const bool wasOpen = state.spanOpen;
                    closeSpan();
                    out.Write("</td>\n<td>");
                    if (wasOpen)
                        openSpan();
                }
                continue;
            }
            if (c == kAnchor) {
                // Link positions are one more than the anchor's index. An anchor without a link
                // writes nothing.
                if (AHyperLink* link = LinkAt(static_cast<std::int32_t>(k + 1)))
                    link->WriteHtml(out, generator);
                continue;
            }
            // The backslash is dropped and the bracket goes out unescaped; the increment steps
            // over it. Both must lie in the same run.
            if (c == '\\' && k + 1 < end && (GetChar(k + 1) == '<' || GetChar(k + 1) == '>')) {
                out.Write(std::string(1, static_cast<char>(GetChar(++k))));
                continue;
            }
            // Browsers merge adjacent blanks, so each blank followed by another becomes a fixed
            // one: three blanks give two fixed and one plain.
            if (c == ' ' && k + 1 < length && GetChar(k + 1) == ' ') {
                out.Write("&nbsp;");
                continue;
            }
            out.Write(generator.EscapeChar(c));
        }
        if (kind != KindBody) {
            closeSpan();
            closeTable();
            closeParagraph();
            out.Write("<p>");
            state.paragraphOpen = true;
        }
        start = end;
    }
    closeSpan();
    closeTable();
    closeParagraph();
}
