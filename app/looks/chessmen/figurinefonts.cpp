/*
 * Draws and measures text in which some bytes stand for chess figurines and come from a second
 * font. SetFont or SetFontStyles derives six styles, SetFonts turns each into a text font and a
 * figurine font with baseline offsets, and SelectFont makes one pair current. DrawText and
 * MeasureText first decide whether the text needs transcription, then split it into segments and
 * runs, each handled with the fitting font. The device's selected font is shared state that nearly
 * every step changes, so a step selects its font before using it. Without a device nothing is
 * drawn and texts measure zero.
 */
#include "app/looks/chessmen/figurinefonts.h"

#include "app/settings/chessparams.h"
#include "app/settings/layoutparams.h"
#include "app/settings/settingssets.h"
#include "framework/base/charset.h"
#include "framework/base/ustring.h"
#include "framework/base/zwbasedata.h"
#include "framework/draw/outputdevice.h"
#include "platform/system/codepage.h"
#include "platform/system/programtext.h"

#include <algorithm>
#include <cmath>

namespace {

// The figurine bytes of the standard table as (first, last) ranges.
struct FigurineByteRange {
    // Both ends belong to the range, so {0xA2, 0xA7} marks six bytes.
    unsigned char first;
    unsigned char last;
};
constexpr FigurineByteRange kStandardFigurineBytes[] = {
    {0x81, 0x87}, {0x89, 0x89}, {0x8B, 0x8B}, {0x91, 0x95}, {0x99, 0x99}, {0x9B, 0x9B},
    {0x9E, 0x9E}, {0xA2, 0xA7}, {0xA9, 0xAF}, {0xB0, 0xB3}, {0xB5, 0xB5}, {0xB9, 0xBC},
    {0xBE, 0xBE}, {0xD7, 0xD7}, {0xDE, 0xDE}, {0xF7, 0xF7}, {0xFE, 0xFE}};
// Letters of the Cyrillic code pages that the standard table marks.
constexpr unsigned char kCyrillicLetters[] = {0xD7, 0xDE, 0xF7, 0xFE};

// The byte that is always drawn alone, as its own 16-bit code, so no code page changes it.
constexpr unsigned char kMateByte = 0x9E;
// The program's figurine fonts hold each figurine byte's glyph also at this base plus the
// byte (as symbol fonts do): figurine runs are drawn through those codes, because the code
// page would turn some bytes into characters that text layout hides (0xAD, the soft hyphen).
constexpr char16_t kFigurineCodeBase = 0xF000;
// Weights of the derived styles.
constexpr std::int16_t kFigurinePlainWeight = 400;
// SetFont uses this weight for slots 1 and 5, while SetFontStyles gives them the heavier one
// below.
constexpr std::int16_t kFigurineScreenBold = 560;
constexpr std::int16_t kFigurinePrintBold = 700;
// The text and figurine fonts before the owner sets its own.
constexpr int kFigurineFontsHeight = 16;
// The default of the chess settings' figurine face.
constexpr const char* kDefaultFigurineFace = "Ardenix Figurine";
// Code pages whose tables leave D7, DE, F7 and FE to the Cyrillic letters.
constexpr unsigned kFigurineCyrillicCodePage = 1251;
constexpr unsigned kFigurineCyrillicIsoCodePage = 28595;
// A transcribed run needs at least this many letters; a segment more bytes than this.
constexpr int kTranscriptionLetters = 4;
constexpr unsigned kShortestSegment = 3;

std::array<std::uint8_t, 256> MakeFigurineTable(bool cyrillic) {
    std::array<std::uint8_t, 256> table{};
    // The counter is wider than a byte, so the loop would end even for a range that reaches 0xFF.
    for (const FigurineByteRange& range : kStandardFigurineBytes)
        for (unsigned b = range.first; b <= range.last; ++b)
            table[b] = 1;
    // Must follow the ranges, which have just marked these four bytes.
    if (cyrillic)
        for (unsigned char letter : kCyrillicLetters)
            table[letter] = 0;
    return table;
}

// FigurineCharTable keeps a bare pointer to this data, so the table has to be static and outlive
// every such object.
const std::array<std::uint8_t, 256>& StandardFigurineTable() {
    static const std::array<std::uint8_t, 256> table = MakeFigurineTable(false);
    return table;
}

const std::array<std::uint8_t, 256>& CyrillicFigurineTable() {
    static const std::array<std::uint8_t, 256> table = MakeFigurineTable(true);
    return table;
}

// The 16-bit text of a figurine run.
UString FigurineCodes(const SString& text, unsigned start, unsigned count) {
    // Byte 0xA2 becomes 0xF0A2, while 0x9E stays 0x009E. The caller must have clamped the range to
    // the text.
    std::u16string codes;
    for (unsigned i = start; i < start + count; ++i) {
        // Where plain char is signed, bytes from 0x80 up are negative and would spoil the sum with
        // the code base.
        const auto byte = static_cast<unsigned char>(text[i]);
        codes.push_back(byte == kMateByte ? char16_t(kMateByte)
                                          : static_cast<char16_t>(kFigurineCodeBase + byte));
    }
    // No code in the run can be zero, so the terminated string carries all of it.
    return UString(codes.c_str());
}

bool FigurineWindowColoursOn() {
    // Without layout settings the switch counts as off.
    const LayoutParams* layout = GetLayoutSettings();
    return layout != nullptr && layout->windowColors;
}

bool FigurineHighQualityOn() {
    const LayoutParams* layout = GetLayoutSettings();
    return layout != nullptr && layout->highQualityText;
}

Color FigurineAnnotationColour() {
    // Without chess settings a fixed colour stands in, so fonts can be set up before the settings
    // exist.
    const ChessParams* chess = GetChessSettings();
    return chess != nullptr ? chess->AnnoClr : Color(ColorDarkBlue);
}

Color FigurineVariationColour() {
    const ChessParams* chess = GetChessSettings();
    return chess != nullptr ? chess->VarsClr : Color(ColorBlack);
}

// The companion text face of a figurine face.
SString CompanionTextFace(const SString& figurineFace) {
    // The search ignores case and takes the first hit: a face with "time" in its name gets Times
    // New Roman even if "letter" occurs in it too. The default figurine face matches neither and
    // gets Arial.
    const SString lower = figurineFace.Lower();
    if (lower.Search("time") != StringNotFound)
        return SString("Times New Roman");
    if (lower.Search("letter") != StringNotFound || lower.Search("courier") != StringNotFound)
        return SString("Courier New");
    return SString("Arial");
}

Font FontWithFace(const Font& font, const SString& face) {
    Font copy = font;
    copy.SetName(face);
    return copy;
}

int FontAscent(OutputDevice& device, const Font& font) {
    // The device keeps this font selected afterwards; SetFonts selects the text font again once
    // all ascents are known.
    device.ChangeFont(font);
    return device.GetFontMetric().ascent;
}

const TranscriptData* ActiveTranscription() {
    const ZWBaseData* data = GetPZWBaseData();
    // Three things can turn transcription off: no base data, no transcript data, or a transcript
    // that is switched off. All of them come out as null, the one case callers have to test.
    const TranscriptData* transcript = data != nullptr ? data->GetTranscriptData() : nullptr;
    return transcript != nullptr && transcript->IsTranscript() ? transcript : nullptr;
}

// Bytes that may stand inside a transcribed segment without being letters: digits, blanks
// and punctuation.
bool IsTranscriptionNeutralByte(unsigned char c) {
    // The ranges stop short of 94-96 and 126, so a byte such as the underscore (95) ends a segment
    // unless the transcript itself takes it.
    return (c >= 32 && c <= 64) || (c >= 91 && c <= 93) || (c >= 123 && c <= 125);
}

} // namespace

