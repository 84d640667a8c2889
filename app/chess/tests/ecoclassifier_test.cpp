/*
 * Tests the conversion between opening codes and their texts, the classifier that finds a game's
 * code in a table of positions, and the table of opening names. Line and Game turn move text into
 * positions, move lines and a cursor, which the classifier tests feed to Classify, ClassifyGame
 * and FindEcoPly. Tests of the shipped data read the resources folder of the source tree. The
 * others write a small file into the fixture's temporary folder, with EcoFileWriter or as plain
 * bytes, and then make the classifier or name table that reads it.
 */
#include "app/chess/ecoclassifier.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/chess/ecocode.h"
#include "app/chess/gamecursor.h"
#include "app/chess/gameheader.h"
#include "app/chess/moveline.h"
#include "app/chess/moveparser.h"
#include "app/chess/openingnametable.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/chess/setupposition.h"
#include "app/core/feedback/feedbackmanager.h"
#include "platform/system/uiservice.h"

namespace ecoclassifiertest {

const std::string kResources = std::string(ARDENIX_SOURCE_DIR) + "/resources";

std::string CodeText(std::uint16_t code) {
    // Seven bytes hold the longest text, six characters as in "E99/99", and its closing zero.
    char buffer[7];
    EcoCodeToText(code, buffer);
    return buffer;
}

std::string Text(const SString& text) {
    return std::string(static_cast<const char*>(text), text.Len());
}

// A line of moves read from text, played from the standard start.
struct Line {
    // The body runs after all members are initialised, so the start position and the move line are
    // ready for the parser although they are declared below.
    explicit Line(const char* text) {
        MoveParser parser;
        parser.ParseLine(text, *start, moves);
    }
    std::unique_ptr<Position> start{CreatePosition(Variant::kClassical)};
    MoveLine moves;
};

// A classical game whose main line is read from text, with a cursor at its start.
struct Game {
    // The Line lives only as long as this constructor, so its moves have to go over into the
    // game's own main line, from ply 0 on.
    explicit Game(const char* text) {
        Line line(text);
        game.body.mainLine.MoveFrom(line.moves, 0);
    }
    int Plies() const { return game.body.mainLine.GetCount(); }
    // Declared before the cursor, which is made with its address: members are destroyed in reverse
    // order, so the game outlives the cursor that points to it.
    RZGame game;
    GameCursor cursor{&game};
};

// --- Codes and their texts ---------------------------------------------------------------

TEST(EcoCode, ToText) {
    // A code is (index + 1) × 128 plus a sub-code, where the index counts 100 openings per letter:
    // B90 is 100 + 90 = 190, so 191 × 128. Valid codes run from 128 (A00) to 64127 (500 × 128 +
    // 127, in E99), and those outside give an empty text. A sub-code of 0 is left out of the text,
    // and one above 99 is written as 99.
    const std::pair<int, const char*> cases[] = {
        {128, "A00"},
        {129, "A00/01"},
        {64127, "E99/99"},
        {127, ""},
        {64128, ""},
        {0, ""},
        {(190 + 1) * 128, "B90"},
        {(242 + 1) * 128 + 7, "C42/07"},
        {(242 + 1) * 128 + 100, "C42/99"},
    };
    for (const auto& [code, text] : cases)
        EXPECT_EQ(CodeText(static_cast<std::uint16_t>(code)), text) << code;
}

TEST(EcoCode, FromText) {
    struct Case {
        const char* text;
        // Chooses which end of the range an incomplete text stands for. "B2" covers B20 to B29:
        // false gives the first code of B20 (121 × 128), true the last one of B29 (130 × 128 +
        // 127). In the same way "C42/7" becomes sub-code 70 or 79. Text that names no opening
        // gives 0 either way.
        bool toRangeEnd;
        int code;
    };
    const Case cases[] = {
        {"e", true, 64127},
        {"x", false, 0},
        {"", true, 0},
        {"A", false, 128},
        {"b2", false, 121 * 128},
        {"B2", true, 130 * 128 + 127},
        {"C42", false, 243 * 128},
        {"C42", true, 243 * 128 + 127},
        {"C42/7", false, 243 * 128 + 70},
        {"C42/7", true, 243 * 128 + 79},
        {"C42/07", false, 243 * 128 + 7},
        {"C42.13xyz", false, 243 * 128 + 13},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EcoCodeFromText(c.text, c.toRangeEnd), c.code) << c.text;
}

TEST(EcoCode, TextRoundTrip) {
    // The odd step 37 shares no factor with 128, so the loop meets every sub-code without trying
    // every code.
    for (int code = 128; code <= 64127; code += 37) {
        // Sub-codes 100 to 127 are all written as 99 and cannot come back from their text.
        if (code % 128 > 99)
            continue;
        EXPECT_EQ(EcoCodeFromText(CodeText(static_cast<std::uint16_t>(code)).c_str(), false), code);
    }
}

// --- The shipped classification file -------------------------------------------------------

TEST(EcoClassifier, ClassifiesWellKnownOpenings) {
    EcoClassifier classifier(kResources);
    ASSERT_EQ(classifier.Load(), 0);
    // Guards against a table that loads without error but holds next to nothing, which would make
    // the failures below hard to read.
    ASSERT_GT(classifier.GetRecordCount(), 300);
    const std::pair<const char*, const char*> cases[] = {
        {"1.e4 e5 2.Nf3 Nc6 3.Bb5 a6 4.Ba4 Nf6 5.O-O Be7 6.Re1 b5 7.Bb3 d6 8.c3 O-O 9.h3", "C92"},
        {"1.e4 e5 2.Nf3 Nc6 3.Bb5 Nf6 4.O-O Nxe4 5.d4 Nd6 6.Bxc6 dxc6 7.dxe5 Nf5 8.Qxd8+ Kxd8",
         "C67"},
        {"1.e4 c5 2.Nf3 d6 3.d4 cxd4 4.Nxd4 Nf6 5.Nc3 a6 6.Be3 e5 7.Nb3", "B90"},
        {"1.e4 c5 2.Nf3 d6 3.d4 cxd4 4.Nxd4 Nf6 5.Nc3 g6 6.Be3 Bg7 7.f3 O-O 8.Qd2 Nc6 9.Bc4 Bd7 "
         "10.O-O-O",
         "B78"},
        {"1.d4 d5 2.c4 e6 3.Nc3 Nf6 4.Bg5 Be7 5.e3 O-O 6.Nf3 h6 7.Bh4 b6", "D58"},
        {"1.d4 Nf6 2.c4 g6 3.Nc3 Bg7 4.e4 d6 5.Nf3 O-O 6.Be2 e5 7.O-O Nc6 8.d5 Ne7 9.Ne1", "E98"},
        {"1.e4 e6 2.d4 d5 3.Nc3 Bb4 4.e5 c5 5.a3", "C18"},
        {"1.e4 c6 2.d4 d5 3.Nc3 dxe4 4.Nxe4 Bf5 5.Ng3 Bg6", "B18"},
        {"1.c4 e5 2.g3 Nf6", "A20"},
        {"1.d4 Nf6 2.c4 e6 3.Nc3 Bb4 4.e3 O-O 5.Bd3 d5", "E48"},
        {"1.d4 d5 2.c4 c6 3.Nf3 Nf6 4.Nc3 dxc4 5.a4 Bf5", "D17"},
        {"1.Nf3 Nf6 2.c4 e6 3.d4 b6 4.g3", "E15"}, // a transposition
        {"1.e4 e5 2.f4 exf4 3.Nf3 g5 4.h4", "C39"},
    };
    for (const auto& [moves, code] : cases) {
        Game game(moves);
        // The cursor stands at ply 0, so with true the classifier has to look at the moves ahead
        // of it. It must do so without moving the caller's cursor, as the last check of the loop
        // asks.
        EXPECT_EQ(CodeText(classifier.Classify(game.cursor, true)), code) << moves;
        EXPECT_EQ(CodeText(classifier.GetLastCode()), code) << moves;
        EXPECT_EQ(game.cursor.GetPly(), 0) << "the given cursor stays";
    }
}

TEST(EcoClassifier, ClassifiesWholeGames) {
    EcoClassifier classifier(kResources);
    Game opera("1.e4 e5 2.Nf3 d6 3.d4 Bg4 4.dxe5 Bxf3 5.Qxf3 dxe5 6.Bc4 Nf6 7.Qb3 Qe7 8.Nc3 c6 "
               "9.Bg5 b5 10.Nxb5 cxb5 11.Bxb5+ Nbd7 12.O-O-O Rd8 13.Rxd7 Rxd7 14.Rd1 Qe6 15.Bxd7+ "
               "Nxd7 16.Qb8+ Nxb8 17.Rd8#");
    // Seventeen white and sixteen black moves. The count shows that the parser read the text to
    // its end, so that the later checks really concern the whole game.
    ASSERT_EQ(opera.Plies(), 33);
    EXPECT_EQ(CodeText(classifier.ClassifyGame(opera.game)), "C41");
    opera.cursor.GotoEnd();
    // Here the cursor stands at the end of the game and the argument is false; the code must be
    // the same as for the whole game.
    EXPECT_EQ(CodeText(classifier.Classify(opera.cursor, false)), "C41");
    // Unlike Classify, FindEcoPly moves the cursor it is given: it leaves it at the ply it
    // answers, here 4, after 2...d6, the last move that still leads to a C41 position.
    EXPECT_EQ(classifier.FindEcoPly(opera.cursor), 4);
    EXPECT_EQ(opera.cursor.GetPly(), 4);
}

TEST(EcoClassifier, OnlyClassicalGamesFromTheStart) {
    EcoClassifier classifier(kResources);
    const Line line("1.e4 c5");
    std::unique_ptr<Position> moved(CreatePosition(Variant::kClassical));
    // The move is played on a second position, so the line's own start stays as it was. A single
    // position carries no game, and ClassifyPosition finds the one after 1.e4 by its board alone.
    moved->DoMove(line.moves.nodes[0]);
    EXPECT_EQ(CodeText(classifier.ClassifyPosition(*moved)), "B00");

    // A game that starts after 1.e4 is not classified, though its moves are book moves.
    Game fromSetup("");
    fromSetup.cursor.SetStartPosition(*moved);
    fromSetup.cursor.AddMove(line.moves.nodes[1], GameCursor::kModeOverwrite);
    EXPECT_EQ(classifier.Classify(fromSetup.cursor, true), 0);

    const std::unique_ptr<Position> chess960(CreatePosition(Variant::kChess960));
    EXPECT_EQ(classifier.ClassifyPosition(*chess960), 0);
    // A cursor without a game must be answered with 0 by both calls.
    GameCursor noGame(nullptr);
    EXPECT_EQ(classifier.Classify(noGame, true), 0);
    EXPECT_EQ(classifier.FindEcoPly(noGame), 0);
}

TEST(EcoClassifier, UpdateGameEco) {
    EcoClassifier classifier(kResources);
    // UpdateGameEco takes no classifier, so the test first makes sure that the one made here is
    // the one the program finds.
    ASSERT_EQ(GetEcoClassifier(), &classifier);
    Game game("1.d4 d5 2.c4 dxc4 3.e4");
    game.cursor.GotoEnd();
    GameHeader& header = game.game.header;
    UpdateGameEco(game.cursor, false);
    EXPECT_EQ(CodeText(header.GetEco()), "D20");
    header.SetEco(EcoCodeFromText("A00", false));
    // With true a code already in the header is kept, even the A00 that does not fit these moves;
    // with false it is replaced by the classified one.
    UpdateGameEco(game.cursor, true);
    EXPECT_EQ(CodeText(header.GetEco()), "A00");
    UpdateGameEco(game.cursor, false);
    EXPECT_EQ(CodeText(header.GetEco()), "D20");
}

// --- Hand-made classification files ----------------------------------------------------------

// Writes classification files: records of positions with codes, sorted by key.
class EcoFileWriter {
public:
    // Adds the position with a code; with newFormat the mover's king is stored as 7 or 15.
    void Add(const Position& position, std::uint16_t code, bool newFormat = true) {
        std::vector<int> pieces(64);
        for (int square = 0; square < 64; ++square) {
            int piece = position.GetBoard()[square];
            // Moving the mover's king from code 1 to 7, or from 9 to 15, stores the side to move
            // without an extra field. Neither value is the code of another piece, so the board
            // stays readable.
            if (newFormat && piece == (position.IsBlackToMove() ? 9 : 1))
                piece += 6;
            pieces[square] = piece;
        }
        std::string key;
        // The key packs two squares into a byte, the lower square in the high half: a rook on a1
        // (5) and a pawn on a2 (6) give 0x56. It only sorts the records and is not written to the
        // file.
        for (int square = 0; square < 64; square += 2)
            key += static_cast<char>(pieces[square] << 4 | pieces[square + 1]);
        // The code is written high byte first, B90 (24448) as 0x5F 0x80, whereas the depth word at
        // the head of the file has its low byte first.
        std::vector<std::uint8_t> record = {static_cast<std::uint8_t>(code >> 8),
                                            static_cast<std::uint8_t>(code)};
        std::vector<int> bits;
        for (int piece : pieces) {
            // An empty square takes one bit, 0; a man takes a 1 and then the four bits of its
            // code, highest first, so a white king on the move is 1 0111. The start position needs
            // 32 + 32 × 5 = 192 bits.
            bits.push_back(piece != 0);
            for (int b = 3; piece != 0 && b >= 0; --b)
                bits.push_back((piece >> b) & 1);
        }
        // Fills the stream up to 24 bytes with zeros. With 32 men it is exactly full, and fewer
        // men leave a padded tail. With the two code bytes a record is 26 bytes long, the size the
        // tests of damaged files count with.
        bits.resize(24 * 8, 0);
        for (int i = 0; i < 24; ++i) {
            int byte = 0;
            for (int b = 0; b < 8; ++b)
                byte = byte << 1 | bits[i * 8 + b];
            record.push_back(static_cast<std::uint8_t>(byte));
        }
        // Adding the same position again replaces its earlier record.
        records[key] = record;
    }

