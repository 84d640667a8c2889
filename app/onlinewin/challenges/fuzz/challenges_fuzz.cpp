// Fuzz target of the challenges a challenge pane lists: the input is the payload of a routed
// challenge record; what reads is appended to a challenge list, shown in each column, sorted by
// each column both ways, tested for what the user may do with it, and its rating changes are
// computed from its ratings as the pane's description does.
#include "app/online/connection/socketsmessage.h"
#include "app/online/models/challengeitem.h"
#include "app/online/models/challengeitemlist.h"
#include "app/online/ratings/ratingcategory.h"
#include "app/onlinewin/challenges/challengelistcontrol.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    UserDataMessage message(ChallengeItem::kSubType);
    if (size > 0)
        message.GetStream().Write(data, static_cast<std::int32_t>(size));
    ChallengeItem challenge;
    challenge.Read(message);
    ChallengeItemList list;
    list.Append(challenge);
    list.Append(challenge);
    for (int column = 0; column <= ChallengeItemList::kColumns; ++column)
        list.GetCellText(0, column);
    for (int column = 0; column < ChallengeItemList::kColumns; ++column) {
        list.Sort(column, true);
        list.Sort(column, false);
    }
    ChallengeListControl::CanAccept(&challenge, 0);
    ChallengeListControl::CanCounter(&challenge, 0);
    ChallengeListControl::IsOwn(&challenge, 0);
    const auto category = static_cast<std::uint32_t>(challenge.ratingFlags);
    const std::int32_t opponent = challenge.ratings.Get(category);
    for (const double score : {1.0, 0.5, 0.0})
        UpdateEloRating(1500, 30, opponent, score, category);
    return 0;
}
