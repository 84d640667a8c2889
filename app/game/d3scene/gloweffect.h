#pragma once
// GlowEffect: the holder of one of the characters' eye effects, the program "Glow" or "Gold"
// from the effects folder, with the handles of the glow program's parameters (a handle is
// whether the loaded program declares the name) and the technique chosen from the candidates.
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

    GlowEffect() = default;

    void SetDevice(plat::gl::Device* value) { device = value; }
    void LoadGlow();
    void LoadGold();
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

private:
    void Load(const char* name, const char* failureText);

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
