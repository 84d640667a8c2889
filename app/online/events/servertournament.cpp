/*
 * Runs an event on the organiser's side: it builds the rounds for the chosen kind of event, moves
 * from round to round, judges when pairings are decided, and exchanges rounds with an outside
 * pairing program. Start calls CreateSchedule, and NextRound later pairs Swiss and knockout rounds
 * once they are reached. Pairings hold positions in the player list, and a position at or beyond
 * playerCount is a bye, so list, count and pairings must change together. Further games of one
 * pairing sit in records chained behind the round's first record. Most changes only start the save
 * timer, which writes the event when it fires.
 */
#include "app/online/events/servertournament.h"

#include "app/core/numbers/randomgenerator.h"
#include "app/core/texts/messagecatalog.h"
#include "app/online/events/eventlobby.h"
#include "app/online/events/pairingfile.h"
#include "app/online/events/swisspairer.h"
#include "app/online/models/playeritem.h"
#include "app/online/playerstatusrecord.h"

#include <algorithm>
#include <cstdint>

namespace {

// The player-state bit of a player who asks to join an event.
constexpr std::uint32_t kJoinStateBit = 0x20000;

// Gives the size of a full knockout draw: 6 becomes 8, 8 stays 8, and 0 or 1 gives 1.
std::int32_t NextPowerOfTwo(std::int32_t n) {
    std::int32_t size = 1;
    while (size < n)
        size *= 2;
    return size;
}

// Counts the records behind the first one, so a round without repeat games gives 0.
std::int32_t ChainLength(const TournamentRound& round) {
    std::int32_t extra = 0;
    for (const TournamentRound* record = round.GetNextGame(); record;
         record = record->GetNextGame())
        ++extra;
    return extra;
}

} // namespace

ServerTournament::ServerTournament(const SString& organiserName, EventLobby* lobbyManager)
    : InvitedEvent(lobbyManager, organiserName) {
    // Changes start this timer instead of saving directly; OnSaveTimer does the writing when it
    // fires.
    saveTimer.ChangeTimeout(kSaveDelay);
    saveTimer.ChangeTimeoutHdl(
        Link(this, static_cast<Link::Function>(&ServerTournament::OnSaveTimer)));
}

ServerTournament::~ServerTournament() {
    // Stopped first, so the timer cannot call into an object that is being destroyed. The save
    // below then catches a change that was still waiting for it.
    saveTimer.Stop();
    if (filePath.Len() > 0)
        Save();
}

long ServerTournament::OnSaveTimer(void*) {
    Save();
    return 0;
}

// The event's own generator comes first, so whoever sets it controls the shuffles, the Swiss
// fillings and the Scheveningen colours drawn in this class.
RandomGenerator& ServerTournament::Random() const {
    if (random)
        return *random;
    if (RandomGenerator* global = RandomGenerator::GetGlobal())
        return *global;
    static RandomGenerator fallback;
    return fallback;
}

// Without a handler the text is dropped; callers still learn of the failure from the return value
// of the pairing method.
void ServerTournament::ReportFailure(const SString& text) {
    if (failureHandler)
        failureHandler(text);
}

// ---- the slots of the event ----

std::uint32_t ServerTournament::GetGameFlags() const {
    // An unrated event passes no flags at all, whatever the base class would set.
    return rated ? InvitedEvent::GetGameFlags() : 0;
}

void ServerTournament::UpdatePlayers() {
    InvitedEvent::UpdatePlayers();
    // In these kinds the schedule follows from list positions, so the shuffle decides who meets
    // whom and when. It must come before the rounds are filled, or their pairings would point at
    // other players. Team numbers travel with the entries, so the Scheveningen sides survive it.
    if (kind == KindRoundRobin || kind == KindScheveningen)
        players->Shuffle(&Random());
    Save();
}