    // The file's bytes: the depth word, then the records in key order.
    std::vector<std::uint8_t> Bytes(int depth) const {
        std::vector<std::uint8_t> bytes = {static_cast<std::uint8_t>(depth),
                                           static_cast<std::uint8_t>(depth >> 8)};
        for (const auto& [key, record] : records)
            bytes.insert(bytes.end(), record.begin(), record.end());
        return bytes;
    }

private:
    // Keys compare as unsigned bytes, as in the file.
    struct UnsignedLess {
        bool operator()(const std::string& a, const std::string& b) const {
            return std::lexicographical_compare(
                a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
                    // Where char is signed, comparing x and y directly would put bytes from 0x80
                    // up before the small ones. Such bytes are common in keys, since a black man
                    // on the lower square of a pair gives a high half of 9 or more.
                    return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
                });
        }
    };
    // The map keeps the records in key order, so the positions may be added in any order.
    std::map<std::string, std::vector<std::uint8_t>, UnsignedLess> records;
};

// Gives each test a temporary folder of its own, made before the test and removed with its
// contents afterwards. Write puts a file there and After supplies the positions to record.
class EcoFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name and a random number keep runs at the same time from sharing a folder.
        folder = std::filesystem::temp_directory_path() /
                 ("ardenix-eco-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                  "-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    void Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        // Opening the stream this way empties a file of the same name, so a test can write several
        // versions in turn. The stream closes when the function returns, which completes the file
        // before a reader opens it.
        std::ofstream file(folder / name, std::ios::binary);
        file.write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }

    // The position after the first plies of a line.
    static std::unique_ptr<Position> After(const Line& line, int plies) {
        // Works on a clone, so that one line can give the position after any number of plies. The
        // number must not exceed the moves of the line.
        std::unique_ptr<Position> position(line.start->Clone());
        for (int i = 0; i < plies; ++i)
            position->DoMove(line.moves.nodes[i]);
        return position;
    }

    std::filesystem::path folder;
};

