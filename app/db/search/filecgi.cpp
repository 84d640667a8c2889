/*
 * Keeps one fixed-size signature record per game and uses it to rule games out of a search.
 * Writing turns a game into a signature and stores it at game number times record size; the raised
 * count reaches the header when the destructor finds dirty set. Searching has PrepareSearch turn
 * the mask into query blocks and switches, which TestGame then compares with one record at a time.
 * The object holds a single query, so preparing must come before testing. A game that passes is
 * only a candidate, and one whose record cannot be read passes too.
 */
#include "app/db/search/filecgi.h"

#include "app/core/data/byteorder.h"
#include "app/core/feedback/feedbackobject.h"
#include "app/core/threads/critseclock.h"
#include "app/db/files/filestatus.h"
#include "app/db/files/sortedlongarr.h"
#include "app/db/search/gamesearchmask.h"

#include <algorithm>
#include <tuple>
#include <vector>

// File layout (big-endian header fields):
//   0  4  record count, record 0 included (games 1 .. count - 1 have records)
//   4  2  record version 0 to 3
//   6  2  record size: 36, 52, 96, 36 by version
//   8  .  rest of record 0: zero bytes
//   n x size: the record of game n, laid out as PositionSignature::ToRecord describes.

namespace {
constexpr std::int32_t kCacheSize = 62400;
constexpr std::uint32_t kLowerMark = 57200;
constexpr std::int32_t kRandomAccess = 1;
// Version 2 has the longest record, so a buffer of this size holds a record of whichever version
// the file has.
constexpr std::size_t kLargestRecord = 96;
// Room the candidate list starts with.
constexpr std::int32_t kCandidateRoom = 1000;
// Listed games between two progress reports (and cancel checks).
constexpr std::int32_t kProgressStep = 5000;
// Whole-database scans check the two-thirds rule after every this many games.
constexpr std::int32_t kRuleStep = 50000;
constexpr int kWhite = 0;
constexpr int kBlack = 1;
// Rank index of the square a pawn lands on when it captures en passant, by colour.
constexpr int kEnPassantRank[2] = {5, 2};

// Bit 0 stands for file a: 0x06 (files b and c) becomes 0x60 (files f and g).
std::uint8_t ReverseBits(std::uint8_t byte) {
    std::uint8_t reversed = 0;
    for (int bit = 0; bit < 8; ++bit)
        if ((byte >> bit) & 1)
            reversed |= static_cast<std::uint8_t>(0x80 >> bit);
    return reversed;
}

// White's values lie in the low four bits and black's in the high four, so exchanging the halves
// exchanges the sides: 0x25 becomes 0x52.
std::uint8_t SwapNibbles(std::uint8_t byte) {
    return static_cast<std::uint8_t>((byte << 4) | (byte >> 4));
}

// Rank r becomes rank 8 - r.
std::uint64_t FlipRanks(std::uint64_t set) {
    std::uint64_t flipped = 0;
    for (int rank = 0; rank < 8; ++rank)
        flipped |= std::uint64_t(SetByte(set, rank)) << (8 * (7 - rank));
    return flipped;
}

// File a becomes file h.
std::uint64_t MirrorFiles(std::uint64_t set) {
    std::uint64_t mirrored = 0;
    for (int rank = 0; rank < 8; ++rank)
        mirrored |= std::uint64_t(ReverseBits(SetByte(set, rank))) << (8 * rank);
    return mirrored;
}

// A search-mask bitboard (byte per file, bit per rank) as a signature set (byte per rank).
std::uint64_t SignatureSetOf(std::uint64_t bitboard) {
    std::uint64_t set = 0;
    // Square 12 is file 12 >> 3 = 1 and rank 12 & 7 = 4, which is b5, and lands on bit 4 * 8 + 1 =
    // 33.
    for (int square = 0; square < 64; ++square)
        if ((bitboard >> square) & 1)
            set |= std::uint64_t(1) << ((square & 7) * 8 + (square >> 3));
    return set;
}

// The signature as seen from the other side: white and black exchange places and ranks.
PositionSignature ReverseColours(const PositionSignature& s) {
    PositionSignature r = s;
    // The lowest and the third byte change places, the middle one stays: 0x112233 becomes
    // 0x332211.
    r.pawnLocks =
        (s.pawnLocks & 0xFF00FF00u) | ((s.pawnLocks & 0xFFu) << 16) | ((s.pawnLocks >> 16) & 0xFFu);
    r.pawnCounts = SwapNibbles(s.pawnCounts);
    r.fewerMarks = SwapNibbles(s.fewerMarks);
    r.noneMarks = SwapNibbles(s.noneMarks);
    // A white king on e1 (bit 4) turns into a black king on e8 (bit 60).
    for (int piece = 0; piece < SigBlack; ++piece) {
        r.squareSets[piece] = FlipRanks(s.squareSets[piece + SigBlack]);
        r.squareSets[piece + SigBlack] = FlipRanks(s.squareSets[piece]);
    }
    return r;
}

// The pawn-lock bits of one packed byte reversed between the two bits that keep their place.
std::uint32_t MirrorLockBits(std::uint32_t locks, int low, int high) {
    std::uint32_t mirrored = locks;
    for (int bit = low; bit <= high; ++bit) {
        // In the range 1 to 6, bit 2 goes to 1 + 6 - 2 = 5. The bit is read from locks and not
        // from mirrored, because the loop writes both ends of a pair and would otherwise read a
        // bit it has already replaced.
        const int target = low + high - bit;
        mirrored = (mirrored & ~(1u << target)) | (((locks >> bit) & 1u) << target);
    }
    return mirrored;
}

// The signature mirrored left to right.
PositionSignature MirrorSignature(const PositionSignature& s) {
    PositionSignature m = s;
    for (std::uint64_t& set : m.squareSets)
        set = MirrorFiles(set);
    // Bits 0, 7, 16 and 23 lie outside the three ranges and keep their places.
    m.pawnLocks = MirrorLockBits(MirrorLockBits(MirrorLockBits(s.pawnLocks, 1, 6), 8, 15), 17, 22);
    return m;
}

// The version-1 form: king bytes and two unions of pieces per colour.
CgiQueryBlock1 ToBlock1(const PositionSignature& s) {
    // Works from finished square sets, so a reversed or mirrored signature yields its king bytes
    // and unions without a transformation of their own. A union no longer tells its two kinds
    // apart: a query for a rook on d1 is also met by a queen there.
    CgiQueryBlock1 block;
    block.pawnLocks = s.pawnLocks;
    block.pawnCounts = s.pawnCounts;
    block.fewerMarks = s.fewerMarks;
    block.noneMarks = s.noneMarks;
    const auto& sets = s.squareSets;
    block.kingBytes = {RankBits(sets[SigKing]), RankBits(sets[SigKing + SigBlack]),
                       FileBits(sets[SigKing]), FileBits(sets[SigKing + SigBlack])};
    block.whitePawns = sets[SigPawn];
    block.blackPawns = sets[SigPawn + SigBlack];
    block.whiteQueenRook = sets[SigQueen] | sets[SigRook];
    block.blackQueenRook = sets[SigQueen + SigBlack] | sets[SigRook + SigBlack];
    block.whiteBishopKnight = sets[SigBishop] | sets[SigKnight];
    block.blackBishopKnight = sets[SigBishop + SigBlack] | sets[SigKnight + SigBlack];
    return block;
}

// The largest allowed numbers of one side's men.
struct MaterialLimits {
    int queens, rooks, bishops, knights, pawns, minors;
};

// Marks what a game must have shown at some point to reach material within the limits:
// pawn count of the last position, "no pieces", "fewer than two" and "none" marks.
void AddMaterialLimits(PositionSignature& m, const MaterialLimits& side, int colour) {
    // White's marks take bits 0 to 3, black's bits 4 to 7. Black limited to one rook, one bishop,
    // one minor piece in all, three pawns and no queen or knight adds 0x30 to pawnCounts, 0xF0 to
    // fewerMarks and 0x90 to noneMarks.
    const int shift = 4 * colour;
    auto mark = [shift](std::uint8_t& marks, int bit) {
        marks |= static_cast<std::uint8_t>(1u << (bit + shift));
    };
    // The count has three bits. A limit of 8 is cut to 7, as an 8 would set the "no pieces" bit
    // instead.
    m.pawnCounts |= static_cast<std::uint8_t>(std::clamp(side.pawns, 0, 7) << shift);
    // The second sum catches a joint limit of no minor pieces when the separate maxima for bishops
    // and knights are still above zero.
    if (side.queens + side.rooks + side.bishops + side.knights == 0 ||
        side.minors + side.queens + side.rooks == 0)
        m.pawnCounts |= static_cast<std::uint8_t>(8 << shift);
    // For the queen both marks mean none at all; a limit of one queen sets neither, while a limit
    // of one rook sets the "fewer" mark.
    if (side.queens < 1) {
        mark(m.fewerMarks, 0);
        mark(m.noneMarks, 0);
    }
    if (side.rooks < 2)
        mark(m.fewerMarks, 1);
    if (side.rooks == 0)
        mark(m.noneMarks, 1);
    // Bishops take bit 2 and knights bit 3. The joint limit binds each kind as well: with two
    // bishops allowed but one minor piece in all, a game must have had fewer than two bishops.
    const int minorKinds[2] = {side.bishops, side.knights};
    for (int i = 0; i < 2; ++i) {
        if (minorKinds[i] < 2 || side.minors < 2)
            mark(m.fewerMarks, 2 + i);
        if (minorKinds[i] == 0 || side.minors == 0)
            mark(m.noneMarks, 2 + i);
    }
}

// Sets square file x 8 + rank when both coordinates lie on the board.
bool SetStepSquare(PositionSignature& s, int piece, std::uint8_t file, std::uint8_t rank) {
    // The coordinates are unsigned, so one comparison each catches everything off the board. A
    // step that gives only a file or only a rank demands no square.
    if (file > 7 || rank > 7)
        return false;
    s.SetSquare(piece, file * 8 + rank);
    return true;
}

// A pawn taking a pawn on its en-passant rank may have taken it beside the target square.
bool MayBeEnPassant(const ManoeuvreStep& step) {
    // capturedPiece is one higher than the signature's piece index. When white plays e5xd6 en
    // passant the black pawn stands on d5, so asking for a black pawn on d6 would drop a fitting
    // game.
    return step.piece == SigPawn && step.capturedPiece == SigPawn + 1 &&
           step.toRank == kEnPassantRank[step.side];
}

// Clears the pawn-set bytes that records never store (white ranks 1, 2 and 8, black ranks 1,
// 7 and 8): a version-2 record reads them as empty, so a query that named them would drop
// games that do match.
void ClearUnstoredPawnRanks(PositionSignature& s) {
    // The masks keep bytes 2 to 6 for white and 1 to 5 for black, the same ones GetPawnSets fills
    // from the record; the two places must change together.
    s.squareSets[SigPawn] &= 0x00FFFFFFFFFF0000ull;
    s.squareSets[SigPawn + SigBlack] &= 0x0000FFFFFFFFFF00ull;
}

std::uint64_t GetSet(const std::uint8_t* bytes) {
    std::uint64_t set = 0;
    for (int rank = 0; rank < 8; ++rank)
        set |= std::uint64_t(bytes[rank]) << (8 * rank);
    return set;
}

// The pawn sets of a record: stored ranks from the record, the others filled with `fill`.
std::pair<std::uint64_t, std::uint64_t> GetPawnSets(const std::uint8_t* record, std::uint8_t fill) {
    // Record bytes 6 to 10 are white's ranks 3 to 7, bytes 11 to 15 black's ranks 2 to 6. Version
    // 1 fills the rest with 0xFF, so an unstored rank cannot fail a query; version 2 fills with 0
    // and depends on ClearUnstoredPawnRanks.
    std::uint8_t white[8], black[8];
    std::fill(white, white + 8, fill);
    std::fill(black, black + 8, fill);
    for (int i = 0; i < 5; ++i) {
        white[2 + i] = record[6 + i];
        black[1 + i] = record[11 + i];
    }
    return {GetSet(white), GetSet(black)};
}

// Every square asked for must be present, so an empty query is met by any record.
bool Covers(std::uint64_t record, std::uint64_t query) {
    return (record & query) == query;
}
// One common square is enough. An empty query has to pass explicitly, or each piece kind the query
// does not mention would reject the game.
bool Shares(std::uint64_t record, std::uint64_t query) {
    return query == 0 || (record & query) != 0;
}

// The last byte is widened to unsigned before the shift, since 0x80 or more shifted by 24 does not
// fit a signed int.
std::uint32_t KingWord(const std::array<std::uint8_t, 4>& bytes) {
    return bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (std::uint32_t(bytes[3]) << 24);
}

// The first `of` blocks to try by the switches: as given, reversed, mirrored, both.
template <typename Block, typename Test>
bool PassesAnyForm(const CgiSwitches& switches, const Block* blocks, Test test) {
    if (test(blocks[0]))
        return true;
    if (switches.coloursReversed && test(blocks[1]))
        return true;
    if (switches.mirrored && test(blocks[2]))
        return true;
    return switches.coloursReversed && switches.mirrored && test(blocks[3]);
}
} // namespace

