// The game's arrows and marked squares on the designs: the arrows' angles and materials, the
// flat shapes' corners, the lit squares of a path, what each design leaves on the recording
// device for an empty and a full list, the rings of the marks and of the selected square,
// and the pictures on llvmpipe of Staunton and Wood with an arrow and a marked square.
#include "app/boards/boarddx/designs/tests/designfixture.h"
#include "app/boards/boarddx/designs/tests/designframedriver.h"
#include "platform/window/gdiobject.h"
#include "platform/window/imagecodec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;

// Squares are numbered file by file: a1 is 0, a8 is 7, b1 is 8 and h8 is 63. For e2 this gives 4 *
// 8 + 2 - 1 = 33. The file must be a lower-case letter and the rank 1 to 8, as nothing here checks
// them.
constexpr std::uint8_t Sq(char file, int rank) {
    return std::uint8_t((file - 'a') * 8 + rank - 1);
}

ArrowList ListOf(std::initializer_list<BoardArrow> arrows) {
    ArrowList list;
    for (const BoardArrow& arrow : arrows)
        list.Add(arrow);
    return list;
}

// ---- Angles ----

struct AngleCase {
    const char* name;
    std::uint8_t from, to;
    double angle;
};

// The test library prints parameters through this operator, so a failing case shows its name
// instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const AngleCase& c) {
    return out << c.name;
}

class ArrowAngles : public testing::TestWithParam<AngleCase> {};

TEST_P(ArrowAngles, FollowLinesDiagonalsAndKnightJumps) {
    const AngleCase& c = GetParam();
    // Dividing by 8 gives the file and the remainder gives the rank, so the arguments are the file
    // step and the rank step. E2 to e4 is 33 to 35: files 4 and 4, ranks 1 and 3, hence
    // GetArrowAngle(0, 2).
    EXPECT_NEAR(D3FrameBoard::GetArrowAngle(c.to / 8 - c.from / 8, c.to % 8 - c.from % 8), c.angle,
                1e-12);
}

