/*
 * Implements a copy-on-write font: each handle points at a counted record with the attributes and
 * the platform handle. Copying raises the count, and Release lowers it or frees the record.
 * Getters go through Record, which creates a default record when there is none; setters compare
 * first and then go through Private, which splits off a shared record or discards a platform font
 * made here. GethFont builds the platform font from the attributes and keeps it for later calls.
 * The count is a plain integer, so fonts sharing a record need outside synchronisation across
 * threads.
 */
#include "framework/draw/font.h"

#include <algorithm>
#include <cstring>

// The shared font description.
struct Font::ImpFont {
    plat::HFONT handle = nullptr;
    // Holders beyond the first: 0 means a single holder, and a font with two copies has 2.
    std::int16_t owners = 0;
    std::int16_t weight = 400;
    SString name = "Arial";
    // Cached 16-bit form of name, valid only while hasWideName is true.
    UString wideName;
    bool hasWideName = false;
    Size size{0, 14};
    Color color = Color(0ul);
    Color fillColor;
    // True only for a handle that GethFont created; a font passed in by the caller is not deleted
    // here.
    bool ownsHandle = false;
    bool transparent = true;
    bool underline = false;
    bool italic = false;
    bool strikeout = false;
    std::uint8_t quality = 0;

    // The attributes that operator!= compares.
    bool SameLook(const ImpFont& o) const {
        // The handle and the wide name are left out: both are derived, and two equal looks can
        // have different handles.
        return weight == o.weight && italic == o.italic && underline == o.underline &&
               strikeout == o.strikeout && name.Compare(o.name) == CompareEqual &&
               color == o.color && fillColor == o.fillColor && size == o.size &&
               quality == o.quality && transparent == o.transparent;
    }
};

Font::Font(const SString& name, int height) : record(new ImpFont) {
    record->name = name;
    record->size = Size(0, height);
}

Font::Font(const SString& name, const Size& size) : record(new ImpFont) {
    record->name = name;
    record->size = size;
}

Font::Font(plat::HFONT font) : record(new ImpFont) {
    plat::LOGFONT d;
    // When the platform cannot describe the font, the record keeps its defaults and no handle, so
    // GethFont later creates a font from those defaults.
    if (!plat::GetObject(font, &d))
        return;
    record->handle = font;
    record->name = SString(d.lfFaceName);
    record->weight = std::int16_t(d.lfWeight);
    record->italic = d.lfItalic != 0;
    record->underline = d.lfUnderline != 0;
    record->strikeout = d.lfStrikeOut != 0;
    record->size = Size(d.lfWidth, d.lfHeight);
}

Font::Font(const Font& other) : record(other.record) {
    if (record != nullptr)
        ++record->owners;
}

Font& Font::operator=(const Font& other) {
    // When both already share the record, self-assignment included, the count must not change.
    if (record != other.record) {
        if (other.record != nullptr)
            ++other.record->owners;
        Release();
        record = other.record;
    }
    return *this;
}

Font::~Font() {
    Release();
}

void Font::Release() {
    if (record == nullptr)
        return;
    // With owners at 2, two releases count down to 1 and 0, and the third frees the record.
    if (record->owners > 0) {
        --record->owners;
    } else {
        if (record->ownsHandle)
            plat::DeleteObject(record->handle);
        delete record;
    }
    record = nullptr;
}

bool Font::operator!=(const Font& other) const {
    if (record == other.record)
        return false;
    if (record == nullptr || other.record == nullptr)
        return true;
    return !record->SameLook(*other.record);
}

Font::ImpFont& Font::Record() {
    if (record == nullptr)
        record = new ImpFont;
    return *record;
}

// Setters write through the result, so no other font may see the change: a missing record is
// created, a shared one is copied, and a sole one is reused.
Font::ImpFont& Font::Private() {
    if (record == nullptr) {
        record = new ImpFont;
    } else if (record->owners > 0) {
        --record->owners;
        auto* copy = new ImpFont(*record);
        copy->owners = 0;
        // The handle stays with the shared record; keeping it here too would let two records
        // delete the same platform font.
        copy->handle = nullptr;
        copy->ownsHandle = false;
        copy->quality = 0; // the private copy starts with the default quality
        record = copy;
    } else if (record->ownsHandle) {
        // This font was made from the old attributes, so it goes and GethFont makes another when
        // next asked. An HFONT obtained earlier from GethFont is invalid from here on.
        plat::DeleteObject(record->handle);
        record->handle = nullptr;
        record->ownsHandle = false;
    }
    return *record;
}

