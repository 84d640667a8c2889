/*
 * Checks that two objects opened under one name see the same bytes, and that calls out of order or
 * with bad arguments fail. Open must come before Map, and Map before Data gives a view. Names
 * carry the process id, which keeps parallel runs apart.
 */
#include "platform/system/sharedmemory.h"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>

namespace {

std::string TestName() {
    return "/ardenix-test-sharedmemory-" + std::to_string(getpid());
}

TEST(SharedMemory, SecondOpenSharesTheBytesOfTheFirst) {
    const std::string name = TestName();
    plat::SharedMemory first;
    ASSERT_TRUE(first.Open(name, 8));
    EXPECT_TRUE(first.Created());
    ASSERT_TRUE(first.Map());
    // Index 7 is the last of the 8 bytes; new memory starts as zero.
    EXPECT_EQ(first.Data()[7], 0);
    first.Data()[7] = 42;

    plat::SharedMemory second;
    ASSERT_TRUE(second.Open(name, 8));
    EXPECT_FALSE(second.Created());
    ASSERT_TRUE(second.Map());
    EXPECT_EQ(second.Data()[7], 42);
    plat::SharedMemory::Remove(name);
}

TEST(SharedMemory, MapWithoutOpenDoubleOpenAndDoubleMapFail) {
    plat::SharedMemory memory;
    EXPECT_FALSE(memory.Map());
    const std::string name = TestName() + "-twice";
    ASSERT_TRUE(memory.Open(name, 16));
    EXPECT_FALSE(memory.Open(name, 16));
    EXPECT_EQ(memory.Data(), nullptr);
    ASSERT_TRUE(memory.Map());
    std::uint8_t* const view = memory.Data();
    EXPECT_FALSE(memory.Map()) << "a second view would be lost at Close";
    EXPECT_EQ(memory.Data(), view);
    plat::SharedMemory::Remove(name);
}

TEST(SharedMemory, BadNameIsRefused) {
    plat::SharedMemory memory;
    EXPECT_FALSE(memory.Open("/no/slashes/inside", 8));
    // The name is acceptable here, so the zero size alone causes the refusal.
    EXPECT_FALSE(memory.Open(TestName(), 0));
}

} // namespace
