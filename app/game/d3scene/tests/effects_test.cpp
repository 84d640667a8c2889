// The three effect programs drawn on llvmpipe, written to screenshots/: a box floating over a
// plane casts the shadow map's shadow where the light puts it, and a pawn drawn in gold with
// the glow around it.
#include "app/game/d3scene/d3object.h"
#include "app/game/d3scene/gloweffect.h"
#include "app/game/d3scene/shadowmapper.h"
#include "app/game/d3scene/tests/scenefixture.h"
#include "app/game/direct3d/dxmath.h"
#include "platform/gl/egldevice.h"
#include "platform/window/gdiobject.h"
#include "platform/window/imagecodec.h"

#include <cmath>
#include <cstdlib>

namespace {

using namespace meshfixtures;

// The picture size also fixes the projection's aspect of 4 to 3 and the row length in PixelAt, so
// the three must change together.
constexpr std::uint32_t kEffectsWidth = 400;
constexpr std::uint32_t kEffectsHeight = 300;
constexpr std::uint32_t kEffectsBackground = 0xFF203040;

class EffectsOnLlvmpipeTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        SetEffectFolder(std::filesystem::path(ARDENIX_SOURCE_DIR) / "app/game/d3scene/effects");
        // Set before EGL is opened, because Mesa reads it when it chooses its renderer; this makes
        // the picture independent of the machine's graphics card.
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        std::string failure;
        system = plat::gl::OpenEglSystem(plat::gl::kEglLibraryName, &failure);
        // FAIL leaves SetUp, and the test body is then skipped, but TearDown still runs, with no
        // device made.
        if (!system)
            FAIL() << "no OpenGL 3.3 core on EGL (libegl-mesa0, libgl1-mesa-dri): " << failure;
        plat::gl::PresentParameters parameters;
        parameters.backBufferWidth = kEffectsWidth;
        parameters.backBufferHeight = kEffectsHeight;
        parameters.enableAutoDepthStencil = true;
        ASSERT_EQ(system->CreateDevice(0, plat::gl::kHal, 0, 0x44, parameters, gl), 0);
        // The shared dx now draws on the GL device instead of the fixture's own one, and its
        // cached state is synchronised after the change of device.
        dx->SetDevice(gl.get());
        dx->SyncStateCache();
    }
    void TearDown() override {
        // The order matters: dx first lets go of the effect and the GL device, then the meshes
        // made on that device go, then the device, then the system that made it.
        dx->SetEffect(nullptr);
        dx->SetDevice(device.get());
        objects.clear();
        gl.reset();
        system.reset();
        SetEffectFolder({});
        SceneTest::TearDown();
    }

    // The mesh of the fixture with normals computed for the lighting.
    D3Object& LoadLit(const std::string& name, const FixtureMesh& mesh) {
        // Held by pointer so that the reference returned here stays valid when a later call makes
        // the list grow.
        objects.push_back(std::make_unique<D3Object>());
        std::filesystem::path path = WriteMesh(name, mesh);
        EXPECT_EQ(objects.back()->Create(gl.get(), path, false), 0);
        EXPECT_GE(objects.back()->SetVertexFormat(plat::gl::kSceneVertexFormat), 0);
        return *objects.back();
    }

    // The pixel of the picture where the world point shows.
    std::uint32_t PixelAt(const std::vector<std::uint32_t>& picture, float x, float y,
                          float z) const {
        // Points are row vectors here, so the view stands to the left of the projection, and the
        // fourth row is the translation.
        const plat::gl::Matrix m = view * projection;
        float clip[4];
        for (int c = 0; c < 4; ++c)
            clip[c] = x * m.m[0][c] + y * m.m[1][c] + z * m.m[2][c] + m.m[3][c];
        // From -1..1 to pixels, with the row turned over because rows count downwards. The origin,
        // which the camera looks at, gives 0 and 0: column 200, row 150. There is no range check,
        // so the point must lie in view; an x of 1 would already give column 400.
        const int column = int((clip[0] / clip[3] + 1) / 2 * float(kEffectsWidth));
        const int row = int((1 - clip[1] / clip[3]) / 2 * float(kEffectsHeight));
        return picture[std::size_t(row) * kEffectsWidth + std::size_t(column)] & 0xFFFFFF;
    }
    // The sum of the three channels, from 0 for black to 765 for white.
    static int Brightness(std::uint32_t rgb) {
        return int((rgb >> 16) & 0xFF) + int((rgb >> 8) & 0xFF) + int(rgb & 0xFF);
    }

    // Call it after EndScene: the frame is presented first, and the picture is read from what was
    // presented. The caller gets the pixels for its own checks. A failed ASSERT leaves this method
    // but not the test that called it.
    void Save(const std::string& name, std::vector<std::uint32_t>& picture) {
        ASSERT_EQ(gl->Present(), 0);
        std::uint32_t width = 0, height = 0;
        ASSERT_TRUE(gl->ReadPresented(picture, width, height));
        const std::filesystem::path shots(ARDENIX_SCREENSHOTS);
        std::filesystem::create_directories(shots);
        const plat::HBITMAP bitmap =
            plat::CreateBitmap(int(width), int(height), 1, 32, picture.data());
        EXPECT_TRUE(plat::SavePngFile(bitmap, (shots / (name + ".png")).c_str()));
        plat::DeleteObject(bitmap);
    }

    // A 10 x 10 plane at height 0 facing up.
    static std::vector<plat::gl::SceneVertex> Plane() {
        const auto corner = [](float x, float z) {
            // Position x and z and the upward normal are set; the other fields keep their
            // defaults.
            plat::gl::SceneVertex v;
            v.x = x;
            v.z = z;
            v.ny = 1;
            return v;
        };
        // Two triangles sharing a diagonal, both clockwise when seen from above.
        return {corner(-5, -5), corner(-5, 5), corner(5, -5),
                corner(5, -5),  corner(-5, 5), corner(5, 5)};
    }

    plat::gl::Matrix view = dxmath::MatrixLookAtLH({0, 6, -8}, {0, 0, 0}, {0, 1, 0});
    plat::gl::Matrix projection = dxmath::MatrixPerspectiveFovLH(
        0.9f, float(kEffectsWidth) / float(kEffectsHeight), 0.5f, 60);
    // Declared in this order so that destruction, which runs backwards, also drops the meshes
    // before the device and the device before its system.
    std::unique_ptr<plat::gl::GraphicsSystem> system;
    std::unique_ptr<plat::gl::Device> gl;
    std::vector<std::unique_ptr<D3Object>> objects;
};

