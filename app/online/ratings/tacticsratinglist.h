#pragma once
// SpecialRatingList: a member's special ratings indexed by kind (today only the tactics
// rating at index 0); an element may be missing.
#include "app/online/ratings/tacticsrating.h"

#include <cstdint>
#include <memory>
#include <vector>

class DataBuffer;

class SpecialRatingList {
public:
    SpecialRatingList() = default;
    SpecialRatingList(const SpecialRatingList& other) { Assign(other); }
    SpecialRatingList& operator=(const SpecialRatingList& other);

    // A new rating of the kind: kind 0 a TacticsRating, any other kind none.
    static std::unique_ptr<SpecialRating> MakeSpecialRating(std::int32_t kind);

    bool HasFirst() const;
    // Whether element 0 is a tactics rating.
    bool HasTacticsRating() const { return GetTacticsRating() != nullptr; }
    // Element 0 as a tactics rating; null when missing.
    TacticsRating* GetTacticsRating() const;
    // With bit 0x10000 in the flags, the date of element 0; else (or without it) 0.
    std::int32_t GetLastDate(std::uint32_t flags) const;
    // Deletes every element; the list keeps its length.
    void Clear();
    // Copies every element of the other list whose kind is below 1 into its slot; nothing
    // when the other list is empty.
    void Assign(const SpecialRatingList& other);
    // One finished tactics session, into element 0 (made when missing).
    void AddTacticsResult(const TacticsSessionResult& result);

    // A block: the element count (4 bytes), then one block per element (empty for a missing
    // one).
    void Store(DataBuffer& buffer) const;
    // The same layout; only the first element is read, the others' blocks are skipped.
    // Always true.
    bool Load(DataBuffer& buffer);

    std::int32_t GetSize() const { return static_cast<std::int32_t>(elements_.size()); }

private:
    void MakeAtLeastOneLong();

    std::vector<std::unique_ptr<SpecialRating>> elements_;
};
