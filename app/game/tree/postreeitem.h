#pragma once
// The records an opening book's position tree keeps per position and per move: the game
// statistics behind a move, the user's weight and marks of a move, and the position symbol
// after it. Each one can write its stored bytes into a data buffer and read them back.
#include <cstdint>

class DataBuffer;
class GameHeader;

// Base of the per-position records of a position tree.
class PosTreeItem {
public:
    virtual ~PosTreeItem() = default;
    // Appends the record's stored bytes.
    virtual void Write(DataBuffer& buffer) const = 0;
    // Reads the stored bytes back; false when the buffer ends first (the record is then left
    // as far as it was read).
    virtual bool Read(DataBuffer& buffer) = 0;
    // Writes the record's page form (the big-endian bytes a book's positions page holds) at
    // out and answers the count.
    virtual int WriteBytes(std::uint8_t* out) const = 0;
    // Reads the page form from in and answers the count read.
    virtual int ReadBytes(const std::uint8_t* in) = 0;
};

// The games played with a move and their results and ratings. The figures are computed on
// demand; none of them divides by zero.
//
// Stored form: nine unsigned 32-bit little-endian numbers in field order. Page form (30 bytes,
// big-endian): games, White wins, Black wins, draws as 24-bit numbers, White's score as a
// 32-bit one, then each side's rated-game count (24 bits) and rating sum (32 bits).
class StatisticItem : public PosTreeItem {
public:
    // Size of the page form.
    static constexpr int kPageSize = 30;

    // The empty record: one game, a score of 5 tenths, everything else 0.
    StatisticItem() = default;

    // One game with the header's result and ratings: a decided game counts its winner (10
    // tenths for White's win), a draw 5 tenths, a game without a result scores by the low four
    // bits of the header's line evaluation.
    static StatisticItem FromGame(const GameHeader& header);
    // One game of a line without a game, scored scoreTenths for White.
    static StatisticItem FromLine(std::uint32_t scoreTenths = 5);
    // games games of which White scored percent per cent, split into wins and draws.
    static StatisticItem FromPercentage(std::uint32_t games, std::uint32_t percent);

    void Write(DataBuffer& buffer) const override;
    bool Read(DataBuffer& buffer) override;
    int WriteBytes(std::uint8_t* out) const override;
    int ReadBytes(const std::uint8_t* in) override;

    // Adds another record's games, results and score; a rating sum that would pass 32 bits
    // halves its pair (count and sum) instead.
    void Add(const StatisticItem& other);
    // Exchanges White and Black (wins, ratings; the score becomes Black's).
    void SwapColours();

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
// byte each. Page form: user flags and weight; the mark flags are never stored there.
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
    // Size of the page form.
    static constexpr int kPageSize = 2;

    void Write(DataBuffer& buffer) const override;
    bool Read(DataBuffer& buffer) override;
    int WriteBytes(std::uint8_t* out) const override;
    int ReadBytes(const std::uint8_t* in) override;
    // The weight moved by the first mark flag that applies (0x01 by -40, 0x80 by -20, 0x02 by
    // +20, 0x40 by +40), ending at -125 or 125 when it would pass a bound.
    int ApplyMarkFlags(int value) const;

    std::uint8_t userFlags = 0;
    std::int8_t weight = 0;
    std::uint8_t markFlags = 0;
};

// The position symbol of the position after a book move. Stored form: one byte.
class EvalItem : public PosTreeItem {
public:
    // Size of the page form (the symbol byte).
    static constexpr int kPageSize = 1;

    void Write(DataBuffer& buffer) const override;
    bool Read(DataBuffer& buffer) override;
    int WriteBytes(std::uint8_t* out) const override;
    int ReadBytes(const std::uint8_t* in) override;
    // Turns the symbol to the other side's view.
    void MirrorSymbol();

    std::uint8_t symbol = 0;
};