FileCgi::FileCgi(const SString& databasePath, const SString& extension, bool create,
                 std::int32_t newVersion)
    : FileIO(databasePath, extension, create, kCacheSize, kLowerMark, kRandomAccess) {
    // The base class has already opened or created the file, and OpenOrCreate goes by its status.
    // The extension is compared in upper case, so "rzb" counts as native too.
    SString upper = extension;
    upper.ToUpper();
    native = upper.Compare("RZB", StringMaxLength) == 0;
    OpenOrCreate(newVersion);
}

FileCgi::~FileCgi() {
    // Until now the new count may exist only in memory. Without this write, which must come before
    // Close, the next opening would read the old count and ignore the records beyond it.
    if (dirty)
        WriteHeader();
    Close();
}

void FileCgi::OpenOrCreate(std::int32_t newVersion) {
    CritSecGuard guard(GetLock());
    if (GetStatus() == EC_OK) {
        errorState = static_cast<std::int16_t>(ReadHeader());
    } else if (GetStatus() == EC_CREATED && newVersion >= 0 && newVersion <= 3) {
        version = newVersion;
        recordSize = PositionSignature::kRecordSizes[newVersion];
        count = 1;
        // Record 0 is written whole as zeros first and the header fields over its start
        // afterwards; the other order would wipe the header.
        const std::vector<std::uint8_t> zeros(static_cast<std::size_t>(recordSize), 0);
        const bool written = Write(zeros.data(), 0, recordSize) == 0 && WriteHeader() == EC_OK;
        errorState = written ? 0 : 1;
    }
    // A count of 1 means that no game has a record. FindCandidates takes count - 1, which for an
    // unsigned count of 0 would wrap round to a huge number.
    if (errorState != 0)
        count = 1;
}

