#pragma once
// PlayQuarnInterface: the engine plays against the user. It tells the engine the user's move (a
// pondered move only starts the clock), lets the engine ponder after its own move and moves at
// once on request. PlayEngineMatchInterface and PlayMonteCarloInterface: an engine match or a
// Monte Carlo run drives the engine; moves and levels are none of theirs.
#include "app/play/quarn/playinterface.h"

class PlayQuarnInterface : public PlayInterface {
public:
    using PlayInterface::PlayInterface;
    // The user's move as a ponder hit: a pondered move starts the clock ("PB hit" logged),
    // another starts a new search. Nothing without an engine.
    void OnUserMove(const MoveNode& move) override;
    // The engine ponders on the game after its move ("PB start" logged).
    void OnEngineMove(const MoveNode& move) override;
    // The engine stops.
    void OnCursorMoved() override;
    bool CanMoveNow() override { return true; }
    // A searching engine moves now; an idle one starts a new search.
    void MoveNow() override;
    bool IsActive() override { return true; }
};

class PlayEngineMatchInterface : public PlayQuarnInterface {
public:
    using PlayQuarnInterface::PlayQuarnInterface;
    void OnUserMove(const MoveNode&) override {}
    void OnEngineMove(const MoveNode&) override {}
    bool CanMoveNow() override { return false; }
    bool MayThink() override { return false; }
    bool AllowsTakeBack() override { return false; }
    bool AcceptsLevel() const override { return false; }
};

class PlayMonteCarloInterface : public PlayEngineMatchInterface {
public:
    using PlayEngineMatchInterface::PlayEngineMatchInterface;
    bool IsActive() override { return false; }
};
