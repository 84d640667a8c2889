#pragma once
// DatabaseViewState: how the lists of one database were last shown: the title row's two column
// shares, the list format, the rows' display mode, and the top and cursor lines. The database
// keeps it in its list settings (group "Environ" of the database's settings file); the lists read
// it when they are made and write it back when the user changes the format or the list closes,
// so a database shown again keeps its look and place. Reading keeps the stored keys and values
// as they are: clamping to what a list can show is the list's job.
#include <cstdint>

class DatabaseListSettings;

struct DatabaseViewState {
    // The shares of the names and the tournament column, in font heights ("ListNames",
    // "ListTourn").
    std::int16_t namesWidth = 22;
    std::int16_t tournamentWidth = 18;
    // First-name characters a row shows ("FirstName").
    std::int32_t nameLength = 99;
    // The tournament column adds the source and the annotator ("Sources", "Annotators").
    bool showSource = false;
    bool showAnnotator = true;
    // The title row shows the game number column ("Numbers").
    bool wideTitle = true;
    // The display mode every row starts in: 0 header, 1 header and moves, 2 moves
    // ("GameLstShowMoves").
    std::uint8_t rowModeDefault = 0;
    // The first line shown and the cursor's line when the list last closed ("LastListTop",
    // "LastSelected"; kept only for the user who wrote them).
    std::int32_t topLine = 0;
    std::int32_t cursorLine = 0;
    // The footer under the list ("FootLine") and dates with month and day ("FullDate").
    bool showFooter = false;
    bool fullDate = false;

    // The view record the settings hold.
    static DatabaseViewState Read(const DatabaseListSettings& settings);
    // Writes the record into the settings (saved with them).
    void Write(DatabaseListSettings& settings) const;
};