std::int32_t FileCgi::ReadHeader() {
    std::uint8_t bytes[kHeaderFields] = {};
    if (Read(bytes, 0, kHeaderFields) != 0)
        return EC_READ_FAILED;
    count = byteorder::GetBE32(bytes);
    version = static_cast<std::int16_t>(byteorder::GetBE16(bytes + 4));
    recordSize = static_cast<std::int16_t>(byteorder::GetBE16(bytes + 6));
    // The range check comes first because the version indexes the table of record sizes.
    if (version < 0 || version > 3 || recordSize != PositionSignature::kRecordSizes[version])
        return EC_CANNOT_OPEN;
    // A count of records the file does not hold would send every scan past its end.
    if (count < 1 ||
        static_cast<std::uint64_t>(count) * static_cast<std::uint64_t>(recordSize) > GetSize64())
        return EC_CANNOT_OPEN;
    return EC_OK;
}

std::int32_t FileCgi::WriteHeader() {
    std::uint8_t bytes[kHeaderFields] = {};
    byteorder::PutBE32(bytes, count);
    byteorder::PutBE16(bytes + 4, static_cast<std::uint16_t>(version));
    byteorder::PutBE16(bytes + 6, static_cast<std::uint16_t>(recordSize));
    if (Write(bytes, 0, kHeaderFields) != 0)
        return EC_WRITE_FAILED;
    dirty = false;
    return EC_OK;
}

