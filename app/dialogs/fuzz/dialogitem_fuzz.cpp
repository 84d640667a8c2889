// Data-buffer forms of the generated pages' items: the first byte picks the kind, the rest is
// read into an item of that kind, which is then written again.
#include "app/core/data/databuffer.h"
#include "app/dialogs/items/choicevariables.h"
#include "app/dialogs/items/direntryvariables.h"
#include "app/dialogs/items/pageitems.h"
#include "app/dialogs/items/simplevariables.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

// The kind byte is taken modulo 12, so every byte gives an item: 13 gives 1, an IntVariable, and
// 11 falls to the default, a PathDirEntryVariable. The constructor arguments are small and fixed,
// which leaves the bytes passed to Read as the varying part of a run.
std::unique_ptr<DialogItem> FuzzedItem(std::uint8_t kind) {
    const std::vector<SString> none;
    switch (kind % 12) {
    case 0:
        return std::make_unique<BoolVariable>("b", false, 0);
    case 1:
        return std::make_unique<IntVariable>("i", 0, 0, Range(0, 10));
    case 2:
        return std::make_unique<SliderVariable>("s", "c", "v", 0, Range(0, 10));
    case 3:
        return std::make_unique<StringVariable>("t", SString(), 0, 10, true, false, false);
    case 4:
        return std::make_unique<StringChoiceVariable>("c", none, 0, 0, 0, true);
    case 5:
        return std::make_unique<DirEntryVariable>("d", DirEntry(), 0);
    case 6:
        return std::make_unique<TextItem>("x", "l", "t", 0);
    case 7:
        return std::make_unique<PushButtonItem>("p", Link(), 0);
    case 8:
        return std::make_unique<GroupBoxItem>("g", 0);
    case 9:
        return std::make_unique<RangeVariable>("r", Range(0, 1), 0, Range(0, 10));
    case 10:
        return std::make_unique<CheckedVariable>("k", nullptr, true, 0, nullptr);
    default:
        return std::make_unique<PathDirEntryVariable>("f", DirEntry(), "l");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The kind takes one byte, so an empty input has nothing to choose an item with.
    if (size < 1)
        return 0;
    std::unique_ptr<DialogItem> item = FuzzedItem(data[0]);
    // The kind byte is left out of the buffer; an input of one byte gives a buffer of length 0.
    DataBuffer input(data + 1, static_cast<std::int32_t>(size - 1));
    input.Rewind();
    item->Read(input);
    DataBuffer output;
    // Writing and asking for the text follow whatever Read left in the item, so both also run on
    // values that no user would enter.
    item->Write(output);
    (void)item->GetValueText();
    return 0;
}
