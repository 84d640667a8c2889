#include "app/editor/document/rztext.h"

#include "app/editor/cbuffer.h"
#include "app/editor/editorlinkmanager.h"

#include <algorithm>
#include <string>
#include <utility>

namespace {
// The version a fragment's kept link section carries.
constexpr std::uint16_t kFragmentLinkVersion = 310;
// The step of the tab positions of a style without tab stops.
constexpr int kDefaultTabStep = 50;
// The answer of NextTabStop past the last stop.
constexpr int kNoTabStop = 0x7FFF;

// A link's text as a fragment keeps it: "/" doubled, "#" as "/#", then "#".
std::string EscapedLinkText(const SString& text) {
    std::string out;
    for (unsigned k = 0; k < text.Len(); ++k) {
        const char c = text.GetStr()[k];
        if (c == '/' || c == '#')
            out.push_back('/');
        out.push_back(c);
    }
    out.push_back('#');
    return out;
}
} // namespace

bool RZText::Save(SString& charsOut, SString& formatOut) const {
    CBuffer counter(0);
    WriteFormat(counter, kLongVersion);
    const std::size_t measure = counter.GetPosition();
    if (measure > kMaxFormat)
        return false;
    const int version = measure <= 0xFFFE && GetLength() <= 0xFFFE ? kShortVersion : kLongVersion;
    CBuffer writer(measure);
    WriteFormat(writer, version);
    charsOut = SString(reinterpret_cast<const char*>(body.chars.GetData()), 0,
                       static_cast<unsigned>(GetLength()), true);
    formatOut = writer.ToString();
    return true;
}

void RZText::WriteFormat(CBuffer& buffer, int version) const {
    buffer.WriteWord(static_cast<std::uint16_t>(version));
    links.WriteSection(buffer, version, 0, GetLength(), buffer.HasMemory());
    body.attributes.WriteSection(buffer, 0, GetLength());
}

bool RZText::Load(const SString& chars, const SString& format, EditorLinkManager& linkContext) {
    if (GetLength() != 0 || !links.GetNodes().empty())
        return false;
    // Read into a scratch text so that a damaged format string leaves this one as it was.
    RZText scratch;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(chars.GetStr());
    // The characters go in raw: the stored runs give them their styles and kinds.
    if (chars.Len() > kMaxLength || !scratch.body.chars.Insert(0, bytes, chars.Len()) ||
        !scratch.body.attributes.Insert(0, chars.Len(), 0, KindBody))
        return false;
    scratch.body.hasAttributes = true;
    CBuffer reader(format);
    if (!scratch.ReadFormat(reader, 0, chars.Len(), linkContext))
        return false;
    body = std::move(scratch.body);
    links = std::move(scratch.links);
    return true;
}

bool RZText::ReadFormat(CBuffer& reader, std::size_t position, std::size_t count,
                        EditorLinkManager& linkContext) {
    const int version = reader.ReadWord();
    if (reader.HasFailed())
        return false;
    if (!links.ReadSection(reader, version, static_cast<std::int32_t>(position), linkContext,
                           false))
        return false;
    linkContext.SetMediaFlag(false);
    return body.attributes.ReadSection(reader, version, position, count);
}

void RZText::Clear() {
    body = TextFragment();
    links.Clear();
}

void RZText::ChooseStyle(std::size_t position, bool takeRightStyle, std::uint16_t& style,
                         std::uint16_t& kind) {
    StyleCursor sides;
    sides.Sync(body.attributes, position);
    if (takeRightStyle) {
        style = sides.hasRight ? sides.rightStyle
                               : body.attributes.GetTable().Intern(body.attributes.GetBase());
        kind = sides.hasRight && sides.rightKind != KindBody ? sides.leftKind
                                                             : std::uint16_t{KindBody};
        return;
    }
    if (sides.hasLeft) {
        style = sides.leftStyle;
        kind = sides.leftKind;
        return;
    }
    style = sides.hasRight ? sides.rightStyle
                           : body.attributes.GetTable().Intern(body.attributes.GetBase());
    kind = KindBody;
}

bool RZText::InsertChars(std::size_t position, const std::uint8_t* bytes, std::size_t count,
                         bool takeRightStyle, bool shiftLinks) {
    if (position > GetLength() || count > kMaxLength || GetLength() + count > kMaxLength)
        return false;
    std::uint16_t style = 0;
    std::uint16_t kind = 0;
    ChooseStyle(position, takeRightStyle, style, kind);
    if (!body.chars.Insert(position, bytes, count))
        return false;
    if (!body.attributes.Insert(position, count, style, kind)) {
        body.chars.Remove(position, count);
        return false;
    }
    body.hasAttributes = true;
    if (shiftLinks)
        links.Shift(static_cast<std::int32_t>(position), static_cast<std::int32_t>(count));
    return true;
}

void RZText::DeleteRange(std::size_t position, std::size_t count) {
    if (position >= GetLength())
        return;
    count = std::min(count, GetLength() - position);
    for (LinkAnchorList::Node& node : links.TakeRange(position, count))
        node.link->ReleaseFile();
    body.chars.Remove(position, count);
    body.attributes.Remove(position, count);
}