// --- FigurineCharTable ---

FigurineCharTable::FigurineCharTable() : table(StandardFigurineTable().data()) {}

FigurineCharTable FigurineCharTable::Standard() {
    return FigurineCharTable(StandardFigurineTable().data());
}

FigurineCharTable FigurineCharTable::Cyrillic() {
    return FigurineCharTable(CyrillicFigurineTable().data());
}

namespace {

// The bytes from i that form one character: a well-formed UTF-8 sequence is one letter of text,
// never a figurine, whatever codes its bytes have; any other byte stands alone.
unsigned CharacterBytes(const SString& text, unsigned i) {
    const std::size_t length =
        plat::Utf8SequenceLength(std::string_view(text.GetStr(), text.Len()), i);
    // Never less than one, because the loops over a text advance by this value and would otherwise
    // stand still.
    return length > 1 ? static_cast<unsigned>(length) : 1u;
}

} // namespace

bool ContainsFigurine(const SString& text) {
    // Uses the standard table whatever table a FigurineFonts object has, so on a Cyrillic code
    // page it can report a byte that such an object draws as a letter.
    const FigurineCharTable table = FigurineCharTable::Standard();
    for (unsigned i = 0; i < text.Len(); i += CharacterBytes(text, i))
        if (CharacterBytes(text, i) == 1 && table.IsFigurine(static_cast<unsigned char>(text[i])))
            return true;
    return false;
}

