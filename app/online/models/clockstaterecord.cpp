/*
 * Moves the clock records between their fields and a message's data buffer. The fields carry no
 * tags, so reading and writing must keep the same order. The message forms rewind the payload
 * first, so an earlier read of it does not shift the fields.
 */
#include "app/online/models/clockstaterecord.h"

#include "app/core/data/databuffer.h"
#include "app/online/connection/socketsmessage.h"

void ClockStateRecord::Clear() {
    *this = ClockStateRecord();
}

void ClockStateRecord::Write(DataBuffer& buffer) const {
    buffer.WriteInt(whiteTime);
    buffer.WriteInt(blackTime);
    buffer.WriteInt(spare);
    buffer.WriteInt(flags);
}

bool ClockStateRecord::Read(DataBuffer& buffer) {
    whiteTime = buffer.ReadInt();
    blackTime = buffer.ReadInt();
    spare = buffer.ReadInt();
    flags = buffer.ReadInt();
    return true;
}

bool ClockStateRecord::Read(SocketsMessage& message) {
    DataBuffer& payload = message.GetStream();
    payload.Rewind();
    return Read(payload);
}

bool ClockCorrectionRecord::Read(SocketsMessage& message) {
    DataBuffer& payload = message.GetStream();
    payload.Rewind();
    kind = payload.ReadInt();
    first = payload.ReadInt();
    second = payload.ReadInt();
    // The block that follows carries nothing the client reads.
    const int depth = payload.GetDepth();
    payload.EnterBlock();
    // Leaves the block only if the depth shows that one was entered, which keeps entering and
    // leaving balanced.
    if (payload.GetDepth() > depth)
        payload.LeaveBlock();
    return true;
}
