// Deleting an owned object through its holder.
#include "app/chess/ownedobject.h"

#include <gtest/gtest.h>

namespace {

// A held object of a derived class that reports its deletion.
struct Base {
    virtual ~Base() = default;
};
struct Derived : Base {
    explicit Derived(int& deletions) : deletions_(deletions) {}
    ~Derived() override { ++deletions_; }
    int& deletions_;
};

TEST(DeleteOwnedObject, DeletesThroughTheVirtualDestructorAndClearsTheHolder) {
    int deletions = 0;
    Base* holder = new Derived(deletions);
    DeleteOwnedObject(holder);
    EXPECT_EQ(deletions, 1);
    EXPECT_EQ(holder, nullptr);
    DeleteOwnedObject(holder);
    EXPECT_EQ(deletions, 1);
}

} // namespace
