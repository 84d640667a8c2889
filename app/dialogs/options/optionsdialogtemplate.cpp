/*
 * Builds the dialog template by appending its fields in order to the inherited data buffer, then
 * copies the finished bytes to an aligned block. The constructor does all the work: the header,
 * four button records of one shape, and the tree's record, which names its class by text. Each
 * record ends with AlignRecord, so that the next starts on a 4-byte boundary.
 */
#include "app/dialogs/options/optionsdialogtemplate.h"

#include <cstring>

namespace {

// The buffer's first data byte: its position after a rewind.
constexpr std::int32_t TemplateStart = 4;
constexpr std::int32_t TemplateCapacity = 256;
// Must equal the number of records the constructor writes, four buttons and the tree, since a
// reader walks exactly this many.
constexpr std::uint16_t TemplateItemCount = 5;
constexpr std::int16_t TemplateWidth = 100;
constexpr std::int16_t TemplateHeight = 150;
// Items: the buttons' and the tree's styles, placeholder sizes, identifiers and classes.
constexpr std::uint32_t TemplateDefaultButtonStyle = 0x50030001;
constexpr std::uint32_t TemplateButtonStyle = 0x50030000;
constexpr std::uint32_t TemplateTreeStyle = 0x10810837;
constexpr std::int16_t TemplateButtonWidth = 60;
constexpr std::int16_t TemplateButtonHeight = 14;
constexpr std::int16_t TemplateTreeWidth = 50;
constexpr std::int16_t TemplateTreeHeight = 100;
constexpr std::uint16_t TemplateOkId = 1;
constexpr std::uint16_t TemplateApplyId = 256;
constexpr std::uint16_t TemplateHelpId = 9;
constexpr std::uint16_t TemplateCancelId = 2;
constexpr std::uint16_t TemplateTreeId = 257;
// A class field that starts with this word holds a predefined class number in the next word
// instead of text.
constexpr std::uint16_t TemplateOrdinal = 0xFFFF;
constexpr std::uint16_t TemplateButtonClass = 0x0080;
constexpr const char* TemplateTreeClass = "SysTreeView32";

} // namespace

// fontName and fontSize are used only while this runs; changing them later leaves the template as
// it is.
OptionsDialogTemplate::OptionsDialogTemplate(bool modal)
    : DataBuffer(TemplateCapacity), fontName("MS Sans Serif") {
    WriteHeader(modal);
    WriteItem(TemplateDefaultButtonStyle, TemplateButtonWidth, TemplateButtonHeight, TemplateOkId);
    WriteItem(TemplateButtonStyle, TemplateButtonWidth, TemplateButtonHeight, TemplateApplyId);
    WriteItem(TemplateButtonStyle, TemplateButtonWidth, TemplateButtonHeight, TemplateHelpId);
    WriteItem(TemplateButtonStyle, TemplateButtonWidth, TemplateButtonHeight, TemplateCancelId);
    // The tree's record names its class by text.
    WriteDoubleWord(TemplateTreeStyle);
    WriteDoubleWord(0);
    for (std::int16_t value :
         {std::int16_t{0}, std::int16_t{0}, TemplateTreeWidth, TemplateTreeHeight})
        WriteWord(static_cast<std::uint16_t>(value));
    WriteWord(TemplateTreeId);
    WriteText(UString(TemplateTreeClass));
    WriteWord(0); // title
    WriteWord(0); // creation data
    AlignRecord();

    // Measured before Rewind moves the position back: 224 - 4 gives 220.
    templateSize = static_cast<std::size_t>(GetPosition() - TemplateStart);
    block = std::make_unique<std::uint8_t[]>(templateSize + 4);
    const auto address = reinterpret_cast<std::uintptr_t>(block.get());
    // Steps up to the next multiple of 4, at most 3 of the 4 spare bytes: a remainder of 1 adds 3,
    // a remainder of 0 adds 0. The memory still belongs to block.
    templateData = block.get() + (4 - address % 4) % 4;
    Rewind();
    Read(templateData, static_cast<std::int32_t>(templateSize));
}

OptionsDialogTemplate::~OptionsDialogTemplate() = default;

void OptionsDialogTemplate::WriteHeader(bool modal) {
    WriteDoubleWord(modal ? ModalStyle : ModelessStyle);
    WriteDoubleWord(0);
    WriteWord(TemplateItemCount);
    for (std::int16_t value : {std::int16_t{0}, std::int16_t{0}, TemplateWidth, TemplateHeight})
        WriteWord(static_cast<std::uint16_t>(value));
    WriteWord(0); // menu
    WriteWord(0); // class
    WriteWord(0); // title
    // Size and face may stand here only because both header styles contain the set-font bit, 0x40;
    // without it a reader would take them for the first item.
    WriteWord(fontSize);
    WriteText(fontName);
    AlignRecord();
}

void OptionsDialogTemplate::WriteItem(std::uint32_t style, std::int16_t width, std::int16_t height,
                                      std::uint16_t id) {
    WriteDoubleWord(style);
    WriteDoubleWord(0);
    for (std::int16_t value : {std::int16_t{0}, std::int16_t{0}, width, height})
        WriteWord(static_cast<std::uint16_t>(value));
    WriteWord(id);
    WriteWord(TemplateOrdinal);
    WriteWord(TemplateButtonClass);
    WriteWord(0); // title
    WriteWord(0); // creation data
    AlignRecord();
}

void OptionsDialogTemplate::WriteText(const UString& text) {
    for (unsigned i = 0; i < text.Len(); ++i)
        WriteWord(static_cast<std::uint16_t>(text[i]));
    WriteWord(0);
}

void OptionsDialogTemplate::WriteWord(std::uint16_t word) {
    WriteShort(static_cast<std::int16_t>(word));
}

void OptionsDialogTemplate::WriteDoubleWord(std::uint32_t word) {
    WriteInt(static_cast<std::int32_t>(word));
}

// Fields are 2 or 4 bytes long, so a record ends 0 or 2 bytes past a boundary and one zero word is
// enough: the header's 54 bytes become 56.
void OptionsDialogTemplate::AlignRecord() {
    if ((GetPosition() - TemplateStart) % 4 != 0)
        WriteWord(0);
}
