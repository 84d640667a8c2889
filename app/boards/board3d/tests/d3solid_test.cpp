/*
 * Builds solids by extruding, turning on a lathe and merging, and compares their vertices and
 * faces with counts worked out by hand. A lathe turns a profile, with the radius in x and the
 * height in z, around the z axis, and Merge appends one solid to another unless the sum grows too
 * large. BuildPieceModel joins these steps into chess pieces, so its expected counts follow from
 * the same arithmetic. The list tests cover setting places and the far-to-near order in which
 * solids are sorted.
 */
#include "app/boards/board3d/chessmenmodels.h"
#include "app/boards/board3d/d3solid.h"
#include "app/game/scene/d3scenereader.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A square of side 0.4 in the plane z = 0. The face text counts vertices from 1, and its order 1 4
// 3 2 runs clockwise seen from above, so the face looks down. That makes it a proper underside
// when the square is extruded upwards.
std::unique_ptr<D3Solid> Quadrilateral() {
    D3SceneReader reader;
    std::vector<D3Vertex> vertices;
    std::vector<D3Face> faces;
    reader.ReadVertices(SString("0 0 0, 0.4 0 0, 0.4 0.4 0, 0 0.4 0;"), vertices);
    reader.ReadFaces(SString("1 4 3 2;"), faces);
    return std::make_unique<D3Solid>(SString("Square"), vertices, faces);
}

TEST(D3SolidTest, ExtrudedQuadrilateralIsAClosedBoxWithOutwardNormals) {
    // The four corners are doubled to 8 vertices; bottom, top and four sides make 6 faces.
    auto box = D3Solid::Extrude(SString("Box"), *Quadrilateral(), {0, 0, 0.4});
    ASSERT_EQ(box->vertices.size(), 8u);
    ASSERT_EQ(box->faces.size(), 6u);
    // Fills in the centroids and normals that the loop below reads.
    box->ComputeCentroidsAndNormals();
    // The middle of the box. Each face's centroid lies 0.2 from it, so a unit normal pointing
    // outwards gives 0.2 and one pointing inwards -0.2.
    const D3Vector centre{0.2, 0.2, 0.2};
    for (const D3Face& face : box->faces)
        EXPECT_GT((face.centroid - centre).Dot(face.normal), 0.1);
}

TEST(D3SolidTest, LatheWithoutPolesHasOnlyQuadrilaterals) {
    // No point has radius 0, so there is no pole and no triangle. The profile is not closed
    // either: four points make three bands, hence 26 * 3 faces.
    const std::vector<D3Vector> ring{
        {0.8, 0, 4.59}, {0.9, 0, 4.8}, {1.02, 0, 4.8}, {1.02, 0, 4.59}};
    const auto solid = D3Solid::Lathe(SString("Ring"), 26, ring);
    EXPECT_EQ(solid->vertices.size(), 26u * 4);
    ASSERT_EQ(solid->faces.size(), 26u * 3);
    for (const D3Face& face : solid->faces)
        EXPECT_EQ(face.count, 4);
}

TEST(D3SolidTest, LatheWithFourMeridiansIsSquareInPlan) {
    // One ring point between two poles: 4 + 2 vertices, and four triangles to each pole. The ring
    // vertices come first, a quarter turn apart, so vertex 1 lies at (0, 1) and vertex 2 at (-1,
    // 0).
    const auto solid = D3Solid::Lathe(SString("Post"), 4, {{0, 0, 2}, {1, 0, 1}, {0, 0, 0}});
    ASSERT_EQ(solid->vertices.size(), 6u);
    EXPECT_EQ(solid->faces.size(), 8u);
    // The radius comes back through the spherical form, which adds 1e-6 under its root.
    EXPECT_NEAR(solid->vertices[1].x, 0, 1e-6);
    EXPECT_NEAR(solid->vertices[1].y, 1, 1e-6);
    EXPECT_NEAR(solid->vertices[2].x, -1, 1e-6);
}