plat::HFONT Font::GethFont() {
    ImpFont& r = Record();
    if (r.handle != nullptr)
        return r.handle;
    plat::LOGFONT d;
    const char* face = r.name.Len() == 0 ? "System" : r.name.GetStr();
    std::strncpy(d.lfFaceName, face, plat::LF_FACESIZE - 1);
    // A negative lfHeight asks for the character height instead of the cell height. The default
    // size of 0 by 14 gives lfHeight -14 and lfWidth 0, which leaves the width to the platform.
    d.lfHeight = -r.size.Height();
    d.lfWidth = r.size.Width();
    d.lfWeight = r.weight;
    d.lfItalic = r.italic;
    d.lfUnderline = r.underline;
    d.lfStrikeOut = r.strikeout;
    d.lfCharSet = plat::DEFAULT_CHARSET;
    d.lfQuality = r.quality;
    r.handle = plat::CreateFontIndirect(&d);
    r.ownsHandle = true;
    return r.handle;
}

void Font::ChangeColor(const Color& color) {
    // Comparing first keeps an unchanged value from splitting a shared record or discarding the
    // platform font; the other setters do the same.
    if (record == nullptr || record->color != color)
        Private().color = color;
}

void Font::ChangeFillColor(const Color& color) {
    // An equal colour alone is not enough to return: on a transparent font the call still has to
    // make the text opaque.
    if (record != nullptr && record->fillColor == color && !record->transparent)
        return;
    ImpFont& r = Private();
    r.fillColor = color;
    r.transparent = false;
}

void Font::ChangeWeight(std::int16_t weight) {
    if (record == nullptr || record->weight != weight)
        Private().weight = weight;
}

void Font::ChangeUnderline(bool on) {
    if (record == nullptr || record->underline != on)
        Private().underline = on;
}

void Font::ChangeItalic(bool on) {
    if (record == nullptr || record->italic != on)
        Private().italic = on;
}

void Font::ChangeStrikeout(bool on) {
    if (record == nullptr || record->strikeout != on)
        Private().strikeout = on;
}

void Font::ChangeTransparent(bool on) {
    if (record == nullptr || record->transparent != on)
        Private().transparent = on;
}

void Font::ChangeSize(const Size& size) {
    if (record == nullptr || !(record->size == size))
        Private().size = size;
}

void Font::ChangeHeight(int height) {
    if (record == nullptr || record->size.Height() != height)
        Private().size.Height() = height;
}

void Font::SetName(const SString& name) {
    if (record != nullptr && record->name.Compare(name) == CompareEqual)
        return;
    ImpFont& r = Private();
    r.name = name;
    // Marks the cached wide name as stale, so that GetUName converts the new name.
    r.hasWideName = false;
}

void Font::SetQuality(std::uint8_t quality) {
    if (record == nullptr || record->quality != quality)
        Private().quality = quality;
}

Color Font::GetColor() {
    return Record().color;
}

Color Font::GetFillColor() {
    return Record().fillColor;
}

std::int16_t Font::GetWeight() {
    return Record().weight;
}

bool Font::IsUnderline() {
    return Record().underline;
}

bool Font::IsItalic() {
    return Record().italic;
}

bool Font::IsStrikeout() {
    return Record().strikeout;
}

bool Font::IsTransparent() {
    return Record().transparent;
}

Size Font::GetSize() {
    return Record().size;
}

int Font::GetHeight() {
    return Record().size.Height();
}

SString Font::GetName() {
    return Record().name;
}

std::uint8_t Font::GetQuality() {
    return Record().quality;
}

UString Font::GetUName() {
    ImpFont& r = Record();
    if (!r.hasWideName) {
        r.wideName = UString(r.name);
        r.hasWideName = true;
    }
    return r.wideName;
}
