#pragma once
// The data that drags and the games clipboard hand between the program's windows, in the
// program's own formats "RZGamesDrop" (games of databases), "RZLibItemDrop" (header-library
// entries of one database) and "RZMovesDrop" (the moves a notation pane drags). Each block
// holds database paths and numbers by value, never addresses, and names the running program
// that made it: a block made by another process (or damaged) is refused when read.
//
// Block layout (numbers big-endian):
//   0  4  "ARDX"
//   4  2  layout version (1)
//   6  2  payload kind: 1 games, 2 moves, 3 library entries
//   8  8  the sending process's token (DropDataSender)
//  16     payload:
//   games:           u32 entry count (at most 20000), then per entry: u16 path length (1 to
//                    4096), the path's bytes, u8 form (0 whole database, 1 range, 2 list);
//                    a range: i32 first, i32 last (1 <= first <= last); a list: u32 count
//                    (at least 1), then that many i32 game numbers (each at least 1)
//   library entries: u16 path length, the path's bytes, u32 kind bit (1, 2, 4, 8 or 16),
//                    u32 count (at least 1), then that many i32 entry numbers (at least 0)
//   moves:           u32 drag serial (DragDropServer)
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "framework/base/direntry.h"

class GameCollection;

// A random token of this running program, made on first use; every block carries it.
std::uint64_t DropDataSender();

// The games of a collection as a block of "RZGamesDrop".
class GamesDropData {
public:
    // The program's format name.
    static constexpr const char* kFormat = "RZGamesDrop";

    // Renders the collection's entries (paths, ranges, lists) by value.
    explicit GamesDropData(const GameCollection& games);
    // A block as received from a drop or the clipboard.
    explicit GamesDropData(std::vector<std::uint8_t> received) : bytes(std::move(received)) {}

    const std::vector<std::uint8_t>& GetBytes() const { return bytes; }
    // A new collection of the block's entries; null when the block is damaged, of another
    // kind, made by another process, or holds no entry.
    std::unique_ptr<GameCollection> MakeCollection() const;

private:
    std::vector<std::uint8_t> bytes;
};

// Header-library entries of one database as a block of "RZLibItemDrop".
class LibItemDropData {
public:
    static constexpr const char* kFormat = "RZLibItemDrop";

    // The entries (numbers) of the library of the kind bit of the database.
    LibItemDropData(const DirEntry& database, std::int32_t kindBit,
                    const std::vector<std::int32_t>& items);
    explicit LibItemDropData(std::vector<std::uint8_t> received) : bytes(std::move(received)) {}

    const std::vector<std::uint8_t>& GetBytes() const { return bytes; }
    // Reads the block into the outputs; false when it is damaged, of another kind or made by
    // another process (the outputs are then untouched).
    bool Read(DirEntry& database, std::int32_t& kindBit, std::vector<std::int32_t>& items) const;
    // The games of the entries (GameCollection::FromLibraryItems); null when Read fails or no
    // game refers to them.
    std::unique_ptr<GameCollection> MakeCollection() const;

private:
    std::vector<std::uint8_t> bytes;
};

// The moves a notation pane drags, as a block of "RZMovesDrop": the number of the drag, which
// the drag-and-drop server turns back into the dragged moves while that drag lasts.
class MovesDropData {
public:
    static constexpr const char* kFormat = "RZMovesDrop";

    explicit MovesDropData(std::uint32_t dragSerial);
    explicit MovesDropData(std::vector<std::uint8_t> received) : bytes(std::move(received)) {}

    const std::vector<std::uint8_t>& GetBytes() const { return bytes; }
    // The drag's number; false when the block is damaged, of another kind or made by another
    // process.
    bool Read(std::uint32_t& dragSerial) const;

private:
    std::vector<std::uint8_t> bytes;
};

// What a drop offers: fills the bytes of the format of that name and answers true, or answers
// false when the drop does not offer it. The window layer answers it from the drop's data
// object; tests from a table.
using DropFormatReader =
    std::function<bool(const char* formatName, std::vector<std::uint8_t>& bytes)>;

// The games of a drop: those of "RZGamesDrop" when offered, else those of the library entries
// of "RZLibItemDrop"; null when neither is offered, the block is refused or names no game.
std::unique_ptr<GameCollection> MakeCollectionFromDrop(const DropFormatReader& drop);
