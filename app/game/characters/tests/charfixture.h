#pragma once
// The characters' test fixture: the 3-D base's recording device and feedback, and a chess
// character loaded from the synthetic humanoid the build writes ("3d/Character/Mia").
#include "app/game/characters/d3charchess.h"
#include "app/game/characters/d3charqueue.h"
#include "app/game/characters/d3commandprocessor.h"
#include "app/game/direct3d/tests/direct3dfixture.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

inline std::filesystem::path CharacterFolder(const std::string& name) {
    return std::filesystem::path(ARDENIX_BUILD_DIR) / "3d" / "Character" / name;
}

template <typename Character = D3CharChess> class CharacterTest : public Direct3DTest {
protected:
    void SetUp() override {
        Direct3DTest::SetUp();
        MakeDevice(MakeRuntime());
    }
    void TearDown() override {
        character.reset();
        Direct3DTest::TearDown();
    }

    // The humanoid of the name, loaded, its queue accepting, square size 1.
    Character& Load(const std::string& name = "Mia") {
        character = std::make_unique<Character>(SString(name.c_str()));
        character->SetFolder(CharacterFolder(name));
        EXPECT_EQ(character->InitDeviceObjects(device.get(), SString("Textures")), 0);
        EXPECT_NE(character->GetRootFrame(), nullptr);
        character->SetSquareSize(1.0, 1.0);
        return *character;
    }

    D3CharQueue& Queue() { return *character->GetQueue(); }
    D3CommandProcessor& Processor() { return *character->GetProcessor(); }
    D3FrameEx& Root() { return *character->GetRootFrame(); }

    // The texts of the pending commands, oldest first.
    std::vector<std::string> PendingTexts() {
        std::vector<std::string> texts;
        for (const D3CharCommands& command : Queue().Pending())
            texts.emplace_back(command.ToText().GetStr());
        return texts;
    }

    // The messages the error boxes showed.
    std::vector<std::string> Errors() const {
        std::vector<std::string> texts;
        for (const auto& box : ui.boxes)
            texts.push_back(box.text);
        return texts;
    }

    std::unique_ptr<Character> character;
};
