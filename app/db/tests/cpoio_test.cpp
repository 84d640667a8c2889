// Position files on real files: the 34-byte record, the compressed board and the tree lookup.
#include "app/db/keys/cpoio.h"

#include "app/chess/board.h"
#include "app/db/files/filestatus.h"
#include "app/db/tests/testfiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

namespace {

// A nibble-form board of the 64 piece codes.
CpoNode NodeOf(const std::uint8_t* squares, std::int32_t value, std::uint8_t side = 0) {
    CpoNode node;
    PackNibbles(squares, node.board);
    node.value = value;
    node.side = side;
    return node;
}

// A board with the two kings on the given squares.
std::vector<std::uint8_t> Kings(int white, int black) {
    std::vector<std::uint8_t> squares(64, 0);
    squares[std::size_t(white)] = Piece::kKing;
    squares[std::size_t(black)] = Piece::kKing | Piece::kBlack;
    return squares;
}

std::vector<std::uint8_t> StartBoard() {
    std::vector<std::uint8_t> squares(64, 0);
    const std::uint8_t back[8] = {Piece::kRook, Piece::kKnight, Piece::kBishop, Piece::kQueen,
                                  Piece::kKing, Piece::kBishop, Piece::kKnight, Piece::kRook};
    for (int file = 0; file < 8; ++file) {
        squares[std::size_t(MakeSquare(file, 0))] = back[file];
        squares[std::size_t(MakeSquare(file, 1))] = Piece::kPawn;
        squares[std::size_t(MakeSquare(file, 6))] = Piece::kPawn | Piece::kBlack;
        squares[std::size_t(MakeSquare(file, 7))] = back[file] | Piece::kBlack;
    }
    return squares;
}

class CpoIOTest : public ::testing::Test {
protected:
    ScratchDir dir;
    SString db = dir.SPath("openings.rzh");
    std::string file = dir.Path("openings.cpo");
};

TEST(CpoNodeTest, RecordLayoutIsByteExact) {
    const auto kings = Kings(0, 63);
    CpoNode node = NodeOf(kings.data(), 0x010000, 1);
    node.left = 0x000203;
    node.right = 5;
    std::uint8_t bytes[kPositionRecordSize];
    ASSERT_TRUE(EncodeCpoNode(node, bytes));
    const std::uint8_t expected[kPositionRecordSize] = {
        1, 0, 2, 3, 0, 0, 5, 1, 0, 0,
        // a1: 1 + 0001, then 62 empty squares, h8: 1 + 1001
        0x88, 0, 0, 0, 0, 0, 0, 0, 0x19};
    EXPECT_EQ(0, std::memcmp(bytes, expected, kPositionRecordSize));

    CpoNode decoded;
    ASSERT_TRUE(DecodeCpoNode(bytes, decoded));
    EXPECT_EQ(decoded.left, node.left);
    EXPECT_EQ(decoded.right, 5);
    EXPECT_EQ(decoded.value, 0x010000);
    EXPECT_EQ(decoded.side, 1);
    EXPECT_EQ(0, std::memcmp(decoded.board, node.board, kNibbleBoardSize));
}

TEST(CpoNodeTest, EmptyBoardIsZeroAndStartPositionFillsAllBits) {
    std::uint8_t bytes[kPositionRecordSize];
    ASSERT_TRUE(EncodeCpoNode(CpoNode(), bytes));
    for (int i = 10; i < kPositionRecordSize; ++i)
        EXPECT_EQ(bytes[i], 0) << i;

    const auto start = StartBoard();
    ASSERT_TRUE(EncodeCpoNode(NodeOf(start.data(), 0), bytes));
    // a1 rook (1 0101), a2 pawn (1 0110), four empty squares, a7 pawn (1 1110), a8 rook (1 1101):
    // 1010 1101 1000 0011 1101 1101 ...; the last bits are those of h8's rook.
    EXPECT_EQ(bytes[10], 0xAD);
    EXPECT_EQ(bytes[11], 0x83);
    EXPECT_EQ(bytes[12], 0xDD);
    EXPECT_EQ(bytes[33] & 0x1F, 0x1D);
    CpoNode decoded;
    ASSERT_TRUE(DecodeCpoNode(bytes, decoded));
    std::vector<std::uint8_t> back(64);
    UnpackNibbles(decoded.board, back.data());
    EXPECT_EQ(back, start);

    // A stream that needs more than 24 bytes is refused.
    std::memset(bytes + 10, 0xFF, kBitBoardSize);
    EXPECT_FALSE(DecodeCpoNode(bytes, decoded));
}

TEST_F(CpoIOTest, NewFileIsHeaderAndEmptyRoot) {
    {
        FileCpo positions(db, 8);
        EXPECT_EQ(positions.GetStatus(), EC_CREATED);
        std::int32_t depth = 0;
        EXPECT_EQ(positions.GetDepth(&depth), 0);
        EXPECT_EQ(depth, kDefaultPositionDepth);
    }
    std::vector<std::uint8_t> expected(68, 0);
    expected[3] = 4;
    expected[9] = 2;
    EXPECT_EQ(ReadAll(file), expected);
    EXPECT_STREQ(PositionFileExtension(256).GetStr(), "ckb");
    EXPECT_STREQ(PositionFileExtension(4096).GetStr(), "cod");
    EXPECT_STREQ(PositionFileExtension(4).GetStr(), "cpo");
}

TEST_F(CpoIOTest, TreeLookupFollowsBoardsAndSides) {
    const auto middle = Kings(20, 40);
    const auto smaller = Kings(30, 40); // the king's later square makes the nibble form smaller
    const auto larger = Kings(10, 40);
    const auto unknown = Kings(25, 41);
    ASSERT_LT(ComparePackedBoards(NodeOf(smaller.data(), 0).board, NodeOf(middle.data(), 0).board),
              0);
    ASSERT_GT(ComparePackedBoards(NodeOf(larger.data(), 0).board, NodeOf(middle.data(), 0).board),
              0);
    {
        FileCpo positions(db, 8);
        CpoNode root = NodeOf(middle.data(), 11);
        root.left = 2;
        root.right = 3;
        ASSERT_EQ(positions.WriteNode(1, root), kPositionRecordOk);
        ASSERT_EQ(positions.WriteNode(2, NodeOf(smaller.data(), 12, 1)), kPositionRecordOk);
        ASSERT_EQ(positions.WriteNode(3, NodeOf(larger.data(), 13)), kPositionRecordOk);
    }
    CpoIO positions(db, false, 0, 8);
    std::int32_t record = -1;
    std::int32_t comparison = -1;
    ASSERT_EQ(positions.FindPosition(middle.data(), 0, &record, &comparison), 0);
    EXPECT_EQ(record, 1);
    EXPECT_EQ(comparison, 0);
    ASSERT_EQ(positions.FindPosition(larger.data(), 1, &record, &comparison), 0);
    EXPECT_EQ(record, 3);
    EXPECT_EQ(comparison, 0);
    std::int32_t value = 0;
    ASSERT_EQ(positions.GetEntryRef(record, &value), 0);
    EXPECT_EQ(value, 13);

    // Node 2 stands for one side only: side 2 ignores it, side 0 (code 1) matches it, side 1
    // (code 2) is passed to the right and finds nothing.
    struct Case {
        std::int32_t side;
        std::int32_t comparison;
    };
    for (const Case& c : {Case{2, 0}, Case{0, 0}, Case{1, 1}}) {
        ASSERT_EQ(positions.FindPosition(smaller.data(), c.side, &record, &comparison), 0);
        EXPECT_EQ(record, 2) << c.side;
        EXPECT_EQ(comparison, c.comparison) << c.side;
    }
    ASSERT_EQ(positions.FindPosition(unknown.data(), 2, &record, &comparison), 0);
    EXPECT_NE(comparison, 0);
    EXPECT_NE(record, 0);
}

TEST_F(CpoIOTest, CachedNodesAreReturnedFromTheCache) {
    FileCpo positions(db, 8);
    EXPECT_GE(positions.GetCachedCount(), CpoIO::kFirstBlock);
    CpoNode buffer;
    const CpoNode* root = positions.ReadNodeRef(1, buffer);
    ASSERT_NE(root, nullptr);
    EXPECT_NE(root, &buffer);
    EXPECT_EQ(positions.ReadNodeRef(1, buffer), root);

    CpoIO uncached(db, false, 0, 8);
    EXPECT_EQ(uncached.GetCachedCount(), -1);
    EXPECT_EQ(uncached.ReadNodeRef(1, buffer), &buffer);
    EXPECT_EQ(uncached.ReadNodeRef(2, buffer), nullptr);
}

TEST_F(CpoIOTest, DamagedFilesFailCleanly) {
    { FileCpo positions(db, 8); }
    const auto bytes = ReadAll(file);

    // Only the header: the root cannot be read.
    WriteAll(file, std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 34));
    {
        FileCpo positions(db, 8);
        EXPECT_EQ(positions.GetStatus(), EC_OK);
        std::int32_t record = -1;
        std::int32_t comparison = 0;
        EXPECT_EQ(positions.FindPosition(Kings(0, 63).data(), 2, &record, &comparison), -1);
        EXPECT_EQ(record, 0);
    }

