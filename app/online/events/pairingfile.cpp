/*
 * Converts player lists and round pairings to and from text lines of quoted fields separated by
 * semicolons. On writing, each pairing of a round becomes a PairingLine, which picks a short
 * layout or a longer one with teams. On reading, the text is cut into lines and fields, the field
 * count selects the layout, and PairingFile sorts the results into boards and team matches. Names
 * turn into player indexes only when a pairing is requested, and that step may add players to the
 * list. PairingFile must therefore be filled by FromRound or Parse before pairings are taken from
 * it.
 */
#include "app/online/events/pairingfile.h"

#include "app/online/events/playercollector.h"

#include <string>

namespace {

using Fields = std::vector<std::string>;

std::string ToStd(const SString& text) {
    return std::string(text.GetStr(), text.Len());
}

SString FromStd(const std::string& text) {
    return SString(text.c_str(), 0, static_cast<unsigned>(text.size()), true);
}

// The fields of a line: split at ";", every double quote and carriage return removed.
Fields SplitExchangeFields(const std::string& line) {
    // Starting with one empty field makes the count the number of semicolons plus one, so an empty
    // line has one field. Quotes don't protect a semicolon: it separates even inside them. Parse
    // depends on the exact count, so names must not contain one.
    Fields fields(1);
    for (const char c : line) {
        if (c == ';')
            fields.emplace_back();
        else if (c != '"' && c != '\r')
            fields.back() += c;
    }
    return fields;
}

// Blank lines in the middle are kept as empty strings, which the readers drop for their field
// count. A last line without a line feed is kept too, while a closing line feed adds no extra
// line.
std::vector<std::string> SplitExchangeLines(const SString& text) {
    std::vector<std::string> lines;
    std::string current;
    for (unsigned at = 0; at < text.Len(); ++at) {
        const char c = text[at];
        if (c == '\n') {
            lines.push_back(current);
            current.clear();
        } else if (c != '\r') {
            current += c;
        }
    }
    if (!current.empty())
        lines.push_back(current);
    return lines;
}

std::string TrimBlanks(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::string();
    // For two blanks, "ab" and one blank, the first index is 2 and the last is 3, so the length is
    // 3 - 2 + 1 = 2. Tabs are not trimmed.
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// "Last,First", or the part that is set.
std::string JoinedName(const SString& last, const SString& first) {
    if (last.Len() > 0 && first.Len() > 0)
        return ToStd(last) + "," + ToStd(first);
    return last.Len() > 0 ? ToStd(last) : ToStd(first);
}

void SplitName(const std::string& field, SString& last, SString& first) {
    const std::size_t comma = field.find(',');
    if (comma == std::string::npos) {
        last = FromStd(field);
        first = SString();
        return;
    }
    // The first comma ends the last name and a second one ends the first name; what follows is
    // dropped. "A,B,C" gives A and B, and blanks around the parts stay.
    last = FromStd(field.substr(0, comma));
    const std::size_t second = field.find(',', comma + 1);
    first = FromStd(field.substr(comma + 1, second == std::string::npos ? std::string::npos
                                                                        : second - comma - 1));
}

// The pair holds White's field, then Black's. A result without a case here leaves both empty,
// which reads back as not played.
std::pair<std::string, std::string> ResultFields(std::int32_t result) {
    switch (result) {
    case kWhiteWon:
        return {"1", "0"};
    case kBlackWon:
        return {"0", "1"};
    case kDrawn:
        return {"r", "r"};
    default:
        return {"", ""};
    }
}

// White's field alone determines the result; Black's is not consulted. A text other than these
// three, including an empty one, counts as not played.
std::int32_t ResultOfField(const std::string& white) {
    if (white == "1")
        return kWhiteWon;
    if (white == "0")
        return kBlackWon;
    if (white == "r")
        return kDrawn;
    return kNotPlayed;
}

std::string MarkField(std::int32_t flags) {
    // The field holds a single letter, so the forfeit wins when both flags are set and the other
    // is not written.
    if (flags & PairingLine::kForfeit)
        return "k";
    return (flags & PairingLine::kMarkH) ? "H" : "";
}

std::int32_t FlagsOfMark(const std::string& mark) {
    if (mark == "k")
        return PairingLine::kForfeit;
    return mark == "H" ? PairingLine::kMarkH : 0;
}

// An empty name stands for the bye and adds nobody. The search uses the last name alone, and an
// unknown one is added with zeros for its other values.
std::int32_t IndexForName(PlayerCollector& players, const SString& last) {
    if (last.Len() == 0)
        return ByeIndex;
    const std::int32_t found = players.Find(last);
    return found >= 0 ? found : players.FindOrAdd(last, 0, 0);
}

void JoinTeam(PlayerCollector& players, std::int32_t player, const SString& team) {
    if (team.Len() == 0 || player >= players.GetCount())
        return;
    // Membership is recorded on both sides, in the player's entry and in the team's member list.
    // The IndexOf test keeps a player who appears on several lines from being listed twice.
    // Without a team collector only the player's side is set.
    players.SetTeamByName(player, team);
    TeamCollector* teams = players.GetTeams();
    TeamEntry* entry = teams ? teams->GetTeam(teams->Find(team)) : nullptr;
    if (entry && entry->IndexOf(player) < 0)
        entry->members.push_back(player);
}

TournamentPairing EmptyFilePairing() {
    return TournamentPairing{};
}

} // namespace

SString WritePlayersFile(const PlayerCollector& players) {
    std::string text;
    for (std::int32_t i = 0; i < players.GetCount(); ++i) {
        const std::int32_t rating = players.GetRating(i);
        // A rating of 2100 gives "Name";"";"";"2100";"";"". A zero rating is written as an empty
        // field, which ReadPlayersFile turns back into 0.
        text += Quoted(ToStd(players.GetName(i))) + ";" + Quoted("") + ";" + Quoted("") + ";" +
                Quoted(rating != 0 ? std::to_string(rating) : std::string()) + ";" + Quoted("") +
                ";" + Quoted("") + "\n";
    }
    SString file = FromStd(text);
    file.ConvertLineEnd();
    return file;
}

// Adds to the list without clearing it. A player already known keeps his rating, since the rating
// from the file is used only for a new entry.
void ReadPlayersFile(PlayerCollector& players, const SString& text) {
    for (const std::string& line : SplitExchangeLines(text)) {
        const Fields fields = SplitExchangeFields(line);
        // Shorter lines are skipped, while extra fields at the end do no harm.
        if (fields.size() < 6)
            continue;
        std::string name = TrimBlanks(fields[0]);
        // Only the part before the comma is kept, which matches the last name that IndexForName
        // searches for. Without a comma find returns npos, and substr then keeps the whole name.
        name = name.substr(0, name.find(','));
        if (name.empty())
            continue;
        const std::string ratingText = TrimBlanks(fields[3]);
        // Digits are read up to the first other character, so "2100x" gives 2100 and a text
        // without leading digits gives 0.
        const std::int32_t rating =
            ratingText.empty()
                ? 0
                : static_cast<std::int32_t>(std::strtol(ratingText.c_str(), nullptr, 10));
        const std::int32_t found = players.Find(FromStd(name));
        const std::int32_t at = found >= 0 ? found : players.FindOrAdd(FromStd(name), rating, 0);
        if (players.GetTeams())
            JoinTeam(players, at, FromStd(TrimBlanks(fields[1])));
    }
}

// ---- PairingLine ----

PairingLine PairingLine::FromPairing(const PlayerCollector& players,
                                     const TournamentPairing& pairing) {
    // The list name goes whole into the last-name part and the first-name part stays empty, so
    // JoinedName writes it unchanged.
    PairingLine line;
    line.whiteLast = players.GetName(pairing.white);
    line.blackLast = players.GetName(pairing.black);
    line.whiteExtra = players.GetTeamName(pairing.white);
    line.blackExtra = players.GetTeamName(pairing.black);
    line.result = pairing.result;
    line.flags = pairing.forfeit ? kForfeit : 0;
    line.valid = 1;
    return line;
}

SString PairingLine::Write() const {
    const auto [whiteResult, blackResult] = ResultFields(result);
    const std::string mark = MarkField(flags);
    Fields fields;
    // One side with a team is enough for the long layout. Without teams, a win of A as White over
    // B gives "";"";"";"";"A";"B";"1";"0";"".
    if (whiteExtra.Len() > 0 || blackExtra.Len() > 0) {
        fields.assign(21, std::string());
        // Marks a board line; Parse treats a line of this length as a team match only if it starts
        // with "M".
        fields[0] = "B";
        fields[8] = JoinedName(whiteLast, whiteFirst);
        fields[9] = ToStd(whiteExtra);
        fields[15] = JoinedName(blackLast, blackFirst);
        fields[16] = ToStd(blackExtra);
        fields[17] = whiteResult;
        fields[18] = blackResult;
        // The mark is written once for each side, but Parse reads only the first of the two.
        fields[19] = mark;
        fields[20] = mark;
    } else {
        fields.assign(9, std::string());
        fields[4] = JoinedName(whiteLast, whiteFirst);
        fields[5] = JoinedName(blackLast, blackFirst);
        fields[6] = whiteResult;
        fields[7] = blackResult;
        fields[8] = mark;
    }
    std::string text;
    for (std::size_t k = 0; k < fields.size(); ++k) {
        if (k > 0)
            text += ";";
        text += Quoted(fields[k]);
    }
    return FromStd(text);
}

// The line is reset first, so nothing from an earlier parse survives in fields that the new layout
// lacks.
void PairingLine::Parse(const SString& text) {
    *this = PairingLine{};
    const Fields fields = SplitExchangeFields(ToStd(text));
    // The count must match exactly: one more semicolon at the end makes ten fields, and the line
    // is not taken.
    if (fields.size() == 9) {
        for (int k = 0; k < 4; ++k)
            if (!fields[static_cast<std::size_t>(k)].empty())
                numbers[k] = static_cast<std::int32_t>(
                    std::strtol(fields[static_cast<std::size_t>(k)].c_str(), nullptr, 10));
        SplitName(fields[4], whiteLast, whiteFirst);
        SplitName(fields[5], blackLast, blackFirst);
        result = ResultOfField(fields[6]);
        flags = FlagsOfMark(fields[8]);
        valid = 1;
    } else if (fields.size() == 21 && fields[0] == "M") {
        // This case must come before the general one of the same length. Fields 8 and 15 hold team
        // names here, but player names in a board line, so a match would otherwise be read as a
        // board.
        teamMatch = 1;
        whiteExtra = FromStd(fields[8]);
        blackExtra = FromStd(fields[15]);
        valid = 1;
    } else if (fields.size() == 21) {
        SplitName(fields[8], whiteLast, whiteFirst);
        SplitName(fields[15], blackLast, blackFirst);
        result = ResultOfField(fields[17]);
        flags = FlagsOfMark(fields[19]);
        whiteExtra = FromStd(fields[9]);
        blackExtra = FromStd(fields[16]);
        valid = 1;
    }
}

TournamentPairing PairingLine::ToPairing(PlayerCollector& players) const {
    TournamentPairing pairing;
    // For a team match the two numbers are indexes into the team list, not the player list, and -1
    // stands in when there is no team list.
    if (teamMatch) {
        TeamCollector* teams = players.GetTeams();
        pairing.white = teams ? teams->Find(whiteExtra) : -1;
        pairing.black = teams ? teams->Find(blackExtra) : -1;
        return pairing;
    }
    // The player list can grow here, so both indexes are settled before the teams are joined.
    pairing.white = IndexForName(players, whiteLast);
    pairing.black = IndexForName(players, blackLast);
    pairing.result = result;
    pairing.forfeit = (flags & kForfeit) ? 1 : 0;
    JoinTeam(players, pairing.white, whiteExtra);
    JoinTeam(players, pairing.black, blackExtra);
    return pairing;
}

// ---- PairingFile ----

void PairingFile::FromRound(const PlayerCollector& players, const TournamentRound& round) {
    // The round supplies boards only, so no match lines remain after this.
    boardLines.clear();
    matchLines.clear();
    for (const TournamentPairing& pairing : round.pairings)
        boardLines.push_back(PairingLine::FromPairing(players, pairing));
}

SString PairingFile::Write() const {
    SString text;
    for (const PairingLine& line : boardLines) {
        text += line.Write();
        text += "\n";
    }
    text.ConvertLineEnd();
    return text;
}

void PairingFile::Parse(const SString& text) {
    boardLines.clear();
    matchLines.clear();
    for (const std::string& raw : SplitExchangeLines(text)) {
        PairingLine line;
        line.Parse(FromStd(raw));
        if (!line.valid)
            continue;
        if (line.teamMatch) {
            // A match owns the boards that follow it, so it stores the index the next board will
            // get. With match, two boards, match, two boards, the values are 0 and 2; the order of
            // the lines therefore matters.
            line.firstBoard = static_cast<std::int32_t>(boardLines.size());
            matchLines.push_back(line);
        } else {
            boardLines.push_back(line);
        }
    }
}

TournamentPairing PairingFile::BoardPairing(PlayerCollector& players, std::int32_t index) const {
    // An index out of range gives a default pairing and leaves the player list untouched.
    if (index < 0 || index >= static_cast<std::int32_t>(boardLines.size()))
        return EmptyFilePairing();
    return boardLines[static_cast<std::size_t>(index)].ToPairing(players);
}

TournamentPairing PairingFile::MatchBoardPairing(PlayerCollector& players, std::int32_t match,
                                                 std::int32_t board) const {
    if (match < 0 || match >= static_cast<std::int32_t>(matchLines.size()) || board < 0)
        return EmptyFilePairing();
    const std::int32_t first = matchLines[static_cast<std::size_t>(match)].firstBoard;
    if (first < 0)
        return EmptyFilePairing();
    // The boards of a match end where the next match begins, or at the end of the list for the
    // last one. With first boards 0 and 2 and four boards in all, match 0 ends at 2 and match 1 at
    // 4.
    const std::int32_t end = match + 1 < static_cast<std::int32_t>(matchLines.size())
                                 ? matchLines[static_cast<std::size_t>(match) + 1].firstBoard
                                 : static_cast<std::int32_t>(boardLines.size());
    // In that example board 1 of match 1 is board 3 of the file, while board 2 of match 0 would
    // reach into the next match and gives an empty pairing.
    if (first + board >= end)
        return EmptyFilePairing();
    return BoardPairing(players, first + board);
}
