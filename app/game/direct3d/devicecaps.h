/*
 * Each question is answered from the stored record by testing a bit mask or comparing a limit, so
 * nothing here calls the device once the object is built. The adapter is separate, optional state
 * that only ReportAdapter reads. It has to be set before that report, while the questions and the
 * capability report work without it.
 */
#pragma once
// DeviceCaps: a copy of the capability record of the device a 3-D window uses, the questions
// the scene code asks of it before it chooses a rendering path, and the two plain-text
// reports (the adapter and its driver, the capabilities) of the system-information dialog.
#include "app/game/direct3d/deviceenumeration.h"
#include "framework/base/sstring.h"

#include <vector>

class DeviceCaps {
public:
    // The record is copied, so later changes to the caller's record are not seen here; a new
    // device needs a new object.
    explicit DeviceCaps(const plat::gl::DeviceCapsRecord& caps) : caps(caps) {}

    // The adapter is kept as a pointer and not owned, so it must stay alive until the last
    // ReportAdapter call. Its texts are read at report time, not here; null turns the report off.
    void SetAdapter(const AdapterInfo* value) { adapter = value; }
    const plat::gl::DeviceCapsRecord& GetCaps() const { return caps; }

    // The limit is inclusive: with a maximum of 6, asking for 6 succeeds and 7 fails. Asking for 0
    // is true on any device.
    bool HasUserClipPlanes(std::uint32_t n) const { return caps.maxUserClipPlanes >= n; }
    bool HasBumpEnvMap() const { return caps.textureOpCaps & 0x200000; }
    bool HasBumpEnvMapLuminance() const { return caps.textureOpCaps & 0x400000; }
    bool HasSimultaneousTextures(std::uint32_t n) const {
        return caps.maxSimultaneousTextures >= n;
    }
    bool HasAnisotropicFilter() const {
        // Both filter bits have to be set; a device with just one of them counts as having no
        // anisotropic filter.
        return (caps.textureFilterCaps & 0x4000000) && (caps.textureFilterCaps & 0x400);
    }
    bool HasTwoSidedStencil() const { return caps.stencilCaps & 0x100; }
    bool HasStencilDecrement() const { return caps.stencilCaps & 0x80; }
    bool HasStencilIncrement() const { return caps.stencilCaps & 0x40; }
    bool HasStencilKeep() const { return caps.stencilCaps & 0x1; }
    // The whole word is compared, including the high bits the report leaves out, so v must be
    // packed the same way as the record's version.
    bool HasVertexShaderVersion(std::uint32_t v) const { return caps.vertexShaderVersion >= v; }
    bool HasPixelShaderVersion(std::uint32_t v) const { return caps.pixelShaderVersion >= v; }
    bool HasAddSmooth() const { return caps.textureOpCaps & 0x400; }
    bool HasAlphaInTextures() const { return caps.textureCaps & 0x4; }
    bool HasCubeTextures() const { return caps.textureCaps & 0x800; }
    // This test is inverted: the bit marks a restriction to square textures, so the ability is
    // there when the bit is clear.
    bool HasNonSquareTextures() const { return !(caps.textureCaps & 0x20); }
    bool HasDirectionalLights() const { return caps.vertexProcessingCaps & 0x8; }
    bool HasPositionalLights() const { return caps.vertexProcessingCaps & 0x10; }
    bool HasSrcBlendOne() const { return caps.srcBlendCaps & 0x2; }
    bool HasDestBlendSrcColor() const { return caps.destBlendCaps & 0x4; }
    bool HasScissorTest() const { return caps.rasterCaps & 0x1000000; }
    bool HasHardwareTransformAndLight() const { return caps.devCaps & 0x10000; }
    bool HasHardwareRasterization() const { return caps.devCaps & 0x80000; }
    bool CanCalibrateGamma() const { return caps.caps2 & 0x100000; }
    bool HasFullScreenGamma() const { return caps.caps2 & 0x20000; }
    bool HasNPatches() const { return caps.devCaps & 0x1000000; }
    bool HasDisplacementMapping() const { return caps.devCaps2 & 0x2; }
    std::uint32_t MaxStreams() const { return caps.maxStreams; }
    std::uint32_t MaxStreamStride() const { return caps.maxStreamStride; }
    std::uint32_t MaxVertexBlendMatrices() const { return caps.maxVertexBlendMatrices; }
    std::uint32_t MaxVertexBlendMatrixIndex() const { return caps.maxVertexBlendMatrixIndex; }

    // Appends the adapter lines; nothing while no adapter is set.
    void ReportAdapter(std::vector<SString>& lines) const;
    // Appends the capability lines.
    void ReportCapabilities(std::vector<SString>& lines) const;

private:
    plat::gl::DeviceCapsRecord caps;
    const AdapterInfo* adapter = nullptr;
    SString note;
    std::uint32_t word = 0;
};
