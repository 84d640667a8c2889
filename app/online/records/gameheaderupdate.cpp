/*
 * Collects changes to a game's header and packs them into one message. Each setter stores its
 * value and raises its bit in presentMask, so a value set back to 0 or to an empty text still
 * counts as news, while a direct write to the public field raises no bit. ToMessage writes the
 * full fixed layout whatever the mask holds.
 */
#include "app/online/records/gameheaderupdate.h"

void GameHeaderUpdate::SetWhiteName(const SString& name) {
    whiteName = name;
    presentMask |= kWhiteName;
}

void GameHeaderUpdate::SetBlackName(const SString& name) {
    blackName = name;
    presentMask |= kBlackName;
}

void GameHeaderUpdate::SetEventName(const SString& name) {
    eventName = name;
    presentMask |= kEventName;
}

void GameHeaderUpdate::SetWhiteElo(std::int32_t elo) {
    whiteElo = elo;
    presentMask |= kWhiteElo;
}

void GameHeaderUpdate::SetBlackElo(std::int32_t elo) {
    blackElo = elo;
    presentMask |= kBlackElo;
}

void GameHeaderUpdate::SetRound(std::int32_t newRound) {
    round = newRound;
    presentMask |= kRound;
}

void GameHeaderUpdate::SetResult(std::int32_t newResult) {
    result = newResult;
    presentMask |= kResult;
}

void GameHeaderUpdate::SetImportant(bool on) {
    important = on ? 1 : 0;
    presentMask |= kImportant;
}

void GameHeaderUpdate::SetEcoCode(std::uint16_t code) {
    ecoCode = code;
    presentMask |= kEcoCode;
}

SocketsMessage GameHeaderUpdate::ToMessage() const {
    UserDataMessage message(kSubType);
    DataBuffer& buffer = message.GetStream();
    buffer.WriteInt(gameRef);
    // With only the round and the result set the mask is 0x20 | 0x40 = 0x60; the other fields
    // still go out, with their defaults.
    buffer.WriteInt(static_cast<std::int32_t>(presentMask));
    buffer.WriteString(whiteName);
    buffer.WriteString(blackName);
    buffer.WriteString(eventName);
    for (const std::int32_t number : {whiteElo, blackElo, round, result})
        buffer.WriteInt(number);
    buffer.WriteByte(important);
    buffer.WriteShort(static_cast<std::int16_t>(ecoCode));
    return message;
}
