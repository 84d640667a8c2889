/*
 * Keeps the pairings of a tournament round, scores and stores them, and fills them for each kind
 * of event. A round is a chain of records, one for each game the same players play; the first
 * record owns the next through a pointer, and so on. Scoring and writing walk that chain in a
 * loop, while copying and reading go down it by recursion. The fillers begin with Clear, so they
 * drop old pairings and further games before setting the new numbers. Knock-out rounds depend on
 * each other: the winners found in one round's chain become the pairings of the next.
 */
#include "app/online/events/tournamentround.h"

#include "app/chess/pairingtable.h"
#include "app/core/data/databuffer.h"
#include "app/core/numbers/randomgenerator.h"
#include "app/online/events/playercollector.h"

#include <utility>

namespace {

TournamentPairing MakeRoundPairing(std::int32_t white, std::int32_t black) {
    TournamentPairing pairing;
    pairing.white = white;
    pairing.black = black;
    return pairing;
}

// Unlike a default pairing, which names player 0 on both sides, this one names no player, so
// unpaired slots do not count as games of player 0.
TournamentPairing EmptySeats() {
    return MakeRoundPairing(ByeIndex, ByeIndex);
}

// The member on a board of a team, or an empty seat.
std::int32_t MemberOnBoard(const TeamEntry* team, std::int32_t board) {
    if (!team || board >= static_cast<std::int32_t>(team->members.size()))
        return ByeIndex;
    const std::int32_t member = team->members[static_cast<std::size_t>(board)];
    // A negative entry is a board without a member and becomes the same empty seat as a board past
    // the end of the list.
    return member < 0 ? ByeIndex : member;
}

} // namespace

TournamentRound& TournamentRound::operator=(const TournamentRound& other) {
    if (this != &other)
        Copy(other);
    return *this;
}

void TournamentRound::Clear() {
    roundNumber = 0;
    gameNumber = 0;
    pairings.clear();
    startPosition = 0;
    started = 0;
    nextGame.reset();
}

void TournamentRound::Copy(const TournamentRound& other) {
    roundNumber = other.roundNumber;
    gameNumber = other.gameNumber;
    pairings = other.pairings;
    startPosition = other.startPosition;
    started = other.started;
    // The copy constructor calls Copy again for the next record, so the whole chain is duplicated
    // and no record is shared. The new chain is built before the old one is released.
    nextGame = other.nextGame ? std::make_unique<TournamentRound>(*other.nextGame) : nullptr;
}

void TournamentRound::MarkStarted() {
    started = 1;
    for (TournamentPairing& pairing : pairings)
        pairing.started = 0;
}

// Results already entered in this record stay; only the further games and the started marks go.
void TournamentRound::ResetExtraGames() {
    nextGame.reset();
    started = 0;
    for (TournamentPairing& pairing : pairings)
        pairing.started = 0;
}

// Looks at this record alone; results in later games of the chain do not count here.
bool TournamentRound::HasResult() const {
    for (const TournamentPairing& pairing : pairings)
        if (HasGameResult(pairing.result))
            return true;
    return false;
}

bool TournamentRound::Contains(const TournamentPairing& other) const {
    for (const TournamentPairing& pairing : pairings)
        if (pairing.SamePlayers(other.white, other.black))
            return true;
    return false;
}

// The new record belongs to this round, so the returned pointer is good only until the chain is
// dropped or replaced. Calling it again returns the same record and does not lengthen the chain.
TournamentRound* TournamentRound::AddNextGameRecord() {
    if (!nextGame) {
        nextGame = std::make_unique<TournamentRound>();
        nextGame->roundNumber = roundNumber;
        nextGame->gameNumber = gameNumber + 1;
    }
    return nextGame.get();
}

// A caller can pass the players in the same order for each game and the colours alternate. Game
// number 0 counts as even, so there y gets White.
void TournamentRound::AppendPairing(std::int32_t x, std::int32_t y) {
    if (gameNumber % 2 != 0)
        pairings.push_back(MakeRoundPairing(x, y));
    else
        pairings.push_back(MakeRoundPairing(y, x));
}

