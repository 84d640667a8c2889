#pragma once
// The tag texts of a native database, member file "rzk": for each game whose tags its header's
// fields do not give back as read (HeaderTagTexts), the game's tags in its order. A game's header
// extension names its record by an item of code kLinkCode: the record's place in the file and a
// check of the record's bytes, so that a record that is not the game's own (a file replaced, an
// extension copied from another database) is never taken for it. Sorting and packing move the
// extension with its game, so the record stays with it. The file is made when the first record
// is stored; a database without it keeps no tag texts, and its files stay as they are.
#include "app/db/files/fileio.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class GameHeader;
class GameHeaderExt;
struct HeaderTagTexts;

class FileRzk {
public:
    // The code byte of the extension item that names a game's record.
    static constexpr int kLinkCode = 3;

    // The member file of the database at path (any extension); nothing is read yet.
    explicit FileRzk(const SString& databasePath);
    ~FileRzk();
    FileRzk(const FileRzk&) = delete;
    FileRzk& operator=(const FileRzk&) = delete;

    // Stores the header's tag texts and names their record in an item of its extension: the
    // item that names its record already, else the first item free; a header without texts
    // names none. A record equal to the one the extension names already is not written again.
    // Answers how many tag values were not kept: those of a tag longer than a record holds, or
    // all of them where no item is free, the file is too large or cannot be written.
    int StoreTagTexts(GameHeader& header);
    // Fills the header's tag texts from the record its extension names; none when it names no
    // record or the record is missing or not the one named.
    void LoadTagTexts(GameHeader& header);
    // Writes the records stored since the last write; EC_OK or EC_WRITE_FAILED.
    std::int32_t Flush();

    // Whether the extension names a record of tag texts.
    static bool NamesRecord(const GameHeaderExt& extension);
    // The record's bytes (the part after its length) of the texts; a tag whose name or value
    // is longer than a record holds is left out and counted in leftOut.
    static std::string RecordBytes(const HeaderTagTexts& texts, int& leftOut);
    // The texts the record's bytes hold; false (and no texts) when the bytes are cut or hold
    // more than one record.
    static bool ReadRecord(std::string_view bytes, HeaderTagTexts& texts);

private:
    // Opens the file for reading once; false when it is missing or not a file of tag texts.
    bool OpenForReading();
    // The bytes of the record at the place, from the file or from the records not yet written;
    // false when no whole record is there.
    bool RecordBytesAt(std::uint64_t place, std::string& bytes);

    SString path;
    std::unique_ptr<FileIO> file;
    bool opened = false;        // OpenForReading was tried
    bool readable = false;      // and found a file of tag texts
    std::uint64_t fileSize = 0; // the bytes the file holds (after its records written)
    std::string unwritten;      // records stored since the last Flush, in their file form
    bool writeFailed = false;
};
