#include "app/core/sky/globeplanet.h"

#include "app/core/sky/skyclock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A drawing device that keeps what it was asked.
class RecordingGlobeDevice : public GlobeDevice {
public:
    std::uint32_t CreateVertexBuffer(std::size_t bytes, std::uint32_t format) override {
        bufferBytes = bytes;
        bufferFormat = format;
        return refuseBuffers ? 0 : 7;
    }
    bool FillVertexBuffer(std::uint32_t, const void* bytes, std::size_t size) override {
        vertices.resize(size / sizeof(float));
        std::memcpy(vertices.data(), bytes, size);
        return true;
    }
    std::uint32_t CreateTextureFromFile(const std::string& path) override {
        texturePath = path;
        return 9;
    }
    void SetWorldTransform(const GlobeMatrix& matrix) override { world = matrix; }
    void SetTexture(int, std::uint32_t texture) override { shownTexture = texture; }
    void SetStreamSource(int, std::uint32_t, std::uint32_t stride) override {
        streamStride = stride;
    }
    void SetVertexFormat(std::uint32_t) override {}
    long DrawTriangleStrip(std::uint32_t, std::uint32_t triangles) override {
        drawn = triangles;
        return 1;
    }
    void Release(std::uint32_t resource) override { released.push_back(resource); }

    bool refuseBuffers = false;
    std::size_t bufferBytes = 0;
    std::uint32_t bufferFormat = 0;
    std::vector<float> vertices;
    std::string texturePath;
    GlobeMatrix world;
    std::uint32_t shownTexture = 0;
    std::uint32_t streamStride = 0;
    std::uint32_t drawn = 0;
    std::vector<std::uint32_t> released;
};

TEST(GlobePlanetTest, NamesTexturesAndRadii) {
    for (const int body : {-1, 0, 3, 10, 11}) {
        const GlobePlanet planet(body);
        EXPECT_EQ(planet.Name().Len(), 0u) << body;
        EXPECT_TRUE(planet.TextureFile().empty()) << body;
        EXPECT_EQ(planet.Radius(), 10) << body;
    }
    EXPECT_EQ(std::string(GlobePlanet(1).Name().GetStr()), "Mercurius");
    EXPECT_EQ(GlobePlanet(5).TextureFile(), "jupiter.jpg");
    EXPECT_NEAR(GlobePlanet(7).Radius(), 398.235, 0.001) << "ten times the scale";
}

TEST(GlobePlanetTest, TheSphereIsAStripOf930VerticesOnTheRadius) {
    RecordingGlobeDevice device;
    GlobePlanet mars(4);
    ASSERT_TRUE(mars.CreateSphere(device));
    EXPECT_EQ(device.bufferBytes, 29760u);
    EXPECT_EQ(mars.VertexCount(), 930u);
    ASSERT_EQ(device.vertices.size(), 930u * 8);
    for (std::size_t v = 0; v < 930; ++v) {
        const float* vertex = &device.vertices[v * 8];
        EXPECT_NEAR(std::hypot(vertex[0], vertex[1], vertex[2]), mars.Radius(), 1e-4) << v;
    }
    EXPECT_FLOAT_EQ(device.vertices[1], static_cast<float>(mars.Radius()))
        << "the north pole first";
    // The strip runs down each band, a vertex on its upper edge, then one on its lower edge, 12
    // degrees further south, with the texture row of its band; it ends at the south pole.
    const double lower = std::cos(12 * M_PI / 180) * mars.Radius();
    EXPECT_NEAR(device.vertices[8 + 1], lower, 1e-4);
    EXPECT_FLOAT_EQ(device.vertices[8 + 7], 1.0f / 15);
    EXPECT_NEAR(device.vertices[16 + 1], mars.Radius(), 1e-4) << "the next column's upper edge";
    EXPECT_NEAR(device.vertices[929 * 8 + 1], -mars.Radius(), 1e-4) << "the south pole last";
    EXPECT_FLOAT_EQ(device.vertices[929 * 8 + 7], 1.0f);
    EXPECT_EQ(mars.Render(device, GlobeMatrix()), 0) << "no texture yet";
    device.refuseBuffers = true;
    GlobePlanet venus(2);
    EXPECT_FALSE(venus.CreateSphere(device));
    EXPECT_EQ(venus.VertexCount(), 0u);
}

TEST(GlobePlanetTest, TexturedPlanetsDrawAndRelease) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("globeplanet-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "3d" / "Textures");
    std::ofstream(folder / "3d" / "Textures" / "saturn.jpg") << "jpeg";
    RecordingGlobeDevice device;
    GlobePlanet saturn(6);
    GlobePlanet neptune(8);
    ASSERT_TRUE(saturn.CreateSphere(device));
    EXPECT_TRUE(saturn.LoadTexture(device, folder.string()));
    EXPECT_FALSE(neptune.LoadTexture(device, folder.string())) << "no such file";
    device.texturePath.clear();
    EXPECT_FALSE(GlobePlanet(3).LoadTexture(device, folder.string())) << "a body without a look";
    EXPECT_TRUE(device.texturePath.empty());
    EXPECT_EQ(saturn.Render(device, GlobeMatrix::Translation(1, 2, 3)), 1);
    EXPECT_EQ(device.drawn, 928u);
    EXPECT_EQ(device.streamStride, 32u);
    EXPECT_EQ(device.shownTexture, 9u);
    EXPECT_FLOAT_EQ(device.world.m[3][2], 3);
    saturn.Release(device);
    EXPECT_EQ(device.released.size(), 2u);
    EXPECT_EQ(saturn.Render(device, GlobeMatrix()), 0);
    std::filesystem::remove_all(folder);
}

