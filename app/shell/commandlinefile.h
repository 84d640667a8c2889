#pragma once
// The document named on the command line ("Ardenix11 games.pgn"): a PGN or native database
// file. It opens into a game frame that holds its first game; the user is told only why a file
// could not open.
#include "framework/base/sstring.h"

class ChessFrameWinMgr;

// What became of the file.
enum class CommandLineFileOutcome {
    kOpened,     // a game frame holds the file's first game
    kMissing,    // no such file
    kUnreadable, // not a database the program reads, or one without a game that loads
};

// Opens the file through the frame manager's game-file opening; a file that does not open is
// told in one message box (a file that is no database the program reads is reported by the
// database manager, with its path). Answers the outcome.
CommandLineFileOutcome OpenCommandLineFile(ChessFrameWinMgr& frames, const SString& path);

// The messages of a file that does not open: the file's name (not its folders) and why.
SString CommandLineFileMissingText(const SString& path);
SString CommandLineFileUnreadableText(const SString& path);