std::int32_t FileCgi::WriteRecordAt(std::uint32_t n, const PositionSignature& signature) {
    std::uint8_t record[kLargestRecord] = {};
    // When the signature cannot be laid out as a record, nothing is written and count stays as it
    // was.
    if (!signature.ToRecord(version, native, record))
        return EC_BAD_PROLOG;
    // The product needs 64 bits: with 96-byte records, game 50,000,000 starts at byte
    // 4,800,000,000.
    const std::uint64_t position =
        static_cast<std::uint64_t>(n) * static_cast<std::uint64_t>(recordSize);
    if (Write64(record, position, recordSize) != 0)
        return EC_WRITE_FAILED;
    // Rewriting an earlier record leaves count alone. A record written at count raises it by one,
    // which is what ends the fill loop in AddGame.
    count = std::max(count, n + 1);
    dirty = true;
    return EC_OK;
}

std::int32_t FileCgi::AddGame(const RZGame& game, std::uint32_t target) {
    if (errorState != 0 || version < 0 || version > 3)
        return EC_BAD_PROLOG;
    const PositionSignature signature = PositionSignature::FromGame(game, native);
    // Record 0 is the header, so target 0 is free to mean "append after the last record".
    if (target == 0)
        return WriteRecordAt(count, signature);
    const PositionSignature blank = PositionSignature::Blank();
    // With count 5 and target 8, blanks go to records 5, 6 and 7, then the game to 8, and count
    // ends at 9. A target below count skips the loop and overwrites the old record.
    while (count < target) {
        if (const std::int32_t result = WriteRecordAt(count, blank); result != EC_OK)
            return result;
    }
    return WriteRecordAt(target, signature);
}

std::int32_t FileCgi::ReadRawRecord(std::uint32_t gameNumber, std::uint8_t* buffer) {
    const std::uint64_t position =
        static_cast<std::uint64_t>(gameNumber) * static_cast<std::uint64_t>(recordSize);
    // An unusable header's record size may be anything: the caller's buffer holds one record
    // of the file's version at most.
    if (errorState != 0 || recordSize <= 0 || Read64(buffer, position, recordSize) != 0)
        return EC_READ_FAILED;
    return EC_OK;
}

