/*
 * Reads ranking entries from a server payload and turns them into the fixed-width lines and the
 * title of a list. Read fills an entry from one nested block, and RankingLineText then lays it out
 * in columns. The title comes from the kind word alone, through the message catalog.
 */
#include "app/online/models/namedvalueentry.h"

#include "app/core/data/databuffer.h"
#include "app/core/texts/messagecatalog.h"

#include <string>

namespace {

// Catalog texts.
constexpr std::int32_t kBulletText = 1951;
constexpr std::int32_t kLongText = 1953;

constexpr int kNameWidth = 24;
constexpr int kPositionWidth = 4;
constexpr std::uint32_t kOwnListFlag = 0x10000;
constexpr std::int32_t kOwnListTitle = 327;

// The catalog texts of the rating categories by category word.
constexpr std::int32_t kBlitzText = 888;
struct CategoryName {
    std::uint32_t word;
    std::int32_t text;
};
constexpr CategoryName kCategoryNames[] = {
    {1, 1951},  {2, 1952},  {4, 1953},   {8, kBlitzText}, {16, 1892},
    {34, 3082}, {66, 3081}, {130, 3119}, {4098, 3114},
};

SString CategoryTitle(std::uint32_t word) {
    // Two words combine categories of the table: 9 is 8 + 1 and 12 is 8 + 4. The table is matched
    // by whole word, so other combinations give an empty title.
    if (word == 9)
        return GetMessageText(kBlitzText) + "/" + GetMessageText(kBulletText);
    if (word == 12)
        return GetMessageText(kBlitzText) + "/" + GetMessageText(kLongText);
    for (const CategoryName& name : kCategoryNames)
        if (name.word == word)
            return GetMessageText(name.text);
    return SString();
}

} // namespace

NamedValueEntry& NamedValueEntry::operator=(const NamedValueEntry& other) {
    if (this != &other) {
        name = other.name;
        value = other.value;
    }
    return *this;
}

bool NamedValueEntry::Read(DataBuffer& payload) {
    const int depth = payload.GetDepth();
    payload.EnterBlock();
    // A deeper level proves that the block opened. LeaveBlock runs only then, which keeps the
    // depth balanced on failure too.
    const bool entered = payload.GetDepth() > depth;
    bool ok = entered && payload.ReadString(name, kMaxName) && payload.Available() >= 4;
    if (ok)
        value = payload.ReadInt();
    if (entered)
        payload.LeaveBlock();
    // The name may already be filled when the value turns out to be missing.
    if (!ok)
        *this = NamedValueEntry();
    return ok;
}

SString RankingLineText(const NamedValueEntry& entry, std::int32_t position) {
    std::string name = std::string(entry.name.GetStr()).substr(0, kNameWidth);
    // The loop body runs before the test, so a full 24-character name still gets one space and
    // takes 25.
    do
        name += ' ';
    while (name.size() < static_cast<std::size_t>(kNameWidth));
    // Widened before adding 1, so the largest position can't overflow. Position 0 gives three
    // spaces and "1"; position 999 gives one space and "1000".
    std::string number = std::to_string(static_cast<std::int64_t>(position) + 1);
    do
        number.insert(number.begin(), ' ');
    while (number.size() < static_cast<std::size_t>(kPositionWidth));
    return SString((number + ": " + name + " " + std::to_string(entry.value)).c_str());
}

SString RankingListTitle(std::uint32_t kind) {
    if ((kind & kOwnListFlag) != 0)
        return GetMessageText(kOwnListTitle);
    return CategoryTitle(kind);
}
