/*
 * Turns a binary dialog template into the same description that the text reader produces.
 * ParseDialogTemplateBytes walks the header from front to back and then calls ReadTemplateItem
 * once per item, all on one shared reader whose position moves forward. The fields have no lengths
 * or offsets of their own to jump by, so each must be consumed in order even when its value is not
 * kept. The first failed read ends the parse.
 */
#include "platform/dialogs/dialogtemplatebytes.h"

#include "platform/dialogs/dialog.h"

#include <optional>
#include <string>

namespace plat {

namespace {

// Marks a field that holds an ordinal instead of a text.
constexpr std::uint16_t TemplateOrdinalMark = 0xFFFF;

// The read position over the template's bytes; every read checks what is left.
class TemplateBytesReader {
public:
    TemplateBytesReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::optional<std::uint16_t> Word() {
        // The position never passes the size, so this subtraction cannot wrap round.
        if (size_ - position_ < 2)
            return std::nullopt;
        // The low byte comes first: bytes 34 12 in hexadecimal give 0x1234.
        const auto value = static_cast<std::uint16_t>(data_[position_] | data_[position_ + 1] << 8);
        position_ += 2;
        return value;
    }
    std::optional<std::uint32_t> DoubleWord() {
        const std::optional<std::uint16_t> low = Word();
        // The high word is read just when the low one was there, so one check covers both halves.
        const std::optional<std::uint16_t> high = low ? Word() : std::nullopt;
        if (!high)
            return std::nullopt;
        return static_cast<std::uint32_t>(*low) | static_cast<std::uint32_t>(*high) << 16;
    }
    // A signed coordinate within the limits of descriptions.
    std::optional<int> Coordinate() {
        const std::optional<std::uint16_t> word = Word();
        if (!word)
            return std::nullopt;
        // The cast restores the sign: the word 0xFFF6 becomes -10.
        const int value = static_cast<std::int16_t>(*word);
        if (value < -DialogTemplateMaxUnits || value > DialogTemplateMaxUnits)
            return std::nullopt;
        return value;
    }
    // A UTF-16 text up to its zero word, whose first word was read already.
    bool TextFrom(std::uint16_t first, std::string& text) {
        text.clear();
        // A first word of zero gives an empty text and reads nothing more. Otherwise the loop ends
        // after consuming the zero word, which leaves the position at the next field.
        for (std::uint16_t unit = first; unit != 0;) {
            if (text.size() >= DialogTemplateMaxText)
                return false;
            text.push_back(unit < 256 ? static_cast<char>(unit) : '?');
            const std::optional<std::uint16_t> next = Word();
            if (!next)
                return false;
            unit = *next;
        }
        return true;
    }
    // A field that is empty, an ordinal or a text.
    bool TextOrOrdinal(std::string& text, std::optional<std::uint16_t>& ordinal) {
        ordinal.reset();
        text.clear();
        const std::optional<std::uint16_t> first = Word();
        if (!first)
            return false;
        if (*first == TemplateOrdinalMark) {
            // The text stays empty when an ordinal is found, so callers tell the cases apart by
            // whether the ordinal is set.
            ordinal = Word();
            return ordinal.has_value();
        }
        return TextFrom(*first, text);
    }
    bool Skip(std::size_t count) {
        if (size_ - position_ < count)
            return false;
        position_ += count;
        return true;
    }
    // Moves on to the next multiple of 4 bytes from the start.
    bool AlignToDoubleWord() { return Skip((4 - position_ % 4) % 4); }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t position_ = 0;
};

const char* TemplateClassOfOrdinal(std::uint16_t ordinal) {
    switch (ordinal) {
    case DialogClassButton:
        return "Button";
    case DialogClassEdit:
        return "Edit";
    case DialogClassStatic:
        return "Static";
    case DialogClassListBox:
        return "ListBox";
    case DialogClassScrollBar:
        return "ScrollBar";
    case DialogClassComboBox:
        return "ComboBox";
    default:
        return nullptr;
    }
}

bool ReadTemplateItem(TemplateBytesReader& reader, DialogItemTemplate& item) {
    // The previous item may end at any byte because of its texts and creation data, so the
    // alignment comes before each item.
    if (!reader.AlignToDoubleWord())
        return false;
    const std::optional<std::uint32_t> style = reader.DoubleWord();
    const std::optional<std::uint32_t> exStyle = style ? reader.DoubleWord() : std::nullopt;
    if (!exStyle)
        return false;
    item.style = *style;
    std::optional<int> box[4];
    for (std::optional<int>& value : box)
        if (!(value = reader.Coordinate()))
            return false;
    // The position may be negative, the width and height may not.
    if (*box[2] < 0 || *box[3] < 0)
        return false;
    item.x = *box[0];
    item.y = *box[1];
    item.cx = *box[2];
    item.cy = *box[3];
    const std::optional<std::uint16_t> id = reader.Word();
    if (!id)
        return false;
    // The word is taken unsigned, so 0xFFFF becomes 65535 here and not the -1 that a text
    // description may hold.
    item.id = *id;
    std::optional<std::uint16_t> classOrdinal;
    if (!reader.TextOrOrdinal(item.className, classOrdinal))
        return false;
    if (classOrdinal) {
        const char* name = TemplateClassOfOrdinal(*classOrdinal);
        if (!name)
            return false;
        item.className = name;
    }
    if (item.className.empty())
        return false;
    std::optional<std::uint16_t> titleOrdinal; // a picture's resource number: no text
    if (!reader.TextOrOrdinal(item.text, titleOrdinal))
        return false;
    // The creation data is stepped over and not stored; without this the next item would be read
    // from inside it.
    const std::optional<std::uint16_t> extra = reader.Word();
    return extra && reader.Skip(*extra);
}

} // namespace

bool ParseDialogTemplateBytes(const std::uint8_t* data, std::size_t size, DialogTemplate* result) {
    if (!data || !result || size > DialogTemplateMaxBytes)
        return false;
    TemplateBytesReader reader(data, size);
    DialogTemplate description;
    const std::optional<std::uint32_t> style = reader.DoubleWord();
    const std::optional<std::uint32_t> exStyle = style ? reader.DoubleWord() : std::nullopt;
    const std::optional<std::uint16_t> count = exStyle ? reader.Word() : std::nullopt;
    if (!count || *count > DialogTemplateMaxItems)
        return false;
    description.style = *style;
    std::optional<int> box[4];
    for (std::optional<int>& value : box)
        if (!(value = reader.Coordinate()))
            return false;
    if (*box[2] < 0 || *box[3] < 0)
        return false;
    description.cx = *box[2];
    description.cy = *box[3];
    std::string menu;
    std::optional<std::uint16_t> menuOrdinal;
    if (!reader.TextOrOrdinal(menu, menuOrdinal) || menuOrdinal || !menu.empty())
        return false; // dialogs of this layer have no menus
    // The dialog's own class is read just to get past it; neither its text nor its ordinal reaches
    // the description.
    std::string className;
    std::optional<std::uint16_t> classOrdinal;
    if (!reader.TextOrOrdinal(className, classOrdinal))
        return false;
    const std::optional<std::uint16_t> titleStart = reader.Word();
    if (!titleStart || !reader.TextFrom(*titleStart, description.caption))
        return false;
    // These fields exist in the bytes only when the style has DS_SETFONT. Without it the
    // description keeps its default font, and the items follow the title directly.
    if (*style & DS_SETFONT) {
        const std::optional<std::uint16_t> points = reader.Word();
        const std::optional<std::uint16_t> faceStart = points ? reader.Word() : std::nullopt;
        if (!faceStart || !reader.TextFrom(*faceStart, description.faceName) || *points == 0 ||
            *points > 72)
            return false;
        description.pointSize = *points;
    }
    // The count was checked against the item limit above, so a wrong count cannot ask for a huge
    // allocation.
    description.items.resize(*count);
    for (DialogItemTemplate& item : description.items)
        if (!ReadTemplateItem(reader, item))
            return false;
    *result = std::move(description);
    return true;
}

} // namespace plat
