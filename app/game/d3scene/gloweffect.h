#pragma once
// The holders of the watching eye's two effect programs from the effects folder: GlowManager
// loads "Glow", the glow around the lens, and Goldmanager "Gold", the eye's gold parts. Their
// common base GlowEffect keeps the device and the loaded program, looks up the handles of the
// glow program's parameters (a handle is whether the loaded program declares the name) and the
// technique chosen from the candidates, and releases the program.
#include "app/game/d3scene/effectprogram.h"
#include "platform/gl/graphicsdevice.h"

#include <array>
#include <string>
#include <vector>

class GlowEffect {
public:
    // The glow program's parameters, in handle order.
    static constexpr std::array<const char*, 7> kParameterNames = {
        "GlowColor", "GlowAmbient", "GlowThickness", "LightDir", "WorldView", "Projection", "Tex0"};
    static constexpr const char* kGlowTechnique = "TGlowOnly";

    void SetDevice(plat::gl::Device* value) { device = value; }
    // Finds the parameter and technique handles and validates the candidate techniques from
    // techniqueIndex on, wrapping, until one validates.
    void FetchHandles();
    plat::gl::Result OnLostDevice();
    void Release();
    plat::gl::Effect* GetEffect() const { return program.effect.get(); }

    // Whether the parameter of kParameterNames has a handle.
    bool HasParameterHandle(std::size_t parameter) const { return parameterHandles[parameter]; }
    bool HasGlowTechnique() const { return glowTechnique; }
    bool HasChosenTechnique() const { return chosenTechnique; }
    std::size_t GetTechniqueIndex() const { return techniqueIndex; }

protected:
    GlowEffect() = default;
    ~GlowEffect() = default;
    // Loads the program of the name; a failure shows the failure text with the reason.
    void Load(const char* name, const char* failureText);

private:
    float coneAngle = 2.0933335f;
    plat::gl::Device* device = nullptr;
    std::array<float, 3> lightPosition{-20.0f, 10.0f, 0.0f};
    std::array<float, 4> lightDiffuse{0.3f, 0.3f, 0.3f, 1.0f};
    std::array<float, 3> directionalLight{-1.0f, -1.0f, 0.0f};
    std::array<float, 4> colour{1.0f, 1.0f, 1.0f, 1.0f};
    EffectProgram program;
    std::array<bool, kParameterNames.size()> parameterHandles{};
    bool glowTechnique = false;
    bool chosenTechnique = false;
    std::vector<std::string> candidates{kGlowTechnique};
    std::size_t techniqueIndex = 0;
};

// The glow around the eye's lens.
class GlowManager : public GlowEffect {
public:
    // Loads "Glow" ("GlowManager technique failed" with the reason when it fails).
    void Load();
};

// The gold of the eye's other parts.
class Goldmanager : public GlowEffect {
public:
    // Loads "Gold" ("Goldmanager technique failed" with the reason when it fails).
    void Load();
};
