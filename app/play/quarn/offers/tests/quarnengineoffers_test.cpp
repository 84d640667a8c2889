// The answers to the engine judge's offers: a resignation ends the game for the user of either
// colour, a draw offer leaves the game running for the user to answer, and a doubling is taken
// only in a rated game that runs without a result: refused outside one and after a result.
#include "app/play/quarn/offers/quarnengineoffers.h"

#include "app/play/quarn/ratedgames.h"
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

// The kernel in a rated game, started as the window starts it.
class QuarnRatedOffersTest : public QuarnEngineOffersTest {
protected:
    void StartRated() {
        kernel->GetSeriousGameSession().Start(games, SString("Lindqvist M"), 1800);
        kernel->GetSeriousGameSession().StartGame();
    }
    RatedResultStore games;
};

TEST_F(QuarnRatedOffersTest, ADoublingInARunningRatedGameIsTaken) {
    StartRated();
    ASSERT_TRUE(UserPlays("e2e4"));
    ASSERT_TRUE(EnginePlays("e7e5"));
    ASSERT_TRUE(kernel->IsSeriousGameRunning());
    EXPECT_TRUE(Offers().OnEngineDoublingOffer(nullptr));
    EXPECT_EQ(kernel->GetResult(), PlayQuarnGameKernel::kNoResult);
}

TEST_F(QuarnRatedOffersTest, ADoublingInARatedGameWithAResultIsRefused) {
    ASSERT_TRUE(UserPlays("e2e4 e7e5 g1f3"));
    RZGame finished = kernel->GetGame();
    finished.header.SetResult(PlayQuarnGameKernel::kWhiteWon);
    kernel->NewGame();
    StartRated();
    kernel->SetGame(finished);
    ASSERT_TRUE(kernel->IsSeriousGameRunning()) << "a loaded result does not end the rated game";
    EXPECT_FALSE(Offers().OnEngineDoublingOffer(nullptr));
}

} // namespace
