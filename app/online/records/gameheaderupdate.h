#pragma once
// The news of a live game's header (players, event, ratings, round, result, importance, ECO
// code) that the program sends to the server as routed sub-type 39.
#include "app/online/connection/socketsmessage.h"
#include "framework/base/sstring.h"

#include <cstdint>

// Payload: gameRef, presentMask (32 bits each), whiteName, blackName, eventName (texts),
// whiteElo, blackElo, round, result (32 bits each), important (8 bits), ecoCode (16 bits).
// Every field is written; presentMask tells which of them hold news.
class GameHeaderUpdate {
public:
    static constexpr std::uint16_t kSubType = Wire(RoutedType::GameHeaderUpdate);
    // The bits of presentMask, one per field; each setter sets its own.
    static constexpr std::uint32_t kWhiteName = 0x1;
    static constexpr std::uint32_t kBlackName = 0x2;
    static constexpr std::uint32_t kEventName = 0x4;
    static constexpr std::uint32_t kWhiteElo = 0x8;
    static constexpr std::uint32_t kBlackElo = 0x10;
    static constexpr std::uint32_t kRound = 0x20;
    static constexpr std::uint32_t kResult = 0x40;
    static constexpr std::uint32_t kImportant = 0x80;
    static constexpr std::uint32_t kEcoCode = 0x100;

    // The game's reference, nothing present.
    explicit GameHeaderUpdate(std::int32_t gameRef) : gameRef(gameRef) {}

    void SetWhiteName(const SString& name);
    void SetBlackName(const SString& name);
    void SetEventName(const SString& name);
    void SetWhiteElo(std::int32_t elo);
    void SetBlackElo(std::int32_t elo);
    void SetRound(std::int32_t newRound);
    void SetResult(std::int32_t newResult);
    void SetImportant(bool on);
    void SetEcoCode(std::uint16_t code);

    // Routed sub-type 39, user id 1 and value 0: the sender puts the own user id and 1 in.
    SocketsMessage ToMessage() const;

    std::int32_t gameRef = 0;
    std::uint32_t presentMask = 0;
    SString whiteName;
    SString blackName;
    SString eventName;
    std::int32_t whiteElo = 0;
    std::int32_t blackElo = 0;
    std::int32_t round = 0;
    std::int32_t result = 0;
    std::uint8_t important = 0;
    std::uint16_t ecoCode = 0;
};
