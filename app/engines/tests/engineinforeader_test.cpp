#include "app/engines/engineinforeader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

using namespace ChessEngine64;

namespace {

// Records the kinds its sinks were called for, in order.
class SinkLog : public LinkHdl {
public:
    long OnRecord(void* record) {
        kinds.push_back(record ? static_cast<EngInfo*>(record)->Kind() : 0);
        return 0;
    }
    Link Bound() { return Link(this, static_cast<Link::Function>(&SinkLog::OnRecord)); }
    std::vector<std::int32_t> kinds;
};

// A batch of the given records.
DataBuffer InfoBatch(const std::vector<const EngInfo*>& records) {
    DataBuffer batch(192);
    batch.BeginBlock();
    batch.WriteInt(static_cast<std::int32_t>(records.size()));
    for (const EngInfo* record : records)
        record->Write(batch);
    batch.EndBlock();
    return batch;
}

// A record block of a kind no reader knows.
class UnknownInfo : public EngInfo {
public:
    std::int32_t Kind() const override { return 42; }
};

EngMainlineInfoEx LineEx(std::uint8_t firstFrom, int depth, std::int32_t score) {
    EngMainlineInfoEx line;
    line.line.moves.push_back({{firstFrom, 20, 0, 0}, 0});
    line.depth.depth = depth;
    EngEval eval;
    eval.InitFromScore(score);
    line.SetEval(eval);
    return line;
}

} // namespace

TEST(EngineInfoRecords, ScoreNumbersAndTheirInverse) {
    struct Case {
        std::int32_t flags, value, score;
    };
    for (const Case& c : {Case{kEvalMate, 3, 29997}, Case{kEvalMate, -3, -29997},
                          Case{kEvalMoves, 10, 27990}, Case{kEvalCentipawns, -26000, -26000},
                          Case{kEvalMoves, -5, -27995}, Case{kEvalBook, 7, 0}}) {
        EngEval eval;
        eval.flags = c.flags | kEvalLowerBound;
        eval.value = c.value;
        EXPECT_EQ(eval.Compute(), c.score) << c.flags << " " << c.value;
        if (c.flags == kEvalBook)
            continue;
        EngEval back;
        back.InitFromScore(c.score);
        EXPECT_EQ(back.Kind(), c.flags);
        EXPECT_EQ(back.value, c.value);
    }
}

// Each kind's score numbers end where the next begins: both sides of every limit, for either side.
TEST(EngineInfoRecords, ScoreNumbersReadAsTheKindTheirRangeGives) {
    struct Case {
        std::int32_t score, kind, value;
    };
    for (const Case& c : {Case{28001, kEvalMate, 1999}, Case{28000, kEvalMoves, 0},
                          Case{26001, kEvalMoves, 1999}, Case{26000, kEvalCentipawns, 26000},
                          Case{-26000, kEvalCentipawns, -26000}, Case{-26001, kEvalMoves, -1999},
                          Case{-28000, kEvalMoves, 0}, Case{-28001, kEvalMate, -1999}}) {
        SCOPED_TRACE(c.score);
        EngEval eval;
        eval.InitFromScore(c.score);
        EXPECT_EQ(eval.Kind(), c.kind);
        EXPECT_EQ(eval.value, c.value);
    }
}

// An evaluation without a usable kind (none, or one past the book) takes the other's value and
// kind when the other has one, from centipawns up to the book, the limits from both sides.
TEST(EngineInfoRecords, TakingOverNeedsAKindOnlyTheOtherHas) {
    struct Case {
        std::int32_t ownKind, otherKind;
        bool taken;
    };
    for (const Case& c : {Case{kEvalNone, kEvalCentipawns, true}, Case{kEvalNone, kEvalBook, true},
                          Case{kEvalNone, kEvalNone, false}, Case{kEvalNone, kEvalBook + 1, false},
                          Case{kEvalBook + 1, kEvalMate, true}, Case{kEvalBook, kEvalMate, false},
                          Case{kEvalCentipawns, kEvalMoves, false}}) {
        SCOPED_TRACE(std::to_string(c.ownKind) + " takes " + std::to_string(c.otherKind));
        EngEval own;
        own.flags = c.ownKind;
        own.value = 5;
        EngEval other;
        other.flags = c.otherKind | kEvalLowerBound;
        other.value = 31;
        own.TakeOver(other);
        EXPECT_EQ(own.value, c.taken ? 31 : 5);
        EXPECT_EQ(own.flags, (c.taken ? c.otherKind : c.ownKind) | kEvalLowerBound);
    }
}

