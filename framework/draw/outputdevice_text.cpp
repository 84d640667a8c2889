// Text operations of OutputDevice: plain drawing and measuring through the platform's text
// functions, anti-aliased drawing and measuring, stretched text and the font lists.
#include "framework/draw/outputdevice.h"

#include "framework/base/container.h"
#include "framework/base/sstring.h"
#include "framework/base/ustring.h"
#include "framework/draw/zwdrawdata.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::u16string Wide(const UString& text) {
    return std::u16string(text.GetStr(), text.Len());
}

// Restores background mode and colour of a text operation when it ends.
class TextBackground {
public:
    TextBackground(plat::HDC context, Font& font)
        : dc(context),
          mode(plat::SetBkMode(dc, font.IsTransparent() ? plat::TRANSPARENT : plat::OPAQUE)),
          color(plat::SetBkColor(dc, static_cast<plat::COLORREF>(font.GetFillColor()))) {}
    ~TextBackground() {
        plat::SetBkMode(dc, mode);
        plat::SetBkColor(dc, color);
    }
    TextBackground(const TextBackground&) = delete;
    TextBackground& operator=(const TextBackground&) = delete;

private:
    plat::HDC dc;
    int mode;
    plat::COLORREF color;
};

// The style bits of a GDI+ font.
int GdiplusStyle(Font& font) {
    return (font.GetWeight() >= 560 ? plat::FontStyleBold : 0) |
           (font.IsItalic() ? plat::FontStyleItalic : 0) |
           (font.IsUnderline() ? plat::FontStyleUnderline : 0) |
           (font.IsStrikeout() ? plat::FontStyleStrikeout : 0);
}

int RenderingHint(Font& font) {
    const ZWDrawData* data = GetPZWDrawData();
    const bool clearType = data != nullptr && data->CanClearType();
    return font.GetHeight() <= 20 && clearType ? plat::TextRenderingHintClearTypeGridFit
                                               : plat::TextRenderingHintAntiAliasGridFit;
}

int RoundToDevice(double value) {
    return static_cast<int>(value + 0.5);
}

} // namespace

void OutputDevice::SelectFont() {
    if (!font) {
        font = std::make_unique<Font>();
    }
    savedFont = plat::SelectObject(dc, font->GethFont());
    previousTextColor = plat::SetTextColor(dc, static_cast<plat::COLORREF>(font->GetColor()));
}

void OutputDevice::RestoreOldFont() {
    if (savedFont != nullptr) {
        plat::SelectObject(dc, savedFont);
    }
    plat::SetTextColor(dc, previousTextColor);
}

void OutputDevice::DrawTextA(const Point& point, const SString& text, unsigned start,
                             unsigned count) {
    if (!InitDevice()) {
        return;
    }
    const SString piece(text, start, count);
    SelectFont();
    {
        TextBackground background(dc, *font);
        plat::ExtTextOutA(dc, point.X(), point.Y(), piece.GetStr(), static_cast<int>(piece.Len()),
                          nullptr);
    }
    RestoreOldFont();
}

void OutputDevice::DrawTextW(const Point& point, const UString& text, unsigned start,
                             unsigned count) {
    if (!InitDevice()) {
        return;
    }
    const UString piece(text, start, count);
    SelectFont();
    {
        TextBackground background(dc, *font);
        plat::TextOutW(dc, point.X(), point.Y(), piece.GetStr(), static_cast<int>(piece.Len()));
    }
    RestoreOldFont();
}

// Spreads the difference between the target width and the natural width over the gaps
// between the characters, Bresenham style; the last character keeps its own width.
void OutputDevice::FillKernArr(int* advances, const char* text, unsigned short length,
                               unsigned short width) {
    if (!charWidths) {
        charWidths = std::make_unique<int[]>(256);
        if (dc == nullptr || !plat::GetCharWidth32(dc, 0, 255, charWidths.get())) {
            std::fill_n(charWidths.get(), 256, 0);
        }
    }
    int sum = 0;
    for (unsigned i = 0; i < length; ++i) {
        advances[i] = charWidths[static_cast<unsigned char>(text[i])];
        sum += advances[i];
    }
    if (length < 2) {
        return;
    }
    const int gaps = length - 1;
    const int quotient = (int(width) - sum) / gaps;
    const int remainder = (int(width) - sum) % gaps;
    int error = std::abs(remainder);
    for (int i = 0; i < gaps; ++i) {
        advances[i] += quotient;
        if (error >= gaps) {
            error -= gaps;
            advances[i] += remainder > 0 ? 1 : -1;
        }
        error += std::abs(remainder);
    }
}

