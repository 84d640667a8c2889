// The capability report: the bump-mapping lines, the WHQL date, the shader versions and the
// adapter report of a window that never set its adapter.
#include "app/game/direct3d/devicecaps.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Copies the report into std::string, keeping its order, so the tests can compare by content and
// by position.
std::vector<std::string> Texts(const std::vector<SString>& lines) {
    std::vector<std::string> texts;
    for (const SString& line : lines)
        texts.push_back(line.GetStr());
    return texts;
}

// Matches a whole line exactly: other padding, or a trailing "\r\n" on one side alone, makes it a
// different line.
bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(DeviceCaps, WithoutBumpMappingOneNoLineWithItsLineEndAndNoLuminanceLine) {
    plat::gl::DeviceCapsRecord record;
    record.textureOpCaps = 0x400000; // the luminance bit alone
    std::vector<SString> lines;
    DeviceCaps(record).ReportCapabilities(lines);
    const auto texts = Texts(lines);
    EXPECT_TRUE(Has(texts, "BumpMapping          : No\r\n"));
    EXPECT_FALSE(Has(texts, "BumpMapping Illum.   : Yes"));
    // 0x600000 is 0x200000, the bump-mapping bit, plus the 0x400000 from before, so both lines now
    // have to say Yes.
    record.textureOpCaps = 0x600000;
    // Empties the list so that lines of the first report can't satisfy the checks on the second.
    lines.clear();
    DeviceCaps(record).ReportCapabilities(lines);
    const auto both = Texts(lines);
    const auto bump = std::find(both.begin(), both.end(), "BumpMapping          : Yes");
    // Stops the test here if the line is missing, because the next check reads the element after
    // it.
    ASSERT_NE(bump, both.end());
    EXPECT_EQ(*(bump + 1), "BumpMapping Illum.   : Yes");
}

TEST(DeviceCaps, ShaderVersionsShowTheirTwoVersionBytes) {
    plat::gl::DeviceCapsRecord record;
    // The low word holds the version, major byte first: 0x0200 reads as 2.0, and 0x0101 below as
    // 1.1. The high word marks the kind of shader, 0xFFFF for pixel and 0xFFFE for vertex.
    record.pixelShaderVersion = 0xFFFF0200;
    record.vertexShaderVersion = 0xFFFE0101;
    std::vector<SString> lines;
    DeviceCaps caps(record);
    caps.ReportCapabilities(lines);
    const auto texts = Texts(lines);
    EXPECT_TRUE(Has(texts, "PixelShader Version  : 2.0"));
    EXPECT_TRUE(Has(texts, "VertexShader Version : 1.1"));
    // A version equal to the device's own is accepted; 3.0 on a 2.0 device is not.
    EXPECT_TRUE(caps.HasPixelShaderVersion(0xFFFF0200));
    EXPECT_FALSE(caps.HasPixelShaderVersion(0xFFFF0300));
}

TEST(DeviceCaps, TheAdapterReportNeedsAnAdapterAndSpellsTheDriverDate) {
    DeviceCaps caps(plat::gl::DeviceCapsRecord{});
    std::vector<SString> lines;
    caps.ReportAdapter(lines);
    EXPECT_TRUE(lines.empty()) << "no adapter set: nothing";
    AdapterInfo adapter;
    adapter.description = "llvmpipe";
    adapter.driverName = "Mesa";
    // Four 16-bit parts, highest first: 1 is shown as the product and 4 as the build.
    adapter.identifier.driverVersion = 0x0001000200030004ull;
    // Year in the high word, then month and day in a byte each: 2005, 2 and 15 pack to 0x07D5020F.
    adapter.identifier.whqlLevel = (2005u << 16) | (2u << 8) | 15u;
    caps.SetAdapter(&adapter);
    caps.ReportAdapter(lines);
    const auto texts = Texts(lines);
    EXPECT_EQ(texts.at(0), "Adapter:");
    EXPECT_EQ(texts.at(1), "llvmpipe");
    EXPECT_EQ(texts.at(3), "Driver     : Mesa");
    EXPECT_EQ(texts.at(4), "Product    : 1");
    EXPECT_EQ(texts.at(7), "Build      : 4");
    EXPECT_TRUE(Has(texts, "WHQLLevel day  : 15"));
    EXPECT_TRUE(Has(texts, "WHQLLevel month : 2"));
    EXPECT_TRUE(Has(texts, "WHQLLevel year  : 2005"));
    EXPECT_EQ(texts.back(), "GUID       : {00000000-0000-0000-0000-000000000000}");
}

} // namespace
