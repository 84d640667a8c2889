// Fuzz target of the keyboard file's reader: the input is a whole "Shortcuts" file, binary or
// text (see settingsfuzzfile.h). Every shortcut read is turned back into its text.
#include "app/settings/fuzz/settingsfuzzfile.h"
#include "app/settings/keyboardcommandtable.h"
#include "app/settings/keynames.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const DirEntry path = settingsfuzz::WriteFuzzFile(data, size, "Shortcuts", "ini");
    KeyboardCommandTable table;
    table.Load(path);
    const KeyNames names;
    for (int number = 0; number < table.GetCount(); ++number)
        names.TextToKey(names.KeyToText(table.GetKey(number)));
    return 0;
}
