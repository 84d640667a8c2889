/*
 * Pins down what the annotation criterion answers for one move's block, a game in memory, a header
 * alone and a game read back from its annotation file. The move tests pass a block to MatchMove
 * and check the hit and the offset it writes. The game tests parse moves, annotate nodes and
 * compare the ply that MatchGame returns, while the stored tests first write their blocks to a
 * scratch directory through StoredGame. Criteria filled field by field get UpdateActive before
 * they are matched against a whole game.
 */
#include "app/db/search/annotationcriterion.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/chess/annoentry.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/moveline.h"
#include "app/chess/moveparser.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/db/files/filestatus.h"
#include "app/db/members/filerza.h"
#include "app/db/tests/testfiles.h"

namespace {

constexpr std::int32_t kNoMatch = AnnotationCriterion::kNoMatch;
// Medals are bits of one word, so a criterion can ask for several at once: 8 and 512 together are
// 520.
constexpr std::uint16_t kNovelty = 1 << 3;
constexpr std::uint16_t kSacrifice = 1 << 9;
constexpr std::uint16_t kDeletedMark = 0x80;
constexpr int kEnglish = 7;

// A game of the standard start position with the moves of the text.
std::unique_ptr<RZGame> MakeGame(const char* moves) {
    auto game = std::make_unique<RZGame>();
    std::unique_ptr<Position> start(CreatePosition(Variant::kClassical));
    MoveParser parser;
    // The nodes count from 0 with White's first move, so in "1.e4 e5 2.Nf3 Nc6 3.Bb5" node 2 is
    // Nf3 and node 4 is Bb5. The position only serves the parse and is freed on return.
    parser.ParseLine(moves, *start, game->body.mainLine);
    return game;
}

// The annotation block of a main-line node.
MoveAnnoBlock& Annotations(RZGame& game, int node) {
    // A reference into the game itself, so what a test sets through it is what MatchGame reads
    // later. The node number is not checked here and must lie within the parsed moves.
    return *game.body.mainLine.nodes[node].GetAnnotations();
}

// A training question object (its stored bytes only).
std::unique_ptr<AnnoObject> TrainingObject() {
    return std::make_unique<StoredAnnoObject>(std::vector<std::uint8_t>{1, 2, 3, 4});
}

// Makes a text search that is ready to use. The two texts are alternatives, and with both empty a
// block that has some text is a hit. UpdateActive comes last because it works out active from the
// switches set before it.
AnnotationCriterion TextSearch(const char* text1, const char* text2, bool wholeWord) {
    AnnotationCriterion criterion;
    criterion.anyText = 1;
    criterion.text1 = text1;
    criterion.text2 = text2;
    criterion.wholeWord = wholeWord ? 1 : 0;
    criterion.UpdateActive();
    return criterion;
}

} // namespace

// The language key is the one field set here that Reset leaves alone. The defaults are checked
// first, then each field is moved away from its default, since otherwise the checks after Reset
// would pass even if it did nothing.
TEST(AnnotationCriterion, ResetKeepsTheLanguageKey) {
    AnnotationCriterion criterion;
    EXPECT_EQ(criterion.wholeWord, 1);
    EXPECT_EQ(criterion.classNumber, -1);
    EXPECT_FALSE(criterion.IsActive());
    criterion.languageKey = 3;
    criterion.text1 = "x";
    criterion.medals = kNovelty;
    criterion.deleted = 1;
    criterion.symbols[0] = 1;
    criterion.wholeWord = 0;
    criterion.classNumber = 4;
    // The deleted switch is enough for this answer; medals alone would not be.
    EXPECT_TRUE(criterion.IsActive());
    criterion.Reset();
    EXPECT_EQ(criterion.languageKey, 3);
    EXPECT_EQ(criterion.text1.Len(), 0u);
    EXPECT_EQ(criterion.medals, 0);
    EXPECT_EQ(criterion.deleted, 0);
    EXPECT_EQ(criterion.symbols[0], 0);
    EXPECT_EQ(criterion.wholeWord, 1);
    EXPECT_EQ(criterion.classNumber, -1);
    // Assignment carries the language key over, so a copied search keeps its language.
    AnnotationCriterion copy;
    copy = criterion;
    EXPECT_EQ(copy.languageKey, 3);
}