void ServerTournament::OnPlayerStatus(const PlayerStatusRecord& status, std::int32_t userId) {
    EventLobby* lobby = GetLobby();
    if (!started || !lobby || userId == lobby->GetOwnId() ||
        (status.mask & PlayerStatusRecord::kHasState) == 0)
        return;
    // Only the change from not asking to asking is answered. The lobby's item must therefore still
    // hold the old state when this runs; with the new state already stored, no message would go
    // out.
    const PlayerItem* item = lobby->FindPlayer(userId);
    if (!item || (item->GetState() & kJoinStateBit) != 0 ||
        (status.stateBits & kJoinStateBit) == 0 || !IsClosed())
        return;
    SendTextToUser(SString("Tournament is closed"), userId, true);
}

// Team events are never sorted. Otherwise seeding by rating forces it, and without seeding all
// kinds but knockout and matches are sorted.
bool ServerTournament::SortsByRating() const {
    if (teams)
        return false;
    if (seedByRating)
        return true;
    return kind != KindKnockout && kind != KindMatches;
}

// ---- life cycle ----

void ServerTournament::FreeRounds() {
    // Sets roundCount to 0 as well, so a caller that still needs the configured number of rounds
    // has to copy it first, as CreateSchedule does.
    rounds.clear();
    roundCount = 0;
    if (gameStore)
        gameStore->Release();
}

void ServerTournament::SetRoundCount(std::int32_t count) {
    // Replaces all existing rounds with empty ones and treats a negative count as 0. Pointers from
    // GetRound are invalid afterwards.
    rounds.assign(static_cast<std::size_t>(std::max(count, 0)), TournamentRound{});
    roundCount = static_cast<std::int32_t>(rounds.size());
}

bool ServerTournament::Start() {
    // Set before the schedule is built and kept even if that fails; the return value tells the
    // caller which it was.
    started = 1;
    const bool built = CreateSchedule(players->GetCount());
    StartSaveTimer();
    return built;
}

bool ServerTournament::CreateSchedule(std::int32_t n) {
    // Taken before FreeRounds clears it. Swiss and outside events use the configured count, while
    // the other kinds work out their own.
    const std::int32_t setRounds = roundCount;
    FreeRounds();
    playerCount = n;
    currentRound = 0;
    switch (kind) {
    case KindRoundRobin: {
        if (teams)
            return false;
        // With an even number everyone plays in each round, so 8 players need 7 rounds. With an
        // odd number one player rests each time, so 7 players need 7 as well. A double event
        // doubles this to 14.
        std::int32_t count = n % 2 == 1 ? n : n - 1;
        if (doubleRound)
            count *= 2;
        // No players give -1, or -2 when doubled; that is an empty schedule and not a failure.
        if (count < 1)
            return true;
        SetRoundCount(count);
        for (std::int32_t i = 0; i < count; ++i)
            rounds[static_cast<std::size_t>(i)].FillRoundRobin(i, n);
        return true;
    }
    case KindKnockout:
        if (teams)
            return false;
        SetRoundCount(1);
        rounds[0].FillKnockoutFirst(n);
        return true;
    case KindSwiss: {
        if (setRounds < 1)
            return true;
        SetRoundCount(setRounds);
        const TeamCollector* teamList = players->GetTeams();
        // Every round is filled in advance, but only as a placeholder for later rounds: NextRound
        // pairs each one anew when it is reached.
        for (std::int32_t i = 0; i < setRounds; ++i) {
            if (teams && teamList)
                rounds[static_cast<std::size_t>(i)].FillSwissTeamsFirst(i, *teamList, Random());
            else
                rounds[static_cast<std::size_t>(i)].FillSwissFirst(i, n, Random());
        }
        return true;
    }
    case KindScheveningen:
        return !teams && CreateScheveningen(n);
    case KindMatches:
        if (teams)
            return false;
        SetRoundCount(1);
        rounds[0].FillMatches(n);
        return true;
    case KindOutside:
        SetRoundCount(setRounds);
        return true;
    default:
        return false;
    }
}

