// The stream form of the search mask: round trips in both forms, byte layouts written by hand,
// old versions and damaged streams.
#include "app/db/search/gamesearchmask.h"

#include "app/core/data/rzstream.h"
#include "app/db/tests/testfiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The position after writing is the number of bytes written, so the copy holds the mask's bytes
// and none of the unused buffer.
std::vector<std::uint8_t> Written(const GameSearchMask& mask, bool full) {
    RZMemStream stream(8192);
    mask.Write(stream, full);
    return std::vector<std::uint8_t>(stream.GetData(), stream.GetData() + stream.GetPosition());
}

// A memory stream holding exactly the bytes.
std::unique_ptr<RZMemStream> StreamOf(const std::vector<std::uint8_t>& bytes) {
    auto stream = std::make_unique<RZMemStream>(static_cast<std::int32_t>(bytes.size()));
    stream->Write(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    // Writing leaves the position at the end, so the stream is moved back by its full length. A
    // reader then starts at the first byte and runs out exactly where the bytes end, which the
    // truncation tests depend on.
    stream->Skip(-static_cast<std::int32_t>(bytes.size()));
    return stream;
}

// Note that Written asks for the full form while this takes compact, the opposite flag; callers
// that loop over both forms pass !full. The result is the verdict of Read.
bool ReadBack(const std::vector<std::uint8_t>& bytes, std::int32_t version, bool compact,
              GameSearchMask& out) {
    auto stream = StreamOf(bytes);
    return out.Read(*stream, version, compact);
}

// Values are given as ints and cut to a byte each, so the layouts below can be typed without
// casts. Numbers of 16 bits are written by hand as two bytes, the high one first.
void Append(std::vector<std::uint8_t>& bytes, std::initializer_list<int> values) {
    for (int v : values)
        bytes.push_back(static_cast<std::uint8_t>(v));
}

// A name field of the full form has a fixed width of 64 bytes, filled up with zeros and without a
// length in front. The text must not exceed 64 characters, because 64 - length is unsigned and
// would wrap to a huge count.
void AppendText64(std::vector<std::uint8_t>& bytes, const char* text) {
    const std::size_t length = std::strlen(text);
    bytes.insert(bytes.end(), text, text + length);
    bytes.insert(bytes.end(), 64 - length, 0);
}

// A mask with every stored part filled.
GameSearchMask FullMask() {
    // gameDataOn, combined, medalsOn and annotations.active are left alone here, since reading has
    // to work them out from the other fields.
    GameSearchMask mask;
    mask.resultFlags = 5;
    mask.annotations.medals = 0x0208;
    mask.yearOn = 1;
    mask.yearMin = 1980;
    mask.yearMax = 1999;
    mask.eloOn = 1;
    mask.eloMode = GameSearchMask::kEloOne;
    mask.eloMin = 2100;
    mask.eloMax = 2400;
    mask.ecoOn = 1;
    // These are the first and last values of the letter B: 128 + 12800 and 128 + 2 * 12800 - 1.
    mask.ecoMin = 12928;
    mask.ecoMax = 25727;
    mask.movesOn = 1;
    mask.movesMin = 20;
    mask.movesMax = 60;
    // White has both names and Black only a last name, so a stored and an absent first name are
    // both covered. The flags make 2, winnerOnly without ignoreColours.
    mask.players.Set("Vandrell", "Mira", "Oster", "", false, true);
    mask.tournament = "Spring*";
    mask.annotator = "Lindqvist";
    mask.positionOn = mask.materialOn = mask.manoeuvreOn = 1;
    // The pattern is cleared first so that the values set below stand on an empty pattern.
    mask.position.Clear();
    mask.position.lastMove = 40;
    mask.position.length = 3;
    mask.position.coloursSwapped = 1;
    // A square's bit is file * 8 + rank, both counted from 0: g1 is 6 * 8 + 0 = 48.
    mask.position.groups[0][PositionPattern::WhiteLookFor][1] = 0x0001000000000000ull; // king g1
    // Bits 63 and 0, h8 and a1, are the two ends of the 64-bit value, so a lost high or low half
    // would show.
    mask.position.groups[0][PositionPattern::BlackOr][7] = 0x8000000000000001ull;
    mask.position.groups[0][PositionPattern::WhiteNot][6] = 0x0000001000000000ull;
    mask.position.sacrificeOnly = 1;
    mask.position.sideToMove = 1;
    mask.material.minPlies = 4;
    mask.material.queensMaxA = 1;
    // A negative bound checks that the sign survives storing.
    mask.material.piecesMinB = -2;
    mask.material.differenceMode = 1;
    mask.material.sumMode = 1;
    mask.material.oppositeBishops = mask.material.ramsOpen = 1;
    mask.material.bothWings = mask.material.unitedA = 1;
    mask.material.notBothWings = mask.material.goodBishopA = 1;
    mask.manoeuvre.stepCount = 2;
    mask.manoeuvre.firstMove = 3;
    mask.manoeuvre.window = 12;
    mask.manoeuvre.lastMove = 30;
    mask.manoeuvre.ordered = 0;
    mask.manoeuvre.colourSwap = 1;
    mask.manoeuvre.steps[0].piece = 3;
    // Piece 3 is the knight, and files and ranks count from 0, so 5 and 4 mean f5.
    mask.manoeuvre.steps[0].toFile = 5;
    mask.manoeuvre.steps[0].toRank = 4;
    mask.manoeuvre.steps[1].side = 1;
    mask.manoeuvre.steps[1].negated = 1;
    mask.manoeuvre.steps[1].captureTest = 1;
    mask.manoeuvre.steps[1].capturedPiece = 7;
    mask.manoeuvre.steps[1].promotionTest = 1;
    mask.manoeuvre.steps[1].promotionPiece = 3;
    mask.manoeuvre.steps[1].sacrifice = 1;
    mask.manoeuvre.steps[1].sacrificeMin = 300;
    mask.manoeuvre.steps[1].checkKind = 2;
    mask.textOnly = 0;
    mask.mateOn = 1;
    mask.checkOn = 1;
    mask.annotationsOn = 1;
    mask.annotations.anyText = 1;
    mask.annotations.text1 = "attack";
    mask.annotations.text2 = "defence";
    mask.annotations.wholeWord = 0;
    mask.annotations.criticalEndgame = 1;
    mask.annotations.languageText = 1;
    mask.annotations.languageKey = 7;
    mask.annotations.classNumber = 12;
    // 142 does not fit a signed byte, so it would come back negative if symbols were read as
    // signed characters.
    mask.annotations.symbols = {1, 14, 142, 0};
    mask.includeLines = 1;
    mask.invertHeader = 1;
    mask.freeText = "Harbour";
    return mask;
}

// The order of the arguments matters: a is the mask read back and b the one that was written. b
// must name both players, because their names are dereferenced. Fields that reading derives, apart
// from medalsOn, are left to the caller.
void ExpectSameStoredFields(const GameSearchMask& a, const GameSearchMask& b) {
    EXPECT_EQ(a.resultFlags, b.resultFlags);
    EXPECT_EQ(a.annotations.medals, b.annotations.medals);
    // The medal switch is not compared with the writer's own switch: reading turns it on when the
    // stored medals are not zero.
    EXPECT_EQ(a.medalsOn, b.annotations.medals != 0);
    EXPECT_EQ(a.yearMin, b.yearMin);
    EXPECT_EQ(a.yearMax, b.yearMax);
    EXPECT_EQ(a.eloMode, b.eloMode);
    EXPECT_EQ(a.eloMin, b.eloMin);
    EXPECT_EQ(a.eloMax, b.eloMax);
    EXPECT_EQ(a.ecoMin, b.ecoMin);
    EXPECT_EQ(a.ecoMax, b.ecoMax);
    EXPECT_EQ(a.movesMin, b.movesMin);
    EXPECT_EQ(a.movesMax, b.movesMax);
    // ASSERT leaves this helper only, not the calling test. It stands before the dereferences
    // because a missing name would otherwise be read through an empty optional.
    ASSERT_TRUE(a.players.whiteLast && a.players.blackLast);
    EXPECT_STREQ(a.players.whiteLast->GetStr(), b.players.whiteLast->GetStr());
    EXPECT_STREQ(a.players.whiteFirst->GetStr(), b.players.whiteFirst->GetStr());
    EXPECT_STREQ(a.players.blackLast->GetStr(), b.players.blackLast->GetStr());
    EXPECT_EQ(a.players.GetFlags(), b.players.GetFlags());
    EXPECT_STREQ(a.tournament.GetStr(), b.tournament.GetStr());
    EXPECT_STREQ(a.annotator.GetStr(), b.annotator.GetStr());
    // Group 0 holds the pattern as entered. The colour-swapped group 1 is rebuilt from it on
    // reading, so the round trip test checks that one separately.
    EXPECT_EQ(a.position.groups[0], b.position.groups[0]);
    EXPECT_EQ(a.position.firstMove, b.position.firstMove);
    EXPECT_EQ(a.position.lastMove, b.position.lastMove);
    EXPECT_EQ(a.position.length, b.position.length);
    EXPECT_EQ(a.position.coloursSwapped, b.position.coloursSwapped);
    EXPECT_EQ(a.position.filesMirrored, b.position.filesMirrored);
    EXPECT_EQ(a.position.sacrificeOnly, b.position.sacrificeOnly);
    EXPECT_EQ(a.position.sideToMove, b.position.sideToMove);
    EXPECT_EQ(a.material.minPlies, b.material.minPlies);
    EXPECT_EQ(a.material.queensMaxA, b.material.queensMaxA);
    EXPECT_EQ(a.material.piecesMinB, b.material.piecesMinB);
    // FullMask sets the first eight of these flags and leaves eitherColour and sameBishops alone,
    // so a flag that slips into a neighbour's place is noticed too.
    for (auto flag : {&MaterialCriterion::differenceMode, &MaterialCriterion::sumMode,
                      &MaterialCriterion::oppositeBishops, &MaterialCriterion::ramsOpen,
                      &MaterialCriterion::bothWings, &MaterialCriterion::unitedA,
                      &MaterialCriterion::notBothWings, &MaterialCriterion::goodBishopA,
                      &MaterialCriterion::eitherColour, &MaterialCriterion::sameBishops})
        EXPECT_EQ(a.material.*flag, b.material.*flag);
    EXPECT_EQ(a.manoeuvre.stepCount, b.manoeuvre.stepCount);
    EXPECT_EQ(a.manoeuvre.window, b.manoeuvre.window);
    EXPECT_EQ(a.manoeuvre.ordered, b.manoeuvre.ordered);
    EXPECT_EQ(a.manoeuvre.colourSwap, b.manoeuvre.colourSwap);
    // The loop stops at stepCount, since the entries behind it are not part of the manoeuvre.
    for (int i = 0; i < b.manoeuvre.stepCount; ++i) {
        const ManoeuvreStep& x = a.manoeuvre.steps[static_cast<std::size_t>(i)];
        const ManoeuvreStep& y = b.manoeuvre.steps[static_cast<std::size_t>(i)];
        EXPECT_EQ(x.side, y.side);
        EXPECT_EQ(x.piece, y.piece);
        EXPECT_EQ(x.toFile, y.toFile);
        EXPECT_EQ(x.fromRank, y.fromRank);
        EXPECT_EQ(x.negated, y.negated);
        EXPECT_EQ(x.capturedPiece, y.capturedPiece);
        EXPECT_EQ(x.promotionPiece, y.promotionPiece);
        EXPECT_EQ(x.sacrificeMin, y.sacrificeMin);
        EXPECT_EQ(x.checkKind, y.checkKind);
    }
    EXPECT_EQ(a.mateOn, b.mateOn);
    EXPECT_EQ(a.checkOn, b.checkOn);
    EXPECT_EQ(a.annotationsOn, b.annotationsOn);
    EXPECT_STREQ(a.annotations.text1.GetStr(), b.annotations.text1.GetStr());
    EXPECT_STREQ(a.annotations.text2.GetStr(), b.annotations.text2.GetStr());
    EXPECT_EQ(a.annotations.wholeWord, b.annotations.wholeWord);
    EXPECT_EQ(a.annotations.criticalEndgame, b.annotations.criticalEndgame);
    EXPECT_EQ(a.annotations.languageText, b.annotations.languageText);
    EXPECT_EQ(a.annotations.languageKey, b.annotations.languageKey);
    EXPECT_EQ(a.annotations.classNumber, b.annotations.classNumber);
    EXPECT_EQ(a.annotations.symbols, b.annotations.symbols);
    EXPECT_EQ(a.includeLines, b.includeLines);
    EXPECT_EQ(a.invertHeader, b.invertHeader);
    EXPECT_STREQ(a.freeText.GetStr(), b.freeText.GetStr());
}

// Both forms must give back the same fields. The compact form may leave out the values of a range
// that is switched off, so FullMask switches all four ranges on.
TEST(GameSearchMaskStream, RoundTripInBothForms) {
    const GameSearchMask mask = FullMask();
    for (bool full : {false, true}) {
        GameSearchMask back;
        ASSERT_TRUE(ReadBack(Written(mask, full), GameSearchMask::kStreamVersion, !full, back))
            << full;
        ExpectSameStoredFields(back, mask);
        // These three values were not set in the written mask; the reader derives them from the
        // switches and the criteria it finds.
        EXPECT_EQ(back.combined, 1);
        EXPECT_EQ(back.gameDataOn, 1);
        EXPECT_EQ(back.annotations.active, 1);
        // The colour-swapped group is rebuilt after reading.
        EXPECT_EQ(back.position.groups[1][PositionPattern::BlackLookFor][1], 0x0080000000000000ull);
    }
}

// An empty pattern still carries a range of moves, 5 to 40, which has to survive although no piece
// is stored.
TEST(GameSearchMaskStream, ClearedPatternKeepsItsMoveRange) {
    GameSearchMask mask;
    mask.position.Clear();
    mask.positionOn = 1;
    GameSearchMask back;
    ASSERT_TRUE(ReadBack(Written(mask, false), 16, true, back));
    EXPECT_EQ(back.position.firstMove, 5);
    EXPECT_EQ(back.position.lastMove, 40);
}

// Compact bytes of a mask with only White's last name.
std::vector<std::uint8_t> CompactWhiteOnlyBytes() {
    // Numbers of two bytes have the high byte first. In this form a range that is off takes just
    // its switch byte, without the values that the full form adds.
    std::vector<std::uint8_t> bytes;
    Append(bytes, {0, 0, 0, 0});       // resultFlags, medals
    Append(bytes, {0, 0, 0, 0});       // year, elo, eco and moves switches
    Append(bytes, {0, 4, 0, 0, 0, 0}); // player kind, tournament and annotator counts
    // Each name is a u16 length, its characters and a u16 of flags. The flags are 1 because
    // ignoreColours is set, and they are repeated behind the empty first name.
    Append(bytes, {0, 3, 'T', 'o', 'l', 0, 1, 0, 0, 0, 1}); // White: "Tol", flags, "", flags
    // 0x7FFF in place of the flags marks a player that was not given. That tells this case from an
    // empty first name, whose length is 0 as well but whose flags are the real ones.
    Append(bytes, {0, 0, 0x7F, 0xFF, 0, 0, 0x7F, 0xFF});    // no Black
    Append(bytes, {0, 0, 0});                               // body switches
    Append(bytes, {0, 0, 0, 0, 0});    // textOnly, mate, stalemate, check, annotations
    // The size counts what follows it: two flag bytes and the u16 length of the empty free text.
    Append(bytes, {0, 4, 0, 0, 0, 0}); // trailer: size 4, includeLines, invertHeader, ""
    return bytes;
}

// The writer is compared with bytes typed by hand and the reader is fed the same bytes, so a
// mistake made alike on both sides cannot hide as it could in a round trip.
TEST(GameSearchMaskStream, CompactBytesOfAWhiteName) {
    GameSearchMask mask;
    mask.players.Set("Tol", "", "", "", true, false);
    EXPECT_EQ(Written(mask, false), CompactWhiteOnlyBytes());
    GameSearchMask back;
    ASSERT_TRUE(ReadBack(CompactWhiteOnlyBytes(), 16, true, back));
    ASSERT_TRUE(back.players.whiteLast.has_value());
    EXPECT_STREQ(back.players.whiteLast->GetStr(), "Tol");
    EXPECT_FALSE(back.players.blackLast.has_value());
    EXPECT_EQ(back.gameDataOn, 1);
}

// Ranges that are switched off are written here with their values, and each name takes a fixed
// field of 64 bytes. An absent name therefore needs a placeholder, which the reader must turn back
// into no name.
TEST(GameSearchMaskStream, FullFormAddsRangesAndPlaceholderNames) {
    GameSearchMask mask;
    mask.yearMin = mask.yearMax = 2000;
    mask.players.Set("", "", "Oster", "", true, false);
    const std::vector<std::uint8_t> bytes = Written(mask, true);
    std::vector<std::uint8_t> head;
    Append(head, {0, 0, 0, 0});
    Append(head, {0, 0x07, 0xD0, 0x07, 0xD0});              // year off, 2000 to 2000
    Append(head, {0, 0, 0, 0x09, 0xC4, 0x0B, 0x3B});        // elo off, mode 0, 2500, 2875
    // The ECO values run from 128 to 128 + 5 * 12800 - 1 = 64127, the five letters A to E.
    Append(head, {0, 0, 0x80, 0xFA, 0x7F});                 // eco off, 128, 64127
    Append(head, {0, 0, 1, 0, 22, 0xFF, 0xFF, 0xFF, 0xFF}); // moves off, 1, 22, u32
    Append(head, {0, 4, 0, 0, 0, 0});
    // White's last and first name both get the placeholder with the flags 0x7FFF; Black's last
    // name follows with the real flags.
    AppendText64(head, "RZ7Player");
    Append(head, {0x7F, 0xFF});
    AppendText64(head, "RZ7Player");
    Append(head, {0x7F, 0xFF});
    AppendText64(head, "Oster");
    Append(head, {0, 1});
    // Only the part up to Black's last name is compared. The stream must be at least that long, or
    // the iterator below would run past its end.
    ASSERT_GE(bytes.size(), head.size());
    EXPECT_EQ(
        std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(head.size())),
        head);
    GameSearchMask back;
    ASSERT_TRUE(ReadBack(bytes, 16, false, back));
    // The mark has to win over the text: without it White would be searched under the placeholder
    // name.
    EXPECT_FALSE(back.players.whiteLast.has_value());
    ASSERT_TRUE(back.players.blackLast.has_value());
    EXPECT_STREQ(back.players.blackLast->GetStr(), "Oster");
}

