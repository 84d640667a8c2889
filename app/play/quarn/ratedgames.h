#pragma once
// The records a rated game against the engine starts from: the engine's strength (EngineStrength:
// the full strength, the range the user may choose from and the chosen Elo) and the users'
// records of rated games (RatedResultStore, kept in the file "rating.dat": up to 5999 results
// and the capital of each of up to 100 users, from which the statistics and the title come).
#include "framework/base/sstring.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

// The engine's playing strength: six 32-bit words.
struct EngineStrength {
    // The chosen Elo that means the engine plays at full strength.
    static constexpr std::int32_t kUnlimited = 0x7FFF;
    std::int32_t fullElo = 2400;   // the engine's strength at full speed
    std::int32_t speedBonus = 0;   // what the computer's speed adds to it
    std::int32_t spread = 1200;    // the width of the range below full strength
    std::int32_t chosenElo = 1800; // the strength to play at; kUnlimited: full strength
    std::int32_t fixedMin = 0;     // a fixed range replacing the computed one when
    std::int32_t fixedMax = 0;     // fixedMax > fixedMin

    // The full strength, with the speed bonus when asked.
    std::int32_t GetFullElo(bool withSpeedBonus) const;
    // Full strength less half the spread.
    std::int32_t GetMinElo() const;
    // The highest Elo the user may choose: the full strength with the speed bonus.
    std::int32_t GetMaxElo() const;
    // The chosen Elo; the full strength when the chosen value lies above the maximum.
    std::int32_t GetElo() const;
    void SetElo(std::int32_t elo) { chosenElo = elo; }
    bool HasFixedRange() const { return fixedMax > fixedMin; }
    bool operator==(const EngineStrength&) const = default;
};

// What the statistics of a user's rated games say: the performance (0 before five games with
// a point scored), the opponents' average, the counts, the title (0 best to 19 none) and the
// capital.
struct RatedGameStats {
    std::int32_t rating = 0;
    std::int32_t average = 0;
    std::int32_t wins = 0;
    std::int32_t draws = 0;
    std::int32_t losses = 0;
    std::int32_t title = 19;
    std::int32_t capital = 100;
};

// The titles: 0 the best, 15 the club player, 18 the lowest, 19 none.
constexpr std::int32_t kNoRatedTitle = 19;
// The title earned by n games with the performance p: the better titles need both, the lower
// ones are also earned by the number of games alone.
std::int32_t RatedTitle(std::int32_t games, std::int32_t performance);
// The text of a title; "no title" for any value outside 0 to 18.
SString GetRatedTitleText(std::int32_t title);

// One rated game: the engine's rating, whether the user played Black, the result from the
// user's view (2 win, 1 draw, 0 loss).
struct RatedResultEntry {
    std::int16_t engineElo = 0;
    std::uint8_t colour = 0;
    std::uint8_t result = 0;
};

// One rated game as the results list shows it: the other colour (Black), the result from the
// user's view and the engine's rating.
struct RatedResult {
    bool otherColour = false;
    int result = 0;
    std::int32_t rating = 0;
};

// One user's record.
struct RatedPlayerRecord {
    // The results a record keeps; a new one pushes the oldest out.
    static constexpr std::int32_t kMaxResults = 5999;
    // The longest name.
    static constexpr std::size_t kMaxName = 49;
    // The size of a record's image in the file.
    static constexpr std::size_t kImageSize = 24064;

    SString name;
    std::int32_t count = 0;
    std::int32_t performance = 0;
    std::int32_t capital = 100;
    std::array<RatedResultEntry, kMaxResults + 1> entries{};

    // The record's image (little-endian, the name zero-terminated in 50 bytes).
    void WriteImage(std::span<std::uint8_t, kImageSize> image) const;
    // Reads an image; a count outside 0 to 5999 is clamped, the name ends at its 49th byte.
    void ReadImage(std::span<const std::uint8_t, kImageSize> image);
};

// The rated games of every user, the user used last first; at most 100 users, the least
// recently used one giving way to a new one.
class RatedResultStore {
public:
    static constexpr std::size_t kMaxUsers = 100;
    // The version word that opens the file.
    static constexpr std::uint16_t kVersion = 11;

    RatedResultStore() = default;
    RatedResultStore(const RatedResultStore&) = delete;
    RatedResultStore& operator=(const RatedResultStore&) = delete;

    // The user's record, moved to the front; null for an unknown user.
    RatedPlayerRecord* Find(const SString& name);
    // The colour flag of the user's next game: the other colour than the last game's; 0 (White)
    // for a new user.
    int GetNextColour(const SString& name);
    // Stores a result (from White's view when the colour flag says Black) with the capital; a
    // new user gets a record first. With update the last result is overwritten instead (and
    // added when there is none).
    void RecordResult(const SString& name, int colour, std::int32_t engineElo, int result,
                      std::int32_t capital, bool update);
    // Removes the user's last result and adds the refund to the capital.
    void CancelLast(const SString& name, std::int32_t refund);
    // The statistics of the user, with the title they earn; capital 100 and title 19 for an
    // unknown user. The performance is kept in the record.
    RatedGameStats GetStatistics(const SString& name);
    // The user's results, oldest first.
    std::vector<RatedResult> GetResultList(const SString& name);
    std::size_t GetCount() const { return records.size(); }
    const RatedPlayerRecord& GetRecord(std::size_t index) const { return *records[index]; }

    // Reads the file, which Save then writes: version 11 and then record images until one is
    // short; records after the 100th are dropped. A missing file or another version leaves
    // the store empty; false then.
    bool Load(const SString& path);
    // Writes the store to a temporary file beside the path and renames it over the file, so
    // that a failed write leaves the old file; false when the write failed.
    bool Save(const SString& path) const;
    // Saves to the file it was loaded from; a store that was never loaded keeps no file.
    bool Save() const { return file.Len() == 0 || Save(file); }
    // "rating.dat" in the program's folder of the user's application data.
    static SString DefaultPath();

private:
    std::vector<std::unique_ptr<RatedPlayerRecord>> records;
    SString file;
};

// The program's store, shared by every play window: read from its file on first use.
RatedResultStore& GetRatedResultStore();
