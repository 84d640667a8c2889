#pragma once
// RZText: the rich-text document behind the editor and the database texts. It holds 8-bit
// characters, a style and a paragraph kind for each, and the links anchored at single
// characters, and stores itself as two strings: the characters and a format string.
//
// Control bytes: 13 paragraph end, 5 page break, 4 link anchor, 9 tab.
//
// Format string (little-endian): word version (300, or 310 with long positions), the link
// section (see CTextLinkList), then the attribute section (see CTextAttributes).
#include "app/editor/ctextlinklist.h"
#include "app/editor/document/textlayout.h"
#include "app/editor/textfragment.h"
#include "framework/base/sstring.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

class Bitmap;
class CBuffer;
class CRectangle;
class EditorLinkManager;
class HtmlGenerator;
class HtmlOutput;
class OutputDevice;

class RZText {
public:
    // The most characters a text holds.
    static constexpr std::size_t kMaxLength = 0x3FFEF;
    // The longest format string a text saves.
    static constexpr std::size_t kMaxFormat = 0x3FFFF;
    // The versions the writer chooses between.
    static constexpr int kShortVersion = 300;
    static constexpr int kLongVersion = 310;

    // Control bytes of the characters.
    static constexpr std::uint8_t kParagraphEnd = 13;
    static constexpr std::uint8_t kPageBreak = 5;
    static constexpr std::uint8_t kAnchor = 4;
    static constexpr std::uint8_t kTab = 9;
    // The program's picture of a sound.
    static constexpr unsigned kSpeakerSymbol = 254;

    // An empty text: no characters, no links, the default base and heading styles.
    RZText();
    // An empty text measured on the device (borrowed).
    explicit RZText(OutputDevice* device);
    RZText(const RZText&) = delete;
    RZText& operator=(const RZText&) = delete;
    virtual ~RZText();

    // The number of characters.
    std::size_t GetLength() const { return body.GetLength(); }
    // The character at the index.
    std::uint8_t GetChar(std::size_t index) const { return body.chars[index]; }
    // The body: characters and attributes.
    const TextFragment& GetBody() const { return body; }
    // The links.
    const CTextLinkList& GetLinks() const { return links; }

    // Writes the characters and the format string; false, and nothing written, when the
    // format string would pass 0x3FFFF bytes.
    bool Save(SString& charsOut, SString& formatOut) const;
    // Writes the format string at the version; a buffer without memory only counts.
    void WriteFormat(CBuffer& buffer, int version) const;
    // Loads the two strings into the empty text, every link made by the manager. False, and
    // the text unchanged, when the format string is damaged or runs short, or the text is not
    // empty.
    bool Load(const SString& chars, const SString& format, EditorLinkManager& linkContext);
    // Empties the text back to its state at construction.
    void Clear();

    // Inserts count bytes at the position (see the class comment for their style); with
    // shiftLinks the links at or after the position move. False, and no change, past the
    // length limit.
    bool InsertChars(std::size_t position, const std::uint8_t* bytes, std::size_t count,
                     bool takeRightStyle, bool shiftLinks);
    // Removes count characters at the position; the links anchored on them are deleted.
    void DeleteRange(std::size_t position, std::size_t count);
    // Fills the empty fragment with a copy of the range, its links as a stored link section.
    void CopyFragment(TextFragment& fragment, std::size_t start, std::size_t count) const;
    // Inserts count characters of the fragment from start at the position, its links made by
    // the manager (with remap the owning media kinds become their aliases). False, and no
    // change, past the length limit or when the fragment's links are damaged.
    bool InsertFragment(const TextFragment& fragment, std::size_t start, std::size_t count,
                        std::size_t position, EditorLinkManager& linkContext, bool remap);
    // Inserts the link's anchor at the position, as its own paragraph when asked; answers the
    // characters inserted (1 to 3), 0 when the text refused them.
    int InsertLink(std::size_t position, std::unique_ptr<AHyperLink> link, bool ownParagraph);
    // The first link at the stored position (anchor index plus one), or null.
    AHyperLink* LinkAt(std::int32_t position) const { return links.FindAt(position); }
    // The style that formats the character at the position (the last one's at the end; the
    // base style in an empty text).
    const CTextStyle& StyleAt(std::size_t position) const;
    // The next tab stop after x for the style at the position: the next multiple of 50
    // without stops, else the first stop greater than x, else 0x7FFF.
    int NextTabStop(int x, std::size_t position) const;
    // Gives every character of a paragraph the alignment of the paragraph's first character.
    void NormaliseParagraphs();

    // ---- HTML ----
    // The pass before the text is written as HTML: the generator learns the font sizes of
    // the text's runs and every link collects what the page needs; then the paragraphs are
    // normalised.
    void PrepareHtml(HtmlGenerator& generator);
    // Writes the whole page: head with the style sheet and the title, body, foot.
    bool WriteHtmlPage(HtmlGenerator& generator, HtmlOutput& out, const SString& title);
    // Writes the body: paragraphs, a span per style run, tables for tab-separated lines, the
    // anchors the generator placed and the links' HTML. Nothing for an empty text.
    void WriteHtmlBody(HtmlOutput& out, HtmlGenerator& generator);

    // ---- Layout and painting ----
    // Sets the device the text is measured on (borrowed; null for none) and forgets the
    // measured fonts.
    void SetDevice(OutputDevice* value);
    // Sets the page width; every line is laid out again by the next Layout.
    void SetLayoutWidth(int width) { layout.SetWidth(width); }
    // Lays the text out on the device; nothing without one.
    void Layout();
    // Lays out again after an edit at the position that inserted (delta > 0) or removed
    // (delta < 0) characters; only the lines the edit touched are laid out.
    void Relayout(std::size_t position, std::ptrdiff_t delta);
    // The lines.
    const TextLayout& GetLayout() const { return layout; }
    // The height of the laid-out text.
    int TextHeight() const { return layout.TextHeight(); }
    // Where a printed page from top with the height ends; -1 when the rest fits.
    int PageEnd(int top, int height) const { return layout.PageEnd(*this, top, height); }
    // Draws the lines that meet the rectangle (document coordinates) on the device with the
    // document's origin at (offsetX, offsetY).
    void Paint(OutputDevice& target, const CRectangle& area, int offsetX, int offsetY);
    // The picture a link shows: a diagram's own; for a media link, made on first use: a
    // picture link's file (null when it does not load), the speaker symbol for a sound read
    // with its file and for an audio stream, a video's first picture (the placeholder picture
    // when it has none); null for other links.
    const Bitmap* PictureOf(const AHyperLink& link) const;
    // The character boundary nearest the point (document coordinates).
    std::size_t PositionAt(int x, int y);
    // The x of the boundary at the position and its line's index.
    int XOfPosition(std::size_t position, std::size_t& line);

private:
    // Selects the style's font for measuring and on the target.
    const FontWidthCache::Entry& UseFont(OutputDevice& target, const CTextStyle& style);
    // Draws the link of the anchor at the index.
    void PaintAnchor(OutputDevice& target, std::size_t at, int x, int baseline,
                     const FontWidthCache::Entry& font, const CTextLine& line);
    // Reads the version, links and attributes of a format string over the characters at
    // position; false when damaged.
    bool ReadFormat(CBuffer& reader, std::size_t position, std::size_t count,
                    EditorLinkManager& linkContext);

    TextFragment body;
    CTextLinkList links;
    OutputDevice* device = nullptr;
    // The pictures of the media links, by link, made on first use.
    mutable std::map<const AHyperLink*, std::unique_ptr<Bitmap>> pictures;
    TextLayout layout;
    FontWidthCache fonts;
};