// A part that the old version lacks must leave the mask as it was. includeLines and invertHeader
// are therefore set before reading and expected unchanged afterwards, and the stream ends right
// after the body switches.
TEST(GameSearchMaskStream, VersionTwoHasNoFinalPartAndNoTrailer) {
    std::vector<std::uint8_t> bytes;
    // The medals are 0x1234 on purpose: a reader that kept them would give a nonzero field and
    // switch medalsOn on.
    Append(bytes, {0, 4, 0x12, 0x34});          // resultFlags 4, medals read and discarded
    Append(bytes, {1, 0x07, 0xC6, 0x07, 0xCF}); // year on, 1990 to 1999
    Append(bytes, {0, 0, 0, 0, 0, 0, 0});       // elo off with its three values
    Append(bytes, {0, 0, 0, 0, 0});             // eco off with its two values
    Append(bytes, {0, 0, 0, 0, 0, 0, 0, 0, 0}); // moves off, two values, u32
    // Kind 1 is followed by one name of 64 bytes and its flags, where the current full form has
    // separate last and first names. The name is taken as White's last name.
    Append(bytes, {0, 1, 0, 0, 0, 0});          // old single-name player block, no texts
    AppendText64(bytes, "Kessler");
    Append(bytes, {0, 0});
    Append(bytes, {0, 0, 0}); // body switches
    GameSearchMask back;
    back.includeLines = 1;
    back.invertHeader = 1;
    ASSERT_TRUE(ReadBack(bytes, 2, false, back));
    EXPECT_EQ(back.resultFlags, 4);
    EXPECT_EQ(back.annotations.medals, 0);
    EXPECT_EQ(back.medalsOn, 0);
    EXPECT_EQ(back.yearMin, 1990);
    EXPECT_EQ(back.yearMax, 1999);
    ASSERT_TRUE(back.players.whiteLast.has_value());
    EXPECT_STREQ(back.players.whiteLast->GetStr(), "Kessler");
    EXPECT_EQ(back.includeLines, 1);
    EXPECT_EQ(back.invertHeader, 1);
    EXPECT_EQ(back.gameDataOn, 1);
}

