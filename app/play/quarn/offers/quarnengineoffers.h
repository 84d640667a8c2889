#pragma once
// QuarnEngineOffers: what the product kernel answers the engine's judge, which follows the
// scores of the engine's moves: the engine resigns, offers a draw (the user decides) or, in a
// rated game that still runs, doubles. The product kernel owns it and binds it to the judge of
// each engine it plays with.
#include "app/engines/engineofferlistener.h"

class PlayQuarnGameKernel;

class QuarnEngineOffers final : public ChessEngine64::EngineOfferListener {
public:
    // The offers to the kernel (not owned), which outlives them.
    explicit QuarnEngineOffers(PlayQuarnGameKernel& kernel);
    ~QuarnEngineOffers();
    QuarnEngineOffers(const QuarnEngineOffers&) = delete;
    QuarnEngineOffers& operator=(const QuarnEngineOffers&) = delete;

    // The engine resigns: the game ends for the user. True.
    bool OnEngineResignOffer(ChessEngine64::EngineWrapper* engine) override;
    // The user is asked; true when the user's side takes the draw.
    bool OnEngineDrawOffer(ChessEngine64::EngineWrapper* engine) override;
    // Only in a rated game that runs without a result: the engine doubles. False otherwise.
    bool OnEngineDoublingOffer(ChessEngine64::EngineWrapper* engine) override;

private:
    PlayQuarnGameKernel& kernel;
};