bool ServerTournament::CreateScheveningen(std::int32_t n) {
    std::vector<std::int32_t> one;
    std::vector<std::int32_t> two;
    for (std::int32_t i = 0; i < n; ++i) {
        // Sides come from the team numbers 1 and 2, which are the first two teams of the list.
        // Players with any other number are left out.
        if (players->GetTeam(i) == 1)
            one.push_back(i);
        else if (players->GetTeam(i) == 2)
            two.push_back(i);
    }
    if (one.empty() || two.empty())
        return false;
    // The larger side sets the number of rounds: 5 against 4 players gives 5 rounds, or 10 when
    // doubled. With equal sides, team 1 is side A.
    const bool oneIsA = one.size() >= two.size();
    const std::vector<std::int32_t>& sideA = oneIsA ? one : two;
    const std::vector<std::int32_t>& sideB = oneIsA ? two : one;
    std::int32_t count = static_cast<std::int32_t>(sideA.size());
    if (doubleRound)
        count *= 2;
    // Drawn once and handed to every round, so that all rounds work from the same choice of
    // colours.
    const auto colourBit = static_cast<std::int32_t>(Random().GetRandom(2));
    SetRoundCount(count);
    for (std::int32_t i = 0; i < count; ++i)
        rounds[static_cast<std::size_t>(i)].FillScheveningen(i, colourBit, sideA, sideB);
    return true;
}

// The round must already exist. Any round but the first is filled from the one before it, so that
// one has to be decided first.
void ServerTournament::PairKnockoutInto(std::int32_t last) {
    TournamentRound& target = rounds[static_cast<std::size_t>(last)];
    if (last == 0)
        target.FillKnockoutFirst(playerCount);
    else
        target.FillKnockoutNext(rounds[static_cast<std::size_t>(last - 1)],
                                matchRule == MatchWithDecider);
}

void ServerTournament::NextRound() {
    // The rounds that exist: before the start the set-up's round count has none yet.
    const auto count = static_cast<std::int32_t>(rounds.size());
    if (currentRound < count - 1) {
        ++currentRound;
        // Swiss pairings depend on the results so far, so they can only be made on reaching the
        // round.
        if (kind == KindSwiss)
            PairSwissRound();
        else if (kind == KindKnockout && currentRound == count - 1 &&
                 !rounds[static_cast<std::size_t>(currentRound)].started && count >= 2)
            PairKnockoutInto(currentRound);
        StartSaveTimer();
        return;
    }
    // The current round is the last one here. A knockout grows by a round as long as that last
    // round has more than one pairing, so 8 players get rounds of 4, 2 and 1 pairings.
    if (count > 0 && kind == KindKnockout && HasMoreRounds()) {
        // Adding a round may move all the others in memory, so pointers from GetRound must not be
        // kept across this call.
        rounds.emplace_back();
        roundCount = static_cast<std::int32_t>(rounds.size());
        PairKnockoutInto(roundCount - 1);
        ++currentRound;
        StartSaveTimer();
    }
}

bool ServerTournament::PairSwissRound() {
    if (kind != KindSwiss || !GetRound(currentRound))
        return false;
    const std::int32_t r = currentRound;
    if (teams && players->GetTeams())
        return PairSwissTeams(r);
    // A Swiss event can take new players after its start, so the count is read again from the list
    // before each pairing.
    playerCount = players->GetCount();
    const std::int32_t n = playerCount;
    TournamentRound& round = rounds[static_cast<std::size_t>(r)];
    // The fill makes the round's pairings and receives 1 for the first round, else r, so the
    // proper number r + 1 is set after it. The players are then overwritten with the pairer's
    // result.
    round.FillSwissFirst(r == 0 ? 1 : r, n, Random());
    round.roundNumber = r + 1;
    SwissPairer pairer;
    pairer.Prepare(*players, rounds, GetRoundColumns());
    // If no pairing is found, the round keeps the pairings of the fill above, and the failure is
    // reported with the round number counted from 1.
    if (!pairer.Pair(r)) {
        ReportFailure(GetPlainMessageText(kNoSwissPairingText) + SString(" ") +
                      SString(static_cast<int>(r + 1)));
        StartSaveTimer();
        return false;
    }
    const auto& pairs = pairer.GetPairs();
    // Bounded by both lists, so pairings beyond those the pairer returned keep what the fill gave
    // them.
    for (std::size_t k = 0; k < pairs.size() && k < round.pairings.size(); ++k) {
        round.pairings[k].white = pairs[k].first;
        round.pairings[k].black = pairs[k].second;
    }
    StartSaveTimer();
    return true;
}