constexpr const char* kEvergreen = "1.e4 e5 2.Nf3 Nc6 3.Bc4 Bc5 4.b4 Bxb4 5.c3 Ba5 6.d4 exd4 7.O-O "
                                   "d3 8.Qb3 Qf6 9.e5 Qg6 10.Re1 Nge7 "
                                   "11.Ba3 b5 12.Qxb5 Rb8 13.Qa4 Bb6 14.Nbd2 Bb7 15.Ne4 Qf5 "
                                   "16.Bxd3 Qh5 17.Nf6+ gxf6 18.exf6 Rg8 19.Rad1 "
                                   "Qxf3 20.Rxe7+ Nxe7";

TEST_F(EcoFileTest, DepthLimitsTheLookUp) {
    const Line line(kEvergreen);
    Game game(kEvergreen);
    ASSERT_EQ(game.Plies(), 40);
    EcoFileWriter writer;
    // Two records on one line: C20 after 1...e5 (ply 2) and C40 after 2.Nf3 (ply 3). The later one
    // wins if the depth allows the look-up to reach it.
    writer.Add(*After(line, 2), EcoCodeFromText("C20", false));
    writer.Add(*After(line, 3), EcoCodeFromText("C40", false));
    Write("Eco.rzcod", writer.Bytes(40));
    EcoClassifier deep(folder.string());
    EXPECT_EQ(deep.GetDepth(), 40);
    EXPECT_EQ(CodeText(deep.Classify(game.cursor, true)), "C40");
    EXPECT_EQ(deep.FindEcoPly(game.cursor), 3);

    Write("Eco.rzcod", writer.Bytes(2));
    EcoClassifier shallow(folder.string());
    EXPECT_EQ(CodeText(shallow.Classify(game.cursor, true)), "C20");
    EXPECT_EQ(shallow.FindEcoPly(game.cursor), 2);
    // ClassifyGame still finds the record at ply 3 although the file's depth is 2, so this call
    // must not be cut off by the depth as Classify is.
    EXPECT_EQ(CodeText(shallow.ClassifyGame(game.game)), "C40");
}

