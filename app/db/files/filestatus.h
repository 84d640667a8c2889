#pragma once
// Status and result codes shared by the database files; 0 is always success.
#include <cstdint>

// Success; after construction: the file existed and could be opened.
constexpr std::int32_t EC_OK = 0;
// The file's own header or prolog is not valid (a member that did not open counts so), or an
// operation was refused because of that or because the item is of a kind it does not take.
constexpr std::int32_t EC_BAD_PROLOG = 1;
// A record cannot be read, or the reader is not usable.
constexpr std::int32_t EC_NOT_READABLE = 2;
// The file did not exist and was created by the constructor.
constexpr std::int32_t EC_CREATED = 3;
// The position-key mask table has been released.
constexpr std::int32_t EC_MASK_RELEASED = 4;
// The position-key mask file does not exist.
constexpr std::int32_t EC_MASK_MISSING = 5;
// Out of memory (buffer, cache or table allocation).
constexpr std::int32_t EC_NO_MEMORY = 6;
// A block, record or stream cannot be read or written.
constexpr std::int32_t EC_BLOCK_IO = 7;
// The disk is full.
constexpr std::int32_t EC_NO_SPACE = 8;
// The file does not exist and was not to be created.
constexpr std::int32_t EC_MISSING = 10;
// The file cannot be opened or created (missing, read-only, mapped or locked).
constexpr std::int32_t EC_CANNOT_OPEN = 11;
// A write failed or was refused (the database is not open for writing by this process); a
// record number out of range.
constexpr std::int32_t EC_WRITE_FAILED = 12;
// A read failed.
constexpr std::int32_t EC_READ_FAILED = 13;
// The file was written by a newer version or for another kind.
constexpr std::int32_t EC_WRONG_KIND = 21;
// A member file of the database cannot be opened for writing.
constexpr std::int32_t EC_NOT_WRITABLE = 25;
// The user stopped the work; what was done before stays done. A value of its own, apart from
// EC_NOT_READABLE, so that a caller tells a stop from a failure.
constexpr std::int32_t EC_CANCELLED = 30;
// Refused: a source, a target or a choice is missing, or the operation does not apply to it.
constexpr std::int32_t EC_REFUSED = EC_BAD_PROLOG;