// In this version the manoeuvre has no order or colour-swap values behind its steps, a step has no
// kind of check, and the stream has no trailer. The reader must supply values for them instead of
// taking bytes of the next part.
TEST(GameSearchMaskStream, VersionSixStepsWithoutTrailers) {
    std::vector<std::uint8_t> bytes;
    Append(bytes, {0, 0, 0, 8});                // resultFlags, medals (kept from version 3)
    Append(bytes, {0, 0, 0, 0, 0});             // year off with its two values
    Append(bytes, {0, 0, 0, 0, 0, 0, 0});       // elo
    Append(bytes, {0, 0, 0, 0, 0});             // eco
    Append(bytes, {0, 0, 0, 0, 0, 0, 0, 0, 0}); // moves and the u32
    Append(bytes, {0, 0, 0, 0, 0, 0});          // no players, tournament or annotator
    Append(bytes, {0, 0, 1});                   // manoeuvre on
    // The window stands between the two move numbers, so the order is step count, first move,
    // window, last move.
    Append(bytes, {0, 1, 0, 5, 0, 8, 0, 30});   // one step, moves 5 to 30, window 8
    // The last five bytes are the negation, the promotion test with its piece 4, and the sacrifice
    // minimum 0x012C = 300.
    Append(bytes, {0, 3, 255, 5, 255, 4, 0, 0, 0, 1, 1, 4, 0x01, 0x2C}); // knight to f5
    Append(bytes, {1, 0, 1, 0, 0});                                      // textOnly, stalemate
    GameSearchMask back;
    ASSERT_TRUE(ReadBack(bytes, 6, false, back));
    EXPECT_EQ(back.annotations.medals, 8);
    EXPECT_EQ(back.medalsOn, 1);
    ASSERT_EQ(back.manoeuvre.stepCount, 1);
    EXPECT_EQ(back.manoeuvre.window, 8);
    EXPECT_EQ(back.manoeuvre.lastMove, 30);
    // These two are not in the stream: steps count as ordered and colours are not swapped. The
    // same holds for checkKind, which reads as 0.
    EXPECT_EQ(back.manoeuvre.ordered, 1);
    EXPECT_EQ(back.manoeuvre.colourSwap, 0);
    const ManoeuvreStep& step = back.manoeuvre.steps[0];
    EXPECT_EQ(step.piece, 3);
    EXPECT_EQ(step.toFile, 5);
    EXPECT_EQ(step.toRank, 4);
    EXPECT_EQ(step.fromRank, 255);
    EXPECT_EQ(step.negated, 1);
    EXPECT_EQ(step.promotionTest, 1);
    EXPECT_EQ(step.promotionPiece, 4);
    EXPECT_EQ(step.sacrificeMin, 300);
    EXPECT_EQ(step.checkKind, 0);
    EXPECT_EQ(back.textOnly, 1);
    EXPECT_EQ(back.stalemateOn, 1);
    EXPECT_EQ(back.annotationsOn, 0);
    EXPECT_EQ(back.gameDataOn, 1) << "textOnly is a header criterion";
}

