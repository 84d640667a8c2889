// The diagram link's picture: what it asks the painter for when it is read (square side by size
// index and layout version, outline, part of the board and coordinates from the design word and
// the follow-design flag, the pieces and marks of its stored fields), and that a change of the
// program's design draws a following diagram again and leaves any other with its picture; the
// stored design word and flag are written as the link reads them.
#include "app/core/data/boardmarks.h"
#include "app/editor/cbuffer.h"
#include "app/editor/htmlgenerator.h"
#include "app/editor/htmloutput.h"
#include "app/editor/positionlink.h"
#include "app/editor/tests/formatbuilder.h"
#include "app/editor/textfragment.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace formattest;

namespace {

// What the painter was asked to draw.
struct PaintCall {
    std::array<std::uint8_t, 64> pieces{};
    int squareSide = 0;
    std::int32_t markedSquare5 = 0;
    std::uint16_t arrows = 0;
    BoardArrow firstArrow;
    bool outline = false;
    int crop = -1;
    bool coordinates = false;
};

// A picture standing for a bitmap the test never draws: its bitmap is the picture's own
// address, its size tells which call made it.
class TokenPicture : public DiagramPicture {
public:
    TokenPicture(int number, int& alive) : number(number), alive(alive) { ++alive; }
    ~TokenPicture() override { --alive; }
    const Bitmap* GetBitmap() const override { return reinterpret_cast<const Bitmap*>(this); }
    int GetWidth() const override { return 100 + number; }
    int GetHeight() const override { return 200 + number; }

private:
    int number;
    int& alive;
};

class RecordingPainter : public DiagramPainter {
public:
    RecordingPainter() { PositionLink::SetPainter(this); }
    ~RecordingPainter() override { PositionLink::SetPainter(nullptr); }

    std::unique_ptr<DiagramPicture> Paint(const std::array<std::uint8_t, 64>& pieces,
                                          int squareSide, const BoardMarks& marks, bool outline,
                                          int crop, bool coordinates) override {
        calls.push_back({pieces, squareSide, marks.squares.At(5), marks.arrows.GetCount(),
                         marks.arrows.GetAt(0), outline, crop, coordinates});
        if (refuse)
            return nullptr;
        auto picture = std::make_unique<TokenPicture>(static_cast<int>(calls.size()), alive);
        last = picture.get();
        return picture;
    }

    std::vector<PaintCall> calls;
    const TokenPicture* last = nullptr;
    int alive = 0;
    bool refuse = false;
};

// The 32 packed board bytes: a white king on a1 (square 0), a black pawn on a2 (square 1), a
// white queen on h8 (square 63).
Bytes PackedBoard() {
    Bytes board(32, 0);
    board[0] = 0x1E;
    board[31] = 0x02;
    return board;
}

// Extras: square 5 (a6) marked red (3), then one yellow arrow e2-e4 (squares 33 to 35).
Bytes MarkedExtras() {
    Bytes extras(64, 0);
    extras[5] = 3;
    Append(extras, Word(1));
    Append(extras, Bytes{2, 33, 35});
    return extras;
}

// The fields of a diagram record: board, size index, extras, and from version 700 on the
// design word and flag.
Bytes DiagramFields(std::uint16_t sizeIndex, int version, std::uint16_t designWord,
                    std::uint8_t flag, const Bytes& extras = {},
                    const Bytes& board = PackedBoard()) {
    Bytes out = Word(static_cast<std::uint16_t>(board.size()));
    Append(out, board);
    Append(out, Word(sizeIndex));
    Append(out, Word(static_cast<std::uint16_t>(extras.size())));
    Append(out, extras);
    if (version >= 700) {
        Append(out, Word(designWord));
        out.push_back(flag);
    }
    return out;
}

std::unique_ptr<PositionLink> ReadDiagram(const Bytes& fields, int version) {
    CBuffer reader(ToString(fields));
    return std::make_unique<PositionLink>(reader, version);
}

// A page generator that writes no note pages.
class SquarePageGenerator : public HtmlGenerator {
public:
    SquarePageGenerator()
        : HtmlGenerator(std::filesystem::temp_directory_path().string(), "page") {}
    void CollectNote(const TextFragment&) override {}
    bool WriteNotePage(const TextFragment&, const std::string&) override { return true; }
};

// A diagram written into a page is a table of 64 square pictures, the eighth rank first and
// each rank from the a-file on: a picture names the piece on the square (colour and letter) and
// the square's colour (a1 dark). A line break ends every rank but the last.
TEST(PositionLinkPage, TheBoardIsWrittenAsSquarePicturesFromTheEighthRank) {
    const auto link = ReadDiagram(DiagramFields(1, 700, 0, 0), 700);
    ASSERT_NE(link, nullptr);
    SquarePageGenerator generator;
    HtmlStringOutput out;
    link->WriteHtml(out, generator);
    const std::string page = out.GetText();
    const std::string prefix = "<img src=\"" + generator.SquareImageFolder();
    std::vector<std::string> squares;
    for (std::size_t at = page.find(prefix); at != std::string::npos;
         at = page.find(prefix, at + 1)) {
        const std::size_t start = at + prefix.size();
        squares.push_back(page.substr(start, page.find(".gif", start) - start));
    }
    std::vector<std::string> expected;
    for (int rank = 7; rank >= 0; --rank)
        for (int file = 0; file < 8; ++file) {
            const int square = file * 8 + rank;
            const std::string piece = square == 0    ? "wk"
                                      : square == 1  ? "bp"
                                      : square == 63 ? "wq"
                                                     : "";
            expected.push_back(piece + ((file + rank) % 2 != 0 ? "w" : "b"));
        }
    EXPECT_EQ(squares, expected);
    std::size_t breaks = 0;
    for (std::size_t at = page.find("<br>"); at != std::string::npos;
         at = page.find("<br>", at + 1))
        ++breaks;
    EXPECT_EQ(breaks, 7u);
    const std::size_t last = page.rfind(prefix);
    ASSERT_NE(last, std::string::npos);
    EXPECT_EQ(page.find("<br>", last), std::string::npos) << "no break after the last rank";
}

} // namespace

