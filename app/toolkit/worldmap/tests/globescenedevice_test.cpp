// The planets' drawing device on the globe: a strip is drawn as the triangles it closes, within
// its buffer's vertices and never past them; a fill copies at most the buffer's vertices; a
// texture is set by its id, and an unknown or released id sets none.
#include "app/toolkit/worldmap/globescenedevice.h"

#include "app/game/direct3d/dxruntime.h"
#include "platform/gl/recordingdevice.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

namespace gl = plat::gl;

// A vertex is eight floats with x first, the layout Strip writes. With four-byte floats that is 32
// bytes, so a buffer of five vertices takes 160.
constexpr std::size_t kVertexBytes = 8 * sizeof(float);

// Keeps the vertices of the last triangles drawn and every texture set.
class CapturingDevice : public gl::RecordingDevice {
public:
    // Draws and texture sets answer kOk below, so a kFail seen by a test comes from the scene
    // device and not from this one.
    CapturingDevice()
        : RecordingDevice(std::make_shared<gl::CallLog>(), gl::DeviceCapsRecord{},
                          gl::PresentParameters{}) {}
    gl::Result DrawSceneTriangles(const gl::SceneVertex* vertices, std::uint32_t count) override {
        // Each draw replaces the vertices of the one before. They are copied, so the tests can
        // read them after the caller's array is gone.
        drawn.assign(vertices, vertices + count);
        return gl::kOk;
    }
    gl::Result SetTexture(std::uint32_t, gl::Texture* texture) override {
        // Null is recorded too, and nothing is overwritten, so a test can compare the whole
        // sequence of sets.
        textures.push_back(texture);
        return gl::kOk;
    }
    std::vector<gl::SceneVertex> drawn;
    std::vector<gl::Texture*> textures;
};

class GlobeSceneDeviceTest : public testing::Test {
protected:
    GlobeSceneDeviceTest()
        : scene(device, runtime, [this](const std::string& path) {
              // The lambda reads earth when it is called, not when it is made, so the
              // constructor's body can still create the texture afterwards. Any other name gives
              // null.
              return path == "earth.png" ? earth.get() : nullptr;
          }) {
        runtime.SetDevice(&device);
        device.CreateTexture(1, 1, 0, nullptr, earth);
    }
    // This body runs before the members are destroyed, so the runtime drops its pointer while the
    // device still exists.
    ~GlobeSceneDeviceTest() override { runtime.SetDevice(nullptr); }

    // Vertices whose x is their place in the strip.
    static std::vector<float> Strip(int count) {
        std::vector<float> floats;
        for (int i = 0; i < count; ++i)
            floats.insert(floats.end(), {float(i), 0, 0, 0, 0, 1, 0, 0});
        return floats;
    }
    // Since x is the place in the strip, this gives the strip positions in the order they reached
    // the device.
    std::vector<float> DrawnPlaces() const {
        std::vector<float> places;
        for (const gl::SceneVertex& vertex : device.drawn)
            places.push_back(vertex.x);
        return places;
    }

    // The order of the members matters: scene is built last from device and runtime and destroyed
    // first, and the texture goes before the device that created it.
    CapturingDevice device;
    DXRuntime runtime;
    std::unique_ptr<gl::Texture> earth;
    GlobeSceneDevice scene;
};

TEST_F(GlobeSceneDeviceTest, AStripIsDrawnAsTheTrianglesItClosesAndNeverPastItsVertices) {
    const std::uint32_t buffer = scene.CreateVertexBuffer(5 * kVertexBytes, 0);
    const std::vector<float> floats = Strip(5);
    ASSERT_TRUE(scene.FillVertexBuffer(buffer, floats.data(), floats.size() * sizeof(float)));
    scene.SetStreamSource(0, buffer, 0);
    // A strip of n triangles uses n + 2 vertices, so three triangles use all five. Triangle i
    // takes the places i, i + 1 and i + 2, which makes nine vertices in the list.
    EXPECT_EQ(scene.DrawTriangleStrip(0, 3), gl::kOk) << "all five vertices";
    EXPECT_EQ(DrawnPlaces(), (std::vector<float>{0, 1, 2, 1, 2, 3, 2, 3, 4}));
    EXPECT_EQ(scene.DrawTriangleStrip(1, 2), gl::kOk) << "the last four";
    EXPECT_EQ(DrawnPlaces(), (std::vector<float>{1, 2, 3, 2, 3, 4}));
    // Emptied here so that the last check proves that none of the refused draws below reached the
    // device.
    device.drawn.clear();
    // Starting at 1, three triangles need places 1 to 5, but the last place is 4.
    EXPECT_EQ(scene.DrawTriangleStrip(1, 3), gl::kFail) << "one vertex past the buffer";
    EXPECT_EQ(scene.DrawTriangleStrip(0, 0), gl::kFail) << "no triangle";
    scene.SetStreamSource(0, buffer + 100, 0);
    EXPECT_EQ(scene.DrawTriangleStrip(0, 1), gl::kFail) << "no such buffer";
    EXPECT_TRUE(device.drawn.empty());
}

TEST_F(GlobeSceneDeviceTest, AFillCopiesAtMostTheBuffersVerticesAndNeedsAKnownBuffer) {
    const std::uint32_t buffer = scene.CreateVertexBuffer(3 * kVertexBytes, 0);
    const std::vector<float> more = Strip(5);
    EXPECT_FALSE(scene.FillVertexBuffer(buffer + 100, more.data(), more.size() * sizeof(float)));
    // The source holds five vertices and the buffer three, and the fill still reports success. The
    // draw of two triangles below, which needs four vertices, shows that the buffer did not grow.
    ASSERT_TRUE(scene.FillVertexBuffer(buffer, more.data(), more.size() * sizeof(float)));
    scene.SetStreamSource(0, buffer, 0);
    EXPECT_EQ(scene.DrawTriangleStrip(0, 1), gl::kOk);
    EXPECT_EQ(DrawnPlaces(), (std::vector<float>{0, 1, 2}));
    EXPECT_EQ(scene.DrawTriangleStrip(0, 2), gl::kFail) << "the buffer holds three vertices";
    // Fewer bytes than the buffer holds fill its first vertices only.
    std::vector<float> one = Strip(1);
    one[0] = 9;
    // Only the first 32 bytes are replaced, so places 1 and 2 keep their values from the earlier
    // fill and the draw gives 9, 1, 2.
    ASSERT_TRUE(scene.FillVertexBuffer(buffer, one.data(), one.size() * sizeof(float)));
    EXPECT_EQ(scene.DrawTriangleStrip(0, 1), gl::kOk);
    EXPECT_EQ(DrawnPlaces(), (std::vector<float>{9, 1, 2}));
}

TEST_F(GlobeSceneDeviceTest, ATextureIsSetByItsIdAndAnUnknownOrReleasedIdSetsNone) {
    // The id 0 stands for a texture that could not be loaded.
    EXPECT_EQ(scene.CreateTextureFromFile("missing.png"), 0u);
    const std::uint32_t id = scene.CreateTextureFromFile("earth.png");
    ASSERT_NE(id, 0u);
    scene.SetTexture(0, id);
    scene.SetTexture(0, id + 100);
    // Sets the known texture again, so the null recorded after the release is not left over from
    // the unknown id.
    scene.SetTexture(0, id);
    scene.Release(id);
    scene.SetTexture(0, id);
    EXPECT_EQ(device.textures,
              (std::vector<gl::Texture*>{earth.get(), nullptr, earth.get(), nullptr}));
}

} // namespace
