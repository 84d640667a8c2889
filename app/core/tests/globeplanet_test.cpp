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
    for (const int body : {0, 3, 10}) {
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
