/*
 * Walks a private copy of the given numbers by index, so later changes to the caller's array don't
 * reach the walk; with no array, the starting index 0 already counts as the end.
 */
#include "app/dbwindow/arraygameiterator.h"

ArrayGameIterator::ArrayGameIterator(const SortedLONGArr* numbers)
    : numbers_(numbers ? std::make_unique<SortedLONGArr>(*numbers) : nullptr) {}

bool ArrayGameIterator::AtEnd() const {
    return numbers_ ? index_ >= numbers_->GetCount() : index_ >= 0;
}

std::int32_t ArrayGameIterator::Current() const {
    return numbers_ ? ValueAt(*numbers_, index_) : 0;
}

std::int32_t ValueAt(const SortedLONGArr& array, std::int32_t index) {
    const std::int32_t* entry = index >= 0 && index < array.GetCount() ? array.At(index) : nullptr;
    return entry ? *entry : 0;
}
