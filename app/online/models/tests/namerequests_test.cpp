// Name requests of the lobby: which ids a request asks for and its bytes, and the server's
// answers, good and damaged.
#include "app/online/models/namerequests.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

class NameRequests : public testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep apart tests that run at the same time; the
        // removal below clears what an earlier run with the same id may have left.
        folder = fs::temp_directory_path() /
                 ("ardenix-namerequests-" + std::to_string(getpid()) + "-" +
                  testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        cache = std::make_unique<PlayerIdCache>(folder);
        // Id 42 is the one name already known, so a request that asks for it has skipped the
        // cache.
        cache->AddPlaces({{42, "Mirela", {}}});
    }
    void TearDown() override {
        // The cache was made on this folder, so it is destroyed before the folder is removed and
        // cannot touch it afterwards.
        cache.reset();
        fs::remove_all(folder);
    }

    // The request's ids as the server reads them: kind, count, pairs of a name and an id.
    static std::vector<std::int32_t> RequestedIds(SocketsMessage& message) {
        // Reading uses up the stream, so call this once for a message. The checks are EXPECTs
        // because an ASSERT needs a function that returns void.
        DataBuffer& payload = message.GetReadStream();
        EXPECT_EQ(payload.ReadInt(), kNameQueryByIds);
        const std::int32_t count = payload.ReadInt();
        std::vector<std::int32_t> ids;
        for (std::int32_t k = 0; k < count; ++k) {
            SString name;
            EXPECT_TRUE(payload.ReadString(name, 10));
            EXPECT_EQ(name.Len(), 0u);
            ids.push_back(payload.ReadInt());
        }
        // The 4 bytes are the position count alone, which is 0. After the block nothing may be
        // left over, so extra bytes at the end fail as well.
        EXPECT_EQ(payload.EnterBlock(), 4) << "a block holding no positions";
        EXPECT_EQ(payload.ReadInt(), 0);
        payload.LeaveBlock();
        EXPECT_EQ(payload.Available(), 0);
        return ids;
    }

    fs::path folder;
    std::unique_ptr<PlayerIdCache> cache;
};

TEST_F(NameRequests, AskForEachUnknownIdOnceInTheirOrder) {
    SocketsMessage message;
    // Of 7, 0, 42, 9, 7, 3 the request keeps 7, 9, 3: 0 is no user, 42 is in the cache and the
    // second 7 is a repeat. The order of first appearance stays.
    ASSERT_TRUE(RequestNamesForIds({7, 0, 42, 9, 7, 3}, *cache, message));
    EXPECT_EQ(message.type, UserDataMessage::kType);
    EXPECT_EQ(message.subType, kNameQuerySubType);
    EXPECT_EQ(message.value, 1);
    EXPECT_EQ(RequestedIds(message), (std::vector<std::int32_t>{7, 9, 3}));

    SocketsMessage results;
    ASSERT_TRUE(RequestNamesForResults({{5}, {42}, {5}, {0}}, *cache, results));
    EXPECT_EQ(RequestedIds(results), (std::vector<std::int32_t>{5}));
}

TEST_F(NameRequests, NothingIsAskedWhenEveryNameIsKnown) {
    // The message starts with type 33, so a request that fills it in before finding out that
    // nothing is left to ask would be noticed. The caller must go by the return value and send
    // nothing on false.
    SocketsMessage message(33, 4, 5);
    EXPECT_FALSE(RequestNamesForIds({42, 0, 42}, *cache, message));
    EXPECT_FALSE(RequestNamesForResults({}, *cache, message));
    EXPECT_EQ(message.type, 33) << "the message is left as it was";
}

TEST_F(NameRequests, AnIdListAsksForAtMost999) {
    std::vector<std::int32_t> ids;
    // These are 1200 unknown ids, 1000 to 2199. The first 999 are asked for, so the last one is
    // 1998, and the rest are dropped from this request.
    for (std::int32_t id = 1000; id < 2200; ++id)
        ids.push_back(id);
    SocketsMessage message;
    ASSERT_TRUE(RequestNamesForIds(ids, *cache, message));
    const auto asked = RequestedIds(message);
    ASSERT_EQ(asked.size(), static_cast<std::size_t>(kMaxRequestedIds));
    EXPECT_EQ(asked.back(), 1000 + kMaxRequestedIds - 1);
}

