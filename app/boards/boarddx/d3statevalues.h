#pragma once
// The device-state values the board frame and its designs set beyond those the device
// interface names: render states, blend factors and texture-stage arguments and operations,
// with the numbers of the device model the drawing code follows.
#include <cstdint>

namespace d3state {

// Render states.
constexpr std::uint32_t kShadeMode = 9;
constexpr std::uint32_t kDitherEnable = 26;
constexpr std::uint32_t kSpecularEnable = 29;
constexpr std::uint32_t kLighting = 137;
constexpr std::uint32_t kAmbient = 139;
constexpr std::uint32_t kColorVertex = 141;
constexpr std::uint32_t kDiffuseMaterialSource = 145;
constexpr std::uint32_t kAmbientMaterialSource = 147;
// Shading, culling and material-source values.
constexpr std::uint32_t kShadeFlat = 1;
constexpr std::uint32_t kCullNone = 1;
constexpr std::uint32_t kCullCounterClockwise = 3;
constexpr std::uint32_t kMaterialFromColour1 = 1;

// Blend factors.
constexpr std::uint32_t kBlendZero = 1;
constexpr std::uint32_t kBlendOne = 2;
constexpr std::uint32_t kBlendSrcColor = 3;
constexpr std::uint32_t kBlendSrcAlpha = 5;
constexpr std::uint32_t kBlendInvSrcAlpha = 6;
constexpr std::uint32_t kBlendDestColor = 9;

// Texture-stage arguments and operations.
constexpr std::uint32_t kArgDiffuse = 0;
constexpr std::uint32_t kArgCurrent = 1;
constexpr std::uint32_t kArgTexture = 2;
constexpr std::uint32_t kOpDisable = 1;
constexpr std::uint32_t kOpSelectArg1 = 2;
constexpr std::uint32_t kOpModulate = 4;
constexpr std::uint32_t kOpBumpEnvMap = 22;
constexpr std::uint32_t kOpBumpEnvMapLuminance = 23;

// Vertex formats: positions alone; positions with a diffuse colour; positions, normals and one
// texture pair; the same with a diffuse colour.
constexpr std::uint32_t kFormatPosition = 0x002;
constexpr std::uint32_t kFormatColoured = 66;
constexpr std::uint32_t kFormatLit = 274;
constexpr std::uint32_t kFormatLitColoured = 338;

} // namespace d3state
