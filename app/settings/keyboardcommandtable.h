#pragma once
// The keyboard-command table: every keyboard-assignable command has a fixed number (1 to 425)
// and name ("M_KC_..."), one current and one default shortcut. Kept in the keyboard file
// ("Shortcuts" group of the configuration store, one string value per command name).
#include "app/settings/params.h"
#include "app/settings/shortcutkey.h"
#include "framework/base/sstring.h"

#include <vector>

class KeyboardCommandTable final : public Params {
public:
    // Number of entries; numbers run 0 (the null command) to 425.
    static constexpr int kEntryCount = 426;
    // The highest valid command number.
    static constexpr int kLastCommand = 425;

    // Every entry gets its default shortcut. When the arrays cannot be allocated the table
    // keeps no entries and answers empty shortcuts.
    // The first table made becomes the program's table (GetKeyboardCommandTable).
    KeyboardCommandTable();
    // Stops being the program's table.
    ~KeyboardCommandTable() override;
    KeyboardCommandTable(const KeyboardCommandTable&) = delete;
    KeyboardCommandTable& operator=(const KeyboardCommandTable&) = delete;

    // The current shortcut of a number; empty at or beyond the count.
    ShortcutKey GetKey(int number) const;
    // The default shortcut of a number; empty at or beyond the count.
    ShortcutKey GetDefaultKey(int number) const;
    // Replaces the current shortcut of a number below the count; others are ignored.
    void SetKey(int number, const ShortcutKey& shortcut);
    // Every current shortcut becomes its default.
    void ResetToDefaults();
    // Whether any current entry has a key code equal to the shortcut's (false without key).
    bool IsKeyUsed(const ShortcutKey& shortcut) const;
    // Whether any current entry has the character.
    bool IsCharUsed(std::int32_t character) const;
    // 1 <= number <= 425.
    static bool IsValidCommand(int number) { return number >= 1 && number <= kLastCommand; }
    // The name of a number ("M_KC_QUIT"); empty for a number that names no command.
    static SString GetCommandName(int number);
    // The number of entries (426, or 0 when allocation failed).
    int GetCount() const { return static_cast<int>(current_.size()); }

    // Reads the shortcuts stored in the keyboard file at the path (its "Shortcuts" group),
    // then gives commands left without shortcut their default when it is free. A missing
    // file or value keeps what the command had; any failure ends the read quietly.
    void Load(const DirEntry& path) override;
    // Writes one string value per valid command, in ascending number order, into a freshly
    // emptied "Shortcuts" group; any failure ends the write quietly.
    void Save(const DirEntry& path) override;
    // The same as ResetToDefaults (the reset of all settings).
    void SetDefaults() override;

    // The names of the numbers 0 to 425 (empty where a number names no command).
    static const std::vector<SString>& FillCommandNames();

private:
    void FillDefaultKeys();
    void GiveFreeDefaults();

    std::vector<ShortcutKey> current_;
    std::vector<ShortcutKey> defaults_;
};

// The program's keyboard-command table; null before it exists.
KeyboardCommandTable* GetKeyboardCommandTable();
