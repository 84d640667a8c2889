/*
 * Turns a vote into its routed message, with the header words applied before the payload is
 * written, and counts marks that are set.
 */
#include "app/online/records/conductvote.h"

SocketsMessage ConductVote::ToMessage() const {
    UserDataMessage message(kSubType);
    ApplyTo(message);
    DataBuffer& buffer = message.GetStream();
    buffer.WriteString(name);
    for (const std::int16_t mark : marks)
        buffer.WriteShort(mark);
    return message;
}

std::int16_t ConductVote::CountSet(std::initializer_list<int> positions) const {
    std::int16_t count = 0;
    // Positions outside 0 to 6 are skipped; a repeated position counts again.
    for (const int position : positions)
        if (position >= 0 && position < kMarks && marks[static_cast<std::size_t>(position)] != 0)
            ++count;
    return count;
}
