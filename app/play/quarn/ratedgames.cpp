/*
 * Keeps each user's rated results, derives the average, performance and title from them, and moves
 * the whole store to and from its file. Methods that take a user's name go through Find, which
 * brings that record to the front, so even a query changes the order that Save writes and that
 * decides who gives way to a new user. RecordResult turns results to the user's view, and the
 * readers rely on that. Changes stay in memory until Save, which without an argument uses the path
 * Load kept. WriteImage and ReadImage share the layout constants and must change together.
 */
#include "app/play/quarn/ratedgames.h"

#include "app/core/numbers/eloperformance.h"
#include "app/core/system/systeminfo.h"
#include "app/core/texts/messagecatalog.h"
#include "framework/base/direntry.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

// The titles' texts: the best titles 0 to 14 count down from the highest message, the club
// player is 15, the three lowest titles 16 to 18 count down from the message above the
// "no title" one.
constexpr std::int32_t kBestTitleMessage = 50739;
constexpr std::int32_t kLastHighTitle = 14;
constexpr std::int32_t kClubPlayerTitle = 15;
constexpr std::int32_t kClubPlayerMessage = 348;
constexpr std::int32_t kLowestTitle = 18;
constexpr std::int32_t kNoTitleMessage = 50721;
// Titles 16, 17 and 18 take 50724, 50723 and 50722. They fit exactly between "no title" at 50721
// and title 14 at 50739 - 14 = 50725.
constexpr std::int32_t kLowTitlesBase = kNoTitleMessage + 3; // title 16

// The title ladder, best first: the performance above which and the games beyond which a
// title is earned, and the games beyond which it is earned without the performance (0: never).
struct TitleStep {
    std::int32_t performance;
    std::int32_t games;
    std::int32_t gamesAlone;
};
// A row's index is the title it earns, so rows cannot be added or reordered without changing the
// titles and their texts. No 32-bit performance exceeds the last row's limit, so title 18 comes
// from the number of games alone.
constexpr TitleStep kTitleSteps[] = {
    {3000, 50, 0},  {2800, 40, 0},  {2700, 40, 0},  {2600, 40, 0},     {2500, 40, 0},
    {2400, 40, 0},  {2300, 30, 0},  {2200, 30, 0},  {2100, 30, 0},     {2000, 30, 0},
    {1900, 30, 0},  {1800, 28, 0},  {1700, 28, 0},  {1600, 24, 0},     {1500, 24, 80},
    {1350, 20, 40}, {1300, 16, 30}, {1200, 10, 20}, {0x7FFFFFFF, 0, 5}};

// The results from the user's view.
constexpr int kRatedLoss = 0;
constexpr int kRatedDraw = 1;
constexpr int kRatedWin = 2;
// A performance needs this many games.
constexpr std::int32_t kPerformanceGames = 5;
constexpr const char* kFileName = "rating.dat";

// The layout of a record's image (little-endian):
//   0  50 bytes  name, zero-terminated
//  50   2 bytes  reserved
//  52  i32       count of results (0 to 5999)
//  56  i32       performance of the last statistics
//  60  i32       capital
//  64  6000 x 4  results: i16 engine rating, byte colour (1 Black), byte result (2 win)
constexpr std::size_t kNameField = 50;
constexpr std::size_t kCountAt = 52;
constexpr std::size_t kPerformanceAt = 56;
constexpr std::size_t kCapitalAt = 60;
// The entries end at 64 + 4 * 6000 = 24064, the image size. As count stops at 5999, the last slot
// stays zero.
constexpr std::size_t kEntriesAt = 64;

void PutLe32(std::uint8_t* at, std::int32_t value) {
    const auto word = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<std::uint8_t>(word >> (8 * i));
}

// The top byte is widened to unsigned before its shift, because a byte of 0x80 or more would not
// fit a signed int there. FF FF FF FF reads back as -1, so negative values survive the file.
std::int32_t GetLe32(const std::uint8_t* at) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(at[0]) | at[1] << 8 | at[2] << 16 |
                                     static_cast<std::uint32_t>(at[3]) << 24);
}

} // namespace