std::int32_t FileCgi::WriteRawRecords(std::uint32_t first, std::uint32_t number,
                                      const std::uint8_t* buffer) {
    if (errorState != 0 || recordSize <= 0)
        return EC_WRITE_FAILED;
    // The buffer holds records already in this file's version and size, one behind the other.
    // count and dirty move on with each record, so after a failure halfway those already written
    // still belong to the file.
    for (std::uint32_t i = 0; i < number; ++i) {
        const std::uint64_t position =
            static_cast<std::uint64_t>(first + i) * static_cast<std::uint64_t>(recordSize);
        if (Write64(buffer + static_cast<std::size_t>(i) * recordSize, position, recordSize) != 0)
            return EC_WRITE_FAILED;
        count = std::max(count, first + i + 1);
        dirty = true;
    }
    return EC_OK;
}

// Arguments beginning with r come from the record, those with q from the query; p is the pawn
// count byte, f the "fewer" marks, n the "none" marks. The total count mode is looked at first,
// then the difference mode, then the plain limits.
bool FileCgi::MaterialTest(std::uint8_t rp, std::uint8_t rf, std::uint8_t rn, std::uint8_t qp,
                           std::uint8_t qf, std::uint8_t qn) const {
    if (totalCountMode != 0) {
        // The fewest pieces besides the king that the marks allow one side: one queen unless its
        // mark is set, and two, one or none of each other kind. With rf 0x0F and rn 0x0D only a
        // single rook remains.
        auto men = [rf, rn](int shift) {
            int e = (rf & (1 << shift)) == 0 ? 1 : 0;
            for (int bit = 1; bit < 4; ++bit) {
                if ((rf & (1 << (bit + shift))) == 0)
                    e += 2;
                else if ((rn & (1 << (bit + shift))) == 0)
                    e += 1;
            }
            return e;
        };
        // Both sides' pawns and the two kings. An rp of 0x32 gives 2 + 3 + 2 = 7; if rf is 0,
        // white's pieces add 1 + 3 * 2 = 7, and 14 fails a limit of 10 before black's pieces are
        // counted.
        int e = (rp & 7) + ((rp >> 4) & 7) + 2;
        if (e > largestTotalCount)
            return false;
        // A side with the "no pieces" bit adds nothing to the minimum.
        if ((rp & 0x08) == 0)
            e += men(0);
        if (largestTotalCount < e)
            return false;
        if ((rp & 0x80) != 0)
            return true;
        return largestTotalCount >= e + men(4);
    }
    if (differenceMode != 0) {
        // Only the low half of the query is used. It is held against white's half of the record
        // and, for either colour, against black's half shifted down.
        if ((rf & qf & 7) == (qf & 7) && (rp & 7) <= (qp & 7))
            return true;
        return eitherColour == 1 && (((rf >> 4) & qf & 7) == (qf & 7)) &&
               ((rp >> 4) & 7) <= (qp & 7);
    }
    // Marks asked for must all be in the record, while pawn counts are upper limits. Black's count
    // is compared in place, as both sides of the comparison carry the same factor of 16. A "no
    // pieces" bit that only the record has does no harm.
    return (rf & qf) == qf && (rn & qn) == qn && (rp & 7) <= (qp & 7) &&
           (rp & 0x70) <= (qp & 0x70) && !((rp & 0x08) == 0 && (qp & 0x08) != 0) &&
           !((rp & 0x80) == 0 && (qp & 0x80) != 0);
}