// The two answers differ: active says that the moves have to be scanned, IsActive that the
// criterion has to be tested at all. Medals give only the first, hasPosition only the second, and
// a training search gives both.
TEST(AnnotationCriterion, ActiveAndIsActive) {
    AnnotationCriterion criterion;
    criterion.medals = kNovelty;
    criterion.UpdateActive();
    EXPECT_EQ(criterion.active, 1);
    EXPECT_FALSE(criterion.IsActive()); // the mask has a switch of its own for medals
    criterion.Reset();
    criterion.hasPosition = 1;
    criterion.UpdateActive();
    EXPECT_EQ(criterion.active, 0); // header properties need no scan of the moves
    EXPECT_TRUE(criterion.IsActive());
    criterion.Reset();
    // Sets active by itself, so no UpdateActive follows.
    criterion.SetTrainingSearch();
    EXPECT_EQ(criterion.training, 1);
    EXPECT_EQ(criterion.active, 1);
    EXPECT_TRUE(criterion.IsActive());
}

// Each move switch alone makes the criterion one to test.
TEST(AnnotationCriterion, EachSwitchAloneIsActive) {
    using Switch = std::uint8_t AnnotationCriterion::*;
    const struct {
        const char* name;
        Switch field;
    } cases[] = {{"anyText", &AnnotationCriterion::anyText},
                 {"anySymbol", &AnnotationCriterion::anySymbol},
                 {"colours", &AnnotationCriterion::colours},
                 {"training", &AnnotationCriterion::training},
                 {"multimedia", &AnnotationCriterion::multimedia},
                 {"pawnStructure", &AnnotationCriterion::pawnStructure},
                 {"piecePath", &AnnotationCriterion::piecePath},
                 {"contentFlag19", &AnnotationCriterion::contentFlag19},
                 {"criticalOpening", &AnnotationCriterion::criticalOpening},
                 {"criticalMiddlegame", &AnnotationCriterion::criticalMiddlegame},
                 {"criticalEndgame", &AnnotationCriterion::criticalEndgame},
                 {"hasPosition", &AnnotationCriterion::hasPosition},
                 {"hasVariations", &AnnotationCriterion::hasVariations},
                 {"deleted", &AnnotationCriterion::deleted},
                 {"languageText", &AnnotationCriterion::languageText}};
    for (const auto& c : cases) {
        // A new criterion for each case, so that a switch left on from an earlier case cannot hide
        // one that is not counted. UpdateActive is not called, as IsActive has to answer from the
        // switches themselves.
        AnnotationCriterion criterion;
        criterion.*c.field = 1;
        EXPECT_TRUE(criterion.IsActive()) << c.name;
    }
}

// A piece path or a pawn structure on a move answers only a search for it: a text search on
// such a move finds nothing.
TEST(AnnotationCriterion, APathOrStructureAnswersOnlyItsOwnSwitch) {
    MoveAnnoBlock path;
    path.SetPiecePath(SString("Nb1d2f1g3"));
    MoveAnnoBlock structure;
    structure.Append(AnnoTypePawnStructure, 1);
    // The list holds pointers because a braced list of the blocks themselves would copy them.
    for (const MoveAnnoBlock* block : {&path, &structure}) {
        std::int32_t out = -1;
        EXPECT_FALSE(TextSearch("ATTACK", "", true).MatchMove(*block, out));
    }
}