// Three meridians of two ring points between the poles: ring vertex k * 2 + j, the top pole 6
// and the foot pole 7; the foot's triangles, the band's quadrilaterals, then the top's.
TEST(D3SolidTest, ALatheOfThreeMeridiansHasTheseFaces) {
    const auto solid =
        D3Solid::Lathe(SString("Pawn"), 3, {{0, 0, 2}, {1, 0, 1.5}, {1, 0, 0.5}, {0, 0, 0}});
    ASSERT_EQ(solid->vertices.size(), 8u);
    std::vector<std::vector<int>> faces;
    // Only the first count entries of index belong to the face; a triangle leaves the fourth
    // unused.
    for (const D3Face& face : solid->faces)
        faces.emplace_back(face.index.begin(), face.index.begin() + face.count);
    // Order and starting corner are compared too. Vertex 3 is meridian 1, lower point (1 * 2 + 1),
    // and the faces {1, 5, 7}, {4, 5, 1, 0} and {6, 4, 0} close the turn from the last meridian
    // back to the first.
    EXPECT_EQ(faces, (std::vector<std::vector<int>>{{3, 1, 7},
                                                    {5, 3, 7},
                                                    {1, 5, 7},
                                                    {0, 1, 3, 2},
                                                    {2, 3, 5, 4},
                                                    {4, 5, 1, 0},
                                                    {6, 0, 2},
                                                    {6, 2, 4},
                                                    {6, 4, 0}}));
    // The poles keep the exact end points of the profile, hence no tolerance.
    EXPECT_EQ(solid->vertices[6].Position(), (D3Vector{0, 0, 2}));
    EXPECT_EQ(solid->vertices[7].Position(), (D3Vector{0, 0, 0}));
}

TEST(D3SolidListTest, SettingAPlaceBeyondTheCountGrowsTheListToIt) {
    D3SolidList list(8, false);
    D3Solid solid(SString("Rook"), 0, 0);
    // Filling place 3 of an empty list makes the count 4, and a skipped place such as 0 reads as
    // null.
    list.Set(3, &solid);
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(list.At(3), &solid);
    EXPECT_EQ(list.At(0), nullptr);
    list.Set(1, &solid);
    EXPECT_EQ(list.Count(), 4) << "a place below the count keeps it";
    EXPECT_EQ(list.At(1), &solid);
}

TEST(D3SolidTest, RotateBy270TurnsXIntoMinusY) {
    D3Solid solid(SString("Point"), 1, 0);
    solid.vertices[0].SetPosition({1, 0, 0});
    // Axis 2 is z, and the angle is in degrees, counter-clockwise seen from above: 270 takes (1,
    // 0) to (0, -1).
    solid.Rotate(2, 270);
    EXPECT_NEAR(solid.vertices[0].x, 0, 1e-9);
    EXPECT_NEAR(solid.vertices[0].y, -1, 1e-9);
    EXPECT_NEAR(solid.vertices[0].z, 0, 1e-9);
}

TEST(D3SolidTest, MergeStopsAtTheVertexAndFaceLimits) {
    // The vertices alone cause this refusal: 1870 + 5 is too many, while 12 faces are few. A
    // refused merge leaves the target as it was.
    D3Solid big(SString("Big"), 1870, 10);
    D3Solid small(SString("Small"), 5, 2);
    EXPECT_FALSE(big.Merge(small));
    EXPECT_EQ(big.vertices.size(), 1870u);
    // Here the faces decide: 623 + 2 is refused with only 15 vertices.
    D3Solid faces(SString("Faces"), 10, 623);
    EXPECT_FALSE(faces.Merge(small));
    EXPECT_EQ(faces.faces.size(), 623u);
    D3Solid fits(SString("Fits"), 10, 10);
    // Merged behind 10 vertices and 10 faces, this becomes face 11, and its corner 4 must be moved
    // on by 10 to 14 to keep pointing at its own vertex.
    small.faces[1].index = {0, 1, 4, 0};
    small.faces[1].count = 3;
    EXPECT_TRUE(fits.Merge(small));
    EXPECT_EQ(fits.vertices.size(), 15u);
    EXPECT_EQ(fits.faces[11].index[2], 14);
}

// The turned body of each piece at detail 2 and 26 meridians has N * (profile points - 1)
// faces; merges add the cross, the ring and the knight's head.
struct ModelCase {
    const char* name;
    PieceModel kind;
    int meridians;
    int detail;
    // Expected totals after all merges, including those refused for size.
    std::size_t vertices;
    std::size_t faces;
};

