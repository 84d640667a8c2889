#pragma once
// PieceEvent: what happened to one piece of a game, filed under the piece's side and slot by
// the game event model: a real move, a capture of the piece, a move it threatens, or its
// support of another piece's threat. The As* operations answer the event as one of the
// derived kinds, null when it is not one.
#include <cstdint>

class MoveEvent;
class RealMoveEvent;
class ThreatensMoveEvent;
class SupportsThreatEvent;

class PieceEvent {
public:
    static constexpr std::int16_t kRealMove = 2;
    static constexpr std::int16_t kGetsCaptured = 3;
    static constexpr std::int16_t kThreatensMove = 10;
    static constexpr std::int16_t kSupportsThreat = 11;

    PieceEvent(int ply, std::int16_t kind) : ply(static_cast<std::int16_t>(ply)), kind(kind) {}
    virtual ~PieceEvent() = default;

    virtual bool IsThreat() const { return false; }
    virtual std::int16_t GetThreatNumber() const { return 0; }
    virtual const MoveEvent* AsMoveEvent() const { return nullptr; }
    virtual const RealMoveEvent* AsRealMoveEvent() const { return nullptr; }
    virtual const ThreatensMoveEvent* AsThreatensMoveEvent() const { return nullptr; }
    virtual const SupportsThreatEvent* AsSupportsThreatEvent() const { return nullptr; }

    std::int16_t ply;
    std::int16_t kind;
};

// A move of the piece, real or threatened: its squares.
class MoveEvent : public PieceEvent {
public:
    MoveEvent(int ply, std::int16_t kind, int from, int to, int captured)
        : PieceEvent(ply, kind), from(static_cast<std::uint8_t>(from)),
          to(static_cast<std::uint8_t>(to)), captured(static_cast<std::uint8_t>(captured)) {}
    const MoveEvent* AsMoveEvent() const override { return this; }

    std::uint8_t from;
    std::uint8_t to;
    std::uint8_t captured; // the captured piece's type (real move) or code (threat), 0 none
};

class RealMoveEvent : public MoveEvent {
public:
    RealMoveEvent(int ply, int from, int to, int capturedType)
        : MoveEvent(ply, kRealMove, from, to, capturedType) {}
    const RealMoveEvent* AsRealMoveEvent() const override { return this; }
};

// Filed under the piece that was captured at the ply.
class GetsCapturedEvent : public PieceEvent {
public:
    explicit GetsCapturedEvent(int ply) : PieceEvent(ply, kGetsCaptured) {}
};

class ThreatensMoveEvent : public MoveEvent {
public:
    ThreatensMoveEvent(int ply, int from, int to, int capturedCode, int threatNumber)
        : MoveEvent(ply, kThreatensMove, from, to, capturedCode),
          threatNumber(static_cast<std::int16_t>(threatNumber)) {}
    bool IsThreat() const override { return true; }
    std::int16_t GetThreatNumber() const override { return threatNumber; }
    const ThreatensMoveEvent* AsThreatensMoveEvent() const override { return this; }

    std::int16_t threatNumber;
};

class SupportsThreatEvent : public PieceEvent {
public:
    SupportsThreatEvent(int ply, int square, int target, int threatNumber)
        : PieceEvent(ply, kSupportsThreat), square(static_cast<std::uint8_t>(square)),
          target(static_cast<std::uint8_t>(target)),
          threatNumber(static_cast<std::int16_t>(threatNumber)) {}
    bool IsThreat() const override { return true; }
    std::int16_t GetThreatNumber() const override { return threatNumber; }
    const SupportsThreatEvent* AsSupportsThreatEvent() const override { return this; }

    std::uint8_t square; // the supporting piece's square
    std::uint8_t target; // the threat's target square
    std::int16_t threatNumber;
};
