/*
 * Copies a text fragment into other text, shows it as plain text, stores it and reads it back, and
 * builds one piece by piece. Characters and attributes are held side by side and must cover the
 * same length, so an insert into one is followed by an insert into the other. A link is a single
 * anchor byte among the characters, and its text is found by order alone: the second anchor takes
 * the second of the joined link texts. Write and Read share one layout, so a change to either
 * needs the same change in the other.
 */
#include "app/editor/textfragment.h"

#include "app/editor/cbuffer.h"

#include <string>

namespace {
constexpr std::uint8_t kAnchorByte = 4;
constexpr std::uint8_t kParagraphEndByte = 13;
constexpr std::uint8_t kLineFeedByte = 10;
// The version of the attribute section inside a stored fragment.
constexpr int kFragmentAttributeVersion = 310;

// The next link text from the joined texts at the offset: up to the next unescaped "#", with
// "//" read as "/" and "/#" as "#". Answers false when no text is left.
bool NextLinkText(const SString& texts, unsigned& at, std::string& out) {
    out.clear();
    // Only the end of the texts answers false. An empty text before a "#" answers true, so it
    // still uses up its anchor's turn.
    if (at >= texts.Len())
        return false;
    while (at < texts.Len()) {
        const char c = texts.GetStr()[at++];
        if (c == '#')
            return true;
        // A slash takes the next character as it is, whichever it is. A slash at the very end has
        // nothing to take and stands for itself.
        if (c == '/' && at < texts.Len())
            out.push_back(texts.GetStr()[at++]);
        else
            out.push_back(c);
    }
    return true;
}
} // namespace

TextFragment::TextFragment(const SString& plain) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(plain.GetStr());
    if (chars.Insert(0, bytes, plain.Len()))
        attributes.Insert(0, plain.Len(), attributes.GetTable().Intern(CTextStyle()), KindBody);
}

bool TextFragment::CopyRangeTo(CTextContainer& target, std::size_t index, std::size_t start,
                               std::size_t count, NewlineMode mode) const {
    // The start is tested first so that the subtraction cannot wrap below zero, and subtracting
    // avoids the overflow that start + count could have. Room is made last, so a refused range
    // leaves the target as it was.
    if (start > GetLength() || count > GetLength() - start || !target.InsertRoom(index, count))
        return false;
    for (std::size_t k = 0; k < count; ++k) {
        std::uint8_t c = chars[start + k];
        if (mode == NewlinesToLf && c == kParagraphEndByte)
            c = kLineFeedByte;
        else if (mode == NewlinesFromLf && c == kLineFeedByte)
            c = (k > 0 && chars[start + k - 1] == kParagraphEndByte) ? ' ' : kParagraphEndByte;
        target[index + k] = c;
    }
    return true;
}

SString TextFragment::ToPlainText() const {
    std::string out;
    // This offset runs on through the whole loop, which is what pairs the anchors with their texts
    // in order.
    unsigned textAt = 0;
    std::string linkText;
    for (std::size_t k = 0; k < GetLength(); ++k) {
        const std::uint8_t c = chars[k];
        if (c == kAnchorByte) {
            if (hasLinks && NextLinkText(linkTexts, textAt, linkText))
                out += linkText;
        } else if (c == kParagraphEndByte) {
            out += "\r\n";
            // The line feed belonging to this paragraph end is skipped, so 13 10 gives one line
            // end while 13 13 gives two.
            if (k + 1 < GetLength() && chars[k + 1] == kLineFeedByte)
                ++k;
        } else if (c == kLineFeedByte) {
            out += "\r\n";
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    return SString(out.c_str(), 0, static_cast<unsigned>(out.size()), true);
}

void TextFragment::Write(CBuffer& writer) const {
    attributes.Write(writer, 0, GetLength());
    writer.WriteBytes(chars.GetData(), GetLength());
    // Read decides by this byte whether a link section and link texts follow, so it is written
    // even when there are none.
    writer.WriteByte(hasLinks ? 1 : 0);
    if (!hasLinks)
        return;
    writer.WriteBytes(linkSection.data(), linkSection.size());
    writer.WriteString(linkTexts);
}

bool TextFragment::Read(CBuffer& reader) {
    // The attribute section stands before the characters it formats: read it over a copy and
    // fit it to the characters once they are known.
    CTextAttributes stored;
    // Reading goes through a second buffer, so the caller's reader stays where it was if anything
    // fails.
    CBuffer probe(reader.GetBytes().data(), reader.GetBytes().size());
    probe.SetPosition(reader.GetPosition());
    if (!stored.Read(probe, kFragmentAttributeVersion, 0, 0))
        return false;
    const std::size_t sectionEnd = probe.GetPosition();
    std::vector<std::uint8_t> text;
    probe.ReadBytes(text);
    if (probe.HasFailed() || !chars.Insert(0, text.data(), text.size()))
        return false;
    attributes = CTextAttributes();
    // The attributes need a run over the full text before the second pass, which then reads the
    // same section with the real length.
    if (!attributes.Insert(0, text.size(), 0, KindBody))
        return false;
    // This buffer ends where the first pass stopped, so the second pass cannot run on into the
    // characters.
    CBuffer again(reader.GetBytes().data(), sectionEnd);
    again.SetPosition(reader.GetPosition());
    attributes.Read(again, kFragmentAttributeVersion, 0, text.size());
    hasAttributes = true;
    hasLinks = probe.ReadByte() != 0;
    if (hasLinks) {
        probe.ReadBytes(linkSection);
        probe.ReadString(linkTexts);
    }
    if (probe.HasFailed())
        return false;
    // Only a fragment read in full moves the caller's reader, to the byte after it.
    reader.SetPosition(probe.GetPosition());
    return true;
}

std::size_t TextFragment::StoredSize() const {
    // The size comes from running Write itself, so it follows the stored layout without a separate
    // sum to keep in step.
    CBuffer counter(0);
    Write(counter);
    return counter.GetPosition();
}

TextBuilder::TextBuilder() {
    CTextStyle style;
    style.present = CTextStyle::HasAll;
    defaultStyle = attributes.GetTable().Intern(style);
    hasAttributes = true;
}

bool TextBuilder::Append(const SString& text) {
    return AppendStyled(text, defaultStyle);
}

bool TextBuilder::Append(const SString& text, const CTextStyle& style) {
    CTextStyle merged;
    // The style starts out complete and the given one is merged over it, so a caller may set just
    // the attributes that matter.
    merged.present = CTextStyle::HasAll;
    merged.Merge(style);
    return AppendStyled(text, attributes.GetTable().Intern(merged));
}

bool TextBuilder::AppendStyled(const SString& text, std::uint16_t style) {
    // The limit is checked before anything is inserted: a text that does not fit is refused whole,
    // never cut, and the builder keeps its content.
    if (GetLength() + text.Len() > kMaxLength)
        return false;
    const std::size_t at = GetLength();
    if (!chars.Insert(at, reinterpret_cast<const std::uint8_t*>(text.GetStr()), text.Len()))
        return false;
    return attributes.Insert(at, text.Len(), style, KindBody);
}