// Finds the players by name of seat, not by position, so they may change colours or places from
// game to game. Wins and losses are always seen from the first argument.
PairingMatchScore TournamentRound::GetMatchScore(std::int32_t first, std::int32_t second) const {
    PairingMatchScore score;
    bool firstRecord = true;
    for (const TournamentRound* record = this; record; record = record->nextGame.get()) {
        const TournamentPairing* game = nullptr;
        for (const TournamentPairing& pairing : record->pairings) {
            if (pairing.SamePlayers(first, second) && HasGameResult(pairing.result)) {
                game = &pairing;
                break;
            }
        }
        // Without a result in the first record the score stays empty, whatever later records hold.
        // A gap further down the chain is merely skipped.
        if (!game && firstRecord)
            return score;
        firstRecord = false;
        if (!game)
            continue;
        const bool firstIsWhite = game->white == first;
        // Both sides of the comparison are true when first won as White and both false when first
        // won as Black. If first is Black and White won, they differ and it is a loss.
        if (game->result == kDrawn)
            ++score.games.draws;
        else if ((game->result == kWhiteWon) == firstIsWhite)
            ++score.games.wins;
        else
            ++score.games.losses;
        score.anyForfeit |= game->forfeit;
    }
    return score;
}

SString TournamentRound::GetLabel() const {
    if (roundNumber == 0)
        return SString();
    SString label(static_cast<int>(roundNumber));
    if (gameNumber != 0) {
        label += ".";
        label += static_cast<int>(gameNumber);
    }
    return label;
}

TournamentPairing* TournamentRound::GetPairing(std::int32_t j) {
    return j >= 0 && j < GetPairingCount() ? &pairings[static_cast<std::size_t>(j)] : nullptr;
}

const TournamentPairing* TournamentRound::GetPairing(std::int32_t j) const {
    return j >= 0 && j < GetPairingCount() ? &pairings[static_cast<std::size_t>(j)] : nullptr;
}

// ---- the round record ----

void TournamentRound::Write(DataBuffer& buffer) const {
    // Read takes these fields in exactly this order, the empty block included, so a change here
    // needs the same change there. A pairing is 2+2+2+1+1+2 = 10 bytes, the size Read uses to
    // check the count.
    for (const TournamentRound* record = this; record; record = record->nextGame.get()) {
        buffer.WriteShort(static_cast<std::int16_t>(record->roundNumber));
        buffer.WriteShort(static_cast<std::int16_t>(record->gameNumber));
        buffer.BeginBlock();
        buffer.EndBlock();
        buffer.WriteByte(record->started);
        buffer.WriteInt(record->GetPairingCount());
        buffer.BeginBlock();
        buffer.WriteInt(record->startPosition);
        buffer.EndBlock();
        std::int16_t position = 0;
        for (const TournamentPairing& pairing : record->pairings) {
            buffer.WriteShort(position++);
            buffer.WriteShort(static_cast<std::int16_t>(pairing.white));
            buffer.WriteShort(static_cast<std::int16_t>(pairing.black));
            buffer.WriteByte(static_cast<std::uint8_t>(pairing.result));
            buffer.WriteByte(pairing.started);
            buffer.WriteShort(pairing.forfeit);
        }
    }
}

bool TournamentRound::Read(DataBuffer& buffer, std::int32_t expectedRound,
                           std::int32_t expectedGame) {
    Clear();
    roundNumber = buffer.ReadShort();
    gameNumber = buffer.ReadShort();
    buffer.EnterBlock();
    buffer.LeaveBlock();
    // The numbers are checked before any pairing is read. On failure they keep the values found in
    // the buffer, while the pairings are empty.
    if (roundNumber != expectedRound || (expectedGame != 0 && gameNumber != expectedGame)) {
        pairings.clear();
        return false;
    }
    started = buffer.ReadByte();
    const std::int32_t count = buffer.ReadInt();
    buffer.EnterBlock();
    startPosition = buffer.ReadInt();
    buffer.LeaveBlock();
    // Each pairing takes 10 bytes: a count beyond what is left is damage, not a round.
    if (count < 0 || (count > 0 && buffer.Available() / 10 < count))
        return false;
    pairings.reserve(static_cast<std::size_t>(count));
    for (std::int32_t k = 0; k < count; ++k) {
        if (buffer.ReadShort() != k) {
            pairings.clear();
            return false;
        }
        TournamentPairing pairing;
        // Going through the unsigned type keeps a stored index from turning negative: 0xFFFF comes
        // back as 65535, not -1.
        pairing.white = static_cast<std::uint16_t>(buffer.ReadShort());
        pairing.black = static_cast<std::uint16_t>(buffer.ReadShort());
        pairing.result = buffer.ReadByte();
        pairing.started = buffer.ReadByte();
        pairing.forfeit = static_cast<std::uint8_t>(buffer.ReadShort() & 1);
        pairings.push_back(pairing);
    }
    // With game number 0 the record stands alone, and what follows in the buffer is left for the
    // caller.
    if (gameNumber == 0)
        return true;
    // Peeks at the next two numbers and steps back, because the nested Read reads them again. Only
    // a record numbered one higher continues the chain; anything else is left unread.
    const std::int32_t mark = buffer.GetPosition();
    const std::int32_t nextRound = buffer.ReadShort();
    const std::int32_t nextNumber = buffer.ReadShort();
    buffer.SetPosition(mark);
    if (nextNumber != gameNumber + 1 || buffer.Available() <= 0)
        return true;
    nextGame = std::make_unique<TournamentRound>();
    // A damaged further game costs only the rest of the chain; this record is still accepted.
    if (!nextGame->Read(buffer, nextRound, nextNumber))
        nextGame.reset();
    return true;
}

