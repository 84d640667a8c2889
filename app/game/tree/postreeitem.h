#pragma once
// The records an opening book's position tree keeps per position and per move: the game
// statistics behind a move, the user's weight and marks of a move, and the position symbol
// after it. Each one can write its stored bytes into a data buffer and read them back.
#include <cstdint>

class DataBuffer;

// Base of the per-position records of a position tree.
class PosTreeItem {
public:
    virtual ~PosTreeItem() = default;
    // Appends the record's stored bytes.
    virtual void Write(DataBuffer& buffer) const = 0;
    // Reads the stored bytes back; false when the buffer ends first (the record is then left
    // as far as it was read).
    virtual bool Read(DataBuffer& buffer) = 0;
};

// The games played with a move and their results and ratings. The figures are computed on
// demand; none of them divides by zero.
//
// Stored form: nine unsigned 32-bit little-endian numbers in field order.
class StatisticItem : public PosTreeItem {
public:
    // The empty record: one game, a score of 5 tenths, everything else 0.
    StatisticItem() = default;

    void Write(DataBuffer& buffer) const override;
    bool Read(DataBuffer& buffer) override;

    // Back to the empty record.
    void Clear() { *this = StatisticItem(); }
    // White wins, Black wins and draws together.
    std::uint32_t GetResultCount() const;
    // White's score in per cent over the counted results; 0 without results.
    double GetWhiteScore() const;
    // 100 minus White's score; 0 without results.
    double GetBlackScore() const;
    // The scores rounded to whole per cent (halves up).
    int GetWhiteScoreRounded() const;
    int GetBlackScoreRounded() const;
    // Average rating of each side (integer division); 0 without ratings.
    std::int32_t GetWhiteAverage() const;
    std::int32_t GetBlackAverage() const;
    // The rating performance of each side: the opponents' average plus the rating difference
    // of the side's score, rounded; 0 without results or without opponents' ratings.
    std::int32_t GetWhitePerformance() const;
    std::int32_t GetBlackPerformance() const;

    std::uint32_t games = 1;
    std::uint32_t whiteWins = 0;
    std::uint32_t blackWins = 0;
    std::uint32_t draws = 0;
    std::uint32_t whiteScoreTenths = 5;
    std::uint32_t whiteRatingCount = 0;
    std::uint32_t whiteRatingSum = 0;
    std::uint32_t blackRatingCount = 0;
    std::uint32_t blackRatingSum = 0;
};

// The user's weight and marks of a book move. Stored form: user flags, weight, mark flags, one
// byte each.
class QuarnItem : public PosTreeItem {
public:
    // The user's green and red marks; at most one of them is kept.
    static constexpr std::uint8_t kGreenMark = 0x80;
    static constexpr std::uint8_t kRedMark = 0x40;
    // Shows a star after the weight; cleared when the user changes the weight.
    static constexpr std::uint8_t kStar = 0x04;
    // Choose the star's colour.
    static constexpr std::uint8_t kStarColourA = 0x10;
    static constexpr std::uint8_t kStarColourB = 0x20;
    // The range of the weight.
    static constexpr int kMinWeight = -125;
    static constexpr int kMaxWeight = 125;

    void Write(DataBuffer& buffer) const override;
    bool Read(DataBuffer& buffer) override;

    std::uint8_t userFlags = 0;
    std::int8_t weight = 0;
    std::uint8_t markFlags = 0;
};

// The position symbol of the position after a book move. Stored form: one byte.
class EvalItem : public PosTreeItem {
public:
    void Write(DataBuffer& buffer) const override;
    bool Read(DataBuffer& buffer) override;

    std::uint8_t symbol = 0;
};
