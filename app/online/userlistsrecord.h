#pragma once
// Three lists of user ids with a value and a text, as the server sends them in messages of
// types 147, 151 and 155.
#include "app/db/files/sortedlongarr.h"
#include "app/online/connection/messagekind.h"
#include "framework/base/sstring.h"

#include <cstdint>

class DataBuffer;

class UserListsRecord {
public:
    static constexpr MessageType kMessageTypes[] = {
        MessageType::MemberList, MessageType::MemberListView, MessageType::TitledPlayers};
    // Longest text a reader takes.
    static constexpr std::int32_t kMaxText = 50;

    // From the start of the payload: listValue (32), listA, listB, listC (each a 32-bit count
    // and that many 32-bit ids; the lists are cleared first) and listText (string); then every
    // value of listB is cut to its low 16 bits. False when the payload ends early, a count
    // is negative or more than the payload holds, or the text is refused.
    bool FromMessage(DataBuffer& payload);
    // The payload as the server writes it.
    void Write(DataBuffer& buffer) const;

    std::int32_t listValue = 0;
    SortedLONGArr listA;
    SortedLONGArr listB;
    SortedLONGArr listC;
    SString listText;
};