void RZText::CopyFragment(TextFragment& fragment, std::size_t start, std::size_t count) const {
    if (start > GetLength())
        return;
    count = std::min(count, GetLength() - start);
    fragment = TextFragment();
    body.CopyRangeTo(fragment.chars, 0, start, count, TextFragment::NewlinesToLf);
    for (std::size_t k = 0; k < count; ++k) {
        const TextStyle& style = body.attributes.FormattingStyle(start + k);
        const std::uint16_t kind = body.attributes.GetKind(start + k);
        const TextStyle* tableStyle =
            body.attributes.GetTable().Find(body.attributes.GetStyleIndex(start + k));
        const std::uint16_t index =
            fragment.attributes.GetTable().Intern(tableStyle ? *tableStyle : style);
        fragment.attributes.Insert(k, 1, index, kind);
    }
    fragment.hasAttributes = true;
    if (!links.HasLinkIn(start, count))
        return;
    for (std::size_t k = 0; k < count; ++k)
        if (fragment.chars[k] == kAnchor && !links.Find(static_cast<std::int32_t>(start + k + 1)))
            fragment.chars[k] = ' ';
    CBuffer counter(0);
    counter.WriteWord(kFragmentLinkVersion);
    links.WriteSection(counter, kFragmentLinkVersion, start, count);
    CBuffer writer(counter.GetPosition());
    writer.WriteWord(kFragmentLinkVersion);
    links.WriteSection(writer, kFragmentLinkVersion, start, count);
    fragment.linkSection = writer.GetBytes();
    std::string texts;
    for (const LinkAnchorList::Node& node : links.GetNodes())
        if (node.position > static_cast<std::int64_t>(start) &&
            node.position <= static_cast<std::int64_t>(start + count))
            texts += EscapedLinkText(node.link->GetText());
    fragment.linkTexts = SString(texts.c_str(), 0, static_cast<unsigned>(texts.size()), true);
    fragment.hasLinks = true;
}

bool RZText::InsertFragment(const TextFragment& fragment, std::size_t start, std::size_t count,
                            std::size_t position, EditorLinkManager& linkContext, bool remap) {
    if (start > fragment.GetLength() || count > fragment.GetLength() - start ||
        position > GetLength() || GetLength() + count > kMaxLength)
        return false;
    // The links go in first so that damaged ones refuse the whole insertion.
    LinkAnchorList added;
    if (fragment.hasLinks) {
        CBuffer reader(fragment.linkSection.data(), fragment.linkSection.size());
        const int version = reader.ReadWord();
        if (reader.HasFailed() ||
            !added.ReadSection(reader, version, static_cast<std::int32_t>(position), linkContext,
                               remap))
            return false;
    }
    std::uint16_t cursorStyle = 0;
    std::uint16_t cursorKind = 0;
    ChooseStyle(position, false, cursorStyle, cursorKind);
    if (!fragment.CopyRangeTo(body.chars, position, start, count, TextFragment::NewlinesFromLf))
        return false;
    if (!body.attributes.Insert(position, count, cursorStyle, cursorKind)) {
        body.chars.Remove(position, count);
        return false;
    }
    if (fragment.hasAttributes)
        for (std::size_t k = 0; k < count; ++k) {
            const TextStyle* style =
                fragment.attributes.GetTable().Find(fragment.attributes.GetStyleIndex(start + k));
            body.attributes.SetStyleIndex(
                position + k,
                body.attributes.GetTable().Intern(style ? *style : body.attributes.GetBase()));
            body.attributes.SetKind(position + k, fragment.attributes.GetKind(start + k));
        }
    body.hasAttributes = true;
    links.Shift(static_cast<std::int32_t>(position), static_cast<std::int32_t>(count));
    auto nodes = added.TakeRange(0, kMaxLength + 1);
    for (LinkAnchorList::Node& node : nodes)
        links.Add(node.position, std::move(node.link));
    return true;
}

int RZText::InsertLink(std::size_t position, std::unique_ptr<AHyperLink> link, bool ownParagraph) {
    std::uint8_t bytes[3] = {kAnchor, kParagraphEnd, 0};
    std::size_t count = 1;
    std::size_t anchorAt = position;
    if (ownParagraph) {
        const bool startsParagraph = position > 0 && (body.chars[position - 1] == kParagraphEnd ||
                                                      body.chars[position - 1] == kPageBreak);
        if (startsParagraph) {
            count = 2;
        } else {
            bytes[0] = kParagraphEnd;
            bytes[1] = kAnchor;
            bytes[2] = kParagraphEnd;
            count = 3;
            anchorAt = position + 1;
        }
    }
    // The limit is tested first, so a refused insertion leaves the links as they were.
    if (!InsertChars(position, bytes, count, false, true))
        return 0;
    links.Add(static_cast<std::int32_t>(anchorAt + 1), std::move(link));
    return static_cast<int>(count);
}

const TextStyle& RZText::StyleAt(std::size_t position) const {
    if (GetLength() == 0)
        return body.attributes.GetBase();
    return body.attributes.FormattingStyle(std::min(position, GetLength() - 1));
}

int RZText::NextTabStop(int x, std::size_t position) const {
    const TextStyle& style = StyleAt(position);
    if (style.tabs.empty())
        return x / kDefaultTabStep * kDefaultTabStep + kDefaultTabStep;
    for (std::uint16_t stop : style.tabs)
        if (stop > x)
            return stop;
    return kNoTabStop;
}

void RZText::NormaliseParagraphs() {
    std::size_t start = 0;
    while (start <= GetLength() && GetLength() > 0) {
        std::size_t end = start;
        while (end < GetLength() && body.chars[end] != kParagraphEnd &&
               body.chars[end] != kPageBreak)
            ++end;
        const std::uint16_t alignment = StyleAt(start).alignment;
        for (std::size_t k = start; k < end; ++k) {
            if (body.attributes.GetKind(k) != KindBody)
                continue;
            const TextStyle* own =
                body.attributes.GetTable().Find(body.attributes.GetStyleIndex(k));
            TextStyle style = own ? *own : body.attributes.GetBase();
            style.alignment = alignment;
            style.present |= TextStyle::HasAlignment;
            body.attributes.SetStyleIndex(k, body.attributes.GetTable().Intern(style));
        }
        if (end >= GetLength())
            break;
        start = end + 1;
    }
}
