#pragma once
// The options record that the HTML generator copies when the publisher or the tournament page
// hands it a job: switches, the output folder, the game-file base name, colours, the font and
// the table texts.
#include "framework/base/sstring.h"

#include <array>
#include <cstdint>

// The HTML generator's options.
struct HtmlGeneratorOptions {
    // The options of a job; everything not given takes its default.
    HtmlGeneratorOptions(bool switch1, bool switch2, bool switch3, const SString& outputFolder,
                         const SString& gameFileBase, std::int16_t number, const SString& text2,
                         bool switch4, bool switch5, bool switch6, bool switch7);

    // Replaces the base name that overrides the game-file base name.
    void SetGameFileName(const SString& name) { gameFileOverride = name; }
    // The game-file base name the generator uses: the override, or the base name when the
    // override is empty.
    SString GetEffectiveGameFileName() const {
        return gameFileOverride.Len() > 0 ? gameFileOverride : gameFileBase;
    }

    bool switches[3];
    SString outputFolder;
    std::int16_t number;
    SString text2;
    bool moreSwitches[2];
    SString text3;
    std::int32_t number2 = 1;
    SString gameFileBase;
    bool lastSwitches[2];
    std::array<SString, 3> colours{SString("#FFFFFF"), SString("#FFFFFF"), SString()};
    SString fontName{"Times New Roman"};
    std::int32_t fontSize = 12;
    std::array<std::int32_t, 3> numbers{1, 0, 1};
    std::array<std::array<SString, 10>, 4> tableTexts;
    const void* extra = nullptr;
    std::uint8_t bytes[2] = {0, 0};
    std::int32_t number3 = 3;
    SString gameFileOverride;
    std::array<bool, 5> flags{true, false, true, false, true};
    std::int32_t number4 = 10;
};