// The light at (6, 10, 0) over a box floating at heights 1 to 2 above the origin: the box's
// shadow falls on the plane around (-1.06, 0, 0), while (-1.06, 0, -1.5) and (1.5, 0, 0) stay
// in the light.
TEST_F(EffectsOnLlvmpipeTest, TheShadowMapDarkensThePlaneWhereTheBoxHidesTheLight) {
    D3Object& box = LoadLit("box", Cube(""));
    // The cube reaches from (-1, 0, -1) to (1, 2, 1). Halved, its heights are 0 to 1, and moved up
    // by 1 they are 1 to 2. Moving before scaling would halve the move too and give 0.5 to 1.5.
    const plat::gl::Matrix boxWorld =
        dxmath::MatrixScaling(0.5f, 0.5f, 0.5f) * dxmath::MatrixTranslation(0, 1, 0);
    ShadowMapper mapper(ShadowMapper::kShadowMapMode);
    mapper.SetDevice(gl.get());
    mapper.LoadEffect();
    mapper.SetDepthFormat(plat::gl::kD24S8);
    mapper.CreateTargets();
    ASSERT_NE(mapper.GetEffect(), nullptr) << "the program builds on llvmpipe";
    ASSERT_NE(mapper.GetShadowTexture(), nullptr);
    plat::gl::Effect& effect = *mapper.GetEffect();
    // The distance from the light to the origin, about 11.66; dividing by it gives the light a
    // direction of length 1.
    const float length = std::sqrt(36.0f + 100.0f);
    const SceneLight light{{6, 10, 0}, {-6 / length, -10 / length, 0}};
    const plat::gl::Matrix lightView = dxmath::MatrixLookAtLH({6, 10, 0}, {0, 0, 0}, {0, 1, 0});
    // The mapper's cone angle serves as the field of view and the aspect is 1. The depths 1 to 40
    // hold the whole box, which lies within about 12 of the light.
    const plat::gl::Matrix lightProjection =
        dxmath::MatrixPerspectiveFovLH(mapper.GetConeAngle(), 1, 1, 40);
    plat::gl::Material grey;
    grey.diffuse = {0.8f, 0.8f, 0.8f, 1};
    const std::vector<plat::gl::SceneVertex> plane = Plane();
    std::uint32_t passes = 0;

    // Clears the back buffer now, while it is still the target; the scene pass further down draws
    // onto it without another clear.
    gl->Clear(kEffectsBackground, 1);
    gl->BeginScene();
    // BeginShadowPass receives these two and EndShadowPass gets the same two back, so that drawing
    // returns to the back buffer.
    plat::gl::Texture* savedTarget = nullptr;
    plat::gl::Texture* savedDepth = nullptr;
    mapper.BeginShadowPass(savedTarget, savedDepth);
    // This clear meets the shadow targets. White and depth 1 stand for the far end, so places the
    // box does not cover cast no shadow.
    gl->Clear(0xFFFFFFFF, 1);
    // The same call takes the light's matrices here and the camera's in the scene pass. The
    // light's combined matrix is set separately and is not set again for the second pass.
    mapper.SetParameters(lightView, lightProjection, light);
    mapper.SetLightViewProjection(lightView * lightProjection);
    effect.Begin(passes);
    effect.BeginPass(0);
    // Set for each object, inside the pass and before its draw. The box alone is drawn into the
    // shadow map; the plane just receives the shadow.
    mapper.SetObjectWorld(boxWorld);
    box.RenderWithMaterials();
    effect.EndPass();
    effect.End();
    mapper.EndShadowPass(savedTarget, savedDepth);

    dx->SetEffectTechnique("RenderScene");
    mapper.SetParameters(view, projection, light);
    // Bound after EndShadowPass, because a texture must not be sampled while it is still being
    // drawn into.
    dx->SetEffectTexture("g_txShadow", mapper.GetShadowTexture());
    effect.Begin(passes);
    effect.BeginPass(0);
    mapper.SetObjectWorld(plat::gl::Matrix::Identity());
    // The plane's vertices bring neither texture nor material, so both are set by hand before they
    // are drawn.
    dx->SetTexture(0, nullptr);
    gl->SetMaterial(grey);
    gl->DrawSceneTriangles(plane.data(), std::uint32_t(plane.size()));
    mapper.SetObjectWorld(boxWorld);
    box.RenderWithMaterials();
    effect.EndPass();
    effect.End();
    // Unbound as soon as the scene is drawn, so that the texture is free to be a target again.
    mapper.UnbindShadowTexture();
    gl->EndScene();
    std::vector<std::uint32_t> picture;
    Save("d3scene-shadow-map", picture);

    // The ray from (6, 10, 0) through the box's centre (0, 1.5, 0) falls 8.5 while it moves 6
    // across, so it meets the plane at x = 6 - 6 * 10 / 8.5 = -1.06.
    const int shadow = Brightness(PixelAt(picture, -1.06f, 0, 0));
    // The box's half depth of 0.5, seen from height 10 past its top at 2, grows to 0.5 * 10 / 8 =
    // 0.625 on the plane, so z = -1.5 is well outside the shadow.
    const int besideShadow = Brightness(PixelAt(picture, -1.06f, 0, -1.5f));
    const int otherSide = Brightness(PixelAt(picture, 1.5f, 0, 0));
    // Relative, so that the exact lighting does not matter: beside a lit point of 400 the shadow
    // must stay below 340.
    EXPECT_LT(shadow, besideShadow * 85 / 100) << "the shadow's middle";
    EXPECT_LT(shadow, otherSide * 85 / 100);
    EXPECT_GT(shadow, 0) << "the ambient light stays in the shadow";
    EXPECT_NEAR(besideShadow, otherSide, otherSide / 10) << "both lit points alike";
}