// With wholeWord on, both sides of the word need a separator or an end of the text, and the
// capitals of the search text match either letter case. "a counterattack" fails because an r
// stands before the word, but "counterattack, then attack" is a hit, so the search goes on after a
// place that does not fit.
TEST(AnnotationCriterion, WholeWordTextSearch) {
    const struct {
        const char* comment;
        bool wholeWord;
        bool hit;
    } cases[] = {
        {"an attack.", true, true},  {"a counterattack", true, false},
        {"an attack.", false, true}, {"a counterattack", false, true},
        {"Attack!", true, true},     {"AtTaCk", true, true},
        {"attacking", true, false},  {"counterattack, then attack", true, true},
        {"attack_", true, true},     {"attack@", true, false}, // '@' belongs to a word
    };
    for (const auto& c : cases) {
        MoveAnnoBlock block;
        block.SetText(SString(c.comment), 0, kEnglish);
        std::int32_t out = -1;
        EXPECT_EQ(TextSearch("ATTACK", "", c.wholeWord).MatchMove(block, out), c.hit) << c.comment;
        // The offset is 0 on a miss too. It starts at -1, so this also shows that MatchMove writes
        // it in both outcomes.
        EXPECT_EQ(out, 0);
    }
}

// The separators of a whole word are the characters 9 to 13, 32 to 47, 58 to 63 and 91 to 95:
// each range's ends count, and the characters just outside them belong to the word.
TEST(AnnotationCriterion, WholeWordSeparatorsEndAtEachRangesEdges) {
    const struct {
        unsigned char after;
        bool separates;
    } cases[] = {{8, false},  {9, true},   {13, true},  {14, false}, {31, false}, {32, true},
                 {47, true},  {48, false}, {57, false}, {58, true},  {63, true},  {64, false},
                 {90, false}, {91, true},  {95, true},  {96, false}};
    for (const auto& c : cases) {
        // Each character is tried behind the word and in front of it, so both ends follow the same
        // rule. Code 47 separates, while 48, the digit 0, makes "attack0" and "0attack" longer
        // words that do not match.
        for (const bool before : {false, true}) {
            std::string comment = "attack";
            if (before)
                comment.insert(comment.begin(), char(c.after));
            else
                comment.push_back(char(c.after));
            MoveAnnoBlock block;
            // The text passes through c_str(), which ends at a zero byte, so code 0 could not be
            // tested this way; the lowest one here is 8.
            block.SetText(SString(comment.c_str()), 0, kEnglish);
            std::int32_t out = -1;
            EXPECT_EQ(TextSearch("ATTACK", "", true).MatchMove(block, out), c.separates)
                << int(c.after) << (before ? " before" : " after");
        }
    }
}

// Text set with SetPreText is searched as well, and one of the two texts is enough: "sharp" is not
// there, but "QUIET" is. With both texts empty the question is whether the move has any text, and
// an empty block answers no.
TEST(AnnotationCriterion, TextsBeforeTheMoveAndTheSecondTextCount) {
    MoveAnnoBlock block;
    block.SetPreText(SString("a quiet move"), 0, kEnglish);
    std::int32_t out = 0;
    EXPECT_TRUE(TextSearch("sharp", "QUIET", true).MatchMove(block, out));
    EXPECT_FALSE(TextSearch("sharp", "loud", true).MatchMove(block, out));
    EXPECT_TRUE(TextSearch("", "", true).MatchMove(block, out));
    EXPECT_FALSE(TextSearch("", "", true).MatchMove(MoveAnnoBlock(), out));
}

// The answer is the index of the first node that fits. The empty search stops at node 2 although
// node 4 has a text too, while "spanish" passes node 2 and stops at node 4.
TEST(AnnotationCriterion, AnyTextFindsTheFirstAnnotatedMove) {
    auto game = MakeGame("1.e4 e5 2.Nf3 Nc6 3.Bb5");
    Annotations(*game, 2).SetText(SString("develops"), 0, kEnglish);
    Annotations(*game, 4).SetText(SString("the Spanish"), 0, kEnglish);
    EXPECT_EQ(TextSearch("", "", true).MatchGame(*game), 2);
    EXPECT_EQ(TextSearch("spanish", "", true).MatchGame(*game), 4);
    EXPECT_EQ(TextSearch("french", "", true).MatchGame(*game), kNoMatch);
}

