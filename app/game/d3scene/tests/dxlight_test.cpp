// The light and its text form, and the glow effect holder's handles for its two programs.
#include "app/game/d3scene/dxlight.h"
#include "app/game/d3scene/gloweffect.h"
#include "app/game/d3scene/tests/scenefixture.h"

#include <fstream>

namespace {

// Opened as binary so that the carriage return stays on each line: the bytes "0\r\n" come back as
// "0\r". A missing file gives an empty list, which the size check in the caller then reports.
std::vector<std::string> Lines(const std::filesystem::path& path) {
    std::vector<std::string> lines;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

class DXLightTest : public SceneTest {
protected:
    // Writes the light into a new text file; answers its path.
    std::filesystem::path Write(const DXLight& light, const char* name) {
        // The name is taken inside the test's own folder, so two lights written in one test need
        // two names, as "light.txt" and "again.txt" below.
        const std::filesystem::path path = folder / name;
        RZFileStream stream;
        EXPECT_EQ(stream.Open(SString(path.string().c_str()), RZFileStream::ModeCreate), 0);
        light.WriteText(stream);
        // Closed before the path goes back, because the callers open the same file again at once.
        stream.Close();
        return path;
    }
    // Answers ReadText's result: 0 when all the values were there, something else when the text
    // ends early. A failed open is recorded as a test failure but does not stop the read.
    int Read(DXLight& light, const std::filesystem::path& path) {
        RZFileStream stream;
        EXPECT_EQ(stream.Open(SString(path.string().c_str()), RZFileStream::ModeRead), 0);
        return light.ReadText(stream);
    }
};

TEST_F(DXLightTest, ATypeZeroLightRoundTripsItsLinesAndOnlyDisablesItsSlot) {
    DXLight light;
    light.GetLight().diffuse = {0.5f, 0.25f, 1, 1};
    light.GetLight().position = {-20, 10, 0};
    // Three decimals on purpose: the text keeps two, so 123.456 is written as 123.46.
    light.GetLight().phi = 123.456f;
    const auto written = Write(light, "light.txt");
    const auto lines = Lines(written);
    ASSERT_EQ(lines.size(), 26u);
    EXPECT_EQ(lines[0], "0\r");
    EXPECT_EQ(lines[1], "0.50\r");
    EXPECT_EQ(lines[13], "-20.00\r");
    EXPECT_EQ(lines[25], "123.46\r");
    DXLight back;
    EXPECT_EQ(Read(back, written), 0);
    // The texts are compared, not the lights: the light read back holds 123.46 where the first one
    // holds 123.456, but both print alike.
    EXPECT_EQ(Lines(Write(back, "again.txt")), lines);
    log->Clear();
    back.Apply(3, device.get());
    // Slot 3 is switched off and no SetLight comes before it, since type 0 is no light to send.
    EXPECT_EQ(log->Text(), "LightEnable 3 0\n");
}

TEST_F(DXLightTest, APointLightWithoutAttenuationGetsLinearOneKeptInTheLight) {
    DXLight light;
    light.GetLight().type = 1;
    light.Apply(0, device.get());
    // The log shows slot, type and the three attenuations: with all three zero, the linear one is
    // sent as 1. SetLight comes before the slot is enabled.
    EXPECT_EQ(log->Text(), "SetLight 0 1 0 1 0\nLightEnable 0 1\n");
    // The 1 is also stored in the light itself, so a light saved after Apply differs from one
    // saved before it.
    EXPECT_EQ(Lines(Write(light, "point.txt"))[22], "1.00\r");
}

// A light that has any one of its three attenuations keeps all three as they are.
TEST_F(DXLightTest, ALightWithAnyAttenuationKeepsItsOwn) {
    struct Case {
        float constant, linear, quadratic;
        const char* log;
    };
    // In each row one attenuation is set and the other two are zero, so a rule that looked at just
    // one or two of them would fail a row.
    for (const Case& c : {Case{1, 0, 0, "SetLight 0 1 1 0 0\nLightEnable 0 1\n"},
                          Case{0, 2, 0, "SetLight 0 1 0 2 0\nLightEnable 0 1\n"},
                          Case{0, 0, 3, "SetLight 0 1 0 0 3\nLightEnable 0 1\n"}}) {
        DXLight light;
        light.GetLight().type = 1;
        light.GetLight().attenuation0 = c.constant;
        light.GetLight().attenuation1 = c.linear;
        light.GetLight().attenuation2 = c.quadratic;
        log->Clear();
        light.Apply(0, device.get());
        EXPECT_EQ(log->Text(), c.log);
    }
}

TEST_F(DXLightTest, TenLinesFillTheTypeAndNineColoursOnly) {
    DXLight light;
    // Range and the second ambient number are set beforehand to values the text does not hold, to
    // show that a short read leaves them alone.
    light.GetLight().range = 7;
    light.GetLight().ambient[1] = 0.5f;
    // The 2 is the type, 0.1 to 0.4 go to diffuse, 0.5 to 0.8 to specular and 0.9 to the first
    // ambient number. The read then fails on the missing eleventh line, yet what it has read stays
    // in the light.
    meshfixtures::WriteText(folder / "ten.txt",
                            "2\r\n0.1\r\n0.2\r\n0.3\r\n0.4\r\n0.5\r\n0.6\r\n0.7\r\n0.8\r\n0.9\r\n");
    EXPECT_NE(Read(light, folder / "ten.txt"), 0);
    const plat::gl::Light& l = light.GetLight();
    EXPECT_EQ(l.type, 2u);
    EXPECT_FLOAT_EQ(l.diffuse[0], 0.1f);
    EXPECT_FLOAT_EQ(l.specular[3], 0.8f);
    EXPECT_FLOAT_EQ(l.ambient[0], 0.9f);
    EXPECT_FLOAT_EQ(l.ambient[1], 0.5f) << "the eleventh value stays";
    EXPECT_FLOAT_EQ(l.range, 7);
}

TEST_F(DXLightTest, AssignCopiesTheLight) {
    DXLight a, b;
    a.GetLight().type = 3;
    a.GetLight().direction = {0, -1, 0};
    b.Assign(a);
    EXPECT_EQ(b.GetLight(), a.GetLight());
    // Assigning a light to itself must leave it unchanged.
    b.Assign(b);
    EXPECT_EQ(b.GetLight(), a.GetLight());
}

class GlowEffectTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        SetEffectFolder(std::filesystem::path(ARDENIX_SOURCE_DIR) / "app/game/d3scene/effects");
    }
    // Undoes SetUp in reverse: the effect folder is emptied before the base fixture goes.
    void TearDown() override {
        SetEffectFolder({});
        SceneTest::TearDown();
    }
};

