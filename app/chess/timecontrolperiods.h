#pragma once
// A game's time control as three periods, and its stored form: the time-control table of the
// game-level annotations (33 bytes, three periods of 11 bytes each).
#include <cstddef>
#include <cstdint>
#include <memory>

class AnnoObject;

// One period of a time control.
struct TimeControlPeriod {
    // Kinds of period.
    static constexpr std::int32_t Blitz = 0;
    static constexpr std::int32_t Tournament = 1;
    static constexpr std::int32_t FixedPerMove = 2; // a time for each move
    static constexpr std::int32_t BlitzIncrement = 3;
    static constexpr std::int32_t BlitzDelay = 4; // the increment is taken off each move's time
    static constexpr std::int32_t TimeOdds = 5;   // extra time after the first period
    static constexpr std::int32_t NoFirstMoveMinimum = 6; // the first move gets no floor
    static constexpr std::int32_t Unset = 7;              // a period not filled in yet
    // The number of moves of a period that lasts for the rest of the game.
    static constexpr std::int32_t kRestOfGame = 1000;

    std::int32_t time = 0;      // time of the period in hundredths of a second
    std::int32_t increment = 0; // increment per move in hundredths
    std::int32_t moves = 0;     // number of moves, kRestOfGame for the rest of the game
    std::int32_t kind = 0;      // one of the kinds above

    // Bytes of the stored form of one period.
    static constexpr int kStoredSize = 11;

    // Writes the stored form into bytes (kStoredSize of them); answers kStoredSize.
    int Write(std::uint8_t* bytes) const;
    // Reads the stored form from the first kStoredSize of size bytes; answers kStoredSize, or 0
    // and leaves the period alone when fewer bytes are given.
    int Read(const std::uint8_t* bytes, std::size_t size);

    bool operator==(const TimeControlPeriod&) const = default;
};

// The clock model's name of a period.
using TimeControl = TimeControlPeriod;

// The three periods of a time control; periods not given are zero.
struct TimeControlPeriods {
    // Number of periods.
    static constexpr int kCount = 3;
    // Bytes of one stored period: time (32 bits), increment (32 bits), moves (16 bits) and
    // kind (8 bits), big-endian.
    static constexpr int kStoredPeriodSize = TimeControlPeriod::kStoredSize;

    TimeControlPeriod periods[kCount];

    // True when no period has a time.
    bool IsEmpty() const;
    // The stored table (33 bytes) as an annotation object.
    std::unique_ptr<AnnoObject> ToTable() const;
    // The periods of a stored table; zero periods for a null or short table.
    static TimeControlPeriods FromTable(const AnnoObject* table);

    bool operator==(const TimeControlPeriods&) const = default;
};
