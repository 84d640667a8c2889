#pragma once
// SessionGameActionData: one game action addressed to a server session (routed sub-type 200,
// tactics 803): the action's index among the sender's actions, the session id, the move that led
// to the position the action acts on, and the action itself.
#include "app/chess/move.h"
#include "app/game/kernel/gameaction.h"
#include "app/online/connection/messagekind.h"

#include <cstdint>
#include <memory>

class DataBuffer;
class SocketsMessage;

struct SessionGameActionData {
    static constexpr std::uint16_t kSubType = Wire(RoutedType::SessionGameAction);

    SessionGameActionData() = default;
    // Copies the action deeply.
    SessionGameActionData(const SessionGameActionData& other);
    SessionGameActionData& operator=(const SessionGameActionData& other);
    SessionGameActionData(SessionGameActionData&&) = default;
    SessionGameActionData& operator=(SessionGameActionData&&) = default;

    // Wire order: index, fourth, session id, the reference move (4 raw bytes), the two spares,
    // then the action (kind, value, payload). An empty record writes a kind-0 action.
    void Write(DataBuffer& buffer) const;
    // The same order from the buffer's position; false, with the record empty, when a field is
    // cut short or the action is damaged.
    bool Read(DataBuffer& buffer);
    // Rewinds the message's payload and reads.
    bool Read(SocketsMessage& message);

    std::int32_t index = 0;
    std::int32_t firstSpare = 0;
    std::int32_t secondSpare = 0;
    std::int32_t fourth = 0;
    std::int32_t sessionId = 0;
    // from, to, flags (0x40: a promotion piece follows), promotion piece.
    CompactMove referenceMove;
    std::unique_ptr<GameAction> action;
};