void OutputDevice::DrawStretchText(const Point& point, short width, const SString& text,
                                   unsigned start, unsigned count) {
    if (text.Len() == 0 || !InitDevice()) {
        return;
    }
    const SString piece(text, start, count);
    SelectFont();
    {
        TextBackground background(dc, *font);
        std::vector<int> advances(piece.Len() + 1);
        FillKernArr(advances.data(), piece.GetStr(), static_cast<unsigned short>(piece.Len()),
                    static_cast<unsigned short>(width));
        plat::ExtTextOutA(dc, point.X(), point.Y(), piece.GetStr(), static_cast<int>(piece.Len()),
                          advances.data());
    }
    RestoreOldFont();
}

void OutputDevice::DrawStretchTextW(const Point& point, short, const UString& text, unsigned start,
                                    unsigned count) {
    if (text.Len() == 0 || !InitDevice()) {
        return;
    }
    DrawTextW(point, text, start, count);
}

Size OutputDevice::GetTextSize(const SString& text, unsigned start, unsigned count) {
    if (!InitDevice()) {
        return Size(0, 0);
    }
    const SString piece(text, start, count);
    SelectFont();
    plat::SIZE size;
    plat::GetTextExtentPoint32A(dc, piece.GetStr(), static_cast<int>(piece.Len()), &size);
    RestoreOldFont();
    return Size(size.cx, size.cy);
}

Size OutputDevice::GetTextSizeW(const UString& text, unsigned start, unsigned count) {
    if (!InitDevice()) {
        return Size(0, 0);
    }
    const UString piece(text, start, count);
    SelectFont();
    plat::SIZE size;
    plat::GetTextExtentPoint32W(dc, piece.GetStr(), static_cast<int>(piece.Len()), &size);
    RestoreOldFont();
    return Size(size.cx, size.cy);
}

FontMetric OutputDevice::GetFontMetric() {
    FontMetric metric;
    if (!InitDevice()) {
        return metric;
    }
    SelectFont();
    plat::TEXTMETRIC measures;
    if (plat::GetTextMetrics(dc, &measures)) {
        metric.ascent = measures.tmAscent;
        metric.descent = measures.tmDescent;
        metric.internalLeading = measures.tmInternalLeading;
        metric.averageCharWidth = measures.tmAveCharWidth;
        metric.emHeight = measures.tmHeight - measures.tmInternalLeading;
    }
    RestoreOldFont();
    return metric;
}

GlyphMetric OutputDevice::GetGlyphMetric(char character) {
    GlyphMetric metric;
    if (!InitDevice()) {
        return metric;
    }
    SelectFont();
    plat::GLYPHMETRICS measures;
    // The character is widened with its sign, as the platform call receives it.
    const auto code = static_cast<plat::UINT>(static_cast<int>(character));
    if (plat::GetGlyphOutline(dc, code, plat::GGO_METRICS, &measures) != plat::GDI_ERROR) {
        metric.blackBox = CRectangle(Point(measures.gmptGlyphOrigin.x, measures.gmptGlyphOrigin.y),
                                     Size(int(measures.gmBlackBoxX), int(measures.gmBlackBoxY)));
        metric.cellIncX = measures.gmCellIncX;
        metric.cellIncY = measures.gmCellIncY;
    }
    RestoreOldFont();
    return metric;
}

FSize OutputDevice::GetTextSizeHQ(const SString& text, unsigned start, unsigned count) {
    if (!InitDevice()) {
        return FSize{0, 0};
    }
    if (!font) {
        const Size size = GetTextSize(text, start, count);
        return FSize{double(size.Width()), double(size.Height())};
    }
    return GetTextSizeWHQ(UString(text, start, count), 0, StringToEnd);
}