// Angle 0 points to higher files and the angle grows towards lower ranks, so e4-e2 is pi/2 and
// e2-e4 is 3*pi/2. Knight jumps take multiples of pi/6 instead of their true slope: g1-f3 is
// 4*pi/3 (240 degrees), where the exact direction would be about 243.4. A step that is no line,
// diagonal or knight jump, such as a1-d2, gives 0, and a square to itself gives pi/2.
INSTANTIATE_TEST_SUITE_P(Table, ArrowAngles,
                         testing::Values(AngleCase{"E2E4", Sq('e', 2), Sq('e', 4), 3 * kPi / 2},
                                         AngleCase{"E4E2", Sq('e', 4), Sq('e', 2), kPi / 2},
                                         AngleCase{"A1H1", Sq('a', 1), Sq('h', 1), 0},
                                         AngleCase{"H1A1", Sq('h', 1), Sq('a', 1), kPi},
                                         AngleCase{"A1H8", Sq('a', 1), Sq('h', 8), 7 * kPi / 4},
                                         AngleCase{"H8A1", Sq('h', 8), Sq('a', 1), 3 * kPi / 4},
                                         AngleCase{"G1F3", Sq('g', 1), Sq('f', 3), 4 * kPi / 3},
                                         AngleCase{"A1C2", Sq('a', 1), Sq('c', 2), 11 * kPi / 6},
                                         AngleCase{"C2A1", Sq('c', 2), Sq('a', 1), 5 * kPi / 6},
                                         AngleCase{"A1D2", Sq('a', 1), Sq('d', 2), 0},
                                         AngleCase{"ToItself", Sq('d', 4), Sq('d', 4), kPi / 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Materials and shapes ----

TEST(ArrowMaterials, AreHalfTheMarkColourAndType5TakesTheYellowTexture) {
    struct Case {
        int type;
        float r, g, b;
    };
    // Types 0 and 9 lie outside the coloured range and give black, still with alpha 0.5. The
    // colours are compared without a tolerance; type 8's green is 128 / 255 * 0.5, about 0.251.
    for (const Case& c :
         {Case{1, 0, 0.5f, 0}, Case{5, 0, 0.5f, 0}, Case{2, 0.5f, 0.5f, 0}, Case{3, 0.5f, 0, 0},
          Case{4, 0.5f, 0, 0}, Case{6, 0, 0, 0.5f}, Case{7, 0, 0.5f, 0.5f},
          Case{8, 0.5f, 128.0f / 255 * 0.5f, 0}, Case{0, 0, 0, 0}, Case{9, 0, 0, 0}}) {
        const plat::gl::Material m = D3FrameBoard::MakeArrowMaterial(c.type);
        EXPECT_EQ(m.diffuse, (std::array<float, 4>{c.r, c.g, c.b, 0.5f})) << c.type;
        EXPECT_EQ(m.ambient, m.diffuse) << c.type;
        EXPECT_EQ(m.specular, (std::array<float, 4>{1, 1, 1, 0.5f}));
        EXPECT_EQ(m.emissive, (std::array<float, 4>{0, 0, 0, 0.5f}));
        EXPECT_EQ(m.power, 0);
    }
    // The textures are kept red, green, yellow.
    EXPECT_EQ(D3FrameBoard::ArrowTextureIndex(1), 1);
    EXPECT_EQ(D3FrameBoard::ArrowTextureIndex(5), 2) << "green, with the yellow texture";
    EXPECT_EQ(D3FrameBoard::ArrowTextureIndex(2), 2);
    EXPECT_EQ(D3FrameBoard::ArrowTextureIndex(3), 0);
    // Type 8 shares the red texture although its material also has a green part, so the texture
    // index cannot be worked out from the material.
    EXPECT_EQ(D3FrameBoard::ArrowTextureIndex(8), 0);
}

// Each coordinate is checked on its own within 1e-5, which leaves room for float rounding; the
// text names the corner that is off.
void ExpectPoint(const dxmath::Vector3f& p, float x, float y, float z, const char* what) {
    EXPECT_NEAR(p.x, x, 1e-5) << what;
    EXPECT_NEAR(p.y, y, 1e-5) << what;
    EXPECT_NEAR(p.z, z, 1e-5) << what;
}

// A square's centre is s * (index - 4) + s / 2 on each axis. File e (index 4) gives x = 1.3, and
// rank 2 (index 1) gives z = 2.6 * -3 + 1.3 = -6.5. The shaft stops 1.5 short of the target's
// centre and the tip 0.5 short: -6.5 + 5.2 - 1.5 = -2.8 and -6.5 + 5.2 - 0.5 = -1.8.
TEST(FlatArrowShapes, StauntonsE2E4RunsAlongPlusZWithItsShaftAndHead) {
    const float s = 2.6f, w = s * 0.195f / 2.6f;
    // The arguments after the arrow are the square's size, the shaft's half width and the height y
    // that all the checked corners share.
    const auto p = D3FrameBoard::FlatArrowShape({1, Sq('e', 2), Sq('e', 4)}, s, w, 0.25f);
    // From (1.3, -6.5); L = 5.2: the shaft to z = -2.8 at half width 0.195.
    ExpectPoint(p[0], 1.3f + 0.195f, 0.25f, -6.5f, "shaft start, one side");
    ExpectPoint(p[1], 1.3f - 0.195f, 0.25f, -6.5f, "shaft start, other side");
    ExpectPoint(p[2], 1.3f + 0.195f, 0.25f, -2.8f, "shaft end");
    ExpectPoint(p[4], 1.3f - 0.195f, 0.25f, -2.8f, "shaft end, other side");
    // The head 0.39 wide on each side at its base, its tip at z = -1.8.
    ExpectPoint(p[7], 1.3f - 0.39f, 0.25f, -2.8f, "head base");
    ExpectPoint(p[9], 1.3f + 0.39f, 0.25f, -2.8f, "head base, other side");
    ExpectPoint(p[8], 1.3f, 0.25f, -1.8f, "tip");
    ExpectPoint(p[11], 1.3f, 0.25f, -1.8f, "tip");
}

TEST(FlatArrowShapes, AKnightArrowTakesItsAngleWithTheTrueLengthAndASquareToItselfLiesBehind) {
    const float s = 2.6f;
    // With a half width of 0 the first corner lies on the arrow's axis, so the line from point 0
    // to point 8 is the arrow's own direction and length.
    const auto knight = D3FrameBoard::FlatArrowShape({3, Sq('g', 1), Sq('f', 3)}, s, 0, 0);
    const float length = std::sqrt(5.0f) * s;
    const dxmath::Vector3f start = knight[0], tip = knight[8];
    const float dx = tip.x - start.x, dz = tip.z - start.z;
    // The jump is sqrt(5) * 2.6, about 5.814 long, and the tip stops 0.5 before that, at about
    // 5.314.
    EXPECT_NEAR(std::hypot(dx, dz), length - 0.5f, 1e-4);
    // The direction is that of 4*pi/3, (-0.5, 0.866), and not the true (-0.447, 0.894), so the tip
    // lies slightly beside the line to f3's centre.
    EXPECT_NEAR(dx / std::hypot(dx, dz), -0.5f, 1e-5);
    EXPECT_NEAR(dz / std::hypot(dx, dz), 0.8660254f, 1e-5);

    // At this angle the half width of 0.2 moves the corners only along x, so the z differences
    // below measure the length alone.
    const auto same = D3FrameBoard::FlatArrowShape({1, Sq('d', 4), Sq('d', 4)}, s, 0.2f, 0);
    // L = 0: the shaft ends 1.5 and the tip 0.5 behind the start square's centre.
    const dxmath::Vector3f centre{s * (3 - 4) + s / 2, 0, s * (3 - 4) + s / 2};
    EXPECT_NEAR(same[2].z - centre.z, 1.5f, 1e-5) << "along -z for an angle of pi/2";
    EXPECT_NEAR(same[8].z - centre.z, 0.5f, 1e-5);
}

// The lists are compared with their order, and in each expected one the square numbers rise,
// whichever way the arrow points. That is why h1-a8 starts at a8 (7) and ends at h1 (56). For a
// knight the square between them lies on the file of the lower-numbered end: b2 for b1-c3 and for
// c3-b1.
TEST(LitSquares, CoverTheLineTheDiagonalOrBesideTheKnightsPath) {
    EXPECT_EQ(D3FrameBoard::LitSquaresOf(Sq('e', 2), Sq('e', 4)),
              (std::vector<int>{Sq('e', 2), Sq('e', 3), Sq('e', 4)}));
    EXPECT_EQ(D3FrameBoard::LitSquaresOf(Sq('a', 1), Sq('h', 8)),
              (std::vector<int>{Sq('a', 1), Sq('b', 2), Sq('c', 3), Sq('d', 4), Sq('e', 5),
                                Sq('f', 6), Sq('g', 7), Sq('h', 8)}));
    EXPECT_EQ(D3FrameBoard::LitSquaresOf(Sq('b', 1), Sq('c', 3)),
              (std::vector<int>{Sq('b', 1), Sq('b', 2), Sq('c', 3)}));
    // The mirrors: the other diagonal from its far end, the line and the jump backwards.
    EXPECT_EQ(D3FrameBoard::LitSquaresOf(Sq('h', 1), Sq('a', 8)),
              (std::vector<int>{Sq('a', 8), Sq('b', 7), Sq('c', 6), Sq('d', 5), Sq('e', 4),
                                Sq('f', 3), Sq('g', 2), Sq('h', 1)}));
    EXPECT_EQ(D3FrameBoard::LitSquaresOf(Sq('e', 4), Sq('e', 2)),
              (std::vector<int>{Sq('e', 2), Sq('e', 3), Sq('e', 4)}));
    EXPECT_EQ(D3FrameBoard::LitSquaresOf(Sq('c', 3), Sq('b', 1)),
              (std::vector<int>{Sq('b', 1), Sq('b', 2), Sq('c', 3)}))
        << "the same squares as the jump forwards";
}

// ---- The designs on the recording device ----

struct DesignArrowCase {
    const char* design;
    // The draws of one arrow e2-e4: one flat shape (12 vertices) or three lit squares (6
    // each).
    int draws;
    // Goes into the text of the log line searched for, so both the number of draws and the size of
    // each one are checked.
    int verticesEach;
    // Whether the design blends its arrows.
    bool blends;
};

std::ostream& operator<<(std::ostream& out, const DesignArrowCase& c) {
    return out << c.design;
}

// DesignTest supplies the recording device, its log and Make; the interface adds the parameter, so
// the fixture is not built on TestWithParam.
class DesignArrows : public DesignTest, public testing::WithParamInterface<DesignArrowCase> {};

TEST_P(DesignArrows, AnEmptyListLeavesTheDeviceAloneAndAnArrowIsDrawn) {
    const DesignArrowCase& c = GetParam();
    D3FrameBoard& board = Make(c.design);
    board.RenderArrows(plat::gl::Matrix::Identity());
    // A search from position 0 only finds the text at the start, so this accepts just the lines
    // that begin with "hook ".
    for (const std::string& line : log->Lines())
        EXPECT_EQ(line.rfind("hook ", 0), 0u) << "an empty list changes no state: " << line;
    EXPECT_FALSE(board.arrowsShown);

    // Type 5 is the telling choice: its material is green while its texture is the yellow one, so
    // a material picked by texture would show up below.
    board.SetArrows(ListOf({{5, Sq('e', 2), Sq('e', 4)}}));
    EXPECT_TRUE(board.arrowsShown);
    // Cleared so that the counts below belong to the single RenderArrows call that follows.
    log->Clear();
    board.RenderArrows(plat::gl::Matrix::Identity());
    const std::string draw = "DrawSceneTriangles " + std::to_string(c.verticesEach);
    EXPECT_EQ(int(Lines(draw).size()), c.draws) << log->Text();
    // The flag must match both ways: a blending design switches state 27 on at least once, and
    // "simple" must not do so at all.
    EXPECT_EQ(!Lines("SetRenderState 27 1").empty(), c.blends);
    if (c.blends && c.draws == 1) {
        // Blending goes off again afterwards.
        EXPECT_EQ(LastLine("SetRenderState 27"), "SetRenderState 27 0");
    }
    // The four numbers are type 5's diffuse colour from MakeArrowMaterial. Only the designs with
    // one flat shape are held to it; the lit-square designs are not checked for a material.
    if (c.draws == 1)
        EXPECT_FALSE(Lines("SetMaterial 0 0.5 0 0.5").empty()) << "type 5 is green";
}

// The vertices add up from the path: e2-e4 lights e2, e3 and e4, two triangles each, so 3 draws of
// 6. A flat arrow is one draw of 12, the shaft's two triangles and the head's two.
INSTANTIATE_TEST_SUITE_P(
    Designs, DesignArrows,
    testing::Values(DesignArrowCase{"air", 1, 12, true}, DesignArrowCase{"egypt", 1, 12, true},
                    DesignArrowCase{"metal", 1, 12, true}, DesignArrowCase{"simple", 1, 12, false},
                    DesignArrowCase{"staunton", 1, 12, true},
                    DesignArrowCase{"symbolswood", 1, 12, true},
                    DesignArrowCase{"wood", 1, 12, true}, DesignArrowCase{"chrome", 1, 12, true},
                    DesignArrowCase{"marble", 1, 12, true}, DesignArrowCase{"glass", 3, 6, true},
                    DesignArrowCase{"ice", 3, 6, true}, DesignArrowCase{"sculpture", 3, 6, true},
                    DesignArrowCase{"vexmor", 3, 6, true}),
    [](const auto& info) { return std::string(info.param.design); });

// The shadow-map passes draw each arrow through the scene's effect, in the light's pass and
// the scene's; without an effect nothing is drawn.
TEST_F(DesignTest, TheEffectPassesDrawTheArrowsThroughTheEffect) {
    D3FrameBoard& board = Make("marble");
    board.SetArrows(ListOf({{1, Sq('e', 2), Sq('e', 4)}, {2, Sq('d', 2), Sq('d', 4)}}));
    std::unique_ptr<plat::gl::Effect> effect;
    // The unique_ptr keeps the effect alive; the record below only borrows the plain pointer, so
    // the effect must outlast every draw made with that record.
    device->CreateEffect("scene", effect);
    EffectPassRecord record;
    log->Clear();
    board.RenderArrowsEffect(record);
    EXPECT_TRUE(Lines("DrawSceneTriangles").empty()) << "no effect";
    record.effect = effect.get();
    for (const bool shadowPass : {true, false}) {
        record.shadowPass = shadowPass;
        log->Clear();
        board.RenderArrowsEffect(record);
        // Two arrows of 12 vertices each give two draws, and the log is cleared for each pass, so
        // neither pass can borrow the other's draws.
        EXPECT_EQ(Lines("DrawSceneTriangles 12").size(), 2u) << shadowPass;
    }
}

TEST_F(DesignTest, StauntonAndWoodLightTheirArrowsWhiteAndPutTheirAmbientBack) {
    for (const char* design : {"staunton", "wood"}) {
        // The callback edits the design's record; 100 is far from white, so the value put back can
        // be told from the one set for the arrows.
        D3FrameBoard& board = Make(design, [](MaterialParams& p) { p.AmbientLight = 100; });
        board.SetArrows(ListOf({{1, Sq('e', 2), Sq('e', 4)}}));
        log->Clear();
        board.RenderArrows(plat::gl::Matrix::Identity());
        // The blank after 139 keeps the search from also taking a state whose number merely starts
        // with those digits.
        const std::vector<std::string> ambient = Lines("SetRenderState 139 ");
        ASSERT_EQ(ambient.size(), 2u) << design;
        EXPECT_EQ(ambient[0], "SetRenderState 139 4294967295") << design;
        // Multiplying by 0x010101 copies the level into red, green and blue: 100 gives 0x646464,
        // or 6579300, with nothing in the top byte. The first value, 4294967295, is 0xFFFFFFFF.
        EXPECT_EQ(ambient[1], "SetRenderState 139 " + std::to_string(100 * 0x010101)) << design;
    }
}

TEST_F(DesignTest, TheMarksRingTheirSquaresAndTheSelectionRingNeedsItsSettingAndAPiece) {
    D3FrameBoard& board = Make("wood");
    Board shown;
    // Puts a piece on e2; the selection ring depends on it, as the empty e3 shows at the end.
    shown[Sq('e', 2)] = 6;
    board.SetShownBoard(shown);
    // Each call clears the log and draws afresh, so it counts the rings of the present state, and
    // searches made after it see only that last drawing. One ring is one draw of 192 vertices.
    const auto rings = [&] {
        log->Clear();
        board.RenderSquareMarks(plat::gl::Matrix::Identity());
        return int(Lines("DrawSceneTriangles 192").size());
    };
    EXPECT_EQ(rings(), 0) << "nothing marked, nothing selected";
    SquareMap marks;
    marks.SetAt(Sq('d', 4), 3);
    marks.SetAt(Sq('e', 5), 1);
    board.SetSquareMarks(marks);
    EXPECT_EQ(rings(), 2);
    // Mark type 3 has the same half-strength red as arrow type 3.
    EXPECT_FALSE(Lines("SetMaterial 0.5 0 0 0.5").empty()) << "the red mark's material";

    // With the marks gone, the one ring counted next can only be the selection's.
    board.SetSquareMarks(SquareMap());
    board.selectedSquare = Sq('e', 2);
    board.selectionShown = true;
    EXPECT_EQ(rings(), 1) << "the blue ring of the selected square";
    EXPECT_FALSE(Lines("SetMaterial 0 0 1 1").empty());
    EXPECT_FALSE(Lines("SetRenderState 195 2").empty()) << "drawn with a depth bias";
    // Changed in the shared scenery without making the board again, so the board has to look the
    // setting up at each drawing.
    scenery.ShowSquareIndicator = false;
    EXPECT_EQ(rings(), 0) << "\"ShowSquareIndicator\" off";
    // Switched on again first, so that the last zero is due to the empty square and not to the
    // setting.
    scenery.ShowSquareIndicator = true;
    board.selectedSquare = Sq('e', 3);
    EXPECT_EQ(rings(), 0) << "an empty selected square";
}

// ---- Pictures on llvmpipe ----

class ArrowPictures : public Direct3DTest, public testing::WithParamInterface<const char*> {};

TEST_P(ArrowPictures, ShowTheArrowsAndTheMarkedSquare) {
    DXRuntime& dx = MakeRuntime();
    std::string failure;
    DesignFrameDriver driver(dx, GetParam(), failure);
    ASSERT_TRUE(driver.IsReady()) << "no OpenGL 3.3 core on EGL: " << failure;
    // The first drawing has neither arrows nor marks; it is the picture the second one is measured
    // against.
    ASSERT_EQ(driver.Draw(), 0);
    std::vector<std::uint32_t> plain;
    std::uint32_t width = 0, height = 0;
    ASSERT_TRUE(driver.Device().ReadPresented(plain, width, height));

    D3FrameBoard& board = driver.Frame();
    board.SetArrows(ListOf(
        {{1, Sq('e', 2), Sq('e', 4)}, {3, Sq('g', 1), Sq('f', 3)}, {2, Sq('b', 1), Sq('b', 5)}}));
    SquareMap marks;
    marks.SetAt(Sq('d', 5), 6);
    board.SetSquareMarks(marks);
    // The callback draws the marks with the world matrix the driver hands it, so they lie in the
    // same space as the board.
    ASSERT_EQ(driver.Draw([&](const plat::gl::Matrix& world) { board.RenderSquareMarks(world); }),
              0);
    std::vector<std::uint32_t> marked;
    ASSERT_TRUE(driver.Device().ReadPresented(marked, width, height));
    int changed = 0;
    // Counts differing pixels by index, which needs both pictures to be the same size; both are
    // read from the same driver's device.
    for (std::size_t i = 0; i < marked.size(); ++i)
        changed += marked[i] != plain[i];
    // A lower bound instead of a stored picture, so small differences in shading do not fail the
    // test.
    EXPECT_GT(changed, 2000) << "the arrows and the ring change the picture";
    const std::filesystem::path shots(ARDENIX_SCREENSHOTS);
    std::filesystem::create_directories(shots);
    const plat::HBITMAP bitmap = plat::CreateBitmap(int(width), int(height), 1, 32, marked.data());
    // An EXPECT and not an ASSERT: after a failed save the test still goes on to delete the
    // bitmap.
    EXPECT_TRUE(plat::SavePngFile(
        bitmap, (shots / (std::string("arrows-") + GetParam() + ".png")).c_str()));
    plat::DeleteObject(bitmap);
}

// Staunton and wood draw flat arrows and glass draws lit squares, so both ways of showing an arrow
// get a picture.
INSTANTIATE_TEST_SUITE_P(Designs, ArrowPictures, testing::Values("staunton", "wood", "glass"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