// ---- the fillers ----

void TournamentRound::FillRoundRobin(std::int32_t i, std::int32_t n) {
    Clear();
    roundNumber = i + 1;
    gameNumber = 0;
    PairingTable table;
    table.InitRoundRobin(n);
    std::vector<Pairing> pairs(static_cast<std::size_t>(table.GetPlaces() / 2));
    table.RoundPairings(i, pairs.data(), false);
    // The table may hand out places beyond the field; a place at or above n has no player and
    // becomes an empty seat.
    for (const Pairing& pair : pairs) {
        const std::int32_t white = pair.first >= n ? ByeIndex : pair.first;
        const std::int32_t black = pair.second >= n ? ByeIndex : pair.second;
        pairings.push_back(MakeRoundPairing(white, black));
    }
}

void TournamentRound::FillSwissFirst(std::int32_t i, std::int32_t n, RandomGenerator& random) {
    Clear();
    roundNumber = i + 1;
    const std::int32_t count = (n + 1) / 2;
    if (i > 0) {
        pairings.assign(static_cast<std::size_t>(count), EmptySeats());
        return;
    }
    const std::int32_t m = n / 2;
    // The draw decides whether the top or bottom half has White on the first board, and d then
    // swaps between 0 and m so that colours alternate. For n = 5 and d = 0 the pairs are 0-2, 3-1
    // and then 4 with the bye.
    std::int32_t d = random.GetRandom(2) == 1 ? m : 0;
    for (std::int32_t k = 0; k < m; ++k) {
        pairings.push_back(MakeRoundPairing(k + d, k + m - d));
        d = m - d;
    }
    if (n % 2 == 1)
        pairings.push_back(MakeRoundPairing(n - 1, ByeIndex));
}

void TournamentRound::FillSwissTeamsFirst(std::int32_t i, const TeamCollector& teams,
                                          RandomGenerator& random) {
    Clear();
    roundNumber = i + 1;
    const std::int32_t t = teams.GetCount();
    const std::int32_t boards = teams.boards;
    // Each match takes a run of consecutive pairings, one for each board, so board k of match j is
    // at j * boards + k. Slots not filled below stay empty seats.
    pairings.assign(static_cast<std::size_t>(boards * ((t + 1) / 2)), EmptySeats());
    if (i > 0)
        return;
    // This equals t / 2, the number of full matches: 5 teams give 3 - 1 = 2, and the last team is
    // left over.
    const std::int32_t m = (t + 1) / 2 - (t % 2);
    std::int32_t d = random.GetRandom(2) == 1 ? m : 0;
    for (std::int32_t j = 0; j < m; ++j) {
        const TeamEntry* p = teams.GetTeam(j + d);
        const TeamEntry* q = teams.GetTeam(j + m - d);
        d = m - d;
        for (std::int32_t k = 0; k < boards; ++k) {
            TournamentPairing& board = pairings[static_cast<std::size_t>(j * boards + k)];
            board = MakeRoundPairing(MemberOnBoard(q, k), MemberOnBoard(p, k));
            // Colours alternate down the boards: q has White on the first board, p on the second.
            if (k % 2 == 1)
                std::swap(board.white, board.black);
        }
    }
    if (t % 2 == 1) {
        const TeamEntry* last = teams.GetTeam(t - 1);
        const auto members = static_cast<std::int32_t>(last->members.size());
        for (std::int32_t k = 0; k < boards && k < members; ++k)
            pairings[static_cast<std::size_t>(m * boards + k)] =
                MakeRoundPairing(MemberOnBoard(last, k), ByeIndex);
    }
}