class PieceModelTest : public ::testing::TestWithParam<ModelCase> {};

TEST_P(PieceModelTest, HasTheVerticesAndFacesOfItsRecipe) {
    D3SceneReader reader;
    const auto piece =
        BuildPieceModel(reader, GetParam().kind, GetParam().meridians, GetParam().detail);
    EXPECT_EQ(piece->vertices.size(), GetParam().vertices);
    EXPECT_EQ(piece->faces.size(), GetParam().faces);
    // The outline must be there even when a cross or ring did not fit.
    EXPECT_FALSE(piece->shadowOutline.empty());
}

// The sums keep body and additions apart. A body with one pole has one vertex more than faces, as
// 26 * 8 + 1 and 26 * 8 for the rook. At 57 meridians the rook's 456 faces and the ring's 171
// would make 627, so the ring is dropped, just as the king loses its cross at 56.
INSTANTIATE_TEST_SUITE_P(
    Recipes, PieceModelTest,
    ::testing::Values(
        // 287 vertices and 286 faces of the body, then the cross: three boxes of 8 and 6.
        ModelCase{"KingDetail2", PieceModel::King, 26, 2, 287 + 24, 286 + 18},
        // 56 * 11 = 616 faces leave no room for the cross's 18.
        ModelCase{"KingDetail2At56LosesTheCross", PieceModel::King, 56, 2, 56 * 11 + 1, 56 * 11},
        ModelCase{"KingDetail2At55KeepsTheCross", PieceModel::King, 55, 2, 55 * 11 + 1 + 24,
                  55 * 10 + 18 + 55},
        ModelCase{"RookDetail2", PieceModel::Rook, 26, 2, 26 * 8 + 1 + 26 * 4, 26 * 8 + 26 * 3},
        ModelCase{"RookDetail2At57LosesTheRing", PieceModel::Rook, 57, 2, 57 * 8 + 1, 57 * 8},
        ModelCase{"RookDetail0HasNoRing", PieceModel::Rook, 26, 0, 26 * 6 + 1, 26 * 6},
        ModelCase{"Knight", PieceModel::Knight, 26, 2, 26 * 7 + 28 + 33, 26 * 6 + 24 + 27},
        ModelCase{"PawnAtFourMeridians", PieceModel::Pawn, 4, 1, 4 * 8 + 1, 4 * 8}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PieceModelTest, TheKingsCrossStandsOnTheCrown) {
    D3SceneReader reader;
    const auto king = BuildPieceModel(reader, PieceModel::King, 26, 2);
    double top = 0;
    double armMin = 0;
    double armMax = 0;
    // Merged vertices follow the body's own 287, so the loop from there on sees only the cross.
    for (std::size_t i = 287; i < king->vertices.size(); ++i) {
        top = std::max(top, king->vertices[i].z);
        armMin = std::min(armMin, king->vertices[i].y);
        armMax = std::max(armMax, king->vertices[i].y);
    }
    EXPECT_NEAR(top, 8.58, 1e-9);
    EXPECT_NEAR(armMax - armMin, 1.2, 1e-9);
}

TEST(D3SolidListTest, SortsFarToNearTheSameWayTwice) {
    // Both lists hold the same solids, which the test does not delete itself; only one list is
    // built with true, so that they have a single owner.
    D3SolidList first(10, true);
    D3SolidList second(10, false);
    for (int i = 0; i < 5; ++i) {
        auto* solid = new D3Solid(SString("S"), 0, 0);
        // Gives x the values 0, 3, 1, 4, 2: all different and out of order, so sorting has work to
        // do and no ties.
        solid->reference = {double(i * 3 % 5), 0, 0};
        solid->index = i;
        first.Add(solid);
        second.Add(solid);
    }
    const D3Vector observer{57, -1, 83};
    first.Sort(observer);
    second.Sort(observer);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(first.At(i), second.At(i));
    // The observer stands at x = 57, so a smaller x is farther away, and far to near means x
    // rising from 0 to 4.
    for (int i = 1; i < 5; ++i)
        EXPECT_LT(first.At(i - 1)->reference.x, first.At(i)->reference.x);
    EXPECT_FALSE(first.Add(nullptr) && first.Count() > 10);
}

} // namespace
