/*
 * Fills an options record from the values of one job and leaves the rest to the defaults in the
 * struct.
 */
#include "app/matches/htmlgeneratoroptions.h"

// The base name also starts as the override, so the effective name is the same until
// SetGameFileName changes it.
HtmlGeneratorOptions::HtmlGeneratorOptions(bool switch1, bool switch2, bool switch3,
                                           const SString& outputFolder, const SString& gameFileBase,
                                           std::int16_t number, const SString& text2, bool switch4,
                                           bool switch5, bool switch6, bool switch7)
    : switches{switch1, switch2, switch3}, outputFolder(outputFolder), number(number),
      text2(text2), moreSwitches{switch4, switch5},
      gameFileBase(gameFileBase), lastSwitches{switch6, switch7}, gameFileOverride(gameFileBase) {}
