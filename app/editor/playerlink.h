#pragma once
// A link to a player: first and last name in the two-string layout of the key links.
#include "app/editor/stringkeylink.h"

class PlayerLink : public StringKeyLink {
public:
    // Reads the first name, then the last name (type 3).
    explicit PlayerLink(CBuffer& reader);
    // The first name.
    const SString& GetFirstName() const { return key; }
    // The last name.
    const SString& GetLastName() const { return secondText; }
    // First and last name.
    SString GetText() const override;
    // A link call of the player.
    void WriteHtml(HtmlOutput& out, HtmlGenerator& generator) override;
};
