#pragma once
// Dialog templates held in memory in the platform's standard binary form (the non-extended
// one), as a program builds them at run time instead of loading a description file:
//
//   header   DWORD style, DWORD extended style, WORD item count,
//            WORD x, y, width, height (dialog units, signed),
//            menu, class (each: WORD 0 for none, WORD 0xFFFF and an ordinal WORD, or a
//            UTF-16 text ending in a zero WORD), title (UTF-16 text ending in a zero WORD),
//            and with DS_SETFONT in the style: WORD point size, UTF-16 face name.
//   items    each starting at a multiple of 4 bytes from the template's start:
//            DWORD style, DWORD extended style, WORD x, y, width, height (signed),
//            WORD identifier, class (0xFFFF and the ordinal of a standard class, or a UTF-16
//            name), title (0xFFFF and an ordinal, or a UTF-16 text), WORD count of creation
//            data bytes and those bytes.
//
// Numbers are little-endian. The reader trusts nothing: every field is checked against the
// bytes left, texts and coordinates against the limits of description files (dialogtemplate.h).
#include "platform/dialogs/dialogtemplate.h"

#include <cstddef>
#include <cstdint>

namespace plat {

// Ordinals of the standard control classes an item may name instead of a class text.
constexpr std::uint16_t DialogClassButton = 0x0080;
constexpr std::uint16_t DialogClassEdit = 0x0081;
constexpr std::uint16_t DialogClassStatic = 0x0082;
constexpr std::uint16_t DialogClassListBox = 0x0083;
constexpr std::uint16_t DialogClassScrollBar = 0x0084;
constexpr std::uint16_t DialogClassComboBox = 0x0085;

// Reads a template of `size` bytes at `data` into a description: the header's style, title,
// size, font and every item with its class, identifier, text, rectangle and style. Characters
// of UTF-16 texts above 255 become '?'. False (and `result` untouched) when the bytes are cut
// short, name an unknown class ordinal or a menu, or break a limit.
bool ParseDialogTemplateBytes(const std::uint8_t* data, std::size_t size, DialogTemplate* result);

} // namespace plat