TEST(AnnotationCriterion, MoveKindsOfAnnotation) {
    // Each case gives one function that annotates a new block and one that sets a new criterion;
    // the result is the hit with the offset. The offset is 1 for a hit on a critical position or a
    // medal, and 0 for the other hits and for the misses. The parameters are plain function
    // pointers, so the lambdas must not capture anything.
    const auto make = [](void (*annotate)(MoveAnnoBlock&), void (*set)(AnnotationCriterion&)) {
        MoveAnnoBlock block;
        annotate(block);
        AnnotationCriterion criterion;
        set(criterion);
        std::int32_t out = -1;
        // No UpdateActive comes before this call: a single move is matched from the switches
        // alone.
        const bool hit = criterion.MatchMove(block, out);
        return std::pair{hit, out};
    };
    using P = std::pair<bool, std::int32_t>;
    // With anySymbol on and no particular symbol chosen, one symbol of whatever value is a hit.
    EXPECT_EQ(make([](MoveAnnoBlock& b) { b.SetSymbols(1); },
                   [](AnnotationCriterion& c) { c.anySymbol = 1; }),
              P(true, 0));
    // The word 0x0E02 has 0x0E in its high byte and 0x02 in its low byte, and choosing 0x0E in
    // symbols[1] finds it.
    EXPECT_EQ(make([](MoveAnnoBlock& b) { b.SetSymbols(0x0E02); },
                   [](AnnotationCriterion& c) {
                       c.anySymbol = 1;
                       c.symbols[1] = 0x0E;
                   }),
              P(true, 0));
    // Neither byte of the word is 1, so this choice misses. Once a symbol is chosen, having some
    // other symbol is not enough.
    EXPECT_EQ(make([](MoveAnnoBlock& b) { b.SetSymbols(0x0E02); },
                   [](AnnotationCriterion& c) {
                       c.anySymbol = 1;
                       c.symbols[0] = 1;
                   }),
              P(false, 0));
    // One switch covers coloured squares and, in the next case, arrows.
    EXPECT_EQ(make([](MoveAnnoBlock& b) { b.SetColoredSquares(SString("Ge4")); },
                   [](AnnotationCriterion& c) { c.colours = 1; }),
              P(true, 0));
    EXPECT_EQ(make([](MoveAnnoBlock& b) { b.SetArrows(SString("Re2e4")); },
                   [](AnnotationCriterion& c) { c.colours = 1; }),
              P(true, 0));
    EXPECT_EQ(make([](MoveAnnoBlock& b) { b.SetTraining(TrainingObject()); },
                   [](AnnotationCriterion& c) { c.SetTrainingSearch(); }),
              P(true, 0));
    EXPECT_EQ(make([](MoveAnnoBlock& b) { b.SetPiecePath(SString("Nb1d2f1g3")); },
                   [](AnnotationCriterion& c) { c.piecePath = 1; }),
              P(true, 0));
    EXPECT_EQ(make([](MoveAnnoBlock& b) { b.Append(AnnoTypePawnStructure, 1); },
                   [](AnnotationCriterion& c) { c.pawnStructure = 1; }),
              P(true, 0));
    // The value 2 answers to the middlegame switch; further down 1 goes with the opening and 3
    // with the endgame.
    EXPECT_EQ(make([](MoveAnnoBlock& b) { b.SetCriticalPosition(2); },
                   [](AnnotationCriterion& c) { c.criticalMiddlegame = 1; }),
              P(true, 1));
    // The other two phases together still miss it, so a critical position is found only through
    // the switch of its own phase.
    EXPECT_EQ(make([](MoveAnnoBlock& b) { b.SetCriticalPosition(2); },
                   [](AnnotationCriterion& c) {
                       c.criticalOpening = 1;
                       c.criticalEndgame = 1;
                   }),
              P(false, 0));
    // The criterion asks for two medals and the move has one of them, which is enough here.
    // PreCheck is stricter and wants both in the header word.
    EXPECT_EQ(make([](MoveAnnoBlock& b) { b.SetMedals(kSacrifice); },
                   [](AnnotationCriterion& c) { c.medals = kNovelty | kSacrifice; }),
              P(true, 1));
    // The text must be in the language of the key: language 3 is found here, and the English text
    // in the next case is not.
    EXPECT_EQ(make([](MoveAnnoBlock& b) { b.SetText(SString("Guten Zug"), 0, 3); },
                   [](AnnotationCriterion& c) {
                       c.languageText = 1;
                       c.languageKey = 3;
                   }),
              P(true, 0));
    EXPECT_EQ(make([](MoveAnnoBlock& b) { b.SetText(SString("Good move"), 0, kEnglish); },
                   [](AnnotationCriterion& c) {
                       c.languageText = 1;
                       c.languageKey = 3;
                   }),
              P(false, 0));
    // A kind that is not looked for does not match.
    EXPECT_EQ(make([](MoveAnnoBlock& b) { b.SetTraining(TrainingObject()); },
                   [](AnnotationCriterion& c) { c.colours = 1; }),
              P(false, 0));
}