SString GetFigurineFace() {
    const ChessParams* chess = GetChessSettings();
    // An empty face name in the settings counts as not set.
    return chess != nullptr && chess->figurineFace.Len() > 0 ? chess->figurineFace
                                                             : SString(kDefaultFigurineFace);
}

// --- FigurineFonts ---

FigurineFonts::FigurineFonts(OutputDevice* device) : device(device) {
    const Font text(SString("Arial"), kFigurineFontsHeight);
    const Font figurine(GetFigurineFace(), kFigurineFontsHeight);
    // Every slot gets a usable font at once, so SelectFont works even before SetFont is called.
    textFonts.fill(text);
    figurineFonts.fill(figurine);
    textFont = savedTextFont = text;
    figurineFont = savedFigurineFont = figurine;
}

void FigurineFonts::UseCyrillicTable() {
    // On any other code page the present table stays. The change reaches this object's run
    // splitting and transcription test.
    const unsigned codePage = plat::GetACP();
    if (codePage == kFigurineCyrillicCodePage || codePage == kFigurineCyrillicIsoCodePage)
        charTable = FigurineCharTable::Cyrillic();
}

void FigurineFonts::SetFont(const Font& font) {
    Font base = font;
    // The weight is reset before the styles are copied, so a bold font passed in does not make the
    // plain slots bold.
    base.ChangeWeight(kFigurinePlainWeight);
    base.ChangeTransparent(true);
    // On the screen the texts stand on the lists' window colour: the desktop's where it sets a
    // palette, and the chosen colours keep readable on it.
    base.ChangeColor(FigurineWindowColoursOn()
                         ? Color(ColorWindowText)
                         : DesktopColorOr(ColorWindowText, Color(ColorBlack)));
    const Color window(ColorWindowBackground);
    // The slots are 0 plain, 1 bold, 2 annotation colour, 3 variation colour in italics, 4
    // underlined, 5 bold and underlined. Callers of SelectFont rely on this order.
    std::array<Font, SlotCount> styles{base, base, base, base, base, base};
    styles[1].ChangeWeight(kFigurineScreenBold);
    styles[2].ChangeColor(ReadableTextColor(FigurineAnnotationColour(), window));
    styles[3].ChangeColor(ReadableTextColor(FigurineVariationColour(), window));
    styles[3].ChangeItalic(true);
    styles[4].ChangeUnderline(true);
    styles[5].ChangeWeight(kFigurineScreenBold);
    styles[5].ChangeUnderline(true);
    // Only permits the high-quality path; the layout setting must be on as well.
    hqAllowed = true;
    SetFonts(styles);
}

void FigurineFonts::SetFontStyles(const Font& font, bool useColours) {
    // Unlike SetFont, this keeps the weight, colour and transparency of the given font and does
    // not adapt colours to a window background.
    std::array<Font, SlotCount> styles{font, font, font, font, font, font};
    styles[1].ChangeWeight(kFigurinePrintBold);
    if (useColours) {
        styles[2].ChangeColor(FigurineAnnotationColour());
        styles[3].ChangeColor(FigurineVariationColour());
    }
    // Set outside the colour branch, so variations stand out from the main text without colours
    // too.
    styles[3].ChangeItalic(true);
    styles[5].ChangeWeight(kFigurinePrintBold);
    hqAllowed = false;
    SetFonts(styles);
}

