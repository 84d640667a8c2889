/*
 * Parses a text list of player ratings into memory and answers exact-name lookups on it. A load
 * asks the user for a file, fills a separate list line by line and moves it into place once at
 * least one player was found, so a failed load leaves the earlier ratings in use. Adding goes
 * through the lookup, which keeps a name pair from being stored twice.
 */
#include "app/engines/engineratingfile.h"

#include "platform/system/uiservice.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <string>
#include <utility>

namespace {

// The line without blanks at either end.
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

} // namespace

void EngineRatingFile::Add(const SString& lastName, const SString& firstName,
                           std::uint32_t rating) {
    bool found = false;
    // This scans the list from the start, so the time to read a file grows with the square of its
    // number of players.
    FindRating(lastName, firstName, found);
    if (!found)
        players.push_back(Player{lastName, firstName, rating});
}

std::uint32_t EngineRatingFile::FindRating(const SString& lastName, const SString& firstName,
                                           bool& found) const {
    for (const Player& player : players)
        if (player.lastName == lastName && player.firstName == firstName) {
            found = true;
            return player.rating;
        }
    found = false;
    return 0;
}

bool EngineRatingFile::ReadFile(const SString& path) {
    std::ifstream file(path.GetStr());
    if (!file)
        return false;
    EngineRatingFile read;
    std::string line;
    while (std::getline(file, line)) {
        line = Trimmed(line);
        // The last blank splits name from rating, so a name may hold blanks itself: "Smith, John
        // 2500" gives "Smith, John" and "2500". A line of one word has no gap and is skipped.
        const auto gap = line.find_last_of(" \t");
        if (gap == std::string::npos)
            continue;
        const std::string number = line.substr(gap + 1);
        // Four digits at most keep the number far inside the range of std::stoul, which throws on
        // overflow. Signs and decimal points fail the digit test.
        if (number.empty() || number.size() > 4 ||
            !std::all_of(number.begin(), number.end(),
                         [](unsigned char c) { return std::isdigit(c) != 0; }))
            continue;
        const auto rating = static_cast<std::uint32_t>(std::stoul(number));
        const std::string name = Trimmed(line.substr(0, gap));
        if (rating == 0 || rating > kHighestRating || name.empty())
            continue;
        const auto comma = name.find(',');
        // Without a comma the position is npos and substr takes the whole name as the last name.
        // With several commas the first one splits: "A, B, C" gives "A" and "B, C".
        const std::string last = Trimmed(name.substr(0, comma));
        const std::string first =
            comma == std::string::npos ? std::string() : Trimmed(name.substr(comma + 1));
        if (!last.empty())
            read.Add(SString(last.c_str()), SString(first.c_str()), rating);
    }
    if (read.players.empty())
        return false;
    players = std::move(read.players);
    return true;
}

bool EngineRatingFile::LoadFromFile(const SString& startFolder) {
    std::string path = startFolder.GetStr();
    // The path goes in as the start folder and comes back as the chosen file.
    if (!plat::GetUiService().ChooseFile(nullptr, true,
                                         {{"Elo lists", "*.elo"}, {"All files", "*.*"}}, path) ||
        path.empty())
        return false;
    return ReadFile(SString(path.c_str()));
}
