#pragma once
// EngineOfferListener: who plays a game against an engine (the play kernel, an engine match,
// the autoplayer's device game) and hears what the engine's judge proposes: a resignation, a
// draw, a doubling of the stakes. Each answers whether the offer was taken up; the judge
// passes the engine whose judge it is (null for a judge of no engine).
namespace ChessEngine64 {

class EngineWrapper;

class EngineOfferListener {
public:
    virtual bool OnEngineResignOffer(EngineWrapper* engine) = 0;
    virtual bool OnEngineDrawOffer(EngineWrapper* engine) = 0;
    // Only rated games hear doublings: no other listener is bound to them.
    virtual bool OnEngineDoublingOffer(EngineWrapper* engine) {
        (void)engine;
        return false;
    }

protected:
    ~EngineOfferListener() = default;
};

} // namespace ChessEngine64
