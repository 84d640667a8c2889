#pragma once
// The whole tag texts of a native database, member file "rzn": the whole value of a White,
// Black, Event or Site tag whose header field keeps only its first characters. A text is found
// by its tag and the cut text the fields hold; a game's header extension names, for each of the
// four tags, which of the whole texts with that cut text is the game's own (0 for none) in its
// second extra word: three bits each for White, Black and Event (1 to 7), five for Site (1 to
// 31, where round numbers make many sites alike), so that the word stays positive. Sorting and
// packing move the extension with its game and leave the cut texts as they are, so the texts stay
// with their games. The file is made when the first whole text is kept; a database without it has
// none.
#include "app/chess/headerwholetexts.h"
#include "app/chess/rzplayer.h"
#include "app/chess/rztournament.h"
#include "app/db/files/fileio.h"
#include "framework/base/sstring.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

class GameHeader;
class GameHeaderExt;

class FileRzn {
public:
    // Whole texts one tag and cut text can have: the largest index of the tag's bits.
    static int MostTextsPerCut(HeaderWholeTexts::Tag tag);

    // The member file of the database at path (any extension); nothing is read yet.
    explicit FileRzn(const SString& databasePath);
    ~FileRzn();
    FileRzn(const FileRzn&) = delete;
    FileRzn& operator=(const FileRzn&) = delete;

    // Stores the header's whole texts and names them in its extension; a tag without one
    // gets index 0. Answers how many whole texts were kept; one that finds no room (an eighth
    // text for a cut text, a file that cannot be written) is not kept.
    int StoreWholeTexts(GameHeader& header);
    // Fills the header's whole texts from the indexes its extension names; a missing text
    // leaves the tag empty.
    void LoadWholeTexts(GameHeader& header);
    // Writes the texts kept since the last write; EC_OK or EC_WRITE_FAILED.
    std::int32_t Flush();

    // The library record (a player, a tournament) as its library stores it: a field's text
    // may be a character longer in memory than in the record.
    template <typename T> static T StoredForm(const T& item) {
        std::array<std::uint8_t, T::kRecordSize> record{};
        int length = 0;
        item.ToRecord(record, length);
        return T(std::span<const std::uint8_t>(record.data(), record.size()));
    }
    // The cut text of the tag as the header's fields hold it: the player's last and first
    // names (with a unit separator between), the tournament's title or place.
    static std::string CutText(const GameHeader& header, HeaderWholeTexts::Tag tag);
    // The index the extension names for the tag (0 none).
    static int IndexOf(const GameHeaderExt& extension, HeaderWholeTexts::Tag tag);
    // Names index (0 to 7) for the tag in the extension.
    static void SetIndex(GameHeaderExt& extension, HeaderWholeTexts::Tag tag, int index);

private:
    using Key = std::pair<int, std::string>; // tag, cut text

    // Reads the file once; a damaged tail is left out.
    void Load();
    // The index of the whole text for the key, added when new; 0 when the key has no room.
    int Keep(const Key& key, const std::string& whole);

    SString path;
    bool loaded = false;
    std::unique_ptr<FileIO> file;
    std::uint64_t fileSize = 0;
    std::map<Key, std::vector<std::string>> texts;
    std::string unwritten; // records kept since the last Flush, in their file form
    bool writeFailed = false;
    bool damagedTail = false; // the file holds a cut record after its last whole one
};
