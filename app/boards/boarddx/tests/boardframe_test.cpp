// The board frame's measures and geometry, its picking of squares by rays, and the 3D design
// settings view: the design's square size scales every measure, the later square wins on a
// border, the fallback design skips the symbol and character designs, and values of a damaged
// store are clamped when read.
#include "app/boards/boarddx/d3designsettings.h"
#include "app/boards/boarddx/d3frameboard.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>

namespace {

using dxmath::Vector3f;

// A view over a scenery set holding the designs, the first one current.
struct Designs {
    // Needs at least one name, since the first becomes the current design and an empty list has no
    // first element to read.
    explicit Designs(std::initializer_list<const char*> names) {
        for (const char* name : names)
            scenery.Designs().emplace(name, MaterialParams(SString(name)));
        scenery.Current = SString(*names.begin());
    }
    D3SceneryParams scenery{SString("Board")};
    // Points at the scenery member above, so scenery must stay declared first, and a copied
    // Designs would hold a view onto the original's scenery.
    D3DesignSettings view{&scenery};
};

struct MeasureCase {
    // Becomes part of the test's name through the generator lambda, so it must be unique within
    // the suite and made of letters and digits.
    const char* name;
    const char* design;
    std::int32_t squareSize;
    // Expected square size, half extent and rim depth, in that order.
    float s, k, d;
};

// GoogleTest prints the parameter of a failing case with this operator; without it the message
// would show raw bytes.
std::ostream& operator<<(std::ostream& out, const MeasureCase& c) {
    return out << c.name;
}

class FrameMeasures : public testing::TestWithParam<MeasureCase> {};

TEST_P(FrameMeasures, FollowTheSquareSizeSetting) {
    const MeasureCase& c = GetParam();
    Designs designs{c.design};
    // GetCurrent gives a reference into the scenery, so the view sees this write. It comes before
    // the frame is constructed, so the test holds whether the frame reads the size then or on a
    // later call.
    MaterialParams::GetCurrent(designs.scenery).SquareSize = c.squareSize;
    D3FrameBoard frame(nullptr, &designs.view);
    EXPECT_NEAR(frame.GetSquareSize(), c.s, 1e-5);
    EXPECT_NEAR(frame.GetHalfExtent(), c.k, 1e-4);
    EXPECT_NEAR(frame.GetRimDepth(), c.d, 1e-5);
}

// Doubling 55 to 110 doubles all three measures. The narrow design changes the half extent alone,
// 11.18 instead of 11.4. A stored 5000 gives 10.4, four times 2.6, which is what 220 would give at
// the same proportion.
INSTANTIATE_TEST_SUITE_P(Sizes, FrameMeasures,
                         testing::Values(MeasureCase{"Plain", "staunton", 55, 2.6f, 11.4f, 0.5f},
                                         MeasureCase{"Doubled", "staunton", 110, 5.2f, 22.8f, 1.0f},
                                         MeasureCase{"NarrowDesign", "air", 55, 2.6f, 11.18f, 0.5f},
                                         MeasureCase{"DamagedStoreIsClamped", "staunton", 5000,
                                                     10.4f, 45.6f, 2.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BoardFrame, SquareCentresAndTheTurnedBoard) {
    D3FrameBoard frame;
    const float s = frame.GetSquareSize();
    // Squares are numbered file * 8 + rank, with files along x and ranks along z. So 56 is file 7,
    // rank 0, and its centre lies at (7 - 3.5, 0 - 3.5) squares, that is (3.5, -3.5).
    const Vector3f a1 = frame.GetSquareCentre(0), h1 = frame.GetSquareCentre(56),
                   a8 = frame.GetSquareCentre(7);
    EXPECT_FLOAT_EQ(a1.x, -3.5f * s);
    EXPECT_FLOAT_EQ(a1.z, -3.5f * s);
    EXPECT_FLOAT_EQ(h1.x, 3.5f * s);
    EXPECT_FLOAT_EQ(h1.z, -3.5f * s);
    EXPECT_FLOAT_EQ(a8.x, -3.5f * s);
    EXPECT_FLOAT_EQ(a8.z, 3.5f * s);
    // Turning is a half turn, not a mirroring: a1 changes the sign of both x and z and lands where
    // h8 was.
    frame.SetTurned(true);
    EXPECT_FLOAT_EQ(frame.GetSquareCentre(0).x, 3.5f * s);
    EXPECT_FLOAT_EQ(frame.GetSquareCentre(0).z, 3.5f * s);
}

TEST(BoardFrame, GeometryIsBuiltOnRestoreAndFreedOnce) {
    D3FrameBoard frame;
    ASSERT_EQ(frame.RestoreDeviceObjects(), 0);
    EXPECT_EQ(frame.GetFloorVertices().size(), 6u);
    EXPECT_EQ(frame.GetSurfaceVertices().size(), std::size_t(D3FrameBoard::kSurfaceVertices));
    // The literal pins the constant itself; the line above would still pass if kSurfaceVertices
    // and the builder changed together.
    EXPECT_EQ(frame.GetSurfaceVertices().size(), 1560u);
    EXPECT_EQ(frame.GetSideVertices().size(), 24u);
    EXPECT_EQ(frame.GetBlockVertices().size(), 30u);
    EXPECT_EQ(frame.GetRingVertices().size(), 192u);
    // The surface spans the half extent, its texture runs 0 to 1 across it.
    const auto& first = frame.GetSurfaceVertices().front();
    EXPECT_FLOAT_EQ(first.x, -frame.GetHalfExtent());
    EXPECT_FLOAT_EQ(first.u, 0);
    EXPECT_FLOAT_EQ(first.v, 1);
    frame.DeleteDeviceObjects();
    // The second call must find nothing left to release, so the count below stays at 1.
    frame.DeleteDeviceObjects();
    EXPECT_EQ(frame.GetReleaseCount(), 1) << "device objects deleted twice release once";
    EXPECT_TRUE(frame.GetSurfaceVertices().empty());
}

TEST(BoardFrame, TheGlassBlockIsTenPercentNarrower) {
    Designs designs{"glass"};
    D3FrameBoard frame(nullptr, &designs.view);
    // Fills the vertex lists without going through RestoreDeviceObjects; back() below needs a
    // non-empty block. With a half extent of 11.4, the last vertex is expected at x = 10.26.
    frame.BuildGeometry();
    EXPECT_NEAR(frame.GetBlockVertices().back().x, frame.GetHalfExtent() * 0.9f, 1e-4);
}

struct PickCase {
    const char* name;
    float x, z;
    // The expected square number, or -1 where the ray meets no square.
    int square;
    bool border;
};

std::ostream& operator<<(std::ostream& out, const PickCase& c) {
    return out << c.name;
}

class FramePicking : public testing::TestWithParam<PickCase> {};

// A ray straight down at (x, z), in squares from the board's centre.
TEST_P(FramePicking, NamesTheSquareUnderARay) {
    const PickCase& c = GetParam();
    D3FrameBoard frame;
    const float s = frame.GetSquareSize();
    // Scaling by the square size keeps the cases valid for any size. The ray is vertical, so it
    // meets the board at the origin's own x and z, whatever the height.
    const Vector3f origin{c.x * s, 20, c.z * s};
    const Vector3f down{0, -1, 0};
    EXPECT_EQ(frame.PickSquare(origin, down), c.square);
    EXPECT_EQ(frame.IsOverBorder(origin, down), c.border);
}

INSTANTIATE_TEST_SUITE_P(Rays, FramePicking,
                         testing::Values(PickCase{"CentreOfA1", -3.5f, -3.5f, 0, false},
                                         PickCase{"CentreOfH8", 3.5f, 3.5f, 63, false},
                                         PickCase{"CentreOfE4", 0.5f, -0.5f, 35, false},
                                         PickCase{"BorderOfA1AndA2PicksA2", -3.5f, -3.0f, 1, false},
                                         PickCase{"BorderOfA1AndB1PicksB1", -3.0f, -3.5f, 8, false},
                                         PickCase{"OnTheBorderStrip", -4.2f, 0.5f, -1, true},
                                         PickCase{"BeyondTheBorderStrip", -4.5f, 0.5f, -1, false},
                                         PickCase{"FarAway", 30, 30, -1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BoardFrame, ARayPointingAwayMissesTheBoard) {
    D3FrameBoard frame;
    // The board's plane lies behind this ray. Extended backwards, the ray would hit the board's
    // centre and name a square, so -1 shows that such hits are discarded.
    EXPECT_EQ(frame.PickSquare({0, 20, 0}, {0, 1, 0}), -1);
}

// ---- The design settings view ----

TEST(DesignSettings, TheFallbackDesignSkipsSymbolsAndCharacters) {
    {
        // With only character designs beside it, the symbol design is still taken: it is the
        // second choice, not an excluded one.
        Designs designs{"mia", "symbolswood", "turk"};
        designs.scenery.Current = SString("unknown");
        EXPECT_FALSE(designs.view.IsDesignKnown());
        designs.view.SelectFallbackDesign();
        EXPECT_EQ(designs.view.GetDesignName(), SString("symbolswood"));
    }
    {
        // With nothing but character designs to choose from, the unknown name stays current.
        Designs designs{"mia", "turk"};
        designs.scenery.Current = SString("unknown");
        designs.view.SelectFallbackDesign();
        EXPECT_EQ(designs.view.GetDesignName(), SString("unknown"));
    }
    {
        // The plain design wins although the symbol design comes before it, both in this list and
        // by name.
        Designs designs{"mia", "symbolswood", "wood"};
        designs.scenery.Current = SString("unknown");
        designs.view.SelectFallbackDesign();
        EXPECT_EQ(designs.view.GetDesignName(), SString("wood"));
    }
}

TEST(DesignSettings, NamesSettersAndExtents) {
    Designs designs{"air", "staunton"};
    // The expected value is a float widened to double; the double literal 11.18 differs from it by
    // more than EXPECT_DOUBLE_EQ allows.
    EXPECT_DOUBLE_EQ(designs.view.GetBoardHalfExtent(), double(11.18f));
    designs.scenery.Current = SString("staunton");
    EXPECT_DOUBLE_EQ(designs.view.GetBoardHalfExtent(), double(11.4f));
    EXPECT_EQ(designs.view.GetDesignFileName(), SString("staunton.rz9"));
    EXPECT_EQ(designs.view.GetMaterialFolder(), SString("3d/MATERIAL"));
    // A value of 2 reads back as off, so not every non-zero value switches the mapping on.
    designs.view.SetEnvMapping(2);
    EXPECT_FALSE(designs.view.GetEnvMapping());
    designs.view.SetEnvMapping(1);
    EXPECT_TRUE(designs.view.GetEnvMapping());
    // An index past the last resolution, 2, is named "?" rather than clamped to "high".
    MaterialParams::GetCurrent(designs.scenery).PiecesResolution = 3;
    EXPECT_EQ(designs.view.GetPiecesResolutionName(), SString("?"));
    EXPECT_EQ(D3DesignSettings::GetResolutionName(0), SString("low"));
    EXPECT_EQ(D3DesignSettings::GetResolutionName(2), SString("high"));
}

TEST(DesignSettings, ValuesOfADamagedStoreAreClampedWhenRead) {
    Designs designs{"wood"};
    // Must be a reference: the values below go straight into the stored record, and a copy would
    // leave the view reading the old ones.
    MaterialParams& record = MaterialParams::GetCurrent(designs.scenery);
    record.AmbientLight = -7;
    record.MirrorLight = 999;
    record.AnimationTime = 0;
    record.FieldOfView = 400;
    record.WhiteKnightAngle = 1000;
    // Gamma belongs to the scenery, not to a single design's record.
    designs.scenery.GammaRed = 5000;
    designs.scenery.GammaBlue = -3;
    EXPECT_EQ(designs.view.GetAmbientLight(), 0);
    EXPECT_EQ(designs.view.GetMirrorLight(), 255);
    // The lower bound is 1 here, so a stored 0 is never handed out as an animation time.
    EXPECT_EQ(designs.view.GetAnimationTime(), 1);
    EXPECT_EQ(designs.view.GetFieldOfView(), 20);
    EXPECT_EQ(designs.view.GetWhiteKnightAngle(), 90);
    EXPECT_EQ(designs.view.GetGammaRed(), D3DesignSettings::kMaxGamma);
    EXPECT_EQ(designs.view.GetGammaBlue(), 0);
}

} // namespace
