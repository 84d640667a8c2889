// The answers to the engine judge's offers: a resignation ends the game for the user of either
// colour, a draw offer leaves the game running for the user to answer, and a doubling outside a
// rated game is refused without a result.
#include "app/play/quarn/offers/quarnengineoffers.h"

#include "app/play/quarn/tests/quarntesthelpers.h"

#include <gtest/gtest.h>

namespace {

class QuarnEngineOffersTest : public quarntest::QuarnKernelTest {
protected:
    QuarnEngineOffers& Offers() {
        if (!offers)
            offers = std::make_unique<QuarnEngineOffers>(*kernel);
        return *offers;
    }
    std::unique_ptr<QuarnEngineOffers> offers;
};

TEST_F(QuarnEngineOffersTest, AResignationGivesTheGameToTheUserAsWhite) {
    ASSERT_TRUE(UserPlays("e2e4"));
    ASSERT_TRUE(EnginePlays("e7e5"));
    EXPECT_TRUE(Offers().OnEngineResignOffer(nullptr));
    EXPECT_EQ(kernel->GetResult(), PlayQuarnGameKernel::kWhiteWon);
}

TEST_F(QuarnEngineOffersTest, AResignationGivesTheGameToTheUserAsBlack) {
    ASSERT_TRUE(EnginePlays("e2e4"));
    ASSERT_TRUE(UserPlays("e7e5"));
    EXPECT_TRUE(Offers().OnEngineResignOffer(nullptr));
    EXPECT_EQ(kernel->GetResult(), PlayQuarnGameKernel::kBlackWon);
}

TEST_F(QuarnEngineOffersTest, ADrawOfferLeavesTheGameToTheUsersAnswer) {
    ASSERT_TRUE(UserPlays("e2e4"));
    ASSERT_TRUE(EnginePlays("e7e5"));
    EXPECT_FALSE(Offers().OnEngineDrawOffer(nullptr));
    EXPECT_EQ(kernel->GetResult(), PlayQuarnGameKernel::kNoResult);
}

TEST_F(QuarnEngineOffersTest, ADoublingOutsideARatedGameIsRefused) {
    ASSERT_TRUE(UserPlays("e2e4"));
    ASSERT_TRUE(EnginePlays("e7e5"));
    ASSERT_FALSE(kernel->IsSeriousGameRunning());
    EXPECT_FALSE(Offers().OnEngineDoublingOffer(nullptr));
    EXPECT_EQ(kernel->GetResult(), PlayQuarnGameKernel::kNoResult);
}

} // namespace