// The first matching step wins, and the limits are exclusive. At performance 1550, 25 games match
// step 14 (1550 > 1500, 25 > 24), while 24 games fall through to step 15. Six games at performance
// 0 earn title 18, and 81 games earn at least title 14 whatever the performance.
std::int32_t RatedTitle(std::int32_t games, std::int32_t performance) {
    for (std::size_t t = 0; t < std::size(kTitleSteps); ++t) {
        const TitleStep& step = kTitleSteps[t];
        if ((performance > step.performance && games > step.games) ||
            (step.gamesAlone > 0 && games > step.gamesAlone))
            return static_cast<std::int32_t>(t);
    }
    return kNoRatedTitle;
}

SString GetRatedTitleText(std::int32_t title) {
    std::int32_t message = kNoTitleMessage;
    if (title >= 0 && title <= kLastHighTitle)
        message = kBestTitleMessage - title;
    else if (title == kClubPlayerTitle)
        message = kClubPlayerMessage;
    else if (title > kClubPlayerTitle && title <= kLowestTitle)
        message = kLowTitlesBase - (title - kClubPlayerTitle - 1);
    return GetUiMessageText(message, true);
}

std::int32_t EngineStrength::GetFullElo(bool withSpeedBonus) const {
    return withSpeedBonus ? fullElo + speedBonus : fullElo;
}

std::int32_t EngineStrength::GetMinElo() const {
    return fullElo - spread / 2;
}

std::int32_t EngineStrength::GetMaxElo() const {
    return GetFullElo(true);
}

// Only the upper end is limited: a chosen value below GetMinElo comes back unchanged. With the
// default strength, kUnlimited (32767) lies above 2400 and yields 2400.
std::int32_t EngineStrength::GetElo() const {
    return chosenElo > GetMaxElo() ? GetFullElo(true) : chosenElo;
}

void RatedPlayerRecord::WriteImage(std::span<std::uint8_t, kImageSize> image) const {
    // Save reuses one buffer for all records, so without this clearing a shorter name or a smaller
    // count would leave the previous user's bytes in the image. The zeros also terminate the name,
    // which fills at most 49 of its 50 bytes.
    std::fill(image.begin(), image.end(), std::uint8_t{0});
    std::memcpy(image.data(), name.GetStr(), std::min<std::size_t>(name.Len(), kMaxName));
    PutLe32(&image[kCountAt], count);
    PutLe32(&image[kPerformanceAt], performance);
    PutLe32(&image[kCapitalAt], capital);
    for (std::int32_t i = 0; i < count; ++i) {
        std::uint8_t* at = &image[kEntriesAt + 4 * static_cast<std::size_t>(i)];
        const auto rating = static_cast<std::uint16_t>(entries[i].engineElo);
        at[0] = static_cast<std::uint8_t>(rating);
        at[1] = static_cast<std::uint8_t>(rating >> 8);
        at[2] = entries[i].colour;
        at[3] = entries[i].result;
    }
}

void RatedPlayerRecord::ReadImage(std::span<const std::uint8_t, kImageSize> image) {
    const auto* text = reinterpret_cast<const char*>(image.data());
    name = SString(std::string(text, strnlen(text, kMaxName)).c_str());
    // The count comes from the file and bounds the loop below, so it is limited before any entry
    // is read: 7000 becomes 5999 and -1 becomes 0.
    count = std::clamp(GetLe32(&image[kCountAt]), 0, kMaxResults);
    performance = GetLe32(&image[kPerformanceAt]);
    capital = GetLe32(&image[kCapitalAt]);
    for (std::int32_t i = 0; i < count; ++i) {
        const std::uint8_t* at = &image[kEntriesAt + 4 * static_cast<std::size_t>(i)];
        entries[i].engineElo = static_cast<std::int16_t>(at[0] | at[1] << 8);
        entries[i].colour = at[2];
        entries[i].result = at[3];
    }
}

