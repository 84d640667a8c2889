/*
 * Renders the scene into an off-screen texture and then draws that texture over the screen with a
 * blur technique. OnCreateDevice loads the programs and reads the techniques, annotations and
 * kernels from their comment lines; OnResetDevice then makes the target, picks a technique and
 * derives the quad and kernel. The scene is drawn between BeginRenderToTexture and
 * EndRenderToTexture, and RenderFullScreenQuad follows. Quad and kernel depend on the blur factor,
 * the target size and the current technique, so they are out of date after a change until
 * UpdateTechniqueSpecificVariables runs.
 */
#include "app/game/direct3d/depthoffieldeffect.h"

#include "app/core/feedback/feedbackmanager.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace {

constexpr const char* kFirstPassTechnique = "WorldWithBlurFactor";
constexpr const char* kTargetTexture = "RenderTargetTexture";
constexpr const char* kKernelScale = "KernelScale";

// Fails only when the file cannot be opened, leaving text as it was; an empty file counts as read.
bool ReadWholeFile(const std::filesystem::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream out;
    out << in.rdbuf();
    text = out.str();
    return true;
}

// The technique names of the program text's "// technique <name>" lines.
std::vector<std::string> DeclaredTechniques(const std::string& text) {
    std::vector<std::string> names;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string slashes, keyword, name;
        // The words must be separated by blanks: "// technique Foo" gives Foo, while "//technique
        // Foo" is passed over.
        if (words >> slashes >> keyword >> name && slashes == "//" && keyword == "technique")
            names.push_back(name);
    }
    return names;
}

} // namespace

DepthOfFieldEffect::DepthOfFieldEffect() {
    // Brings the plane into line with the default direction and distance before any setter is
    // called.
    UpdateFocalPlane();
}

DepthOfFieldEffect::~DepthOfFieldEffect() = default;

// Picks two kinds of comment line out of the program text. "// annotation T NumKernelEntries 12"
// stores "12" under T and NumKernelEntries, a later line for the same pair replacing it; "//
// kernel K 0.5 1" adds two numbers to kernel K.
DepthOfFieldEffect::EffectDescription DepthOfFieldEffect::ReadDescription(const std::string& text) {
    EffectDescription result;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string slashes, keyword;
        if (!(words >> slashes >> keyword) || slashes != "//")
            continue;
        if (keyword == "annotation") {
            std::string technique, name, value;
            if (words >> technique >> name >> value)
                result.annotations[technique][name] = value;
        } else if (keyword == "kernel") {
            std::string name;
            if (!(words >> name))
                continue;
            // Numbers are appended, so a long kernel may be spread over several lines of the same
            // name. Reading stops at the first word that is not a number.
            std::vector<float>& values = result.kernels[name];
            float value = 0;
            while (words >> value)
                values.push_back(value);
        }
    }
    return result;
}

void DepthOfFieldEffect::OnCreateDevice(const std::filesystem::path& folder) {
    // Dropped first, so that every failure below leaves no effect, the state the other methods
    // test for.
    effect.reset();
    std::string vertex, fragment;
    if (!device || !ReadWholeFile(folder / (std::string(kEffectName) + ".vert"), vertex) ||
        !ReadWholeFile(folder / (std::string(kEffectName) + ".frag"), fragment)) {
        if (FeedBackManager* feedback = GetFeedBackManager())
            feedback->ShowInfo(SString("DepthOfField technique failed"));
        return;
    }
    if (device->CreateEffectFromSource(kEffectName, vertex, fragment, effect) < 0 || !effect) {
        effect.reset();
        if (FeedBackManager* feedback = GetFeedBackManager())
            feedback->ShowInfo(SString("DepthOfField technique failed"));
        return;
    }
    description = ReadDescription(fragment);
    // The line break keeps the last line of one program from running into the first line of the
    // other. Annotations and kernels, by contrast, come from the fragment program alone.
    validTechniques = DeclaredTechniques(vertex + "\n" + fragment);
}

plat::gl::Result DepthOfFieldEffect::OnResetDevice(std::uint32_t width, std::uint32_t height) {
    backWidth = width;
    backHeight = height;
    if (device) {
        if (device->CreateRenderTarget(width, height, plat::gl::kA8R8G8B8, fullScreenTexture) < 0)
            fullScreenTexture.reset();
        if (fullScreenTexture) {
            // Texture coordinates and kernel offsets are worked out from the size the texture
            // really has, which need not be the one asked for.
            targetWidth = fullScreenTexture->GetWidth();
            targetHeight = fullScreenTexture->GetHeight();
            device->CreateDepthStencilSurface(targetWidth, targetHeight, plat::gl::kD16,
                                              fullScreenDepth);
            // Cleared to transparent black, so that the background's alpha blurs nothing in.
            if (BeginRenderToTexture() >= 0) {
                // BeginRenderToTexture has just cleared to kClearColour; this second clear is what
                // leaves zeros.
                device->Clear(0, 1);
                EndRenderToTexture();
            }
        }
    }
    if (effect) {
        // The target is a new object after each reset, so the effect must be given it again.
        effect->SetTexture(kTargetTexture, fullScreenTexture.get());
        ChooseTechnique();
    }
    return UpdateTechniqueSpecificVariables(width, height);
}

