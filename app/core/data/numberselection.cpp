/*
 * Walks a range or a borrowed list, a non-null list_ selecting list mode. A walk starts with
 * First, tests IsValid before it uses a number and moves on with Next, which does not stop at the
 * end by itself.
 */
#include "app/core/data/numberselection.h"

void NumberSelection::SetRange(std::int32_t first, std::int32_t last) {
    list_ = nullptr;
    first_ = first;
    last_ = last;
    position_ = first;
}

void NumberSelection::SetList(const std::vector<std::int32_t>* list) {
    list_ = list;
    index_ = 0;
}

// An index outside the list gives the list's default word, 0.
std::int32_t NumberSelection::ListValue() const {
    if (index_ < 0 || static_cast<std::size_t>(index_) >= list_->size())
        return 0;
    return (*list_)[static_cast<std::size_t>(index_)];
}

std::int32_t NumberSelection::First() {
    if (list_) {
        index_ = 0;
        return ListValue();
    }
    position_ = first_;
    return first_;
}

// The returned value cannot mark the end: the range 5..7 goes on to 8, and a list gives 0, which
// may also be an entry.
std::int32_t NumberSelection::Next() {
    if (list_) {
        ++index_;
        return ListValue();
    }
    return ++position_;
}

bool NumberSelection::IsValid() const {
    if (list_)
        return static_cast<std::size_t>(index_) < list_->size();
    return position_ <= last_;
}

std::int32_t NumberSelection::GetSize() const {
    if (list_)
        return static_cast<std::int32_t>(list_->size());
    return last_ - first_ + 1;
}

std::int32_t NumberSelection::GetOrdinal() const {
    return list_ ? index_ : position_ - first_;
}