TEST(PositionLinkPicture, ReadingDrawsTheSquareSideOfTheSizeIndexAndTheLayoutVersion) {
    const struct {
        const char* name;
        int version;
        std::uint16_t sizeIndex;
        int side;
    } cases[] = {
        {"new_index_0_smallest", 700, 0, 16},
        {"new_index_1", 700, 1, 20},
        {"new_index_2", 700, 2, 25},
        {"new_index_6", 700, 6, 64},
        {"new_index_7_largest", 700, 7, 80},
        {"new_index_8_beyond_draws_largest", 700, 8, 80},
        {"new_index_65535_beyond_draws_largest", 700, 65535, 80},
        {"old_index_1_kept", 600, 1, 20},
        {"old_index_2_raised_to_3", 600, 2, 32},
        {"old_index_6_raised_to_7", 600, 6, 80},
        {"old_index_7_raised_beyond", 600, 7, 80},
    };
    for (const auto& c : cases) {
        RecordingPainter painter;
        const auto link = ReadDiagram(DiagramFields(c.sizeIndex, c.version, 1, 0), c.version);
        ASSERT_EQ(painter.calls.size(), 1u) << c.name;
        EXPECT_EQ(painter.calls[0].squareSide, c.side) << c.name;
        EXPECT_EQ(link->GetSquareSide(), c.side) << c.name;
        EXPECT_EQ(link->PeekBitmap(), painter.last->GetBitmap()) << c.name;
        int width = 0;
        int height = 0;
        link->GetSize(width, height);
        EXPECT_EQ(width, 101) << c.name;
        EXPECT_EQ(height, 201) << c.name;
    }
}