bool DepthOfFieldEffect::ValidateTechnique(const std::string& name) const {
    return std::find(validTechniques.begin(), validTechniques.end(), name) != validTechniques.end();
}

// Tries the current technique first and then the others in a circle: with three names and a start
// at 2, the order is 2, 0, 1. When none is valid the current one stays.
void DepthOfFieldEffect::ChooseTechnique() {
    const int count = int(kBlurTechniques.size());
    const int start = currentTechnique;
    int index = start;
    do {
        if (ValidateTechnique(kBlurTechniques[std::size_t(index)])) {
            currentTechnique = index;
            return;
        }
        index = (index + 1) % count;
    } while (index != start);
    currentTechnique = start;
}

// Corners come in strip order: top right, bottom right, top left, bottom left. Each carries six
// texture coordinates, the point itself and five corners of a hexagon around it whose radius is
// blur texels. For a blur of 2 the offsets are (0, -2) and (±1.73, ±1) texels.
DepthOfFieldEffect::Quad DepthOfFieldEffect::MakeScreenQuad(std::uint32_t width,
                                                            std::uint32_t height,
                                                            std::uint32_t targetWidth,
                                                            std::uint32_t targetHeight,
                                                            float blur) {
    const float w = float(width), h = float(height);
    const float tw = float(std::max(targetWidth, 1u)), th = float(std::max(targetHeight, 1u));
    const float half = blur;
    const float one = half * 0.5f;
    const float two = one * std::sqrt(3.0f);
    // The picture may fill only part of the target: 640 by 480 in a 1024 by 512 texture ends at u
    // 0.625 and v 0.9375.
    const float uMax = w / tw, vMax = h / th;
    const float du = two / tw, dv1 = one / th, dv2 = half / th;
    const auto vertex = [&](float x, float y, float u, float v) {
        QuadVertex result;
        result.x = x;
        result.y = y;
        result.colour = kQuadColour;
        result.tex = {{{u, v},
                       {u, v - dv2},
                       {u - du, v - dv1},
                       {u + du, v - dv1},
                       {u - du, v + dv1},
                       {u + du, v + dv1}}};
        return result;
    };
    // The half pixel shift lines texel centres up with pixel centres under Direct3D 9's rules.
    return {vertex(w - 0.5f, -0.5f, uMax, 0), vertex(w - 0.5f, h - 0.5f, uMax, vMax),
            vertex(-0.5f, -0.5f, 0, 0), vertex(-0.5f, h - 0.5f, 0, vMax)};
}

plat::gl::Result DepthOfFieldEffect::SetupQuad(std::uint32_t width, std::uint32_t height) {
    quad = MakeScreenQuad(width, height, targetWidth, targetHeight, blurFactor);
    return 0;
}

plat::gl::Result DepthOfFieldEffect::UpdateTechniqueSpecificVariables(std::uint32_t width,
                                                                      std::uint32_t height) {
    // Done before any of the returns below, so the quad is up to date even when the technique has
    // no kernel.
    SetupQuad(width, height);
    if (!effect)
        return 0;
    const auto technique = description.annotations.find(
        kBlurTechniques[std::size_t(currentTechnique) % kBlurTechniques.size()]);
    if (technique == description.annotations.end())
        return kNoKernel;
    const auto& notes = technique->second;
    const auto entries = notes.find("NumKernelEntries");
    const auto input = notes.find("KernelInputArray");
    const auto output = notes.find("KernelOutputArray");
    // A technique counts as having a kernel only when it carries all three annotations; the output
    // name is checked for presence but its value is not used.
    if (entries == notes.end() || input == notes.end() || output == notes.end())
        return kNoKernel;
    // Text that is not a number reads as 0 and a negative count is raised to 0, so the conversion
    // to an unsigned size cannot wrap.
    const std::size_t n = std::size_t(std::max(0, std::atoi(entries->second.c_str())));
    const auto values = description.kernels.find(input->second);
    // Entries are x, y pairs, so n of them need 2 * n numbers.
    if (values == description.kernels.end() || values->second.size() < 2 * n)
        return plat::gl::kFail;
    if (targetWidth == 0 || targetHeight == 0)
        return 0;
    // Pixel offsets become texture offsets of the target.
    kernel.assign(values->second.begin(), values->second.begin() + std::ptrdiff_t(2 * n));
    // The values are copied afresh from the description on each call, so the scaling does not
    // build up. With a blur factor of 2 and a target 1024 wide, an x offset of 1.5 becomes about
    // 0.0029.
    for (std::size_t k = 0; k < n; ++k) {
        kernel[2 * k] *= blurFactor / float(targetWidth);
        kernel[2 * k + 1] *= blurFactor / float(targetHeight);
    }
    // The effect receives the scale and the number of entries, not the scaled kernel.
    const float scale[4] = {blurFactor / float(targetWidth), blurFactor / float(targetHeight),
                            float(n), 0};
    return effect->SetVector(kKernelScale, scale);
}

