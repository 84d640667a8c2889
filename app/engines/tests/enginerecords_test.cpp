/*
 * Pins the byte layout of the records exchanged with an engine and what reading does with damaged
 * input. The tests either compare written bytes with a list of 32-bit words, or write a record,
 * rewind the buffer and read it into an object. In the compared layouts the first word is a size
 * that leaves out its own four bytes. Start-up and search records refuse a block with another
 * record's code and fall back to their defaults, and a record made of several parts fails when one
 * of them does.
 */
#include "app/engines/enginerecords.h"

#include "app/core/data/databuffer.h"
#include "app/engines/tests/enginetesthelpers.h"

#include <gtest/gtest.h>

using namespace ChessEngine64;
using enginetest::BufferOf;
using enginetest::BytesOf;
using enginetest::Words;

TEST(EngineRecordBytes, StopAndClearHashBatchIs24Bytes) {
    DataBuffer buffer;
    RecordBatch batch(buffer);
    batch.Add(EngineCommand(kCmdStop));
    batch.Add(EngineCommand(kCmdClearHash));
    batch.Finish();
    // The size 20 covers the five words behind it: the count 2, then size 4 and code 6 for stop,
    // and size 4 and code 10 for clearing the hash. A command without data has size 4, for its
    // code alone.
    EXPECT_EQ(BytesOf(buffer), Words({20, 2, 4, 6, 4, 10}));
}

TEST(EngineRecordBytes, EnglishLoadMessageIs12BytesWithoutCount) {
    DataBuffer buffer;
    InitLoad load;
    load.languageId = kLanguageEnglishUs;
    load.Write(buffer);
    EXPECT_EQ(BytesOf(buffer), Words({8, 4, 1033}));
}

TEST(EngineRecordBytes, ResultReadWithAnotherCodeGivesThree) {
    // Code 12 is not the one a result is written with, which is 9, so the 1 behind it is not
    // taken. The field is set to 0 first to show that the 3 comes from the failed read.
    DataBuffer buffer = BufferOf(Words({8, 12, 1}));
    EngineResult result;
    result.result = 0;
    EXPECT_FALSE(result.Read(buffer));
    EXPECT_EQ(result.result, 3);
}

TEST(EngineRecordBytes, ResultKeepsTwoLowBits) {
    DataBuffer buffer;
    EngineResult result;
    // 6 is binary 110; its two low bits are 10, so 2 is written and the upper bit is lost.
    result.result = 6;
    result.Write(buffer);
    EXPECT_EQ(BytesOf(buffer), Words({8, 9, 2}));
}

TEST(EngineRecordBytes, InitEngCarriesHashSizeAndModeInOneWord) {
    DataBuffer buffer;
    InitEng eng;
    eng.flags = InitEng::kFlagResize;
    eng.hashKB = 65536;
    eng.hashMode = -1;
    eng.Write(buffer);
    // Size 24, code 2, flags 1, the hash size, the hash mode and the zero lengths of two empty
    // folder texts. Mode -1 goes out as 0xffffffff and has to come back signed.
    std::vector<std::uint8_t> expected = Words({24, 2, 1, 65536, 0xffffffffu, 0, 0});
    EXPECT_EQ(BytesOf(buffer), expected);
    buffer.Rewind();
    InitEng back;
    ASSERT_TRUE(back.Read(buffer));
    EXPECT_EQ(back.hashKB, 65536);
    EXPECT_EQ(back.hashMode, -1);
    EXPECT_EQ(back.flags, 1);
}

