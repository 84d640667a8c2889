#include "app/online/records/geoitemlist.h"
#include "app/online/records/geoplaces.h"
#include "app/online/records/georequests.h"
#include "app/online/records/namenotice.h"
#include "app/online/records/picturerecords.h"
#include "app/online/records/tests/recordtesting.h"

#include <gtest/gtest.h>

#include <bit>
#include <sstream>
#include <string>
#include <vector>

namespace {

using recordtest::Bytes;
using recordtest::ByteWriter;
using recordtest::PayloadOf;
using recordtest::ReaderCase;
using recordtest::Routed;

const GeoPosition kOslo{59.9139, 10.7522, 160};
const GeoPosition kLima{-12.0464, -77.0428, 173};

// A position's message form: latitude and longitude as singles, then the nation.
Bytes PositionBytes(const GeoPosition& position) {
    return ByteWriter()
        .I32(std::bit_cast<std::int32_t>(static_cast<float>(position.latitude)))
        .I32(std::bit_cast<std::int32_t>(static_cast<float>(position.longitude)))
        .I32(position.nation)
        .bytes;
}

// ---- What the client sends ----

struct GeoWriterCase {
    std::string name;
    std::function<SocketsMessage()> build;
    std::uint16_t type;
    std::uint16_t subType;
    std::int32_t userId;
    std::int32_t value;
    Bytes bytes;
};

template <typename Record> Record FromOwnUser(Record record) {
    record.userId = 4711;
    record.value = 1;
    return record;
}

GeoPlaceList PlaceList(std::vector<std::int32_t> ids, std::vector<SString> names,
                       std::vector<GeoPosition> positions) {
    GeoPlaceList list;
    list.listValue = 3;
    list.ids = std::move(ids);
    list.names = std::move(names);
    list.positions = std::move(positions);
    return FromOwnUser(list);
}

NameNotice Notice(const char* name) {
    NameNotice notice;
    notice.name = name;
    return FromOwnUser(notice);
}

std::vector<GeoWriterCase> GeoWriterCases() {
    return {
        {"GeoDataOfAnArea",
         [] {
             RZRequestGeoData request(RZRequestGeoData::kAreaKind, kOslo, kLima);
             request.requestText = "42";
             return request.ToMessage();
         },
         1000, 601, 1, 0,
         ByteWriter()
             .I32(1)
             .Append(PositionBytes(kOslo))
             .Append(PositionBytes(kLima))
             .I32(0)
             .I32(42)
             .bytes},
        {"AreaRequest", [] { return FromOwnUser(GeoAreaRequest(kOslo, kLima)).ToMessage(); }, 1000,
         675, 4711, 1,
         ByteWriter().I32(0).Append(PositionBytes(kOslo)).Append(PositionBytes(kLima)).bytes},
        {"SecondAreaRequest",
         [] { return FromOwnUser(GeoAreaRequest(kLima, kOslo)).ToSecondMessage(); }, 1000, 677,
         4711, 1,
         ByteWriter().I32(0).Append(PositionBytes(kLima)).Append(PositionBytes(kOslo)).bytes},
        {"IdRequest",
         [] {
             GeoIdRequest request;
             request.requestedId = 815;
             return FromOwnUser(request).ToMessage();
         },
         1000, 679, 4711, 1, ByteWriter().I32(815).bytes},
        {"PairRequest",
         [] {
             GeoPairRequest request;
             request.valueA = -1;
             request.valueB = 2;
             return FromOwnUser(request).ToMessage();
         },
         1000, 685, 4711, 1, ByteWriter().I32(-1).I32(2).bytes},
        {"Place",
         [] { return FromOwnUser(GeoPlaceRecord("Home", kOslo, "by the fjord")).ToMessage(); },
         1000, 603, 4711, 1,
         ByteWriter().I32(0).Text("Home").Append(PositionBytes(kOslo)).Text("by the fjord").bytes},
        {"PlacesWithAPositionEach",
         [] {
             return PlaceList({11, 12}, {"Ann", "Bob"}, {kOslo, kLima}).ToMessage();
         },
         1000, 504, 4711, 1,
         ByteWriter()
             .I32(3)
             .I32(2)
             .Text("Ann")
             .I32(11)
             .Text("Bob")
             .I32(12)
             .Append(ByteWriter()
                         .I32(2)
                         .Append(PositionBytes(kOslo))
                         .Append(PositionBytes(kLima))
                         .AsBlock())
             .bytes},
        {"PlacesWithMoreNamesThanIdsAndTooFewPositions",
         [] {
             return PlaceList({11, 12, 13}, {"A", "B", "C", "D", "E"}, {kOslo, kOslo, kOslo, kOslo})
                 .ToMessage();
         },
         1000, 504, 4711, 1,
         ByteWriter()
             .I32(3)
             .I32(5)
             .Text("A")
             .I32(11)
             .Text("B")
             .I32(12)
             .Text("C")
             .I32(13)
             .Text("D")
             .I32(0)
             .Text("E")
             .I32(0)
             .Append(ByteWriter().I32(0).AsBlock())
             .bytes},
        {"PlacesWithMoreIdsThanNames",
         [] {
             return PlaceList({11, 12}, {"A"}, {}).ToMessage();
         },
         1000, 504, 4711, 1,
         ByteWriter()
             .I32(3)
             .I32(2)
             .Text("A")
             .I32(11)
             .Text("")
             .I32(12)
             .Append(ByteWriter().I32(0).AsBlock())
             .bytes},
        {"NameNotice", [] { return Notice("Smith").ToMessage(); }, 21, 0, 4711, 1,
         ByteWriter().Text("Smith").bytes},
        {"RoutedNameNotice", [] { return Notice("Smith").ToRoutedMessage(); }, 1000, 700, 4711, 1,
         ByteWriter().Text("Smith").bytes},
        {"UploadWithoutPicture",
         [] {
             PictureUpload upload;
             upload.name = "Smith";
             return FromOwnUser(upload).ToMessage();
         },
         1000, 701, 4711, 1, ByteWriter().Text("Smith").U8(0).I32(0).bytes},
        {"UploadWithPicture",
         [] {
             PictureUpload upload;
             upload.name = "Smith";
             upload.hasPicture = 1;
             upload.pictureBytes = {0xFF, 0xD8, 0xFF, 0xD9};
             upload.pictureSize = 4;
             return FromOwnUser(upload).ToMessage();
         },
         1000, 701, 4711, 1,
         ByteWriter().Text("Smith").U8(1).I32(4).U8(0xFF).U8(0xD8).U8(0xFF).U8(0xD9).bytes},
        {"PictureRequest",
         [] { return FromOwnUser(PictureRequest("Smith", PackedDate(0x3F3A1))).ToMessage(); }, 1000,
         702, 4711, 1, ByteWriter().Text("Smith").I32(0x3F3A1).bytes},
    };
}

class GeoRecordWriting : public ::testing::TestWithParam<GeoWriterCase> {};

TEST_P(GeoRecordWriting, WritesTheGoldenBytesWithTheRecordsHeaderWords) {
    const GeoWriterCase& c = GetParam();
    SocketsMessage message = c.build();
    EXPECT_EQ(message.type, c.type);
    EXPECT_EQ(message.subType, c.subType);
    EXPECT_EQ(message.userId, c.userId);
    EXPECT_EQ(message.value, c.value);
    EXPECT_EQ(PayloadOf(message), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(Records, GeoRecordWriting, ::testing::ValuesIn(GeoWriterCases()),
                         [](const auto& info) { return info.param.name; });

TEST(GeoPlaceList, AnswersBeyondItsEntriesWithEmptyValues) {
    const GeoPlaceList list = PlaceList({11, 12, 13}, {"A"}, {kLima});
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.GetId(2), 13);
    EXPECT_EQ(list.GetId(3), 0);
    EXPECT_EQ(list.GetId(-1), 0);
    EXPECT_STREQ(list.GetName(0).GetStr(), "A");
    EXPECT_STREQ(list.GetName(1).GetStr(), "");
    EXPECT_EQ(list.GetPosition(0).nation, kLima.nation);
    const GeoPosition beyond = list.GetPosition(1);
    EXPECT_EQ(beyond.latitude, 0.0);
    EXPECT_EQ(beyond.longitude, 0.0);
    EXPECT_EQ(beyond.nation, 0);
}

TEST(GeoPlaceList, SendsNoIdForANameBeyondItsIds) {
    // The dropped id stays in the vector's storage: only the count says it is gone.
    GeoPlaceList list = PlaceList({11, 12, 13}, {"A", "B", "C"}, {});
    list.ids.pop_back();
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.GetId(1), 12);
    EXPECT_EQ(list.GetId(2), 0);
}

// ---- What the client reads ----

std::string DescribeGeo(const GeoItemList& list) {
    std::ostringstream out;
    out << list.listValue << ' ' << list.listExtra << ' ' << list.count << " items "
        << list.items.size();
    for (const GeoItemList::Item& item : list.items)
        out << " [" << item.size() << ':' << int(item.front()) << ".." << int(item.back()) << ']';
    return out.str();
}

std::string DescribePicture(const SString& name, std::int32_t size, const PictureBytes& bytes) {
    std::ostringstream out;
    out << '\'' << name.GetStr() << "' size " << size << " bytes " << bytes.size();
    if (!bytes.empty())
        out << " first " << int(bytes.front()) << " last " << int(bytes.back());
    return out.str();
}

std::string DescribeGeo(const PictureUpload& upload) {
    return DescribePicture(upload.name, upload.pictureSize, upload.pictureBytes) + " flag " +
           std::to_string(upload.hasPicture) + " header " + std::to_string(upload.userId) + "/" +
           std::to_string(upload.value);
}

std::string DescribeGeo(const PictureAnswer& answer) {
    return DescribePicture(answer.name, answer.pictureSize, answer.pictureBytes) + " status " +
           std::to_string(answer.answerStatus);
}

// Items whose bytes count up from the item's number, so that each item shows where it began.
Bytes Items(std::int32_t count, std::int32_t itemBytes) {
    ByteWriter items;
    for (std::int32_t item = 0; item < count; ++item)
        for (std::int32_t i = 0; i < itemBytes; ++i)
            items.U8(static_cast<std::uint8_t>(item + i));
    return items.bytes;
}

Bytes ItemList(std::int32_t count, std::int32_t itemBytes, std::int32_t itemsPresent) {
    return ByteWriter().I32(7).I32(-8).I32(count).Append(Items(itemsPresent, itemBytes)).bytes;
}

ReaderCase ItemListCase(std::string name, std::uint16_t subType, GeoItemKind kind, Bytes bytes,
                        std::string expected) {
    return {std::move(name), subType, std::move(bytes),
            [kind](SocketsMessage& m, std::string& d) {
                GeoItemList list;
                const bool read = list.FromMessage(m, kind);
                d = DescribeGeo(list);
                return read;
            },
            std::move(expected)};
}

template <typename Record>
ReaderCase PictureCase(std::string name, Bytes bytes, std::string expected) {
    return {std::move(name), Record::kSubType, std::move(bytes),
            [](SocketsMessage& m, std::string& d) {
                Record r;
                const bool read = r.FromMessage(m);
                d = DescribeGeo(r);
                return read;
            },
            std::move(expected)};
}

Bytes PictureBytesOf(std::int32_t count) {
    ByteWriter bytes;
    for (std::int32_t i = 0; i < count; ++i)
        bytes.U8(static_cast<std::uint8_t>(i * 7));
    return bytes.bytes;
}

const std::string kNoItems = "0 0 0 items 0";

std::vector<ReaderCase> GeoReaderCases() {
    return {
        ItemListCase("PlacesOfTwoItems", 676, GeoItemKind::Places, ItemList(2, 96, 2),
                     "7 -8 2 items 2 [96:0..95] [96:1..96]"),
        ItemListCase("MorePlacesShareThePlacesReader", 680, GeoItemKind::Places, ItemList(1, 96, 1),
                     "7 -8 1 items 1 [96:0..95]"),
        ItemListCase("LocationOfOneItem", 678, GeoItemKind::Location, ItemList(1, 96, 1),
                     "7 -8 1 items 1 [96:0..95]"),
        ItemListCase("MapPictureOfThreeItems", 686, GeoItemKind::MapPicture, ItemList(3, 104, 3),
                     "7 -8 3 items 3 [104:0..103] [104:1..104] [104:2..105]"),
        ItemListCase("PlacesOf624Items", 676, GeoItemKind::Places, ItemList(624, 96, 624),
                     [] {
                         std::string d = "7 -8 624 items 624";
                         for (int i = 0; i < 624; ++i)
                             d += " [96:" + std::to_string(i % 256) + ".." +
                                  std::to_string((i + 95) % 256) + "]";
                         return d;
                     }()),
        ItemListCase("EmptyPlaces", 676, GeoItemKind::Places, ItemList(0, 96, 0), "7 -8 0 items 0"),
        PictureCase<PictureUpload>(
            "Upload", ByteWriter().Text("Smith").U8(1).I32(5).Append(PictureBytesOf(5)).bytes,
            "'Smith' size 5 bytes 5 first 0 last 28 flag 1 header 1/0"),
        PictureCase<PictureUpload>("UploadOfNegativeSizeIsNoPicture",
                                   ByteWriter().Text("Smith").U8(1).I32(-5).bytes,
                                   "'Smith' size 0 bytes 0 flag 1 header 1/0"),
        PictureCase<PictureAnswer>(
            "Answer", ByteWriter().Text("Smith").I32(2).I32(6).Append(PictureBytesOf(6)).bytes,
            "'Smith' size 6 bytes 6 first 0 last 35 status 2"),
        PictureCase<PictureAnswer>("AnswerOfNegativeSizeIsNoPicture",
                                   ByteWriter().Text("Smith").I32(2).I32(-1).bytes,
                                   "'Smith' size 0 bytes 0 status 2"),
    };
}

// A name of the most characters a picture record takes is read; one more refuses the record,
// though a whole picture follows it.
TEST(PictureRecords, ANameOverTheLimitRefusesTheRecord) {
    for (const std::size_t length : {std::size_t{100}, std::size_t{101}}) {
        const std::string name(length, 'n');
        SocketsMessage upload =
            Routed(PictureUpload::kSubType,
                   ByteWriter().Text(name.c_str()).U8(1).I32(5).Append(PictureBytesOf(5)).bytes);
        PictureUpload uploaded;
        EXPECT_EQ(uploaded.FromMessage(upload), length == 100) << length;
        SocketsMessage answer =
            Routed(PictureAnswer::kSubType,
                   ByteWriter().Text(name.c_str()).I32(2).I32(6).Append(PictureBytesOf(6)).bytes);
        PictureAnswer answered;
        EXPECT_EQ(answered.FromMessage(answer), length == 100) << length;
    }
    // A hostile length word over the limit, followed by bytes that would read as the rest of
    // a record without a picture.
    SocketsMessage upload =
        Routed(PictureUpload::kSubType, ByteWriter().I32(101).U8(1).I32(0).bytes);
    EXPECT_FALSE(PictureUpload().FromMessage(upload));
    SocketsMessage answer =
        Routed(PictureAnswer::kSubType, ByteWriter().I32(101).I32(2).I32(0).bytes);
    EXPECT_FALSE(PictureAnswer().FromMessage(answer));
}

class GeoRecordReading : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(GeoRecordReading, ReadsTheGoldenBytes) {
    const ReaderCase& c = GetParam();
    SocketsMessage message = Routed(c.subType, c.bytes);
    std::string description;
    EXPECT_TRUE(c.read(message, description));
    EXPECT_EQ(description, c.expected);
}

TEST_P(GeoRecordReading, RefusesEveryCutOffPayloadAndKeepsNothing) {
    const ReaderCase& c = GetParam();
    std::string empty;
    SocketsMessage none = Routed(c.subType, {});
    c.read(none, empty);
    // Every prefix of the short records; of the long lists the cuts at their ends and within
    // the first and the last item.
    for (std::size_t length = 0; length < c.bytes.size(); ++length) {
        if (c.bytes.size() > 1000 && length > 200 && length + 200 < c.bytes.size())
            continue;
        SocketsMessage message =
            Routed(c.subType, Bytes(c.bytes.begin(), c.bytes.begin() + std::ptrdiff_t(length)));
        std::string description;
        EXPECT_FALSE(c.read(message, description)) << "prefix of " << length << " bytes";
        EXPECT_EQ(description, empty) << "prefix of " << length << " bytes";
    }
}

TEST_P(GeoRecordReading, LeavesAWholeRecordOrNoneOfDamagedBytes) {
    recordtest::ExpectWholeRecordOrNone(GetParam(), 20261219);
}

INSTANTIATE_TEST_SUITE_P(Records, GeoRecordReading, ::testing::ValuesIn(GeoReaderCases()),
                         [](const auto& info) { return info.param.name; });

// Payloads that are long enough but damaged or outside a limit: each is refused and leaves the
// empty record.
std::vector<ReaderCase> GeoDamagedCases() {
    const std::string noUpload = "'' size 0 bytes 0 flag 0 header 1/0";
    const std::string noAnswer = "'' size 0 bytes 0 status 0";
    return {
        ItemListCase("MapPictureAnnouncingFourItems", 686, GeoItemKind::MapPicture,
                     ItemList(4, 104, 4), kNoItems),
        ItemListCase("PlacesAnnouncing625Items", 676, GeoItemKind::Places, ItemList(625, 96, 625),
                     kNoItems),
        ItemListCase("PlacesOfNegativeCount", 676, GeoItemKind::Places, ItemList(-1, 96, 1),
                     kNoItems),
        ItemListCase("LocationAsPlaces", 678, GeoItemKind::Places, ItemList(1, 96, 1), kNoItems),
        ItemListCase("PlacesAsMapPicture", 676, GeoItemKind::MapPicture, ItemList(1, 104, 1),
                     kNoItems),
        ItemListCase("MapPictureWithPlaceSizedItems", 686, GeoItemKind::MapPicture,
                     ItemList(2, 96, 2), kNoItems),
        PictureCase<PictureUpload>("UploadNameOf101Characters",
                                   ByteWriter().Text(std::string(101, 'n')).U8(0).I32(0).bytes,
                                   noUpload),
        PictureCase<PictureUpload>("UploadShorterThanItsSize",
                                   ByteWriter().Text("Smith").U8(1).I32(50).I32(0).bytes, noUpload),
        PictureCase<PictureAnswer>("AnswerNameOf101Characters",
                                   ByteWriter().Text(std::string(101, 'n')).I32(0).I32(0).bytes,
                                   noAnswer),
        PictureCase<PictureAnswer>("AnswerShorterThanItsSize",
                                   ByteWriter().Text("Smith").I32(0).I32(9).I32(0).bytes, noAnswer),
        {"AnswerOfAnotherSubType", 701, ByteWriter().Text("Smith").I32(0).I32(0).bytes,
         [](SocketsMessage& m, std::string& d) {
             PictureAnswer r;
             const bool read = r.FromMessage(m);
             d = DescribeGeo(r);
             return read;
         },
         noAnswer},
        {"UploadOfAnotherSubType", 703, ByteWriter().Text("Smith").U8(0).I32(0).bytes,
         [](SocketsMessage& m, std::string& d) {
             PictureUpload r;
             const bool read = r.FromMessage(m);
             d = DescribeGeo(r);
             return read;
         },
         noUpload},
    };
}

class GeoRecordDamage : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(GeoRecordDamage, RefusesTheRecordAndKeepsNothing) {
    const ReaderCase& c = GetParam();
    SocketsMessage message = Routed(c.subType, c.bytes);
    std::string description;
    EXPECT_FALSE(c.read(message, description));
    EXPECT_EQ(description, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Records, GeoRecordDamage, ::testing::ValuesIn(GeoDamagedCases()),
                         [](const auto& info) { return info.param.name; });

// ---- Picture caps ----

TEST(PictureAnswer, ReadsAtMost32768BytesOfALargerPicture) {
    SocketsMessage message = Routed(
        703, ByteWriter().Text("Smith").I32(1).I32(40000).Append(PictureBytesOf(40000)).bytes);
    PictureAnswer answer;
    ASSERT_TRUE(answer.FromMessage(message));
    EXPECT_EQ(answer.pictureSize, 32768);
    ASSERT_EQ(answer.pictureBytes.size(), 32768u);
    EXPECT_EQ(answer.pictureBytes.back(), static_cast<std::uint8_t>(32767 * 7));
    // The rest of the picture stays unread.
    EXPECT_EQ(message.GetStream().Available(), 40000 - 32768);
}

TEST(PictureUpload, ReadsAtMost524288BytesOfALargerPicture) {
    SocketsMessage message = Routed(
        701, ByteWriter().Text("Smith").U8(1).I32(524289).Append(PictureBytesOf(524289)).bytes);
    PictureUpload upload;
    ASSERT_TRUE(upload.FromMessage(message));
    EXPECT_EQ(upload.pictureSize, 524288);
    EXPECT_EQ(upload.pictureBytes.size(), 524288u);
    EXPECT_EQ(message.GetStream().Available(), 1);
}

TEST(PictureUpload, TakesTheSendersHeaderWords) {
    SocketsMessage message = Routed(701, ByteWriter().Text("Smith").U8(0).I32(0).bytes);
    message.userId = 4711;
    message.value = 3;
    PictureUpload upload;
    ASSERT_TRUE(upload.FromMessage(message));
    EXPECT_EQ(upload.userId, 4711);
    EXPECT_EQ(upload.value, 3);
}

} // namespace
