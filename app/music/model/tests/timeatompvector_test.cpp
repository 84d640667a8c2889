/*
 * Checks who owns the atoms in the pointer list: appending hands an atom over, copying and
 * assigning clone it, and CopyRange lends the same pointers. CountedRest supplies the evidence,
 * since its static counter rises in both constructors and falls in the destructor, so a missed
 * delete shows up in the count. NoteAndRest builds the two-atom list that other tests compare by
 * text or by address.
 */
#include "app/music/model/timeatompvector.h"

#include "app/music/model/note.h"
#include "app/music/model/rest.h"
#include "app/music/model/tests/musictesthelpers.h"

#include <gtest/gtest.h>

namespace {

using MU::Duration;
using MU::Note;
using MU::Pitch;
using MU::Rest;
using MU::TimeAtom;
using MU::TimeAtomPVector;
using music_testing::Text;

// Counts how many atoms of this kind are alive, so that a test sees every delete.
class CountedRest : public Rest {
public:
    explicit CountedRest(const Duration& length) : Rest(length) { ++alive; }
    // Written out because a defaulted copy would leave the counter unchanged while the destructor
    // still lowers it.
    CountedRest(const CountedRest& other) : Rest(other) { ++alive; }
    ~CountedRest() override { --alive; }
    // The list copies atoms through this override, so its clones are counted too.
    std::unique_ptr<TimeAtom> Clone() const override {
        return std::make_unique<CountedRest>(*this);
    }

    static inline int alive = 0;
};

TimeAtomPVector NoteAndRest() {
    TimeAtomPVector atoms;
    atoms.Add(new Note(Pitch(60), {1, 4}));
    atoms.Add(new Rest({1, 4}));
    return atoms;
}

TEST(TimeAtomPVector, TextIsEveryAtomFollowedByABlank) {
    EXPECT_EQ(Text(NoteAndRest().ToText()), "C5_1/4v50 R:1/4 ");
    EXPECT_EQ(Text(TimeAtomPVector().ToText()), "");
}

TEST(TimeAtomPVector, SelfAssignmentKeepsTheAtoms) {
    TimeAtomPVector atoms = NoteAndRest();
    const TimeAtom* first = atoms[0];
    TimeAtomPVector& same = atoms;
    atoms = same;
    ASSERT_EQ(atoms.GetCount(), 2);
    EXPECT_EQ(atoms[0], first);
    EXPECT_EQ(Text(atoms.ToText()), "C5_1/4v50 R:1/4 ");
}

TEST(TimeAtomPVector, AssignmentDeletesTheOldAtomsAndClonesTheOthers) {
    {
        TimeAtomPVector target;
        target.Add(new CountedRest({1, 8}));
        target.Add(new CountedRest({1, 8}));
        TimeAtomPVector source;
        source.Add(new CountedRest({1, 2}));
        EXPECT_EQ(CountedRest::alive, 3);
        target = source;
        // Two old atoms deleted and one clone made: 3 - 2 + 1 = 2.
        EXPECT_EQ(CountedRest::alive, 2);
        ASSERT_EQ(target.GetCount(), 1);
        EXPECT_NE(target[0], source[0]);
        EXPECT_EQ(Text(target.ToText()), "R:1/2 ");
        target.Clear();
        EXPECT_EQ(CountedRest::alive, 1);
        target.CloneFrom(source);
        // The list holds one atom and appends a clone of it to itself, giving 2.
        target.CloneFrom(target);
        EXPECT_EQ(target.GetCount(), 2);
    }
    EXPECT_EQ(CountedRest::alive, 0);
}

TEST(TimeAtomPVector, CopyRangeHandsOutTheSamePointers) {
    const TimeAtomPVector atoms = NoteAndRest();
    MU::VectorTemplate<TimeAtom*> borrowed;
    EXPECT_EQ(atoms.CopyRange(borrowed, 2, 1), 1); // at the count: count - 1, nothing copied
    EXPECT_TRUE(borrowed.IsEmpty());
    // 1 + 5 runs past the two atoms, so the count is cut to 1.
    atoms.CopyRange(borrowed, 1, 5);
    ASSERT_EQ(borrowed.GetCount(), 1);
    EXPECT_EQ(borrowed[0], atoms[1]);
}

} // namespace