bool FileCgi::TestVersion1(const std::uint8_t* r) const {
    CgiQueryBlock1 record;
    // Records store the 24 lock bits inverted. For other files they read as 0, which only a query
    // without locks passes; AddPatternQuery works out locks for native files alone.
    record.pawnLocks = native ? (~(r[0] | (r[1] << 8) | (r[2] << 16)) & 0xFFFFFFu) : 0;
    record.pawnCounts = r[3];
    record.fewerMarks = r[4];
    record.noneMarks = r[5];
    std::tie(record.whitePawns, record.blackPawns) = GetPawnSets(r, 0xFF);
    std::copy(r + 16, r + 20, record.kingBytes.begin());
    record.whiteQueenRook = GetSet(r + 20);
    record.blackQueenRook = GetSet(r + 28);
    record.whiteBishopKnight = GetSet(r + 36);
    record.blackBishopKnight = GetSet(r + 44);
    // The colour-reversed limits are tried in the plain mode only: the difference mode looks at
    // both colours itself, and the total does not depend on which side is which.
    if (switches.material &&
        !MaterialTest(r[3], r[4], r[5], query1[0].pawnCounts, query1[0].fewerMarks,
                      query1[0].noneMarks) &&
        !(eitherColour == 1 && differenceMode == 0 && totalCountMode == 0 &&
          MaterialTest(r[3], r[4], r[5], query1[1].pawnCounts, query1[1].fewerMarks,
                       query1[1].noneMarks)))
        return false;
    if (!switches.pattern && !switches.manoeuvre)
        return true;
    auto must = [&record](const CgiQueryBlock1& q) {
        return Covers(record.pawnLocks, q.pawnLocks) &&
               Covers(KingWord(record.kingBytes), KingWord(q.kingBytes)) &&
               Covers(record.whitePawns, q.whitePawns) && Covers(record.blackPawns, q.blackPawns) &&
               Covers(record.whiteQueenRook, q.whiteQueenRook) &&
               Covers(record.blackQueenRook, q.blackQueenRook) &&
               Covers(record.whiteBishopKnight, q.whiteBishopKnight) &&
               Covers(record.blackBishopKnight, q.blackBishopKnight);
    };
    // This part and the any-of part below are tried separately and may pass in different forms,
    // say one as given and the other mirrored. That can let a misfit through but does not drop a
    // game whose record meets both parts in one form.
    if (!PassesAnyForm(switches, query1.data(), must))
        return false;
    if (!switches.anyOf)
        return true;
    auto anyOf = [&record](const CgiQueryBlock1& q) {
        return Shares(record.whitePawns, q.whitePawns) && Shares(record.blackPawns, q.blackPawns) &&
               Shares(record.whiteQueenRook, q.whiteQueenRook) &&
               Shares(record.blackQueenRook, q.blackQueenRook) &&
               Shares(record.whiteBishopKnight, q.whiteBishopKnight) &&
               Shares(record.blackBishopKnight, q.blackBishopKnight) &&
               Shares(KingWord(record.kingBytes), KingWord(q.kingBytes));
    };
    return PassesAnyForm(switches, query1.data() + 4, anyOf);
}

bool FileCgi::TestVersion2(const std::uint8_t* r) const {
    PositionSignature record;
    record.pawnLocks = native ? (~(r[0] | (r[1] << 8) | (r[2] << 16)) & 0xFFFFFFu) : 0;
    record.pawnCounts = r[3];
    record.fewerMarks = r[4];
    record.noneMarks = r[5];
    std::tie(record.squareSets[SigPawn], record.squareSets[SigPawn + SigBlack]) = GetPawnSets(r, 0);
    // The white sets start at bytes 16, 32, 48, 64 and 80 in this order, each followed eight bytes
    // later by the black one, which fills the record up to byte 95.
    const int order[5] = {SigKing, SigQueen, SigKnight, SigBishop, SigRook};
    for (int i = 0; i < 5; ++i) {
        record.squareSets[order[i]] = GetSet(r + 16 + 16 * i);
        record.squareSets[order[i] + SigBlack] = GetSet(r + 24 + 16 * i);
    }
    if (switches.material &&
        !MaterialTest(r[3], r[4], r[5], query2[0].pawnCounts, query2[0].fewerMarks,
                      query2[0].noneMarks) &&
        !(eitherColour == 1 && differenceMode == 0 && totalCountMode == 0 &&
          MaterialTest(r[3], r[4], r[5], query2[1].pawnCounts, query2[1].fewerMarks,
                       query2[1].noneMarks)))
        return false;
    if (!switches.pattern && !switches.manoeuvre)
        return true;
    // Each kind has a set of its own here, so a queen does not stand in for a rook as in the
    // unions of version 1.
    auto must = [&record](const PositionSignature& q) {
        if (!Covers(record.pawnLocks, q.pawnLocks))
            return false;
        for (int piece = 1; piece < 15; ++piece)
            if (!Covers(record.squareSets[piece], q.squareSets[piece]))
                return false;
        return true;
    };
    if (!PassesAnyForm(switches, query2.data(), must))
        return false;
    if (!switches.anyOf)
        return true;
    auto anyOf = [&record](const PositionSignature& q) {
        for (int piece = 1; piece < 15; ++piece)
            if (!Shares(record.squareSets[piece], q.squareSets[piece]))
                return false;
        return true;
    };
    return PassesAnyForm(switches, query2.data() + 4, anyOf);
}