TEST_F(GlowEffectTest, TheGlowProgramHasEveryHandleAndItsTechnique) {
    GlowManager glow;
    glow.SetDevice(device.get());
    glow.Load();
    ASSERT_NE(glow.GetEffect(), nullptr);
    // Load builds the program and FetchHandles looks the names up in it, so the order is device,
    // Load, FetchHandles.
    glow.FetchHandles();
    for (std::size_t k = 0; k < GlowManager::kParameterNames.size(); ++k)
        EXPECT_TRUE(glow.HasParameterHandle(k)) << GlowManager::kParameterNames[k];
    EXPECT_TRUE(glow.HasGlowTechnique());
    EXPECT_TRUE(glow.HasChosenTechnique());
    EXPECT_EQ(glow.GetTechniqueIndex(), 0u);
    glow.Release();
    EXPECT_EQ(glow.GetEffect(), nullptr);
}

TEST_F(GlowEffectTest, TheGoldProgramFindsNoGlowName) {
    Goldmanager gold;
    gold.SetDevice(device.get());
    gold.Load();
    ASSERT_NE(gold.GetEffect(), nullptr);
    gold.FetchHandles();
    // The gold holder looks up the same glow names, and its program has none of them. The
    // technique index still reads 0, so the index alone does not tell whether a technique was
    // found.
    for (std::size_t k = 0; k < GlowManager::kParameterNames.size(); ++k)
        EXPECT_FALSE(gold.HasParameterHandle(k)) << GlowManager::kParameterNames[k];
    EXPECT_FALSE(gold.HasGlowTechnique());
    EXPECT_EQ(gold.GetTechniqueIndex(), 0u);
}

TEST_F(GlowEffectTest, AMissingProgramShowsItsFailureText) {
    // The test's own folder holds no effect program, so Load has nothing to read.
    SetEffectFolder(folder);
    Goldmanager gold;
    gold.SetDevice(device.get());
    gold.Load();
    EXPECT_EQ(gold.GetEffect(), nullptr);
    ASSERT_EQ(ui.boxes.size(), 1u);
    // A search with rfind from position 0 that answers 0 means "starts with"; the rest of the text
    // is left open.
    EXPECT_EQ(ui.boxes[0].text.rfind("Goldmanager technique failedcannot read", 0), 0u)
        << ui.boxes[0].text;
}

TEST_F(GlowEffectTest, EachHolderNamesItselfWhenItsProgramIsMissing) {
    SetEffectFolder(folder);
    GlowManager glow;
    glow.SetDevice(device.get());
    glow.Load();
    EXPECT_EQ(glow.GetEffect(), nullptr);
    // Called without a program on purpose: it must return quietly, and the single box counted
    // below shows that it adds no second message.
    glow.FetchHandles();
    EXPECT_FALSE(glow.HasChosenTechnique()) << "no program: no handles";
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text.rfind("GlowManager technique failedcannot read", 0), 0u)
        << ui.boxes[0].text;
}

} // namespace