TEST_F(EcoFileTest, SideToMoveIsPartOfTheNewFile) {
    const Line line("1.e4");
    EcoFileWriter writer;
    writer.Add(*line.start, EcoCodeFromText("A00", false));
    Write("Eco.rzcod", writer.Bytes(10));
    EcoClassifier classifier(folder.string());
    std::uint8_t board[64];
    for (int square = 0; square < 64; ++square)
        board[square] = line.start->GetBoard()[square];
    // Lookup answers the index of the record, not its code, so 0 is a hit on the only record and
    // -1 means none. The second call asks for the same board with black to move and must miss.
    EXPECT_EQ(classifier.Lookup(board, 0), 0);
    EXPECT_EQ(classifier.Lookup(board, 1), -1);
}

TEST_F(EcoFileTest, OlderFileWithoutSideToMove) {
    const Line line("1.e4");
    EcoFileWriter writer;
    // The last argument leaves the white king at its plain code 1, so the record says nothing of
    // the side to move and the look-up must hit for both sides.
    writer.Add(*line.start, EcoCodeFromText("A00", false), false);
    Write("Eco.cod", writer.Bytes(10));
    EcoClassifier classifier(folder.string());
    std::uint8_t board[64];
    for (int square = 0; square < 64; ++square)
        board[square] = line.start->GetBoard()[square];
    EXPECT_EQ(classifier.Lookup(board, 0), 0);
    EXPECT_EQ(classifier.Lookup(board, 1), 0);
}