TEST(GameSearchMaskStream, DamagedStreamsFailCleanly) {
    GameSearchMask mask;
    mask.manoeuvreOn = 1;
    mask.manoeuvre.stepCount = 1;
    std::vector<std::uint8_t> bytes = Written(mask, false);
    // The step count stands right behind the three body switches.
    const std::size_t countAt = 4 + 4 + 6 + 3;
    // The low byte of the count is changed from 1 to 40, more steps than the reader accepts. It
    // must refuse the number itself rather than fill steps from it.
    bytes[countAt + 1] = 40;
    GameSearchMask back;
    EXPECT_FALSE(ReadBack(bytes, 16, true, back));
    std::vector<std::uint8_t> badKind = CompactWhiteOnlyBytes();
    // Bytes 8 and 9 hold the player kind. An unknown kind has to be refused because the length of
    // the block, and so the place of everything behind it, depends on it.
    badKind[9] = 9;
    EXPECT_FALSE(ReadBack(badKind, 16, true, back));
}

// The same failure is checked on a real file, whose end is met by a file stream instead of a
// memory stream.
TEST(GameSearchMaskStream, TruncatedFileStreamFails) {
    const std::vector<std::uint8_t> bytes = Written(FullMask(), true);
    ScratchDir dir;
    const std::string path = dir.Path("truncated_mask.bin");
    {
        RZFileStream out;
        ASSERT_EQ(out.Open(path.c_str(), RZFileStream::ModeCreate), 0);
        // Half of the full form is written, so the reader meets the end of the file in the middle
        // of the mask.
        out.Write(bytes.data(), static_cast<std::int32_t>(bytes.size() / 2));
    }
    RZFileStream in;
    ASSERT_EQ(in.Open(path.c_str(), RZFileStream::ModeRead), 0);
    GameSearchMask back;
    // The form is left to the default of Read, while the bytes were written in the full form.
    EXPECT_FALSE(back.Read(in, 16));
}