// An engine may send any 32-bit score; the smallest one reads as a mate score without overflow.
TEST(EngineInfoRecords, TheSmallestScoreReadsWithoutOverflow) {
    EngEval eval;
    eval.InitFromScore(std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(eval.Kind(), kEvalMate);
    EXPECT_EQ(eval.value, 2147453648);
}

TEST(EngineInfoRecords, Engine32EvaluationsAndTakingOver) {
    const EngEval mate = EngEval::FromEngine32(0x11, -4, 2);
    EXPECT_EQ(mate.Kind(), kEvalMate);
    EXPECT_EQ(mate.value, -4);
    EXPECT_EQ(mate.extra, 2);
    EXPECT_EQ(EngEval::FromEngine32(5, 1, 0).Kind(), kEvalNone);

    EngEval none;
    none.flags = kEvalUpperBound;
    EngEval other;
    other.flags = kEvalCentipawns | kEvalLowerBound;
    other.value = 31;
    none.TakeOver(other);
    EXPECT_EQ(none.value, 31);
    EXPECT_EQ(none.flags, kEvalCentipawns | kEvalUpperBound); // its own bound bit stays
}

TEST(EngineInfoRecords, LinesRoundTripAndAnotherKindReadsTheDefault) {
    EngMainlineInfo line;
    line.line.moves = {{12, 28, 0, 0}, {52, 36, 0, 0}};
    line.time.timeMs = 1234;
    EngEval eval;
    eval.flags = kEvalMate;
    eval.value = 3;
    line.SetEval(eval);
    line.depth.depth = 9;
    line.nodes.nodes = 123456789012;
    DataBuffer buffer(192);
    line.Write(buffer);
    buffer.Rewind();
    EngMainlineInfo read;
    ASSERT_TRUE(read.Read(buffer));
    EXPECT_TRUE(read.SameLine(line));
    EXPECT_EQ(read.score, 29997);
    EXPECT_EQ(read.nodes.nodes, 123456789012);

    buffer.Rewind();
    EngCurrlineInfo other;
    EXPECT_FALSE(other.Read(buffer));
    EXPECT_TRUE(other.line.moves.empty());
    EngHashStatInfo hash;
    buffer.Rewind();
    hash.Read(buffer);
    EXPECT_EQ(hash.value, -1);
}

TEST(EngineInfoRecords, UntrustedCountsAreCapped) {
    DataBuffer buffer(192);
    buffer.BeginBlock();
    buffer.WriteInt(kInfoMainline);
    buffer.BeginBlock();
    buffer.WriteInt(1 << 30); // claims a billion moves, holds three
    const std::uint8_t moves[12] = {};
    buffer.Write(moves, sizeof moves);
    buffer.EndBlock();
    buffer.EndBlock();
    buffer.Rewind();
    EngMainlineInfo line;
    EXPECT_TRUE(line.Read(buffer));
    EXPECT_EQ(line.line.moves.size(), 3u);

    DataBuffer table(192);
    table.BeginBlock();
    table.WriteInt(kInfoMultilineEx);
    table.WriteInt(0x7fffffff);
    table.EndBlock();
    table.Rewind();
    EngMultilineInfoEx lines;
    EXPECT_TRUE(lines.Read(table));
    EXPECT_EQ(lines.Count(), 0);
}

TEST(EngineInfoRecords, ExtendedTableKeepsLinesInOrderAndReplacesByFirstMove) {
    EngMultilineInfoEx table;
    table.Insert(LineEx(1, 10, 30));
    table.Insert(LineEx(2, 12, 20));
    table.Insert(LineEx(3, 12, 25));
    ASSERT_EQ(table.Count(), 3);
    EXPECT_EQ(table.Line(0).score, 25);
    EXPECT_EQ(table.Line(1).score, 20);
    EXPECT_EQ(table.Line(2).score, 30);
    EXPECT_EQ(table.depth.depth, 12);

    table.Insert(LineEx(1, 13, 5)); // same first move as the depth-10 line
    ASSERT_EQ(table.Count(), 3);
    EXPECT_EQ(table.Line(0).line.First().from, 1);
    EXPECT_EQ(table.Line(0).depth.depth, 13);

    table.Insert(EngMainlineInfoEx()); // no moves: ignored
    EXPECT_EQ(table.Count(), 3);
    // The table's counts follow a line with more nodes only: at the same count its speed stays.
    EngMainlineInfoEx counted = LineEx(4, 13, 1);
    counted.nodes.nodes = 500;
    counted.nodes.nps = 100;
    table.Insert(counted);
    counted.nodes.nps = 200;
    table.Insert(counted);
    EXPECT_EQ(table.nodes.nps, 100);
    counted.nodes.nodes = 501;
    table.Insert(counted);
    EXPECT_EQ(table.nodes.nps, 200);
    ASSERT_TRUE(table.RemoveLineStartingWith({4, 20, 0, 0}));
    EXPECT_EQ(table.Count(), 3);
    EXPECT_TRUE(table.RemoveLineStartingWith({2, 20, 0, 0}));
    EXPECT_EQ(table.Count(), 2);

    DataBuffer buffer(192);
    table.Write(buffer);
    buffer.Rewind();
    EngMultilineInfoEx read;
    ASSERT_TRUE(read.Read(buffer));
    EXPECT_TRUE(read.SameLines(table));
}

TEST(EngineInfoRecords, MoveListsAddInScoreOrderButReadInRecordOrder) {
    EngMovelistInfo list;
    EngEval eval;
    for (std::int32_t score : {10, 50, 10, 30}) {
        eval.InitFromScore(score);
        list.Add({static_cast<std::uint8_t>(score), 0, 0, 0}, eval);
    }
    std::vector<std::int32_t> scores;
    for (int i = 0; i < list.Count(); ++i)
        scores.push_back(list.At(i).eval.Compute());
    EXPECT_EQ(scores, (std::vector<std::int32_t>{50, 30, 10, 10}));
    EXPECT_EQ(list.At(7).Move(), EngMove());

    EngMovelistInfo unordered;
    for (std::int32_t score : {5, 40, 20}) {
        EngEvalMoveInfo entry;
        entry.eval.InitFromScore(score);
        unordered.entries.push_back(entry);
    }
    DataBuffer buffer(192);
    unordered.Write(buffer);
    buffer.Rewind();
    EngMovelistInfo read;
    ASSERT_TRUE(read.Read(buffer));
    EXPECT_TRUE(read == unordered);
    EXPECT_EQ(read.At(0).eval.Compute(), 5);
}

TEST(EngineInfoRecords, TextAboveTheLimitKeepsTheOldText) {
    EngTextInfo text;
    text.text = SString("kept");
    DataBuffer buffer(192);
    buffer.BeginBlock();
    buffer.WriteInt(kInfoText);
    buffer.WriteInt64(1);
    buffer.WriteInt(kMaxInfoTextLength + 1);
    buffer.EndBlock();
    buffer.Rewind();
    text.Read(buffer);
    EXPECT_EQ(text.text, SString("kept"));
}

TEST(EngineInfoReaderBatches, KnownKindsReachTheirSinksAndOthersAreSkipped) {
    EngineInfoReader reader;
    SinkLog log;
    for (std::int32_t kind : {kInfoStartSearch, kInfoFinishSearch, kInfoMainline, kInfoUnused23})
        reader.Sink(kind) = log.Bound();
    EngStartSearchInfo start;
    UnknownInfo unknown;
    EngFinishSearchInfo finish;
    EngMainlineInfo line;
    EngHashStatInfo unbound;
    DataBuffer batch = InfoBatch({&start, &unknown, &finish, &line, &unbound});
    reader.TakeBatch(batch.GetData(), batch.GetDataLength());
    EXPECT_EQ(log.kinds,
              (std::vector<std::int32_t>{kInfoStartSearch, kInfoFinishSearch, kInfoMainline}));

    reader.ClearSinks();
    log.kinds.clear();
    reader.TakeBatch(batch.GetData(), batch.GetDataLength());
    EXPECT_EQ(log.kinds, (std::vector<std::int32_t>{kInfoStartSearch, kInfoFinishSearch}));
}

// The count says 1000; the bytes hold one whole depth record and then a part of the next one
// (its length word cut, or the record cut inside). Only the whole record is read: nothing is
// made up from the part, for any kind a sink listens to.
TEST(EngineInfoReaderBatches, ABatchCutShortEndsWithoutInventingRecords) {
    EngSearchDepthInfo depth;
    depth.depth = 4;
    depth.selDepth = 9;
    DataBuffer whole = InfoBatch({&depth});
    const std::size_t oneRecord = static_cast<std::size_t>(whole.GetDataLength());
    DataBuffer batch = InfoBatch({&depth, &depth});
    const std::size_t recordBytes = static_cast<std::size_t>(batch.GetDataLength()) - oneRecord;
    for (const std::size_t partBytes :
         {std::size_t{1}, std::size_t{3}, std::size_t{4}, recordBytes / 2, recordBytes - 1}) {
        EngineInfoReader reader;
        SinkLog log;
        for (std::int32_t kind = 0; kind <= kInfoUnused24; ++kind)
            reader.Sink(kind) = log.Bound();
        std::vector<std::uint8_t> bytes(batch.GetData(), batch.GetData() + oneRecord + partBytes);
        bytes[4] = 0xe8;
        bytes[5] = 0x03;
        reader.TakeBatch(bytes.data(), static_cast<std::int32_t>(bytes.size()));
        EXPECT_EQ(log.kinds, std::vector<std::int32_t>{kInfoDepth}) << partBytes;
        EXPECT_EQ(reader.depth.selDepth, 9) << partBytes;
    }
}

// Clearing the sinks unbinds the search output from the depth on and keeps the engine's state
// records up to the end of a search: the finished search still comes, the depth and the
// searched move no longer.
TEST(EngineInfoReaderBatches, ClearingTheSinksStartsAtTheDepth) {
    EngineInfoReader reader;
    SinkLog log;
    for (std::int32_t kind : {kInfoFinishSearch, kInfoDepth, kInfoSearchMove})
        reader.Sink(kind) = log.Bound();
    EngFinishSearchInfo finish;
    EngSearchDepthInfo depth;
    EngSearchMoveInfo move;
    DataBuffer batch = InfoBatch({&finish, &depth, &move});
    reader.TakeBatch(batch.GetData(), batch.GetDataLength());
    ASSERT_EQ(log.kinds,
              (std::vector<std::int32_t>{kInfoFinishSearch, kInfoDepth, kInfoSearchMove}));

    reader.ClearSinks();
    log.kinds.clear();
    reader.TakeBatch(batch.GetData(), batch.GetDataLength());
    EXPECT_EQ(log.kinds, std::vector<std::int32_t>{kInfoFinishSearch});
}

// A batch without bytes, or with a length below one, is read as empty whatever its length
// claims.
TEST(EngineInfoReaderBatches, NoBytesOrNoLengthIsAnEmptyBatch) {
    EngineInfoReader reader;
    SinkLog log;
    reader.Sink(kInfoFinishSearch) = log.Bound();
    EngFinishSearchInfo finish;
    DataBuffer batch = InfoBatch({&finish});
    reader.TakeBatch(nullptr, batch.GetDataLength());
    reader.TakeBatch(batch.GetData(), 0);
    reader.TakeBatch(batch.GetData(), -batch.GetDataLength());
    EXPECT_TRUE(log.kinds.empty());
    reader.TakeBatch(batch.GetData(), batch.GetDataLength());
    EXPECT_EQ(log.kinds, std::vector<std::int32_t>{kInfoFinishSearch});
}

// The count ends the batch: records past it are not read, however many bytes follow.
TEST(EngineInfoReaderBatches, RecordsPastTheCountAreNotRead) {
    EngineInfoReader reader;
    SinkLog log;
    reader.Sink(kInfoFinishSearch) = log.Bound();
    EngFinishSearchInfo finish;
    DataBuffer batch = InfoBatch({&finish, &finish, &finish});
    std::vector<std::uint8_t> bytes(batch.GetData(), batch.GetData() + batch.GetDataLength());
    ASSERT_EQ(bytes[4], 3);
    bytes[4] = 1;
    reader.TakeBatch(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    EXPECT_EQ(log.kinds.size(), 1u);
}

namespace {

// A record block of the given kind and nothing more.
class KindOnlyInfo : public EngInfo {
public:
    explicit KindOnlyInfo(std::int32_t kind) : kind(kind) {}
    std::int32_t Kind() const override { return kind; }

private:
    std::int32_t kind;
};

} // namespace

// The two unused kinds reach their sinks without a record; a kind nobody knows reaches none.
TEST(EngineInfoReaderBatches, TheUnusedKindsCallTheirSinksWithoutARecord) {
    EngineInfoReader reader;
    SinkLog log;
    reader.Sink(kInfoUnused23) = log.Bound();
    reader.Sink(kInfoUnused24) = log.Bound();
    const KindOnlyInfo unused23(kInfoUnused23);
    const KindOnlyInfo unused24(kInfoUnused24);
    const UnknownInfo unknown;
    DataBuffer batch = InfoBatch({&unused23, &unknown, &unused24});
    reader.TakeBatch(batch.GetData(), batch.GetDataLength());
    EXPECT_EQ(log.kinds, (std::vector<std::int32_t>{0, 0}));
}
