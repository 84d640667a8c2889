// The readers of the lobby's models: the input's first byte picks the reader, the rest is its
// payload or file. No reader may take more than the payload holds; what reads is used as the
// lobby uses it and written back.
#include "app/core/data/databuffer.h"
#include "app/online/connection/socketsmessage.h"
#include "app/online/models/challengeitem.h"
#include "app/online/models/friendsfoes.h"
#include "app/online/models/namerequests.h"
#include "app/online/models/photoiconstore.h"
#include "app/online/models/playeridcache.h"
#include "app/online/models/rankrequirements.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A folder that cannot exist (below a device file), so that no store reads or writes a file.
const std::filesystem::path& NoFolder() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for every store made with it.
    static const std::filesystem::path folder = "/dev/null/ardenix-models-fuzz";
    return folder;
}

// A refused challenge ends the run here. For an accepted one the texts are built and dropped: the
// calls are made for their side effects on a bad value, not for a result to compare.
void UseChallenge(const DataBuffer& payload) {
    SocketsMessage message(UserDataMessage::kType, payload, 4711, 815);
    ChallengeItem challenge;
    if (!challenge.Read(message))
        return;
    challenge.GetSummary();
    challenge.GetStateText();
    challenge.GetColourText();
    challenge.GetStakesText();
    challenge.formula.GetText();
    challenge.formula.MatchesChallenge(challenge);
    challenge.ToMessage();
}

// The position is checked by the caller after this returns, which covers refused and accepted
// payloads alike.
void UseRankRequirements(DataBuffer& payload) {
    RankRequirements requirements;
    if (!requirements.Read(payload))
        return;
    requirements.GetMissingDataText();
    requirements.GetGamesText();
    requirements.GetRatingText();
    requirements.GetConductText();
    requirements.GetUpper(2);
    requirements.GetLower(4);
    requirements.RatingsAccepted();
}

// Bytes the cache took in are written out and read into a second cache. Only the number of entries
// is compared, so the entries' content may differ without an abort.
void UseIdCache(const std::uint8_t* data, std::size_t size) {
    PlayerIdCache cache(NoFolder());
    cache.FromBytes(std::vector<std::uint8_t>(data, data + size));
    cache.FindId("tessa");
    PlayerIdCache copy(NoFolder());
    copy.FromBytes(cache.ToBytes());
    if (copy.GetItems().size() != cache.GetItems().size())
        std::abort();
}

void UseNoPictures(const std::uint8_t* data, std::size_t size) {
    PhotoIconStore store(NoFolder());
    // The string is built with its size, so zero bytes in the input reach the reader instead of
    // ending the text.
    std::istringstream stream(std::string(reinterpret_cast<const char*>(data), size));
    store.ReadNoPictures(stream);
}

// The flag picks the set that is read, but both messages are built afterwards, so the writer of
// the other set runs too.
void UseFriendsFoes(const std::uint8_t* data, std::size_t size, bool foes) {
    FriendsFoes sets(NoFolder());
    std::istringstream stream(std::string(reinterpret_cast<const char*>(data), size));
    sets.ReadSet(stream, foes);
    // Tested after reading friends as well, when the foes must not have grown past their limit
    // either.
    if (sets.GetFoeCount() > FriendsFoes::kMaxFoes)
        std::abort();
    sets.FriendsToMessage(4711);
    sets.FoesToMessage();
}

void UseNameAnswer(const DataBuffer& payload) {
    SocketsMessage message(UserDataMessage::kType, payload, 1, 0);
    std::vector<DatabaseIdItem> places;
    if (!ReadNameAnswer(message, places))
        return;
    // The cache takes the answer's places before the request is built, because the request is made
    // against what the cache holds by then.
    PlayerIdCache cache(NoFolder());
    cache.AddPlaces(places);
    std::vector<std::int32_t> ids;
    for (const DatabaseIdItem& place : places)
        ids.push_back(place.userId + 1);
    SocketsMessage request;
    RequestNamesForIds(ids, cache, request);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    // The first byte is the selector and does not count. An input of one byte gives length 0, so
    // the readers also meet an empty payload.
    const auto length = static_cast<std::int32_t>(size - 1);
    DataBuffer payload(data + 1, length);
    payload.Rewind();
    // Cases 0, 1 and 6 read the buffer, the others the raw bytes behind the selector. Remainders 4
    // and 5 share the default branch: 11 gives 4 and reads friends, 12 gives 5 and reads foes.
    switch (data[0] % 7) {
    case 0:
        UseChallenge(payload);
        break;
    case 1:
        UseRankRequirements(payload);
        // The buffer's position runs four ahead of the bytes consumed, so the end of the payload
        // lies at 4 + length.
        if (payload.GetPosition() > 4 + length)
            std::abort();
        break;
    case 2:
        UseIdCache(data + 1, size - 1);
        break;
    case 3:
        UseNoPictures(data + 1, size - 1);
        break;
    case 6:
        UseNameAnswer(payload);
        break;
    default:
        UseFriendsFoes(data + 1, size - 1, data[0] % 7 == 5);
        break;
    }
    return 0;
}
