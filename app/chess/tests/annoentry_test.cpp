/*
 * Checks how annotation entries are read from stored records and written back, and what is
 * refused. Record builds bytes by hand and Stored returns what an entry writes, so a round trip is
 * a comparison of the two. FromStored returns 0 for an accepted record and 1 for a refused one;
 * ToStored returns the number of bytes written, 0 for none.
 */
#include "app/chess/annoentry.h"

#include "app/chess/annorec.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// A stored record: head (move index, type, length) and payload.
Bytes Record(std::uint32_t move, std::uint8_t type, const Bytes& payload, int lengthOverride = -1) {
    // The numbers are big-endian: Record(9, 2, {0, 53, 'a', 'b'}) gives 0, 0, 9, 2, 0, 10, then
    // the four payload bytes.
    Bytes bytes{static_cast<std::uint8_t>(move >> 16), static_cast<std::uint8_t>(move >> 8),
                static_cast<std::uint8_t>(move), type};
    // The length counts the six head bytes too. An override puts a false length in the head while
    // the payload stays as given.
    const std::size_t length =
        lengthOverride >= 0 ? static_cast<std::size_t>(lengthOverride) : payload.size() + 6;
    bytes.push_back(static_cast<std::uint8_t>(length >> 8));
    bytes.push_back(static_cast<std::uint8_t>(length));
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    return bytes;
}

// Writes an entry with the move index; the stored record, empty when nothing was written.
Bytes Stored(const AnnoEntry& entry, std::uint32_t move = 0) {
    // One byte more than the largest 16-bit count, so the buffer's size is not what limits an
    // entry here.
    Bytes buffer(0x10000);
    const std::uint16_t n = entry.ToStored(buffer, move);
    buffer.resize(n);
    return buffer;
}

TEST(AnnoEntry, TextRecordConvertsLanguageCodes) {
    AnnoEntry entry;
    ASSERT_EQ(entry.FromStored(Record(9, 2, {0, 53, 'a', 'b'})), 0);
    EXPECT_EQ(entry.type, 2);
    EXPECT_EQ(entry.value, 1);
    EXPECT_STREQ(entry.text->GetStr(), "ab");
    // Language byte 53 became value 1 and is written as 53 again; the move index comes from the
    // ToStored argument, not from the record read.
    EXPECT_EQ(Stored(entry, 5), Record(5, 2, {0, 53, 'a', 'b'}));

    AnnoEntry unknown;
    ASSERT_EQ(unknown.FromStored(Record(0, 2, {0, 200})), 0);
    EXPECT_EQ(unknown.value, 17);
    AnnoEntry key12;
    key12.type = 2;
    key12.value = 12;
    key12.text = SString("x");
    // Value 12 does not survive a round trip: it is stored as language byte 0, at offset 7 after
    // the head and one payload byte, and 0 reads back as 7.
    const Bytes stored = Stored(key12);
    EXPECT_EQ(stored[7], 0);
    AnnoEntry back;
    ASSERT_EQ(back.FromStored(stored), 0);
    EXPECT_EQ(back.value, 7);

    AnnoEntry group;
    ASSERT_EQ(group.FromStored(Record(0, 32, {1, 42, 'g'})), 0);
    EXPECT_EQ(group.value, 0x10000);
    AnnoEntry before;
    ASSERT_EQ(before.FromStored(Record(0, 130, {0, 0, 'p'})), 0);
    EXPECT_EQ(before.type, 130);
    EXPECT_EQ(before.value, 7);
    AnnoEntry tooShort;
    // A text payload needs its two leading bytes even when the text is empty.
    EXPECT_EQ(tooShort.FromStored(Record(0, 2, {0})), 1);
}

