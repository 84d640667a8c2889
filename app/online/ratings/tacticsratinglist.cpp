/*
 * Holds special ratings in slots indexed by kind and carries them to and from a DataBuffer.
 * AddTacticsResult, Load and an Assign from a non-empty list grow the vector to one slot before
 * they touch index 0, but a slot can still be null, which HasFirst tests for the readers. Clear
 * empties the slots without shrinking the vector, so a cleared list still stores a count of 1 with
 * an empty block.
 */
#include "app/online/ratings/tacticsratinglist.h"

#include "app/core/data/databuffer.h"

namespace {

constexpr std::uint32_t kTacticsFlag = 0x10000;
// The kinds a list holds: kind 0 only.
constexpr std::int32_t kKinds = 1;

} // namespace

SpecialRatingList& SpecialRatingList::operator=(const SpecialRatingList& other) {
    // Without this test, assigning a list to itself would delete its ratings in Clear before
    // Assign could clone them.
    if (this != &other) {
        Clear();
        Assign(other);
    }
    return *this;
}

std::unique_ptr<SpecialRating> SpecialRatingList::MakeSpecialRating(std::int32_t kind) {
    if (kind == 0)
        return std::make_unique<TacticsRating>();
    return nullptr;
}

bool SpecialRatingList::HasFirst() const {
    return !elements_.empty() && elements_[0] != nullptr;
}

TacticsRating* SpecialRatingList::GetTacticsRating() const {
    return HasFirst() ? dynamic_cast<TacticsRating*>(elements_[0].get()) : nullptr;
}

std::int32_t SpecialRatingList::GetLastDate(std::uint32_t flags) const {
    if ((flags & kTacticsFlag) == 0 || !HasFirst())
        return 0;
    return elements_[0]->lastDate;
}

void SpecialRatingList::Clear() {
    for (auto& element : elements_)
        element.reset();
}

void SpecialRatingList::MakeAtLeastOneLong() {
    if (elements_.empty())
        elements_.resize(1);
}

void SpecialRatingList::Assign(const SpecialRatingList& other) {
    // Assign alone does not clear: a slot the other list cannot fill keeps its old rating, so
    // operator= calls Clear first.
    if (other.elements_.empty())
        return;
    MakeAtLeastOneLong();
    for (const auto& element : other.elements_) {
        if (element == nullptr || element->GetKind() >= kKinds || element->GetKind() < 0)
            continue;
        elements_[static_cast<std::size_t>(element->GetKind())] = element->Clone();
    }
}

void SpecialRatingList::AddTacticsResult(const TacticsSessionResult& result) {
    MakeAtLeastOneLong();
    if (elements_[0] == nullptr)
        elements_[0] = MakeSpecialRating(0);
    if (TacticsRating* tactics = GetTacticsRating())
        tactics->AddSessionResult(result);
}

void SpecialRatingList::Store(DataBuffer& buffer) const {
    buffer.BeginBlock();
    buffer.WriteInt(GetSize());
    for (const auto& element : elements_) {
        // A null element still gets its block, so the number of blocks matches the count.
        buffer.BeginBlock();
        if (element != nullptr)
            element->Store(buffer);
        buffer.EndBlock();
    }
    buffer.EndBlock();
}

bool SpecialRatingList::Load(DataBuffer& buffer) {
    Clear();
    buffer.EnterBlock();
    const std::int32_t count = buffer.ReadInt();
    if (count > 0) {
        MakeAtLeastOneLong();
        buffer.EnterBlock();
        // Made even when the stored block is empty: a missing rating comes back as a present one.
        if (elements_[0] == nullptr)
            elements_[0] = MakeSpecialRating(0);
        elements_[0]->Load(buffer);
        buffer.LeaveBlock();
    }
    buffer.LeaveBlock();
    return true;
}
