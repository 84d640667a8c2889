#pragma once
// The player and team lists of an online event: PlayerEntry and PlayerCollector (the registered
// players with the details that pairing, tables and messages need), TeamEntry and TeamCollector
// (the teams of a team event, their board count and members in board order). Players and teams
// are addressed by their list positions; names are matched without regard to case.
#include "app/online/memberrank.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <memory>
#include <vector>

class DataBuffer;
class RandomGenerator;

// The name that stands for a missing player or team.
inline constexpr const char* kByeName = "(Bye)";

struct PlayerEntry {
    PlayerEntry(const SString& playerName, std::int32_t playerRating, std::int32_t teamNumber);

    SString name;
    SString key;      // lower case of the name, for every lookup
    SString addition; // shown after the name in events of category 1
    std::int32_t rating = 0;
    std::int32_t team = 0; // 0 none, else team index + 1
    std::int32_t spare = 0;
    MemberRank rank;
    std::uint8_t present = 1;
    std::uint8_t active = 1;
    std::uint8_t country = 0;
};

struct TeamEntry {
    explicit TeamEntry(const SString& teamName);
    // The empty team of missing positions: "(Bye)", no members, all bytes 0.
    static TeamEntry MakeBye();

    // The member's board position (from 0), or -1.
    std::int32_t IndexOf(std::int32_t player) const;
    // Replaces the member at the board position, or appends him when the position equals the
    // member count; other positions are ignored.
    void SetMember(std::int32_t board, std::int32_t player);
    bool TakesPart() const { return present != 0 && active != 0; }

    SString name;
    SString key;
    std::vector<std::int32_t> members; // member k plays on board k + 1
    std::uint8_t spare = 0;
    std::uint8_t present = 1;
    std::uint8_t active = 1;
};

class TeamCollector {
public:
    // Longest team name the reader accepts.
    static constexpr std::int32_t kMaxName = 100;
    // The most boards a team match is played on (the set-up allows 2 to 10; 0 is unset).
    static constexpr std::int32_t kMaxBoards = 10;

    virtual ~TeamCollector() = default;

    std::int32_t Find(const SString& name) const;
    // The team of that name, appended when missing.
    std::int32_t FindOrAdd(const SString& name);
    // The name; "(Bye)" at or beyond the list, empty below 0.
    SString GetName(std::int32_t t) const;
    TeamEntry* GetTeam(std::int32_t t);
    const TeamEntry* GetTeam(std::int32_t t) const;
    std::int32_t GetCount() const { return static_cast<std::int32_t>(teams.size()); }

    // The team list record: a block of board count, team count and one block per team.
    void Write(DataBuffer& buffer) const;
    // Replaces the list with the record; false when a name is refused or the board count lies
    // outside 0 to kMaxBoards (the list is then emptied again).
    bool Read(DataBuffer& buffer);

    std::vector<TeamEntry> teams;
    std::int32_t boards = 0;
};

class PlayerCollector {
public:
    // Longest name and addition the reader accepts.
    static constexpr std::int32_t kMaxName = 50;
    static constexpr std::int32_t kMaxAddition = 100;

    PlayerCollector();
    virtual ~PlayerCollector();
    PlayerCollector(const PlayerCollector&) = delete;
    PlayerCollector& operator=(const PlayerCollector&) = delete;

    std::int32_t GetCount() const { return static_cast<std::int32_t>(entries.size()); }
    PlayerEntry* GetEntry(std::int32_t i) const;

    // The position of the name (any case), or -1.
    std::int32_t Find(const SString& name) const;
    // An entry of that name unchanged, else a new entry appended.
    std::int32_t FindOrAdd(const SString& name, std::int32_t rating, std::int32_t team);
    // A listed name is made active again and answers -1; else the new entry goes before the
    // first entry rated lower.
    std::int32_t AddByRating(const SString& name, std::int32_t rating);
    void Remove(const SString& name);
    bool Reactivate(const SString& name);
    bool Withdraw(const SString& name);

    void SetPresent(std::int32_t i, bool present);
    bool IsActive(std::int32_t i) const;
    // Present and active.
    bool TakesPart(std::int32_t i) const;

    // The name; "(Bye)" at or beyond the list, empty below 0.
    SString GetName(std::int32_t i) const;
    // The name, then "," and the addition when both are set.
    SString GetDisplayName(std::int32_t i) const;
    std::int32_t GetRating(std::int32_t i) const;
    void SetRating(std::int32_t i, std::int32_t rating);
    std::int32_t GetTeam(std::int32_t i) const;
    void SetTeam(std::int32_t i, std::int32_t team);
    std::int32_t GetCountry(std::int32_t i) const;
    void SetCountry(std::int32_t i, std::int32_t country);
    MemberRank GetRank(std::int32_t i) const;
    void SetRank(std::int32_t i, const MemberRank& rank);
    SString GetAddition(std::int32_t i) const;
    void SetAddition(std::int32_t i, const SString& addition);
    std::int32_t GetSpare(std::int32_t i) const;
    void SetSpare(std::int32_t i, std::int32_t spare);

    // The team list, made when missing.
    TeamCollector& EnsureTeams();
    TeamCollector* GetTeams() const { return teams.get(); }
    // Puts entry i into the named team (made when missing).
    void SetTeamByName(std::int32_t i, const SString& teamName);
    // The name of entry i's team; empty without one, "(Bye)" beyond the team list.
    SString GetTeamName(std::int32_t i) const;
    std::int32_t GetTeamCount() const;

    // Random order, drawn from the generator (the program's own when null).
    void Shuffle(RandomGenerator* generator = nullptr);
    // Highest rating first.
    void SortByRating();
    // Deletes every entry and the team list.
    void Clear();

    // The player list record.
    void Write(DataBuffer& buffer) const;
    // Replaces the list with the record; false when a string is refused or the record is cut
    // short.
    bool Read(DataBuffer& buffer);

private:
    std::vector<std::unique_ptr<PlayerEntry>> entries;
    std::unique_ptr<TeamCollector> teams;
};