    // Less than a header: the file is not usable.
    WriteAll(file, std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 20));
    {
        CpoIO positions(db, false, 2, 8);
        EXPECT_EQ(positions.GetStatus(), EC_BAD_PROLOG);
        std::int32_t depth = 0;
        EXPECT_EQ(positions.GetDepth(&depth), -1);
    }

    // A root that is its own right child ends the search instead of looping.
    auto looped = bytes;
    looped[34 + 6] = 1;
    WriteAll(file, looped);
    {
        FileCpo positions(db, 8);
        std::int32_t record = -1;
        std::int32_t comparison = 0;
        EXPECT_EQ(positions.FindPosition(Kings(0, 63).data(), 2, &record, &comparison), -1);
        EXPECT_EQ(record, 0);
    }

    std::filesystem::remove(file);
    CpoIO missing(db, false, 2, 8);
    EXPECT_EQ(missing.GetStatus(), EC_MISSING);
}

// A write-back cache holds the records up to its size, written when it is released; the first
// record beyond it is written at once. Both reach the file.
TEST_F(CpoIOTest, AWriteBackCacheWritesItsLastRecordAndTheFirstBeyondIt) {
    { FileCpo created(db, 8); }
    const auto kings = Kings(20, 40);
    {
        CpoIO positions(db, false, 1, 8);
        const std::int32_t cached = positions.GetCachedCount();
        ASSERT_EQ(cached, 2 + CpoIO::kFirstBlock); // the two records and a first block more
        ASSERT_EQ(positions.WriteNode(cached - 1, NodeOf(kings.data(), 21)), kPositionRecordOk);
        ASSERT_EQ(positions.WriteNode(cached, NodeOf(kings.data(), 22)), kPositionRecordOk);
    }
    CpoIO positions(db, false, 0, 8);
    std::int32_t value = 0;
    ASSERT_EQ(positions.GetEntryRef(2 + CpoIO::kFirstBlock - 1, &value), 0);
    EXPECT_EQ(value, 21);
    ASSERT_EQ(positions.GetEntryRef(2 + CpoIO::kFirstBlock, &value), 0);
    EXPECT_EQ(value, 22);
}

// Node numbers are 24-bit: the last one is written and read back, one past it and a negative
// one are refused without touching the file.
TEST_F(CpoIOTest, NodeNumbersBeyondTwentyFourBitsAreRefused) {
    constexpr std::int32_t kLastNode = 0xFFFFFF;
    const auto kings = Kings(20, 40);
    CpoIO positions(db, true, 0, 8);
    CpoNode buffer;
    for (const std::int32_t n : {-1, kLastNode + 1}) {
        EXPECT_EQ(positions.WriteNode(n, NodeOf(kings.data(), 5)), -1) << n;
        EXPECT_EQ(positions.ReadNodeRef(n, buffer), nullptr) << n;
    }
    EXPECT_EQ(std::filesystem::file_size(file), 2u * kPositionRecordSize);
    ASSERT_EQ(positions.WriteNode(kLastNode, NodeOf(kings.data(), 5)), kPositionRecordOk);
    std::int32_t value = 0;
    ASSERT_EQ(positions.GetEntryRef(kLastNode, &value), 0);
    EXPECT_EQ(value, 5);
    EXPECT_EQ(std::filesystem::file_size(file),
              std::uintmax_t{kLastNode + 1} * kPositionRecordSize);
}

} // namespace
