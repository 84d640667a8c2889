#pragma once
// XmlMarkupReader: the cursor that cuts an XML text held in memory into pieces of markup
// (opening tags, texts, closing tags). Each document parse owns one, so parses on several
// threads do not share any state.
#include <cstddef>
#include <string_view>

#include "framework/base/sstring.h"

// What ReadMarkup and PeekKind found.
enum XmlMarkupKind : int {
    XmlMarkupNone = -1,      // nothing: the end of the text, or a piece that is not well formed
    XmlMarkupOpeningTag = 1, // "<name ...>"
    XmlMarkupText = 2,       // text up to the next "<"
    XmlMarkupClosingTag = 3, // "</name>"
};

class XmlMarkupReader {
public:
    // The longest token a piece holds; longer tags fail, longer texts go on in the next piece.
    static constexpr std::size_t kMaxToken = 65535;

    // A reader at the given position of the text; the text must outlive the reader.
    XmlMarkupReader(std::string_view text, std::size_t position);

    // Reads the next piece and moves past it: its kind, with its text (trailing blanks
    // removed) in `token`. XmlMarkupNone at the end, with fewer than three characters left, and
    // for a piece that is not well formed.
    XmlMarkupKind ReadMarkup(SString& token);
    // The kind of the next piece without moving: XmlMarkupNone at the end of the text.
    XmlMarkupKind PeekKind() const;

    // True once the position has reached the end of the text.
    bool AtEnd() const { return position >= text.size(); }
    // Moves to the end of the text, so that every later read answers XmlMarkupNone.
    void Stop() { position = text.size(); }

    // True for the blanks that may stand between markup: tab, line feed, carriage return, space.
    static bool IsBlank(char c) { return c == '\t' || c == '\n' || c == '\r' || c == ' '; }

private:
    // The position of the first character at or after `from` that is not a blank.
    std::size_t SkipBlanks(std::size_t from) const;
    // The tag piece whose "<" is at the position.
    XmlMarkupKind ReadTag(SString& token);
    // The text piece that starts at the position.
    XmlMarkupKind ReadText(SString& token);
    // The length of the text from `start` to `end` without its trailing blanks.
    std::size_t TrimmedLength(std::size_t start, std::size_t end) const;

    std::string_view text;
    std::size_t position;
};
