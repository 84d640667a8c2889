#pragma once
// MinListItem and ListItem: the base of every row of the program's list controls. A list asks
// each row for its text and picture and lets it prepare or draw cells itself.
#include <cstdint>

#include "framework/base/sstring.h"

class CRectangle;
class Color;
namespace plat {
struct HDC__;
}

// The row interface without data: the text "?title?" and picture 0, nothing drawn itself.
class MinListItem {
public:
    virtual ~MinListItem() = default;

    // The row's text.
    virtual SString GetName() const { return SString("?title?"); }
    // The index of the row's picture in the list's image list.
    virtual std::int32_t GetImageIndex() const { return 0; }
    // Called before a cell of the model column is drawn; true makes the list measure texts
    // with the device's own text size.
    virtual bool PrepareCell(plat::HDC__* dc, int column, const CRectangle& cell,
                             const Color& background);
    // Draws the cell of the model column itself and answers true; false leaves it to the list.
    virtual bool DrawCell(plat::HDC__* dc, int column, const CRectangle& cell,
                          const Color& background);
};

// The smallest row: a name and a 16-bit picture index.
class ListItem : public MinListItem {
public:
    // A row with a copy of the name and the picture index.
    ListItem(const SString& name, std::int16_t imageIndex) : name(name), imageIndex(imageIndex) {}
    ListItem(const ListItem& other) = default;
    ListItem& operator=(const ListItem& other) = default;

    // A copy of the name.
    SString GetName() const override { return name; }
    // The picture index, sign-extended (-1 stays -1).
    std::int32_t GetImageIndex() const override { return imageIndex; }

protected:
    SString name;
    std::int16_t imageIndex;
};
