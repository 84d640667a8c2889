// The character forms of the older single-file format's texts.
#include "app/db/legacy/legacytext.h"

#include <gtest/gtest.h>

namespace {

// One text in both byte forms. Each pair has to be reversible, as the loop converts it there and
// back.
struct TextCase {
    const char* what;
    std::string legacy;
    std::string windows;
};

TEST(LegacyText, ConvertsBothWays) {
    // The sharp s strings are split in two because a hex escape would otherwise take the following
    // e as a further digit.
    const TextCase cases[] = {
        {"plain ASCII stays", "Kasparov, G.", "Kasparov, G."},
        {"u umlaut", "M\x81ller", "M\xFCller"},
        {"e acute", "Ren\x82", "Ren\xE9"},
        {"sharp s",
         "Stra\xE1"
         "e",
         "Stra\xDF"
         "e"},
        {"A umlaut", "\x8E", "\xC4"},
    };
    for (const TextCase& c : cases) {
        std::string text = c.legacy;
        // Both converters rewrite the string in place, so the second starts from the first one's
        // result: 0x81 becomes 0xFC, then 0x81 again.
        ConvertLegacyText(text);
        EXPECT_EQ(text, c.windows) << c.what;
        ConvertToLegacyText(text);
        EXPECT_EQ(text, c.legacy) << c.what;
    }
}

TEST(LegacyText, NoCounterpartBecomesABlank) {
    std::string box = "a\xC4z"; // a box-drawing line in the DOS set
    ConvertLegacyText(box);
    EXPECT_EQ(box, "a z");
    std::string euro = "\x80"; // the euro sign has no DOS counterpart
    ConvertToLegacyText(euro);
    EXPECT_EQ(euro, " ");
}

TEST(LegacyText, ByteFourIsZWithCaronAndTheTextEndsAtZero) {
    // The byte 0x81 behind the zero stays as it is, though before the zero it would become 0xFC.
    std::string text = std::string("Ma\x04") + '\0' + "\x81";
    ConvertLegacyText(text);
    EXPECT_EQ(text, std::string("Ma\x9E") + '\0' + "\x81");
}

TEST(LegacyText, OldestFormPutsAccentsOnControlCodes) {
    std::string text = "M\x01ller !~";
    ConvertOldestLegacyText(text);
    EXPECT_EQ(text, "M\xFCller !~");
}

} // namespace
