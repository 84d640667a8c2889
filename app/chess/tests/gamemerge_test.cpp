// Merging games into one move tree.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/chess/gamecursor.h"
#include "app/chess/gamemerge.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/moveline.h"
#include "app/chess/movenode.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/chess/tests/chesstesthelpers.h"

namespace {

using chesstest::Square;

// Plays "e2e4"-style moves from the start as the game's main line.
void Play(RZGame& game, const std::vector<std::string>& moves) {
    GameCursor cursor(&game);
    // In an empty game the end is the start; a game that has moves is extended.
    cursor.GotoEnd();
    // ASSERT_EQ leaves just this function when a move is refused, and the calling test runs on
    // with the moves added so far.
    for (const std::string& move : moves)
        ASSERT_EQ(
            cursor.AddMove(Square(move), Square(move.substr(2)), 0, GameCursor::kModeOverwrite), 0)
            << move;
}

std::string MoveName(const MoveNode& node) {
    const auto name = chesstest::SquareName;
    return name(node.from) + name(node.to);
}

// The tree as the notation shows it: each move followed by its alternatives in brackets.
std::string Tree(const MoveLine& line) {
    // A variation hangs on the move it replaces, so its bracket follows that move. The function
    // calls itself for the variations, which nests the brackets: "e2e4 (d2d4) e7e5" has d2d4 as
    // the alternative to e2e4.
    std::string text;
    for (int i = 0; i < line.count; ++i) {
        const MoveNode& node = line.nodes[i];
        text += (text.empty() ? "" : " ") + MoveName(node);
        for (int v = 0; node.variations != nullptr && v < node.variations->count; ++v)
            text += " (" + Tree(node.variations->lines[v]) + ")";
    }
    return text;
}

// Every line of the tree from the start to a leaf, moves separated by blanks.
void CollectLines(const MoveLine& line, const std::string& prefix, std::set<std::string>& out) {
    std::string text = prefix;
    for (int i = 0; i < line.count; ++i) {
        const MoveNode& node = line.nodes[i];
        // The variations are visited before the move itself is added to text, since they replace
        // it. With e2e4 e7e5 and c7c5 as the alternative to e7e5, the prefix is "e2e4" and the
        // line becomes "e2e4 c7c5"; the other order would give "e2e4 e7e5 c7c5".
        for (int v = 0; node.variations != nullptr && v < node.variations->count; ++v)
            CollectLines(node.variations->lines[v], text, out);
        text += (text.empty() ? "" : " ") + MoveName(node);
    }
    // A line is recorded at its end, so an empty game gives one empty string. Equal lines fall
    // together in the set.
    out.insert(text);
}

// Compares trees without regard to which line is the main one. It does not show doubled lines or
// the nesting of variations; CountNodes and Tree do.
std::set<std::string> Lines(const RZGame& game) {
    std::set<std::string> lines;
    CollectLines(game.body.mainLine, "", lines);
    return lines;
}

// Counts moves through all variations, so a line copied twice raises the number although Lines
// stays the same.
int CountNodes(const MoveLine& line) {
    int count = line.count;
    for (int i = 0; i < line.count; ++i)
        for (int v = 0; line.nodes[i].variations != nullptr && v < line.nodes[i].variations->count;
             ++v)
            count += CountNodes(line.nodes[i].variations->lines[v]);
    return count;
}

// Merges with the default options and a fresh cursor on each game, and ignores the return value.
// The target's cursor is made first because GameMerge is built on its address.
void Merge(RZGame& target, RZGame& source) {
    GameCursor targetCursor(&target);
    GameMerge merge(&targetCursor);
    GameCursor sourceCursor(&source);
    merge.MergeGame(sourceCursor);
}

const std::vector<std::string> kRuyLopez = {"e2e4", "e7e5", "g1f3", "b8c6", "f1b5"};
const std::vector<std::string> kPetrov = {"e2e4", "e7e5", "g1f3", "g8f6"};
const std::vector<std::string> kSicilian = {"e2e4", "c7c5", "g1f3"};

std::string Joined(const std::vector<std::string>& moves) {
    std::string text;
    for (const std::string& move : moves)
        text += (text.empty() ? "" : " ") + move;
    return text;
}

TEST(GameMerge, ThreeGamesWithACommonPrefixMergeIntoTheirUnion) {
    RZGame target, ruy, petrov, sicilian;
    Play(ruy, kRuyLopez);
    Play(petrov, kPetrov);
    Play(sicilian, kSicilian);
    GameCursor targetCursor(&target);
    GameMerge merge(&targetCursor);
    merge.describeSource = false;
    for (RZGame* source : {&ruy, &petrov, &sicilian}) {
        GameCursor cursor(source);
        EXPECT_EQ(merge.MergeGame(cursor), 0);
    }
    EXPECT_EQ(Lines(target),
              (std::set<std::string>{Joined(kRuyLopez), Joined(kPetrov), Joined(kSicilian)}));
    // The first game brings 5 moves, the second adds g8f6 after three shared ones, and the third
    // adds c7c5 and g1f3 after one. That g1f3 is a new node, as the position before it differs
    // from the one after e7e5.
    EXPECT_EQ(CountNodes(target.body.mainLine), 5 + 1 + 2);
    EXPECT_EQ(targetCursor.GetPly(), 0);
    // Merging the same games again adds nothing.
    for (RZGame* source : {&ruy, &petrov, &sicilian})
        Merge(target, *source);
    EXPECT_EQ(CountNodes(target.body.mainLine), 8);
}

TEST(GameMerge, MergingAGameIntoItselfOrItsCopyChangesNothing) {
    RZGame game;
    Play(game, kRuyLopez);
    Merge(game, game);
    RZGame petrov;
    Play(petrov, kPetrov);
    Merge(game, petrov);
    // The comment exists before the two merges below, and the exact comparison at the end shows
    // that a copy with the same text does not append it again.
    game.body.mainLine.At(1).AddComment("central", false, true, 0);
    const std::set<std::string> before = Lines(game);
    const int nodes = CountNodes(game.body.mainLine);

    Merge(game, game);
    RZGame copy(game);
    Merge(game, copy);

    EXPECT_EQ(Lines(game), before);
    EXPECT_EQ(CountNodes(game.body.mainLine), nodes);
    EXPECT_EQ(std::string(game.body.mainLine.At(1).annotations->GetText(7)), "central");
}

TEST(GameMerge, SourceLeavingTheMainLineBecomesOneDescribedVariation) {
    RZGame target, source;
    Play(target, kRuyLopez);
    Play(source, {"e2e4", "e7e5", "b1c3", "g8f6", "f2f4"});
    source.header.whitePlayer = RZPlayer(SString("Carlsen"), SString("Magnus"));
    source.header.blackPlayer = RZPlayer(SString("Nepo"), SString("Ian"));
    source.header.SetResult(2);
    Merge(target, source);

    const MoveNode& branch = target.body.mainLine.At(2);
    ASSERT_NE(branch.variations, nullptr);
    ASSERT_EQ(branch.variations->count, 1);
    // e2e4 e7e5 are shared, so the three moves from b1c3 on form the variation, and the
    // description stands on the last of them.
    const MoveLine& variation = branch.variations->lines[0];
    ASSERT_EQ(variation.count, 3);
    const std::string description =
        variation.nodes[2].annotations->GetPreText(7).operator const char*();
    // rfind with start 0 can match at the very beginning only; result 2 is written there as "+-".
    EXPECT_EQ(description.rfind("+- ", 0), 0u) << description;
    EXPECT_NE(description.find("Carlsen"), std::string::npos) << description;
}

TEST(GameMerge, NestedVariationsOfTheSourceAreCopied) {
    RZGame source;
    Play(source, kRuyLopez);
    GameCursor cursor(&source);
    cursor.GotoPly(2);
    // Mode 0 adds a move as an alternative where the line already has one, whereas kModeOverwrite
    // is used to carry the new line on.
    ASSERT_EQ(cursor.AddMove(Square("b1"), Square("c3"), 0, 0), 0); // variation 3.Nc3
    ASSERT_EQ(cursor.AddMove(Square("g8"), Square("f6"), 0, GameCursor::kModeOverwrite), 0);
    cursor.GotoPly(2); // branch of the variation
    ASSERT_EQ(cursor.AddMove(Square("f2"), Square("f4"), 0, 0),
              0); // its first move's alternative 3.f4
    // The cursor is still among the variations, so it goes to the start before it looks for ply 4;
    // depth 0 confirms the main line.
    cursor.GotoStart();
    cursor.GotoPly(4);
    ASSERT_EQ(cursor.GetDepth(), 0);
    ASSERT_EQ(cursor.AddMove(Square("f1"), Square("c4"), 0, 0), 0); // variation 3.Bc4
    const std::set<std::string> expected = Lines(source);
    // The four are the main line and the lines with b1c3, f2f4 and f1c4.
    ASSERT_EQ(expected.size(), 4u);

    RZGame empty, opening;
    Merge(empty, source);
    EXPECT_EQ(Lines(empty), expected);
    Play(opening, {"e2e4"});
    Merge(opening, source);
    EXPECT_EQ(Lines(opening), expected);
}

TEST(GameMerge, TranspositionContinuesAtTheKnownPosition) {
    RZGame target, source;
    Play(target, {"g1f3", "g8f6", "c2c4"});
    Play(source, {"c2c4", "g8f6", "g1f3", "e7e6"});
    Merge(target, source);
    // After three plies both games have the same position by different move orders, so e7e6 is
    // appended to the target's line and the source's own order is not kept.
    EXPECT_EQ(Lines(target), (std::set<std::string>{"g1f3 g8f6 c2c4 e7e6"}));
}

TEST(GameMerge, UselessEnPassantFileIsStillAKnownPosition) {
    // The target reaches the position by 2.e4, leaving an en-passant file no black pawn can
    // use; the source reaches it by 2.Nf3 without one.
    RZGame target, source;
    Play(target, {"g1f3", "g8f6", "e2e4"});
    Play(source, {"e2e4", "g8f6", "g1f3", "d7d6"});
    Merge(target, source);
    EXPECT_EQ(Lines(target), (std::set<std::string>{"g1f3 g8f6 e2e4 d7d6"}));
}

TEST(GameMerge, LineLongerThanMaxPliesIsCutAndDescribedWithTrailingResult) {
    RZGame target, source;
    Play(target, {"e2e4"});
    Play(source, kRuyLopez);
    source.header.SetResult(0);
    GameCursor targetCursor(&target);
    GameMerge merge(&targetCursor);
    GameCursor sourceCursor(&source);
    // The first move is shared, and of the four that follow the limit of 2 admits e7e5 and g1f3.
    merge.MergeWithOptions(sourceCursor, 2, 40, false, SString());
    EXPECT_EQ(Lines(target), (std::set<std::string>{"e2e4 e7e5 g1f3"}));
    // No players are set, so the description is the result alone.
    const std::string description =
        target.body.mainLine.At(2).annotations->GetPreText(7).operator const char*();
    EXPECT_EQ(description, "/-+");
}

TEST(GameMerge, MergeTextMarksTheFirstCopiedMove) {
    RZGame target, source;
    Play(target, kPetrov);
    Play(source, kRuyLopez);
    GameCursor targetCursor(&target);
    GameMerge merge(&targetCursor);
    GameCursor sourceCursor(&source);
    merge.MergeWithOptions(sourceCursor, 600, 40, true, SString("from the book"));
    // Index 3 is g8f6, the first move where the games part. The text goes to b8c6, and f1b5 must
    // stay without it.
    const MoveNode& first = target.body.mainLine.At(3).variations->lines[0].nodes[0];
    EXPECT_EQ(MoveName(first), "b8c6");
    EXPECT_EQ(std::string(first.annotations->GetText(7)), "from the book");
    const MoveNode& second = target.body.mainLine.At(3).variations->lines[0].nodes[1];
    EXPECT_EQ(MoveName(second), "f1b5");
    EXPECT_EQ(std::string(second.annotations->GetText(7)), "");
}

TEST(GameMerge, AnnotationsOfSharedMovesAreCombined) {
    RZGame target, source;
    Play(target, kPetrov);
    Play(source, kPetrov);
    source.body.mainLine.At(2).AddComment("develops", false, true, 0);
    // The target has no comment on this move before the merge. The move count stays 4, since no
    // move of the source is new.
    Merge(target, source);
    ASSERT_NE(target.body.mainLine.At(2).annotations, nullptr);
    EXPECT_NE(std::string(target.body.mainLine.At(2).annotations->GetText(7)).find("develops"),
              std::string::npos);
    EXPECT_EQ(CountNodes(target.body.mainLine), 4);
}

TEST(GameMerge, SourceOfAnotherVariantIsIgnored) {
    RZGame target, source;
    Play(target, kPetrov);
    GameCursor sourceCursor(&source);
    sourceCursor.SetVariant(Variant::kGiveaway);
    GameCursor targetCursor(&target);
    GameMerge merge(&targetCursor);
    // The return value is 0 here as for a merge that adds moves, so the unchanged tree is what
    // shows that the source was passed over.
    EXPECT_EQ(merge.MergeGame(sourceCursor), 0);
    EXPECT_EQ(Lines(target), (std::set<std::string>{Joined(kPetrov)}));
}

TEST(GameMerge, MergeLineAndMergeFromCurrent) {
    RZGame target, source;
    Play(target, kPetrov);
    Play(source, kSicilian);
    GameCursor targetCursor(&target);
    GameMerge merge(&targetCursor);
    merge.MergeLine(source.body.mainLine);
    EXPECT_EQ(Lines(target), (std::set<std::string>{Joined(kPetrov), Joined(kSicilian)}));

    RZGame other;
    Play(other, kRuyLopez);
    GameCursor otherCursor(&other);
    // The cursor stands after g1f3, a position the target knows, so b8c6 and f1b5 join on there
    // and the complete line results.
    otherCursor.GotoPly(3);
    merge.MergeFromCurrent(otherCursor);
    EXPECT_EQ(Lines(target),
              (std::set<std::string>{Joined(kPetrov), Joined(kSicilian), Joined(kRuyLopez)}));
    EXPECT_EQ(targetCursor.GetPly(), 0);
}

// A copy of the same game by another annotator (same players, length, result, line evaluation
// and qualifier) marks what it brings with that annotator's name; a game that differs in any of
// those, or one by the same annotator, brings its moves unmarked.
TEST(GameMerge, OnlyAnotherAnnotatorsCopyOfTheSameGameIsMarkedWithTheName) {
    struct Case {
        const char* name;
        std::uint8_t result;
        std::uint8_t lineEvaluation;
        std::uint8_t qualifier;
        const char* annotator;
        bool marked;
    };
    // The target has 1, 2, 3 and Ann. The first row changes the annotator alone, the next three
    // also change one number, and the last keeps both numbers and annotator.
    const Case cases[] = {
        {"AnotherAnnotator", 1, 2, 3, "Bob", true},
        {"AnotherResult", 2, 2, 3, "Bob", false},
        {"AnotherLineEvaluation", 1, 4, 3, "Bob", false},
        {"AnotherQualifier", 1, 2, 5, "Bob", false},
        {"TheSameAnnotator", 1, 2, 3, "Ann", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RZGame target, source;
        Play(target, kPetrov);
        // Four plies like the target's, since the length has to agree; the last one differs so
        // that there is a move to bring.
        Play(source, {"e2e4", "e7e5", "g1f3", "b8c6"});
        for (RZGame* game : {&target, &source}) {
            game->header.whitePlayer.SetLastName(SString("Orlanda"));
            game->header.blackPlayer.SetLastName(SString("Grimbald"));
        }
        target.header.SetResultInfo(1, 2, 3);
        target.header.annotator.SetName(SString("Ann"));
        source.header.SetResultInfo(c.result, c.lineEvaluation, c.qualifier);
        source.header.annotator.SetName(SString(c.annotator));
        Merge(target, source);
        ASSERT_NE(target.body.mainLine.At(3).variations, nullptr);
        const MoveNode& first = target.body.mainLine.At(3).variations->lines[0].nodes[0];
        EXPECT_EQ(MoveName(first), "b8c6");
        // An unmarked move may have no annotations, so null is tested before the text is read.
        const bool named =
            first.annotations != nullptr &&
            std::string(first.annotations->GetPreText(7)).find("Bob") != std::string::npos;
        EXPECT_EQ(named, c.marked);
    }
}

// The description after a copied line of the main level names White, and Black after a dash
// only beside White; a line of one copied move gets none.
TEST(GameMerge, TheDescriptionOfACopiedLineNamesThePlayersItHas) {
    struct Case {
        const char* name;
        std::vector<std::string> moves;
        bool black;
        const char* description;
    };
    // The target shares e2e4 e7e5. Four moves thus copy two, b1c3 and g8f6, and get a description;
    // three moves copy b1c3 alone, whose annotations must stay null.
    const Case cases[] = {
        {"BothPlayers", {"e2e4", "e7e5", "b1c3", "g8f6"}, true, "+- Carlsen,M-Nepo,I"},
        {"WhiteOnly", {"e2e4", "e7e5", "b1c3", "g8f6"}, false, "+- Carlsen,M"},
        {"OneMoveCopied", {"e2e4", "e7e5", "b1c3"}, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RZGame target, source;
        Play(target, kRuyLopez);
        Play(source, c.moves);
        source.header.whitePlayer = RZPlayer(SString("Carlsen"), SString("Magnus"));
        if (c.black)
            source.header.blackPlayer = RZPlayer(SString("Nepo"), SString("Ian"));
        source.header.SetResult(2);
        Merge(target, source);
        ASSERT_NE(target.body.mainLine.At(2).variations, nullptr);
        const MoveLine& variation = target.body.mainLine.At(2).variations->lines[0];
        const MoveNode& last = variation.nodes[variation.count - 1];
        if (c.description == nullptr) {
            EXPECT_EQ(last.annotations, nullptr);
        } else {
            ASSERT_NE(last.annotations, nullptr);
            EXPECT_STREQ(last.annotations->GetPreText(7).GetStr(), c.description);
        }
    }
}

// An alternative to a variation's first move stays inside that variation when the line is merged
// (1.e4 e5 2.Nf3 (2.Nc3 (2.f4) Nf6) Nc6 3.Bb5), into an empty game and into one that has 1.e4.
TEST(GameMerge, AnAlternativeToAVariationsFirstMoveStaysInsideIt) {
    RZGame source, alternative;
    Play(source, kRuyLopez);
    GameCursor cursor(&source);
    cursor.GotoPly(2);
    ASSERT_EQ(cursor.AddMove(Square("b1"), Square("c3"), 0, 0), 0);
    ASSERT_EQ(cursor.AddMove(Square("g8"), Square("f6"), 0, GameCursor::kModeOverwrite), 0);
    // A second game is played just to obtain an f2f4 node made by AddMove in this position, which
    // is then copied.
    Play(alternative, {"e2e4", "e7e5", "f2f4"});
    MoveLine gambit;
    ASSERT_EQ(gambit.Append(MoveNode(alternative.body.mainLine.At(2))), 0);
    // Hung on b1c3 itself, which makes it an alternative inside the variation rather than a second
    // alternative to g1f3.
    ASSERT_EQ(source.body.mainLine.At(2).variations->lines[0].nodes[0].AddVariation(gambit), 0);
    // Tree is compared here because Lines would be the same for (b1c3 g8f6) (f2f4): both shapes
    // contain the line e2e4 e7e5 f2f4.
    const std::string shape = "e2e4 e7e5 g1f3 (b1c3 (f2f4) g8f6) b8c6 f1b5";
    ASSERT_EQ(Tree(source.body.mainLine), shape);
    RZGame empty, opening;
    Merge(empty, source);
    EXPECT_EQ(Tree(empty.body.mainLine), shape);
    Play(opening, {"e2e4"});
    Merge(opening, source);
    EXPECT_EQ(Tree(opening.body.mainLine), shape);
}

} // namespace