void FigurineFonts::SetFonts(const std::array<Font, SlotCount>& fonts) {
    Font first = fonts[0];
    // The first slot decides for all six. If its face is a figurine face, the given fonts become
    // the figurine fonts and a companion text face is looked up; otherwise they are the text fonts
    // and the face from the settings supplies the figurines.
    const bool figurineFirst = first.GetName().Lower().Search("figurine") != StringNotFound;
    const SString figurineFace = GetFigurineFace();
    for (int slot = 0; slot < SlotCount; ++slot) {
        if (figurineFirst) {
            figurineFonts[slot] = fonts[slot];
            textFonts[slot] =
                FontWithFace(fonts[slot], CompanionTextFace(figurineFonts[slot].GetName()));
        } else {
            textFonts[slot] = fonts[slot];
            figurineFonts[slot] = FontWithFace(fonts[slot], figurineFace);
        }
    }
    figurinePieces = true;
    textFont = savedTextFont = textFonts[0];
    figurineFont = savedFigurineFont = figurineFonts[0];
    // Without a device no ascent can be measured, and both fonts are then drawn without a shift.
    textOffsets.fill(0);
    figurineOffsets.fill(0);
    if (device != nullptr) {
        // All offsets are relative to the plain text font. If its ascent is 12 and that of a
        // figurine font 15, the offset is 3; drawing starts 3 pixels higher, and both baselines
        // lie 12 pixels below the given point.
        const int base = FontAscent(*device, textFonts[0]);
        for (int slot = 0; slot < SlotCount; ++slot) {
            textOffsets[slot] = FontAscent(*device, textFonts[slot]) - base;
            figurineOffsets[slot] = FontAscent(*device, figurineFonts[slot]) - base;
        }
        device->ChangeFont(textFont);
    }
    // The saved values are set as well, so RestoreFonts without an earlier SaveFonts returns to
    // slot 0.
    textOffset = savedTextOffset = textOffsets[0];
    figurineOffset = savedFigurineOffset = figurineOffsets[0];
}

void FigurineFonts::SelectFont(int slot) {
    const int index = SlotIndex(slot);
    // Copies the slot afresh, which discards colour, weight, height and other changes made to the
    // current pair since the last selection.
    textFont = textFonts[index];
    figurineFont = figurineFonts[index];
    textOffset = textOffsets[index];
    figurineOffset = figurineOffsets[index];
}

void FigurineFonts::SaveFonts() {
    // There is one level of saving: a second call overwrites the first. The offsets go along
    // because they belong to the fonts.
    savedTextFont = textFont;
    savedFigurineFont = figurineFont;
    savedTextOffset = textOffset;
    savedFigurineOffset = figurineOffset;
}

void FigurineFonts::RestoreFonts() {
    textFont = savedTextFont;
    figurineFont = savedFigurineFont;
    textOffset = savedTextOffset;
    figurineOffset = savedFigurineOffset;
}

void FigurineFonts::SetColor(const Color& color) {
    // Changes the current pair and not the slots, so the colour lasts until the next SelectFont or
    // RestoreFonts.
    textFont.ChangeColor(color);
    figurineFont.ChangeColor(color);
}

void FigurineFonts::KeepReadableOn(const Color& background) {
    const Color given = textFont.GetColor();
    // The fonts are touched only when the colour really has to differ on this background.
    if (const Color readable = ReadableTextColor(given, background); readable != given)
        SetColor(readable);
}

void FigurineFonts::SetItalic(bool on) {
    textFont.ChangeItalic(on);
    figurineFont.ChangeItalic(on);
}

void FigurineFonts::SetStrikeout(bool on) {
    textFont.ChangeStrikeout(on);
    figurineFont.ChangeStrikeout(on);
}

void FigurineFonts::SetWeight(std::int16_t weight) {
    textFont.ChangeWeight(weight);
    figurineFont.ChangeWeight(weight);
}

void FigurineFonts::SetHeight(int height) {
    textFont.ChangeHeight(height);
    figurineFont.ChangeHeight(height);
}

int FigurineFonts::GetFontHeight() {
    return textFont.GetHeight();
}

