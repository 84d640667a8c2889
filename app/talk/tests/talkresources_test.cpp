// The program's own talk data under resources/: every file reads without a report, and the
// numbers the program asks for have their wording.
#include "app/core/texts/messagecatalog.h"
#include "app/talk/chatparser.h"
#include "app/talk/ecosoundtable.h"
#include "app/talk/soundparser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// The source folder is a macro that the build must define. kSymbols is built from this constant,
// so the two must stay in this order.
const std::string kResources = std::string(ARDENIX_SOURCE_DIR) + "/resources";
const std::string kSymbols = kResources + "/Chatter/ChatDefs.inc";

std::string Channel(const char* name) {
    return kResources + "/Chatter/English/" + name + ".strings";
}

TEST(TalkResourcesTest, EveryChannelReadsWholeAndTheSymbolsEndAt885) {
    ChatParser general;
    ASSERT_TRUE(general.Load(kSymbols, Channel("general"), false));
    // Symbols count from 0, so 886 of them end at 885. The table is asked of the class and not of
    // a store, after the load above.
    EXPECT_EQ(ChatParser::GetSymbols()->Count(), 886u);
    for (const char* name : {"coach", "game", "analysis"}) {
        ChatParser store;
        ASSERT_TRUE(store.Load(kSymbols, Channel(name), false)) << name;
        // The first report is read only when the check fails, since the streamed part is not
        // evaluated on success; indexing the empty list is therefore never reached.
        EXPECT_TRUE(store.GetReports().empty()) << name << ": " << store.GetReports()[0];
    }
    EXPECT_TRUE(general.GetReports().empty());
    EXPECT_EQ(general.GetAuthor(), "Ardenix");
    // Sides, pieces in every form, piece moves and the forms of address.
    for (int symbol = 147; symbol <= 156; ++symbol)
        EXPECT_NE(general.FindEntry(symbol), nullptr) << symbol;
    for (int symbol = 271; symbol <= 884; ++symbol)
        EXPECT_NE(general.FindEntry(symbol), nullptr) << symbol;
}

TEST(TalkResourcesTest, TheTalkFilesAreScrambledAndReadWhole) {
    ChatParser keepsSymbols;
    keepsSymbols.Load(kSymbols, Channel("coach"), false);
    SoundParser sounds(kSymbols, kResources + "/Talk/talk.cht");
    EXPECT_TRUE(sounds.GetReports().empty());
    EXPECT_EQ(sounds.GetSoundFolder(), "TALK");
    std::vector<std::string> paths;
    for (int situation : {0, 36, 37, 94, 95, 97, 131, 132, 133, 134}) {
        ASSERT_TRUE(sounds.FindSound(situation, paths)) << situation;
        // Exactly one path is required before paths[0] is used, and the fatal check protects that
        // access.
        ASSERT_EQ(paths.size(), 1u);
        EXPECT_TRUE(std::filesystem::exists(paths[0])) << paths[0];
    }
    EcoSoundTable eco(kResources + "/Talk/ecosnd.cht");
    // The fatal form stops at the first empty slot and names it, instead of reporting up to 500 of
    // them.
    for (int slot = 0; slot < EcoSoundTable::kSlots; ++slot)
        ASSERT_NE(eco.GetEntry(slot), nullptr) << slot;
    EXPECT_NE(eco.GetSoundFile(EcoSoundTable::CodeSlot("B90")), "");
}

} // namespace