TEST(PositionLinkPicture, TheDesignWordAndFlagChooseThePartOutlineAndCoordinates) {
    const struct {
        const char* name;
        std::uint16_t designWord;
        std::uint8_t flag;
        int crop;
        bool follows;
        std::uint16_t written;
    } cases[] = {
        {"word_0_whole_board", 0, 0, 0, false, 1},
        {"word_1_whole_board", 1, 0, 0, false, 1},
        {"word_2_first_part", 2, 0, 1, false, 2},
        {"word_9_last_part", 9, 0, 8, false, 9},
        {"word_10_beyond_whole_board", 10, 0, 0, false, 1},
        {"word_65535_whole_board", 65535, 0, 0, false, 1},
        {"following_whole_board", 1, 1, 0, true, 1},
        {"following_last_part", 9, 1, 8, true, 9},
        {"flag_2_follows_too", 3, 2, 2, true, 3},
    };
    for (const auto& c : cases) {
        RecordingPainter painter;
        const auto link = ReadDiagram(DiagramFields(3, 700, c.designWord, c.flag), 700);
        ASSERT_EQ(painter.calls.size(), 1u) << c.name;
        EXPECT_EQ(painter.calls[0].crop, c.crop) << c.name;
        EXPECT_EQ(link->GetDesign(), c.crop) << c.name;
        EXPECT_EQ(link->FollowsDesign(), c.follows) << c.name;
        EXPECT_EQ(painter.calls[0].outline, !c.follows) << c.name;
        EXPECT_EQ(painter.calls[0].coordinates, c.follows) << c.name;
        // The design number goes back as its word; the flag as it was read.
        EXPECT_EQ(Stored(*link), DiagramFields(3, 700, c.written, c.flag)) << c.name;
    }
    // A version-600 diagram has design 0 and follows nothing; it writes design word 1, flag 0.
    RecordingPainter painter;
    const auto old = ReadDiagram(DiagramFields(3, 600, 0, 0), 600);
    ASSERT_EQ(painter.calls.size(), 1u);
    EXPECT_EQ(painter.calls[0].crop, 0);
    EXPECT_TRUE(painter.calls[0].outline);
    EXPECT_FALSE(painter.calls[0].coordinates);
    EXPECT_EQ(Stored(*old), DiagramFields(4, 700, 1, 0));
}

TEST(PositionLinkPicture, ThePainterGetsTheBoardAndTheMarksOfTheStoredFields) {
    RecordingPainter painter;
    const auto marked = ReadDiagram(DiagramFields(1, 700, 1, 0, MarkedExtras()), 700);
    ASSERT_EQ(painter.calls.size(), 1u);
    const PaintCall& call = painter.calls[0];
    std::array<std::uint8_t, 64> pieces{};
    pieces[0] = 1;
    pieces[1] = 6 + 8;
    pieces[63] = 2;
    EXPECT_EQ(call.pieces, pieces);
    EXPECT_EQ(call.markedSquare5, 3);
    ASSERT_EQ(call.arrows, 1);
    EXPECT_EQ(call.firstArrow.color, 2);
    EXPECT_EQ(call.firstArrow.from, 33);
    EXPECT_EQ(call.firstArrow.to, 35);
    EXPECT_EQ(Stored(*marked), DiagramFields(1, 700, 1, 0, MarkedExtras()));

    // Extras shorter than the 64 square bytes mark nothing, and are written back as read.
    const auto shortExtras = ReadDiagram(DiagramFields(1, 700, 1, 0, Bytes{3, 3, 3}), 700);
    ASSERT_EQ(painter.calls.size(), 2u);
    EXPECT_EQ(painter.calls[1].markedSquare5, 0);
    EXPECT_EQ(painter.calls[1].arrows, 0);
    EXPECT_EQ(Stored(*shortExtras), DiagramFields(1, 700, 1, 0, Bytes{3, 3, 3}));
}

TEST(PositionLinkPicture, ADesignChangeDrawsAFollowingDiagramAgainAndNoOther) {
    RecordingPainter painter;
    const auto following = ReadDiagram(DiagramFields(2, 700, 4, 1, MarkedExtras()), 700);
    const auto fixed = ReadDiagram(DiagramFields(2, 700, 4, 0, MarkedExtras()), 700);
    ASSERT_EQ(painter.calls.size(), 2u);
    const Bitmap* fixedPicture = fixed->PeekBitmap();
    const Bytes followingStored = Stored(*following);
    const Bytes fixedStored = Stored(*fixed);

    // The window background (0x2) and the board background (0x20) change: the following
    // diagram is drawn a third time, as it was read; the other keeps its picture.
    for (const int bits : {0x2, 0x20}) {
        following->DesignChanged(bits);
        fixed->DesignChanged(bits);
    }
    ASSERT_EQ(painter.calls.size(), 4u);
    for (const std::size_t k : {2u, 3u}) {
        EXPECT_EQ(painter.calls[k].pieces, painter.calls[0].pieces) << k;
        EXPECT_EQ(painter.calls[k].squareSide, 25) << k;
        EXPECT_EQ(painter.calls[k].crop, 3) << k;
        EXPECT_FALSE(painter.calls[k].outline) << k;
        EXPECT_TRUE(painter.calls[k].coordinates) << k;
        EXPECT_EQ(painter.calls[k].markedSquare5, 3) << k;
        EXPECT_EQ(painter.calls[k].arrows, 1) << k;
    }
    EXPECT_EQ(following->PeekBitmap(), painter.last->GetBitmap());
    int width = 0;
    int height = 0;
    following->GetSize(width, height);
    EXPECT_EQ(width, 104);
    EXPECT_EQ(height, 204);
    EXPECT_EQ(fixed->PeekBitmap(), fixedPicture);
    fixed->GetSize(width, height);
    EXPECT_EQ(width, 102);
    EXPECT_EQ(height, 202);
    // The pictures thrown away are gone: one a link.
    EXPECT_EQ(painter.alive, 2);
    // Drawing again changes nothing of what the links store.
    EXPECT_EQ(Stored(*following), followingStored);
    EXPECT_EQ(Stored(*fixed), fixedStored);
}

