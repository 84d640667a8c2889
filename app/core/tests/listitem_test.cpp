/*
 * Checks list rows made of a name and an image index: the placeholders of the base class, negative
 * and large indexes, and copies that stay independent of their source.
 */
#include "app/core/lists/listitem.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(ListItemTest, TheBareInterfaceAnswersItsPlaceholders) {
    const std::unique_ptr<MinListItem> row = std::make_unique<MinListItem>();
    EXPECT_STREQ(row->GetName(), "?title?");
    EXPECT_EQ(row->GetImageIndex(), 0);
}

TEST(ListItemTest, ImageIndexIsSignExtended) {
    EXPECT_EQ(ListItem("row", -1).GetImageIndex(), -1);
    EXPECT_EQ(ListItem("row", 32767).GetImageIndex(), 32767);
}

TEST(ListItemTest, ACopyOwnsItsOwnName) {
    ListItem source("Carlsen", 7);
    ListItem copy(source);
    EXPECT_STREQ(copy.GetName(), "Carlsen");
    EXPECT_EQ(copy.GetImageIndex(), 7);
    // Assigning to the copy must leave the source's name and index untouched.
    copy = ListItem("Anand", 3);
    EXPECT_STREQ(source.GetName(), "Carlsen");
    EXPECT_EQ(source.GetImageIndex(), 7);
}

} // namespace