// Must be paired with EndRenderToTexture and not nested: a second call would save the off-screen
// texture as the target to return to.
plat::gl::Result DepthOfFieldEffect::BeginRenderToTexture() {
    if (!device || !fullScreenTexture)
        return plat::gl::kFail;
    device->GetRenderTarget(savedTarget);
    device->GetDepthStencilSurface(savedDepth);
    device->SetRenderTarget(fullScreenTexture.get());
    if (fullScreenDepth)
        device->SetDepthStencilSurface(fullScreenDepth.get());
    device->BeginScene();
    return device->Clear(kClearColour, 1);
}

// The texture must still exist here. If it were released after BeginRenderToTexture, this would
// return early and the saved target would not be put back.
plat::gl::Result DepthOfFieldEffect::EndRenderToTexture() {
    if (!device || !fullScreenTexture)
        return plat::gl::kFail;
    const plat::gl::Result result = device->EndScene();
    device->SetDepthStencilSurface(savedDepth);
    device->SetRenderTarget(savedTarget);
    savedTarget = nullptr;
    savedDepth = nullptr;
    return result;
}

void DepthOfFieldEffect::BeginBlurPass() {
    if (!effect)
        return;
    effect->SetVector("vFocalPlane", focalPlane.data());
    effect->SetTechnique(kFirstPassTechnique);
}

plat::gl::Result DepthOfFieldEffect::RenderFullScreenQuad() {
    if (!device)
        return plat::gl::kFail;
    // Clears whatever target is current, so EndRenderToTexture has to come first for the screen to
    // be meant.
    device->Clear(0, 1);
    if (effect && device->BeginScene() >= 0) {
        effect->SetTechnique(kBlurTechniques[std::size_t(currentTechnique)]);
        effect->SetTexture(kTargetTexture, fullScreenTexture.get());
        std::uint32_t passes = 0;
        effect->Begin(passes);
        for (std::uint32_t pass = 0; pass < passes; ++pass) {
            effect->BeginPass(pass);
            device->SetFVF(kQuadFormat);
            // The strip's two triangles, in the device's clip space: the program's blur
            // techniques take the positions as they come.
            const auto corner = [this](const QuadVertex& v) {
                plat::gl::SceneVertex out;
                // Undoes the half pixel shift and flips y: on a back buffer 640 wide, x from -0.5
                // to 639.5 becomes -1 to 1, while the top edge goes to y = 1.
                out.x = (v.x + 0.5f) / float(std::max(backWidth, 1u)) * 2 - 1;
                out.y = 1 - (v.y + 0.5f) / float(std::max(backHeight, 1u)) * 2;
                out.u = v.tex[0][0];
                out.v = v.tex[0][1];
                return out;
            };
            // The second triangle takes corners 2, 1, 3 rather than 1, 2, 3, which keeps both
            // wound the same way.
            const plat::gl::SceneVertex strip[6] = {corner(quad[0]), corner(quad[1]),
                                                    corner(quad[2]), corner(quad[2]),
                                                    corner(quad[1]), corner(quad[3])};
            device->DrawSceneTriangles(strip, 6);
            effect->EndPass();
        }
        effect->End();
    }
    return device->EndScene();
}

void DepthOfFieldEffect::SetFocalDistance(float value) {
    focalDistance = value;
    UpdateFocalPlane();
}

void DepthOfFieldEffect::SetFocalDirection(float x, float y, float z) {
    focalDirection = {x, y, z};
    UpdateFocalPlane();
}

void DepthOfFieldEffect::UpdateFocalPlane() {
    const float length =
        std::sqrt(focalDirection[0] * focalDirection[0] + focalDirection[1] * focalDirection[1] +
                  focalDirection[2] * focalDirection[2]);
    // A zero direction has no unit vector, so the previous normal is kept.
    if (length > 0)
        for (std::size_t c = 0; c < 3; ++c)
            focalPlane[c] = focalDirection[c] / length;
    // The sign follows the direction's z, so opposite directions along that axis give the same
    // plane: at distance 10, (0, 0, 1) gives z - 10 = 0 and (0, 0, -1) gives -z + 10 = 0.
    focalPlane[3] = focalDirection[2] > 0 ? -focalDistance : focalDistance;
}

// Only the size-dependent targets go; the effect is kept, and OnResetDevice makes the targets
// again.
void DepthOfFieldEffect::OnLostDevice() {
    ReleaseTargets();
}

void DepthOfFieldEffect::ReleaseTargets() {
    fullScreenDepth.reset();
    fullScreenTexture.reset();
}

void DepthOfFieldEffect::OnDestroyDevice() {
    effect.reset();
}
