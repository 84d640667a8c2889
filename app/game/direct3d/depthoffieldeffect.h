#pragma once
// DepthOfFieldEffect: the depth-of-field post effect of the 3-D scene, its render mode 4. The
// scene is first drawn into an off-screen target of the back buffer's size with the effect's
// technique "WorldWithBlurFactor", which writes each point's colour and, into alpha, a blur
// factor from its distance to the focal plane; then the target is drawn onto the back buffer as
// one screen-sized quad with the current blur technique, which samples around each pixel in
// proportion to that factor. The effect is the GLSL program pair "DepthOfField.vert" and
// "DepthOfField.frag" of the effects folder; its techniques are its "// technique" lines, a
// technique validates when the linked program declares it, and the annotations of a technique
// and the values of a kernel are lines of the fragment program:
//   // annotation <technique> <name> <value>
//   // kernel <parameter> <x> <y> <x> <y> ...
#include "platform/gl/graphicsdevice.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

class DepthOfFieldEffect {
public:
    static constexpr const char* kEffectName = "DepthOfField";
    // The five blur techniques in index order.
    static constexpr std::array<const char*, 5> kBlurTechniques = {
        "UsePS20ThirteenLookups", "UsePS20SevenLookups", "UsePS20SixTexcoords",
        "UsePS11FourTexcoordsNoRings", "UsePS11FourTexcoordsWithRings"};
    static constexpr std::uint32_t kQuadColour = 0xAA808080;
    static constexpr std::uint32_t kClearColour = 0x00003F3F;
    static constexpr std::uint32_t kQuadFormat = 0x644;
    // The answer of a technique without its kernel annotations.
    static constexpr plat::gl::Result kNoKernel = 1;

    // One vertex of the screen quad: the position (x, y, z, rhw), the colour and six texture
    // coordinate pairs, 68 bytes.
    struct QuadVertex {
        float x = 0, y = 0, z = 0, rhw = 1;
        std::uint32_t colour = 0;
        std::array<std::array<float, 2>, 6> tex{};
    };
    using Quad = std::array<QuadVertex, 4>;

    // A technique's annotations and the effect's kernels, as the fragment program gives them.
    struct EffectDescription {
        std::map<std::string, std::map<std::string, std::string>> annotations;
        std::map<std::string, std::vector<float>> kernels;
    };

    DepthOfFieldEffect();
    ~DepthOfFieldEffect();
    DepthOfFieldEffect(const DepthOfFieldEffect&) = delete;
    DepthOfFieldEffect& operator=(const DepthOfFieldEffect&) = delete;

    // The device (not owned) the board window sets before OnCreateDevice.
    void SetDevice(plat::gl::Device* value) { device = value; }
    // Loads the effect from the folder; a program that does not compile shows "DepthOfField
    // technique failed" with the compiler's text, and the mode draws without blur.
    void OnCreateDevice(const std::filesystem::path& folder);
    // The off-screen target of the back buffer's size, the technique that validates; the
    // answer of UpdateTechniqueSpecificVariables.
    plat::gl::Result OnResetDevice(std::uint32_t width, std::uint32_t height);
    // The screen quad of a back buffer of width x height over a target of targetWidth x
    // targetHeight, its offsets blur texels apart.
    static Quad MakeScreenQuad(std::uint32_t width, std::uint32_t height, std::uint32_t targetWidth,
                               std::uint32_t targetHeight, float blur);
    plat::gl::Result SetupQuad(std::uint32_t width, std::uint32_t height);
    // The quad, then the current technique's kernel in texture units: 0, 1 for a technique
    // without its annotations, or the failure of the kernel's read.
    plat::gl::Result UpdateTechniqueSpecificVariables(std::uint32_t width, std::uint32_t height);
    // Redirects the drawing into the off-screen target, cleared; EndRenderToTexture gives the
    // device its own target back.
    plat::gl::Result BeginRenderToTexture();
    plat::gl::Result EndRenderToTexture();
    // The clear of the first pass, its focal plane and technique "WorldWithBlurFactor".
    void BeginBlurPass();
    // The target blurred onto the back buffer; the device's EndScene.
    plat::gl::Result RenderFullScreenQuad();
    plat::gl::Effect* GetEffect() const { return effect.get(); }
    void SetFocalDistance(float value);
    void SetFocalDirection(float x, float y, float z);
    void UpdateFocalPlane();
    void OnLostDevice();
    void ReleaseTargets();
    void OnDestroyDevice();

    // Validates from currentTechnique on, wrapping, the first technique that validates; the
    // start stays when none does.
    void ChooseTechnique();
    // The description of the effect's program text.
    static EffectDescription ReadDescription(const std::string& text);
    void SetDescription(EffectDescription value) { description = std::move(value); }
    // Whether the loaded program declares the technique (a stand-in for the effect's
    // validation: the program compiled and linked with it).
    bool ValidateTechnique(const std::string& name) const;
    void SetValidTechniques(std::vector<std::string> names) { validTechniques = std::move(names); }

    float blurFactor = 4.0f;
    const Quad& GetQuad() const { return quad; }
    const std::array<float, 4>& GetFocalPlane() const { return focalPlane; }
    int GetCurrentTechnique() const { return currentTechnique; }
    void SetCurrentTechnique(int value) { currentTechnique = value; }
    // The last kernel written, in texture units, and the target's size.
    const std::vector<float>& GetKernel() const { return kernel; }
    void SetTargetSize(std::uint32_t width, std::uint32_t height) {
        targetWidth = width;
        targetHeight = height;
    }

private:
    plat::gl::Device* device = nullptr;
    std::unique_ptr<plat::gl::Texture> fullScreenTexture;
    std::unique_ptr<plat::gl::Texture> fullScreenDepth;
    plat::gl::Texture* savedTarget = nullptr;
    plat::gl::Texture* savedDepth = nullptr;
    std::uint32_t targetWidth = 0;
    std::uint32_t targetHeight = 0;
    std::uint32_t backWidth = 0;
    std::uint32_t backHeight = 0;
    std::unique_ptr<plat::gl::Effect> effect;
    std::array<float, 4> focalPlane{0, 0, -1, 4.1f};
    int currentTechnique = 0;
    float focalDistance = 4.1f;
    std::array<float, 3> focalDirection{0, 0, -1};
    Quad quad{};
    EffectDescription description;
    std::vector<std::string> validTechniques;
    std::vector<float> kernel;
};
