/*
 * Keeps one fixed-size signature record per game, so that a search can rule games out by their
 * record alone. AddGame and WriteRawRecords store records and raise count in memory; the
 * destructor brings the header in the file up to date. For a search the query blocks, the switches
 * and the material settings must be in place before TestGame, which reads a record and hands it to
 * the test for the file's version. An answer of true means only that the game cannot be excluded.
 * SaveQuery and RestoreQuery carry this query state out of the object and back.
 */
#include "app/db/filecgi.h"

#include "app/core/byteorder.h"
#include "app/core/critseclock.h"
#include "app/db/filestatus.h"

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
constexpr std::size_t kLargestRecord = 96;

// The byte of rank r lands in bits 8r to 8r + 7, so bytes[1] = 0x01 sets bit 8. The widening
// before the shift is needed because the higher ranks lie beyond 32 bits.
std::uint64_t GetSet(const std::uint8_t* bytes) {
    std::uint64_t set = 0;
    for (int rank = 0; rank < 8; ++rank)
        set |= std::uint64_t(bytes[rank]) << (8 * rank);
    return set;
}

// The pawn sets of a record: stored ranks from the record, the others filled with `fill`.
std::pair<std::uint64_t, std::uint64_t> GetPawnSets(const std::uint8_t* record, std::uint8_t fill) {
    std::uint8_t white[8], black[8];
    std::fill(white, white + 8, fill);
    std::fill(black, black + 8, fill);
    for (int i = 0; i < 5; ++i) {
        white[2 + i] = record[6 + i];
        black[1 + i] = record[11 + i];
    }
    return {GetSet(white), GetSet(black)};
}

// Every query bit must be in the record; an empty query set is covered by any record. For example
// record 0x0B covers query 0x03 but not 0x05.
bool Covers(std::uint64_t record, std::uint64_t query) { return (record & query) == query; }
// One common bit is enough. An empty query set asks for nothing and must pass, which the
// intersection alone would turn into a failure.
bool Shares(std::uint64_t record, std::uint64_t query) { return query == 0 || (record & query) != 0; }

// Joins the four bytes so that Covers and Shares can work on them as one set. The last byte is
// made unsigned first, since shifting a value of 128 or more by 24 would not fit a signed int.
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

FileCgi::FileCgi(const SString& databasePath, const SString& extension, bool create, std::int32_t newVersion)
    : FileIO(databasePath, extension, create, kCacheSize, kLowerMark, kRandomAccess) {
    SString upper = extension;
    upper.ToUpper();
    // The comparison is made on an upper-case copy, so the case of the extension does not matter.
    native = upper.Compare("RZB", StringMaxLength) == 0;
    OpenOrCreate(newVersion);
}

FileCgi::~FileCgi() {
    // Records written since the last WriteHeader have raised count only in memory. The header must
    // go out before Close, or the file would keep the old count and later opens would not see the
    // new records.
    if (dirty)
        WriteHeader();
    Close();
}

