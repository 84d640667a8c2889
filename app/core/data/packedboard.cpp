/*
 * Converts a board of 64 bytes, one code per square, to and from two packed layouts. The nibble
 * layout has a fixed place for each square, while the bit layout is a stream in which a square's
 * position depends on the squares before it. That stream is therefore handled strictly from square
 * 0 to 63 by a small writer and reader that keep their own bit position.
 */
#include "app/core/data/packedboard.h"

#include <cstring>

namespace {

// Writes bits into a fixed byte array from the most significant bit of each byte on.
class BoardBitWriter {
public:
    explicit BoardBitWriter(std::uint8_t* bytes) : bytes_(bytes) {}

    void Put(int value, int width) {
        for (int bit = width - 1; bit >= 0; --bit) {
            // Bits are only ever set, never cleared, so the target must be zero beforehand;
            // CompressBoard sees to that.
            if ((value >> bit) & 1)
                bytes_[position_ >> 3] |= static_cast<std::uint8_t>(0x80 >> (position_ & 7));
            ++position_;
        }
    }

private:
    std::uint8_t* bytes_;
    int position_ = 0;
};

// Reads bits from a byte array of a known size; reading past its end is refused.
class BoardBitReader {
public:
    BoardBitReader(const std::uint8_t* bytes, int size) : bytes_(bytes), bitCount_(size * 8) {}

    bool Get(int width, int& value) {
        // Refused before anything is consumed, so value and position_ keep what they had.
        if (position_ + width > bitCount_)
            return false;
        value = 0;
        for (int i = 0; i < width; ++i) {
            value = (value << 1) | ((bytes_[position_ >> 3] >> (7 - (position_ & 7))) & 1);
            ++position_;
        }
        return true;
    }

private:
    const std::uint8_t* bytes_;
    int bitCount_;
    int position_ = 0;
};

} // namespace

void PackNibbles(const std::uint8_t* board, std::uint8_t* out) {
    for (int i = 0; i < kNibbleBoardSize; ++i) {
        // Codes 3 and 10 in squares 0 and 1 give the byte 0x3A.
        out[i] = static_cast<std::uint8_t>(((board[2 * i] & 15) << 4) | (board[2 * i + 1] & 15));
    }
}

void UnpackNibbles(const std::uint8_t* packed, std::uint8_t* board) {
    for (int i = 0; i < kNibbleBoardSize; ++i) {
        board[2 * i] = static_cast<std::uint8_t>(packed[i] >> 4);
        board[2 * i + 1] = static_cast<std::uint8_t>(packed[i] & 15);
    }
}

std::int16_t ComparePackedBoards(const std::uint8_t* a, const std::uint8_t* b) {
    for (int i = 0; i < kNibbleBoardSize; ++i) {
        if (a[i] != b[i])
            return static_cast<std::int16_t>(a[i] - b[i]);
    }
    return 0;
}

int CountPackedPieces(const std::uint8_t* board) {
    int pieces = 0;
    for (int square = 0; square < 64; ++square) {
        if (board[square] & 15)
            ++pieces;
    }
    return pieces;
}

bool CompressBoard(const std::uint8_t* board, std::uint8_t* out) {
    std::memset(out, 0, kBitBoardSize);
    // Each piece costs four bits beyond its marker, so 32 pieces fill the 192 bits exactly and a
    // 33rd would make the writer run past the array.
    if (CountPackedPieces(board) > kBitBoardMaxPieces)
        return false;
    BoardBitWriter writer(out);
    for (int square = 0; square < 64; ++square) {
        const int code = board[square] & 15;
        if (code == 0) {
            writer.Put(0, 1);
        } else {
            // Code 5 is written as 1 0101, an empty square as a single 0.
            writer.Put(1, 1);
            writer.Put(code, 4);
        }
    }
    return true;
}

bool DecompressBoard(const std::uint8_t* packed, std::uint8_t* board) {
    BoardBitReader reader(packed, kBitBoardSize);
    for (int square = 0; square < 64; ++square) {
        int occupied = 0;
        int code = 0;
        if (!reader.Get(1, occupied) || (occupied && !reader.Get(4, code))) {
            // Earlier squares may already be filled in. With 24 bytes of 0xFF, 38 squares use 190
            // bits and the code of the 39th no longer fits.
            std::memset(board, 0, 64);
            return false;
        }
        board[square] = static_cast<std::uint8_t>(code);
    }
    return true;
}
