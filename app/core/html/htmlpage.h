#pragma once
// HtmlPage and the HTML text helpers: a page builder that collects body text and wraps it into
// a whole page, escaping of the HTML special characters, and the header of the clipboard's
// "HTML Format" that copied games carry.
#include "framework/base/sstring.h"

// The body text of a page with an optional background colour.
class HtmlPage {
public:
    // Sets the background colour to the program's default, "#FEFDE8".
    void SetDefaultBgColor();
    // The background colour; empty for none.
    const SString& GetBgColor() const { return backgroundColor; }

    // Appends raw HTML to the body.
    void Append(const SString& html) { content += html; }
    // Appends "<table", the page's background colour when it has one, the attributes and ">".
    void AppendTableStart(const SString& attributes);
    // Appends a link to the address showing the text.
    void AppendLink(const SString& address, const SString& text);
    // The body collected so far.
    const SString& GetContent() const { return content; }

private:
    SString content;
    SString backgroundColor;
};

// The whole page: the html and body tags (with the background colour) around the content,
// every line ended by a carriage return and a line feed.
SString BuildHtmlPage(const HtmlPage& page);
// The text with '"', '&', '<' and '>' written as entities; all else unchanged.
SString EscapeHtmlEntities(const SString& text);
// The html behind the clipboard's "HTML Format" header, whose fragment runs from the opening
// html tag to the end of the closing one (tags found in any letter case). The html unchanged,
// without header, when a tag is missing or the html is longer than 9,999,899 characters.
SString WrapHtmlForClipboard(const SString& html);
