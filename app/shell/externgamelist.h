#pragma once
// Following a link to a game of another database: the database, named by a path relative to
// the folder of the text's own database, opens in its list window with the cursor on the game.
#include "framework/base/sstring.h"

class ExternGameListLink;

// The database path the link's stored path names, resolved against the main file of the
// text's database. The stored path separates its folders with backslashes, as the format
// keeps them; the answer is a path of this system.
SString ResolveExternDatabasePath(const SString& ownerMainFile, const SString& stored);
// Opens the link's database in its list window (the window that shows it already, else a new
// one), puts the list's cursor on the link's game and brings the window to the front. A
// database file that does not exist is named in an error; false then, when the database does
// not open, or without the program's frame manager.
bool OpenExternGameList(const ExternGameListLink& link, const SString& ownerMainFile);
