/*
 * Exercises links, which pair a handler object with one of its member functions, and the two
 * containers built on them: a chain that calls its links and sums their answers, and a map that
 * picks one link by number. The handlers defined here return fixed or counted values, so a
 * returned number tells which functions ran. Those that share a log also show the order of calls.
 * One test clears a link from a second thread while the first keeps calling it.
 */
#include "framework/base/link.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// A handler that records its calls in a shared log and answers a fixed value.
struct Recorder : LinkHdl {
    Recorder(int id_, long answer_, std::vector<int>* log_) : id(id_), answer(answer_), log(log_) {}
    long OnCall(void* argument) {
        log->push_back(id);
        lastArgument = argument;
        return answer;
    }
    // The negated answer makes the two functions distinguishable by result: with answer 3, OnCall
    // gives 3 and OnOther gives -3.
    long OnOther(void*) { return -answer; }
    Link MakeLink() { return Link(this, static_cast<Link::Function>(&Recorder::OnCall)); }
    Link MakeOther() { return Link(this, static_cast<Link::Function>(&Recorder::OnOther)); }

    int id;
    long answer;
    // Not owned; the vector must outlive every call made through this handler's links.
    std::vector<int>* log;
    void* lastArgument = nullptr;
};

TEST(Link, UnsetLinkCallsNothingAndReturnsZero) {
    const Link link;
    EXPECT_FALSE(link.IsSet());
    EXPECT_TRUE(!link);
    EXPECT_EQ(link.Call(nullptr), 0);
    std::vector<int> log;
    Recorder r(1, 5, &log);
    EXPECT_FALSE(Link(&r, nullptr).IsSet());
    EXPECT_FALSE(Link(nullptr, static_cast<Link::Function>(&Recorder::OnCall)).IsSet());
    EXPECT_EQ(Link(&r, nullptr).Call(nullptr), 0);
    EXPECT_TRUE(log.empty());
}

TEST(Link, CallsItsTargetWithTheArgument) {
    std::vector<int> log;
    Recorder r(1, 42, &log);
    const Link link = r.MakeLink();
    int value = 0;
    EXPECT_TRUE(link.IsSet());
    EXPECT_EQ(link.Call(&value), 42);
    EXPECT_EQ(r.lastArgument, &value);
    EXPECT_EQ(link.GetPInst(), &r);
}

TEST(Link, ComparesHandlerAndFunction) {
    std::vector<int> log;
    Recorder a(1, 1, &log);
    Recorder b(2, 2, &log);
    Link copy;
    copy = a.MakeLink();
    EXPECT_TRUE(copy == a.MakeLink());
    EXPECT_TRUE(copy != a.MakeOther());
    EXPECT_TRUE(copy != b.MakeLink());
    // Neither link is less than the other although they compare unequal: ordering looks at the
    // handler alone, equality at the function too.
    EXPECT_FALSE(a.MakeLink() < a.MakeOther());
    EXPECT_FALSE(a.MakeOther() < a.MakeLink());
    // The language does not fix which of two separate locals has the lower address, so the test
    // finds out at run time.
    Recorder* lower = &a < &b ? &a : &b;
    Recorder* higher = lower == &a ? &b : &a;
    EXPECT_TRUE(lower->MakeLink() < higher->MakeLink());
}

TEST(Link, InterlockedClearDisarmsTheLink) {
    std::vector<int> log;
    Recorder r(1, 7, &log);
    Link link = r.MakeLink();
    link.InterlockedClear();
    EXPECT_FALSE(link.IsSet());
    EXPECT_EQ(link.GetPInst(), nullptr);
    EXPECT_EQ(link.Call(nullptr), 0);
    EXPECT_TRUE(link == Link());
}

// A handler that only counts, for calls from one thread while another clears the link.
struct Counter : LinkHdl {
    long OnCall(void*) { return ++calls; }
    // Atomic because the clearing thread reads it while the calling thread increments it.
    std::atomic<long> calls{0};
};

TEST(Link, InterlockedClearFromAnotherThreadStopsCalls) {
    Counter counter;
    Link link(&counter, static_cast<Link::Function>(&Counter::OnCall));
    std::atomic<bool> cleared{false};
    std::thread clearer([&] {
        // Waits for 100 calls so that the clear lands while calls are under way. The loop below
        // calls until cleared is set, so the count does get there.
        while (counter.calls < 100) {
        }
        link.InterlockedClear();
        // Set only after the clear, so once the calling loop sees it, the link is already
        // disarmed.
        cleared = true;
    });
    while (!cleared)
        link.Call(nullptr);
    clearer.join();
    const long afterClear = counter.calls;
    EXPECT_EQ(link.Call(nullptr), 0);
    EXPECT_EQ(counter.calls, afterClear);
}

