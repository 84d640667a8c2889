/*
 * Builds the texts from whatever parts are known, adding separators only where something stands on
 * both sides. The two title functions for printouts try the specific title first and fall back to
 * the catalog message when it comes out empty.
 */
#include "app/printing/printedtexts.h"

#include "app/chess/gamecursor.h"
#include "app/chess/gameheader.h"
#include "app/chess/rzgame.h"
#include "app/core/dates/packeddate.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/database.h"
#include "app/db/database/databasekind.h"

SString PrintedDateText(std::uint32_t word) {
    const PackedDate date(word);
    SString text;
    if (date.GetYear() == 0)
        return text;
    // Day and month are tested separately, so month 5 of 2024 without a day gives "5.2024".
    if (date.GetDay() > 0) {
        text += int(date.GetDay());
        text += ".";
    }
    if (date.GetMonth() > 0) {
        text += int(date.GetMonth());
        text += ".";
    }
    text += int(date.GetYear());
    return text;
}

SString PrintedEventText(const GameHeader& header) {
    if (PackedDate(std::uint32_t(header.GetDate())).GetYear() != 0)
        return header.tournament.GetEventName();
    return header.tournament.GetDisplayNameWithYear();
}

SString PrintedGameTitle(const GameHeader& header) {
    const SString white = header.whitePlayer.GetLastName();
    const SString black = header.blackPlayer.GetLastName();
    SString title = white;
    if (white.Len() > 0 && black.Len() > 0)
        title += " - ";
    title += black;
    // The title carries no game date, so the tournament's year is always asked for here. With no
    // players known, the event stands alone without a leading comma.
    if (const SString event = header.tournament.GetDisplayNameWithYear(); event.Len() > 0) {
        if (title.Len() > 0)
            title += ", ";
        title += event;
    }
    return title;
}

SString PrintedJobTitle(const GameCursor* cursor, std::int32_t jobMessage) {
    if (cursor != nullptr && cursor->game != nullptr)
        if (const SString title = PrintedGameTitle(cursor->game->header); title.Len() > 0)
            return title;
    return GetPlainMessageText(jobMessage);
}

SString PrintedDatabaseTitle(const Database& database, std::int32_t jobMessage) {
    // A database without a path skips the title lookup and gets the message text.
    if (database.path.Len() > 0)
        if (const SString title = GetDatabaseTitle(DirEntry(database.path)); title.Len() > 0)
            return title;
    return GetPlainMessageText(jobMessage);
}