TEST(AnnoEntry, RecordsRoundTripByteExactly) {
    const Bytes periods(33, 7);
    const Bytes cases[] = {
        Record(3, 3, {5, 1}),
        Record(3, 3, {5, 1, 9}),
        Record(3, 4, {4, 1, 8, 64}),
        Record(3, 5, {2, 34, 36}),
        Record(3, 6, {}),
        Record(3, 7, {0, 0, 0, 0}),
        Record(3, 8, {0, 1, 2, 3}),
        Record(3, 9, {1, 0, 1, 2, 0, 9}),
        Record(3, 16, {'a', '.', 'w'}),
        Record(3, 17, {'p'}),
        Record(3, 18, {'v'}),
        Record(3, 19, {1, 2, 3, 4}),
        Record(3, 20, {9}),
        Record(3, 21, {1, 2, 3}),
        Record(3, 22, {0, 0, 1, 0}),
        Record(3, 23, {0, 0, 0, 0}),
        Record(3, 24, {4}),
        Record(3, 33, {125, 0, 0, 0, 12, 0}),
        Record(3, 34, {0, 0, 0x80, 1}),
        Record(3, 35, {0, 0, 0, 2}),
        Record(3, 36, periods),
        Record(3, 37, {0, 0, 0, 0}),
        Record(3, 11, {1, 2, 3}),
        Record(3, 0x8B, {1}),
        Record(3, 25, {}),
        Record(3, 1, {0, 0, 0, 0, 0, 0, 0, 0}),
    };
    for (const Bytes& record : cases) {
        AnnoEntry entry;
        ASSERT_EQ(entry.FromStored(record), 0) << int(record[3]);
        EXPECT_EQ(Stored(entry, 3), record) << int(record[3]);
    }
    // The four extra bytes are a big-endian number: 0, 80, 0, 0 is 0x00500000, which equals 80 <<
    // 16.
    Bytes withPercent = periods;
    withPercent.insert(withPercent.end(), {0, 80, 0, 0});
    AnnoEntry control;
    ASSERT_EQ(control.FromStored(Record(0, 36, withPercent)), 0);
    EXPECT_EQ(control.value, 80 << 16);
    EXPECT_EQ(Stored(control), Record(0, 36, withPercent));
}

TEST(AnnoEntry, RefusesRecordsOutsideTheirBounds) {
    const Bytes refused[] = {
        Record(0, 3, {1, 2, 3, 4}),    // symbols of length 10
        Record(0, 6, {0}),             // diagram of length 7
        Record(0, 7, {0, 0, 0}),       // time shorter than 10
        Record(0, 20, {1, 2}),         // pawn structure not 7
        Record(0, 0x83, {1}),          // symbols with bit 7
        Record(0, 36, Bytes(20, 0)),   // time control too short for its periods
        Record(0, 2, {0, 0, 'a'}, 50), // length beyond the bytes given
        Record(0, 2, {}, 3),           // length below the head
        Bytes{0, 0, 0, 2},             // shorter than a head
    };
    for (const Bytes& record : refused) {
        AnnoEntry entry;
        EXPECT_EQ(entry.FromStored(record), 1) << int(record.size() > 3 ? record[3] : 0);
        // A refused record must leave no half-read content in the entry.
        EXPECT_FALSE(entry.text);
        EXPECT_FALSE(entry.object);
    }
    AnnoEntry diagram;
    EXPECT_EQ(diagram.FromStored(Record(0, 6, {})), 0);
    EXPECT_EQ(diagram.type, 6);
    EXPECT_FALSE(diagram.text);
}

TEST(AnnoEntry, UnknownTypesKeepTheirWholeRecordUpToAnyLength) {
    // 400 payload bytes make a length of 406, or 0x0196, so both bytes of the length word matter.
    const Bytes big = Record(4, 11, Bytes(400, 0x5A));
    AnnoEntry entry;
    ASSERT_EQ(entry.FromStored(big), 0);
    // The entry's type becomes 127, and the real type, 11, survives only inside the kept record,
    // from where it is written back.
    EXPECT_EQ(entry.type, 127);
    EXPECT_EQ(entry.text->Len(), big.size());
    const Bytes written = Stored(entry, 8);
    ASSERT_EQ(written.size(), big.size()); // the whole record, so its length word stays true
    EXPECT_EQ(written[2], 8);              // the current move index
    EXPECT_EQ(written[3], 11);
    EXPECT_TRUE(std::equal(big.begin() + 3, big.end(), written.begin() + 3));
}