std::int32_t SearchBooster::PrepareSearch(const GameSearchMask& mask) {
    PositionSignature must;
    PositionSignature anyOf;
    // The Add methods only ever switch anyOf on, so a value left from the search before would make
    // the any-of test run needlessly.
    switches = CgiSwitches{};
    switches.coloursReversed = mask.position.coloursSwapped != 0 || mask.manoeuvre.colourSwap != 0;
    switches.mirrored = mask.position.filesMirrored != 0;
    switches.material = mask.materialOn != 0;
    switches.pattern = mask.positionOn != 0;
    switches.manoeuvre = mask.manoeuvreOn != 0;
    // Without a material criterion, 0x77 sets the pawn limit of both sides to the highest value
    // and leaves the "no pieces" bits clear.
    if (switches.material)
        AddMaterialQuery(mask.material, must);
    else
        must.pawnCounts = 0x77;
    if (switches.pattern)
        AddPatternQuery(mask.position, must, anyOf);
    if (switches.manoeuvre)
        AddManoeuvreQuery(mask.manoeuvre, must, anyOf);
    // Must come before the forms are built. Flipping takes white's ranks 3 to 7 onto black's 2 to
    // 6, so the reversed forms stay free of unstored ranks as well.
    ClearUnstoredPawnRanks(must);
    ClearUnstoredPawnRanks(anyOf);
    const PositionSignature* parts[2] = {&must, &anyOf};
    // Blocks 0 to 3 take the must part and 4 to 7 the any-of part, each as given, reversed,
    // mirrored and both. PassesAnyForm and the offset of 4 in the record tests rely on this order.
    for (int i = 0; i < 2; ++i) {
        const PositionSignature& given = *parts[i];
        query2[4 * i] = given;
        query2[4 * i + 1] = ReverseColours(given);
        query2[4 * i + 2] = MirrorSignature(given);
        query2[4 * i + 3] = ReverseColours(query2[4 * i + 2]);
    }
    std::transform(query2.begin(), query2.end(), query1.begin(), ToBlock1);
    return EC_OK;
}

void FileCgi::AddMaterialQuery(const MaterialCriterion& material, PositionSignature& must) {
    AddMaterialLimits(must,
                      {material.queensMaxA, material.rooksMaxA, material.bishopsMaxA,
                       material.knightsMaxA, material.pawnsMaxA, material.minorsMaxA},
                      kWhite);
    AddMaterialLimits(must,
                      {material.queensMaxB, material.rooksMaxB, material.bishopsMaxB,
                       material.knightsMaxB, material.pawnsMaxB, material.minorsMaxB},
                      kBlack);
    // MaterialTest reads these four fields directly. A search without material leaves the earlier
    // values standing, which has no effect because the test runs only under switches.material.
    eitherColour = material.eitherColour;
    differenceMode = material.differenceMode;
    totalCountMode = material.sumMode;
    largestTotalCount = static_cast<std::uint8_t>(material.piecesMaxA);
}

void FileCgi::AddPatternQuery(const PositionPattern& pattern, PositionSignature& must,
                              PositionSignature& anyOf) {
    const PositionPattern::Group& group = pattern.groups[0];
    for (int type = SigKing; type <= SigPawn; ++type) {
        must.squareSets[type] |= SignatureSetOf(group[PositionPattern::WhiteLookFor][type]);
        must.squareSets[type + SigBlack] |=
            SignatureSetOf(group[PositionPattern::BlackLookFor][type]);
        anyOf.squareSets[type] |= SignatureSetOf(group[PositionPattern::WhiteOr][type]);
        anyOf.squareSets[type + SigBlack] |= SignatureSetOf(group[PositionPattern::BlackOr][type]);
        if (group[PositionPattern::WhiteOr][type] != 0)
            switches.anyOf = true;
    }
    // Done while must still has its pawns on the home ranks; PrepareSearch clears those ranks only
    // after this method returns.
    if (native)
        must.UpdatePawnLocks();
}

void FileCgi::AddManoeuvreQuery(const ManoeuvreCriterion& manoeuvre, PositionSignature& must,
                                PositionSignature& anyOf) {
    const int steps = std::clamp<int>(manoeuvre.stepCount, 0, ManoeuvreCriterion::kMaxSteps);
    for (int i = 0; i < steps; ++i) {
        const ManoeuvreStep& step = manoeuvre.steps[static_cast<std::size_t>(i)];
        // A step that must not be played, or is played by either side, proves nothing.
        if (step.side > kBlack || step.negated != 0)
            continue;
        const int colour = step.side;
        // Both ends of the step must occur among the squares of the piece. Promotion steps are
        // kept out and handled below.
        if (step.piece >= SigKing && step.piece <= SigPawn && step.promotionTest == 0) {
            const int piece = step.piece + SigBlack * colour;
            SetStepSquare(must, piece, step.fromFile, step.fromRank);
            const int captured = step.capturedPiece - 1;
            // SetStepSquare stands first in the condition because the target square is demanded
            // even when the step tests no capture. The captured man is asked for only if that
            // square is fully given.
            if (SetStepSquare(must, piece, step.toFile, step.toRank) && step.captureTest != 0 &&
                captured >= SigKing && captured <= SigPawn && !MayBeEnPassant(step))
                must.SetSquare(captured + SigBlack * (1 - colour), step.toFile * 8 + step.toRank);
        }
        const int promoted = step.promotionPiece - 1;
        if (step.promotionTest != 0 && promoted >= SigKing && promoted <= SigPawn) {
            switches.anyOf = true;
            const int lastRank = colour == kWhite ? 7 : 0;
            // The step's own target square is not used: a promotion to a white queen asks for a
            // queen on any square of rank 8, bits 56 to 63. This is an any-of demand, since
            // covering the whole rank would need all eight squares.
            anyOf.squareSets[promoted + SigBlack * colour] |= std::uint64_t(0xFF) << (8 * lastRank);
        }
    }
}

