#pragma once
// Texts passed between the program and scripts run in a page: program texts written as
// script string literals, and lists that a script hands back as one text (each item
// percent-encoded, the items joined by commas, a missing value as "!").
#include <optional>
#include <string>
#include <vector>

namespace PageScript {

// The text as a script string literal in double quotes (UTF-8 kept, quotes, backslashes,
// line ends and control characters escaped).
std::string Literal(const std::string& text);
// A script expression that hands back the list of the strings or nulls of `arrayExpression`.
std::string ListOf(const std::string& arrayExpression);
// The items of a list that ListOf's script answered; a missing value is empty.
std::vector<std::optional<std::string>> ReadList(const std::string& answer);
// Every "%" + two hexadecimal digits replaced by the byte they name.
std::string PercentDecoded(const std::string& text);

} // namespace PageScript