TEST(EngineRecordBytes, InitRecordsRoundTripAndRefuseLongTexts) {
    DataBuffer buffer;
    EngineInit init;
    init.gui.reserved = 5;
    init.gui.keyWord1 = 7;
    init.gui.keyWord2 = 9;
    init.gui.libraryPath = "/opt/engines/a.engine";
    init.gui.programFolder = "/opt/ardenix";
    init.gui.postCallback = 3;
    init.gui.contextWord = 11;
    init.eng.flags = InitEng::kFlagResize;
    init.eng.hashKB = 1024;
    init.eng.hashMode = 2;
    init.eng.enginesFolder = "/opt/engines";
    init.eng.enginesFolder2 = "/home/engines";
    init.tb.flags = InitTB::kFlagsRead;
    // This value needs more than 32 bits; a cache size narrowed on the way would come back as 0.
    init.tb.cacheKB = 1LL << 33;
    init.tb.folder = "/tb";
    init.tb.folder2 = "/tb2";
    init.Write(buffer);
    buffer.Rewind();
    EngineInit back;
    ASSERT_TRUE(back.Read(buffer));
    EXPECT_EQ(back.gui.reserved, 5);
    EXPECT_EQ(back.gui.keyWord1, 7);
    EXPECT_EQ(back.gui.keyWord2, 9);
    EXPECT_EQ(SString(back.gui.libraryPath), SString("/opt/engines/a.engine"));
    EXPECT_EQ(SString(back.gui.programFolder), SString("/opt/ardenix"));
    EXPECT_EQ(back.gui.postCallback, 3u);
    EXPECT_EQ(back.gui.contextWord, 11);
    EXPECT_EQ(back.eng.flags, InitEng::kFlagResize);
    EXPECT_EQ(back.eng.hashKB, 1024);
    EXPECT_EQ(back.eng.hashMode, 2);
    EXPECT_EQ(SString(back.eng.enginesFolder), SString("/opt/engines"));
    EXPECT_EQ(SString(back.eng.enginesFolder2), SString("/home/engines"));
    EXPECT_EQ(back.tb.flags, InitTB::kFlagsRead);
    EXPECT_EQ(back.tb.cacheKB, 1LL << 33);
    EXPECT_EQ(SString(back.tb.folder), SString("/tb"));
    EXPECT_EQ(SString(back.tb.folder2), SString("/tb2"));

    DataBuffer longText;
    InitTB tb;
    // One character more than the 512 allowed. Write lets the text through; it is Read that
    // refuses it.
    tb.folder.Fill(513, 'x');
    tb.Write(longText);
    longText.Rewind();
    EXPECT_FALSE(tb.Read(longText));
}

// Each start-up record read from the block of another start-up record answers false with its
// defaults.
TEST(EngineRecordBytes, AnInitRecordOfAnotherCodeIsRefused) {
    // These values are not defaults, so the zeros after the loop show that a refused read resets
    // the record.
    InitGUI gui;
    gui.keyWord1 = 7;
    InitEng eng;
    eng.hashKB = 1024;
    InitTB tb;
    tb.cacheKB = 64;
    const struct {
        const char* name;
        // The cases refer to the same three objects, so a record reset by one case may be written
        // by a later one. The outcome stays the same, since it hangs on the code in the block and
        // not on the values.
        const InitData& written;
        InitData& read;
    } cases[] = {{"EngineAsInterface", eng, gui},    {"TablebasesAsInterface", tb, gui},
                 {"InterfaceAsEngine", gui, eng},    {"TablebasesAsEngine", tb, eng},
                 {"InterfaceAsTablebases", gui, tb}, {"EngineAsTablebases", eng, tb}};
    for (const auto& c : cases) {
        DataBuffer buffer;
        c.written.Write(buffer);
        buffer.Rewind();
        EXPECT_FALSE(c.read.Read(buffer)) << c.name;
    }
    EXPECT_EQ(gui.keyWord1, 0);
    EXPECT_EQ(eng.hashKB, 0);
    EXPECT_EQ(tb.cacheKB, 0);
}

// The search options hold the two sides' clock records: either one damaged (here its code
// word) makes the options fail.
TEST(EngineRecordBytes, SearchOptionsFailOnEitherDamagedClockRecord) {
    EngSearchOptions options;
    options.own.remaining = 30000;
    options.other.remaining = 29000;
    DataBuffer written;
    options.Write(written);
    const std::vector<std::uint8_t> bytes = BytesOf(written);
    // The options' size and code, then each clock record: its size, its code and nine words.
    constexpr std::size_t kOwnCode = 12;
    // The options' size and code take 8 bytes and the own clock's size 4, hence 12 for its code.
    // That clock fills 44 bytes, from 8 to 52, and behind the other clock's size its code stands
    // at 56.
    constexpr std::size_t kOtherCode = 56;
    // Guards the offsets: after a change of layout the test stops here instead of damaging some
    // other byte.
    ASSERT_EQ(bytes[kOwnCode], EngSearchTime::kCode);
    ASSERT_EQ(bytes[kOtherCode], EngSearchTime::kCode);
    const struct {
        const char* name;
        std::size_t damaged;
        bool read;
    } cases[] = {
        {"Whole", 0, true}, {"OwnClock", kOwnCode, false}, {"OtherClock", kOtherCode, false}};
    for (const auto& c : cases) {
        std::vector<std::uint8_t> copy = bytes;
        // Offset 0 stands for leaving the bytes whole. Otherwise a single byte changes, so sizes
        // and clock values stay right and only the code is wrong.
        if (c.damaged != 0)
            copy[c.damaged] = 9;
        DataBuffer buffer = BufferOf(copy);
        EngSearchOptions back;
        EXPECT_EQ(back.Read(buffer), c.read) << c.name;
    }
}