void TournamentRound::FillKnockoutFirst(std::int32_t n) {
    Clear();
    roundNumber = 1;
    gameNumber = 1;
    PairingTable table;
    table.InitKnockout(n);
    const std::int32_t size = table.GetPlaces();
    if (size < 2)
        return;
    std::vector<Pairing> bracket(static_cast<std::size_t>(size / 2));
    table.KnockoutBracket(bracket.data());
    for (const Pairing& pair : bracket) {
        // The lower index gets White. As empty places have indices from n upwards, a real player
        // facing one is always White.
        std::int32_t white = std::min(pair.first, pair.second);
        std::int32_t black = std::max(pair.first, pair.second);
        pairings.push_back(
            MakeRoundPairing(white >= n ? ByeIndex : white, black >= n ? ByeIndex : black));
    }
}

// Returns a player index, or ByeIndex when p is out of range or both seats are empty.
std::int32_t TournamentRound::KnockoutWinner(std::int32_t p, bool decidingGame) const {
    const TournamentPairing* pairing = GetPairing(p);
    if (!pairing)
        return ByeIndex;
    const PairingMatchScore score = GetMatchScore(pairing->white, pairing->black);
    if (score.FirstWins() != score.SecondWins())
        return score.FirstWins() > score.SecondWins() ? pairing->white : pairing->black;
    // An empty seat never wins: its real opponent goes on.
    if (pairing->white == ByeIndex || pairing->black == ByeIndex)
        return pairing->white == ByeIndex ? pairing->black : pairing->white;
    // Wins are equal here, so they add an even number and the draws alone decide whether the total
    // is odd. Black means Black in this record, not in the last game.
    const int games = score.FirstWins() + score.SecondWins() + score.Draws();
    if (decidingGame && games % 2 == 1)
        return pairing->black;
    return pairing->white;
}

void TournamentRound::FillKnockoutNext(const TournamentRound& previous, bool decidingGame) {
    Clear();
    roundNumber = previous.roundNumber + 1;
    gameNumber = previous.gameNumber;
    const std::int32_t count = previous.GetPairingCount() / 2;
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t a = previous.KnockoutWinner(2 * i, decidingGame);
        const std::int32_t b = previous.KnockoutWinner(2 * i + 1, decidingGame);
        // Winners of neighbouring pairings meet, so the order of pairings is the bracket. Colours
        // alternate: pairings 0 and 1 give a-b, pairings 2 and 3 give b-a.
        pairings.push_back(i % 2 == 0 ? MakeRoundPairing(a, b) : MakeRoundPairing(b, a));
    }
}

void TournamentRound::FillMatches(std::int32_t n) {
    Clear();
    roundNumber = 1;
    gameNumber = 1;
    // With an odd n the last player gets the empty seat: 5 players give 0-1, 2-3 and 4 with the
    // bye.
    for (std::int32_t i = 0; i < (n + 1) / 2; ++i)
        pairings.push_back(MakeRoundPairing(2 * i, 2 * i + 1 < n ? 2 * i + 1 : ByeIndex));
}

void TournamentRound::FillEmpty(std::int32_t number, std::int32_t count) {
    Clear();
    roundNumber = number;
    gameNumber = 1;
    // A negative count gives no pairings; cast directly it would become a huge size. The new
    // pairings name player 0 on both sides, not empty seats.
    pairings.assign(static_cast<std::size_t>(std::max(count, 0)), TournamentPairing{});
}

void TournamentRound::FillScheveningen(std::int32_t i, std::int32_t colourBit,
                                       const std::vector<std::int32_t>& sideA,
                                       const std::vector<std::int32_t>& sideB) {
    Clear();
    roundNumber = i + 1;
    const auto a = static_cast<std::int32_t>(sideA.size());
    const auto b = static_cast<std::int32_t>(sideB.size());
    // An empty side A leaves the round without pairings and keeps the divisions by a below from
    // dividing by zero.
    if (a < 1)
        return;
    std::int32_t bit = colourBit;
    // The turn for each full cycle matters when a is even. With a = 2, round index 2 repeats the
    // opponents of index 0, and only this turn reverses their colours.
    if ((i / a) % 2 == 1)
        bit ^= 1;
    if ((i % a) % 2 == 1)
        bit ^= 1;
    for (std::int32_t k = 0; k < b; ++k) {
        const std::int32_t playerB = sideB[static_cast<std::size_t>(k)];
        // Side A shifts one place each round against a fixed side B: with a = 3 and i = 1, the
        // opponents for k = 0, 1, 2 are members 1, 2, 0.
        const std::int32_t playerA = sideA[static_cast<std::size_t>(((i % a) + k) % a)];
        pairings.push_back(bit ? MakeRoundPairing(playerB, playerA)
                               : MakeRoundPairing(playerA, playerB));
    }
}