std::unique_ptr<SortedLONGArr> FileCgi::FindCandidates(const GameSearchMask& mask,
                                                       const SortedLONGArr* list, bool& cancelled) {
    // Held for the whole scan, because PrepareSearch fills the query that TestGame reads for each
    // game.
    CritSecGuard guard(GetLock());
    PrepareSearch(mask);
    auto candidates = std::make_unique<SortedLONGArr>(kCandidateRoom);
    const std::int32_t games =
        static_cast<std::int32_t>(std::min<std::uint32_t>(count - 1, 0x7FFFFFFF));
    const std::int32_t steps = list != nullptr ? list->GetCount() : games;
    FeedBackObject progress(std::max(steps, 1), SString());
    cancelled = false;
    if (list != nullptr) {
        for (std::int32_t i = 0; i < steps; ++i) {
            // A cancelled scan still returns the candidates found so far, so the caller has to
            // look at cancelled before taking the list as complete.
            if (i % kProgressStep == 0 &&
                progress.SetProgress(i, kProgressStep, candidates->GetCount()))
                break;
            const std::int32_t game = *list->At(i);
            if (game >= 1 && static_cast<std::uint32_t>(game) < count &&
                TestGame(static_cast<std::uint32_t>(game)))
                candidates->Append(game);
        }
        cancelled = progress.IsCancelled();
        return candidates;
    }
    // Computed in 64 bits because doubling a large game count overflows 32. For 300,000 games the
    // bound is 200,000; the earliest check that can exceed it is at game 250,000. Null then tells
    // the caller that the filter excludes too little, and databases under 50,000 games never reach
    // the check.
    const std::int64_t tooMany = static_cast<std::int64_t>(games) * 2 / 3;
    for (std::int32_t game = 1; game <= games; ++game) {
        if (TestGame(static_cast<std::uint32_t>(game)))
            candidates->Append(game);
        if (game % kRuleStep == 0 && candidates->GetCount() > tooMany) {
            cancelled = progress.IsCancelled();
            return nullptr;
        }
        if (game % kProgressStep == 0 &&
            progress.SetProgress(game, kProgressStep, candidates->GetCount()))
            break;
    }
    cancelled = progress.IsCancelled();
    return candidates;
}

bool FileCgi::TestGame(std::uint32_t gameNumber) {
    // Doubt counts as a pass, because a game may be excluded only on the evidence of its record.
    // Versions 0 and 3 have no record test here, so all their games pass.
    if (errorState != 0 || gameNumber >= count || version == 0 || version == 3)
        return true;
    std::uint8_t record[kLargestRecord] = {};
    if (ReadRawRecord(gameNumber, record) != EC_OK)
        return true;
    return version == 1 ? TestVersion1(record) : TestVersion2(record);
}

std::unique_ptr<QuerySnapshot> FileCgi::NewQuerySnapshot() const {
    auto snapshot = std::make_unique<QuerySnapshot>();
    // The flag picks which query blocks a snapshot carries, the version 2 form or the unions. A
    // snapshot should go back to a file that tests with the same form, as RestoreQuery leaves the
    // other blocks unchanged.
    snapshot->formFlag = version == 2 ? 1 : 0;
    return snapshot;
}

void FileCgi::SaveQuery(QuerySnapshot& snapshot, std::uint32_t& material) const {
    snapshot.switches = switches;
    if (snapshot.formFlag == 1)
        snapshot.blocks2 = query2;
    else
        snapshot.blocks1 = query1;
    // One byte per setting, lowest first: eitherColour 1, differenceMode 0, totalCountMode 1 and a
    // largest count of 10 pack to 0x0A010001.
    material = eitherColour | (differenceMode << 8) | (totalCountMode << 16) |
               (std::uint32_t(largestTotalCount) << 24);
}

void FileCgi::RestoreQuery(const QuerySnapshot& snapshot, std::uint32_t material) {
    switches = snapshot.switches;
    if (snapshot.formFlag == 1)
        query2 = snapshot.blocks2;
    else
        query1 = snapshot.blocks1;
    // The casts keep the lowest byte after each shift, undoing the packing of SaveQuery; the order
    // of the four bytes must stay the same in both.
    eitherColour = static_cast<std::uint8_t>(material);
    differenceMode = static_cast<std::uint8_t>(material >> 8);
    totalCountMode = static_cast<std::uint8_t>(material >> 16);
    largestTotalCount = static_cast<std::uint8_t>(material >> 24);
}