TEST_F(EcoFileTest, MissingFileClassifiesNothing) {
    EcoClassifier classifier(folder.string());
    Game game("1.e4 c5");
    EXPECT_EQ(classifier.Classify(game.cursor, true), 0);
    EXPECT_EQ(classifier.GetStatus(), 13);
    EXPECT_EQ(classifier.GetDepth(), 0);
}

TEST_F(EcoFileTest, DamagedFilesAreReadOnlyAsFarAsTheyHold) {
    const Line line("1.e4 e5 2.Nf3 Nc6 3.Bb5");
    EcoFileWriter writer;
    // Gives the five positions different codes, none of them 0, because 0 is the answer for a
    // position that is not found.
    for (int ply = 1; ply <= 5; ++ply)
        writer.Add(*After(line, ply), static_cast<std::uint16_t>((ply + 1) * 128));
    std::vector<std::uint8_t> bytes = writer.Bytes(20);

    // A remainder shorter than a record is ignored.
    std::vector<std::uint8_t> truncated = bytes;
    // The file has 2 + 5 × 26 = 132 bytes. Cut to 122, it holds four whole records and 16 bytes of
    // a fifth.
    truncated.resize(truncated.size() - 10);
    Write("Eco.rzcod", truncated);
    EcoClassifier shortened(folder.string());
    EXPECT_EQ(shortened.Load(), 0);
    EXPECT_EQ(shortened.GetRecordCount(), 4);

    // A record whose stream marks every square occupied runs out of bits: the table ends there.
    std::vector<std::uint8_t> corrupt = bytes;
    // Overwrites the 24 stream bytes of the third record and leaves its code alone. With every
    // square marked as occupied, 64 squares would need 320 bits where 192 are there.
    std::fill(corrupt.begin() + 2 + 2 * 26 + 2, corrupt.begin() + 2 + 3 * 26, 0xFF);
    Write("Eco.rzcod", corrupt);
    EcoClassifier classifier(folder.string());
    EXPECT_EQ(classifier.Load(), 0);
    EXPECT_EQ(classifier.GetRecordCount(), 2);
    // The surviving records are the first two by key, not by ply. Only ply 5 has a man on b5, so
    // its key is the greatest, and b8 is empty from ply 4 on, so ply 4 comes first. The second
    // record is therefore one of plies 1 to 3.
    EXPECT_EQ(classifier.ClassifyPosition(*After(line, 1)) != 0 ||
                  classifier.ClassifyPosition(*After(line, 2)) != 0 ||
                  classifier.ClassifyPosition(*After(line, 3)) != 0,
              true);

    // A file too short for its depth word.
    Write("Eco.rzcod", {7});
    EcoClassifier tiny(folder.string());
    EXPECT_EQ(tiny.GetRecordCount(), 0);
    EXPECT_EQ(tiny.ClassifyPosition(*line.start), 0);
    EXPECT_EQ(tiny.GetStatus(), 13);
    Write("Eco.rzcod", {});
    EcoClassifier empty(folder.string());
    EXPECT_EQ(empty.Load(), 13);
    EXPECT_EQ(empty.GetRecordCount(), 0);
}

