// Fuzz target of the column-state reader: the input is a whole settings file, binary or text
// (see settingsfuzzfile.h), whose group "Lists" the column states of a ten-column model read
// under the prefix "PlayerItems"; then every accessor runs over what was read.
#include "app/settings/fuzz/settingsfuzzfile.h"
#include "app/settings/rzconfig.h"
#include "app/toolkit/lists/itemlist.h"

namespace {

class FuzzModel : public ItemList {
public:
    FuzzModel() : ItemList(10) {}
    MinListItem* GetItem(int) override { return nullptr; }
    SString GetColumnTitle(int) override { return SString("Column"); }
    int GetDefaultColumnWidth(int column) override { return 40 + column; }
    SString GetCellText(int, int) override { return SString(); }
    RZListBase* GetItems() override { return nullptr; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const DirEntry path = settingsfuzz::WriteFuzzFile(data, size, "Lists", "ini");
    RZConfig config(path);
    if (!config.OpenGroup(SString("Lists")))
        return 0;
    FuzzModel model;
    ColumnStateList& states = model.GetColumnStates();
    states.Load(config, SString("PlayerItems"));
    if (states.GetCount() != 10)
        __builtin_trap();
    for (int column = -1; column <= states.GetCount(); ++column) {
        states.GetWidth(column);
        states.RankAmongVisible(column);
        states.ColumnOfVisible(column);
        states.InsertPosition(column);
    }
    states.CountVisible();
    return 0;
}