int FigurineFonts::GetLineHeight() {
    // The descent is that of the font the device has selected at the moment of the call, and
    // counts as zero without a device.
    const int descent = device != nullptr ? device->GetFontMetric().descent : 0;
    return GetFontHeight() + descent;
}

void FigurineFonts::ClampRange(const SString& text, unsigned& start, unsigned& count) {
    // A start beyond the text becomes an empty range at its end, so later loops read nothing.
    if (start >= text.Len()) {
        start = text.Len();
        count = 0;
        return;
    }
    // Comparing with the remaining length avoids the sum of start and count, which could overflow
    // for a very large count. In a text of 10 bytes, start 8 and count 5 leave a count of 2.
    count = std::min(count, text.Len() - start);
}

bool FigurineFonts::HasFigurine(const SString& text, unsigned start, unsigned count) const {
    // Expects a clamped range. Stepping by whole characters keeps the inner bytes of a UTF-8
    // letter from being taken for figurines.
    for (unsigned i = start; i < start + count; i += CharacterBytes(text, i))
        if (CharacterBytes(text, i) == 1 &&
            charTable.IsFigurine(static_cast<unsigned char>(text[i])))
            return true;
    return false;
}

std::vector<FigurineFonts::Run> FigurineFonts::SplitRuns(const SString& text, unsigned start,
                                                         unsigned count) const {
    std::vector<Run> runs;
    for (unsigned i = start; i < start + count;) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // A sequence that reaches past the range is cut at its end, so the runs add up to exactly
        // count bytes.
        const unsigned bytes = std::min(CharacterBytes(text, i), start + count - i);
        const bool figurine = bytes == 1 && charTable.IsFigurine(byte);
        const bool alone = byte == kMateByte;
        // A byte joins the previous run when both are of the same kind and neither side is the
        // mate byte. The bytes A2 9E A3 therefore give three runs although all are figurines.
        // Reading the byte before is valid because a run already exists.
        const bool joins = !runs.empty() && runs.back().figurine == figurine && !alone &&
                           static_cast<unsigned char>(text[i - 1]) != kMateByte;
        if (joins)
            runs.back().count += bytes;
        else
            runs.push_back(Run{i, bytes, figurine});
        i += bytes;
    }
    return runs;
}

bool FigurineFonts::DrawsHighQuality() const {
    // The setting is read at each call, so a change takes effect with the next text.
    return hqAllowed && FigurineHighQualityOn();
}

double FigurineFonts::MeasureRun(const SString& text, const Run& run, int* height) {
    // Has to choose the font and the device call in the same way as DrawRun, or the next run would
    // start in the wrong place. Figurine runs never take the high-quality path. The device must
    // not be null.
    if (run.figurine) {
        device->ChangeFont(figurineFont);
        const Size size =
            device->GetTextSizeW(FigurineCodes(text, run.start, run.count), 0, StringToEnd);
        *height = size.Height();
        return size.Width();
    }
    device->ChangeFont(textFont);
    if (DrawsHighQuality()) {
        const FSize size = device->GetTextSizeHQ(text, run.start, run.count);
        *height = static_cast<int>(size.height + 0.5);
        return size.width;
    }
    const Size size = device->GetTextSize(text, run.start, run.count);
    *height = size.Height();
    return size.Width();
}

void FigurineFonts::DrawRun(double x, int y, const SString& text, const Run& run) {
    // Text is placed on whole pixels; the caller keeps the fractional position.
    const int left = static_cast<int>(std::lround(x));
    if (run.figurine) {
        device->ChangeFont(figurineFont);
        // Subtracting the offset lifts a font with a larger ascent, so its baseline meets that of
        // the plain text.
        device->DrawTextW(Point(left, y - figurineOffset),
                          FigurineCodes(text, run.start, run.count), 0, StringToEnd);
        return;
    }
    device->ChangeFont(textFont);
    if (DrawsHighQuality())
        device->DrawTextHQ(FPoint{double(left), double(y - textOffset)}, text, run.start, run.count,
                           100);
    else
        device->DrawTextA(Point(left, y - textOffset), text, run.start, run.count);
}