// The critical position is set on node 3, 2...Nc6, and the answer is 3 + 1 = 4, in line with the
// offset 1 that MatchMove gives for this kind.
TEST(AnnotationCriterion, CriticalPositionHitIsThePlyAfterTheNode) {
    auto game = MakeGame("1.e4 e5 2.Nf3 Nc6 3.Bb5");
    Annotations(*game, 3).SetCriticalPosition(1);
    AnnotationCriterion criterion;
    criterion.criticalOpening = 1;
    criterion.UpdateActive();
    EXPECT_EQ(criterion.MatchGame(*game), 4);
}

TEST(AnnotationCriterion, VariationsAreSearchedAfterTheMainLine) {
    auto game = MakeGame("1.e4 e5 2.Nf3 Nc6");
    // 1...c5 as a variation of node 1 and 2.Nc3 as a variation of node 2.
    std::unique_ptr<Position> afterE4(CreatePosition(Variant::kClassical));
    MoveParser parser;
    MoveLine opening;
    parser.ParseLine("1.e4", *afterE4, opening);
    // ParseLine leaves the position it is given unchanged, so the move has to be played before the
    // replies to it can be parsed.
    afterE4->DoMove(opening.nodes[0]);
    MoveLine sicilian;
    parser.ParseLine("c5 Nf3 d6", *afterE4, sicilian);
    sicilian.nodes[2].GetAnnotations()->SetText(SString("Najdorf ahead"), 0, kEnglish);
    // ASSERT rather than EXPECT, because the plies checked below mean nothing when a variation is
    // missing.
    ASSERT_EQ(game->body.mainLine.nodes[1].AddVariation(sicilian), 0);
    MoveLine vienna;
    // A clone, so that playing 1...e5 leaves afterE4 as it is.
    std::unique_ptr<Position> afterE5(afterE4->Clone());
    MoveLine e5;
    parser.ParseLine("e5", *afterE5, e5);
    afterE5->DoMove(e5.nodes[0]);
    parser.ParseLine("Nc3", *afterE5, vienna);
    vienna.nodes[0].GetAnnotations()->SetText(SString("Vienna"), 0, kEnglish);
    ASSERT_EQ(game->body.mainLine.nodes[2].AddVariation(vienna), 0);

    // Main line 4 nodes, then node 2's variation (1 node), then node 1's variation.
    EXPECT_EQ(TextSearch("vienna", "", true).MatchGame(*game), 4);
    // The main line takes 0 to 3, the Vienna move 4 and the Sicilian moves 5 to 7. The text is on
    // the third of these, d6, so the answer is 7.
    EXPECT_EQ(TextSearch("najdorf", "", true).MatchGame(*game), 7);
    // The same word on the main line now wins with 3, because the main line is searched before the
    // variations.
    Annotations(*game, 3).SetText(SString("Najdorf never"), 0, kEnglish);
    EXPECT_EQ(TextSearch("najdorf", "", true).MatchGame(*game), 3);
}

