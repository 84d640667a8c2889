/*
 * Keeps the players and teams of an online event in lists, finds them by lower-case name, and
 * saves and loads them as nested blocks in a data buffer. Teams name their players by list
 * position, and a player names his team by position plus one, so the order of both lists carries
 * meaning beyond display. The player list owns its entries and makes the team list when it is
 * first needed. Lookups by position check the range and fall back to a neutral value or "(Bye)",
 * so callers may pass a bye or a missing position. Reading takes the fields in the order in which
 * writing puts them, so the two must change together.
 */
#include "app/online/events/playercollector.h"

#include "app/core/data/databuffer.h"
#include "app/core/numbers/randomgenerator.h"

#include <algorithm>
#include <string>
#include <unordered_set>
#include <utility>

namespace {

// Stored keys and searched names both pass through here, so "Red" and "RED" meet in one key.
// Folding case differently on one side would make lookups miss.
SString LowerKey(const SString& name) {
    return name.Lower();
}

// Swaps made by a shuffle: a random part, twice the list size, and a floor of 100.
std::int32_t ShuffleSwapCount(RandomGenerator& random, std::int32_t size) {
    // For 20 players this gives 140 to 639 swaps: 0 to 499 drawn, plus 40, plus 100.
    return static_cast<std::int32_t>(random.GetRandom(500)) + 2 * size + 100;
}

// The caller's generator wins, then the program's global one; the static one serves only when
// neither exists.
RandomGenerator& ShuffleGenerator(RandomGenerator* given) {
    if (given)
        return *given;
    if (RandomGenerator* global = RandomGenerator::GetGlobal())
        return *global;
    // Seeded once from the clock, so that two shuffles in a row never repeat each other.
    static RandomGenerator fallback;
    return fallback;
}

} // namespace

// The key is derived once, here. Code that changes the name later must change the key too, or Find
// goes on matching the old name.
PlayerEntry::PlayerEntry(const SString& playerName, std::int32_t playerRating,
                         std::int32_t teamNumber)
    : name(playerName), key(LowerKey(playerName)), rating(playerRating), team(teamNumber) {}

TeamEntry::TeamEntry(const SString& teamName) : name(teamName), key(LowerKey(teamName)) {}

// The constructor leaves both flags at 1, so they are cleared here; otherwise TakesPart would
// count the missing team as playing.
TeamEntry TeamEntry::MakeBye() {
    TeamEntry bye{SString(kByeName)};
    bye.present = 0;
    bye.active = 0;
    return bye;
}

// The first match wins. Do not search for -1: Read stores that value for a board without a valid
// player, so it can be found like any other.
std::int32_t TeamEntry::IndexOf(std::int32_t player) const {
    const auto at = std::find(members.begin(), members.end(), player);
    return at == members.end() ? -1 : static_cast<std::int32_t>(at - members.begin());
}

// With 3 members, board 1 replaces, board 3 appends and board 4 is dropped. The list therefore
// never gets gaps, and a new line-up has to be filled in board order.
void TeamEntry::SetMember(std::int32_t board, std::int32_t player) {
    const auto count = static_cast<std::int32_t>(members.size());
    if (board >= 0 && board < count)
        members[static_cast<std::size_t>(board)] = player;
    else if (board == count)
        members.push_back(player);
}

// ---- TeamCollector ----

std::int32_t TeamCollector::Find(const SString& name) const {
    const SString key = LowerKey(name);
    for (std::size_t t = 0; t < teams.size(); ++t)
        if (teams[t].key.Compare(key) == 0)
            return static_cast<std::int32_t>(t);
    return -1;
}

// Appending leaves the existing positions alone, so the team numbers held by players stay right.
// The vector may move its teams as it grows, so pointers from GetTeam must be fetched again after
// a call.
std::int32_t TeamCollector::FindOrAdd(const SString& name) {
    const std::int32_t found = Find(name);
    if (found >= 0)
        return found;
    teams.emplace_back(name);
    return GetCount() - 1;
}

SString TeamCollector::GetName(std::int32_t t) const {
    if (t < 0)
        return SString();
    if (t >= GetCount())
        return SString(kByeName);
    return teams[static_cast<std::size_t>(t)].name;
}

TeamEntry* TeamCollector::GetTeam(std::int32_t t) {
    return t >= 0 && t < GetCount() ? &teams[static_cast<std::size_t>(t)] : nullptr;
}

const TeamEntry* TeamCollector::GetTeam(std::int32_t t) const {
    return t >= 0 && t < GetCount() ? &teams[static_cast<std::size_t>(t)] : nullptr;
}

