/*
 * Keeps three things in step: the character bytes, their attributes, and the links, whose stored
 * position is the anchor's index plus one. An insertion checks the length limit, adds the
 * characters, then the attributes, then moves the links, and takes the characters out again when
 * the attributes refuse. Format data is written twice, first to count its bytes and then to fill a
 * buffer of that size, while loading builds a scratch text that replaces this one only on success.
 * Painting and hit testing read the lines built by the layout and measure on the borrowed device,
 * so an edit needs Layout or Relayout before them.
 */
#include "app/editor/document/rztext.h"

#include "app/editor/avivideo.h"
#include "app/editor/cbuffer.h"
#include "app/editor/ccaretformat.h"
#include "app/editor/editorlinkmanager.h"
#include "app/editor/filebasedlink.h"
#include "app/editor/linelink.h"
#include "framework/base/direntry.h"
#include "framework/draw/bitmap.h"
#include "framework/draw/outputdevice.h"
#include "platform/media/mediafilereader.h"
#include "platform/window/gdiobject.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

namespace {
// The version a fragment's kept link section carries.
constexpr std::uint16_t kFragmentLinkVersion = 310;
// The step of the tab positions of a style without tab stops.
constexpr int kDefaultTabStep = 50;
// The answer of NextTabStop past the last stop.
constexpr int kNoTabStop = 0x7FFF;
} // namespace

RZText::RZText() = default;

RZText::RZText(OutputDevice* device) : device(device) {}

// Defined here, where Bitmap is a complete type, because destroying the picture map deletes Bitmap
// objects that the header only declares.
RZText::~RZText() = default;

// Both outputs are assigned only after the size test, so a refused save leaves the caller's
// strings as they were.
bool RZText::Save(SString& charsOut, SString& formatOut) const {
    CBuffer counter(0);
    WriteFormat(counter, kLongVersion);
    const std::size_t measure = counter.GetPosition();
    if (measure > kMaxFormat)
        return false;
    // The short version needs both the format size and the character count to be at most 65534. A
    // text of 65535 characters is therefore written as 310 even when its format string is small.
    const int version = measure <= 0xFFFE && GetLength() <= 0xFFFE ? kShortVersion : kLongVersion;
    CBuffer writer(measure);
    WriteFormat(writer, version);
    charsOut = SString(reinterpret_cast<const char*>(body.chars.GetData()), 0,
                       static_cast<unsigned>(GetLength()), true);
    formatOut = writer.ToString();
    return true;
}

// The order written here, version word, links, attributes, is the order ReadFormat consumes, so
// the two must change together.
void RZText::WriteFormat(CBuffer& buffer, int version) const {
    buffer.WriteWord(static_cast<std::uint16_t>(version));
    links.Write(buffer, 0, GetLength(), buffer.HasMemory(), version);
    body.attributes.Write(buffer, 0, GetLength());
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
    // Reached only when both sections were read in full; characters, attributes and links change
    // over together, so no link is left without its text.
    body = std::move(scratch.body);
    links = std::move(scratch.links);
    return true;
}

// The caller must already have put count characters and their default attributes at position; the
// attribute section is then read over that range. The version word governs how both sections are
// decoded.
bool RZText::ReadFormat(CBuffer& reader, std::size_t position, std::size_t count,
                        EditorLinkManager& linkContext) {
    const int version = reader.ReadWord();
    if (reader.HasFailed())
        return false;
    if (!links.Read(reader, linkContext, version, static_cast<std::int32_t>(position), false))
        return false;
    linkContext.SetMediaFlag(false);
    return body.attributes.Read(reader, version, position, count);
}

void RZText::Clear() {
    body = TextFragment();
    pictures.clear();
    links.Clear();
}

