#pragma once
// The journal of a header switch: an item's header record and its header-extension record
// live in two files and cannot be written in one step. Before both are overwritten, their old
// bytes go into a journal file beside the database ("rzr"); once both writes are done the
// journal is removed. A journal found when the database opens belongs to a switch that was cut
// short: its bytes are written back, so that the item reads as it did before.
//
// Journal layout (little-endian):
//    0 u32 magic "RZR1"
//    4 u32 part count
//   then per part:  u8 member (0 header file, 1 header-extension file), u64 offset,
//                   u32 length, the length old bytes
//   last u32 FNV-1a checksum of every byte before it
// A journal that is shorter, has another magic or a wrong checksum was not completed, and
// nothing was overwritten yet: it is removed without effect.
#include "framework/base/sstring.h"

#include <cstdint>
#include <vector>

class FileIO;

class HeaderSwitchJournal {
public:
    // The members a journal part belongs to.
    enum Member : std::uint8_t { HeaderFile = 0, ExtensionFile = 1 };

    // A journal for the database at the path (any extension).
    explicit HeaderSwitchJournal(const SString& databasePath);

    // Saves the bytes the member holds at offset before they are overwritten; false when
    // they cannot be read.
    bool Save(Member member, FileIO& file, std::uint64_t offset, std::int32_t length);
    // Writes the saved parts as the journal file; false when it is not complete on disk.
    bool Write();
    // Removes the journal file: the switch is complete.
    void Remove();
    // Writes back the parts of a complete journal file into the members and removes it; a
    // journal that is not complete is only removed. False when a complete journal could not
    // be written back (it then stays for the next open).
    bool Recover(FileIO& headers, FileIO* extensions);

private:
    struct Part {
        Member member;
        std::uint64_t offset;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<std::uint8_t> Encode() const;
    bool Decode(const std::vector<std::uint8_t>& bytes);

    SString path;
    std::vector<Part> parts;
};
