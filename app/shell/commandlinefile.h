#pragma once
// The document named on the command line ("Ardenix11 games.pgn"): a PGN or native database
// file. Until the database window stands, the file opens into the nearest window the program
// has, a game frame that holds its first game, and the user is told what happened: which
// game was loaded and that the game frame's board and notation and the database window are not
// built yet, or why nothing could open.
#include "framework/base/sstring.h"

class ChessFrameWinMgr;

// What became of the file.
enum class CommandLineFileOutcome {
    kOpened,     // a game frame holds the file's first game
    kMissing,    // no such file
    kUnreadable, // not a database the program reads, or one without a game that loads
};

// Opens the file through the frame manager's game-file opening and tells the user the outcome
// in a message box (a file that is no database the program reads is reported by the database
// manager, with its path); answers the outcome.
CommandLineFileOutcome OpenCommandLineFile(ChessFrameWinMgr& frames, const SString& path);

// The messages: the file's name (not its folders) and, once opened, the number of its games.
SString CommandLineFileOpenedText(const SString& path, int games);
SString CommandLineFileMissingText(const SString& path);
SString CommandLineFileUnreadableText(const SString& path);
