#include "app/core/data/accounttexts.h"

#include "app/core/data/databuffer.h"

void AccountTexts::WriteTo(DataBuffer& buffer) const {
    buffer.WriteInt(value);
    buffer.WriteString(text1);
    buffer.WriteString(text2);
    buffer.BeginBlock();
    buffer.EndBlock();
    buffer.WriteString(text3);
    buffer.WriteString(text4);
    buffer.WriteString(text5);
    buffer.BeginBlock();
    buffer.EndBlock();
}

bool AccountTexts::ReadFrom(DataBuffer& buffer) {
    value = buffer.ReadInt();
    if (!buffer.ReadString(text1, kMaxText) || !buffer.ReadString(text2, kMaxText))
        return false;
    buffer.EnterBlock();
    buffer.LeaveBlock();
    if (!buffer.ReadString(text3, kMaxText) || !buffer.ReadString(text4, kMaxText) ||
        !buffer.ReadString(text5, kMaxText5))
        return false;
    buffer.EnterBlock();
    buffer.LeaveBlock();
    return true;
}
