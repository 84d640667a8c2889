#include "app/online/models/tacticgamesession.h"

#include "app/core/data/databuffer.h"
#include "app/online/connection/socketsmessage.h"

#include <algorithm>

bool TacticsRecord::Read(DataBuffer& buffer) {
    *this = TacticsRecord();
    std::uint32_t words[3] = {0, 0, 0};
    for (std::uint32_t& word : words)
        if (!buffer.ReadUInt(word))
            return false;
    sessionId = static_cast<std::int32_t>(words[0]);
    firstValue = static_cast<std::int32_t>(words[1]);
    secondValue = static_cast<std::int32_t>(words[2]);
    const std::int32_t length = std::min(buffer.Available(), kMaxBytes);
    bytes.resize(static_cast<std::size_t>(length));
    if (length > 0)
        buffer.Read(bytes.data(), length);
    return true;
}

void TacticsRecord::Write(DataBuffer& buffer) const {
    buffer.WriteInt(sessionId);
    buffer.WriteInt(firstValue);
    buffer.WriteInt(secondValue);
}

void TacticGameSession::TakeTactics(const TacticsRecord& next) {
    record = next;
    Note("TakeTactics " + std::to_string(next.sessionId));
}

void TacticGameSession::TakeRequest(const SocketsMessage& request) {
    Note("TakeRequest " + std::to_string(request.subType));
}
