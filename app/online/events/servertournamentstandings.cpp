// The texts and pages of a server tournament: standings, team match results, pairing texts,
// round labels, the event page and the cross table.
#include "app/core/html/htmlpage.h"
#include "app/html/htmltextfile.h"
#include "app/online/events/servertournament.h"
#include "app/tables/servereventtable.h"
#include "app/tables/tourmanager.h"

#include <algorithm>
#include <map>
#include <string>

namespace {

constexpr const char* kPageLineEnd = "\r\n";

// The page with every character beyond ASCII written as its numeric reference ("&#189;" for
// the table's "\xBD", one half): the page travels to the server and to every viewer's Info
// page, which read its bytes in a character set of their own.
SString AsciiHtml(const SString& page) {
    // Going through UTF-8 gives each character one code point to work from, whatever the ANSI code
    // page: the table's "\xBD" becomes the two bytes C2 BD.
    const SString utf8 = page.AnsiToUTF8();
    std::string out;
    const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.GetStr());
    const std::size_t length = utf8.Len();
    for (std::size_t at = 0; at < length;) {
        const unsigned char lead = bytes[at];
        if (lead < 0x80) {
            out += static_cast<char>(lead);
            ++at;
            continue;
        }
        // The lead byte tells how many continuation bytes follow, and the mask on the next line
        // keeps just its payload bits: for C2, extra is 1, the mask is 0x1F and code starts as 2.
        // The byte BD then adds its low six bits, 2 * 64 + 61 = 189.
        const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        std::uint32_t code = lead & (0x3F >> extra);
        std::size_t next = at + 1;
        // A sequence cut short by the end of the text or by a byte that is no continuation ends
        // here with the bits read so far. As next starts at at + 1, the outer loop moves forward
        // even then.
        for (int k = 0; k < extra && next < length && (bytes[next] & 0xC0) == 0x80; ++k, ++next)
            code = (code << 6) | (bytes[next] & 0x3F);
        out += "&#" + std::to_string(code) + ";";
        at = next;
    }
    return SString(out.c_str(), 0, static_cast<unsigned>(out.size()), true);
}

// Half points as "3.5" or "3.0".
SString HalfPoints(std::int32_t half) {
    // The value counts half points, so 7 gives "3.5" and 6 gives "3.0". Integer division supplies
    // the whole points and the remainder picks the ending.
    SString text(static_cast<int>(half / 2));
    text += (half % 2 != 0) ? ".5" : ".0";
    return text;
}

// "1. " for one player, "1.-4. " for four tied from place 1.
SString PlaceLabel(std::int32_t place, std::int32_t tied) {
    SString label(static_cast<int>(place));
    if (tied > 1) {
        label += ".-";
        // The last shared place is place + tied - 1, so two players tied from place 3 read "3.-4.
        // ".
        label += static_cast<int>(place + tied - 1);
    }
    label += ". ";
    return label;
}

} // namespace

SString ServerTournament::GetPairingText(std::int32_t i, std::int32_t j) const {
    const TournamentPairing* pairing = GetPairing(i, j);
    // An index pair without a pairing gives an empty text, so callers can pass indexes they have
    // not checked.
    if (!pairing)
        return SString();
    return GetPlayerName(pairing->white) + SString("-") + GetPlayerName(pairing->black);
}

SString ServerTournament::GetRoundLabel(std::int32_t i) const {
    const TournamentRound* round = GetRound(i);
    return round ? round->GetLabel() : SString();
}

SString ServerTournament::GetStandingsText() const {
    // Without rounds there is nothing to rank, and the event page then shows an empty standings
    // part.
    if (rounds.empty())
        return SString();
    SString text;
    switch (kind) {
    case KindKnockout:
        text = KnockoutStandings();
        break;
    case KindRoundRobin:
    case KindSwiss:
    case KindScheveningen:
        // TeamStandings dereferences the team list without a check of its own, so this test for
        // both the team flag and the list is its precondition. A team event without a list falls
        // back to the individual ranking.
        text = teams && players->GetTeams() ? TeamStandings() : IndividualStandings();
        break;
    default:
        return SString();
    }
    // The helpers end each line with "\n". The trailing ones are cut here so that the text ends
    // with its last entry and the event page gets no empty "<br>" after it.
    while (text.Len() > 0 && text[text.Len() - 1] == '\n')
        text.Erase(text.Len() - 1, 1);
    return text;
}

