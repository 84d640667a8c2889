// The settings-store form of StringList (declared with the list in app/core/data): a group of
// its own with the count under "Cnt" and each string under "Val" and its index.
#include "app/core/data/stringlist.h"
#include "app/settings/rzconfig.h"

namespace {

SString StringListKey(std::int32_t index) {
    return SString("Val") + SString(static_cast<int>(index));
}

} // namespace

void StringList::Save(const SString& group, RZConfig& config) const {
    config.ResetGroup(group);
    config.WriteInt("Cnt", static_cast<int>(GetCount()));
    for (std::int32_t i = 0; i < GetCount(); ++i)
        if (const SString* text = (*this)[i])
            config.WriteString(StringListKey(i), *text);
}

void StringList::Load(const SString& group, RZConfig& config) {
    config.OpenGroup(group);
    int count = 0;
    config.ReadInt("Cnt", count);
    for (int i = 0; i < count; ++i) {
        SString text;
        if (config.ReadString(StringListKey(i), text))
            Append(new SString(text));
    }
}
