#pragma once
// The rules that apply to database paths: the kind that a path's extension names, the member
// files that must exist for a kind, the repair of a path's extension, the member-file table,
// the description a database keeps in its settings file and the shortening of paths for
// messages.
#include "framework/base/config.h"
#include "framework/base/direntry.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <memory>

class Database;

// The kind code of an extension (without the dot, any letter case): 1 "rzh" and "rzg", 2 "rzf",
// 3 "pgn", 4 "rtg", 5 "online", 6 "cli", 9 "rzv" and "rzz", 12 "wmv", 13 to 16 "rtg" with the
// book suffix; 0 for an empty or any other extension.
int KindOfExtension(const SString& extension);

// KindOfExtension of the path's extension.
int KindOfPath(const DirEntry& path);

// The suffix a book kind appends to "rtg": "-g" (13), "-960" (14), "-ouk" (15), "-t" (16);
// empty for every other kind.
SString GetBookKindSuffix(int kind);

// The extension of one member file: exactly one of the two bit words holds exactly one bit
// (file bits 1 "rzf" to 0x80000000 "rzm", extra bits 1 "cib" to 0x1000000 "rb2"); "" for every
// other combination.
SString MemberFileExtension(std::uint32_t fileBits, std::uint32_t extraBits);

// True when every member file of the kind exists beside the path (an archive is satisfied by
// "rzv" or "rzz"); false for kinds without member files and for a file name of four
// characters or fewer.
bool DatabaseFilesExist(const DirEntry& path, int kind);
// The path is valid and DatabaseFilesExist for its own kind.
bool IsExistingDatabase(const DirEntry& path);
// Gives a path without extension the main extension of the kind (that of kind 1 when the kind
// has none).
void SetDefaultExtension(DirEntry& path, int kind);
// Keeps a path whose database extension names an existing file; otherwise gives it the first
// of the database extensions with which the file exists; unchanged when there is none.
void FixDatabaseExtension(DirEntry& path);

// The settings file of the path (its extension "ini") with the group of the path's kind
// ("DescrRZG", "DescrPGN", "DescrRTG", "DescrRTG-G", "DescrRTG-960", "DescrRTG-Ouk",
// "DescrRTG-T", else "Descr").
Config OpenDescriptionConfig(const DirEntry& path);
// The description's "Title"; for a list file the text of message 2236; else the file name.
SString GetDatabaseTitle(const DirEntry& path);
// The description's category ("Type"), 0 when missing.
int GetDatabaseCategory(const DirEntry& path);
// Writes the category ("Type").
void SetDatabaseCategory(const DirEntry& path, int category);
// The category; the title ("Title" or the file name) and "Usage" into the outputs.
int ReadDatabaseDescription(const DirEntry& path, SString& title, int& usage);
// Writes "Type", then "Title" when it is not empty, then "Usage".
void WriteDatabaseDescription(const DirEntry& path, int category, const SString& title, int usage);

// The path for a message: the part below the game root after "..\<Games>", below the
// internet cache after "..\<InternetCache>", below the home folder after "..\<User>" (letter
// case ignored in the comparison; the game root only when longer than eight characters);
// otherwise the path limited to the length.
SString ShortenPathForDisplay(const DirEntry& path, unsigned maximumLength);

// Makes the database object of a kind whose class lives in a library above the database
// library (the PGN file, kind 3): path, create, temporary; null when it cannot be made.
using DatabaseMaker = std::unique_ptr<Database> (*)(const SString& path, bool create,
                                                    bool temporary);
// Records the maker of a kind (1 to 31) for NewDatabaseObject; a later call replaces it, null
// removes it. Other kinds are ignored.
void RegisterDatabaseMaker(int kind, DatabaseMaker maker);
// The maker recorded for the kind; null when none.
DatabaseMaker FindDatabaseMaker(int kind);