// Each team has its own block inside the block of the list, so the reader can leave a team
// wherever it stopped and still find the next one.
void TeamCollector::Write(DataBuffer& buffer) const {
    buffer.BeginBlock();
    buffer.WriteInt(boards);
    buffer.WriteInt(GetCount());
    for (const TeamEntry& team : teams) {
        buffer.BeginBlock();
        buffer.WriteString(team.name);
        buffer.WriteByte(team.spare);
        buffer.WriteByte(team.present);
        buffer.WriteByte(team.active);
        buffer.WriteInt(static_cast<std::int32_t>(team.members.size()));
        for (const std::int32_t member : team.members)
            buffer.WriteInt(member);
        buffer.EndBlock();
    }
    buffer.EndBlock();
}

bool TeamCollector::Read(DataBuffer& buffer) {
    teams.clear();
    boards = 0;
    buffer.EnterBlock();
    boards = buffer.ReadInt();
    const std::int32_t count = buffer.ReadInt();
    // The pairings of a round are the teams times the boards: a board count no set-up gives
    // is damage, not millions of empty boards.
    bool ok = boards >= 0 && boards <= kMaxBoards;
    // A team count larger than the data ends the loop when the buffer runs dry. That is not
    // treated as a refusal: the teams read until then stay in the list.
    for (std::int32_t t = 0; t < count && ok && buffer.Available() > 0; ++t) {
        buffer.EnterBlock();
        SString name;
        ok = buffer.ReadString(name, kMaxName);
        if (ok) {
            TeamEntry team(name);
            team.spare = buffer.ReadByte();
            team.present = buffer.ReadByte();
            team.active = buffer.ReadByte();
            const std::int32_t members = buffer.ReadInt();
            // A member takes four bytes, so a member count beyond the remaining data stops here
            // instead of adding positions that were never written.
            for (std::int32_t m = 0; m < members && buffer.Available() >= 4; ++m)
                team.members.push_back(buffer.ReadInt());
            teams.push_back(std::move(team));
        }
        // Left after a refused name as well, so that every entered block is closed again.
        buffer.LeaveBlock();
    }
    buffer.LeaveBlock();
    // After a refusal nothing of the record is kept, not even the teams that were read before it.
    if (!ok) {
        teams.clear();
        boards = 0;
    }
    return ok;
}

// ---- PlayerCollector ----

PlayerCollector::PlayerCollector() {
    entries.reserve(16);
}

PlayerCollector::~PlayerCollector() = default;

// A const list still hands out changeable entries. They are held by pointer, so an entry keeps its
// address when the list is sorted, shuffled or extended, until it is removed or the list is
// cleared.
PlayerEntry* PlayerCollector::GetEntry(std::int32_t i) const {
    return i >= 0 && i < GetCount() ? entries[static_cast<std::size_t>(i)].get() : nullptr;
}

std::int32_t PlayerCollector::Find(const SString& name) const {
    const SString key = LowerKey(name);
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i]->key.Compare(key) == 0)
            return static_cast<std::int32_t>(i);
    return -1;
}

// Rating and team serve a new entry only. A listed player keeps his own values, and one who has
// withdrawn stays withdrawn.
std::int32_t PlayerCollector::FindOrAdd(const SString& name, std::int32_t rating,
                                        std::int32_t team) {
    const std::int32_t found = Find(name);
    if (found >= 0)
        return found;
    entries.push_back(std::make_unique<PlayerEntry>(name, rating, team));
    return GetCount() - 1;
}

// Here -1 means that the name was already listed, not that the call failed. The list must be in
// falling order of rating; a new player goes behind his equals, so 1800 added to 2000, 1800, 1800,
// 1500 lands at position 3. Later entries move up by one, and positions kept elsewhere, such as in
// pairings, have to follow.
std::int32_t PlayerCollector::AddByRating(const SString& name, std::int32_t rating) {
    if (Reactivate(name))
        return -1;
    std::size_t at = 0;
    while (at < entries.size() && entries[at]->rating >= rating)
        ++at;
    entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(at),
                   std::make_unique<PlayerEntry>(name, rating, 0));
    return static_cast<std::int32_t>(at);
}

// Every later player moves down by one position, so positions noted elsewhere before the call no
// longer fit. Withdraw only clears a flag and leaves all positions as they are.
void PlayerCollector::Remove(const SString& name) {
    const std::int32_t i = Find(name);
    if (i >= 0)
        entries.erase(entries.begin() + i);
}

// For an unknown name Find gives -1, GetEntry turns that into null, and the answer is false.
bool PlayerCollector::Reactivate(const SString& name) {
    PlayerEntry* entry = GetEntry(Find(name));
    if (entry)
        entry->active = 1;
    return entry != nullptr;
}

bool PlayerCollector::Withdraw(const SString& name) {
    PlayerEntry* entry = GetEntry(Find(name));
    if (entry)
        entry->active = 0;
    return entry != nullptr;
}