void FigurineFonts::DrawFigurineText(const Point& point, const SString& text, unsigned start,
                                     unsigned count) {
    ClampRange(text, start, count);
    if (device == nullptr || count == 0)
        return;
    // With figurine mode off, or without figurines, the whole range is one text run and needs no
    // splitting.
    if (!figurineMode || !HasFigurine(text, start, count)) {
        DrawRun(point.X(), point.Y(), text, Run{start, count, false});
        return;
    }
    // Kept as a fraction so that rounding does not add up over the runs: after two widths of 10.4
    // the third run starts at 20.8, drawn at 21, where rounding each width would give 20.
    double x = point.X();
    for (const Run& run : SplitRuns(text, start, count)) {
        DrawRun(x, point.Y(), text, run);
        int height = 0;
        x += MeasureRun(text, run, &height);
    }
    // The last run may have been a figurine run, so the text font is selected again for whoever
    // uses the device next.
    device->ChangeFont(textFont);
}

Size FigurineFonts::MeasureFigurineText(const SString& text, unsigned start, unsigned count) {
    ClampRange(text, start, count);
    if (device == nullptr || count == 0)
        return Size(0, 0);
    // Splits under the same condition as DrawFigurineText, so the measured width is that of the
    // runs drawn there.
    std::vector<Run> runs;
    if (!figurineMode || !HasFigurine(text, start, count))
        runs.push_back(Run{start, count, false});
    else
        runs = SplitRuns(text, start, count);
    double width = 0;
    int firstHeight = 0;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        int height = 0;
        width += MeasureRun(text, runs[i], &height);
        // The height reported is that of the first run, even if a later run is taller.
        if (i == 0)
            firstHeight = height;
    }
    device->ChangeFont(textFont);
    return Size(static_cast<int>(std::lround(width)), firstHeight);
}

void FigurineFonts::DrawText(const Point& point, const SString& text, unsigned start,
                             unsigned count) {
    // MeasureText makes the same test on the same range, so a text is drawn and measured along the
    // same path.
    if (NeedsTranscription(text, start, count))
        DrawTranscribedText(point, text, start, count);
    else
        DrawFigurineText(point, text, start, count);
}

Size FigurineFonts::MeasureText(const SString& text, unsigned start, unsigned count) {
    if (NeedsTranscription(text, start, count))
        return MeasureTranscribedText(text, start, count);
    return MeasureFigurineText(text, start, count);
}

int FigurineFonts::MeasureWidth(const SString& text, unsigned start, unsigned count) {
    return MeasureText(text, start, count).Width();
}

bool FigurineFonts::NeedsTranscription(const SString& text, unsigned start, unsigned count) const {
    const TranscriptData* transcript = ActiveTranscription();
    if (transcript == nullptr)
        return false;
    // The parameters are copies, so clamping them here leaves the caller's range alone.
    ClampRange(text, start, count);
    int longest = 0;
    int letters = 0;
    for (unsigned i = start; i < start + count; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // A figurine byte breaks a row of letters even if the transcript would take it, so a row
        // of piece symbols does not set off transcription.
        if (!transcript->IsTranscriptChar(c) || charTable.IsFigurine(c)) {
            letters = 0;
            continue;
        }
        // A repeated byte counts once. If all letters can be transcribed, "aabbcd" reaches the
        // required 4, while "aaaa" stays at 1.
        if (i == start || static_cast<unsigned char>(text[i - 1]) != c)
            ++letters;
        longest = std::max(longest, letters);
    }
    return longest >= kTranscriptionLetters;
}

