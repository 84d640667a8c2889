#include "app/online/models/sessiongameactiondata.h"

void SessionGameActionData::Write(DataBuffer& buffer) const {
    buffer.WriteInt(sessionId);
    buffer.WriteInt(static_cast<std::int32_t>(bytes.size()));
    if (!bytes.empty())
        buffer.Write(bytes.data(), static_cast<std::int32_t>(bytes.size()));
}

bool SessionGameActionData::Read(DataBuffer& buffer) {
    *this = SessionGameActionData();
    std::uint32_t id = 0;
    std::uint32_t count = 0;
    if (!buffer.ReadUInt(id) || !buffer.ReadUInt(count))
        return false;
    const auto length = static_cast<std::int32_t>(count);
    if (length < 0 || length > kMaxBytes || length > buffer.Available())
        return false;
    sessionId = static_cast<std::int32_t>(id);
    bytes.resize(static_cast<std::size_t>(length));
    if (length > 0)
        buffer.Read(bytes.data(), length);
    return true;
}