// Lists who is still in the event, one name per line: the winner of each decided match in the
// current round, and both players of a match that is not decided yet.
SString ServerTournament::KnockoutStandings() const {
    SString text;
    const TournamentRound* round = GetRound(currentRound);
    if (!round)
        return text;
    const std::int64_t n = GamesPerMatch(round->roundNumber);
    const auto line = [&](std::int32_t player) {
        // A side whose index lies outside the player list prints nothing, so a pairing with one
        // real player gives one line.
        if (player >= 0 && player < playerCount) {
            text += GetPlayerName(player);
            text += "\n";
        }
    };
    for (const TournamentPairing& pairing : round->pairings) {
        const PairingMatchScore score = round->GetMatchScore(pairing.white, pairing.black);
        std::int32_t first = pairing.white;
        std::int32_t second = pairing.black;
        std::int32_t firstWins = score.FirstWins();
        std::int32_t secondWins = score.SecondWins();
        // After the swap, first is the side that reached n wins, whichever colour it has in the
        // pairing. If neither side did, the order stays White, Black.
        if (secondWins >= n) {
            std::swap(first, second);
            std::swap(firstWins, secondWins);
        }
        // The total comes from the score itself and not from the swapped locals, and the decider
        // below also compares the score's own values, so the swap above cannot turn its winner
        // round.
        const std::int64_t games = score.FirstWins() + score.SecondWins() + score.Draws();
        // One game more than n, with no rounds to come, means that the decider has been played and
        // exactly one name must come out, even from a level score.
        if (matchRule == MatchWithDecider && games == n + 1 && !HasMoreRounds()) {
            std::int32_t winner = 0;
            if (score.FirstWins() != score.SecondWins())
                winner = score.FirstWins() > score.SecondWins() ? pairing.white : pairing.black;
            else
                winner = games % 2 == 1 ? pairing.black : pairing.white;
            line(winner);
            continue;
        }
        // With n = 2, a score of two wins to none lists one name, while one win to none still
        // lists both players.
        if (firstWins >= n) {
            line(first);
        } else {
            line(pairing.white);
            line(pairing.black);
        }
    }
    return text;
}

// Adds up half points per player over the rounds up to the current one, sorts by score and prints
// groups of equal score, such as "1.-2. A, B 3.5". Long lists are cut after the leading groups.
SString ServerTournament::IndividualStandings() const {
    const std::int32_t n = playerCount;
    std::vector<std::int32_t> score(static_cast<std::size_t>(std::max(n, 0)), 0);
    std::vector<std::int32_t> games(score.size(), 0);
    // Both limits are needed: currentRound may point past the stored rounds, and a negative value
    // leaves the loop empty.
    for (std::int32_t r = 0; r <= currentRound && r < static_cast<std::int32_t>(rounds.size()); ++r)
        for (const TournamentPairing& pairing : rounds[static_cast<std::size_t>(r)].pairings) {
            // A pairing without a result must not reach the sums, because its result value is then
            // a marker and not a score.
            if (!HasGameResult(pairing.result))
                continue;
            if (pairing.white >= 0 && pairing.white < n) {
                // The result is White's score in half points, 2 for a win and 1 for a draw. Black
                // gets what is left of 2, so each counted game hands out two half points.
                score[static_cast<std::size_t>(pairing.white)] += pairing.result;
                ++games[static_cast<std::size_t>(pairing.white)];
            }
            if (pairing.black >= 0 && pairing.black < n) {
                score[static_cast<std::size_t>(pairing.black)] += 2 - pairing.result;
                ++games[static_cast<std::size_t>(pairing.black)];
            }
        }
    std::vector<std::int32_t> order;
    // Players without a counted game stay out of the ranking instead of appearing at the bottom
    // with 0.0.
    for (std::int32_t i = 0; i < n; ++i)
        if (games[static_cast<std::size_t>(i)] > 0)
            order.push_back(i);
    // The stable sort keeps players with equal scores in the order of their index, so the same
    // results give the same text each time.
    std::stable_sort(order.begin(), order.end(), [&](std::int32_t a, std::int32_t b) {
        return score[static_cast<std::size_t>(a)] > score[static_cast<std::size_t>(b)];
    });
    SString text;
    std::int32_t place = 1;
    std::int32_t places = 0;
    for (std::size_t at = 0; at < order.size();) {
        const std::int32_t listed = place - 1;
        // At least two score groups are printed if there are that many. Below 10 players the list
        // stops there; otherwise it goes on until a tenth of the field is listed. With 40 players
        // and groups of 1, 1 and 3, the third is printed because 2 is below 4, and then the list
        // ends at 5 names. A tied group is printed whole.
        if (places >= 2 && (n < 10 || listed >= n / 10))
            break;
        const std::int32_t points = score[static_cast<std::size_t>(order[at])];
        std::size_t end = at;
        while (end < order.size() && score[static_cast<std::size_t>(order[end])] == points)
            ++end;
        const auto tied = static_cast<std::int32_t>(end - at);
        text += PlaceLabel(place, tied);
        for (std::size_t k = at; k < end; ++k) {
            text += GetPlayerName(order[k]);
            text += k + 1 < end ? ", " : " ";
        }
        text += HalfPoints(points);
        text += "\n";
        // The next group starts after all tied players, so four players sharing first place are
        // followed by place 5.
        place += tied;
        ++places;
        at = end;
    }
    return text;
}