// The last move is kept in a single byte, so the writer has to limit it to 0 to 255. Plain cutting
// would turn 256 into 0, 300 into 44 and -3 into 253, and the mask would then search a different
// range of moves.
TEST(GameSearchMaskStream, ALastMoveBeyondTheByteIsStoredAsTheLargest) {
    const struct {
        std::int16_t lastMove;
        std::int16_t stored;
    } cases[] = {{40, 40}, {255, 255}, {256, 255}, {300, 255}, {-3, 0}};
    for (const auto& c : cases) {
        GameSearchMask mask;
        mask.positionOn = 1;
        mask.position.lastMove = c.lastMove;
        GameSearchMask back;
        ASSERT_TRUE(ReadBack(Written(mask, false), 16, true, back)) << c.lastMove;
        EXPECT_EQ(back.position.lastMove, c.stored) << c.lastMove;
    }
}

// FullMask is used because its switches are on and its texts filled, so cuts fall inside ranges,
// names, the pattern, steps, annotations and the trailer. Size 0 is the empty stream. A cut
// trailer fails too, as its size still promises the missing bytes; an honest short size is tested
// further below.
TEST(GameSearchMaskStream, EveryTruncationFails) {
    for (const bool full : {false, true}) {
        const std::vector<std::uint8_t> bytes = Written(FullMask(), full);
        for (std::size_t size = 0; size < bytes.size(); ++size) {
            GameSearchMask back;
            const std::vector<std::uint8_t> part(bytes.begin(), bytes.begin() + long(size));
            EXPECT_FALSE(ReadBack(part, 16, !full, back)) << "full " << full << " size " << size;
        }
    }
}

