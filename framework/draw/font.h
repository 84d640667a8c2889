#pragma once
// Font: a cheap handle to a shared font description (face, size, weight, styles, text and fill
// colours); copies share it and a change through a shared copy makes a private copy first.
// The platform font is made on first use.
#include "framework/base/sstring.h"
#include "framework/base/ustring.h"
#include "framework/draw/color.h"
#include "framework/draw/geometry.h"
#include "platform/window/gdiobject.h"

#include <cstdint>

// How text is drawn; shared among copies, copied before a change.
class Font {
public:
    // No record: every attribute reads as the default (Arial, height 14, black, transparent).
    Font() = default;
    // The defaults with the face name, width 0 and the height.
    Font(const SString& name, int height);
    // The defaults with the face name and size.
    Font(const SString& name, const Size& size);
    // Takes the platform font without owning it and copies its description.
    explicit Font(plat::HFONT font);
    // Shares the record.
    Font(const Font& other);
    // Shares the other's record, releasing this one's.
    Font& operator=(const Font& other);
    // Releases the record; the last holder frees it and an owned handle.
    ~Font();

    // False when both share a record or all attributes are equal; a font without a record
    // differs from every font with one.
    bool operator!=(const Font& other) const;

    // The platform font; made on first use.
    plat::HFONT GethFont();

    // Sets the text colour.
    void ChangeColor(const Color& color);
    // Sets the fill colour and makes the text opaque.
    void ChangeFillColor(const Color& color);
    // Sets the weight (400 normal, 700 bold).
    void ChangeWeight(std::int16_t weight);
    // Sets underlining.
    void ChangeUnderline(bool on);
    // Sets italics.
    void ChangeItalic(bool on);
    // Sets strike-out.
    void ChangeStrikeout(bool on);
    // Sets whether text is drawn without background.
    void ChangeTransparent(bool on);
    // Sets width and height.
    void ChangeSize(const Size& size);
    // Sets the height.
    void ChangeHeight(int height);
    // Sets the face name.
    void SetName(const SString& name);
    // Sets the platform output quality code.
    void SetQuality(std::uint8_t quality);

    // The text colour.
    Color GetColor();
    // The fill colour.
    Color GetFillColor();
    // The weight.
    std::int16_t GetWeight();
    // Whether underlined.
    bool IsUnderline();
    // Whether italic.
    bool IsItalic();
    // Whether struck out.
    bool IsStrikeout();
    // Whether drawn without background.
    bool IsTransparent();
    // Width (0: the platform chooses) and height in pixels.
    Size GetSize();
    // Height in pixels.
    int GetHeight();
    // The face name.
    SString GetName();
    // The platform output quality code.
    std::uint8_t GetQuality();
    // The face name in 16-bit form.
    UString GetUName();

private:
    struct ImpFont;

    // Makes the default record when there is none; returns it.
    ImpFont& Record();
    // Gives this font a record it may change alone.
    ImpFont& Private();
    void Release();

    ImpFont* record = nullptr;
};
