#pragma once
// FigEditHelper: base class for dialogs with a figurine edit. As soon as a plain-font figurine
// edit contains a byte that the symbol font would draw as a chess sign or figurine, the helper
// swaps in a symbol-font control carrying over the text, selection,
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

    // Marks which bytes the symbol font draws as signs: 129 to 135, 137, 139, 145 to 149, 153,
    // 155, 158, 162 to 167, 169 to 179, 181, 185 to 188, 190, 215, 222, 247 and 254.
    static const std::array<std::uint8_t, 256>& SymbolByteTable();

private:
    long ConvertLater(void* member);

    const std::array<std::uint8_t, 256>* symbolBytes;
};