TEST(LinkHdlChain, KeepsOneEntryPerHandler) {
    std::vector<int> log;
    Recorder r(1, 3, &log);
    HdlChain chain;
    EXPECT_TRUE(chain.IsEmpty());
    chain.Add(r.MakeLink(), false);
    // Same handler, other function: keeping both would sum to 3 - 3 = 0, and replacing the first
    // would give -3.
    chain.Add(r.MakeOther(), false);
    EXPECT_EQ(chain.Call(nullptr), 3); // the first link stayed
    // The function differs from the stored one, so this succeeds only if removal matches by
    // handler.
    EXPECT_TRUE(chain.Remove(r.MakeOther()));
    EXPECT_TRUE(chain.IsEmpty());
    EXPECT_FALSE(chain.Remove(r.MakeLink()));
}

TEST(LinkHdlChain, CallsInHandlerAddressOrderAndSums) {
    std::vector<int> log;
    Recorder pair[2] = {{1, 2, &log}, {2, 3, &log}}; // pair[0] has the lower address
    HdlChain chain;
    // Added in reverse, so the logged order 1, 2 cannot come from insertion order.
    chain.Add(pair[1].MakeLink(), false);
    chain.Add(pair[0].MakeLink(), false);
    EXPECT_EQ(chain.Call(nullptr), 5);
    EXPECT_EQ(log, (std::vector<int>{1, 2}));
}

TEST(LinkHdlChain, CallOnceEntriesGoAfterTheCall) {
    std::vector<int> log;
    Recorder a(1, 1, &log);
    Recorder b(2, 10, &log);
    Recorder unset(3, 100, &log);
    HdlChain chain;
    chain.Add(a.MakeLink(), true);
    chain.Add(b.MakeLink(), false);
    chain.Add(Link(&unset, nullptr), true);
    // 1 + 10 = 11; the unset link would have added 100. The next call gives 10 because a's entry
    // is gone.
    EXPECT_EQ(chain.Call(nullptr), 11);
    EXPECT_EQ(chain.Call(nullptr), 10);
    EXPECT_FALSE(chain.Remove(Link(&unset, nullptr))); // removed although never called
    HdlChain copy(chain);
    chain.Clear();
    EXPECT_TRUE(chain.IsEmpty());
    EXPECT_EQ(copy.Call(nullptr), 10);
}

// A handler that removes itself from the chain that calls it.
struct SelfRemover : LinkHdl {
    long OnCall(void*) {
        // A null function is enough here, since the chain finds the entry by its handler.
        chain->Remove(Link(this, nullptr));
        return 1;
    }
    HdlChain* chain = nullptr;
};

TEST(LinkHdlChain, HandlerMayRemoveItselfDuringTheCall) {
    HdlChain chain;
    // With three entries, removal happens at the front, between calls and at the end; a skipped
    // handler would make the sum less than 3.
    SelfRemover removers[3];
    for (SelfRemover& r : removers) {
        r.chain = &chain;
        chain.Add(Link(&r, static_cast<Link::Function>(&SelfRemover::OnCall)), false);
    }
    EXPECT_EQ(chain.Call(nullptr), 3);
    EXPECT_TRUE(chain.IsEmpty());
}

TEST(CommandMap, DispatchesByNumber) {
    std::vector<int> log;
    Recorder a(1, 11, &log);
    Recorder b(2, 22, &log);
    CommandMap map;
    EXPECT_TRUE(map.IsEmpty());
    map.Add(100, a.MakeLink(), false);
    map.Add(-5, b.MakeLink(), true);
    map.Add(100, b.MakeLink(), false); // number present: nothing changes
    EXPECT_EQ(map.Call(100, nullptr), 11);
    EXPECT_EQ(map.Call(100, nullptr), 11);
    EXPECT_EQ(map.Call(-5, nullptr), 22);
    EXPECT_EQ(map.Call(-5, nullptr), 0); // call-once entry gone
    EXPECT_EQ(map.Call(7, nullptr), 0);
    EXPECT_EQ(log, (std::vector<int>{1, 1, 2}));
}

TEST(CommandMap, RemoveAndCopy) {
    std::vector<int> log;
    Recorder a(1, 11, &log);
    CommandMap map;
    map.Add(1, a.MakeLink(), false);
    // An unset link still takes up its number: calling 2 gives 0, yet Remove(2) below reports an
    // entry.
    map.Add(2, Link(), false);
    EXPECT_EQ(map.Call(2, nullptr), 0);
    CommandMap copy;
    copy = map;
    EXPECT_TRUE(map.Remove(1));
    EXPECT_FALSE(map.Remove(1));
    EXPECT_TRUE(map.Remove(2));
    EXPECT_TRUE(map.IsEmpty());
    // The copy keeps its own entries, so emptying the source map leaves number 1 callable here.
    EXPECT_EQ(copy.Call(1, nullptr), 11);
}

} // namespace