void PlayerCollector::SetPresent(std::int32_t i, bool present) {
    if (PlayerEntry* entry = GetEntry(i))
        entry->present = present ? 1 : 0;
}

bool PlayerCollector::IsActive(std::int32_t i) const {
    const PlayerEntry* entry = GetEntry(i);
    return entry && entry->active != 0;
}

bool PlayerCollector::TakesPart(std::int32_t i) const {
    const PlayerEntry* entry = GetEntry(i);
    return entry && entry->active != 0 && entry->present != 0;
}

SString PlayerCollector::GetName(std::int32_t i) const {
    if (i < 0)
        return SString();
    if (i >= GetCount())
        return SString(kByeName);
    return entries[static_cast<std::size_t>(i)]->name;
}

SString PlayerCollector::GetDisplayName(std::int32_t i) const {
    SString name = GetName(i);
    const PlayerEntry* entry = GetEntry(i);
    // A position beyond the list has the name "(Bye)" but no entry, so nothing is added to it.
    if (entry && name.Len() > 0 && entry->addition.Len() > 0) {
        name += ",";
        name += entry->addition;
    }
    return name;
}

std::int32_t PlayerCollector::GetRating(std::int32_t i) const {
    const PlayerEntry* entry = GetEntry(i);
    return entry ? entry->rating : 0;
}

void PlayerCollector::SetRating(std::int32_t i, std::int32_t rating) {
    if (PlayerEntry* entry = GetEntry(i))
        entry->rating = rating;
}

std::int32_t PlayerCollector::GetTeam(std::int32_t i) const {
    const PlayerEntry* entry = GetEntry(i);
    return entry ? entry->team : 0;
}

void PlayerCollector::SetTeam(std::int32_t i, std::int32_t team) {
    if (PlayerEntry* entry = GetEntry(i))
        entry->team = team;
}

std::int32_t PlayerCollector::GetCountry(std::int32_t i) const {
    const PlayerEntry* entry = GetEntry(i);
    return entry ? entry->country : 0;
}

// The country is kept in one byte, so values must lie in 0 to 255; 300 would be stored as 44.
void PlayerCollector::SetCountry(std::int32_t i, std::int32_t country) {
    if (PlayerEntry* entry = GetEntry(i))
        entry->country = static_cast<std::uint8_t>(country);
}

MemberRank PlayerCollector::GetRank(std::int32_t i) const {
    const PlayerEntry* entry = GetEntry(i);
    return entry ? entry->rank : MemberRank();
}

void PlayerCollector::SetRank(std::int32_t i, const MemberRank& rank) {
    if (PlayerEntry* entry = GetEntry(i))
        entry->rank = rank;
}

SString PlayerCollector::GetAddition(std::int32_t i) const {
    const PlayerEntry* entry = GetEntry(i);
    return entry ? entry->addition : SString();
}

void PlayerCollector::SetAddition(std::int32_t i, const SString& addition) {
    if (PlayerEntry* entry = GetEntry(i))
        entry->addition = addition;
}

std::int32_t PlayerCollector::GetSpare(std::int32_t i) const {
    const PlayerEntry* entry = GetEntry(i);
    return entry ? entry->spare : 0;
}

void PlayerCollector::SetSpare(std::int32_t i, std::int32_t spare) {
    if (PlayerEntry* entry = GetEntry(i))
        entry->spare = spare;
}

// Once this has run, the list counts as having teams: Write records a team list even if no team is
// ever added.
TeamCollector& PlayerCollector::EnsureTeams() {
    if (!teams)
        teams = std::make_unique<TeamCollector>();
    return *teams;
}

void PlayerCollector::SetTeamByName(std::int32_t i, const SString& teamName) {
    // Checked first, so that a wrong position does not leave a new team behind that nobody belongs
    // to.
    if (!GetEntry(i))
        return;
    // Stored as index plus one because 0 means no team: the first team, index 0, becomes 1.
    // GetTeamName takes the one off again.
    SetTeam(i, EnsureTeams().FindOrAdd(teamName) + 1);
}

SString PlayerCollector::GetTeamName(std::int32_t i) const {
    const std::int32_t team = GetTeam(i);
    if (!teams || team == 0)
        return SString();
    return teams->GetName(team - 1);
}

std::int32_t PlayerCollector::GetTeamCount() const {
    return teams ? teams->GetCount() : 0;
}