// The free text is longer than a stored string may be, so the writer cuts it. The trailer's size
// must count the cut text: if it counted the 1500 characters, the second mask would be read from
// the wrong place.
TEST(GameSearchMaskStream, ALongFreeTextKeepsTheNextMaskReadable) {
    GameSearchMask first = FullMask();
    first.freeText = SString(std::string(1500, 'x').c_str());
    const GameSearchMask second = FullMask();
    RZMemStream stream(16384);
    first.Write(stream, true);
    second.Write(stream, true);
    const std::int32_t written = stream.GetPosition();
    // One step back over both masks puts the first one at the reading position.
    stream.Skip(-written);
    GameSearchMask firstBack;
    GameSearchMask secondBack;
    ASSERT_TRUE(firstBack.Read(stream, 16, false));
    EXPECT_EQ(firstBack.freeText.Len(), unsigned(RZStream::kMaxStringLength));
    ASSERT_TRUE(secondBack.Read(stream, 16, false));
    ExpectSameStoredFields(secondBack, second);
    // Both reads together must use up exactly what was written; a byte left over or taken too much
    // would show here even if the fields agreed.
    EXPECT_EQ(stream.GetPosition(), written);
}

TEST(GameSearchMaskStream, OutOfRangeLengthsAndCountsFail) {
    // The compact form of a mask with only the free text "ab": its trailer ends the stream
    // with u16 size 6, two flag bytes, u16 length 2 and the two characters.
    GameSearchMask text;
    text.freeText = "ab";
    const std::vector<std::uint8_t> bytes = Written(text, false);
    const std::size_t lengthAt = bytes.size() - 4;
    // This guards the computed offset: if the layout changes, the test stops here instead of
    // damaging some other byte.
    ASSERT_EQ(bytes[lengthAt + 1], 2);
    GameSearchMask back;
    for (const int high : {0x03, 0x80}) { // 1000 and a negative length
        std::vector<std::uint8_t> bad = bytes;
        bad[lengthAt] = std::uint8_t(high);
        // With the low byte 0xE8 the length becomes 0x03E8 = 1000 or 0x80E8, which is negative as
        // a signed 16-bit number.
        bad[lengthAt + 1] = 0xE8;
        EXPECT_FALSE(ReadBack(bad, 16, true, back)) << high;
    }
    // A symbol count above 1000 in the annotation block, the last u16 before the symbols.
    GameSearchMask symbols;
    symbols.annotationsOn = 1;
    symbols.annotations.symbols = {1, 2, 3, 4};
    std::vector<std::uint8_t> bad = Written(symbols, false);
    // Counted from the end: 6 bytes of trailer, 4 symbols, then the 2 bytes of the count.
    const std::size_t countAt = bad.size() - 6 - 4 - 2;
    ASSERT_EQ(bad[countAt + 1], 4);
    bad[countAt] = 0x03;
    // 0x03E9 is 1001, one above the limit.
    bad[countAt + 1] = 0xE9;
    EXPECT_FALSE(ReadBack(bad, 16, true, back));
    // A third annotation text (the writer stores two, before the symbol count) is read past when
    // its length is sound and refuses the mask when it is negative. The mask looks for the text
    // "ab": its symbol count and four symbol bytes come before the six bytes of the trailer.
    GameSearchMask texts;
    texts.annotationsOn = 1;
    texts.annotations.anyText = 1;
    texts.annotations.text1 = "ab";
    const std::vector<std::uint8_t> two = Written(texts, false);
    const std::size_t symbolsAt = two.size() - 6 - 4 - 2;
    // Going back from the symbol count there are 2 bytes for the empty second text, 4 for "ab"
    // with its length, and 2 for the number of texts.
    const std::size_t textsAt = symbolsAt - 2 - 4 - 2;
    ASSERT_EQ(two[textsAt + 1], 2);
    for (const bool sound : {true, false}) {
        std::vector<std::uint8_t> three = two;
        three[textsAt + 1] = 3;
        // The sound text is "ok" with length 2; the other has the length 0xFFFF, which is -1 as a
        // signed number.
        const std::vector<std::uint8_t> text = sound ? std::vector<std::uint8_t>{0, 2, 'o', 'k'}
                                                     : std::vector<std::uint8_t>{0xFF, 0xFF};
        // Inserting at the old place of the symbol count puts the third text right behind the
        // second. A reader that ignored it would take its length for the symbol count.
        three.insert(three.begin() + std::ptrdiff_t(symbolsAt), text.begin(), text.end());
        GameSearchMask read;
        EXPECT_EQ(ReadBack(three, 16, true, read), sound) << sound;
        if (sound)
            EXPECT_STREQ(read.annotations.text1.GetStr(), "ab");
    }
    // The symbol count at its limit (1000, the bytes beyond the four kept skipped) and one past it.
    for (const int count : {1000, 1001}) {
        std::vector<std::uint8_t> many = two;
        many[symbolsAt] = std::uint8_t(count >> 8);
        many[symbolsAt + 1] = std::uint8_t(count & 0xFF);
        // The stream is filled up to the stated count, 996 or 997 extra bytes, so the refusal of
        // 1001 comes from the limit and not from missing data.
        many.insert(many.begin() + std::ptrdiff_t(symbolsAt + 2 + 4), std::size_t(count - 4), 0);
        GameSearchMask read;
        EXPECT_EQ(ReadBack(many, 16, true, read), count == 1000) << count;
    }
}

