#pragma once
// NewTextItemCmd (the database window's Edit > New Text...): a new text of the list's native
// database. The user titles it; the text editor opens on the empty text, and storing it (File >
// Store Text) adds it to the database as its newest item.
#include "app/shell/frames/dblistcommands.h"

class NewTextItemCmd : public DBListCommand {
public:
    static constexpr std::uint32_t kCommand = 40591;
    // The title the text has when the user gives none.
    static constexpr const char* kDefaultTitle = "New text";

    NewTextItemCmd() : DBListCommand("NewTextItem", kCommand, 3745, 3746, 0, true) {}
    // A list of a native database (only those hold texts).
    bool IsEnabled() const override;
    // Asks for the title; on OK opens the editor on the new text of the list's database.
    bool Execute() override;
};