bool ServerTournament::PairSwissTeams(std::int32_t r) {
    const TeamCollector& teamList = *players->GetTeams();
    TournamentRound& round = rounds[static_cast<std::size_t>(r)];
    round.FillSwissTeamsFirst(r == 0 ? 1 : r, teamList, Random());
    round.roundNumber = r + 1;
    SwissPairer pairer;
    pairer.PrepareTeams(teamList, *players, rounds, GetRoundColumns());
    if (!pairer.Pair(r)) {
        ReportFailure(GetPlainMessageText(kNoSwissPairingText) + SString(" ") +
                      SString(static_cast<int>(r + 1)));
        return false;
    }
    const std::int32_t boards = teamList.boards;
    const auto& pairs = pairer.GetPairs();
    for (std::size_t j = 0; j < pairs.size(); ++j) {
        const TeamEntry* first = teamList.GetTeam(pairs[j].first);
        const TeamEntry* second = teamList.GetTeam(pairs[j].second);
        for (std::int32_t k = 0; k < boards; ++k) {
            // The boards of one team match lie next to each other: with 4 boards, board 2 of match
            // 1 is pairing 1 * 4 + 2 = 6, all counted from 0.
            TournamentPairing* board = round.GetPairing(static_cast<std::int32_t>(j) * boards + k);
            if (!board)
                continue;
            // A line-up that is too short, a member of -1 and a missing team all give a bye on
            // that board.
            const auto member = [k](const TeamEntry* team) {
                return team && k < static_cast<std::int32_t>(team->members.size()) &&
                               team->members[static_cast<std::size_t>(k)] >= 0
                           ? team->members[static_cast<std::size_t>(k)]
                           : ByeIndex;
            };
            // The second team has white on boards 0, 2 and so on, and the swap below gives it
            // black on 1, 3 and so on, so colours alternate within a match.
            board->white = member(second);
            board->black = member(first);
            if (k % 2 == 1)
                std::swap(board->white, board->black);
        }
    }
    StartSaveTimer();
    return true;
}

void ServerTournament::UndoRound(std::int32_t i) {
    // Only the last round can be undone, and only while it is the current one; earlier rounds have
    // later ones built on their results.
    if (!IsMatchKind() || i != static_cast<std::int32_t>(rounds.size()) - 1 || i != currentRound ||
        i < 0)
        return;
    rounds[static_cast<std::size_t>(i)].ResetExtraGames();
    if (rounds.size() < 2) {
        // A single round has none before it to be paired from, so the whole schedule is made anew.
        CreateSchedule(playerCount);
    } else {
        // Stepping back makes NextRound come forward to the same round, which pairs it afresh if
        // it is a knockout round that has not started.
        --currentRound;
        NextRound();
    }
    StartSaveTimer();
}