RatedPlayerRecord* RatedResultStore::Find(const SString& name) {
    // Names are stored cut to their field: a longer name is known by its stored part.
    const auto found = std::find_if(records.begin(), records.end(), [&](const auto& record) {
        return std::strncmp(record->name.GetStr(), name.GetStr(), RatedPlayerRecord::kMaxName) ==
                   0 &&
               (name.Len() >= RatedPlayerRecord::kMaxName || record->name.Len() == name.Len());
    });
    if (found == records.end())
        return nullptr;
    // Only the part up to the found record turns: with A B C D and C wanted, the order becomes C A
    // B D. The others keep their relative order, which leaves the least recently used record at
    // the back. Just the pointers move, so a record's address stays valid.
    std::rotate(records.begin(), found, found + 1);
    return records.front().get();
}

int RatedResultStore::GetNextColour(const SString& name) {
    const RatedPlayerRecord* record = Find(name);
    if (!record || record->count == 0)
        return 0;
    // CancelLast removes the last entry, so after a cancelled game the user is offered the same
    // colour again.
    return record->entries[record->count - 1].colour == 0 ? 1 : 0;
}

void RatedResultStore::RecordResult(const SString& name, int colour, std::int32_t engineElo,
                                    int result, std::int32_t capital, bool update) {
    RatedPlayerRecord* record = Find(name);
    if (!record) {
        // The back of the list is the user who has gone longest without being looked up. Dropping
        // it before the insertion keeps the list at 100.
        if (records.size() >= kMaxUsers)
            records.pop_back();
        auto added = std::make_unique<RatedPlayerRecord>();
        added->name = name.Len() > RatedPlayerRecord::kMaxName
                          ? SString(name, 0, RatedPlayerRecord::kMaxName)
                          : name;
        records.insert(records.begin(), std::move(added));
        record = records.front().get();
    }
    // An update without a stored result adds it: there is no last entry to overwrite.
    if (!update || record->count == 0) {
        // In a full record count stays at 5999 and the entries move down by one, which frees the
        // last slot for the entry written below.
        if (record->count < RatedPlayerRecord::kMaxResults)
            ++record->count;
        else
            std::move(record->entries.begin() + 1, record->entries.begin() + record->count,
                      record->entries.begin());
    }
    // The result arrives as 0 for a Black win, 1 for a draw and 2 for a White win. For a user with
    // Black, 0 becomes 2 and 2 becomes 0, while a draw stays 1.
    if (colour != 0)
        result = result == kRatedLoss ? kRatedWin : result == kRatedWin ? kRatedLoss : result;
    RatedResultEntry& entry = record->entries[record->count - 1];
    // An entry holds the rating in 16 bits, so a value outside them is limited instead of
    // wrapping: 40000 is stored as 32767.
    entry.engineElo = static_cast<std::int16_t>(std::clamp(engineElo, -32768, 32767));
    entry.colour = colour != 0 ? 1 : 0;
    entry.result = static_cast<std::uint8_t>(result);
    record->capital = capital;
}

void RatedResultStore::CancelLast(const SString& name, std::int32_t refund) {
    RatedPlayerRecord* record = Find(name);
    if (!record)
        return;
    // Lowering count is enough to remove the entry, since the readers stop at count. The refund
    // below is added even when no result was left to remove.
    if (record->count > 0)
        --record->count;
    record->capital += refund;
}