// The segments cover the clamped range in order and without gaps. With only a to d transcribable,
// "12. abcd 5" gives the plain bytes 0-3, the transcribed bytes 4-7 and the plain bytes 8-9.
// Without an active transcription the whole range is one plain segment.
std::vector<FigurineFonts::Segment>
FigurineFonts::SplitTranscription(const SString& text, unsigned start, unsigned count) const {
    std::vector<Segment> segments;
    const TranscriptData* transcript = ActiveTranscription();
    ClampRange(text, start, count);
    const unsigned end = start + count;
    unsigned plain = start; // where the current ordinary segment began
    unsigned i = start;
    while (i < end) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (transcript == nullptr || !transcript->IsTranscriptChar(c)) {
            ++i;
            continue;
        }
        // Blanks and punctuation are passed over but do not move this mark, so they count only
        // when another letter follows: "ab cd!" yields the segment "ab cd".
        unsigned last = i; // the last transcribable byte of the segment
        unsigned j = i;
        for (; j < end; ++j) {
            const auto d = static_cast<unsigned char>(text[j]);
            if (transcript->IsTranscriptChar(d))
                last = j;
            else if (!IsTranscriptionNeutralByte(d))
                break;
        }
        const unsigned length = last + 1 - i;
        // Up to three bytes are too short. The start of the plain segment then stays where it is,
        // and the bytes become part of it.
        if (length > kShortestSegment) {
            if (i > plain)
                segments.push_back(Segment{plain, i - plain, false});
            segments.push_back(Segment{i, length, true});
            plain = last + 1;
        }
        // The mark is never before i, so each turn moves forward by at least one byte.
        i = last + 1;
    }
    if (end > plain)
        segments.push_back(Segment{plain, end - plain, false});
    return segments;
}

void FigurineFonts::DrawTranscribedText(const Point& point, const SString& text, unsigned start,
                                        unsigned count) {
    if (device == nullptr)
        return;
    int x = point.X();
    for (const Segment& segment : SplitTranscription(text, start, count)) {
        if (!segment.transcribed) {
            // Ordinary segments take the figurine path, so figurines beside transcribed words
            // still get their own font.
            DrawFigurineText(Point(x, point.Y()), text, segment.start, segment.count);
            x += MeasureFigurineText(text, segment.start, segment.count).Width();
            continue;
        }
        UString wide;
        wide.SetTranscript(text, segment.start, segment.count);
        device->ChangeFont(textFont);
        if (DrawsHighQuality()) {
            device->DrawTextWHQ(FPoint{double(x), double(point.Y() - textOffset)}, wide, 0,
                                StringToEnd);
            // The position is a whole number here, so the high-quality width is rounded before the
            // next segment is placed.
            x += static_cast<int>(device->GetTextSizeWHQ(wide, 0, StringToEnd).width + 0.5);
        } else {
            device->DrawTextW(Point(x, point.Y() - textOffset), wide, 0, StringToEnd);
            x += device->GetTextSizeW(wide, 0, StringToEnd).Width();
        }
    }
}

Size FigurineFonts::MeasureTranscribedText(const SString& text, unsigned start, unsigned count) {
    if (device == nullptr)
        return Size(0, 0);
    int width = 0;
    int height = 0;
    for (const Segment& segment : SplitTranscription(text, start, count)) {
        Size size(0, 0);
        if (segment.transcribed) {
            UString wide;
            wide.SetTranscript(text, segment.start, segment.count);
            device->ChangeFont(textFont);
            size = device->GetTextSizeW(wide, 0, StringToEnd);
        } else {
            size = MeasureFigurineText(text, segment.start, segment.count);
        }
        width += size.Width();
        // Takes the tallest segment, whereas MeasureFigurineText reports the height of its first
        // run.
        height = std::max(height, size.Height());
    }
    return Size(width, height);
}

void FigurineFonts::DrawStretchedText(const Point& point, int width, const SString& text,
                                      unsigned start, unsigned count) {
    ClampRange(text, start, count);
    if (device == nullptr || count == 0)
        return;
    std::vector<Run> runs;
    if (!figurineMode || !HasFigurine(text, start, count))
        runs.push_back(Run{start, count, false});
    else
        runs = SplitRuns(text, start, count);
    // The natural widths must all be known before the first run is drawn, because the scale
    // depends on their sum.
    std::vector<double> widths;
    double total = 0;
    for (const Run& run : runs) {
        int height = 0;
        widths.push_back(MeasureRun(text, run, &height));
        total += widths.back();
    }
    // Keeps the division below from meeting a zero total.
    if (total <= 0)
        return;
    // A single run that already has the wanted width is drawn normally, without stretching.
    if (runs.size() == 1 && std::lround(total) == width) {
        DrawFigurineText(point, text, start, count);
        return;
    }
    // Natural widths of 30 and 20 stretched to 100 give a scale of 2, so the runs take 60 and 40
    // pixels and keep their proportions.
    const double scale = width / total;
    int x = point.X();
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const Run& run = runs[i];
        const int runWidth = static_cast<int>(std::lround(widths[i] * scale));
        device->ChangeFont(run.figurine ? figurineFont : textFont);
        const int y = point.Y() - (run.figurine ? figurineOffset : textOffset);
        if (run.figurine)
            device->DrawStretchTextW(Point(x, y), static_cast<short>(runWidth),
                                     FigurineCodes(text, run.start, run.count), 0, StringToEnd);
        else
            device->DrawStretchText(Point(x, y), static_cast<short>(runWidth), text, run.start,
                                    run.count);
        x += runWidth;
    }
    device->ChangeFont(textFont);
}

