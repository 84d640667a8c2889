/*
 * Cuts the text into pieces with a single cursor, which ReadMarkup moves past blanks and then
 * hands to ReadTag or ReadText, depending on whether the next character is "<". Both fill the
 * token before they decide whether the piece is well formed, so a token can hold partial text next
 * to XmlMarkupNone. PeekKind judges by one or two characters without moving, so it can name a kind
 * for a piece that ReadMarkup then refuses.
 */
#include "app/core/xml/xmlmarkupreader.h"

#include <algorithm>

// Clamping keeps the position within the text, so the unsigned subtraction in ReadMarkup cannot
// wrap around.
XmlMarkupReader::XmlMarkupReader(std::string_view text, std::size_t position)
    : text(text), position(std::min(position, text.size())) {}

std::size_t XmlMarkupReader::SkipBlanks(std::size_t from) const {
    while (from < text.size() && IsBlank(text[from]))
        ++from;
    return from;
}

std::size_t XmlMarkupReader::TrimmedLength(std::size_t start, std::size_t end) const {
    while (end > start && IsBlank(text[end - 1]))
        --end;
    return end - start;
}

XmlMarkupKind XmlMarkupReader::ReadMarkup(SString& token) {
    token = SString();
    position = SkipBlanks(position);
    // The shortest complete tag, "<a>", has three characters.
    if (position >= text.size() || text.size() - position < 3)
        return XmlMarkupNone;
    return text[position] == '<' ? ReadTag(token) : ReadText(token);
}

XmlMarkupKind XmlMarkupReader::ReadTag(SString& token) {
    ++position;
    const bool closing = position < text.size() && text[position] == '/';
    if (closing)
        ++position;
    const std::size_t start = position;
    const std::size_t limit = std::min(text.size(), start + kMaxToken);
    while (position < limit && text[position] != '\n' && text[position] != '\r' &&
           text[position] != '>')
        ++position;
    const std::size_t length = TrimmedLength(start, position);
    token = SString(text.data() + start, 0, static_cast<unsigned>(length), true);
    // The scan also stops at a line break, at the end of the text and at kMaxToken characters; in
    // those cases no ">" stands here and the tag fails.
    if (position >= text.size() || text[position] != '>')
        return XmlMarkupNone;
    // A closing tag counts as one only when its ">" follows the name without blanks.
    const bool closedRightBehind = text[start + length] == '>';
    ++position;
    return closing && closedRightBehind ? XmlMarkupClosingTag : XmlMarkupOpeningTag;
}

XmlMarkupKind XmlMarkupReader::ReadText(SString& token) {
    const std::size_t start = position;
    const std::size_t limit = std::min(text.size(), start + kMaxToken);
    while (position < limit && text[position] != '<')
        ++position;
    const std::size_t length = TrimmedLength(start, position);
    token = SString(text.data() + start, 0, static_cast<unsigned>(length), true);
    // Text counts only when something follows it: in "abc" without a later "<" the token is
    // filled, but the answer is XmlMarkupNone.
    if (length == 0 || position >= text.size())
        return XmlMarkupNone;
    return XmlMarkupText;
}

XmlMarkupKind XmlMarkupReader::PeekKind() const {
    const std::size_t at = SkipBlanks(position);
    if (at >= text.size())
        return XmlMarkupNone;
    if (text[at] != '<')
        return XmlMarkupText;
    if (at + 1 < text.size() && text[at + 1] == '/')
        return XmlMarkupClosingTag;
    return XmlMarkupOpeningTag;
}