RatedGameStats RatedResultStore::GetStatistics(const SString& name) {
    RatedGameStats stats;
    RatedPlayerRecord* record = Find(name);
    if (!record)
        return stats;
    std::int64_t sum = 0;
    for (std::int32_t i = 0; i < record->count; ++i) {
        const RatedResultEntry& entry = record->entries[i];
        sum += entry.engineElo;
        (entry.result == kRatedWin    ? stats.wins
         : entry.result == kRatedDraw ? stats.draws
                                      : stats.losses) += 1;
    }
    const std::int32_t games = record->count;
    // Half the divisor is added to round to the nearest: opponents of 1500 and 1601 sum to 3101,
    // and (3101 + 1) / 2 gives 1551 instead of 1550.
    stats.average = games == 0 ? 0 : static_cast<std::int32_t>((sum + games / 2) / games);
    // A score of zero points has no finite Elo difference, so a user who lost every game keeps the
    // performance 0.
    if (games >= kPerformanceGames && stats.average > 0 && stats.wins + stats.draws > 0) {
        // Two wins, a draw and two losses give (2 + 0.5) / 5 = 0.5. The difference is added to the
        // unrounded average, so rounding happens just once, through the 0.5 added before the cast.
        const double fraction = (stats.wins + 0.5 * stats.draws) / games;
        stats.rating = static_cast<std::int32_t>(EloDifference(fraction) +
                                                 static_cast<double>(sum) / games + 0.5);
    }
    record->performance = stats.rating;
    stats.capital = record->capital;
    stats.title = RatedTitle(games, stats.rating);
    return stats;
}

std::vector<RatedResult> RatedResultStore::GetResultList(const SString& name) {
    std::vector<RatedResult> results;
    const RatedPlayerRecord* record = Find(name);
    for (std::int32_t i = 0; record && i < record->count; ++i) {
        const RatedResultEntry& entry = record->entries[i];
        results.push_back(RatedResult{entry.colour != 0, entry.result, entry.engineElo});
    }
    return results;
}

bool RatedResultStore::Load(const SString& path) {
    records.clear();
    // The path is kept before the file is opened, so that a store whose file does not exist yet
    // can still create it with Save.
    file = path;
    std::ifstream in(path.GetStr(), std::ios::binary);
    std::uint8_t version[2] = {};
    // The version is stored high byte first, unlike the numbers in the records: the bytes 0 and 11
    // give 11.
    if (!in.read(reinterpret_cast<char*>(version), 2) || (version[0] << 8 | version[1]) != kVersion)
        return false;
    std::vector<std::uint8_t> image(RatedPlayerRecord::kImageSize);
    while (in.read(reinterpret_cast<char*>(image.data()),
                   static_cast<std::streamsize>(image.size()))) {
        if (records.size() >= kMaxUsers)
            continue;
        auto record = std::make_unique<RatedPlayerRecord>();
        record->ReadImage(std::span<const std::uint8_t, RatedPlayerRecord::kImageSize>(
            image.data(), RatedPlayerRecord::kImageSize));
        // Appending keeps the file's order, which Save wrote from the front, so the user used last
        // is first again.
        records.push_back(std::move(record));
    }
    return true;
}

bool RatedResultStore::Save(const SString& path) const {
    const std::filesystem::path target(path.GetStr());
    std::filesystem::path temporary = target;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        const char version[2] = {0, static_cast<char>(kVersion)};
        out.write(version, 2);
        std::vector<std::uint8_t> image(RatedPlayerRecord::kImageSize);
        for (const auto& record : records) {
            if (!out)
                break;
            record->WriteImage(std::span<std::uint8_t, RatedPlayerRecord::kImageSize>(
                image.data(), RatedPlayerRecord::kImageSize));
            out.write(reinterpret_cast<const char*>(image.data()),
                      static_cast<std::streamsize>(image.size()));
        }
        // Buffered bytes may reach the disk only on closing, so the stream is closed before its
        // state is tested. A failure up to here removes the temporary file and leaves the target
        // untouched.
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, target, error);
    if (error)
        std::filesystem::remove(temporary, error);
    return !error;
}

SString RatedResultStore::DefaultPath() {
    SystemInfo* info = GetSystemInfo();
    // Without system information the bare file name is used, which is relative to the current
    // directory.
    if (!info)
        return SString(kFileName);
    return info->GetAppDataProgramFolder().GetFull(true) + SString(kFileName);
}

RatedResultStore& GetRatedResultStore() {
    static RatedResultStore store;
    // The static makes the load run once, after the store above is constructed. Its result is not
    // needed, since a failed load leaves an empty store that can be used.
    static const bool loaded = store.Load(RatedResultStore::DefaultPath());
    (void)loaded;
    return store;
}
