#pragma once
// TimeAtomPVector: the owning list of time atoms of any kind.
#include "app/music/model/timeatom.h"
#include "app/music/model/vectortemplate.h"

namespace MU {

// Time atoms held through pointers to their base and owned by the list from the moment they
// are appended (Add) until the list deletes them: on Clear, assignment and destruction.
// CopyRange hands the same pointers to a plain VectorTemplate<TimeAtom*>, which never deletes
// them; a caller that keeps atoms beyond the list's life clones them.
class TimeAtomPVector : public VectorTemplate<TimeAtom*> {
public:
    TimeAtomPVector() = default;
    // Holds clones of the other list's atoms.
    TimeAtomPVector(const TimeAtomPVector& other) : VectorTemplate() { CloneFrom(other); }
    // Deletes the own atoms, then holds clones of the other's; self-assignment changes nothing.
    TimeAtomPVector& operator=(const TimeAtomPVector& other);
    // Deletes every atom.
    ~TimeAtomPVector() override { DeleteAll(); }

    // Appends a clone of every atom of the other list, in order.
    void CloneFrom(const TimeAtomPVector& other);
    // Deletes every atom and empties the list.
    void DeleteAll();
    // DeleteAll.
    void Clear() override { DeleteAll(); }
    // Deletes the last atom and removes it; nothing when the list is empty.
    void RemoveLast() {
        if (!elements.empty()) {
            delete elements.back();
            elements.pop_back();
        }
    }
    // Every atom's text followed by a blank: "C5_1/4v50 R:1/4 ".
    virtual SString ToText() const;
};

} // namespace MU
