/*
 * Feeds short texts to the reader's list methods and compares both the returned count and the
 * records with what is expected. The tables for points and faces concentrate on what ends a list:
 * a semicolon, a vocabulary word, the end of the text or an entry that cannot be completed. The
 * last test reuses one reader to show that no token or text carries over between calls.
 */
#include "app/game/scene/d3scenereader.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct PointCase {
    // Becomes the test's name suffix, so it may hold only letters, digits and underscores and must
    // be unique in its table.
    const char* name;
    const char* text;
    std::vector<D3Vector> points;
};

class ReadPointsTest : public ::testing::TestWithParam<PointCase> {};

TEST_P(ReadPointsTest, ReadsTheTriplesUpToTheEndOfTheList) {
    D3SceneReader reader;
    std::vector<D3Vector> points;
    const int count = reader.ReadPoints(SString(GetParam().text), points);
    EXPECT_EQ(count, static_cast<int>(GetParam().points.size()));
    // Exact equality holds because the reader's parsing and the compiler's literals give the same
    // doubles.
    EXPECT_EQ(points, GetParam().points);
}

// An entry counts only when complete: in "1 2 3, 4 5;" the semicolon stands where the third number
// should be, so 4 and 5 are dropped. After a bad entry nothing further is read, even if
// well-formed triples follow.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadPointsTest,
    ::testing::Values(
        PointCase{"TabsAndMinusSigns",
                  "-0.1 -0.1 0.0, 0.3\t-0.2\t0.8,\t2.3\t0.\t0.2;",
                  {{-0.1, -0.1, 0}, {0.3, -0.2, 0.8}, {2.3, 0, 0.2}}},
        PointCase{"IntegersAndReals",
                  "0 0 0, 0.4 0 0, 0.4 0.4 0, 0 0.4 0;",
                  {{0, 0, 0}, {0.4, 0, 0}, {0.4, 0.4, 0}, {0, 0.4, 0}}},
        PointCase{"EndOfTextEndsTheList", "1 2 3, 4 5 6", {{1, 2, 3}, {4, 5, 6}}},
        PointCase{"IncompleteTripleIsNotCounted", "1 2 3, 4 5;", {{1, 2, 3}}},
        PointCase{"ReservedWordEndsTheList", "1 2 3, KING 4 5 6, 7 8 9;", {{1, 2, 3}}},
        PointCase{"SemicolonEndsTheList", "1 2 3; 4 5 6", {{1, 2, 3}}},
        PointCase{
            "CommentsAreSkipped", "1 2 3, // line\n 4 /* block */ 5 6;", {{1, 2, 3}, {4, 5, 6}}},
        PointCase{"GarbageReadsNothing", "x y z, 1 2 3", {}}, PointCase{"EmptyText", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadVerticesTest, FillsCoordinatesAndLeavesScreenPointsZero) {
    D3SceneReader reader;
    std::vector<D3Vertex> vertices;
    // Asserted rather than expected, since the lines below index both elements.
    ASSERT_EQ(reader.ReadVertices(SString("1.5 -2 3, 4 5 6;"), vertices), 2);
    EXPECT_EQ(vertices[0].Position(), (D3Vector{1.5, -2, 3}));
    EXPECT_EQ(vertices[1].Position(), (D3Vector{4, 5, 6}));
    EXPECT_EQ(vertices[0].sx, 0);
    EXPECT_EQ(vertices[0].sy, 0);
}

struct FaceCase {
    const char* name;
    const char* text;
    // The expected vertex numbers count from 0, one less than in the text.
    std::vector<std::vector<int>> faces;
};

class ReadFacesTest : public ::testing::TestWithParam<FaceCase> {};

TEST_P(ReadFacesTest, ReadsIndicesFromOneAsFromZero) {
    D3SceneReader reader;
    std::vector<D3Face> faces;
    const int count = reader.ReadFaces(SString(GetParam().text), faces);
    ASSERT_EQ(count, static_cast<int>(GetParam().faces.size()));
    for (int i = 0; i < count; ++i) {
        const auto& expected = GetParam().faces[i];
        ASSERT_EQ(faces[i].count, static_cast<int>(expected.size())) << "face " << i;
        for (int k = 0; k < faces[i].count; ++k)
            EXPECT_EQ(faces[i].index[k], expected[k]) << "face " << i << " index " << k;
    }
}

// After four numbers the reader looks for a comma, so a fifth number ends the list but keeps the
// face. With 3.5 as third entry only two integers are read, and the face is refused. The huge
// number does not fit its variable, which keeps 2147483647, and less 1 this is the expected index.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadFacesTest,
    ::testing::Values(FaceCase{"OneQuadrilateral", "1 4 3 2;", {{0, 3, 2, 1}}},
                      FaceCase{"MixedCountsKeepTheirOwn",
                               "1 4 3 2,\t2 3 6,  6 17 13 5;",
                               {{0, 3, 2, 1}, {1, 2, 5}, {5, 16, 12, 4}}},
                      FaceCase{"TwoIndicesEndTheList", "1 2 3, 4 5, 6 7 8;", {{0, 1, 2}}},
                      FaceCase{"FifthIndexEndsFaceAndList", "1 2 3 4 5, 6 7 8;", {{0, 1, 2, 3}}},
                      FaceCase{"ReservedWordEndsTheList", "1 2 3, ROOK, 4 5 6;", {{0, 1, 2}}},
                      FaceCase{"RealNumberStopsTheFace", "1 2 3.5, 4 5 6;", {}},
                      FaceCase{"HugeIndexIsClampedNotWrapped",
                               "1 2 99999999999999999999;",
                               {{0, 1, 2147483646}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(D3SceneReaderTest, EachCallStartsOnItsOwnText) {
    D3SceneReader reader;
    std::vector<D3Vector> points;
    std::vector<D3Face> faces;
    // This text breaks off inside a triple, so the next call begins after a failed read.
    EXPECT_EQ(reader.ReadPoints(SString("1 2 3, 4 5"), points), 1);
    EXPECT_EQ(reader.ReadFaces(SString("3 2 1;"), faces), 1);
    EXPECT_EQ(reader.ReadPoints(SString("7 8 9;"), points), 1);
    // Results are appended, so points now holds two entries and the newest is last.
    EXPECT_EQ(points.back(), (D3Vector{7, 8, 9}));
}

} // namespace