bool RZText::InsertChars(std::size_t position, const std::uint8_t* bytes, std::size_t count,
                         bool takeRightStyle, bool shiftLinks) {
    // The count is tested alone first, so that a huge value cannot wrap the sum in the last test
    // and slip under the limit.
    if (position > GetLength() || count > kMaxLength || GetLength() + count > kMaxLength)
        return false;
    // The caret is built while the attributes still describe the text before the insertion, and it
    // is what InsertOrRemove works from.
    const CCaretFormat caret(body.attributes, position, 0);
    if (!body.chars.Insert(position, bytes, count))
        return false;
    if (!body.attributes.InsertOrRemove(caret, static_cast<std::ptrdiff_t>(count),
                                        takeRightStyle)) {
        // The characters are already in, so they come out again; otherwise there would be more
        // characters than attributes.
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
    // The count is cut to what follows the position, so a caller may pass a larger one to delete
    // to the end.
    count = std::min(count, GetLength() - position);
    // The links anchored on the deleted characters leave the text, each told so; the later
    // ones move back.
    const std::vector<CTextLinkList::Node>& nodes = links.GetNodes();
    // Runs from the back because Remove shortens the list being walked; going down, the indices
    // still to be visited stay valid.
    for (std::size_t k = nodes.size(); k-- > 0;) {
        const std::int64_t at = nodes[k].position;
        // The lower bound is exclusive and the upper inclusive because a link is stored one past
        // its anchor. Deleting 2 characters at 4 removes the links stored at 5 and 6, while the
        // one stored at 4 belongs to character 3 and stays.
        if (at > static_cast<std::int64_t>(position) &&
            at <= static_cast<std::int64_t>(position + count)) {
            // The picture goes first, while the link's address is still at hand. An entry left
            // behind could be found by a later link allocated at the same address.
            pictures.erase(nodes[k].link.get());
            links.Remove(nodes[k]);
        }
    }
    links.RemoveRange(position, count);
    body.chars.Remove(position, count);
    body.attributes.InsertOrRemove(CCaretFormat(body.attributes, position, 0),
                                   -static_cast<std::ptrdiff_t>(count), false);
}

// A start past the end leaves the fragment untouched; otherwise its old content is dropped and the
// count is cut to the text's end.
void RZText::CopyFragment(TextFragment& fragment, std::size_t start, std::size_t count) const {
    if (start > GetLength())
        return;
    count = std::min(count, GetLength() - start);
    fragment = TextFragment();
    body.CopyRangeTo(fragment.chars, 0, start, count, TextFragment::NewlinesToLf);
    fragment.hasAttributes = body.attributes.CopyRange(fragment.attributes, 0, start, count);
    if (!links.HasLinkIn(start, count))
        return;
    // With links in the range, an anchor byte that has no link becomes a space in the copy.
    // Character start + k is looked up at start + k + 1, the stored form.
    for (std::size_t k = 0; k < count; ++k)
        if (fragment.chars[k] == kAnchor && !links.FindAt(static_cast<std::int32_t>(start + k + 1)))
            fragment.chars[k] = ' ';
    // The first pass only counts, and its position gives the exact size for the second. Both must
    // write the same things, including the leading version word that InsertFragment reads back.
    CBuffer counter(0);
    counter.WriteWord(kFragmentLinkVersion);
    links.Write(counter, start, count, false, kFragmentLinkVersion);
    CBuffer writer(counter.GetPosition());
    writer.WriteWord(kFragmentLinkVersion);
    links.Write(writer, start, count, false, kFragmentLinkVersion);
    fragment.linkSection = writer.GetBytes();
    const std::string texts = links.Describe(start, count);
    fragment.linkTexts = SString(texts.c_str(), 0, static_cast<unsigned>(texts.size()), true);
    fragment.hasLinks = true;
}

bool RZText::InsertFragment(const TextFragment& fragment, std::size_t start, std::size_t count,
                            std::size_t position, EditorLinkManager& linkContext, bool remap) {
    // The count is compared with what remains after start, not added to it, so the test cannot
    // overflow.
    if (start > fragment.GetLength() || count > fragment.GetLength() - start ||
        position > GetLength() || GetLength() + count > kMaxLength)
        return false;
    // The links go in first so that damaged ones refuse the whole insertion. Inserted media
    // links that own their file copy it, so that the insertion owns its own files.
    CTextLinkList added;
    if (fragment.hasLinks) {
        CBuffer reader(fragment.linkSection.data(), fragment.linkSection.size());
        const int version = reader.ReadWord();
        // The manager is shared, so its copying setting is saved and put back before the result is
        // tested, on failure as well as success.
        const bool wasCopying = linkContext.IsCopyingFiles();
        linkContext.SetCopyingFiles(true);
        const bool read =
            !reader.HasFailed() &&
            added.Read(reader, linkContext, version, static_cast<std::int32_t>(position), remap);
        linkContext.SetCopyingFiles(wasCopying);
        if (!read)
            return false;
    }
    const CCaretFormat caret(body.attributes, position, 0);
    if (!fragment.CopyRangeTo(body.chars, position, start, count, TextFragment::NewlinesFromLf))
        return false;
    // A fragment without attributes takes the style before the cursor.
    const bool formatted =
        fragment.hasAttributes
            ? fragment.attributes.CopyRange(body.attributes, position, start, count)
            : body.attributes.InsertOrRemove(caret, static_cast<std::ptrdiff_t>(count), false);
    if (!formatted) {
        // The new links are still only in the local list here, so removing the characters is
        // enough to undo the insertion.
        body.chars.Remove(position, count);
        return false;
    }
    body.hasAttributes = true;
    // The existing links move before the new ones join them; in the other order the new links
    // would be shifted too. The new ones already have document positions, since reading them was
    // given the insertion position.
    links.Shift(static_cast<std::int32_t>(position), static_cast<std::int32_t>(count));
    auto nodes = added.RemoveRange(0, kMaxLength + 1);
    for (CTextLinkList::Node& node : nodes)
        links.Insert(node.position, std::move(node.link));
    return true;
}

// The link is owned by this call: when the characters are refused, 0 is returned and the link is
// destroyed.
int RZText::InsertLink(std::size_t position, std::unique_ptr<AHyperLink> link, bool ownParagraph) {
    std::uint8_t bytes[3] = {kAnchor, kParagraphEnd, 0};
    std::size_t count = 1;
    std::size_t anchorAt = position;
    if (ownParagraph) {
        // Testing for a position above 0 first keeps the look at the preceding character inside
        // the text. Position 0 takes the three-byte form.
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
    // The stored position is one past the anchor. For an own paragraph inserted at 10 in mid-line,
    // the bytes are 13, 4, 13, the anchor is at 11, the link is stored at 12 and the answer is 3.
    links.Insert(static_cast<std::int32_t>(anchorAt + 1), std::move(link));
    return static_cast<int>(count);
}

const CTextStyle& RZText::StyleAt(std::size_t position) const {
    if (GetLength() == 0)
        return body.attributes.GetBase();
    // The index is held to the last character, so the caret position at the end of the text gets a
    // style too.
    const CTextStyle* style = body.attributes.GetStyle(std::min(position, GetLength() - 1), false);
    return style ? *style : body.attributes.GetBase();
}

int RZText::NextTabStop(int x, std::size_t position) const {
    const CTextStyle& style = StyleAt(position);
    // The default step is strictly forward: x 120 gives 150, and x 100, already on a stop, gives
    // 150 as well. With own stops the first one in list order that exceeds x wins.
    if (style.tabs.empty())
        return x / kDefaultTabStep * kDefaultTabStep + kDefaultTabStep;
    for (std::int16_t stop : style.tabs)
        if (stop > x)
            return stop;
    return kNoTabStop;
}

// Walks the text paragraph by paragraph. The ending byte itself keeps its own alignment, and so do
// characters whose kind is not KindBody.
void RZText::NormaliseParagraphs() {
    std::size_t start = 0;
    while (start <= GetLength() && GetLength() > 0) {
        std::size_t end = start;
        while (end < GetLength() && body.chars[end] != kParagraphEnd &&
               body.chars[end] != kPageBreak)
            ++end;
        const std::int32_t alignment = StyleAt(start).alignment;
        for (std::size_t k = start; k < end; ++k) {
            if (body.attributes.GetKind(k) != KindBody)
                continue;
            const CTextStyle* own =
                body.attributes.GetTable().Find(body.attributes.GetStyleIndex(k));
            // Works on a copy because other characters may share the table entry; the changed
            // style gets its own index through Intern.
            CTextStyle style = own ? *own : body.attributes.GetBase();
            style.alignment = alignment;
            style.present |= CTextStyle::HasAlignment;
            body.attributes.SetStyleIndex(k, body.attributes.GetTable().Intern(style));
        }
        if (end >= GetLength())
            break;
        start = end + 1;
    }
}

// Cached fonts were measured on the previous device and would give wrong widths on the new one.
// The lines stay as they are until the next Layout.
void RZText::SetDevice(OutputDevice* value) {
    device = value;
    fonts.Clear();
}

void RZText::Layout() {
    if (device != nullptr)
        layout.Layout(*this, *device, fonts);
}

void RZText::Relayout(std::size_t position, std::ptrdiff_t delta) {
    if (device != nullptr)
        layout.Update(*this, *device, fonts, position, delta);
}

// The area is compared in document coordinates, and the offsets are added only for drawing.
// Stopping at the first line below the area relies on the lines running from top to bottom.
void RZText::Paint(OutputDevice& target, const CRectangle& area, int offsetX, int offsetY) {
    if (device == nullptr)
        return;
    const std::vector<CTextLine>& lines = layout.GetLines();
    std::size_t start = 0;
    // The running start must grow by a line's count before n moves on, and it does so for skipped
    // lines too, as the step also runs on continue.
    for (std::size_t n = 0; n < lines.size(); start += lines[n].count, ++n) {
        const CTextLine& line = lines[n];
        if (line.lastLine || line.top > area.Bottom())
            break;
        if (line.Bottom() < area.Top())
            continue;
        // Positions come from the measuring device even when the target is another, so a printout
        // keeps the line breaks and spacing of the layout.
        const std::vector<int> xs = layout.CharXPositions(*this, *device, fonts, n);
        const int baseline = offsetY + line.top + line.ascent;
        const std::size_t drawn = line.count - line.trailing;
        std::size_t k = 0;
        while (k < drawn) {
            const std::size_t at = start + k;
            const std::uint8_t c = GetChar(at);
            if (c == kTab) {
                ++k;
                continue;
            }
            const FontWidthCache::Entry& font = UseFont(target, StyleAt(at));
            if (c == kAnchor) {
                PaintAnchor(target, at, offsetX + xs[k], baseline, font, line);
                ++k;
                continue;
            }
            // A run extends while style index and kind stay equal and no tab or anchor comes. In
            // "ab", tab, "cd" the runs are drawn at the x of characters 0 and 3, and the tab is
            // only the gap between.
            std::size_t run = 1;
            while (k + run < drawn && GetChar(at + run) != kTab && GetChar(at + run) != kAnchor &&
                   body.attributes.GetStyleIndex(at + run) == body.attributes.GetStyleIndex(at) &&
                   body.attributes.GetKind(at + run) == body.attributes.GetKind(at))
                ++run;
            const SString bytes(reinterpret_cast<const char*>(body.chars.GetData()),
                                static_cast<unsigned>(at), static_cast<unsigned>(run), true);
            // Taking off the font's ascent puts mixed sizes on one baseline: next to a font with
            // ascent 20, one with ascent 12 starts 8 units lower.
            target.DrawTextA(Point(offsetX + xs[k], baseline - font.ascent), bytes, 0,
                             static_cast<unsigned>(run));
            k += run;
        }
    }
}

// Needs a device, as the font is always selected there for its measures; callers return early
// without one.
const FontWidthCache::Entry& RZText::UseFont(OutputDevice& target, const CTextStyle& style) {
    const FontWidthCache::Entry& entry = fonts.Select(*device, style);
    // Printing draws on another device than the one that measured.
    if (&target != device)
        target.ChangeFont(entry.font);
    return entry;
}

void RZText::PaintAnchor(OutputDevice& target, std::size_t at, int x, int baseline,
                         const FontWidthCache::Entry& font, const CTextLine& line) {
    const AHyperLink* link = LinkAt(static_cast<std::int32_t>(at + 1));
    if (link == nullptr)
        return;
    if (link->GetDisplayKind() == AHyperLink::DisplayText) {
        CTextStyle shown = font.style;
        shown.underline = true;
        // Without the HasRgb bit GetColor would ignore the channels set below and use the palette
        // colour.
        shown.present |= CTextStyle::HasRgb | CTextStyle::HasUnderline;
        const bool visited = link->IsVisited();
        // The channels are in the 16-bit scale.
        shown.red = visited ? 0x6300 : 0xB700;
        shown.green = visited ? 0x7100 : 0x0800;
        shown.blue = visited ? 0x7800 : 0x0100;
        const FontWidthCache::Entry& linkFont = UseFont(target, shown);
        const SString text = link->GetText();
        target.DrawTextA(Point(x, baseline - linkFont.ascent), text, 0, text.Len());
        UseFont(target, font.style);
        return;
    }
    if (link->GetDisplayKind() == AHyperLink::DisplayRule) {
        const auto* rule = dynamic_cast<const LineLink*>(link);
        if (rule == nullptr)
            return;
        // The bracket at the end comes to the vertical paint offset, since the baseline is offset
        // plus top plus ascent. With top 100, spaces 6 and 6, thickness 2 and offset 30, y is 100
        // + 7 + 30 = 137.
        const int y = line.top + (rule->space1 + rule->space2 + rule->thickness) / 2 +
                      (baseline - line.top - line.ascent);
        target.ChangePen(
            Pen(Color(static_cast<unsigned long>(rule->red | rule->green << 8 | rule->blue << 16)),
                static_cast<std::int16_t>(rule->thickness), 0));
        const int left = x - line.x + rule->leftIndent;
        target.DrawLine(Point(left, y), Point(layout.GetWidth() - rule->rightIndent, y));
        return;
    }
    if (const Bitmap* picture = PictureOf(*link)) {
        const Size size = picture->GetSize();
        // The picture stands on the baseline like a letter, its top a full picture height above
        // it.
        target.DrawBitmap(Point(x, baseline - size.Height()), size, *picture);
    }
}

namespace {

// The first picture of the video file (the program's placeholder picture when it has none) as
// a bitmap; an empty bitmap when neither can be read.
std::unique_ptr<Bitmap> VideoPicture(const SString& path) {
    plat::MediaFrame frame;
    AviVideo::GetAviThumbnail(path, frame);
    // Rows of a 24-bit DIB are padded to a multiple of 4 bytes, so a frame 5 wide takes 16 bytes a
    // row, not 15, and 4 rows need 64.
    const std::int64_t rowBytes = plat::DIBRowBytes(frame.width, 24);
    // The dimensions are tested before the multiplication, so the size compared is a product of
    // positive numbers. An empty bitmap is returned instead of null because PictureOf asks the
    // result for its size.
    if (frame.width <= 0 || frame.height <= 0 || rowBytes <= 0 ||
        frame.rows.size() < static_cast<std::size_t>(rowBytes) * frame.height)
        return std::make_unique<Bitmap>();
    plat::BITMAPINFOHEADER header;
    header.biWidth = frame.width;
    header.biHeight = frame.height;
    header.biBitCount = 24;
    header.biSizeImage = static_cast<std::uint32_t>(rowBytes * frame.height);
    const plat::HBITMAP handle =
        plat::CreateDIBitmap(header, nullptr, frame.rows.data(), frame.rows.size());
    if (handle == nullptr)
        return std::make_unique<Bitmap>();
    auto picture = std::make_unique<Bitmap>(handle);
    plat::DeleteObject(handle);
    return picture;
}

} // namespace

// The returned picture belongs to the link or to this text's cache, not to the caller; a cached
// one lasts until DeleteRange removes its link or Clear empties the cache.
const Bitmap* RZText::PictureOf(const AHyperLink& link) const {
    // A diagram keeps its own picture.
    if (const Bitmap* own = link.PeekBitmap())
        return own;
    const auto* media = dynamic_cast<const FileBasedLink*>(&link);
    if (media == nullptr)
        return nullptr;
    // A sound shows the speaker symbol once it was read with its file; an audio stream always.
    // A video shows its first picture, which the user activates to play it.
    const int kind = media->GetFileKind();
    const bool speaker = kind == FileBasedLink::FileAudioStream ||
                         (kind == FileBasedLink::FileAudio && media->GetPath().Len() != 0);
    const bool video = kind == FileBasedLink::FileVideo && media->GetPath().Len() != 0;
    if (!speaker && !video && (kind != FileBasedLink::FilePicture || media->GetPath().Len() == 0))
        return nullptr;
    // Links that show no picture have returned by now, so they get no entry. A new entry is null
    // and is filled at once below; a failed load stays as an empty bitmap, so later paints do not
    // try the file again.
    auto& picture = pictures[&link];
    if (!picture && speaker) {
        picture = std::make_unique<Bitmap>(kSpeakerSymbol);
    } else if (!picture && video) {
        picture = VideoPicture(media->GetPath());
    } else if (!picture) {
        picture = std::make_unique<Bitmap>();
        if (picture->Load(DirEntry(media->GetPath())) != ERR_NONE)
            picture = std::make_unique<Bitmap>(); // an empty picture: nothing to show
    }
    return picture->GetSize().Width() > 0 ? picture.get() : nullptr;
}

std::size_t RZText::PositionAt(int x, int y) {
    if (device == nullptr)
        return 0;
    const std::size_t line = layout.LineAtY(y);
    const std::vector<int> xs = layout.CharXPositions(*this, *device, fonts, line);
    const std::size_t start = layout.StartOf(line);
    const CTextLine& l = layout.GetLines()[line];
    // Trailing characters are left out, so a point far to the right gives the boundary before them
    // rather than the next line's start.
    const std::size_t last = l.count - l.trailing;
    std::size_t best = 0;
    // The strict comparison keeps the earlier boundary on a tie: with boundaries at 0, 10 and 20,
    // x 15 selects the one at 10.
    for (std::size_t k = 1; k <= last && k < xs.size(); ++k)
        if (std::abs(xs[k] - x) < std::abs(xs[best] - x))
            best = k;
    return std::min(start + best, GetLength());
}

int RZText::XOfPosition(std::size_t position, std::size_t& line) {
    // The line is set even without a device, when the returned x is 0.
    line = layout.LineOf(position);
    if (device == nullptr)
        return 0;
    const std::vector<int> xs = layout.CharXPositions(*this, *device, fonts, line);
    // Subtracting the smaller of the two keeps the unsigned result from wrapping when the position
    // lies before the line's start. Past the last boundary, the last x is returned.
    const std::size_t offset = position - std::min(position, layout.StartOf(line));
    return offset < xs.size() ? xs[offset] : (xs.empty() ? 0 : xs.back());
}