TEST(AnnoEntry, WritingConditionsAndLimits) {
    const auto written = [](std::uint16_t type, std::int32_t value) {
        AnnoEntry entry;
        entry.type = type;
        entry.value = value;
        return Stored(entry).size();
    };
    // A zero value suppresses types 8, 34 and 35, but types 7 and 37 still write it as four bytes
    // after the head, 10 in all.
    EXPECT_EQ(written(8, 0), 0u);
    EXPECT_EQ(written(34, 0), 0u);
    EXPECT_EQ(written(35, 0), 0u);
    EXPECT_EQ(written(7, 0), 10u);
    EXPECT_EQ(written(37, 0), 10u);
    EXPECT_EQ(written(3, 0), 0u);
    EXPECT_EQ(written(2, 7), 0u); // a text entry without text
    EXPECT_EQ(written(25, 0), 0u);

    AnnoEntry audio;
    audio.type = 16;
    audio.text = SString(std::string(300, 'x').c_str());
    // The 300 characters are cut to 254 behind the head.
    EXPECT_EQ(Stored(audio).size(), 6u + 254u);
    AnnoEntry text;
    text.type = 2;
    text.value = 7;
    text.text = SString(std::string(70000, 'y').c_str());
    // Head and two leading bytes make 8; the text is cut to 65520, for a total of 65528 that still
    // fits the 16-bit length.
    EXPECT_EQ(Stored(text).size(), 8u + 65520u);
    AnnoEntry arrows;
    arrows.type = 5;
    arrows.text = SString(std::string(66000, 'z').c_str());
    const std::size_t n = Stored(arrows).size();
    EXPECT_LT(n, 65535u);
    // Arrows take three bytes each, so the cut must fall between arrows and leave no partial one.
    EXPECT_EQ((n - 6) % 3, 0u);

    AnnoEntry control;
    control.type = 36;
    control.object = std::make_unique<StoredAnnoObject>(Bytes(33, 1));
    // 33 bytes and the head make 39. A nonzero value appends four more, giving 43.
    EXPECT_EQ(Stored(control).size(), 39u);
    control.value = 80 << 16;
    const Bytes with = Stored(control);
    ASSERT_EQ(with.size(), 43u);
    EXPECT_EQ(Bytes(with.end() - 4, with.end()), (Bytes{0, 80, 0, 0}));

    AnnoEntry small;
    small.type = 7;
    // One byte less than the 10 this entry needs; it is then not written at all.
    Bytes tiny(9);
    EXPECT_EQ(small.ToStored(tiny, 0), 0); // no room
}

TEST(AnnoRec, PrologAndNullHead) {
    AnnoProlog prolog;
    prolog.byteValue = 3;
    prolog.number24 = 0x010203;
    prolog.number32 = 0x0A0B0C0D;
    prolog.moveIndex = 0xFFFFFF;
    Bytes buffer(14);
    ASSERT_EQ(prolog.Write(buffer), 0);
    // Three bytes of move index, type 1, length 14, the single byte, then the 24-bit and 32-bit
    // numbers, high bytes first.
    EXPECT_EQ(buffer, (Bytes{0xFF, 0xFF, 0xFF, 1, 0, 14, 3, 1, 2, 3, 0x0A, 0x0B, 0x0C, 0x0D}));
    AnnoProlog back;
    ASSERT_EQ(back.Read(buffer), 0);
    EXPECT_EQ(back.number32, 0x0A0B0C0Du);
    // NullAnno takes just the head from the same bytes, so type and length can be learned before
    // the record's kind is known.
    NullAnno head;
    ASSERT_EQ(head.Read(buffer), 0);
    EXPECT_EQ(head.length, 14);
    EXPECT_EQ(head.type, 1);
}

} // namespace

namespace {

TEST(AnnoEntry, NoRecordReachesTheEndMarkLength) {
    AnnoEntry game;
    game.type = 19;
    // With the head this payload would reach exactly 0xFFFF, so nothing is written; one byte less
    // gives 0xFFFE, the longest record accepted.
    game.object = std::make_unique<StoredAnnoObject>(Bytes(0xFFFF - 6, 1));
    EXPECT_EQ(Stored(game).size(), 0u);
    game.object = std::make_unique<StoredAnnoObject>(Bytes(0xFFFF - 7, 1));
    EXPECT_EQ(Stored(game).size(), 0xFFFEu);
}

} // namespace

namespace {

// Random records of random lengths are read and written back without touching bytes outside
// the record; whatever is accepted writes a record no longer than a text limit allows.
TEST(AnnoEntry, RandomRecordsStayInsideTheirBytes) {
    // The fixed seed repeats the same records on each run, so a failure can be reproduced.
    std::uint32_t seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        // The low bits of such a generator repeat after short periods, so the upper half is used.
        return seed >> 16;
    };
    for (int round = 0; round < 3000; ++round) {
        Bytes record(next() % 64);
        for (std::uint8_t& b : record)
            b = static_cast<std::uint8_t>(next());
        // Purely random length words would rarely fit. About half of the records with a full head
        // get their true size or one or two less; sizes stay below 64, so the high byte is 0.
        if (record.size() >= 6 && next() % 2) {
            record[4] = 0;
            record[5] = static_cast<std::uint8_t>(record.size() - next() % 3);
        }
        AnnoEntry entry;
        if (entry.FromStored(record) == 0) {
            EXPECT_LE(Stored(entry).size(), 0xFFFEu);
        }
    }
}

} // namespace
