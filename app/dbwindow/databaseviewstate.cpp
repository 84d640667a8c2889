/*
 * Carries a list's look and place between the 16-bit and 8-bit fields of the view record and the
 * wider database settings. Read narrows by clamping, and Write copies each field back to the
 * setting it came from, so the two must stay paired.
 */
#include "app/dbwindow/databaseviewstate.h"

#include "app/db/database/databaselistsettings.h"

#include <algorithm>
#include <limits>

namespace {

// A stored width as the record's 16-bit share; the list clamps it to its limits.
std::int16_t Share(std::int32_t stored) {
    // Clamped before the cast, since a bare cast would wrap: a stored 40000 gives 32767 here, not
    // -25536.
    return static_cast<std::int16_t>(
        std::clamp<std::int32_t>(stored, std::numeric_limits<std::int16_t>::min(),
                                 std::numeric_limits<std::int16_t>::max()));
}

} // namespace

DatabaseViewState DatabaseViewState::Read(const DatabaseListSettings& settings) {
    DatabaseViewState state;
    state.namesWidth = Share(settings.playerColumnWidth);
    state.tournamentWidth = Share(settings.tournamentColumnWidth);
    state.nameLength = settings.firstNameSetting;
    state.showSource = settings.showSources;
    state.showAnnotator = settings.showAnnotators;
    state.wideTitle = settings.showNumbers;
    // Same care for the one-byte mode: a stored -1 becomes 0 and 300 becomes 255.
    state.rowModeDefault =
        static_cast<std::uint8_t>(std::clamp<std::int32_t>(settings.gameListShowsMoves, 0, 255));
    state.topLine = settings.lastListTop;
    state.cursorLine = settings.lastSelected;
    state.showFooter = settings.footLine;
    state.fullDate = settings.fullDate;
    return state;
}

// A value that Read clamped goes back clamped, replacing the out-of-range one.
void DatabaseViewState::Write(DatabaseListSettings& settings) const {
    settings.playerColumnWidth = namesWidth;
    settings.tournamentColumnWidth = tournamentWidth;
    settings.firstNameSetting = nameLength;
    settings.showSources = showSource;
    settings.showAnnotators = showAnnotator;
    settings.showNumbers = wideTitle;
    settings.gameListShowsMoves = rowModeDefault;
    settings.lastListTop = topLine;
    settings.lastSelected = cursorLine;
    settings.footLine = showFooter;
    settings.fullDate = fullDate;
}