TEST_F(EcoFileTest, RandomBytesNeverCrashTheReader) {
    std::mt19937 random(1851);
    Game game("1.e4 e5 2.Nf3");
    for (int round = 0; round < 50; ++round) {
        // At least two bytes, so the depth word is there and the subtraction in the check below
        // cannot wrap around.
        std::vector<std::uint8_t> bytes(2 + random() % 400);
        for (std::uint8_t& byte : bytes)
            byte = static_cast<std::uint8_t>(random());
        Write("Eco.rzcod", bytes);
        EcoClassifier classifier(folder.string());
        classifier.Classify(game.cursor, true);
        // The table can never hold more records than fit whole behind the depth word: 401 bytes
        // allow 399 / 26 = 15.
        EXPECT_LE(classifier.GetRecordCount(), static_cast<int>((bytes.size() - 2) / 26));
    }
}

// --- Opening names -------------------------------------------------------------------------

TEST(OpeningNameTable, ShippedEnglishNames) {
    OpeningNameTable table(
        DirEntry(SString((kResources + "/Messages/English/Openings.strings").c_str())));
    EXPECT_EQ(table.GetStatus(), 0);
    EXPECT_EQ(Text(table.GetName(0)), "No classification");
    // The sub-code does not matter for the name: B90/3 is read as B90 with 30 and gets the name of
    // B90.
    EXPECT_EQ(Text(table.GetName(EcoCodeFromText("B90/3", false))), "Sicilian, Najdorf variation");
    EXPECT_EQ(Text(table.GetName(EcoCodeFromText("C92", false))), "Ruy Lopez, closed variation");
    EXPECT_EQ(Text(table.GetName(EcoCodeFromText("E99", false))), "King's Indian defence");
    // One past the last code of E99 is 64128, for which the table has no name; it answers NOECO
    // instead of failing.
    EXPECT_EQ(Text(table.GetName(EcoCodeFromText("E99", true) + 1)), "NOECO");
    EXPECT_EQ(Text(GetOpeningName(EcoCodeFromText("D30", false))), "Queen's gambit declined");
}

TEST(OpeningNameTable, LanguageFallsBackToEnglish) {
    OpeningNameTable table(5);
    EXPECT_EQ(table.GetStatus(), 0);
    EXPECT_EQ(Text(table.GetName(EcoCodeFromText("B10", false))), "Caro-Kann defence");
}

