// Games whose variations nest deep or branch wide: the reader keeps variations as deep as a
// game holds and leaves a deeper one out, with a message naming the game and the line; what it
// keeps imports into a native database and exports again unchanged.
#include "app/pgn/filepgn.h"
#include "app/pgn/pgnexporter.h"
#include "app/pgn/pgnimporter.h"
#include "app/pgn/pgnwriter.h"
#include "app/pgn/tests/pgntesthelpers.h"

#include "app/chess/gamebody.h"
#include "app/chess/rzgame.h"
#include "app/db/database/rzgdatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

namespace pgnvariationtreetest {

// 1. e4 (1. d4 (1. e4 (1. d4 ...))) e5 *: variations nested `depth` levels deep, on the
// game's third line.
std::string NestedGame(int depth) {
    std::string text = "[Event \"Deep\"]\n\n1. e4 ";
    for (int level = 1; level <= depth; ++level)
        text += level % 2 == 1 ? "(1. d4 " : "(1. e4 ";
    text.append(static_cast<std::size_t>(depth), ')');
    return text + " e5 *\n";
}

// 1. e4 (1. d4) (1. d4) ... e5 *: `siblings` variations of the first move.
std::string WideGame(int siblings) {
    std::string text = "[Event \"Wide\"]\n\n1. e4 ";
    for (int v = 0; v < siblings; ++v)
        text += "(1. d4) ";
    return text + "e5 *\n";
}

// How deep the first variations of the first moves nest below the main line.
int FirstVariationDepth(const RZGame& game) {
    int depth = 0;
    const MoveLine* line = &game.body.mainLine;
    while (line->count > 0 && line->nodes[0].variations != nullptr &&
           line->nodes[0].variations->count > 0) {
        line = &line->nodes[0].variations->lines[0];
        ++depth;
    }
    return depth;
}

int FirstMoveVariations(const RZGame& game) {
    const MoveLine& line = game.body.mainLine;
    return line.count > 0 && line.nodes[0].variations != nullptr ? line.nodes[0].variations->count
                                                                 : 0;
}

struct DepthCase {
    const char* name;
    int depth;           // nesting written in the file
    std::size_t leftOut; // variations the reader leaves out (one message each)
};

void PrintTo(const DepthCase& c, std::ostream* out) {
    *out << c.name << " (" << c.depth << " levels)";
}

class PgnVariationDepth : public ::testing::TestWithParam<DepthCase> {};

TEST_P(PgnVariationDepth, KeepsWhatAGameHoldsAndNamesWhatItLeavesOut) {
    const DepthCase& c = GetParam();
    FilePgn file;
    file.OpenText(NestedGame(c.depth));
    ASSERT_EQ(file.GetGameCount(), 1);
    RZGame game;
    file.ReadGame(1, game);
    EXPECT_EQ(game.body.mainLine.count, 2); // 1. e4 e5: the game goes on after the variations
    EXPECT_EQ(FirstVariationDepth(game), std::min(c.depth, GameBody::kMaxReadDepth));
    const auto& messages = file.Reader().Messages();
    ASSERT_EQ(messages.size(), c.leftOut);
    if (c.leftOut > 0) {
        EXPECT_EQ(messages[0].game, 1);
        EXPECT_EQ(messages[0].line, 3);
        EXPECT_EQ(messages[0].token, "(");
        EXPECT_EQ(messages[0].kind, PgnReadMessage::Kind::kVariationLeftOut);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Depths, PgnVariationDepth,
    ::testing::Values(DepthCase{"OneLevel", 1, 0},
                      DepthCase{"AsDeepAsAGameHolds", GameBody::kMaxReadDepth, 0},
                      DepthCase{"OneLevelTooDeep", GameBody::kMaxReadDepth + 1, 1},
                      DepthCase{"HundredThousandLevels", 100000, 1}),
    [](const ::testing::TestParamInfo<DepthCase>& info) { return info.param.name; });

// What a variation left out holds (moves, comments, symbols, deeper variations) reaches
// neither the game nor the variations around it, and the next variation at an allowed depth
// is read again.
TEST(PgnVariationDepth, NothingOfALeftOutVariationReachesTheGame) {
    std::string text = NestedGame(GameBody::kMaxReadDepth);
    const std::string deepest = GameBody::kMaxReadDepth % 2 == 1 ? "(1. d4 " : "(1. e4 ";
    const std::size_t at = text.find(deepest + ")");
    ASSERT_NE(at, std::string::npos);
    text.insert(at + deepest.size(), "(1. c4 {left out} $1 (1. Nf3) Nf6 (1... d5)) (1. b3 ");
    text.insert(text.find(") e5"), ")");
    FilePgn file;
    file.OpenText(text);
    RZGame game;
    file.ReadGame(1, game);
    EXPECT_EQ(FirstVariationDepth(game), GameBody::kMaxReadDepth);
    EXPECT_EQ(game.body.mainLine.count, 2);
    EXPECT_EQ(file.Reader().Messages().size(), 2u);
    const MoveLine* line = &game.body.mainLine;
    for (int level = 0; level < GameBody::kMaxReadDepth; ++level)
        line = &line->nodes[0].variations->lines[0];
    ASSERT_EQ(line->count, 1);
    EXPECT_EQ(line->nodes[0].variations, nullptr);
    EXPECT_EQ(line->nodes[0].annotations, nullptr);
}

TEST(PgnVariationWidth, ThousandsOfSiblingsAreReadInOrder) {
    FilePgn file;
    file.OpenText(WideGame(5000));
    RZGame game;
    file.ReadGame(1, game);
    EXPECT_EQ(game.body.mainLine.count, 2);
    EXPECT_EQ(FirstMoveVariations(game), 5000);
    EXPECT_TRUE(file.Reader().Messages().empty());
}

struct TreeCase {
    const char* name;
    std::string text;
};

void PrintTo(const TreeCase& c, std::ostream* out) {
    *out << c.name;
}

class PgnVariationTreeStore : public ::testing::TestWithParam<TreeCase> {};

// The game read from the file, imported into a native database, loaded from it and exported
// to PGN again writes the same text each time.
TEST_P(PgnVariationTreeStore, ImportsAndExportsUnchanged) {
    const std::filesystem::path folder = PgnScratchFolder() / GetParam().name;
    std::filesystem::create_directories(folder);
    const std::string source = (folder / "tree.pgn").string();
    std::ofstream(source, std::ios::binary) << GetParam().text;
    FilePgn file;
    ASSERT_EQ(file.Open(source), FilePgn::kOpened);
    RZGame read;
    file.ReadGame(1, read);
    PgnWriter writer;
    const std::string expected = writer.WriteGame(read);

    const SString database((folder / "tree.rzh").string().c_str());
    {
        RzgDatabase db(database, true, false);
        PgnImporter importer;
        ASSERT_EQ(importer.Import(file, db), 0);
        ASSERT_EQ(importer.GetImportedCount(), 1);
    }
    RzgDatabase db(database, false, false);
    RZGame loaded;
    ASSERT_EQ(db.LoadGame(1, &loaded, 0), 0);
    EXPECT_EQ(writer.WriteGame(loaded), expected);

    const std::string exported = (folder / "export.pgn").string();
    PgnExporter exporter;
    ASSERT_EQ(exporter.Export(db, exported), PgnExporter::kExported);
    FilePgn again;
    ASSERT_EQ(again.Open(exported), FilePgn::kOpened);
    RZGame reread;
    again.ReadGame(1, reread);
    EXPECT_EQ(writer.WriteGame(reread), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Trees, PgnVariationTreeStore,
    ::testing::Values(TreeCase{"AsDeepAsAGameHolds", NestedGame(GameBody::kMaxReadDepth)},
                      TreeCase{"HundredThousandLevels", NestedGame(100000)},
                      TreeCase{"FiveThousandSiblings", WideGame(5000)}),
    [](const ::testing::TestParamInfo<TreeCase>& info) { return info.param.name; });

} // namespace pgnvariationtreetest
