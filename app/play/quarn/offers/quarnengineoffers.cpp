/*
 * Forwards the engine judge's offers to the kernel and hands back the answer, keeping no state of
 * its own.
 */
#include "app/play/quarn/offers/quarnengineoffers.h"

#include "app/play/quarn/playquarngamekernel.h"

QuarnEngineOffers::QuarnEngineOffers(PlayQuarnGameKernel& kernel) : kernel(kernel) {}

QuarnEngineOffers::~QuarnEngineOffers() = default;

bool QuarnEngineOffers::OnEngineResignOffer(ChessEngine64::EngineWrapper* /*engine*/) {
    kernel.EngineResigns();
    return true;
}

bool QuarnEngineOffers::OnEngineDrawOffer(ChessEngine64::EngineWrapper* /*engine*/) {
    return kernel.EngineOffersDraw();
}

bool QuarnEngineOffers::OnEngineDoublingOffer(ChessEngine64::EngineWrapper* /*engine*/) {
    if (!kernel.IsSeriousGameRunning() || kernel.GetResult() != PlayQuarnGameKernel::kNoResult)
        return false;
    // True says the doubling was passed on; a user who declines it resigns inside this call.
    kernel.EngineDoubles();
    return true;
}
