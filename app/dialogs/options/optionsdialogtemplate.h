#pragma once
// The in-memory dialog template of the options dialog, written at run time in the platform's
// standard binary form (platform/dialogs/dialogtemplatebytes.h), 220 bytes:
//
//   offset  size  content
//        0    24  header: style 0x90C800C0 (modal: pop-up, visible, caption, system menu,
//                 modal frame, set font) or 0x90C80040 (modeless), extended style 0, 5 items,
//                 x 0, y 0, width 100, height 150, no menu, no class, empty title
//       24    30  font size 8, "MS Sans Serif" in UTF-16 with its zero; then a zero word
//       56    28  each of four buttons, 26 bytes and a zero word: style 0x50030001 for OK (1,
//                 the default button), 0x50030000 for Apply (256), Help (9) and Cancel (2);
//                 extended style 0; 0, 0, 60 x 14; the identifier; class 0xFFFF 0x0080;
//                 empty title; no creation data
//      168    52  the tree of pages (257): style 0x10810837, extended style 0, 0, 0, 50 x 100,
//                 class "SysTreeView32" in UTF-16, empty title, no creation data, zero word
//
// Positions and sizes are placeholders: the dialog places its windows itself.
#include "app/core/data/databuffer.h"
#include "framework/base/ustring.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class OptionsDialogTemplate : public DataBuffer {
public:
    // Header styles.
    static constexpr std::uint32_t ModalStyle = 0x90C800C0;
    static constexpr std::uint32_t ModelessStyle = 0x90C80040;
    // The length of the template.
    static constexpr std::size_t TemplateSize = 220;

    // Writes the template with the modal or the modeless header style and copies it into a
    // block at a 4-byte aligned address.
    explicit OptionsDialogTemplate(bool modal);
    ~OptionsDialogTemplate();
    OptionsDialogTemplate(const OptionsDialogTemplate&) = delete;
    OptionsDialogTemplate& operator=(const OptionsDialogTemplate&) = delete;

    // The template's bytes, 4-byte aligned, and their number.
    const std::uint8_t* GetTemplateData() const { return templateData; }
    std::size_t GetTemplateSize() const { return templateSize; }

    UString fontName;
    std::uint16_t fontSize = 8;

private:
    void WriteHeader(bool modal);
    void WriteItem(std::uint32_t style, std::int16_t width, std::int16_t height, std::uint16_t id);
    void WriteText(const UString& text);
    void WriteWord(std::uint16_t word);
    void WriteDoubleWord(std::uint32_t word);
    void AlignRecord();

    std::unique_ptr<std::uint8_t[]> block;
    std::uint8_t* templateData = nullptr;
    std::size_t templateSize = 0;
};