// Gold lights the pawn's base colour warm; the glow pass, added over it, pushes the mesh out
// along its normals so that a rim of the glow colour shows just beside the silhouette.
TEST_F(EffectsOnLlvmpipeTest, APawnDrawnInGoldGetsItsGlowRim) {
    D3Object& pawn = LoadLit("pawn", Pawn(""));
    const plat::gl::Matrix world = dxmath::MatrixScaling(3, 3, 3);
    const plat::gl::Matrix worldView = world * view;
    Goldmanager gold;
    gold.SetDevice(gl.get());
    gold.Load();
    ASSERT_NE(gold.GetEffect(), nullptr);
    GlowManager glow;
    glow.SetDevice(gl.get());
    glow.Load();
    // The glow holder needs its handles fetched before it has a chosen technique; the gold
    // program's parameters are set by name below and need no such call.
    glow.FetchHandles();
    ASSERT_NE(glow.GetEffect(), nullptr);
    ASSERT_TRUE(glow.HasChosenTechnique());
    std::uint32_t passes = 0;

    gl->Clear(kEffectsBackground, 1);
    gl->BeginScene();
    plat::gl::Effect& goldEffect = *gold.GetEffect();
    const float goldColour[4] = {1.0f, 0.75f, 0.25f, 1};
    // SetVector takes four numbers, so a single value sits in the first and the rest are zero.
    const float power[4] = {24, 0, 0, 0};
    const float lightDirection[4] = {0.3f, -0.6f, 0.75f, 0};
    goldEffect.SetVector("GoldColor", goldColour);
    goldEffect.SetVector("SpecularPower", power);
    goldEffect.SetVector("LightDirection", lightDirection);
    goldEffect.SetMatrix("WorldViewMatrix", worldView);
    goldEffect.SetMatrix("ProjectionMatrix", projection);
    goldEffect.Begin(passes);
    goldEffect.BeginPass(0);
    pawn.RenderWithMaterials();
    goldEffect.EndPass();
    goldEffect.End();
    gl->EndScene();
    // The gold picture is read before the glow is drawn, so the two can be compared pixel by
    // pixel.
    std::vector<std::uint32_t> goldOnly;
    Save("d3scene-gold", goldOnly);

    // No Clear here: the glow is drawn over the gold picture, which must still be in the back
    // buffer after Save has presented it.
    gl->BeginScene();
    plat::gl::Effect& glowEffect = *glow.GetEffect();
    const float glowColour[4] = {0.2f, 0.6f, 1.0f, 1};
    const float ambient[4] = {0, 0, 0, 0};
    const float thickness[4] = {0.12f, 0, 0, 0};
    glowEffect.SetVector("GlowColor", glowColour);
    glowEffect.SetVector("GlowAmbient", ambient);
    glowEffect.SetVector("GlowThickness", thickness);
    glowEffect.SetVector("LightDir", lightDirection);
    glowEffect.SetMatrix("WorldView", worldView);
    glowEffect.SetMatrix("Projection", projection);
    // Added over the picture, without hiding what is behind.
    dx->SetAlphaBlend(true, 2, 2);
    dx->SetZWriteEnable(false);
    glowEffect.Begin(passes);
    glowEffect.BeginPass(0);
    pawn.RenderWithMaterials();
    glowEffect.EndPass();
    glowEffect.End();
    // Depth writing is switched on again and blending off, so that later drawing through dx does
    // not inherit the glow's settings.
    dx->SetZWriteEnable(true);
    dx->SetAlphaBlend(false, 5, 6);
    gl->EndScene();
    std::vector<std::uint32_t> withGlow;
    Save("d3scene-gold-and-glow", withGlow);

    // The pawn's middle is gold: red over green over blue.
    const std::uint32_t body = PixelAt(goldOnly, 0, 0.45f * 3, 0);
    EXPECT_GT((body >> 16) & 0xFF, (body >> 8) & 0xFF) << std::hex << body;
    EXPECT_GT((body >> 8) & 0xFF, body & 0xFF) << std::hex << body;
    // Beside the base's rim (radius 0.45 x 3) the background turns towards the glow's blue.
    int rim = 0;
    // Pixels count when they were background in the gold picture, which leaves out the pawn
    // itself, and when their blue rose by more than 40, here from 64 to above 104. The top byte is
    // masked off in the comparison.
    for (std::size_t k = 0; k < goldOnly.size(); ++k) {
        const bool background = (goldOnly[k] & 0xFFFFFF) == (kEffectsBackground & 0xFFFFFF);
        rim += background && (withGlow[k] & 0xFF) > (goldOnly[k] & 0xFF) + 40;
    }
    EXPECT_GT(rim, 200) << "a rim of glow round the silhouette";
    // Of the 400 x 300 = 120000 pixels fewer than 30000 may change; a glow spread over the whole
    // background would fail here.
    EXPECT_LT(rim, int(goldOnly.size()) / 4) << "and the rest of the background untouched";
}

} // namespace
