// The chat's lists of names read from a store that holds them only in the older text file of
// its path: the section's names are read; with neither file, or a text file without the
// section, the list keeps what it had.
#include "app/core/data/stringlist.h"
#include "app/online/chat/chatassistant.h"
#include "app/settings/rzconfig.h"
#include "app/settings/tests/settingstesthelpers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

TEST(ChatNamesFile, TheOlderTextFileAnswersWhileTheBinaryFileHasNoGroup) {
    const struct {
        const char* name;
        const char* text; // the older text file, or null for none
        std::vector<std::string> names;
    } cases[] = {
        {"Section",
         "[ChatNoFilter_tester]\nCnt=2\nVal0=Anna\nVal1=Boris\n",
         {"Kept", "Anna", "Boris"}},
        {"OtherSection", "[ChatNoFilter_other]\nCnt=1\nVal0=Anna\n", {"Kept"}},
        {"NoFile", nullptr, {"Kept"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        settingstest::ScratchFolder folder;
        if (c.text)
            settingstest::WriteWhole(folder / "NoChatFilter.ini",
                                     settingstest::Bytes(c.text, c.text + std::strlen(c.text)));
        RZConfig config(folder.Entry("NoChatFilter.ini"));
        StringList names;
        names.Append(new SString("Kept"));
        ChatAssistant::ReadNames(config, SString("ChatNoFilter_tester"), names);
        std::vector<std::string> read;
        for (int k = 0; k < names.GetCount(); ++k)
            read.emplace_back(names[k]->GetStr());
        EXPECT_EQ(read, c.names);
    }
}

} // namespace