// The same for the parts of a search request.
TEST(EngineRecordBytes, ASearchPartOfAnotherCodeIsRefused) {
    EngSearchGame game;
    game.variant = kSearchDepth;
    EngSearchTime time;
    time.remaining = 30000;
    EngSearchOptions options;
    options.lines = 3;
    EngSearchMoveList rootMoves;
    rootMoves.mode = 2;
    const struct {
        const char* name;
        const EngSearchData& written;
        EngSearchData& read;
    } cases[] = {{"TimeAsGame", time, game},
                 {"GameAsTime", game, time},
                 {"GameAsOptions", game, options},
                 {"GameAsMoveList", game, rootMoves},
                 {"MoveListAsGame", rootMoves, game}};
    for (const auto& c : cases) {
        DataBuffer buffer;
        c.written.Write(buffer);
        buffer.Rewind();
        EXPECT_FALSE(c.read.Read(buffer)) << c.name;
    }
    EXPECT_EQ(game.variant, 0);
    // Compared with a new record, as the defaults of these fields need not be 0.
    EXPECT_EQ(time.remaining, EngSearchTime().remaining);
    EXPECT_EQ(options.lines, EngSearchOptions().lines);
    EXPECT_EQ(rootMoves.mode, 0);
}

TEST(EngineRecordBytes, StartPositionWithBoardLength63ReadsAsNone) {
    // Size, four fields and the board length. The size 83 counts the five words behind it and 63
    // board bytes, so the block agrees with itself and only the length falls short of 64 squares.
    std::vector<std::uint8_t> bytes = Words({4 * 5 + 63, 1, 0, 15, 0, 63});
    bytes.resize(bytes.size() + 63, 5);
    DataBuffer buffer = BufferOf(bytes);
    StartPosition start;
    EXPECT_FALSE(start.Read(buffer));
    EXPECT_EQ(start.flags, 0);
    EXPECT_EQ(start.board[0], 0);
}

TEST(EngineRecordBytes, SearchRequestRoundTrips) {
    EngineAnalyse analyse;
    analyse.game.variant = kSearchDepth;
    analyse.game.start.flags = StartPosition::kFlagPresent | StartPosition::kFlagChess960;
    analyse.game.start.board[4 * 8] = 1 + 16;
    analyse.game.moves.moves = {{12, 28, 0, 0}, {52, 36, 0, 0}};
    analyse.options.own.remaining = 30000;
    analyse.options.mode = kSearchNodes;
    // Beyond the 32-bit range, so the node count must travel in 64 bits.
    analyse.options.nodes = 5000000000LL;
    analyse.rootMoves.mode = 2;
    analyse.rootMoves.moves.moves = {{6, 21, 0, 0}};
    DataBuffer buffer;
    analyse.Write(buffer);
    buffer.Rewind();
    EngineAnalyse back;
    ASSERT_TRUE(back.Read(buffer));
    EXPECT_EQ(back.game.start.board[32], 17);
    EXPECT_EQ(back.game.moves, analyse.game.moves);
    EXPECT_EQ(back.options.own.remaining, 30000);
    // Not set above: the default of the other side's clock has to survive the trip as well.
    EXPECT_EQ(back.options.other.movesToGo, EngSearchTime::kNoMoveLimit);
    EXPECT_EQ(back.options.nodes, 5000000000LL);
    EXPECT_EQ(back.rootMoves.moves, analyse.rootMoves.moves);
}

TEST(EngineRecordBytes, NegativeMoveCountReadsAsEmptyList) {
    // 0xffffffff is -1 as a signed count. Taken as unsigned it would claim over four billion
    // moves; here it gives an empty list and counts as success.
    DataBuffer buffer = BufferOf(Words({4, 0xffffffffu}));
    EngineMoveList list;
    EXPECT_TRUE(list.Read(buffer));
    EXPECT_TRUE(list.moves.empty());
}

// A move list whose count the bytes hold exactly is read whole; one move more than they hold
// keeps the moves there are and answers false.
TEST(EngineRecordBytes, AMoveListReadsItsCountOnlyWhenTheBytesHoldIt) {
    const struct {
        const char* name;
        std::uint32_t count;
        bool read;
    } cases[] = {{"ExactlyTwoMoves", 2, true}, {"ThreeClaimedTwoThere", 3, false}};
    for (const auto& c : cases) {
        std::vector<std::uint8_t> bytes = Words({4 + 4 + 8, c.count});
        // Four bytes per move, so two moves. The 5 at the end shows that a move's fourth byte is
        // read too.
        for (const std::uint8_t byte : {12, 28, 0, 0, 52, 36, 0, 5})
            bytes.push_back(byte);
        DataBuffer buffer = BufferOf(bytes);
        EngineMoveList list;
        EXPECT_EQ(list.Read(buffer), c.read) << c.name;
        EXPECT_EQ(list.moves, (std::vector<EngineMove>{{12, 28, 0, 0}, {52, 36, 0, 5}})) << c.name;
    }
}