// Adds one more game to a match that is still open. It does nothing while the latest game has no
// result, so at most one unplayed game waits at a time, and byes never get one.
void ServerTournament::AddMatchGame(std::int32_t i, std::int32_t j) {
    const TournamentPairing* first = GetPairing(i, j);
    if (!first || IsPairingFinished(i, j) || !HasGameResult(first->result) ||
        first->white >= playerCount || first->black >= playerCount)
        return;
    const TournamentPairing* latest = GetLatestPairing(i, j);
    if (!latest || !HasGameResult(latest->result))
        return;
    const std::int32_t white = first->white;
    const std::int32_t black = first->black;
    TournamentRound* record = GetRound(i);
    TournamentRound* last = record;
    // Finds the last record in the chain that holds this pairing. The new game goes into the
    // record after it, which is shared with other matches and made only when the chain ends here.
    for (TournamentRound* walk = record; walk; walk = walk->GetNextGame()) {
        TournamentPairing probe;
        probe.white = white;
        probe.black = black;
        if (walk->Contains(probe))
            last = walk;
    }
    TournamentRound* next = last->GetNextGame() ? last->GetNextGame() : last->AddNextGameRecord();
    next->AppendPairing(white, black);
    StartSaveTimer();
}

// Makes room for a player inserted at position i: for i = 3, position 2 stays and 3 becomes 4.
// Call it once for each insertion, or pairings name the wrong players.
void ServerTournament::InsertPlayerIndex(std::int32_t i) {
    ++playerCount;
    for (TournamentRound& round : rounds)
        for (TournamentPairing& pairing : round.pairings) {
            if (pairing.white >= i)
                ++pairing.white;
            if (pairing.black >= i)
                ++pairing.black;
        }
    StartSaveTimer();
}

void ServerTournament::StartSaveTimer() {
    saveTimer.Start();
}

void ServerTournament::StopSaveTimer() {
    saveTimer.Stop();
}

// A Swiss event stays open after its start until it is closed by hand, because its later rounds
// are not yet paired. Every other kind closes as it starts.
bool ServerTournament::IsClosed() const {
    return closed || (started && kind != KindSwiss);
}

// ---- queries ----

TournamentRound* ServerTournament::GetRound(std::int32_t i) {
    return i >= 0 && i < static_cast<std::int32_t>(rounds.size())
               ? &rounds[static_cast<std::size_t>(i)]
               : nullptr;
}

const TournamentRound* ServerTournament::GetRound(std::int32_t i) const {
    return i >= 0 && i < static_cast<std::int32_t>(rounds.size())
               ? &rounds[static_cast<std::size_t>(i)]
               : nullptr;
}

TournamentRound* ServerTournament::GetCurrentRoundRecord() {
    return GetRound(currentRound);
}

std::int32_t ServerTournament::GetPairingCount(std::int32_t i) const {
    const TournamentRound* round = GetRound(i);
    return round ? round->GetPairingCount() : 0;
}

const TournamentPairing* ServerTournament::GetPairing(std::int32_t i, std::int32_t j) const {
    const TournamentRound* round = GetRound(i);
    return round ? round->GetPairing(j) : nullptr;
}

TournamentPairing* ServerTournament::GetPairing(std::int32_t i, std::int32_t j) {
    TournamentRound* round = GetRound(i);
    return round ? round->GetPairing(j) : nullptr;
}

// Follows the chain of repeat games and stops at the first record without this pairing. That fits
// AddMatchGame, which puts each new game directly behind the last one.
const TournamentPairing* ServerTournament::GetLatestPairing(std::int32_t i, std::int32_t j) const {
    const TournamentPairing* latest = GetPairing(i, j);
    if (!latest)
        return nullptr;
    const std::int32_t a = latest->white;
    const std::int32_t b = latest->black;
    for (const TournamentRound* record = GetRound(i)->GetNextGame(); record;
         record = record->GetNextGame()) {
        const TournamentPairing* found = nullptr;
        for (const TournamentPairing& pairing : record->pairings)
            if (pairing.SamePlayers(a, b)) {
                found = &pairing;
                break;
            }
        if (!found)
            break;
        latest = found;
    }
    return latest;
}