// Products of row-vector transforms: this one first, then the other.
TEST(GlobePlanetTest, TransformsMultiplyInTheirOrder) {
    const GlobeMatrix a{{{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}}};
    const GlobeMatrix b{{{-1, 1, 3, -2}, {0, 3, -1, 2}, {1, -2, 2, -1}, {2, 0, -2, 3}}};
    const float expected[4][4] = {
        {10, 1, -1, 11}, {18, 9, 7, 19}, {26, 17, 15, 27}, {34, 25, 23, 35}};
    const GlobeMatrix product = a * b;
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 4; ++k)
            EXPECT_FLOAT_EQ(product.m[i][k], expected[i][k]) << i << "," << k;
    const GlobeMatrix moved = GlobeMatrix::Translation(1, 2, 3) * GlobeMatrix::Translation(4, 5, 6);
    EXPECT_FLOAT_EQ(moved.m[3][0], 5);
    EXPECT_FLOAT_EQ(moved.m[3][1], 7);
    EXPECT_FLOAT_EQ(moved.m[3][2], 9);
    EXPECT_FLOAT_EQ(moved.m[3][3], 1);
}

// Rays against the planet's box (edge 2 Radius about its position): along an axis beside it or
// through it, from either side, and past one of its corners.
TEST(GlobePlanetTest, RaysMeetTheBoxOnlyWhereItStands) {
    SkyClock::Set([] { return 946728000.0; });
    GlobePlanet venus(2);
    venus.UpdatePlacement();
    SkyClock::Set({});
    const float* p = venus.Position();
    const float r = static_cast<float>(venus.Radius());
    struct Ray {
        const char* name;
        float origin[3];
        float direction[3];
        bool meets;
    };
    const Ray rays[] = {
        {"AlongXThrough", {p[0] - 10 * r, p[1], p[2]}, {1, 0, 0}, true},
        {"AlongXFromTheOtherSide", {p[0] + 10 * r, p[1], p[2]}, {-1, 0, 0}, true},
        {"AlongXAbove", {p[0] - 10 * r, p[1] + 1.5f * r, p[2]}, {1, 0, 0}, false},
        {"AlongXBeside", {p[0] - 10 * r, p[1], p[2] - 1.5f * r}, {1, 0, 0}, false},
        {"AlongXAwayFromIt", {p[0] + 10 * r, p[1], p[2]}, {1, 0, 0}, false},
        {"DiagonallyThrough", {p[0] - 10 * r, p[1] - 10 * r, p[2]}, {1, 1, 0}, true},
        {"DiagonallyPastACorner", {p[0] - 10 * r, p[1] - 7 * r, p[2]}, {1, 1, 0}, false},
    };
    for (const Ray& ray : rays)
        EXPECT_EQ(venus.HitTest(ray.origin, ray.direction), ray.meets) << ray.name;
}

TEST(GlobePlanetTest, PlacementDirectionAndPicking) {
    const GlobeMatrix north = GlobePlanet::PlacementMatrix(90, 0, 100);
    EXPECT_NEAR(north.m[3][1], 100, 1e-4);
    const GlobeMatrix greenwich = GlobePlanet::PlacementMatrix(0, 0, 100);
    EXPECT_NEAR(greenwich.m[3][2], -100, 1e-4);
    SkyClock::Set([] { return 946728000.0; }); // J2000
    GlobePlanet jupiter(5);
    const GlobeMatrix placed = jupiter.UpdatePlacement();
    const double distance = std::hypot(placed.m[3][0], placed.m[3][1], placed.m[3][2]);
    EXPECT_GT(distance, 3.9 * GlobePlanet::kSceneUnitsPerAu);
    EXPECT_LT(distance, 6.5 * GlobePlanet::kSceneUnitsPerAu);
    const GlobeMatrix direction = jupiter.UpdateDirection();
    EXPECT_NEAR(std::hypot(direction.m[3][0], direction.m[3][1], direction.m[3][2]),
                GlobePlanet::kSceneUnitsPerAu, 0.01);
    EXPECT_NEAR(jupiter.Placement().m[3][0], placed.m[3][0], 1e-3) << "the placement stays";
    EXPECT_LE(std::fabs(jupiter.SubPointLatitude()), 30 * M_PI / 180);
    SkyClock::Set({});
    // A ray from the scene's centre toward the planet meets it; one turned away does not.
    const float origin[3] = {0, 0, 0};
    const float toward[3] = {jupiter.Position()[0], jupiter.Position()[1], jupiter.Position()[2]};
    const float away[3] = {-toward[0], -toward[1], -toward[2]};
    EXPECT_TRUE(jupiter.HitTest(origin, toward));
    EXPECT_FALSE(jupiter.HitTest(origin, away));
}

} // namespace