// PreCheck has three answers: 0 when the header alone settles a match, kNoMatch when it rules the
// game out, and kScanMoves when the header allows a match but the moves still have to decide.
TEST(AnnotationCriterion, HeaderConditions) {
    // The order of the entries matters only for the case number in a failure message. For the
    // class number, the word 64576 + 5 fits class 5 but not class 6, and 640, which lies below
    // that base, does not fit class 0.
    const struct {
        void (*prepare)(GameHeader&);
        void (*set)(AnnotationCriterion&);
        std::int32_t expected;
    } cases[] = {
        {[](GameHeader&) {}, [](AnnotationCriterion&) {}, 0},
        {[](GameHeader&) {}, [](AnnotationCriterion& c) { c.hasPosition = 1; }, kNoMatch},
        {[](GameHeader& h) { h.SetContentFlags(0x1); },
         [](AnnotationCriterion& c) { c.hasPosition = 1; }, 0},
        {[](GameHeader&) {}, [](AnnotationCriterion& c) { c.hasVariations = 1; }, kNoMatch},
        {[](GameHeader& h) { h.SetContentFlags(0x2); },
         [](AnnotationCriterion& c) { c.hasVariations = 1; }, 0},
        {[](GameHeader& h) { h.SetEcoWord(64576 + 5); },
         [](AnnotationCriterion& c) { c.classNumber = 5; }, 0},
        {[](GameHeader& h) { h.SetEcoWord(64576 + 5); },
         [](AnnotationCriterion& c) { c.classNumber = 6; }, kNoMatch},
        {[](GameHeader& h) { h.SetEcoWord(640); },
         [](AnnotationCriterion& c) { c.classNumber = 0; }, kNoMatch},
        {[](GameHeader&) {}, [](AnnotationCriterion& c) { c.deleted = 1; }, kNoMatch},
        {[](GameHeader& h) { h.record.kindWord |= kDeletedMark; },
         [](AnnotationCriterion& c) { c.deleted = 1; }, 0},
        // Text records only match as deleted records.
        {[](GameHeader& h) { h.record.InitText(); }, [](AnnotationCriterion&) {}, kNoMatch},
        {[](GameHeader& h) {
             h.record.InitText();
             h.record.kindWord |= kDeletedMark;
         },
         [](AnnotationCriterion&) {}, kNoMatch},
        {[](GameHeader& h) {
             h.record.InitText();
             h.record.kindWord |= kDeletedMark;
         },
         [](AnnotationCriterion& c) { c.deleted = 1; }, 0},
        {[](GameHeader& h) { h.SetExtraWord(kNovelty); },
         [](AnnotationCriterion& c) { c.medals = kNovelty | kSacrifice; }, kNoMatch},
        {[](GameHeader& h) { h.SetExtraWord(kNovelty | kSacrifice); },
         [](AnnotationCriterion& c) { c.medals = kNovelty | kSacrifice; },
         AnnotationCriterion::kScanMoves},
        {[](GameHeader&) {}, [](AnnotationCriterion& c) { c.SetTrainingSearch(); },
         AnnotationCriterion::kScanMoves},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        GameHeader header;
        // Comes before prepare, so that a case can add flags to a game record or turn it into a
        // text record.
        header.record.InitGame();
        cases[i].prepare(header);
        AnnotationCriterion criterion;
        cases[i].set(criterion);
        EXPECT_EQ(criterion.PreCheck(header), cases[i].expected) << "case " << i;
    }
}