// Version 3, the first with negated steps and the final part, has neither the promotion
// conditions of steps nor textOnly.
TEST(MaskStreamVersions, VersionThreeStepsAreNegatedWithoutPromotion) {
    // The parts up to the manoeuvre header match those of the version 6 test. The medals count
    // from this version on, whereas version 2 discards them.
    std::vector<std::uint8_t> bytes;
    Append(bytes, {0, 0, 0, 8});                // resultFlags, medals
    Append(bytes, {0, 0, 0, 0, 0});             // year off with its two values
    Append(bytes, {0, 0, 0, 0, 0, 0, 0});       // elo
    Append(bytes, {0, 0, 0, 0, 0});             // eco
    Append(bytes, {0, 0, 0, 0, 0, 0, 0, 0, 0}); // moves and the u32
    Append(bytes, {0, 0, 0, 0, 0, 0});          // no players, tournament or annotator
    Append(bytes, {0, 0, 1});                   // manoeuvre on
    Append(bytes, {0, 1, 0, 5, 0, 8, 0, 30});   // one step, moves 5 to 30, window 8
    // The sacrifice minimum 0x012C follows the negation directly. A reader expecting promotion
    // bytes here would take 1 and 44 for them, and the rest of the stream would shift by two.
    Append(bytes, {0, 3, 255, 5, 255, 4, 0, 0, 0, 1, 0x01, 0x2C}); // knight to f5, negated
    // Four flags stand here: mate, stalemate, check and annotations. Had textOnly been expected in
    // front, the 1 would have been read as mate.
    Append(bytes, {0, 1, 0, 0});                                   // stalemate
    GameSearchMask back;
    ASSERT_TRUE(ReadBack(bytes, 3, false, back));
    EXPECT_EQ(back.annotations.medals, 8);
    ASSERT_EQ(back.manoeuvre.stepCount, 1);
    const ManoeuvreStep& step = back.manoeuvre.steps[0];
    EXPECT_EQ(step.piece, 3);
    EXPECT_EQ(step.toFile, 5);
    EXPECT_EQ(step.toRank, 4);
    EXPECT_EQ(step.negated, 1);
    EXPECT_EQ(step.promotionTest, 0);
    EXPECT_EQ(step.promotionPiece, 0);
    EXPECT_EQ(step.sacrificeMin, 300);
    EXPECT_EQ(back.textOnly, 0);
    EXPECT_EQ(back.mateOn, 0);
    EXPECT_EQ(back.stalemateOn, 1);
    EXPECT_EQ(back.annotationsOn, 0);
}