// An existing file is checked through its header, a newly created one is given record 0. The zeros
// go first because the header fields overwrite the first 8 bytes of that record.
void FileCgi::OpenOrCreate(std::int32_t newVersion) {
    CritSecGuard guard(GetLock());
    if (GetStatus() == EC_OK) {
        errorState = static_cast<std::int16_t>(ReadHeader());
    } else if (GetStatus() == EC_CREATED && newVersion >= 0 && newVersion <= 3) {
        version = newVersion;
        recordSize = PositionSignature::kRecordSizes[newVersion];
        count = 1;
        const std::vector<std::uint8_t> zeros(static_cast<std::size_t>(recordSize), 0);
        const bool written = Write(zeros.data(), 0, recordSize) == 0 && WriteHeader() == EC_OK;
        errorState = written ? 0 : 1;
    }
    // A count of 1 means that no game has a record, so nothing relies on fields of a header that
    // was refused.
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
    // The range check must come first, as the version is the index into the table of record sizes.
    if (version < 0 || version > 3 || recordSize != PositionSignature::kRecordSizes[version])
        return EC_CANNOT_OPEN;
    // A count of records the file does not hold would send every scan past its end.
    if (count < 1 || static_cast<std::uint64_t>(count) * static_cast<std::uint64_t>(recordSize) > GetSize64())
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

// Stores the record of game n at n x recordSize and grows count only when n lies at or past the
// end; rewriting an earlier record leaves count alone. The buffer has the size of the largest
// version, 96 bytes, while only recordSize bytes are written.
std::int32_t FileCgi::WriteRecordAt(std::uint32_t n, const PositionSignature& signature) {
    std::uint8_t record[kLargestRecord] = {};
    if (!signature.ToRecord(version, native, record))
        return EC_BAD_PROLOG;
    const std::uint64_t position = static_cast<std::uint64_t>(n) * static_cast<std::uint64_t>(recordSize);
    if (Write64(record, position, recordSize) != 0)
        return EC_WRITE_FAILED;
    count = std::max(count, n + 1);
    dirty = true;
    return EC_OK;
}

// A target of 0 means append, which is unambiguous because record 0 belongs to the header.
std::int32_t FileCgi::AddGame(const RZGame& game, std::uint32_t target) {
    if (errorState != 0 || version < 0 || version > 3)
        return EC_BAD_PROLOG;
    const PositionSignature signature = PositionSignature::FromGame(game, native);
    if (target == 0)
        return WriteRecordAt(count, signature);
    const PositionSignature blank = PositionSignature::Blank();
    // Fills the gap up to the target, so that every record below count has been written. With
    // count 5 and target 8, blanks go to 5, 6 and 7, then the game goes to 8 and count becomes 9.
    // Each successful write raises count by one, which ends the loop.
    while (count < target) {
        if (const std::int32_t result = WriteRecordAt(count, blank); result != EC_OK)
            return result;
    }
    return WriteRecordAt(target, signature);
}

// The buffer must have room for recordSize bytes. The game number is not compared with count here;
// TestGame does that before calling.
std::int32_t FileCgi::ReadRawRecord(std::uint32_t gameNumber, std::uint8_t* buffer) {
    const std::uint64_t position = static_cast<std::uint64_t>(gameNumber) * static_cast<std::uint64_t>(recordSize);
    if (recordSize <= 0 || Read64(buffer, position, recordSize) != 0)
        return EC_READ_FAILED;
    return EC_OK;
}

std::int32_t FileCgi::WriteRawRecords(std::uint32_t first, std::uint32_t number, const std::uint8_t* buffer) {
    if (recordSize <= 0)
        return EC_WRITE_FAILED;
    // Records go out one by one with count following each, so after a failed write count still
    // includes the records stored before it.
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

// Weighs the material bytes of a record (rp, rf, rn) against those of a query (qp, qf, qn). In
// each pawn byte, bits 0-2 and 4-6 are two counts and bits 3 and 7 are marks; in the other two
// bytes each half holds the marks of one side. Total count mode takes precedence over difference
// mode, and the exact comparison applies when both are off.
bool FileCgi::MaterialTest(std::uint8_t rp, std::uint8_t rf, std::uint8_t rn, std::uint8_t qp, std::uint8_t qf,
                           std::uint8_t qn) const {
    if (totalCountMode != 0) {
        // Adds up the lowest number of pieces the marks of one half allow. Bit 0 gives 1 when its
        // fewer mark is clear. Bits 1 to 3 give 2 when the fewer mark is clear, 1 when only that
        // mark is set and 0 when both are. With rf = 0x02 and rn = 0 the low half gives 1 + 1 + 2
        // + 2 = 6.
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
        // The sum starts with both pawn counts and a fixed 2, so rp = 0x21 starts at 1 + 2 + 2 =
        // 5. It can only grow from here, which allows the early exits. Bit 3 or 7 of rp leaves out
        // the pieces of its half.
        int e = (rp & 7) + ((rp >> 4) & 7) + 2;
        if (e > largestTotalCount)
            return false;
        if ((rp & 0x08) == 0)
            e += men(0);
        if (largestTotalCount < e)
            return false;
        if ((rp & 0x80) != 0)
            return true;
        return largestTotalCount >= e + men(4);
    }
    if (differenceMode != 0) {
        // Only the low half of the query counts in this mode. The record's low half is tried
        // first, then with eitherColour its high half is shifted down and held against the same
        // query bits.
        if ((rf & qf & 7) == (qf & 7) && (rp & 7) <= (qp & 7))
            return true;
        return eitherColour == 1 && (((rf >> 4) & qf & 7) == (qf & 7)) && ((rp >> 4) & 7) <= (qp & 7);
    }
    // All marks of the query must be in the record, and neither pawn count may exceed that of the
    // query. The upper counts are compared in place, without a shift. With qp = 0x23 a record of
    // 0x12 passes, while 0x31 fails because 3 is more than 2.
    return (rf & qf) == qf && (rn & qn) == qn && (rp & 7) <= (qp & 7) && (rp & 0x70) <= (qp & 0x70) &&
           !((rp & 0x08) == 0 && (qp & 0x08) != 0) && !((rp & 0x80) == 0 && (qp & 0x80) != 0);
}

bool FileCgi::TestVersion1(const std::uint8_t* r) const {
    CgiQueryBlock1 record;
    // Native records store these 24 bits inverted: bytes FE FF FF give the set 0x000001. The mask
    // drops the upper bits that the inversion turns on. In other files the set stays empty, so
    // only query blocks with zero pawnLocks get past the must test.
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
    // The second block is tried only for the exact comparison. Difference mode already looks at
    // the other colour inside MaterialTest, and total count mode does not use the query bytes at
    // all.
    if (switches.material && !MaterialTest(r[3], r[4], r[5], query1[0].pawnCounts, query1[0].fewerMarks, query1[0].noneMarks) &&
        !(eitherColour == 1 && differenceMode == 0 && totalCountMode == 0 &&
          MaterialTest(r[3], r[4], r[5], query1[1].pawnCounts, query1[1].fewerMarks, query1[1].noneMarks)))
        return false;
    if (!switches.pattern && !switches.manoeuvre)
        return true;
    auto must = [&record](const CgiQueryBlock1& q) {
        return Covers(record.pawnLocks, q.pawnLocks) && Covers(KingWord(record.kingBytes), KingWord(q.kingBytes)) &&
               Covers(record.whitePawns, q.whitePawns) && Covers(record.blackPawns, q.blackPawns) &&
               Covers(record.whiteQueenRook, q.whiteQueenRook) && Covers(record.blackQueenRook, q.blackQueenRook) &&
               Covers(record.whiteBishopKnight, q.whiteBishopKnight) &&
               Covers(record.blackBishopKnight, q.blackBishopKnight);
    };
    if (!PassesAnyForm(switches, query1.data(), must))
        return false;
    if (!switches.anyOf)
        return true;
    auto anyOf = [&record](const CgiQueryBlock1& q) {
        return Shares(record.whitePawns, q.whitePawns) && Shares(record.blackPawns, q.blackPawns) &&
               Shares(record.whiteQueenRook, q.whiteQueenRook) && Shares(record.blackQueenRook, q.blackQueenRook) &&
               Shares(record.whiteBishopKnight, q.whiteBishopKnight) &&
               Shares(record.blackBishopKnight, q.blackBishopKnight) &&
               Shares(KingWord(record.kingBytes), KingWord(q.kingBytes));
    };
    // The forms are chosen anew for the second group of blocks, so a record may pass the first
    // group as given and the second one mirrored.
    return PassesAnyForm(switches, query1.data() + 4, anyOf);
}

bool FileCgi::TestVersion2(const std::uint8_t* r) const {
    PositionSignature record;
    record.pawnLocks = native ? (~(r[0] | (r[1] << 8) | (r[2] << 16)) & 0xFFFFFFu) : 0;
    record.pawnCounts = r[3];
    record.fewerMarks = r[4];
    record.noneMarks = r[5];
    std::tie(record.squareSets[SigPawn], record.squareSets[SigPawn + SigBlack]) = GetPawnSets(r, 0);
    // This is the order of the pieces in the record, not that of the array. Each piece takes 16
    // bytes, 8 for each colour, so the queen's sets start at 32 and 40 and the last set ends at
    // byte 96.
    const int order[5] = {SigKing, SigQueen, SigKnight, SigBishop, SigRook};
    for (int i = 0; i < 5; ++i) {
        record.squareSets[order[i]] = GetSet(r + 16 + 16 * i);
        record.squareSets[order[i] + SigBlack] = GetSet(r + 24 + 16 * i);
    }
    if (switches.material && !MaterialTest(r[3], r[4], r[5], query2[0].pawnCounts, query2[0].fewerMarks, query2[0].noneMarks) &&
        !(eitherColour == 1 && differenceMode == 0 && totalCountMode == 0 &&
          MaterialTest(r[3], r[4], r[5], query2[1].pawnCounts, query2[1].fewerMarks, query2[1].noneMarks)))
        return false;
    if (!switches.pattern && !switches.manoeuvre)
        return true;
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

// Whatever keeps the record from being tested must answer true: a file in error, a game without a
// record, versions 0 and 3 and a failed read. Answering false there would drop games from the
// search that might match.
bool FileCgi::TestGame(std::uint32_t gameNumber) {
    if (errorState != 0 || gameNumber >= count || version == 0 || version == 3)
        return true;
    std::uint8_t record[kLargestRecord] = {};
    if (ReadRawRecord(gameNumber, record) != EC_OK)
        return true;
    return version == 1 ? TestVersion1(record) : TestVersion2(record);
}

std::unique_ptr<QuerySnapshot> FileCgi::NewQuerySnapshot() const {
    auto snapshot = std::make_unique<QuerySnapshot>();
    // The flag fixes which kind of block the snapshot holds. SaveQuery and RestoreQuery go by it
    // and not by the version, so it must be set before the first save.
    snapshot->formFlag = version == 2 ? 1 : 0;
    return snapshot;
}

void FileCgi::SaveQuery(QuerySnapshot& snapshot, std::uint32_t& material) const {
    snapshot.switches = switches;
    if (snapshot.formFlag == 1)
        snapshot.blocks2 = query2;
    else
        snapshot.blocks1 = query1;
    // Packs the four settings into one byte each, from eitherColour at the bottom to
    // largestTotalCount at the top. Values 1, 0, 1 and 12 give 0x0C010001. RestoreQuery relies on
    // the same order, and its narrowing casts cut off the bytes above each value.
    material = eitherColour | (differenceMode << 8) | (totalCountMode << 16) | (std::uint32_t(largestTotalCount) << 24);
}

void FileCgi::RestoreQuery(const QuerySnapshot& snapshot, std::uint32_t material) {
    switches = snapshot.switches;
    if (snapshot.formFlag == 1)
        query2 = snapshot.blocks2;
    else
        query1 = snapshot.blocks1;
    eitherColour = static_cast<std::uint8_t>(material);
    differenceMode = static_cast<std::uint8_t>(material >> 8);
    totalCountMode = static_cast<std::uint8_t>(material >> 16);
    largestTotalCount = static_cast<std::uint8_t>(material >> 24);
}