unsigned FigurineFonts::GetClippedLength(int width, const SString& text, unsigned start,
                                         unsigned count) {
    ClampRange(text, start, count);
    if (device == nullptr || count == 0 || width <= 0)
        return 0;
    // The result is a number of bytes from start: all of count when the text fits, otherwise a
    // prefix that leaves room for the two dots, or 0 when not even that is possible.
    int textWidth = MeasureWidth(text, start, count);
    if (textWidth <= width)
        return count;
    unsigned length = count;
    // Shortens long texts before the search, to about one and a half times their proportional
    // share. For 100 bytes of 1000 pixels in a width of 200, 200 * 150 / 1000 is 30, so 30 bytes
    // remain instead of the exact share of 20.
    if (length > 30 && textWidth > 2 * width) {
        length = length * static_cast<unsigned>(width * 150 / textWidth) / 100;
        // At least 1, because the next estimate divides by this width.
        textWidth = std::max(MeasureWidth(text, start, length), 1);
    }
    const SString dots("..");
    const int dotsWidth = MeasureWidth(dots, 0, ToEnd);
    if (width < dotsWidth)
        return 0;
    // A proportional first guess: 30 bytes of 300 pixels in a width of 200 give 66 percent, which
    // is 19 bytes. The minimum holds it to the shortened length when that already fits.
    unsigned m =
        std::min<unsigned>(length, static_cast<unsigned>(width * 100 / textWidth) * length / 100);
    // The search only goes down from the guess. Prefixes ending in a blank are passed over so that
    // the dots follow a visible character.
    for (; m > 0; --m) {
        if (text[start + m - 1] == ' ')
            continue;
        if (MeasureWidth(text, start, m) + dotsWidth <= width)
            return m;
    }
    return 0;
}

void FigurineFonts::DrawClippedText(const CRectangle& rect, const SString& text, unsigned start,
                                    unsigned count) {
    if (rect.IsEmpty() || start >= text.Len() || count == 0 || device == nullptr)
        return;
    // Needed before the comparison further down: a count reaching past the text would exceed the
    // clipped length and add dots to a text that fits.
    ClampRange(text, start, count);
    const int width = rect.GetWidth();
    const unsigned length = GetClippedLength(width, text, start, count);
    if (length == 0)
        return;
    DrawText(rect.TopLeft(), text, start, length);
    if (length < count) {
        // The dots start where the measured prefix ends; GetClippedLength has reserved their
        // width.
        const int prefixWidth = MeasureWidth(text, start, length);
        DrawText(Point(rect.Left() + prefixWidth, rect.Top()), SString(".."), 0, ToEnd);
    }
}

void FigurineFonts::DrawRightAligned(const Point& point, const SString& text, int width) {
    const Size size = MeasureText(text, 0, ToEnd);
    // A text that is too wide starts at the left edge instead and is clipped, so its beginning
    // stays visible.
    if (size.Width() > width) {
        // The height is at least 1 because DrawClippedText draws nothing in an empty rectangle.
        DrawClippedText(CRectangle(point, Size(width, std::max(size.Height(), 1))), text, 0, ToEnd);
        return;
    }
    // With x 10, width 100 and a text of 30 pixels, drawing starts at 80 and ends at the right
    // edge, 110.
    DrawText(Point(point.X() + width - size.Width(), point.Y()), text, 0, ToEnd);
}