FSize OutputDevice::GetTextSizeWHQ(const UString& text, unsigned start, unsigned count) {
    if (!InitDevice()) {
        return FSize{0, 0};
    }
    if (!font) {
        const Size size = GetTextSizeW(text, start, count);
        return FSize{double(size.Width()), double(size.Height())};
    }
    const UString piece(text, start, count);
    plat::GpStatus status = plat::Ok;
    plat::GpGraphics* graphics = plat::GdipCreateFromHDC(dc);
    plat::GpFont* gpFont =
        plat::GdipCreateFont(Wide(font->GetUName()), static_cast<float>(font->GetHeight()),
                             GdiplusStyle(*font), &status);
    plat::GpRectF bounds;
    if (graphics == nullptr || gpFont == nullptr) {
        status = plat::GenericError;
    } else {
        status = plat::GdipMeasureString(graphics, Wide(piece), gpFont, &bounds);
    }
    plat::GdipDeleteFont(gpFont);
    plat::GdipDeleteGraphics(graphics);
    if (status != plat::Ok) {
        const Size size = GetTextSizeW(piece, 0, StringToEnd);
        return FSize{double(size.Width()), double(size.Height())};
    }
    return FSize{bounds.Width, bounds.Height};
}

void OutputDevice::DrawTextHQ(const FPoint& point, const SString& text, unsigned start,
                              unsigned count, int opacity) {
    if (!InitDevice()) {
        return;
    }
    const Point rounded(RoundToDevice(point.x), RoundToDevice(point.y));
    if (!font) {
        DrawTextA(rounded, text, start, count);
        return;
    }
    const SString piece(text, start, count);
    plat::GpStatus status = plat::Ok;
    plat::GpGraphics* graphics = plat::GdipCreateFromHDC(dc);
    plat::GpFont* gpFont =
        plat::GdipCreateFont(Wide(font->GetUName()), static_cast<float>(font->GetHeight()),
                             GdiplusStyle(*font), &status);
    plat::GpBrush* brush = plat::GdipCreateSolidFill(font->GetColor().GetGdiplusColor(opacity));
    if (graphics == nullptr || gpFont == nullptr) {
        status = plat::GenericError;
    } else {
        plat::GdipSetTextRenderingHint(graphics, RenderingHint(*font));
        status =
            plat::GdipDrawString(graphics, Wide(UString(piece)), gpFont,
                                 static_cast<float>(point.x), static_cast<float>(point.y), brush);
    }
    plat::GdipDeleteBrush(brush);
    plat::GdipDeleteFont(gpFont);
    plat::GdipDeleteGraphics(graphics);
    if (status != plat::Ok) {
        DrawTextA(rounded, piece, 0, StringToEnd);
    }
}

void OutputDevice::DrawTextWHQ(const FPoint& point, const UString& text, unsigned start,
                               unsigned count) {
    if (!InitDevice()) {
        return;
    }
    const Point rounded(RoundToDevice(point.x), RoundToDevice(point.y));
    if (!font) {
        DrawTextW(rounded, text, start, count);
        return;
    }
    const UString piece(text, start, count);
    plat::GpStatus status = plat::Ok;
    plat::GpGraphics* graphics = plat::GdipCreateFromHDC(dc);
    plat::GpFont* gpFont =
        plat::GdipCreateFont(Wide(font->GetUName()), static_cast<float>(font->GetHeight()),
                             GdiplusStyle(*font), &status);
    plat::GpBrush* brush = plat::GdipCreateSolidFill(font->GetColor().GetGdiplusColor(100));
    if (graphics == nullptr || gpFont == nullptr) {
        status = plat::GenericError;
    } else {
        plat::GdipSetTextRenderingHint(graphics, RenderingHint(*font));
        status = plat::GdipDrawString(graphics, Wide(piece), gpFont, static_cast<float>(point.x),
                                      static_cast<float>(point.y), brush);
    }
    plat::GdipDeleteBrush(brush);
    plat::GdipDeleteFont(gpFont);
    plat::GdipDeleteGraphics(graphics);
    if (status != plat::Ok) {
        DrawTextW(rounded, piece, 0, StringToEnd);
    }
}