// Counts games from 0 and at most one for each record. A record without the pairing is passed over
// and not counted, unlike in GetLatestPairing, where it ends the search.
const TournamentPairing* ServerTournament::GetRepeatPairing(std::int32_t i, std::int32_t j,
                                                            std::int32_t n) const {
    const TournamentPairing* first = GetPairing(i, j);
    if (!first || n < 0)
        return nullptr;
    std::int32_t game = 0;
    for (const TournamentRound* record = GetRound(i); record; record = record->GetNextGame())
        for (const TournamentPairing& pairing : record->pairings)
            if (pairing.SamePlayers(first->white, first->black)) {
                if (game++ == n)
                    return &pairing;
                break;
            }
    return nullptr;
}

PairingMatchScore ServerTournament::GetMatchScore(std::int32_t i, std::int32_t j) const {
    const TournamentPairing* pairing = GetPairing(i, j);
    if (!pairing)
        return {};
    return GetRound(i)->GetMatchScore(pairing->white, pairing->black);
}

// Takes the round number counted from 1, not the round's list position.
std::int32_t ServerTournament::GamesPerMatch(std::int32_t roundNumber) const {
    return roundNumber == 1 ? firstRoundGames : laterRoundGames;
}

bool ServerTournament::IsPairingFinished(std::int32_t i, std::int32_t j) const {
    const TournamentRound* round = GetRound(i);
    const TournamentPairing* pairing = GetPairing(i, j);
    // Byes and missing pairings count as finished; otherwise a round with a bye could never end.
    if (!round || !pairing || pairing->white >= playerCount || pairing->black >= playerCount)
        return true;
    // In 64 bits: a damaged record may hold any games per match.
    const std::int64_t n = GamesPerMatch(round->roundNumber);
    const PairingMatchScore score = GetMatchScore(i, j);
    const std::int64_t a = score.FirstWins();
    const std::int64_t b = score.SecondWins();
    const std::int64_t d = score.Draws();
    // Outside match play, one counted game settles the pairing.
    if (!IsMatchKind())
        return a + b + d > 0;
    switch (matchRule) {
    case MatchExactGames:
        return a + b + d == n;
    case MatchWithDecider:
        // A side is through once it has more than half of the n points, with a win as 2 and a draw
        // as 1 on a scale of 2n. For n = 4, two wins and a draw give 5 > 4 and end it, while 2
        // wins each give 4 and 4 and leave it open.
        if (2 * a + d > n || 2 * b + d > n)
            return true;
        // After a tie one further game ends the match even if it is drawn: for n = 4, the fifth.
        return a + b + d > n;
    default:
        // Here n is the number of wins needed, so draws do not bring the end nearer.
        return a >= n || b >= n;
    }
}

// A round that does not exist, or has no pairings, counts as finished.
bool ServerTournament::IsRoundFinished(std::int32_t i) const {
    const TournamentRound* round = GetRound(i);
    if (!round)
        return true;
    for (std::int32_t j = 0; j < round->GetPairingCount(); ++j)
        if (!IsPairingFinished(i, j))
            return false;
    return true;
}

bool ServerTournament::HasMoreRounds() const {
    const auto count = static_cast<std::int32_t>(rounds.size());
    if (count == 0)
        return false;
    if (currentRound < count - 1)
        return true;
    if (kind != KindKnockout)
        return false;
    // More than one pairing in the last round means more than one winner, so another knockout
    // round must follow.
    return GetPairingCount(count - 1) > 1;
}

bool ServerTournament::IsMatchKind() const {
    return kind == KindKnockout || (kind == KindMatches && matchSeries);
}

std::int32_t ServerTournament::CountByes() const {
    switch (kind) {
    case KindRoundRobin:
    case KindSwiss:
    case KindMatches:
        return playerCount % 2;
    case KindKnockout:
        // Byes fill the draw in the first round only: 6 players in a draw of 8 give 2, and later
        // rounds give 0.
        return currentRound > 0 ? 0 : NextPowerOfTwo(playerCount) - playerCount;
    default:
        return 0;
    }
}

