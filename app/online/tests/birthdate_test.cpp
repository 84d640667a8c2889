// The birth date a player record sends: a record made from a room's client record (which never
// carries one) writes today's date, and a record read from the wire writes the date it read,
// a zero date too, byte for byte.
#include "app/core/dates/packeddate.h"
#include "app/online/clientdata.h"
#include "app/online/rzplayerdata.h"
#include "app/online/tests/recordbytes.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using onlinetest::Bytes;
using onlinetest::BytesOf;
using onlinetest::ByteWriter;

// The wire form of the record of "Orlanda" (rating 1500, connection word 0x0102) with the
// birth date's word.
Bytes OrlandaRecord(std::uint32_t birthDate) {
    ByteWriter bytes;
    // Name, password, hint, e-mail, note, info value, first and last name.
    bytes.Text("Orlanda").Text("").Text("").Text("").Text("").I32(0).Text("").Text("");
    // Player kind, rating, rank word, title, position (two floats and the nation).
    bytes.I32(0).I32(1500).I32(0).I32(0).I32(0).I32(0).I32(0);
    bytes.I32(static_cast<std::int32_t>(birthDate));
    // Finger text, installation id, rank bounds.
    bytes.Text("").I32(0).I32(0).I32(0).I32(0).I32(1).I32(5);
    // Ratings: the first word, two 16-bit words, eight words, no extension.
    bytes.I32(0).U16(0).U16(0);
    for (int k = 0; k < 8; ++k)
        bytes.I32(0);
    bytes.I32(0);
    bytes.U16(0x0102);
    // Conduct: eleven counters and an empty block; then the empty extension block.
    for (int k = 0; k < 11; ++k)
        bytes.U16(0);
    bytes.I32(0).I32(0);
    return bytes.bytes;
}

TEST(PlayerBirthDate, ARoomPlayersRecordWritesTodaysDate) {
    ChessClientData client;
    client.name = "Orlanda";
    client.rating = 1500;
    client.statusValue = 0x0102;
    RZPlayerData record(client);

    const std::uint32_t before = PackedDate().GetWord();
    DataBuffer out;
    ASSERT_TRUE(record.Write(out));
    const std::uint32_t after = PackedDate().GetWord();
    // The written date is the day of the write (either side of a midnight passing meanwhile).
    const Bytes written = BytesOf(out);
    EXPECT_TRUE(written == OrlandaRecord(before) || written == OrlandaRecord(after))
        << "today " << before;
}

TEST(PlayerBirthDate, ARecordReadFromTheWireWritesTheDateItRead) {
    PackedDate birthday;
    birthday.SetFields(3, 7, 1990);
    for (const std::uint32_t date : {birthday.GetWord(), 0u}) {
        const Bytes wire = OrlandaRecord(date);
        DataBuffer in = ByteWriter().Append(wire).Buffer();
        RZPlayerData record;
        ASSERT_TRUE(record.Read(in)) << date;
        EXPECT_EQ(record.birthDate.GetWord(), date);
        DataBuffer out;
        ASSERT_TRUE(record.Write(out));
        EXPECT_EQ(BytesOf(out), wire) << date;
    }
}

} // namespace
