/*
 * Finds out player names by user id: it gathers the ids the cache can't name, packs them into one
 * query message and unpacks the answer. Both request functions pass their ids through Collect and
 * then Answer, so they filter alike and leave the message alone when nothing is missing.
 * ReadNameAnswer checks each count against the bytes left before relying on it.
 */
#include "app/online/models/namerequests.h"

#include <algorithm>

namespace {

// Collects the id unless it is 0, known to the cache or collected already.
void Collect(std::int32_t id, const PlayerIdCache& cache, std::vector<std::int32_t>& ids) {
    // A cached entry with an empty name counts as unknown and is asked for again.
    if (id == 0 || cache.GetName(id).Len() != 0)
        return;
    // A linear search keeps the ids in their order of first appearance.
    if (std::find(ids.begin(), ids.end(), id) == ids.end())
        ids.push_back(id);
}

bool Answer(const std::vector<std::int32_t>& ids, SocketsMessage& message) {
    if (ids.empty())
        return false;
    message = PlayerQueryRecord{kNameQueryByIds, ids}.ToMessage();
    return true;
}

// A text, a user id and nothing else at least.
constexpr std::int32_t kSmallestAnswerPair = 8;
// Latitude, longitude, nation.
constexpr std::int32_t kAnswerPositionBytes = 12;

} // namespace

SocketsMessage PlayerQueryRecord::ToMessage() const {
    UserDataMessage message(kNameQuerySubType);
    message.value = 1;
    DataBuffer& payload = message.GetStream();
    payload.WriteInt(kind);
    payload.WriteInt(static_cast<std::int32_t>(ids.size()));
    for (const std::int32_t id : ids) {
        payload.WriteString(SString());
        payload.WriteInt(id);
    }
    // The positions block is written even though it holds only a count of 0, as the list form
    // expects it.
    payload.BeginBlock();
    payload.WriteInt(0);
    payload.EndBlock();
    return message;
}

bool RequestNamesForResults(const std::vector<RatingResultEntry>& results,
                            const PlayerIdCache& cache, SocketsMessage& message) {
    std::vector<std::int32_t> ids;
    ids.reserve(32);
    for (const RatingResultEntry& entry : results)
        Collect(entry.userId, cache, ids);
    return Answer(ids, message);
}

bool RequestNamesForIds(const std::vector<std::int32_t>& ids, const PlayerIdCache& cache,
                        SocketsMessage& message) {
    std::vector<std::int32_t> collected;
    collected.reserve(32);
    for (const std::int32_t id : ids) {
        // The limit counts collected ids, not those looked at, so known, zero and repeated ids use
        // none of it.
        if (static_cast<std::int32_t>(collected.size()) >= kMaxRequestedIds)
            break;
        Collect(id, cache, collected);
    }
    return Answer(collected, message);
}

bool ReadNameAnswer(SocketsMessage& message, std::vector<DatabaseIdItem>& places) {
    places.clear();
    if (!message.HasPayload())
        return false;
    DataBuffer& payload = message.GetReadStream();
    if (payload.Available() < 8)
        return false;
    payload.ReadInt();
    const std::int32_t count = payload.ReadInt();
    // Dividing avoids an overflowing product and bounds the resize below. With 20 bytes left, 20 /
    // 8 allows 2 pairs, so a count of 3 is refused.
    if (count < 0 || count > payload.Available() / kSmallestAnswerPair)
        return false;
    places.resize(static_cast<std::size_t>(count));
    for (DatabaseIdItem& place : places) {
        if (!payload.ReadString(place.name, PlayerIdCache::kMaxNameLength) ||
            payload.Available() < 4) {
            // A failure midway drops the entries already read, so the caller never sees a partial
            // list.
            places.clear();
            return false;
        }
        place.userId = payload.ReadInt();
    }
    // Too little is left for a positions block, yet the names are complete and the answer counts
    // as read.
    if (payload.Available() < 8)
        return true;
    payload.EnterBlock();
    const std::int32_t positions = payload.Available() >= 4 ? payload.ReadInt() : 0;
    // Positions are matched to places by order alone, so they are read only when there is one for
    // each place. Otherwise they are skipped and the names stand.
    if (positions == count && positions * kAnswerPositionBytes <= payload.Available())
        for (DatabaseIdItem& place : places)
            place.position.Read(payload);
    payload.LeaveBlock();
    return true;
}
