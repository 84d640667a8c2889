#include "framework/base/sstring.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int ThreadCount = 6;
constexpr int Rounds = 2000;

} // namespace

// Threads copy shared handles, append to their copies, assign between shared handles and
// destroy their copies; the shared texts stay intact and every copy sees whole texts.
TEST(SStringThreads, CopyAppendAndDestroySharedHandles) {
    const SString base("shared text");
    SString shared[2] = {base, base};
    std::vector<std::thread> threads;
    std::vector<int> failures(ThreadCount, 0);
    for (int t = 0; t < ThreadCount; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < Rounds; ++i) {
                SString copy(shared[i % 2]);
                SString other;
                other = shared[(i + 1) % 2];
                copy += '!';
                copy += other;
                copy.Insert("<", 0);
                if (copy.Len() != 1 + 11 + 1 + 11 || copy.GetStr()[0] != '<')
                    ++failures[t];
                SString piece = copy.Copy(1, 11);
                if (piece != base)
                    ++failures[t];
                // Every thread also swaps the shared handles' buffers back and forth.
                shared[t % 2] = other;
                shared[(t + 1) % 2] += SString();
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 0; t < ThreadCount; ++t)
        EXPECT_EQ(failures[t], 0) << "thread " << t;
    EXPECT_STREQ(shared[0].GetStr(), "shared text");
    EXPECT_STREQ(shared[1].GetStr(), "shared text");
}

// Threads change one handle that others copy: each copy is some whole state of the text.
TEST(SStringThreads, ChangingOneHandleWhileOthersCopyIt) {
    SString counter("x");
    std::vector<std::thread> threads;
    for (int t = 0; t < ThreadCount; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < Rounds; ++i) {
                if (t % 2 == 0) {
                    counter += 'x';
                    counter.Erase(0, 1);
                } else {
                    const SString seen(counter);
                    EXPECT_TRUE(seen.Len() >= 1 && seen.Len() <= 1 + ThreadCount);
                    EXPECT_EQ(seen.Search('y'), StringNotFound);
                }
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_STREQ(counter.GetStr(), "x");
}
