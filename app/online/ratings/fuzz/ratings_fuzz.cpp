// The readers of the rating payloads (the rating data 501 and its parts): the input's first byte
// picks the reader, the rest is its payload. No reader may take more than the payload holds; what
// reads is used as the lobby uses it and written back.
#include "app/core/data/databuffer.h"
#include "app/online/ratings/rankinglist.h"
#include "app/online/ratings/ratingcategory.h"
#include "app/online/ratings/ratingdata.h"
#include "app/online/ratings/ratinghistory.h"
#include "app/online/ratings/tacticsratinglist.h"
#include "app/online/ratingset.h"

#include <cstdint>
#include <cstdlib>

namespace {

// Writes the set back only after a successful read; the output buffer is local and its content is
// not compared.
void UseRatingSet(DataBuffer& payload) {
    RatingSet set;
    if (!set.Read(payload))
        return;
    DataBuffer out;
    set.Write(out);
}

void UseHistory(DataBuffer& payload) {
    RatingHistory history(100);
    if (!history.Read(payload))
        return;
    // Queries the history with the flags of each category. The results are discarded, since the
    // calls themselves are what is exercised.
    for (std::int32_t category = 0; category < RatingHistory::kCategories; ++category) {
        const std::uint32_t flags = CategoryToGameFlags(category);
        history.LowestRating(flags);
        history.HighestRating(flags);
        history.ScoreText(flags);
        history.OpponentCount(flags);
        history.IsSuspicious(flags);
        history.AverageOpponentRating(flags);
    }
    history.LatestCategory();
    RatingSet set;
    history.ToRatingSet(set);
    DataBuffer out;
    history.Write(out);
}

void UseRanks(DataBuffer& payload) {
    RankingList list;
    if (!list.Read(payload))
        return;
    list.Find(1);
    DataBuffer out;
    list.Write(out);
}

void UseTactics(DataBuffer& payload) {
    TacticsRating rating;
    rating.Load(payload);
    rating.Validate();
    TacticsRating back;
    // Sends the rating through its text form and back, so the parser gets text made from the
    // loaded values.
    back.FromText(rating.ToText());
}

void UseSpecialRatings(DataBuffer& payload) {
    SpecialRatingList list;
    list.Load(payload);
    list.GetLastDate(0x10000);
    // Storing from a copy also exercises the copy constructor with loaded entries.
    SpecialRatingList copy(list);
    DataBuffer out;
    copy.Store(out);
}

void UseRatingData(DataBuffer& payload) {
    RatingData data;
    // No result is checked here, so the calls below also run on what a short payload left behind.
    data.Read(payload);
    data.history.ScoreText(2);
    DataBuffer out;
    data.Write(out);
}

} // namespace

// The libFuzzer entry point. The input belongs to the fuzzer and must not be changed.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Without a first byte there is no reader to choose. An input of one byte passes and gives its
    // reader an empty payload.
    if (size < 1)
        return 0;
    const auto length = static_cast<std::int32_t>(size - 1);
    DataBuffer payload(data + 1, length);
    payload.Rewind();
    // The remainder maps every byte value to a reader: 7 gives 1, the history, and 5 falls to the
    // default.
    switch (data[0] % 6) {
    case 0:
        UseRatingSet(payload);
        break;
    case 1:
        UseHistory(payload);
        break;
    case 2:
        UseRanks(payload);
        break;
    case 3:
        UseTactics(payload);
        break;
    case 4:
        UseSpecialRatings(payload);
        break;
    default:
        UseRatingData(payload);
        break;
    }
    // Aborting makes a reader's overrun visible to the fuzzer as a crash. With 10 input bytes the
    // length is 9, so a position above 13 aborts.
    if (payload.GetPosition() > 4 + length)
        std::abort();
    return 0;
}
