/*
 * Copies and deletes the atoms behind the list's pointers; assignment deletes the own atoms first,
 * so it must rule out self-assignment.
 */
#include "app/music/model/timeatompvector.h"

#include "framework/base/sstring.h"

namespace MU {

TimeAtomPVector& TimeAtomPVector::operator=(const TimeAtomPVector& other) {
    if (this != &other) {
        DeleteAll();
        CloneFrom(other);
    }
    return *this;
}

void TimeAtomPVector::CloneFrom(const TimeAtomPVector& other) {
    const std::int32_t count = other.GetCount(); // the other may be this list
    // Indexing stays valid when push_back reallocates this very list, where an iterator would not.
    // Null entries are kept as null, so positions match the source.
    for (std::int32_t i = 0; i < count; ++i) {
        const TimeAtom* atom = other.elements[static_cast<std::size_t>(i)];
        elements.push_back(atom ? atom->Clone().release() : nullptr);
    }
}

void TimeAtomPVector::DeleteAll() {
    for (TimeAtom* atom : elements)
        delete atom;
    elements.clear();
}

SString TimeAtomPVector::ToText() const {
    SString text;
    for (const TimeAtom* atom : elements) {
        if (atom)
            text += atom->ToText();
        text += " ";
    }
    return text;
}

} // namespace MU
