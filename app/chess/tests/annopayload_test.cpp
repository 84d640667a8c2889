/*
 * Checks that a payload holds one record kind at a time: Create and the setters replace the
 * current record, and a copy owns its own.
 */
#include "app/chess/annopayload.h"

#include <gtest/gtest.h>

namespace {

TEST(AnnoPayload, FactoryMakesDefaultsWithTheCode) {
    AnnoPayload payload;
    payload.Create(1);
    EXPECT_EQ(payload.GetCode(), 265);
    ASSERT_NE(payload.GetKind1(), nullptr);
    EXPECT_EQ(payload.GetKind1()->head[1], 10);
    EXPECT_STREQ(payload.GetKind1()->pieceText.GetStr(), "KQNBRP.x+");
    EXPECT_EQ(AnnoPayloadRecord1::Entry6().words[1], 30);
    // Kind 9 creates no record, so the payload of kind 1 is gone and the text is empty.
    payload.Create(9);
    EXPECT_EQ(payload.GetKind(), 0);
    EXPECT_EQ(payload.ToText().Len(), 0u);
}

TEST(AnnoPayload, SettersRemakeAndAssignCopiesDeeply) {
    AnnoPayload payload;
    payload.Create(3);
    AnnoPayloadRecord4 record;
    record.firstText = "name";
    record.last = 7;
    payload.SetKind4(record);
    EXPECT_EQ(payload.GetKind(), 4);
    EXPECT_EQ(payload.GetKind3(), nullptr);
    AnnoPayload copy(payload);
    // Destroying the source first shows that the copy does not share its record.
    payload.Destroy();
    ASSERT_NE(copy.GetKind4(), nullptr);
    EXPECT_STREQ(copy.GetKind4()->firstText.GetStr(), "name");
    EXPECT_EQ(copy.GetCode(), 265);
    AnnoPayloadRecord1 big;
    big.shortTables[0].resize(3);
    // Replaces a kind 4 record with one of kind 1, table sizes included.
    copy.SetKind1(big);
    EXPECT_EQ(copy.GetKind1()->shortTables[0].size(), 3u);
}

} // namespace
