/*
 * Builds HTML text by plain concatenation and prepares it for the clipboard. A page object gathers
 * body markup, BuildHtmlPage puts the outer tags around it, and WrapHtmlForClipboard then adds a
 * header holding offsets into the finished text. The html must therefore be complete before it is
 * wrapped, since a later change would shift those offsets. Escaping is a separate step: nothing
 * here applies it to markup, addresses or link texts on its own.
 */
#include "app/core/html/htmlpage.h"

#include <cstdio>

namespace {

// The clipboard header; with both offsets written its length is kClipboardHeaderLength.
constexpr const char* kClipboardHeader = "Version: 0.9\nStartHTML: -1\nEndHTML: -1\n"
                                         "StartFragment: %09u\nEndFragment: %09u\n";
// 39 characters for the first three lines, 25 for StartFragment and 23 for EndFragment, each
// offset counted as nine digits. A change to the header text needs a new sum here.
constexpr unsigned kClipboardHeaderLength = 87;
// The longest html that still gets a header: its offsets keep nine digits.
constexpr unsigned kLongestClipboardHtml = 9999899;

// Starts with a blank so that it can directly follow a tag name.
SString BgColorAttribute(const SString& color) {
    SString attribute(" bgcolor=\"");
    attribute += color;
    attribute += '"';
    return attribute;
}

} // namespace

void HtmlPage::SetDefaultBgColor() {
    backgroundColor = "#FEFDE8";
}

void HtmlPage::AppendTableStart(const SString& attributes) {
    content += "<table";
    if (backgroundColor.Len() > 0) {
        content += BgColorAttribute(backgroundColor);
        content += ' ';
    } else {
        content += ' ';
    }
    content += attributes;
    content += '>';
}

// Both arguments go in as markup, so plain text belongs through EscapeHtmlEntities first.
void HtmlPage::AppendLink(const SString& address, const SString& text) {
    content += "<a href=\"";
    content += address;
    content += "\">";
    content += text;
    content += "</a>";
}

SString BuildHtmlPage(const HtmlPage& page) {
    SString html("<html>\r\n<body");
    if (page.GetBgColor().Len() > 0)
        html += BgColorAttribute(page.GetBgColor());
    html += ">\r\n";
    html += page.GetContent();
    html += "\r\n</body>\r\n</html>\r\n";
    return html;
}

// Reads each source character once, so the '&' of an entity just written is not escaped again. A
// second call on the result would do so: "<" becomes "&lt;", then "&amp;lt;".
SString EscapeHtmlEntities(const SString& text) {
    SString escaped;
    for (unsigned at = 0; at < text.Len(); ++at) {
        switch (text[at]) {
        case '"':
            escaped += "&quot;";
            break;
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        default:
            escaped += text[at];
        }
    }
    return escaped;
}

SString WrapHtmlForClipboard(const SString& html) {
    // Pages of BuildHtmlPage write their tags in lower case, so the search ignores the case.
    const SString lower = html.Lower();
    // Only a bare tag matches; a page opening with "<html lang=...>" comes back without header.
    const unsigned start = lower.Search("<html>");
    const unsigned end = lower.Search("</html>");
    if (html.Len() > kLongestClipboardHtml || start == StringNotFound || end == StringNotFound)
        return html;
    char header[128];
    // The 7 is the length of "</html>", which puts the end offset just behind the tag. For
    // "<html></html>" start is 0 and end is 6, giving 87 and 100.
    std::snprintf(header, sizeof header, kClipboardHeader, kClipboardHeaderLength + start,
                  kClipboardHeaderLength + end + 7);
    SString wrapped(header);
    wrapped += html;
    return wrapped;
}