TEST(PositionLinkPicture, WithoutAPainterOrWholeFieldsThereIsNoPicture) {
    // Read before any painter is there: no picture, until the picture is asked for.
    const auto early = ReadDiagram(DiagramFields(0, 700, 1, 0), 700);
    EXPECT_EQ(early->PeekBitmap(), nullptr);
    int width = -1;
    int height = -1;
    early->GetSize(width, height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
    EXPECT_EQ(early->GetBitmap(), nullptr);
    RecordingPainter painter;
    EXPECT_EQ(early->PeekBitmap(), nullptr);
    const Bitmap* made = early->GetBitmap();
    ASSERT_EQ(painter.calls.size(), 1u);
    EXPECT_EQ(made, painter.last->GetBitmap());
    EXPECT_EQ(early->GetBitmap(), made) << "made once";
    EXPECT_EQ(painter.calls.size(), 1u);

    // A board of 31 bytes or a record cut short is not drawn, nor drawn again.
    Bytes shortBoard = PackedBoard();
    shortBoard.pop_back();
    const auto damaged = ReadDiagram(DiagramFields(0, 700, 1, 1, {}, shortBoard), 700);
    Bytes cut = DiagramFields(0, 700, 1, 1);
    cut.pop_back();
    const auto truncated = ReadDiagram(cut, 700);
    for (PositionLink* link : {damaged.get(), truncated.get()}) {
        EXPECT_NE(link->GetStatus(), MinLink::kStatusReady);
        link->DesignChanged(0x2);
        EXPECT_EQ(link->GetBitmap(), nullptr);
    }
    EXPECT_EQ(painter.calls.size(), 1u);

    // A painter that cannot draw leaves the link without a picture.
    painter.refuse = true;
    const auto refused = ReadDiagram(DiagramFields(0, 700, 1, 1), 700);
    EXPECT_EQ(refused->PeekBitmap(), nullptr);
    EXPECT_EQ(refused->GetStatus(), MinLink::kStatusReady);
}

TEST(PositionLinkPicture, ExtrasUpToTheLimitAreDrawnAndOneByteMoreIsNot) {
    RecordingPainter painter;
    Bytes most = MarkedExtras();
    most.resize(PositionLink::kMaxExtras, 0);
    const auto atLimit = ReadDiagram(DiagramFields(1, 700, 1, 0, most), 700);
    EXPECT_EQ(atLimit->GetStatus(), MinLink::kStatusReady);
    ASSERT_NE(atLimit->PeekBitmap(), nullptr);
    EXPECT_EQ(painter.calls.back().markedSquare5, 3);
    EXPECT_EQ(Stored(*atLimit), DiagramFields(1, 700, 1, 0, most));
    most.push_back(0);
    const auto beyond = ReadDiagram(DiagramFields(1, 700, 1, 0, most), 700);
    EXPECT_NE(beyond->GetStatus(), MinLink::kStatusReady);
    EXPECT_EQ(beyond->PeekBitmap(), nullptr);
    EXPECT_EQ(painter.calls.size(), 1u);
    // The squares outside the board hold nothing; the first and the last hold their pieces.
    EXPECT_EQ(atLimit->PieceAt(-1), 0);
    EXPECT_EQ(atLimit->PieceAt(0), 1);
    EXPECT_EQ(atLimit->PieceAt(63), 2);
    EXPECT_EQ(atLimit->PieceAt(64), 0);
}