std::int32_t ServerTournament::GetRoundColumns() const {
    switch (kind) {
    case KindKnockout: {
        if (playerCount < 2)
            return 0;
        std::int32_t log = 0;
        // Counts the halvings down to one winner: 6 players make a draw of 8, then 4, then 2, so 3
        // columns. This works from the player count alone, before the later rounds exist.
        for (std::int32_t size = NextPowerOfTwo(playerCount); size > 1; size /= 2)
            ++log;
        return log;
    }
    case KindScheveningen:
        // Assumes two equal sides, so 10 players give 5 columns, or 10 in a double event.
        return (playerCount + 1) / 2 * (doubleRound ? 2 : 1);
    case KindRoundRobin:
    case KindSwiss:
    case KindMatches:
    case KindOutside:
        return roundCount;
    default:
        return 0;
    }
}

std::int32_t ServerTournament::GetTableColumns() const {
    switch (kind) {
    case KindKnockout: {
        std::int32_t columns = GetRoundColumns();
        // Each chained record of repeat games takes a column of its own beside those of the
        // rounds.
        for (const TournamentRound& round : rounds)
            columns += ChainLength(round);
        return columns;
    }
    case KindScheveningen:
        return GetRoundColumns();
    case KindMatches:
        return roundCount + (rounds.empty() ? 0 : ChainLength(rounds[0]));
    case KindRoundRobin:
    case KindSwiss:
        return roundCount;
    default:
        return 0;
    }
}

std::int32_t ServerTournament::GetGameCount() const {
    const auto allPairings = [this] {
        std::int32_t count = 0;
        for (const TournamentRound& round : rounds)
            for (const TournamentRound* record = &round; record; record = record->GetNextGame())
                count += record->GetPairingCount();
        return count;
    };
    switch (kind) {
    case KindRoundRobin:
        // Multiplied in 64 bits and capped, so that large counts cannot overflow. Halving drops
        // the resting player: 7 players over 7 rounds make 3 * 7 = 21 games.
        return static_cast<std::int32_t>(
            std::min<std::int64_t>(std::int64_t{playerCount} / 2 * roundCount, INT32_MAX));
    case KindKnockout: {
        std::int32_t count = allPairings();
        // The byes of the first round are pairings but not games, so they come off once: 2 for 6
        // players.
        if (count > 0 && NextPowerOfTwo(playerCount) != playerCount)
            count -= NextPowerOfTwo(playerCount) - playerCount;
        return count;
    }
    case KindSwiss:
        // Rounds up, so unlike in a round robin the bye is counted: 7 players over 5 rounds give 4
        // * 5 = 20.
        return static_cast<std::int32_t>(
            std::min<std::int64_t>((std::int64_t{playerCount} + 1) / 2 * roundCount, INT32_MAX));
    case KindScheveningen:
        return static_cast<std::int32_t>(std::min<std::int64_t>(
            std::int64_t{roundCount} * roundCount * (doubleRound ? 2 : 1), INT32_MAX));
    case KindMatches:
        return (playerCount + 1) / 2;
    case KindOutside:
        return allPairings();
    default:
        return 0;
    }
}

SString ServerTournament::GetKindText() const {
    // The kind indexes a table below, so a value outside the known range has to stop here.
    if (kind < KindRoundRobin || kind > KindOutside)
        return SString();
    return GetPlainMessageText(kKindTexts[kind]);
}

std::int32_t ServerTournament::GetKindCode() const {
    // Indexed by the kind's value, so a new or reordered kind needs this table and the range check
    // changed together.
    static constexpr std::int32_t kCodes[] = {3, 6, 4, 8, 2, 0};
    return kind >= KindRoundRobin && kind <= KindOutside ? kCodes[kind] : 0;
}

SString ServerTournament::GetPlayerName(std::int32_t i) const {
    // Compared with the event's own count, not the length of the list. A player without a name is
    // shown by his number, so position 4 gives "5", and a negative position gives an empty text.
    if (i >= playerCount)
        return SString(kByeName);
    SString name = players->GetName(i);
    if (name.Len() == 0 && i >= 0)
        return SString(static_cast<int>(i + 1));
    return name;
}

