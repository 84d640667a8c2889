/*
 * Turns the stored capability record and the selected adapter's data into lines of text, appended
 * to a list the caller owns. Small helpers format one value each: a number, a Yes or No, a
 * two-part version or a GUID. The two reports are independent and can run in either order. The
 * capability report asks the class's own Has and Can methods for its Yes or No lines, so the text
 * agrees with the answers the scene code gets.
 */
#include "app/game/direct3d/devicecaps.h"

#include <cstdio>
#include <string>

namespace {

// The two overloads differ only in the value's type. A 32-bit argument would convert equally well
// to either and be ambiguous, which is why callers widen such values to std::uint64_t first.
SString Line(const char* label, std::uint64_t value) {
    return SString((std::string(label) + std::to_string(value)).c_str());
}

SString Line(const char* label, bool value) {
    return SString((std::string(label) + (value ? "Yes" : "No")).c_str());
}

// Shows bits 8 to 15 as the major number and bits 0 to 7 as the minor one, both in decimal: 0x0300
// gives "3.0". Higher bits of the word are dropped.
SString Version(const char* label, std::uint32_t word) {
    return SString((std::string(label) + std::to_string((word >> 8) & 0xFF) + "." +
                    std::to_string(word & 0xFF))
                       .c_str());
}

std::string GuidText(const std::array<std::uint8_t, 16>& bytes) {
    // Data1 to Data3 are little-endian words; Data4 is eight bytes in order.
    char text[40];
    // The first three groups are printed with their bytes reversed, so leading bytes 78 56 34 12
    // read 12345678. The text takes 38 characters plus the terminator, which fits the 40-byte
    // buffer.
    std::snprintf(
        text, sizeof text, "{%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
        bytes[3], bytes[2], bytes[1], bytes[0], bytes[5], bytes[4], bytes[7], bytes[6], bytes[8],
        bytes[9], bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    return text;
}

} // namespace

void DeviceCaps::ReportAdapter(std::vector<SString>& lines) const {
    if (!adapter)
        return;
    const plat::gl::AdapterIdentifier& id = adapter->identifier;
    lines.push_back(SString("Adapter:"));
    lines.push_back(SString(adapter->description.c_str()));
    lines.push_back(SString(""));
    lines.push_back(SString(("Driver     : " + adapter->driverName).c_str()));
    // The 64-bit version holds four 16-bit parts, highest first: 0x0006000E000A1234 is reported as
    // product 6, version 14, subversion 10 and build 4660.
    const std::uint64_t version = id.driverVersion;
    lines.push_back(Line("Product    : ", (version >> 48) & 0xFFFF));
    lines.push_back(Line("Version    : ", (version >> 32) & 0xFFFF));
    lines.push_back(Line("SubVersion : ", (version >> 16) & 0xFFFF));
    lines.push_back(Line("Build      : ", version & 0xFFFF));
    lines.push_back(Line("VendorId   : ", std::uint64_t(id.vendorId)));
    lines.push_back(Line("DeviceId   : ", std::uint64_t(id.deviceId)));
    lines.push_back(Line("SubSysId   : ", std::uint64_t(id.subSysId)));
    lines.push_back(Line("Revision   : ", std::uint64_t(id.revision)));
    // Levels 0 and 1 are plain states; a larger value is a packed date with the day in the low
    // byte, the month in the next and the year above. 0x07D10A05 gives day 5, month 10, year 2001.
    if (id.whqlLevel == 0) {
        lines.push_back(SString("WHQLLevel  : not signed"));
    } else if (id.whqlLevel == 1) {
        lines.push_back(SString("WHQLLevel  : signed"));
    } else {
        lines.push_back(Line("WHQLLevel day  : ", std::uint64_t(id.whqlLevel & 0xFF)));
        lines.push_back(Line("WHQLLevel month : ", std::uint64_t((id.whqlLevel >> 8) & 0xFF)));
        lines.push_back(Line("WHQLLevel year  : ", std::uint64_t(id.whqlLevel >> 16)));
    }
    lines.push_back(SString(("GUID       : " + GuidText(id.deviceIdentifier)).c_str()));
}

// Needs no adapter, as it reads only the record copied at construction. Limits are printed as
// numbers and abilities as Yes or No.
void DeviceCaps::ReportCapabilities(std::vector<SString>& lines) const {
    lines.push_back(Line("MaxSimultaneousText. : ", std::uint64_t(caps.maxSimultaneousTextures)));
    lines.push_back(Line("MaxBlendStages       : ", std::uint64_t(caps.maxTextureBlendStages)));
    lines.push_back(Line("MaxPrimitiveCount    : ", std::uint64_t(caps.maxPrimitiveCount)));
    lines.push_back(Line("MaxActiveLights      : ", std::uint64_t(caps.maxActiveLights)));
    lines.push_back(Line("MaxTextureWidth      : ", std::uint64_t(caps.maxTextureWidth)));
    lines.push_back(Line("MaxTextureHeight     : ", std::uint64_t(caps.maxTextureHeight)));
    lines.push_back(Line("MaxUserClipPlanes    : ", std::uint64_t(caps.maxUserClipPlanes)));
    lines.push_back(Line("FullScreenGamma      : ", HasFullScreenGamma()));
    lines.push_back(Line("GammaCalibration     : ", CanCalibrateGamma()));
    lines.push_back(Line("HWTransformAndLight  : ", HasHardwareTransformAndLight()));
    lines.push_back(Line("HWRasterization      : ", HasHardwareRasterization()));
    lines.push_back(Line("CubeTextures         : ", HasCubeTextures()));
    lines.push_back(Line("StencilIncrement     : ", HasStencilIncrement()));
    lines.push_back(Line("StencilDecrement     : ", HasStencilDecrement()));
    lines.push_back(Line("StencilKeep          : ", HasStencilKeep()));
    lines.push_back(Line("AlphaInTextures      : ", HasAlphaInTextures()));
    lines.push_back(Line("Directional lights   : ", HasDirectionalLights()));
    lines.push_back(Line("Positional  lights   : ", HasPositionalLights()));
    lines.push_back(Line("AnisotropicFilter    : ", HasAnisotropicFilter()));
    lines.push_back(Line("NonSquareTextures    : ", HasNonSquareTextures()));
    lines.push_back(Line("ScissorTest          : ", HasScissorTest()));
    // The luminance line depends on the basic ability and appears only when both are present, so
    // its absence stands for a No.
    if (HasBumpEnvMap()) {
        lines.push_back(SString("BumpMapping          : Yes"));
        if (HasBumpEnvMapLuminance())
            lines.push_back(SString("BumpMapping Illum.   : Yes"));
    } else {
        lines.push_back(SString("BumpMapping          : No\r\n"));
    }
    lines.push_back(Line("MaxVertexBlendMatrics: ", std::uint64_t(caps.maxVertexBlendMatrices)));
    lines.push_back(Line("MaxVertexBlendMatrIdx: ", std::uint64_t(caps.maxVertexBlendMatrixIndex)));
    lines.push_back(Line("StencilTwoSides      : ", HasTwoSidedStencil()));
    lines.push_back(Line("Max streams          : ", std::uint64_t(caps.maxStreams)));
    lines.push_back(Line("Max streams stride   : ", std::uint64_t(caps.maxStreamStride)));
    // The shader versions are packed words, so they go through Version; Line would print them as
    // one large decimal number.
    lines.push_back(Version("VertexShader Version : ", caps.vertexShaderVersion));
    lines.push_back(Version("PixelShader Version  : ", caps.pixelShaderVersion));
    lines.push_back(Line("NPatches support     : ", HasNPatches()));
    lines.push_back(Line("Displacement Mapping : ", HasDisplacementMapping()));
}
