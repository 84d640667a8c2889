#pragma once
// The exchange files of the outside pairing program: the players file (one line of six
// quoted, ";"-separated fields per player) with WritePlayersFile and ReadPlayersFile, and the
// pairings file of one round (PairingFile of PairingLine: board lines in a short form of 9
// fields or a long form of 21 with team names, and the team-match lines of team events).
#include "app/online/events/tournamentround.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <vector>

class PlayerCollector;

// The players file of every listed player.
SString WritePlayersFile(const PlayerCollector& players);
// Registers the file's players (and their teams when the list has teams); lines of fewer than
// six fields are skipped.
void ReadPlayersFile(PlayerCollector& players, const SString& text);

struct PairingLine {
    static constexpr std::int32_t kForfeit = 1;
    static constexpr std::int32_t kMarkH = 2;

    // The line of a pairing: names from the list, the result and the forfeit flag.
    static PairingLine FromPairing(const PlayerCollector& players,
                                   const TournamentPairing& pairing);
    // The long form when a team name is set, else the short form.
    SString Write() const;
    // Reads one line; valid stays false for a line of another field count.
    void Parse(const SString& text);
    // The pairing the line names; names not listed are registered with rating 0.
    TournamentPairing ToPairing(PlayerCollector& players) const;

    SString whiteLast;
    SString whiteFirst;
    SString blackLast;
    SString blackFirst;
    SString whiteExtra;
    SString blackExtra;
    std::int32_t result = kNotPlayed;
    std::int32_t flags = 0;
    std::int32_t numbers[4] = {-1, -1, -1, -1};
    std::int32_t firstBoard = -1;
    std::uint8_t valid = 0;
    std::uint8_t teamMatch = 0;
};

class PairingFile {
public:
    // One board line per pairing of the round's first game record.
    void FromRound(const PlayerCollector& players, const TournamentRound& round);
    // Every board line and a line feed, then the system's line ends.
    SString Write() const;
    // The valid lines: team-match lines (with the board count before them) and board lines.
    void Parse(const SString& text);
    // The pairing of board line index; an empty pairing beyond the list.
    TournamentPairing BoardPairing(PlayerCollector& players, std::int32_t index) const;
    // Board `board` of team match `match`; an empty pairing when either does not exist.
    TournamentPairing MatchBoardPairing(PlayerCollector& players, std::int32_t match,
                                        std::int32_t board) const;

    std::vector<PairingLine> boardLines;
    std::vector<PairingLine> matchLines;
};