// The start-up command holds its three records: one damaged record makes the whole command
// fail, whichever it is.
TEST(EngineRecordBytes, AStartUpCommandFailsOnAnyDamagedRecord) {
    // Each record's text one past its limit.
    const struct {
        const char* name;
        void (*damage)(EngineInit&);
    } cases[] = {
        {"Interface", [](EngineInit& init) { init.gui.libraryPath.Fill(1025, 'x'); }},
        {"Engine", [](EngineInit& init) { init.eng.enginesFolder.Fill(1025, 'x'); }},
        {"Tablebases", [](EngineInit& init) { init.tb.folder.Fill(513, 'x'); }},
    };
    for (const auto& c : cases) {
        EngineInit init;
        // The damage is done before writing and to one record only; the other two are sound, and
        // the command must still fail.
        c.damage(init);
        DataBuffer buffer;
        init.Write(buffer);
        buffer.Rewind();
        EngineInit back;
        EXPECT_FALSE(back.Read(buffer)) << c.name;
    }
}

TEST(EngineRecordBytes, RandomizerBlockOrderDiffersFromMemoryOrder) {
    RandomizerSettings settings;
    settings.depth = 10;
    settings.SetDefaults(2);
    EXPECT_EQ(settings.flags, 1 | 2 | 4);
    EXPECT_EQ(settings.randomDepth, 15);
    DataBuffer buffer;
    settings.Write(buffer);
    // 44 counts the bytes of the eleven words behind it. The depth 10 is the third of them and the
    // random depth 15 the ninth; moving a field in Write breaks this comparison.
    EXPECT_EQ(BytesOf(buffer), Words({44, 7, 8, 10, 80, 150, 450, 2, 12, 15, 12, 0}));
}

namespace {

EngineDescription SampleDescription() {
    EngineDescription description;
    description.author = "A. Author";
    description.name = "Sample";
    description.country = "GER";
    description.words[2] = kCapExcludeRootMoves;
    description.commandEntry = 5;
    description.options.AddOption(std::make_unique<EngineOptionInt>("Hash", 64, 1, 1024));
    description.features.Add(std::make_unique<EngFeatureNum>(kFeatureRandomizer, 0, 8, 0, 50));
    return description;
}

} // namespace

TEST(EngineDescriptionRecord, RoundTripsAndAnswersDefaultElo) {
    DataBuffer buffer;
    SampleDescription().Write(buffer);
    buffer.Rewind();
    EngineDescription back;
    ASSERT_TRUE(back.Read(buffer));
    EXPECT_EQ(SString(back.name), SString("Sample"));
    EXPECT_TRUE(back.CanExcludeRootMoves());
    EXPECT_EQ(back.commandEntry, 5u);
    EXPECT_EQ(back.Elo(), kDefaultDescriptionElo);
    ASSERT_EQ(back.options.options.size(), 1u);
    ASSERT_NE(back.features.Find(kFeatureRandomizer), nullptr);
    EXPECT_EQ(back.features.mask, 2u);
}

TEST(EngineDescriptionRecord, InfoTextOf512CharactersDoesNotLoad) {
    EngineDescription description = SampleDescription();
    description.info.Fill(512, 'i');
    DataBuffer buffer;
    description.Write(buffer);
    buffer.Rewind();
    EngineDescription back;
    EXPECT_FALSE(back.Read(buffer));
    // Name and option were sound, yet one text that is too long empties the whole description, so
    // no half-read one is left behind.
    EXPECT_EQ(back.name.Len(), 0u);
    EXPECT_TRUE(back.options.options.empty());
}

TEST(EngineDescriptionRecord, FeatureListKeepsOnlyRandomizerKind) {
    EngineFeatures features;
    features.Add(std::make_unique<EngFeatureNum>(kFeatureEloStrength, 0, 2000, 1000, 2800));
    features.Add(std::make_unique<EngFeatureNum>(kFeatureRandomizer, 0, 8, 0, 50));
    DataBuffer buffer;
    features.Write(buffer);
    buffer.Rewind();
    EngineFeatures back;
    // Two features go in and one comes out: a kind that is not kept is dropped without making the
    // read fail, and the mask shows the kept kind alone.
    ASSERT_TRUE(back.Read(buffer));
    EXPECT_EQ(back.features.size(), 1u);
    EXPECT_EQ(back.mask, 2u);
    EXPECT_EQ(back.Find(kFeatureEloStrength), nullptr);
}
