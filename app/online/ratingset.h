#pragma once
// A player's ratings by category, as the player records carry them, and the category a game's
// flags select.
#include <cstdint>

class DataBuffer;

// The index of the rating category that a game's flags select.
std::int32_t GetRatingCategory(std::uint32_t gameFlags);

class RatingSet {
public:
    // Ratings of categories 0 to 10 and five further words.
    static constexpr int kWords = 16;
    static constexpr int kCategories = 11;

    // The category index of a category word: 1 → 0, 2 → 1, 4 → 2, 8 → 3, 16 → 4, 12 → 5,
    // 9 → 10, the words with 0x20, 0x40, 0x80 and 0x1000 → 6 to 9; -1 for any other word.
    static int IndexOfCategoryWord(std::uint32_t word);

    // The rating of a category word (0 for an unknown word).
    std::int32_t Get(std::uint32_t categoryWord) const;
    // Sets the rating of a category word; an unknown word changes nothing.
    void Set(std::uint32_t categoryWord, std::int32_t rating);
    // The rating of the category the game's flags select.
    std::int32_t GetForGameFlags(std::uint32_t gameFlags) const;
    // Every rating takes the value; the game counts become 0.
    void Fill(std::int32_t value);
    // Stores the value as the rating of the category the flags select.
    void SetForGameFlags(std::int32_t value, std::uint32_t gameFlags);
    // Stores the value as the game count of the category the flags select (categories 0 to 4
    // only; the others have none).
    void SetGamesForGameFlags(std::int32_t value, std::uint32_t gameFlags);
    // The game count of categories 0 to 4 (0 for the others).
    std::int32_t GetGamesForGameFlags(std::uint32_t gameFlags) const;
    // The rating of a category index 0 to 10 (0 outside).
    std::int32_t GetByIndex(int index) const;
    void SetByIndex(int index, std::int32_t rating);

    // int32 category 0, uint16 category 5, uint16 category 10, then int32 categories 1, 6, 2,
    // 7, 3, 8, 4, 9 (each masked to its low 12 bits), then an int32 count of extension bytes
    // (0). The five further words are not written.
    void Write(DataBuffer& buffer) const;
    // Reads the same order and skips the extension bytes; false when the payload ends early.
    bool Read(DataBuffer& buffer);

    bool operator==(const RatingSet&) const = default;

private:
    std::int32_t words_[kWords] = {};
};
