/*
 * Turns chess positions into the byte keys a book files its records under, and back again, with
 * fixed bytes, independent hashes and round trips as the measure. A key opens with a byte that
 * carries its own length and flags, then holds the squares as a run of bits, file by file, with
 * the castling and en passant rights after them. There is a variant form and a side form, and a
 * key must be decoded by the function that matches its encoder. The last tests cover the
 * three-word file information and the size of a whole record, which is worked out from the key
 * length at its start.
 */
#include "app/books/positionfileinfo.h"
#include "app/books/positionkey.h"
#include "app/books/tests/booktesthelpers.h"
#include "app/chess/chess960position.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// Two lower-case digits a byte; part has room for those and the closing zero.
std::string Hex(const std::uint8_t* key, int length) {
    std::string text;
    char part[3];
    for (int i = 0; i < length; ++i) {
        std::snprintf(part, sizeof part, "%02x", key[i]);
        text += part;
    }
    return text;
}

TEST(PositionKeyTest, StartPositionVariantFormKeepsCastlingInTheLastByte) {
    auto start = booktest::StartPosition();
    std::uint8_t key[PositionKey::kMaxLength];
    // The first byte, 0x56, is 0x40 + 22: the length it carries is 22 and counts the first byte
    // itself.
    EncodeKeyWithVariant(*start, key);
    EXPECT_EQ(Hex(key, PositionKey::LengthOf(key)), "56b60f7960f3a60f58b078e0c1e1a60f5960f3b60f7f");
    EXPECT_TRUE(key[0] & PositionKey::kHasCastling);
    // The last byte is 0x7F, and its low four bits are the castling rights, here all four. The
    // side form below gives them a whole byte, 0x0F.
    EXPECT_EQ(key[21] & 15, 15);
}

TEST(PositionKeyTest, StartPositionSideFormIs23BytesWithCastlingByte) {
    auto start = booktest::StartPosition();
    std::uint8_t key[PositionKey::kMaxLength];
    EncodeKeyWithSide(*start, key);
    ASSERT_EQ(key[0], 0x57);
    EXPECT_EQ(key[22], 0x0F);
    EXPECT_EQ(Hex(key, 23), "575b07bcb079d307ac583c7060f0d307acb079db07b80f");

    // The board is emptied first, so each piece found afterwards must have come from the key.
    auto decoded = booktest::StartPosition();
    decoded->board.Clear();
    ASSERT_EQ(DecodeKeyWithSide(*decoded, key), 0);
    EXPECT_TRUE(decoded->IsEqualChess(*start));
    EXPECT_EQ(decoded->castlingRights, 15);
    EXPECT_EQ(decoded->enPassantFile, 0);
}

// Keys whose bucket hash keyhash.py (beside this test) computes from the T16/T64 sums.
struct HashCase {
    // Also the last part of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    const char* hex;
    std::uint32_t hash;
};

void PrintTo(const HashCase& c, std::ostream* out) {
    *out << c.name;
}

class KeyHashTest : public ::testing::TestWithParam<HashCase> {};

TEST_P(KeyHashTest, MatchesTheIndependentSums) {
    // Starts zeroed, so the bytes after the case's text have a known value.
    std::uint8_t key[PositionKey::kMaxLength] = {};
    const std::string hex = GetParam().hex;
    // Two digits make a byte: "57" becomes 87, which is 0x57.
    for (std::size_t i = 0; i < hex.size() / 2; ++i)
        key[i] = static_cast<std::uint8_t>(std::stoi(hex.substr(2 * i, 2), nullptr, 16));
    EXPECT_EQ(PositionKey::Hash(key), GetParam().hash);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyHashTest,
    ::testing::Values(
        HashCase{"StartVariantForm", "56b60f7960f3a60f58b078e0c1e1a60f5960f3b60f7f", 0xEB7ED3D7},
        HashCase{"StartSideForm", "575b07bcb079d307ac583c7060f0d307acb079db07b80f", 0x5C58850F},
        HashCase{"NineZeroBytes", "49000000000000000000", 0x3519F1C2},
        HashCase{"TenBytesEndingInOne", "4a00000000000000000001", 0x8F997F2E}),
    [](const auto& info) { return std::string(info.param.name); });

