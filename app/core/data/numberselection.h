#pragma once
// One walk over either a continuous range of record numbers or an explicit sorted list of them.
#include <cstdint>
#include <vector>

// Walks a range (first..last) or a sorted list of 32-bit numbers with one interface.
class NumberSelection {
public:
    // Range mode over first..last, positioned at first.
    void SetRange(std::int32_t first, std::int32_t last);
    // List mode over the caller's sorted list (borrowed; must outlive the walk), index 0.
    void SetList(const std::vector<std::int32_t>* list);
    // Restarts: the first number (list mode: the first entry, or 0 for an empty list).
    std::int32_t First();
    // Advances: the next number (list mode: 0 past the end).
    std::int32_t Next();
    // True while the walk stands on a number of the selection.
    bool IsValid() const;
    // Number of numbers in the selection.
    std::int32_t GetSize() const;
    // Zero-based position of the current number.
    std::int32_t GetOrdinal() const;

private:
    std::int32_t ListValue() const;

    const std::vector<std::int32_t>* list_ = nullptr;
    std::int32_t first_ = 0;
    std::int32_t last_ = -1;
    std::int32_t position_ = 0;
    std::int32_t index_ = 0;
};
