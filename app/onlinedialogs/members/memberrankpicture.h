#pragma once
// The picture of a member rank: the rank pictures are a set of their own in the resources'
// "ranks" folder (the ids of the ranks with plus marks name chat emoticons among the bitmaps).
#include "app/online/memberrank.h"
#include "framework/draw/bitmap.h"

// The picture of the icon id (MemberRank::GetIconId); an empty bitmap when there is none.
Bitmap MemberRankPicture(std::int32_t iconId);
// The icon of the rank.
inline Bitmap MemberRankPicture(const MemberRank& rank) {
    return MemberRankPicture(rank.GetIcon());
}