// Positions that must come back unchanged from their variant-form key.
struct RoundTripCase {
    const char* name;
    const char* fen;
    // 0 is classical chess, 1 giveaway and 2 Chess960; the decoded position must be created with
    // the same one.
    int variant;
};

void PrintTo(const RoundTripCase& c, std::ostream* out) {
    *out << c.name;
}

class KeyRoundTripTest : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(KeyRoundTripTest, DecodesToTheEncodedPosition) {
    auto position = booktest::FromFen(GetParam().fen, GetParam().variant);
    std::uint8_t key[PositionKey::kMaxLength];
    EncodeKeyWithVariant(*position, key);
    // The decoder writes over a full start position, so pieces or rights it failed to replace
    // would show up in the comparisons below.
    auto decoded = booktest::StartPosition(GetParam().variant);
    ASSERT_EQ(DecodeKeyWithVariant(*decoded, key), 0);
    EXPECT_TRUE(decoded->IsEqualChess(*position));
    EXPECT_EQ(decoded->castlingRights, position->castlingRights);
    EXPECT_EQ(decoded->enPassantFile, position->enPassantFile);
}

// NoRights has its king and rooks on their home squares without any castling right, so the rights
// must come from the key and cannot be inferred from the pieces.
INSTANTIATE_TEST_SUITE_P(
    Positions, KeyRoundTripTest,
    ::testing::Values(
        RoundTripCase{"Start", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 0},
        RoundTripCase{"EnPassantAndCastling",
                      "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3", 0},
        RoundTripCase{"EnPassantOnly", "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", 0},
        RoundTripCase{"NoRights", "4k3/8/8/8/8/8/8/R3K2R w - - 0 1", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PositionKeyTest, EmptyTrailingByteStaysOnlyInClassicalKeys) {
    // Two kings (12 bits), three pawns (9) and 59 empty squares: exactly 80 bits, no rights.
    auto classical = booktest::FromFen("4k3/8/8/8/8/8/PPP5/4K3 w - - 0 1", 0);
    std::uint8_t key[PositionKey::kMaxLength];
    EncodeKeyWithVariant(*classical, key);
    // 12 + 9 + 59 = 80 bits fill ten bytes after the first one exactly. The classical key still
    // gets a further byte, which is zero, while the giveaway key below ends at eleven.
    EXPECT_EQ(PositionKey::LengthOf(key), 1 + 10 + 1);
    EXPECT_EQ(key[11], 0);
    auto giveaway = booktest::FromFen("4k3/8/8/8/8/8/PPP5/4K3 w - - 0 1", 1);
    // With no rights left, nothing but the squares can add to the length of this key.
    giveaway->castlingRights = 0;
    EncodeKeyWithVariant(*giveaway, key);
    EXPECT_EQ(PositionKey::LengthOf(key), 1 + 10);
}

TEST(PositionKeyTest, Chess960KeyCarriesTheRookFiles) {
    auto position =
        booktest::FromFen("bqnb1rkr/pp3ppp/3ppn2/2p5/5P2/P2P4/NPP1P1PP/BQ1BNRKR w - - 0 9", 2);
    // Squares are file * 8 + rank, so 56 is h1 and 40 is f1; adding 7 gives h8 (63) and f8 (47),
    // where this position has its rooks.
    position->SetWhiteShortRookStart(7 * 8);
    position->SetWhiteLongRookStart(5 * 8);
    position->SetBlackShortRookStart(7 * 8 + 7);
    position->SetBlackLongRookStart(5 * 8 + 7);
    position->SetWhiteKingStart(position->whiteKingSquare);
    position->SetBlackKingStart(position->blackKingSquare);
    // The FEN grants no castling, so the rights are set by hand once the rook and king squares are
    // known.
    position->castlingRights = 15;
    std::uint8_t key[PositionKey::kMaxLength];
    EncodeKeyWithVariant(*position, key);
    EXPECT_TRUE(key[0] & PositionKey::kHasRookFiles);
    EXPECT_TRUE(key[0] & PositionKey::kHasCastling);
    auto decoded = booktest::StartPosition(2);
    ASSERT_EQ(DecodeKeyWithVariant(*decoded, key), 0);
    std::uint8_t a = 0, b = 0;
    EXPECT_EQ(decoded->GetWhiteShortRookStart(a), 56);
    EXPECT_EQ(decoded->GetWhiteLongRookStart(b), 40);
    EXPECT_EQ(decoded->GetBlackShortRookStart(a), 63);
    EXPECT_EQ(decoded->GetBlackLongRookStart(b), 47);
    EXPECT_TRUE(decoded->IsEqualChess(*position));
}

// A key whose length byte says less than its squares need (a damaged record) gives the squares
// its bytes hold and empty ones after: the bits past its length are never read.
TEST(PositionKeyTest, AKeyCutShortReadsNoBitPastItsLength) {
    const auto start = booktest::StartPosition();
    std::uint8_t key[PositionKey::kMaxLength] = {};
    EncodeKeyWithVariant(*start, key);
    // Makes sure that a length of 12 really cuts something off.
    ASSERT_GT(PositionKey::LengthOf(key), 12);
    // Only the length bits change, and the flags in the same byte stay as they were.
    key[0] = static_cast<std::uint8_t>((key[0] & ~PositionKey::kLengthMask) | 12);
    auto decoded = booktest::StartPosition();
    ASSERT_EQ(DecodeKeyWithVariant(*decoded, key), 0);
    int pieces = 0;
    for (int square = 0; square < 64; ++square) {
        if (decoded->board[square] == 0)
            continue;
        ++pieces;
        EXPECT_EQ(decoded->board[square], start->board[square]) << square;
    }
    // Without this, a decoder that returned an empty board would pass the loop above.
    EXPECT_GT(pieces, 0);
    for (int square = 56; square < 64; ++square)
        EXPECT_EQ(decoded->board[square], 0) << "the h-file lies past the cut: " << square;
}

TEST(PositionKeyTest, KeyOfEightBytesIsRefusedAndLeavesTheBoardEmpty) {
    // 0x48 gives a length of 8. The key is refused with 1, and the start position's pieces are
    // gone from the board as well.
    std::uint8_t key[PositionKey::kMaxLength] = {0x48, 0xFF, 0xFF};
    auto position = booktest::StartPosition();
    EXPECT_EQ(DecodeKeyWithVariant(*position, key), 1);
    for (int square = 0; square < 64; ++square)
        EXPECT_EQ(position->board[square], 0);
}

} // namespace

namespace {

TEST(PositionFileInfoTest, AZeroFirstWordGivesThreeZeroWords) {
    // As big-endian words these are 0, 256 and 6. The zero in front voids the other two, and the
    // 99 set beforehand must not survive either.
    const std::uint8_t bytes[12] = {0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 6};
    PositionFileInfo info;
    info.words[2] = 99;
    EXPECT_EQ(info.Read(bytes), 12);
    EXPECT_EQ(info.words[0], 0u);
    EXPECT_EQ(info.words[1], 0u);
    EXPECT_EQ(info.words[2], 0u);
    const std::uint8_t second[12] = {0, 0, 0, 12, 0, 0, 0, 0, 0, 0, 0, 6};
    info.Read(second);
    EXPECT_EQ(info.words[0], 12u);
    EXPECT_EQ(info.words[2], 0u) << "a zero second word leaves the flags 0";
    std::uint8_t written[12] = {};
    // 256 is written as 0, 0, 1, 0 in bytes 4 to 7, which puts the 1 at index 6; the 6 ends up in
    // the very last byte.
    info.words[1] = 256;
    info.words[2] = 6;
    EXPECT_EQ(info.Write(written), 12);
    EXPECT_EQ(written[6], 1);
    EXPECT_EQ(written[11], 6);
}

TEST(PositionFileInfoTest, EntrySizeIsKeyMoveListAndTheLayoutsFixedPart) {
    std::uint8_t entry[64] = {};
    entry[0] = 0x40 | 22; // a key of 22 bytes
    // The length byte counts itself and two bytes a move: 1 + 2 * 2 = 5. With the fixed part of 33
    // the record comes to 60 bytes.
    entry[22] = 5;        // two moves
    EXPECT_EQ(GetEntrySize(EntryWalker{}, entry), 22 + 5 + 33);
    EXPECT_EQ(ReadBigEndian16(entry + 21), 5);
}

} // namespace