// Ranks teams by match points and then by board points, printed as "1. Name 6 (9.5)". The caller
// must have made sure that the players have a team list.
SString ServerTournament::TeamStandings() const {
    const TeamCollector& teamList = *players->GetTeams();
    const std::int32_t t = teamList.GetCount();
    std::vector<std::int32_t> matchPoints(static_cast<std::size_t>(t), 0);
    std::vector<std::int32_t> boardPoints(static_cast<std::size_t>(t), 0);
    std::vector<std::int32_t> played(static_cast<std::size_t>(t), 0);
    const auto teamOf = [&](std::int32_t player) {
        // GetTeam counts teams from 1 while the vectors here count from 0. The result -1 stands
        // for no team, and the range checks below drop it.
        return player >= 0 && player < playerCount ? players->GetTeam(player) - 1 : -1;
    };
    for (std::int32_t r = 0; r <= currentRound && r < static_cast<std::int32_t>(rounds.size());
         ++r) {
        // These sums are kept for one round at a time because match points depend on a single
        // round's result, while board points simply add up.
        std::vector<std::int32_t> sum(static_cast<std::size_t>(t), 0);
        std::vector<std::int32_t> boards(static_cast<std::size_t>(t), 0);
        for (const TournamentPairing& pairing : rounds[static_cast<std::size_t>(r)].pairings) {
            if (!HasGameResult(pairing.result))
                continue;
            const std::int32_t white = teamOf(pairing.white);
            const std::int32_t black = teamOf(pairing.black);
            if (white >= 0 && white < t) {
                sum[static_cast<std::size_t>(white)] += pairing.result;
                ++boards[static_cast<std::size_t>(white)];
            }
            if (black >= 0 && black < t) {
                sum[static_cast<std::size_t>(black)] += 2 - pairing.result;
                ++boards[static_cast<std::size_t>(black)];
            }
        }
        for (std::size_t k = 0; k < sum.size(); ++k) {
            if (boards[k] == 0)
                continue;
            boardPoints[k] += sum[k];
            // The sum is in half points, so it equals the number of boards exactly when the team
            // scored 50 percent. On 4 boards, 2.5 points are 5 half points, more than 4, and earn
            // 2 match points; 2.0 points earn 1.
            matchPoints[k] += sum[k] > boards[k] ? 2 : sum[k] == boards[k] ? 1 : 0;
            ++played[k];
        }
    }
    std::vector<std::int32_t> order;
    for (std::int32_t k = 0; k < t; ++k)
        if (played[static_cast<std::size_t>(k)] > 0)
            order.push_back(k);
    const auto key = [&](std::int32_t k) {
        // Pairs compare by their first member and then by their second, so board points matter
        // just between teams with equal match points. Teams share a place when both values agree.
        return std::make_pair(matchPoints[static_cast<std::size_t>(k)],
                              boardPoints[static_cast<std::size_t>(k)]);
    };
    std::stable_sort(order.begin(), order.end(),
                     [&](std::int32_t a, std::int32_t b) { return key(a) > key(b); });
    SString text;
    std::int32_t place = 1;
    for (std::size_t at = 0; at < order.size();) {
        std::size_t end = at;
        while (end < order.size() && key(order[end]) == key(order[at]))
            ++end;
        const auto tied = static_cast<std::int32_t>(end - at);
        text += PlaceLabel(place, tied);
        for (std::size_t k = at; k < end; ++k) {
            text += teamList.GetName(order[k]);
            text += k + 1 < end ? ", " : " ";
        }
        text += static_cast<int>(matchPoints[static_cast<std::size_t>(order[at])]);
        text += " (";
        text += HalfPoints(boardPoints[static_cast<std::size_t>(order[at])]);
        text += ")\n";
        place += tied;
        at = end;
    }
    return text;
}