using OpeningNameFileTest = EcoFileTest;

TEST_F(OpeningNameFileTest, ReadingStopsAtATokenThatIsNoText) {
    // Names are numbered by their order in the file, one for each step of 128 in the code. The
    // bare x ends the reading, so the "B" behind it never becomes the name of code 256.
    Write("Openings.strings", std::vector<std::uint8_t>{'"', 'N', '"', ' ', '"', 'A', '"', ' ', 'x',
                                                        ' ', '"', 'B', '"'});
    OpeningNameTable table(DirEntry(SString((folder / "Openings.strings").string().c_str())));
    EXPECT_EQ(Text(table.GetName(0)), "N");
    EXPECT_EQ(Text(table.GetName(128)), "A");
    EXPECT_EQ(Text(table.GetName(256)), "NOECO");
}

TEST_F(OpeningNameFileTest, UnterminatedQuoteAndByteOrderMark) {
    // The text starts with the UTF-8 byte order mark, which must not hide the first name. The last
    // quote is never closed, so its text does not count as a name.
    const std::string text = "\xEF\xBB\xBF\"None\"\n\"Irregular\"\n\"cut";
    Write("Openings.strings", std::vector<std::uint8_t>(text.begin(), text.end()));
    OpeningNameTable table(DirEntry(SString((folder / "Openings.strings").string().c_str())));
    EXPECT_EQ(Text(table.GetName(0)), "None");
    EXPECT_EQ(Text(table.GetName(128)), "Irregular");
    EXPECT_EQ(Text(table.GetName(256)), "NOECO");
}

// Tells each error once, the names it asked for while its message box took messages.
class AskingUiService : public plat::RecordingUiService {
public:
    int MessageBox(plat::HWND owner, const std::string& text, const std::string& caption,
                   plat::UINT type) override {
        // Asks for a name from inside the message box, while the table is still handling the
        // request that caused the error. The answer must come from the names already read, without
        // a second reading or a second box.
        askedMeanwhile = Text(GetOpeningName(128));
        return RecordingUiService::MessageBox(owner, text, caption, type);
    }
    std::string askedMeanwhile;
};

TEST_F(OpeningNameFileTest, AnErrorIsToldOnceAndANameAskedForMeanwhileIsTheReadOne) {
    Write("Openings.strings",
          std::vector<std::uint8_t>{'"', 'N', '"', ' ', '"', 'A', '"', ' ', 'x'});
    FeedBackManager feedback;
    AskingUiService ui;
    plat::UiService* previous = plat::SetUiService(&ui);
    {
        OpeningNameTable table(DirEntry(SString((folder / "Openings.strings").string().c_str())));
        EXPECT_TRUE(ui.boxes.empty()); // read when first asked for
        EXPECT_EQ(Text(table.GetName(0)), "N");
        EXPECT_EQ(Text(table.GetName(0)), "N");
        // Both requests gave the name read before the bad token, yet only the first one opened a
        // box.
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, "Text expected:\nx");
        EXPECT_EQ(ui.askedMeanwhile, "A");
    }
    {
        // A missing file is told when the table is made, and not again.
        const DirEntry missing(SString((folder / "nothing.strings").string().c_str()));
        OpeningNameTable table(missing);
        // Unlike a bad token, a missing file is told by the constructor: the count goes from 1 to
        // 2 before any name is asked for.
        ASSERT_EQ(ui.boxes.size(), 2u);
        EXPECT_EQ(ui.boxes[1].text,
                  std::string("Fatal: ") + missing.GetFull().GetStr() + " not found");
        EXPECT_EQ(table.GetStatus(), 13);
        EXPECT_EQ(ui.boxes.size(), 2u);
    }
    plat::SetUiService(previous);
}

TEST_F(OpeningNameFileTest, MissingFile) {
    OpeningNameTable table(DirEntry(SString((folder / "nothing.strings").string().c_str())));
    EXPECT_EQ(table.GetStatus(), 13);
    // A table without a file still answers, with the same NOECO as for an unknown code.
    EXPECT_EQ(Text(table.GetName(128)), "NOECO");
}

} // namespace ecoclassifiertest
