#pragma once
// A stand-alone piece of rich text: characters, their attributes and, when it holds links, a
// copy of their link section and the texts the links show. It is the clipboard content of the
// editor, the contents of a pinned note and the body of a document.
//
// Stored form (inside a note link's data): the attribute section (see CTextAttributes); word
// length plus the characters; byte has-links; when set, word length plus the link section
// bytes, then word length plus the links' texts.
#include "app/editor/ctextattributes.h"
#include "app/editor/dynarray.h"
#include "framework/base/sstring.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class CBuffer;

class TextFragment {
public:
    // How CopyRangeTo treats line ends.
    enum NewlineMode {
        NewlinesAsIs = 0,   // bytes as they are
        NewlinesToLf = 1,   // 13 becomes 10
        NewlinesFromLf = 2, // 10 becomes 13, or a space right after a 13
    };

    // An empty fragment.
    TextFragment() = default;
    // A plain fragment of the string's bytes with the default style and no links.
    explicit TextFragment(const SString& plain);
    virtual ~TextFragment() = default;
    TextFragment(const TextFragment&) = default;
    TextFragment& operator=(const TextFragment&) = default;

    // The number of characters.
    std::size_t GetLength() const { return chars.GetLength(); }
    // Copies count characters from start into target at index under the newline mode; false
    // when the target refuses them.
    bool CopyRangeTo(CTextContainer& target, std::size_t index, std::size_t start,
                     std::size_t count, NewlineMode mode) const;
    // The characters with every anchor replaced by its link's text and every line end as
    // 13 10; anchors without a text are left out.
    SString ToPlainText() const;

    // Writes the stored form.
    void Write(CBuffer& writer) const;
    // Reads the stored form into an empty fragment; false when it runs past the data.
    bool Read(CBuffer& reader);
    // The byte count Write gives.
    std::size_t StoredSize() const;

    CTextContainer chars;
    CTextAttributes attributes;
    // False for a plain fragment: its characters take the style where they are inserted.
    bool hasAttributes = false;
    bool hasLinks = false;
    // The word 310 followed by the link section of the copied range.
    std::vector<std::uint8_t> linkSection;
    // The links' texts, each with "/" doubled and "#" as "/#", each followed by "#".
    SString linkTexts;
};

// A fragment that assembles report texts: strings appended with one default style (all ten
// properties: "Times New Roman", height 22, everything else 0).
class TextBuilder : public TextFragment {
public:
    // The most characters a builder holds.
    static constexpr std::size_t kMaxLength = 65520;

    TextBuilder();
    // Appends the string in the default style; false, and nothing added, when the result would
    // pass 65520 characters.
    bool Append(const SString& text);
    // Appends the string in the default style changed by the style's present properties (size,
    // bold, alignment, indent, ...); false as above.
    bool Append(const SString& text, const CTextStyle& style);

private:
    bool AppendStyled(const SString& text, std::uint16_t style);

    std::uint16_t defaultStyle = 0;
};