// Builds one line per team match of round r, such as "A - B   2.5-1.5", in the order of the
// boards. It first collects each team's opponent, score and first board, then pairs the teams up.
// Events without teams and unknown rounds give an empty text.
SString ServerTournament::GetTeamRoundText(std::int32_t r) const {
    const TeamCollector* teamList = players->GetTeams();
    const TournamentRound* round = GetRound(r);
    if (!teams || !teamList || !round)
        return SString();
    struct TeamRound {
        std::int32_t opponent = -1;
        std::int32_t sum = 0;
        std::int32_t firstBoard = -1;
        std::int32_t side = 0; // +1 White on board 1, -1 Black on board 1
    };
    const std::int32_t t = teamList->GetCount();
    std::vector<TeamRound> state(static_cast<std::size_t>(t));
    const auto teamOf = [&](std::int32_t player) {
        return player >= 0 && player < playerCount ? players->GetTeam(player) - 1 : -1;
    };
    for (std::int32_t k = 0; k < round->GetPairingCount(); ++k) {
        const TournamentPairing& pairing = round->pairings[static_cast<std::size_t>(k)];
        if (!HasGameResult(pairing.result))
            continue;
        // Each game is entered twice, once from each side, so that both teams collect their own
        // score without knowing about the other.
        for (const bool asWhite : {true, false}) {
            const std::int32_t own = asWhite ? pairing.white : pairing.black;
            const std::int32_t other = asWhite ? pairing.black : pairing.white;
            const std::int32_t team = teamOf(own);
            if (team < 0 || team >= t)
                continue;
            TeamRound& entry = state[static_cast<std::size_t>(team)];
            // The first counted board fixes the team's opponent for the round. Later games against
            // players of another team are passed over, so that the sum belongs to one match.
            if (entry.opponent < 0) {
                if (teamOf(other) < 0)
                    continue;
                entry.opponent = teamOf(other);
            }
            if (teamOf(other) != entry.opponent)
                continue;
            entry.sum += asWhite ? pairing.result : 2 - pairing.result;
            if (entry.firstBoard < 0)
                entry.firstBoard = k;
            const TeamEntry* members = teamList->GetTeam(team);
            // The team's first listed member stands for board 1, and the colour this player had
            // decides later which team is named first.
            if (members && members->IndexOf(own) == 0)
                entry.side = asWhite ? +1 : -1;
        }
    }
    SString text;
    std::vector<bool> chosen(static_cast<std::size_t>(t), false);
    // Each pass takes the unhandled team with the lowest first board. It marks at least that team
    // as chosen, so the loop ends.
    for (;;) {
        std::int32_t pick = -1;
        for (std::int32_t k = 0; k < t; ++k) {
            const TeamRound& entry = state[static_cast<std::size_t>(k)];
            if (chosen[static_cast<std::size_t>(k)] || entry.firstBoard < 0)
                continue;
            if (pick < 0 || entry.firstBoard < state[static_cast<std::size_t>(pick)].firstBoard)
                pick = k;
        }
        if (pick < 0)
            break;
        const TeamRound& entry = state[static_cast<std::size_t>(pick)];
        // If the picked team's first member has no counted game in this match, side is still 0 and
        // no line is written, but the teams are marked as handled all the same.
        if (entry.side != 0) {
            const std::int32_t other = entry.opponent;
            const bool otherKnown = other >= 0 && other < t;
            const std::int32_t otherSum =
                otherKnown ? state[static_cast<std::size_t>(other)].sum : 0;
            // The team that had Black on board 1 is named first.
            const bool pickFirst = entry.side < 0;
            const std::int32_t firstTeam = pickFirst ? pick : other;
            const std::int32_t secondTeam = pickFirst ? other : pick;
            const std::int32_t firstSum = pickFirst ? entry.sum : otherSum;
            const std::int32_t secondSum = pickFirst ? otherSum : entry.sum;
            text += teamList->GetName(firstTeam);
            text += " - ";
            text += teamList->GetName(secondTeam);
            text += "   ";
            text += HalfPoints(firstSum);
            text += "-";
            text += HalfPoints(secondSum);
            text += "\n";
        }
        for (std::int32_t k = 0; k < t; ++k)
            if (state[static_cast<std::size_t>(k)].firstBoard == entry.firstBoard)
                chosen[static_cast<std::size_t>(k)] = true;
    }
    return text;
}

