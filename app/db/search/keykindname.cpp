#include "app/db/search/keykindname.h"

#include "app/core/texts/messagecatalog.h"

#include <string>

namespace {

// Member bits of the key files and the catalog texts of their names.
struct KeyKindText {
    std::uint64_t bit;
    std::int32_t message;
};
constexpr KeyKindText kKeyKindTexts[] = {
    {0x4, 624},       // cko
    {0x200000, 625},  // ckn
    {0x400000, 327},  // ck1
    {0x800000, 328},  // ck2
    {0x1000000, 626}, // ck3
};
// The name of any other kind.
constexpr std::int32_t kMsgUnknownKind = 505;

} // namespace

SString GetKeyKindName(std::uint64_t kind, bool strip) {
    std::int32_t message = kMsgUnknownKind;
    for (const KeyKindText& entry : kKeyKindTexts) {
        if (entry.bit == kind)
            message = entry.message;
    }
    const SString text = GetMessageText(message);
    if (!strip)
        return text;
    std::string plain(text.GetStr(), text.Len());
    std::erase(plain, '&');
    return SString(plain.c_str());
}