// ---------------------------------------------------------------------------------------------
// Font lists
// ---------------------------------------------------------------------------------------------
namespace {

// Each face entry: the name, then the character set and pitch-and-family bytes.
int AddFace(const plat::LOGFONT* face, const plat::TEXTMETRIC*, plat::DWORD, std::intptr_t data) {
    auto* names = reinterpret_cast<Container*>(data);
    const char* name = face->lfFaceName;
    std::uint32_t pos = names->Count();
    while (pos > 0) {
        const auto* entry = static_cast<const SString*>(names->GetCntObject(pos - 1));
        const int order = std::strcoll(name, entry->GetStr());
        if (order == 0) {
            return 1;
        }
        if (order > 0) {
            break;
        }
        --pos;
    }
    auto* entry = new SString(name);
    *entry += SString(static_cast<char>(face->lfCharSet));
    *entry += SString(static_cast<char>(face->lfPitchAndFamily));
    names->Insert(entry, pos);
    return 1;
}

// Heights ascend without repeats; a scalable face reports the single height 0.
int AddHeight(const plat::LOGFONT* face, const plat::TEXTMETRIC*, plat::DWORD type,
              std::intptr_t data) {
    auto* sizes = reinterpret_cast<Container*>(data);
    const auto height =
        static_cast<std::int16_t>(type & plat::RASTER_FONTTYPE ? face->lfHeight : 0);
    std::uint32_t pos = 0;
    while (pos < sizes->Count()) {
        const auto entry =
            static_cast<std::int16_t>(reinterpret_cast<std::intptr_t>(sizes->GetCntObject(pos)));
        if (entry == height) {
            return 1;
        }
        if (entry > height) {
            break;
        }
        ++pos;
    }
    sizes->Insert(reinterpret_cast<void*>(static_cast<std::intptr_t>(height)), pos);
    return 1;
}

// The face name of an entry, without its two trailing bytes.
SString FaceName(const SString& entry) {
    return SString(entry, 0, entry.Len() >= 2 ? entry.Len() - 2 : 0);
}

} // namespace

void OutputDevice::DestroyFontList() {
    if (fontNames) {
        for (std::uint32_t i = 0; i < fontNames->Count(); ++i) {
            delete static_cast<SString*>(fontNames->GetCntObject(i));
        }
    }
    fontNames.reset();
    fontSizes.reset();
}

unsigned OutputDevice::GetDevFontCount() {
    if (!InitDevice()) {
        return 0;
    }
    if (!fontNames) {
        fontNames = std::make_unique<Container>(1024, 64, 32);
        plat::LOGFONT all;
        all.lfCharSet = plat::DEFAULT_CHARSET;
        plat::EnumFontFamiliesEx(dc, &all, AddFace,
                                 reinterpret_cast<std::intptr_t>(fontNames.get()));
    }
    return fontNames->Count();
}

Font OutputDevice::GetDevFont(unsigned index) {
    if (index >= GetDevFontCount()) {
        return Font();
    }
    return Font(FaceName(*static_cast<SString*>(fontNames->GetCntObject(index))), 10);
}

unsigned OutputDevice::GetDevFontSizeCount(const Font& face) {
    if (!InitDevice()) {
        return 0;
    }
    fontSizes = std::make_unique<Container>(1024, 16, 16);
    plat::LOGFONT filter;
    Font copy = face;
    const SString name = copy.GetName();
    std::strncpy(filter.lfFaceName, name.GetStr(), plat::LF_FACESIZE - 1);
    plat::EnumFontFamiliesEx(dc, &filter, AddHeight,
                             reinterpret_cast<std::intptr_t>(fontSizes.get()));
    return fontSizes->Count();
}

// An index beyond the list, or no context, gives (0, 0).
Size OutputDevice::GetDevFontSize(const Font& face, unsigned short index) {
    if (index >= GetDevFontSizeCount(face)) {
        return Size(0, 0);
    }
    return Size(0, static_cast<std::int16_t>(
                       reinterpret_cast<std::intptr_t>(fontSizes->GetCntObject(index))));
}