// Swaps randomly drawn pairs of entries. Each entry takes its rating, team and flags along, but
// positions noted elsewhere do not follow, so pairings must be filled after a shuffle.
void PlayerCollector::Shuffle(RandomGenerator* generator) {
    const std::int32_t size = GetCount();
    if (size < 2)
        return;
    RandomGenerator& random = ShuffleGenerator(generator);
    const std::int32_t swaps = ShuffleSwapCount(random, size);
    const auto n = static_cast<std::uint32_t>(size);
    for (std::int32_t s = 0; s < swaps; ++s) {
        // Two different positions out of two are always the same pair, so the result would hang on
        // whether the swap count is odd. A toss for each swap decides instead.
        if (size == 2) {
            if (random.GetRandom(2) == 1)
                std::swap(entries[0], entries[1]);
            continue;
        }
        std::uint32_t a = 0;
        std::uint32_t b = 0;
        // Draws again until the positions differ. With one entry this would never end, which is
        // why short lists return early.
        do {
            a = random.GetRandom(n);
            b = random.GetRandom(n);
        } while (a == b);
        std::swap(entries[a], entries[b]);
    }
}

// The stable sort leaves players of equal rating in their present order, so a shuffle beforehand
// decides between them.
void PlayerCollector::SortByRating() {
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a->rating > b->rating; });
}

void PlayerCollector::Clear() {
    entries.clear();
    teams.reset();
}

void PlayerCollector::Write(DataBuffer& buffer) const {
    buffer.WriteInt(GetCount());
    for (const auto& entry : entries) {
        buffer.WriteString(entry->name);
        buffer.WriteString(entry->addition);
        // The record gives the rating two bytes and the team number one, so it holds ratings up to
        // 32767 and team numbers up to 255.
        buffer.WriteShort(static_cast<std::int16_t>(entry->rating));
        buffer.WriteByte(static_cast<std::uint8_t>(entry->team));
        buffer.WriteByte(entry->country);
        buffer.BeginBlock();
        buffer.WriteByte(0);
        // Both halves go through 16 unsigned bits first: a negative code widened directly would
        // fill the upper half, where extra belongs. Code 5 with extra 2 gives 5 + 2 * 65536 =
        // 131077.
        const auto code = static_cast<std::uint32_t>(static_cast<std::uint16_t>(entry->rank.code));
        const auto extra =
            static_cast<std::uint32_t>(static_cast<std::uint16_t>(entry->rank.extra));
        buffer.WriteInt(static_cast<std::int32_t>(code | (extra << 16)));
        buffer.WriteByte(static_cast<std::uint8_t>(entry->spare));
        buffer.EndBlock();
    }
    buffer.BeginBlock();
    buffer.WriteByte(teams ? 1 : 0);
    if (teams)
        teams->Write(buffer);
    else {
        // An empty block stands in for the team list, so the outer block has the same two parts
        // either way; Read steps over it in its else branch.
        buffer.BeginBlock();
        buffer.EndBlock();
    }
    buffer.EndBlock();
}

// When this returns false early, the players read up to that point are still in the list.
bool PlayerCollector::Read(DataBuffer& buffer) {
    Clear();
    // The keys read so far: a name met again keeps the first entry's data.
    std::unordered_set<std::string> keys;
    const std::int32_t count = buffer.ReadInt();
    for (std::int32_t p = 0; p < count; ++p) {
        if (buffer.Available() <= 0)
            return false;
        SString name;
        SString addition;
        if (!buffer.ReadString(name, kMaxName) || !buffer.ReadString(addition, kMaxAddition))
            return false;
        const std::int32_t rating = buffer.ReadShort();
        const std::int32_t team = buffer.ReadByte();
        const std::uint8_t country = buffer.ReadByte();
        auto entry = std::make_unique<PlayerEntry>(name, rating, team);
        const bool added = keys.emplace(entry->key.GetStr(), entry->key.Len()).second;
        // The block is entered and left for a repeated name too. Its fields are skipped unread,
        // and the next player starts at the right place.
        buffer.EnterBlock();
        if (added) {
            entry->addition = addition;
            entry->country = country;
            // Steps over the zero byte that Write puts first in the block; its value is not used.
            buffer.ReadByte();
            const auto rank = static_cast<std::uint32_t>(buffer.ReadInt());
            entry->rank.code = static_cast<std::int16_t>(rank & 0xFF);
            entry->rank.extra = static_cast<std::int16_t>(rank >> 16);
            entry->spare = buffer.ReadByte();
            entries.push_back(std::move(entry));
        }
        buffer.LeaveBlock();
    }
    buffer.EnterBlock();
    bool ok = true;
    if (buffer.ReadByte() == 1) {
        ok = EnsureTeams().Read(buffer);
        // Member positions can only be checked now that the number of players is known. With 10
        // players, 9 stays and 10 becomes -1, which pairing treats as an empty board. After a
        // failed team read the list is empty and nothing happens here.
        for (TeamEntry& team : teams->teams)
            for (std::int32_t& member : team.members)
                if (member >= GetCount())
                    member = -1;
    } else {
        buffer.EnterBlock();
        buffer.LeaveBlock();
    }
    buffer.LeaveBlock();
    return ok;
}