// One header and one criterion change step by step, so each check depends on the state the earlier
// ones left. The conditions add up, and each one that is set must hold.
TEST(AnnotationCriterion, MatchHeaderFlags) {
    GameHeader header;
    header.record.InitGame();
    AnnotationCriterion criterion;
    EXPECT_EQ(criterion.MatchHeaderFlags(header), 0);
    criterion.anyText = 1;
    EXPECT_EQ(criterion.MatchHeaderFlags(header), kNoMatch);
    // Flag 0x4 is what the text condition asks for.
    header.SetContentFlags(0x4);
    EXPECT_EQ(criterion.MatchHeaderFlags(header), 0);
    criterion.hasVariations = 1;
    EXPECT_EQ(criterion.MatchHeaderFlags(header), kNoMatch);
    // Gives the text flag 0x4 and the variations flag 0x2 together, so the next miss is due to the
    // deleted condition alone.
    header.SetContentFlags(0x6);
    criterion.deleted = 1;
    EXPECT_EQ(criterion.MatchHeaderFlags(header), kNoMatch);
    header.record.kindWord |= kDeletedMark;
    EXPECT_EQ(criterion.MatchHeaderFlags(header), 0);
}

// In memory both the header word and a move must have the medals' support. With both medals in the
// header but none on a move there is no hit; a sacrifice on node 2 then gives 2 + 1 = 3. When the
// header keeps only the novelty, the game drops out although the move still has its medal.
TEST(AnnotationCriterion, MedalsOfAGameInMemoryNeedAMoveMedal) {
    auto game = MakeGame("1.e4 e5 2.Nf3 Nc6");
    game->header.SetExtraWord(kNovelty | kSacrifice);
    AnnotationCriterion criterion;
    criterion.medals = kNovelty | kSacrifice;
    criterion.UpdateActive();
    EXPECT_EQ(criterion.MatchGame(*game), kNoMatch);
    Annotations(*game, 2).SetMedals(kSacrifice);
    EXPECT_EQ(criterion.MatchGame(*game), 3);
    game->header.SetExtraWord(kNovelty);
    EXPECT_EQ(criterion.MatchGame(*game), kNoMatch);
}

namespace {

// A stored game: its annotation blocks written by node number, then read back by criteria.
struct StoredGame {
    // Writes the prolog, then the blocks, then finishes the game. The blocks go out in the order
    // given, so a game-level block has to be passed first to become the first record.
    explicit StoredGame(const std::vector<std::pair<std::int32_t, MoveAnnoBlock*>>& blocks)
        : file(dir.SPath("db.rzh"), "rza", true) {
        header.record.InitGame();
        header.gameNumber = 1;
        // EXPECT is used throughout because the ASSERT macros return from the function and cannot
        // stand in a constructor.
        EXPECT_EQ(file.WriteProlog(header), EC_OK);
        for (const auto& [node, block] : blocks)
            EXPECT_EQ(file.WriteBlock(*block, node), EC_OK);
        EXPECT_EQ(file.FinishGame(header), EC_OK);
    }

    // Must stay declared before file: members are built in this order and the path of the file
    // comes from the directory. They are destroyed in reverse, so the file goes before its
    // directory.
    ScratchDir dir;
    FileRza file;
    GameHeader header;
};

} // namespace

