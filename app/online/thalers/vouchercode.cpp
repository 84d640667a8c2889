#include "app/online/thalers/vouchercode.h"

namespace vouchercode {

std::optional<Groups> FromClipboard(const std::string& text) {
    std::size_t step = 0;
    if (text.size() == kLength)
        step = kGroupLength;
    else if (text.size() == kLength + kGroups - 1)
        step = kGroupLength + 1;
    else
        return std::nullopt;
    Groups groups;
    for (std::size_t g = 0; g < kGroups; ++g)
        groups[g] = text.substr(g * step, kGroupLength);
    return groups;
}

std::string Join(const Groups& groups) {
    std::string code;
    for (const std::string& group : groups)
        code += group;
    return code;
}

bool IsComplete(const Groups& groups) {
    return Join(groups).size() == kLength;
}

int NextField(const Groups& groups) {
    int next = -1;
    for (std::size_t g = 0; g + 1 < kGroups; ++g)
        if (groups[g].size() == kGroupLength && groups[g + 1].empty())
            next = static_cast<int>(g + 1);
    return next;
}

} // namespace vouchercode
