#pragma once
// The database manager as far as database maintenance needs it: a process-wide registry of
// open native databases with reference counts, and the deletion of member files by kind or
// by member mask.
#include "framework/base/sstring.h"

#include <cstdint>

class Database;

class DBManager {
public:
    // Kind whose members are the native database's files.
    static constexpr int kKindNative = 1;
    // Kind whose members are the four temporary twins "rxg", "rxh", "rxa", "rxj".
    static constexpr int kKindNativeTwins = 10;

    // True while OpenDatabase has handed out the database of the path and not all references
    // came back.
    static bool IsDatabaseOpen(const SString& path);
    // The native database of the path with one more reference (opened on the first), or null
    // when the path names no usable native database. The manager owns it.
    static Database* OpenDatabase(const SString& path);
    // Releases one reference; the last one deletes the database object.
    static void CloseDatabase(Database* database);
    // Deletes the member files of the kind (1 or 10; other kinds delete nothing), announcing
    // it with event 73 when notify is set. Refused (false, message shown) on a CD-ROM drive and
    // while the database is open; false when a file could not be deleted.
    static bool DeleteDatabase(const SString& path, int kind, bool notify);
    // Deletes the members whose bits are set in the two halves of the member mask (the "ini"
    // member is never deleted by its bit); refused and failing as DeleteDatabase.
    static bool DeleteDatabaseFiles(const SString& path, std::uint32_t low, std::uint32_t high);
    // The extension of bit (0 to 63) of the member mask, empty for an unused bit.
    static SString MemberExtension(int bit);
};