// A record is answered by the node number it was written with and not by its place in the file:
// the third record written has node 7 and gives 7.
TEST(AnnotationCriterion, StoredGameAnswersTheNodeOfTheRecord) {
    MoveAnnoBlock game, third, seventh;
    game.SetText(SString("an introduction"), 0, kEnglish);
    third.SetSymbols(1);
    seventh.SetText(SString("the decisive attack"), 0, kEnglish);
    seventh.SetCriticalPosition(3);
    StoredGame stored({{FileRza::kGameMoveNumber, &game}, {3, &third}, {7, &seventh}});
    // The matches below need stored annotations to read, so the test stops here if the header has
    // no position for them.
    ASSERT_GT(stored.header.GetAnnotationPosition(), 0);

    EXPECT_EQ(TextSearch("attack", "", true).MatchStoredGame(stored.header, stored.file), 7);
    // A hit in the game-level annotations opens the game at its start.
    EXPECT_EQ(TextSearch("introduction", "", true).MatchStoredGame(stored.header, stored.file), 0);
    EXPECT_EQ(TextSearch("defence", "", true).MatchStoredGame(stored.header, stored.file),
              kNoMatch);

    AnnotationCriterion symbols;
    symbols.anySymbol = 1;
    symbols.UpdateActive();
    // The game-level record comes first in the file but has only a text, so the symbol search
    // passes it and stops at node 3.
    EXPECT_EQ(symbols.MatchStoredGame(stored.header, stored.file), 3);

    AnnotationCriterion endgame;
    endgame.criticalEndgame = 1;
    endgame.UpdateActive();
    // The critical position adds its offset of 1 to node 7, as it does for a game in memory.
    EXPECT_EQ(endgame.MatchStoredGame(stored.header, stored.file), 8);
}

TEST(AnnotationCriterion, StoredGameNeedsTheContentFlags) {
    MoveAnnoBlock first;
    first.SetTraining(TrainingObject());
    // Storing the game also sets the content flags of the header: no line here sets 0x200, yet it
    // is there to be cleared below.
    StoredGame stored({{0, &first}});
    AnnotationCriterion training;
    training.SetTrainingSearch();
    // Training is settled by the content flag alone.
    EXPECT_EQ(training.MatchStoredGame(stored.header, stored.file), 0);
    AnnotationCriterion texts = TextSearch("", "", true);
    // The only block holds a training object and no text, so even a search for any text finds
    // nothing.
    EXPECT_EQ(texts.MatchStoredGame(stored.header, stored.file), kNoMatch);
    // Clears this one flag and keeps the others. The block in the file is unchanged, so the miss
    // that follows comes from the header.
    stored.header.SetContentFlags(stored.header.GetContentFlags() & ~0x200u);
    EXPECT_EQ(training.MatchStoredGame(stored.header, stored.file), kNoMatch);
}

// A stored game needs no medal on a move, unlike one in memory. Its only block has a plain text,
// and the answer is 0, a hit at the start, as soon as the header word has both medals.
TEST(AnnotationCriterion, StoredMedalsNeedOnlyTheHeaderWord) {
    MoveAnnoBlock first;
    first.SetText(SString("nothing special"), 0, kEnglish);
    StoredGame stored({{0, &first}});
    AnnotationCriterion criterion;
    criterion.medals = kNovelty | kSacrifice;
    criterion.UpdateActive();
    // Set after the game was written, which works because the criterion takes the word from the
    // header it is given.
    stored.header.SetExtraWord(kNovelty);
    EXPECT_EQ(criterion.MatchStoredGame(stored.header, stored.file), kNoMatch);
    stored.header.SetExtraWord(kNovelty | kSacrifice);
    EXPECT_EQ(criterion.MatchStoredGame(stored.header, stored.file), 0);
    // A header without annotation data answers from the medal word too.
    GameHeader bare;
    bare.record.InitGame();
    bare.SetExtraWord(kNovelty | kSacrifice);
    EXPECT_EQ(criterion.MatchStoredGame(bare, stored.file), 0);
    // A text search has to read records, so the same bare header that passed on its medals gives
    // no match here.
    EXPECT_EQ(TextSearch("", "", true).MatchStoredGame(bare, stored.file), kNoMatch);
}
