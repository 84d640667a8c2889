/*
 * Checks the shared collection class through DurationVector and PitchVector: range copying, value
 * semantics, text form and the answer to a bad access. Lengths builds the inputs as eighths, and
 * the results are compared as text. LogRecorder captures the log entries, so the tests can tell a
 * reported access from a silent one.
 */
#include "app/music/model/vectortemplate.h"

#include "app/music/model/duration.h"
#include "app/music/model/durationvector.h"
#include "app/music/model/pitchvector.h"
#include "app/music/model/tests/musictesthelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using MU::Duration;
using MU::DurationVector;
using music_testing::LogRecorder;
using music_testing::Text;

// The text keeps the denominator 8 unreduced (2/8, not 1/4), so each element can be recognised by
// its numerator.
DurationVector Lengths(std::initializer_list<int> numerators) {
    DurationVector lengths;
    for (int n : numerators)
        lengths.Add(Duration(n, 8));
    return lengths;
}

// The destination starts with 1/8, which must survive in front of whatever is appended.
// CountCutAtTheEnd: 1 + 10 exceeds 4, so three elements are copied and the answer is 1 + 3 - 1 =
// 3. CountZero passes the range check and answers 0 + 0 - 1 = -1, while a refused start answers
// the source's last index, such as 2 for three elements.
TEST(VectorTemplate, CopyRangeAppendsBehindTheDestinationAndCutsAtTheEnd) {
    const struct {
        const char* name;
        std::initializer_list<int> source;
        std::int32_t start;
        std::int32_t count;
        std::int32_t result;
        const char* destination;
    } cases[] = {
        {"EmptySource", {}, 0, 3, -1, "1/8"},
        {"StartBeyondTheEnd", {1, 2, 3}, 5, 1, 2, "1/8"},
        {"CountCutAtTheEnd", {1, 2, 3, 4}, 1, 10, 3, "1/8, 2/8, 3/8, 4/8"},
        {"CountZero", {1, 2, 3, 4}, 0, 0, -1, "1/8"},
        {"NegativeStart", {1, 2}, -1, 1, 1, "1/8"},
    };
    for (const auto& c : cases) {
        const DurationVector source = Lengths(c.source);
        DurationVector destination = Lengths({1});
        EXPECT_EQ(source.CopyRange(destination, c.start, c.count), c.result) << c.name;
        EXPECT_EQ(Text(destination.ToText()), c.destination) << c.name;
    }
}

TEST(VectorTemplate, ACopyIsIndependentOfItsSource) {
    DurationVector source = Lengths({1, 2});
    DurationVector copy(source);
    copy[0] = Duration(7, 8);
    DurationVector assigned;
    assigned = source;
    assigned[1] = Duration(5, 8);
    DurationVector& same = source;
    source = same; // self-assignment keeps the elements
    EXPECT_EQ(Text(source.ToText()), "1/8, 2/8");
    EXPECT_EQ(Text(copy.ToText()), "7/8, 2/8");
    EXPECT_EQ(Text(assigned.ToText()), "1/8, 5/8");
}

TEST(VectorTemplate, TextHasTheTitleAndTheSeparators) {
    EXPECT_EQ(Text(Lengths({}).ToText()), "");
    EXPECT_EQ(Text(Lengths({3}).ToText()), "3/8");
    EXPECT_EQ(Text(Lengths({3, 1}).ToText()), "3/8, 1/8");
    EXPECT_EQ(Lengths({3, 1}).GetCount(), 2);
    EXPECT_TRUE(Lengths({}).IsEmpty());
}

// A bad access is only logged, never shown: collections live on the composition worker. The
// caller gets a neutral element, and writing to it changes nothing of the collection.
TEST(VectorTemplate, ABadAccessOnAWorkerIsLoggedAndAnsweredWithANeutralElement) {
    LogRecorder recorder;
    DurationVector lengths = Lengths({1, 2, 3});
    MU::PitchVector empty;
    // Results leave the worker as strings because the neutral element belongs to that thread and
    // is reset at each bad access. They are read after join, so the threads do not race.
    std::string front, back, below, atCount, inside;
    std::thread worker([&] {
        below = Text(lengths[-1].ToText());
        // The write lands in the spare element. The next access resets it, so atCount reads 0/1
        // and not 9/8.
        lengths[3] = Duration(9, 8);
        atCount = Text(lengths[3].ToText());
        inside = Text(lengths[2].ToText());
        front = Text(empty.Front().ToText());
        back = Text(empty.Back().ToText());
    });
    worker.join();
    EXPECT_EQ(below, "0/1");
    EXPECT_EQ(atCount, "0/1");
    EXPECT_EQ(inside, "3/8");
    EXPECT_EQ(front, "r0");
    EXPECT_EQ(back, "r0");
    EXPECT_EQ(Text(lengths.ToText()), "1/8, 2/8, 3/8");
    // Three index entries: the read at -1, the write at 3 and the read at 3. The read at 2 is
    // valid and adds none.
    EXPECT_EQ(recorder.Texts(),
              (std::vector<std::string>{"Array out of bound: []", "Array out of bound: []",
                                        "Array out of bound: []", "Array out of bound: Front()",
                                        "Array out of bound: Back()"}));
}

TEST(VectorTemplate, AnIndexInsideReportsNothing) {
    LogRecorder recorder;
    // Being const, the list goes through the const overloads, which forward to the checked
    // non-const ones.
    const DurationVector lengths = Lengths({1, 2});
    EXPECT_EQ(Text(lengths[0].ToText()), "1/8");
    EXPECT_EQ(Text(lengths.Front().ToText()), "1/8");
    EXPECT_EQ(Text(lengths.Back().ToText()), "2/8");
    EXPECT_TRUE(recorder.Texts().empty());
}

} // namespace