// An annotation block of an older writer holds 14 flags: the two later ones read as off and
// everything behind the flags stays in place.
TEST(MaskStreamVersions, AnAnnotationBlockOfFourteenFlagsReadsTheRestInPlace) {
    // The older block is made from a current one by lowering the flag count and removing the last
    // two flag bytes.
    GameSearchMask mask;
    mask.annotationsOn = 1;
    mask.annotations.colours = 1;
    mask.annotations.text1 = "sacrifice";
    mask.annotations.classNumber = 12;
    mask.annotations.symbols = {1, 2, 3, 4};
    std::vector<std::uint8_t> bytes = Written(mask, false);
    // The header's 14 bytes, three body switches, five final flags, then the flag count.
    const std::size_t countAt = 14 + 3 + 5;
    ASSERT_EQ(bytes[countAt + 1], 16);
    bytes[countAt + 1] = 14;
    // The first 2 skips the u16 count itself, so the flags with index 14 and 15 are removed and
    // the texts move up behind the fourteenth.
    bytes.erase(bytes.begin() + long(countAt + 2 + 14), bytes.begin() + long(countAt + 2 + 16));
    GameSearchMask back;
    ASSERT_TRUE(ReadBack(bytes, 16, true, back));
    EXPECT_EQ(back.annotations.colours, 1);
    // Text, class number and symbols all lie behind the flags. A reader that took 16 flags
    // regardless of the count would swallow the length of the text and lose its place.
    EXPECT_STREQ(back.annotations.text1.GetStr(), "sacrifice");
    EXPECT_EQ(back.annotations.classNumber, 12);
    EXPECT_EQ(back.annotations.symbols, mask.annotations.symbols);
}

// A trailer of an older writer that ends after its flags: a size of 2 holds both, 1 only the
// first.
TEST(MaskStreamVersions, AShortTrailerHoldsTheFlagsItsSizeReaches) {
    // Both flags are set in the written mask, so an invertHeader of 0 after reading can only mean
    // that the flag was not reached.
    GameSearchMask mask;
    mask.includeLines = 1;
    mask.invertHeader = 1;
    const std::vector<std::uint8_t> bytes = Written(mask, false);
    // The trailer ends the stream: u16 size 4, the two flags, u16 length 0 of the free text.
    const std::size_t sizeAt = bytes.size() - 6;
    ASSERT_EQ(bytes[sizeAt + 1], 4);
    for (const auto& [size, invert] : {std::pair{2, 1}, std::pair{1, 0}}) {
        // The bytes kept are those before the trailer, the 2 bytes of its size and as many behind
        // it as the new size states, so stream and size agree. Size 2 drops the length of the free
        // text, size 1 the second flag as well.
        std::vector<std::uint8_t> shortened(bytes.begin(), bytes.begin() + long(sizeAt + 2 + size));
        shortened[sizeAt + 1] = std::uint8_t(size);
        GameSearchMask back;
        ASSERT_TRUE(ReadBack(shortened, 16, true, back)) << size;
        EXPECT_EQ(back.includeLines, 1) << size;
        EXPECT_EQ(back.invertHeader, invert) << size;
    }
}

} // namespace