// An answer: kind, count, pairs of name and id, then a block of positions.
SocketsMessage Answer(std::int32_t count, const std::vector<std::pair<std::string, int>>& pairs,
                      std::int32_t positions) {
    // Count, pairs and positions are independent arguments, so an answer can claim more names than
    // it holds or carry positions for another number of names.
    UserDataMessage message(kNameQuerySubType);
    DataBuffer& payload = message.GetStream();
    payload.WriteInt(kNameQueryByIds);
    payload.WriteInt(count);
    for (const auto& [name, id] : pairs) {
        payload.WriteString(SString(name.c_str()));
        payload.WriteInt(id);
    }
    payload.BeginBlock();
    payload.WriteInt(positions);
    for (std::int32_t k = 0; k < positions; ++k)
        GeoPosition{50.0 + k, 8.0, 82}.Write(payload);
    payload.EndBlock();
    return message;
}

TEST_F(NameRequests, AnswersGiveNamesIdsAndPositionsWhenTheyHaveThem) {
    std::vector<DatabaseIdItem> places;
    SocketsMessage withPositions = Answer(2, {{"Fenna", 7001}, {"Orlanda", 7002}}, 2);
    ASSERT_TRUE(ReadNameAnswer(withPositions, places));
    ASSERT_EQ(places.size(), 2u);
    EXPECT_EQ(std::string(places[1].name.GetStr()), "Orlanda");
    EXPECT_EQ(places[1].userId, 7002);
    // The helper gives the k-th position the latitude 50 + k, so 51 for the second name shows that
    // names and positions are paired by their order.
    EXPECT_FLOAT_EQ(static_cast<float>(places[1].position.latitude), 51.0f);

    SocketsMessage without = Answer(1, {{"Fenna", 7001}}, 0);
    // The same vector is passed again: the new answer replaces the two earlier places and is not
    // added to them.
    ASSERT_TRUE(ReadNameAnswer(without, places));
    EXPECT_FALSE(places[0].position.IsSet());

    // Positions for another number of names are not taken.
    SocketsMessage mismatched = Answer(2, {{"Fenna", 7001}, {"Orlanda", 7002}}, 1);
    ASSERT_TRUE(ReadNameAnswer(mismatched, places));
    ASSERT_EQ(places.size(), 2u);
    EXPECT_FALSE(places[0].position.IsSet());

    // The smallest answers: no names, and one pair filling the payload without a block.
    for (const std::int32_t count : {0, 1}) {
        // No block is written, so a reader must not insist on one. With no names the payload is 8
        // bytes; with one it is 16: kind, count, the length of an empty name, and its id.
        UserDataMessage bare(kNameQuerySubType);
        bare.GetStream().WriteInt(kNameQueryByIds);
        bare.GetStream().WriteInt(count);
        if (count == 1) {
            bare.GetStream().WriteString(SString(""));
            bare.GetStream().WriteInt(7003);
        }
        SocketsMessage message = bare;
        ASSERT_TRUE(ReadNameAnswer(message, places)) << count;
        ASSERT_EQ(places.size(), static_cast<std::size_t>(count));
        if (count == 1)
            EXPECT_EQ(places[0].userId, 7003);
    }
}

TEST_F(NameRequests, DamagedAnswersLeaveNoPlaces) {
    const struct {
        const char* name;
        SocketsMessage message;
    } cases[] = {
        {"count beyond the pairs", Answer(3, {{"Fenna", 7001}}, 0)},
        {"negative count", Answer(-1, {}, 0)},
        {"name longer than the cache keeps", Answer(1, {{std::string(51, 'N'), 7001}}, 0)},
        {"no payload", SocketsMessage(1000, 1, 0)},
        {"seven bytes",
         [] {
             // 4 + 2 + 1 = 7 bytes, one short of the 8 that kind and count need.
             UserDataMessage message(kNameQuerySubType);
             message.GetStream().WriteInt(kNameQueryByIds);
             message.GetStream().WriteShort(0);
             message.GetStream().WriteByte(0);
             return SocketsMessage(message);
         }()},
        {"a name without its id",
         [] {
             // The name is followed by 2 bytes where its id takes 4, so the pair breaks off in the
             // middle.
             UserDataMessage message(kNameQuerySubType);
             message.GetStream().WriteInt(kNameQueryByIds);
             message.GetStream().WriteInt(1);
             message.GetStream().WriteString(SString("Fenna"));
             message.GetStream().WriteShort(0);
             return SocketsMessage(message);
         }()},
    };
    // Each case is copied because the table is const while reading moves the message's stream.
    for (auto one : cases) {
        // The vector starts with one entry to show that a failed read empties it. Callers cannot
        // count on their old places after false, unlike with the game items, which stay unchanged
        // when refused.
        std::vector<DatabaseIdItem> places{{1, "kept", {}}};
        EXPECT_FALSE(ReadNameAnswer(one.message, places)) << one.name;
        EXPECT_TRUE(places.empty()) << one.name;
    }
}

} // namespace
