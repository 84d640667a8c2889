// The position tutor's candidate moves: the threat value is searched only when asked, never in
// check, and gives the mirrored position the same value.
#include "app/analysis/candidatemovelist.h"

#include "app/chess/position.h"

#include "app/analysis/tests/analysistesthelpers.h"

#include <gtest/gtest.h>

namespace {

using analysistest::FromFen;

// The queen of the side not to move attacks the undefended rook in the corner.
constexpr const char* kWhitesRookHangs = "4k3/8/8/8/8/8/q7/R3K3 w - - 0 1";
constexpr const char* kBlacksRookHangs = "r3k3/Q7/8/8/8/8/8/4K3 b - - 0 1";

TEST(CandidateMoveList, TheThreatIsSearchedOnlyWhenAskedForEitherSide) {
    for (const char* fen : {kWhitesRookHangs, kBlacksRookHangs}) {
        SCOPED_TRACE(fen);
        const auto position = FromFen(fen);
        CandidateMoveList list;
        list.Fill(*position, false, false);
        EXPECT_EQ(list.GetThreat(), 0);
        EXPECT_FALSE(list.GetEntries().empty());
        list.Fill(*position, true, false);
        EXPECT_EQ(list.GetThreat(), 1026) << "the rook taken with check";
    }
}

TEST(CandidateMoveList, InCheckNoThreatIsSearched) {
    const auto position = FromFen("4k3/8/8/8/8/8/4q3/4K3 w - - 0 1");
    CandidateMoveList list;
    list.Fill(*position, true, false);
    EXPECT_EQ(list.GetThreat(), 0);
    ASSERT_FALSE(list.GetEntries().empty());
}

} // namespace