SString ServerTournament::GetEventPageHtml(std::int32_t tableSize) const {
    HtmlPage page;
    page.SetDefaultBgColor();
    SString body("<h2><p align=\"center\">");
    body += title;
    body += "<br>";
    body += kPageLineEnd;
    body += "(TD: ";
    body += organiser;
    body += ", Time: ";
    body += clock.Format();
    if (kind == KindSwiss) {
        body += ", ";
        body += static_cast<int>(roundCount);
        body += " rounds";
    }
    body += ")</h2>";
    body += kPageLineEnd;
    body += "<br>";
    body += kPageLineEnd;
    body += "<br>";
    body += kPageLineEnd;
    page.Append(body);
    // The link targets are placeholders that whoever shows the page fills in.
    const SString placeholder = SString("\xA7\xA7") + SString("HTMLLINKVAR");
    SString crossTable("Click here for cross table (");
    // The size is given in whole kilobytes, rounded down: 2500 bytes are shown as 2kB and anything
    // below 1024 as 0kB.
    crossTable += static_cast<int>(tableSize / 1024);
    crossTable += "kB)";
    page.AppendLink(placeholder + SString("1"), crossTable);
    SString middle("<br>");
    middle += kPageLineEnd;
    middle += "<br>";
    middle += kPageLineEnd;
    page.Append(middle);
    // This placeholder is also the beginning of the one above that ends in "1". Code that fills
    // them in by plain text replacement has to handle the longer one first, or it would change
    // both.
    page.AppendLink(placeholder, SString("Click here for invitation"));
    SString tail("</p><br>");
    tail += kPageLineEnd;
    SString standings = GetStandingsText();
    standings.ReplaceAllPhrases(SString("\n"), SString("<br>"));
    tail += standings;
    page.Append(tail);
    return BuildHtmlPage(page);
}

// Copies the tournament into a plain table record, lets the publisher write it as HTML and returns
// the page in ASCII. Unlike the standings, it takes in all stored rounds and does not stop at the
// current one.
SString ServerTournament::GetCrossTableHtml() const {
    ServerEventTable table;
    table.name = title;
    table.director = organiser;
    table.timeControl = clock.Format();
    table.system = kind;
    table.teamEvent = teams != 0;
    // Pairings refer to players by index, so the players must be added in index order and without
    // gaps.
    for (std::int32_t i = 0; i < playerCount; ++i) {
        ServerEventTable::Player player;
        player.name = GetPlayerName(i);
        player.team = GetPlayerTeamName(i);
        player.rating = static_cast<std::int16_t>(GetPlayerRating(i));
        player.nation = static_cast<std::uint8_t>(GetPlayerCountry(i));
        table.players.push_back(player);
    }
    for (const TournamentRound& round : rounds) {
        ServerEventTable::Round tableRound;
        tableRound.number = round.roundNumber;
        // A round's further games hang on it as a chain of records. The round itself is the first
        // link, and each record becomes a group of its own within the same table round.
        for (const TournamentRound* record = &round; record; record = record->GetNextGame()) {
            std::vector<ServerEventTable::Pairing> group;
            for (const TournamentPairing& pairing : record->pairings)
                group.push_back(ServerEventTable::Pairing{pairing.white, pairing.black,
                                                          pairing.result, pairing.forfeit});
            tableRound.groups.push_back(std::move(group));
        }
        table.rounds.push_back(std::move(tableRound));
    }
    CHtmlTextFile html;
    PublishServerEventTable(table, html);
    const std::string text = html.GetText();
    return AsciiHtml(SString(text.c_str(), 0, static_cast<unsigned>(text.size()), true));
}
