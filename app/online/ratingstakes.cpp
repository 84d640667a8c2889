/*
 * Moves the stakes to and from their payload and forms the texts for them. The two amounts travel
 * as 16-bit values, so only -32768 to 32767 survives the trip.
 */
#include "app/online/ratingstakes.h"

#include "app/core/data/databuffer.h"
#include "app/online/memberrank.h"

namespace {

// A negative value gets no prefix here because the number brings its own minus sign.
SString SignedText(std::int32_t value) {
    SString text;
    if (value > 0)
        text += "+";
    else if (value == 0)
        text += " ";
    text += value;
    return text;
}

} // namespace

void RatingStakes::Write(DataBuffer& buffer) const {
    buffer.WriteShort(static_cast<std::int16_t>(a));
    buffer.WriteShort(static_cast<std::int16_t>(b));
    buffer.WriteInt(ownerId);
    buffer.WriteInt(wordA);
    buffer.WriteInt(wordB);
    buffer.BeginBlock();
    buffer.EndBlock();
}

bool RatingStakes::Read(DataBuffer& buffer) {
    a = buffer.ReadShort();
    b = buffer.ReadShort();
    ownerId = buffer.ReadInt();
    wordA = buffer.ReadInt();
    wordB = buffer.ReadInt();
    buffer.EnterBlock();
    buffer.LeaveBlock();
    return true;
}

SString RatingStakes::GetText() const {
    SString text;
    if (a != 0) {
        text += a;
        text += " \xB1";
    }
    text += b;
    return text;
}

void RatingStakes::GetOutcomeTexts(SString& win, SString& draw, SString& loss, bool flip) const {
    // With a = 5 and b = 8 the texts are +13, +5 and -3; flipped they are +3, -5 and -13.
    const std::int32_t first = flip ? -a : a;
    win = SignedText(first + b);
    draw = SignedText(first);
    loss = SignedText(first - b);
}

void RatingStakes::LimitForRank(const MemberRank& rank) {
    if (rank.code < kFirstAmountRank)
        a = 0;
}
