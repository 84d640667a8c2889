#pragma once
// FigEditHelper: a base of dialogs that hold a figurine edit. When the text of a plain-font
// figurine edit comes to hold a byte that the symbol font draws as a chess sign or figurine,
// the helper replaces the control by one in the symbol font, with the same text, selection,
// place and settings. The owner keeps its only pointer to the control in one member, whose
// address it hands in; that member changes with the conversion.
#include "framework/base/link.h"

#include <array>
#include <cstdint>

class RZFigEdit;

class FigEditHelper : public LinkHdl {
public:
    // Uses the table of the symbol font's sign bytes.
    FigEditHelper();
    virtual ~FigEditHelper() = default;

    // Whether the symbol font draws the byte as a chess sign or figurine.
    bool IsSymbolByte(unsigned char byte) const { return (*symbolBytes)[byte] != 0; }
    // For the owner's change handler of the edit: when the interface does not use local
    // letters and the edit, still in plain mode, holds a symbol byte, the conversion is posted
    // to run after the current message (it deletes the control, which cannot happen inside
    // the control's own notification). Nothing without the program's asynchronous caller.
    void OnEditChange(RZFigEdit** member);
    // Replaces the member's control by a figurine-mode one (see the class comment) and gives
    // it the focus.
    void ConvertToFigurineEdit(RZFigEdit** member);

    // The table of the symbol font's sign bytes: 129-135, 137, 139, 145-149, 153, 155, 158,
    // 162-167, 169-179, 181, 185-188, 190, 215, 222, 247 and 254.
    static const std::array<std::uint8_t, 256>& SymbolByteTable();

private:
    long ConvertLater(void* member);

    const std::array<std::uint8_t, 256>* symbolBytes;
};
