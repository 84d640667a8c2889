#pragma once
// The whole values of the tags whose header fields keep only their first characters: a White
// or Black name longer than the name fields, an Event longer than the title, a Site longer than
// the place. They travel with the header beside the cut fields, so that a database that has
// room for them stores them and a writer gives them back whole.
#include <array>
#include <string>

struct HeaderWholeTexts {
    // The tags whose values may be longer than their fields.
    enum Tag { kWhite, kBlack, kEvent, kSite, kTagCount };

    // The whole value of each tag in the program's text form; empty where the fields hold the
    // value as it was read.
    std::array<std::string, kTagCount> texts;

    // The number of tags with a whole value.
    int Count() const {
        int count = 0;
        for (const std::string& text : texts)
            count += text.empty() ? 0 : 1;
        return count;
    }
};
