#pragma once
// A fixed number of flag bits for each record of a database, kept in a small file of its own.
#include <cstdint>
#include <vector>

class DirEntry;

// Bit array of flags per record: flag b of record r is bit r × bits per record + b, bit i lying
// in bit (i mod 32) of word (i / 32).
class FlagContainer {
public:
    // Tag of the current file form (word count, bits per record, words).
    static constexpr std::uint32_t kTagCurrent = 0x0F010B09;
    // Tag of the older file form (word count, words; one bit per record).
    static constexpr std::uint32_t kTagOlder = 0x0F010A09;
    // Most flag bits one record may have: its flags fit in one of the file's 32-bit words.
    static constexpr std::uint32_t kMaxBitsPerRecord = 32;

    // Empty set with the given bits per record, not loaded.
    explicit FlagContainer(std::uint32_t bitsPerRecord);
    virtual ~FlagContainer() = default;
    FlagContainer(const FlagContainer&) = default;
    // Copies the words, the bits per record and the loaded mark.
    FlagContainer& operator=(const FlagContainer&) = default;

    // Loads the flag file; 1 when it cannot be opened, else 0 (an unknown tag or more than
    // kMaxBitsPerRecord bits per record leaves the set unchanged; a short file leaves the
    // words as far as they were read).
    virtual int Load(const DirEntry& file);
    // Writes the file in the current form; 1 when it cannot be created or written, else 0.
    int Save(const DirEntry& file) const;

    // Flag bit of a record; false when the words do not reach it.
    bool TestBit(std::uint32_t record, std::uint32_t bit) const;
    // Sets or clears a flag bit, growing the words to the next multiple of 16 that covers it.
    void SetBit(std::uint32_t record, std::uint32_t bit, bool value);

    // Number of flag bits per record.
    std::uint32_t GetBitsPerRecord() const { return bitsPerRecord_; }
    // Number of 32-bit words held.
    std::size_t GetWordCount() const { return words_.size(); }
    // The words.
    const std::vector<std::uint32_t>& GetWords() const { return words_; }
    // True after a successful Load.
    bool IsLoaded() const { return loaded_ != 0; }

protected:
    std::vector<std::uint32_t> words_;
    std::uint32_t bitsPerRecord_;
    std::uint32_t loaded_ = 0;
};