SString ServerTournament::GetPlayerDisplayName(std::int32_t i) const {
    // Only events of the room category show the addition; elsewhere the plain name is used.
    if (category != EventCategoryRoom || i >= playerCount)
        return GetPlayerName(i);
    SString name = players->GetDisplayName(i);
    if (name.Len() == 0 && i >= 0)
        return SString(static_cast<int>(i + 1));
    return name;
}

std::int32_t ServerTournament::GetPlayerRating(std::int32_t i) const {
    return i < playerCount ? players->GetRating(i) : 0;
}

std::int32_t ServerTournament::GetPlayerCountry(std::int32_t i) const {
    return i < playerCount ? players->GetCountry(i) : 0;
}

SString ServerTournament::GetPlayerTeamName(std::int32_t i) const {
    return i < playerCount ? players->GetTeamName(i) : SString(kByeName);
}

bool ServerTournament::TakesPart(std::int32_t i) const {
    return i < playerCount && players->TakesPart(i);
}

// ---- the outside pairing program ----

SString ServerTournament::GetOutsidePlayerText() const {
    return WritePlayersFile(*players);
}

void ServerTournament::SetOutsidePlayers(const SString& text) {
    ReadPlayersFile(*players, text);
    // The file may have added players, and any position at or beyond playerCount would be taken
    // for a bye, so the count follows the list at once.
    playerCount = players->GetCount();
    StartSaveTimer();
}

SString ServerTournament::GetOutsideRoundText(std::int32_t r) const {
    // A negative r stands for the current round, here and in SetOutsideRound.
    const TournamentRound* round = GetRound(r < 0 ? currentRound : r);
    if (!round)
        return SString();
    PairingFile file;
    file.FromRound(*players, *round);
    return file.Write();
}

void ServerTournament::SetOutsideRound(const SString& text, std::int32_t r) {
    const std::int32_t index = r < 0 ? currentRound : r;
    TournamentRound* round = GetRound(index);
    if (kind != KindOutside || !round)
        return;
    PairingFile file;
    file.Parse(text);
    if (teams && players->GetTeams()) {
        const std::int32_t boards = boardsPerMatch;
        const auto matches = static_cast<std::int32_t>(file.matchLines.size());
        // Sized before the loops, because they write to the slots by index without a check; the
        // number of slots must cover every match times the boards.
        round->FillEmpty(index + 1, matches * boards);
        for (std::int32_t i = 0; i < matches; ++i)
            for (std::int32_t j = 0; j < boards; ++j) {
                TournamentPairing pairing = file.MatchBoardPairing(*players, i, j);
                // Boards 1, 3, ... of the file are written from the other team's side.
                if (j % 2 == 0) {
                    // The result is told from white's side, so it turns with the colours: 2
                    // becomes 0, 0 becomes 2, and a draw of 1 stays. An unplayed game has no
                    // result to turn.
                    std::swap(pairing.white, pairing.black);
                    if (HasGameResult(pairing.result))
                        pairing.result = 2 - pairing.result;
                }
                round->pairings[static_cast<std::size_t>(i * boards + j)] = pairing;
            }
    } else {
        const auto lines = static_cast<std::int32_t>(file.boardLines.size());
        round->FillEmpty(index + 1, lines);
        for (std::int32_t k = 0; k < lines; ++k)
            round->pairings[static_cast<std::size_t>(k)] = file.BoardPairing(*players, k);
    }
    // Nobody can play himself, so a pairing with the same position on both sides becomes an empty
    // one with two byes.
    for (TournamentPairing& pairing : round->pairings)
        if (pairing.white == pairing.black) {
            pairing.white = ByeIndex;
            pairing.black = ByeIndex;
        }
    // Done last, because reading the pairings registers names that were not yet listed.
    playerCount = players->GetCount();
    StartSaveTimer();
}
