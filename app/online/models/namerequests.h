#pragma once
// The name requests of the lobby: asking the server for the names of players whose user ids the
// player id cache does not know yet, and reading the server's answer. Request and answer are
// the player list form of routed sub-type 504: a 32-bit list value (the query kind), a 32-bit
// count n, n pairs of name (a text) and user id (32 bits), then a nested block holding a 32-bit
// count m and m positions (m is n or 0). A request carries empty names and no positions.
#include "app/online/connection/socketsmessage.h"
#include "app/online/models/playeridcache.h"

#include <cstdint>
#include <vector>

// The query kind of a request by user ids.
constexpr std::int32_t kNameQueryByIds = 2;
// The routed sub-type of name requests and answers.
constexpr std::uint16_t kNameQuerySubType = Wire(RoutedType::UserNames);
// The most ids one request of an id list asks for.
constexpr std::int32_t kMaxRequestedIds = 999;

// A request about players: the query kind and the user ids it asks about.
struct PlayerQueryRecord {
    std::int32_t kind = kNameQueryByIds;
    std::vector<std::int32_t> ids;

    // Routed sub-type 504, user id 1 and value 1 (the sender puts the own id in): the kind, the
    // ids with empty names, and no positions.
    SocketsMessage ToMessage() const;
};

// One entry of a rating report's result list: the opponent's user id.
struct RatingResultEntry {
    std::int32_t userId = 0;
};

// Builds the request for the results' user ids that the cache has no name for, each once, into
// the message (user id and value 1 of the record; the sender puts the own id in); false, with
// the message unchanged, when every name is known.
bool RequestNamesForResults(const std::vector<RatingResultEntry>& results,
                            const PlayerIdCache& cache, SocketsMessage& message);
// The same over user ids, skipping ids of 0 and taking at most kMaxRequestedIds ids.
bool RequestNamesForIds(const std::vector<std::int32_t>& ids, const PlayerIdCache& cache,
                        SocketsMessage& message);
// Reads an answer into places (names, ids and, when the answer has them, positions); false
// when the payload is cut short, a count is negative or larger than the payload can hold, or a
// name is longer than the cache keeps.
bool ReadNameAnswer(SocketsMessage& message, std::vector<DatabaseIdItem>& places);
