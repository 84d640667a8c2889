#pragma once
// A control step of a server game session (start, reset, player change, request and answer)
// as routed sub-type 220 carries it.
#include "app/online/connection/socketsmessage.h"

#include <cstdint>

// The codes of a session action.
enum class SessionActionType : std::int16_t {
    kInvite = 0,     // into the shared analysis
    kDismiss = 1,    // end an observer's shared analysis
    kClaimFocus = 2, // the chairman takes the exclusive focus
    kRequestFocus = 3,
    kReleaseFocus = 4,
    kFocusHolder = 5,  // server: who holds the focus
    kFocusGranted = 7, // server: this client holds the focus
    kFocusNotice = 8,  // server
    kFocusOffer = 9,
    kOfferDeclined = 10,
    kOfferAccepted = 11,
    kRelayGame = 12, // relay a lobby game as a transmission
    kKick = 14,
};

// Payload, little-endian: int16 actionType, int32 value1 … value5.
struct SessionAction {
    static constexpr std::uint16_t kSubType = Wire(RoutedType::SessionAction);

    // The routed message (user id 1, value 0 unless the sender sets the header otherwise)
    // with the payload; out becomes a copy of it.
    void ToMessage(SocketsMessage& out) const;
    // Rewinds the payload and reads the six fields; values behind the payload's end read as
    // 0 (a bare action carries only its type). False, with the action unchanged, when not even
    // the type is there.
    bool Read(SocketsMessage& message);

    SessionActionType actionType = SessionActionType::kInvite;
    // The arguments; their meaning depends on the action type.
    std::int32_t value1 = 0;
    std::int32_t value2 = 0;
    std::int32_t value3 = 0;
    std::int32_t value4 = 0;
    std::int32_t value5 = 0;
};
