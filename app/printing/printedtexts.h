#pragma once
// Texts the printed pages share: player names in full, game dates and the titles of printouts.
#include "framework/base/sstring.h"

#include <cstdint>

class Database;
class GameCursor;
class GameHeader;

// The name length that asks a player record for its whole name.
inline constexpr int kPrintedFullName = 99;

// A packed date as "day.month.year", day and month only when known; empty without a year.
SString PrintedDateText(std::uint32_t word);

// The tournament's name as a page prints it beside the game's date: without the tournament's
// year when the game's date gives a year (the page would print it twice), with it otherwise.
SString PrintedEventText(const GameHeader& header);

// The title of a printed game as the game window shows it: "White - Black, Event Year" from
// the players' last names and the tournament with its year, leaving out what is unknown; empty
// when neither the players nor the tournament are known.
SString PrintedGameTitle(const GameHeader& header);
// The title of a printout of the cursor's game: its PrintedGameTitle, or the catalog text of
// `jobMessage` without its "~" and "&" marks when the game has none (or there is no game).
SString PrintedJobTitle(const GameCursor* cursor, std::int32_t jobMessage);
// The title of a printout of games of the database: the database's title, or the catalog text
// of `jobMessage` without its "~" and "&" marks when it has none.
SString PrintedDatabaseTitle(const Database& database, std::int32_t jobMessage);
