#pragma once
// A voucher code of five groups of five characters: taken from the clipboard either as 25
// characters or as 29 (the groups joined by one separator each), and joined from the voucher
// dialog's five fields.
#include <array>
#include <optional>
#include <string>

namespace vouchercode {

constexpr std::size_t kGroups = 5;
constexpr std::size_t kGroupLength = 5;
constexpr std::size_t kLength = kGroups * kGroupLength;

using Groups = std::array<std::string, kGroups>;

// The five groups of a clipboard text of 25 or 29 characters; nothing for any other length.
std::optional<Groups> FromClipboard(const std::string& text);
// The groups joined in order.
std::string Join(const Groups& groups);
// Whether the joined code is complete (25 characters).
bool IsComplete(const Groups& groups);
// The field the focus moves to after a change: the next field when a field holds five
// characters and the next is empty (the last such rule wins); -1 when it stays.
int NextField(const Groups& groups);

} // namespace vouchercode
