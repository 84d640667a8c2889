// The character loaded from its folder and drawn on llvmpipe through its own frame step and
// drawing, written to screenshots/: standing at rest, and its head with the mouth closed and
// opened by a phoneme of a scripted voice.
#include "app/game/characters/d3char.h"
#include "app/game/characters/tests/llvmpipefixture.h"
#include "app/game/direct3d/dxmath.h"
#include "platform/sound/speech.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>

namespace {

// A character whose mouth bone follows the speech events: opened by the last phoneme's
// opening, closed at word boundaries.
class MouthChar : public D3Char {
public:
    using D3Char::D3Char;
    bool FrameMoveMouth() override {
        if (!HasMouthChanged())
            return false;
        ClearMouthChanged();
        FrameEx::SetRotation(FindBone(SString("Mouth")), 0, -0.4f * GetMouthOpening(), 0);
        return true;
    }
};

class OnePhoneme : public plat::SpeechEventSource {
public:
    OnePhoneme() { plat::SetSpeechEventSource(this); }
    ~OnePhoneme() override { plat::SetSpeechEventSource(nullptr); }
    bool GetEvents(plat::SpeechEvent& event) override {
        if (events.empty())
            return false;
        event = events.front();
        events.pop_front();
        return true;
    }
    std::deque<plat::SpeechEvent> events;
};

class D3CharScreenshotTest : public LlvmpipeTest {
protected:
    void SetUp() override {
        Direct3DTest::SetUp();
        OpenLlvmpipe(kShotWidth, kShotHeight);
        if (HasFatalFailure())
            return;
        character = std::make_unique<MouthChar>(SString("Mia"));
        character->SetFolder(std::filesystem::path(ARDENIX_BUILD_DIR) / "3d" / "Character" / "Mia");
        ASSERT_EQ(character->InitDeviceObjects(gl.get(), SString("Textures")), 0);
        character->UpdateFrames();
    }
    void TearDown() override {
        character.reset();
        CloseLlvmpipe();
        Direct3DTest::TearDown();
    }

    // Looks at the point from the distance, a little from the character's left.
    void Camera(const dxmath::Vector3f& at, float distance) {
        gl->SetTransform(
            plat::gl::kView,
            dxmath::MatrixLookAtLH(
                {at.x + distance * 0.45f, at.y + distance * 0.1f, at.z + distance}, at, {0, 1, 0}));
        gl->SetTransform(plat::gl::kProjection,
                         dxmath::MatrixPerspectiveFovLH(0.75f, float(kShotWidth) / kShotHeight,
                                                        0.1f, distance * 4));
    }

    // Draws the character and writes the picture; answers its pixels.
    std::vector<std::uint32_t> Shoot(const std::string& name) {
        gl->Clear(kShotBackground, 1);
        gl->BeginScene();
        character->Render(dxmath::Matrix::Identity(), 0);
        gl->EndScene();
        EXPECT_EQ(gl->Present(), 0);
        return SavePicture(name);
    }

    static std::size_t Covered(const std::vector<std::uint32_t>& picture) {
        return CoveredPixels(picture, kShotBackground);
    }

    static constexpr std::uint32_t kShotWidth = 360;
    static constexpr std::uint32_t kShotHeight = 480;
    static constexpr std::uint32_t kShotBackground = 0xFF303848;
    std::unique_ptr<MouthChar> character;
};

TEST_F(D3CharScreenshotTest, TheCharacterStandsAtRest) {
    // The whole figure, from the front: its middle lies between the pelvis and the chest.
    const dxmath::Vector3f pelvis =
        character->GetBoneRenderedPosition(character->FindBone(SString("Pelvis")));
    Camera({pelvis.x, pelvis.y, pelvis.z}, 80);
    const std::vector<std::uint32_t> picture = Shoot("character-at-rest");
    EXPECT_GT(Covered(picture), picture.size() / 20);
    ExpectUpright(picture, int(kShotWidth), FigureOf(picture, int(kShotWidth), kShotBackground));
}

TEST_F(D3CharScreenshotTest, APhonemeOpensTheMouth) {
    const dxmath::Vector3f mouth =
        character->GetBoneRenderedPosition(character->FindBone(SString("Mouth")));
    Camera(mouth, 19.0f);
    const std::vector<std::uint32_t> closed = Shoot("character-mouth-closed");
    OnePhoneme voice;
    plat::SpeechEvent phoneme;
    phoneme.id = plat::SpeechEvent::kPhoneme;
    phoneme.phoneme = "a";
    phoneme.mouthOpening = plat::MouthOpeningOfPhoneme("a");
    voice.events.push_back(phoneme);
    character->PollSpeechEvents();
    ASSERT_TRUE(character->IsMouthOpen());
    EXPECT_TRUE(character->FrameMove(0.04));
    const std::vector<std::uint32_t> open = Shoot("character-mouth-open");
    std::size_t differing = 0;
    for (std::size_t i = 0; i < open.size(); ++i)
        differing += open[i] != closed[i];
    EXPECT_GT(differing, open.size() / 100) << "the opened jaw shows";
}

} // namespace
