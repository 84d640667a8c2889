#pragma once
// Every annotation attached to a single move (or to the game as a whole): multilingual
// comments on either side of the move, symbols, square and arrow colourings, times, links to
// media, an engine score, a time control and the remaining annotation kinds. Converts to and
// from the data buffer, and to and from the one-line text of the older single-file database.
#include "app/chess/annoentry.h"
#include "app/chess/evalscore.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

class Container;
class DataBuffer;
class PackedDate;
class PackedTime;

// Which texts a notation pane shows: a first and a second language key and a mode (1 both
// languages, 2 all languages, others the first language or else the second).
struct TextDisplaySettings {
    int firstKey = 0;  // first language key
    int secondKey = 0; // second language key
    int mode = 0;      // display mode
};

// The annotations of one move or of a game, stored in insertion order; the block owns the
// entries' data.
class MoveAnnoBlock {
public:
    // Index answered by the look-ups when nothing matches.
    static constexpr std::uint16_t kNone = 0xFFFF;
    // Most entries a block holds.
    static constexpr std::uint16_t kMaxEntries = 0xFFF0;

    // An empty block (no entries allocated).
    MoveAnnoBlock() = default;
    // A deep copy with the other's capacity; sorted marks cleared.
    MoveAnnoBlock(const MoveAnnoBlock& other);
    // Replaces the contents by a deep copy of the other's.
    MoveAnnoBlock& operator=(const MoveAnnoBlock& other);
    // Frees every entry's data (Clear).
    ~MoveAnnoBlock() = default;

    // --- entries ---
    // Number of entries.
    std::uint16_t GetCount() const { return static_cast<std::uint16_t>(entries_.size()); }
    // Number of entries allocated (grows by 4).
    std::uint16_t GetCapacity() const { return capacity_; }
    // Index of the first entry of the type, kNone when none.
    std::uint16_t FindType(std::uint16_t type) const;
    // Index of the first entry of the type and value, kNone when none.
    std::uint16_t FindTypeValue(std::uint16_t type, std::int32_t value) const;
    // Index of the first entry of the entry's type (for texts also the same value), kNone.
    std::uint16_t FindMatching(const AnnoEntry& entry) const;
    // The entry, or a shared empty entry outside the block.
    const AnnoEntry& EntryAt(std::uint16_t index) const;
    // Appends an entry taking over the data; false when the block is full or out of memory.
    bool Append(std::uint16_t type, std::int32_t value, std::optional<SString> text = std::nullopt,
                std::unique_ptr<AnnoObject> object = nullptr);
    // Removes an entry, freeing its data; nothing outside the block.
    void RemoveAt(std::uint16_t index);
    // Removes every entry; the allocation stays.
    void RemoveAll();
    // Removes every entry and frees the allocation.
    void Clear();
    // Appends a deep copy of an entry.
    bool AddCopy(const AnnoEntry& entry);

    // --- texts ---
    // Whether any text after the move exists.
    bool HasText() const;
    // Whether a text after the move of group 0 exists for the key.
    bool HasTextFor(int key) const;
    // The text after the move for the key (group 0); empty when none.
    const SString& GetText(int key) const;
    // Sets (non-empty), adds or removes (empty) the text after the move of the group and key.
    void SetText(const SString& text, int group, int key);
    // Adds a text behind the existing one (one blank between), or sets it.
    void AppendText(const SString& text, int group, int key);
    // Whether any text before the move exists.
    bool HasPreText() const;
    // Whether a text before the move of group 0 exists for the key.
    bool HasPreTextFor(int key) const;
    // The text before the move for the key (group 0); empty when none.
    const SString& GetPreText(int key) const;
    // Sets, adds or removes the text before the move.
    void SetPreText(const SString& text, int group, int key);
    // Adds a text behind the existing text before the move, or sets it.
    void AppendPreText(const SString& text, int group, int key);
    // Whether a group text for the group and key exists.
    bool HasGroupText(int group, int key) const;
    // The group text for the group and key; empty when none.
    const SString& GetGroupText(int group, int key) const;
    // The group text for the key, or else the first non-empty one of the keys 0 to 7.
    SString GetGroupTextAnyLanguage(int group, int key) const;
    // Sets, adds or removes a group text.
    void SetGroupText(const SString& text, int group, int key);
    // Appends an entry with a copy of the text.
    bool AddTextCopy(std::uint16_t type, std::int32_t value, const SString& text);
    // Drops every group-0 comment, both sides of the move, for language keys 0 to 17.
    void RemoveAllTexts();
    // Puts the entries of a text type into language order (key 7 first, then by key).
    void SortTexts(std::uint16_t type);
    // Fills the container with the texts before the move in language order (pointers into
    // the block, valid until it changes).
    void GetPreTexts(Container& texts);
    // Fills the container with the texts after the move in language order.
    void GetTexts(Container& texts);
    // Fills the container with the group's texts in language order.
    void GetGroupTexts(Container& texts, int group);
    // Adds the value of every text before the move that has a text.
    void CollectPreTextLanguages(std::set<int>& values) const;
    // Adds the value of every text after the move that has a text.
    void CollectTextLanguages(std::set<int>& values) const;
    // What a notation pane shows in one slot; type is 2, 130, or 32 together with a group.
    static void GetDisplayText(SString& out, MoveAnnoBlock& block, int index,
                               const TextDisplaySettings& settings, std::uint16_t type, int group);
    // The n-th text of the kind (2 after the move, 130 before it) in the languages chosen for
    // output, in stored order; empty when none is left. Mode 2 takes every language, mode 1
    // the first and the second key, others the first key or, without a text of it, the second.
    SString GetNthText(int n, const TextDisplaySettings& languages, std::uint16_t kind) const;

    // --- list texts and media ---
    // Whether coloured squares exist.
    bool HasColoredSquares() const;
    // The square list's stored text; empty when none.
    const SString& GetColoredSquares() const;
    // Sets (non-empty), adds or removes (empty) the coloured squares.
    void SetColoredSquares(const SString& text);
    // Whether arrows exist.
    bool HasArrows() const;
    // The arrow list's stored text; empty when none.
    const SString& GetArrows() const;
    // Sets, adds or removes the arrows.
    void SetArrows(const SString& text);
    // Whether a piece path exists.
    bool HasPiecePath() const;
    // The piece path text; empty when none.
    const SString& GetPiecePath() const;
    // Sets, adds or removes the piece path.
    void SetPiecePath(const SString& text);
    // Whether an audio reference exists.
    bool HasAudio() const;
    // The audio reference; empty when none.
    const SString& GetAudio() const;
    // Sets, adds or removes the audio reference.
    void SetAudio(const SString& text);
    // Whether a picture reference exists.
    bool HasPicture() const;
    // The picture reference; empty when none.
    const SString& GetPicture() const;
    // Sets, adds or removes the picture reference.
    void SetPicture(const SString& text);
    // Whether a video reference exists.
    bool HasVideo() const;
    // The video reference; empty when none.
    const SString& GetVideo() const;
    // Sets, adds or removes the video reference.
    void SetVideo(const SString& text);
    // Whether audio, a picture or video exists.
    bool HasMedia() const;
    // Bit set of the media present: audio adds 0x10000, a picture 0x20000, video 0x40000.
    std::int32_t GetMediaFlags() const;
    // The reference of media type 16, 17 or 18; empty for other types.
    const SString& GetMediaText(std::uint16_t type) const;
    // Sets the reference of media type 16, 17 or 18; other types are ignored.
    void SetMediaText(const SString& text, std::uint16_t type);

    // --- numbers ---
    // Whether symbols exist.
    bool HasSymbols() const;
    // The symbol word (byte 0 move, 1 position, 2 prefix symbol); a shared zero word when none.
    const std::int32_t& GetSymbols() const;
    // Sets, adds (not 0) or removes (0) the symbols.
    void SetSymbols(std::int32_t word);
    // Whether a time exists.
    bool HasTime() const;
    // The packed time, -1 when none.
    std::int32_t GetTime() const;
    // Sets or adds the time; a negative value removes an existing one.
    void SetTime(std::int32_t value);
    // Sets or adds the date; a negative value removes an existing one.
    void SetDate(std::int32_t value);
    // Whether White's remaining clock time after the move is known.
    bool HasWhiteClock() const;
    // White's remaining clock time in hundredths, 0 when none.
    std::int32_t GetWhiteClock() const;
    // Sets or adds White's remaining clock time in hundredths; 0 removes it.
    void SetWhiteClock(std::int32_t hundredths);
    // Whether Black's remaining clock time after the move is known.
    bool HasBlackClock() const;
    // Black's remaining clock time in hundredths, 0 when none.
    std::int32_t GetBlackClock() const;
    // Sets or adds Black's remaining clock time in hundredths; 0 removes it.
    void SetBlackClock(std::int32_t hundredths);
    // Whether a colour exists.
    bool HasColor() const;
    // The colour, -1 when none.
    std::int32_t GetColor() const;
    // Sets or adds the colour; a negative value removes an existing one.
    void SetColor(std::int32_t value);
    // Whether a synchronisation point exists.
    bool HasSync() const;
    // The synchronisation point, 0 when none.
    std::int32_t GetSync() const;
    // Adds (0 too) or replaces the synchronisation point; 0 removes an existing one.
    void SetSync(std::int32_t value);
    // Whether medals exist.
    bool HasMedals() const;
    // The medal bits, 0 when none.
    std::int32_t GetMedals() const;
    // Adds (not 0) or replaces the medals; 0 or less removes them.
    void SetMedals(std::int32_t value);
    // Whether a middlegame class exists.
    bool HasMiddlegameClass() const;
    // The middlegame class, 0 when none.
    std::int32_t GetMiddlegameClass() const;
    // Adds (not 0), replaces or removes (0) the middlegame class.
    void SetMiddlegameClass(std::int32_t value);
    // Whether an endgame class exists.
    bool HasEndgameClass() const;
    // The endgame class, 0 when none.
    std::int32_t GetEndgameClass() const;
    // Adds (not 0), replaces or removes (0) the endgame class.
    void SetEndgameClass(std::int32_t value);
    // Whether a critical position mark exists.
    bool HasCriticalPosition() const;
    // The critical position code (low 16 bits), 0 when none.
    std::int32_t GetCriticalPosition() const;
    // Adds (not 0), replaces or removes (0) the critical position code (low 16 bits).
    void SetCriticalPosition(std::int32_t value);
    // Whether a pawn structure exists.
    bool HasPawnStructure() const;
    // Removes the pawn structure.
    void RemovePawnStructure();
    // Whether an engine evaluation exists.
    bool HasEngineEval() const;
    // The engine evaluation; kind -1, score 0, depth 0 when none.
    EvalScore GetEngineEval() const;
    // Sets or adds the engine evaluation's 6-byte text.
    void SetEngineEval(const EvalScore& score);
    // Removes the engine evaluation.
    void RemoveEngineEval();

    // --- objects ---
    // Whether a training question exists.
    bool HasTraining() const;
    // The training question holder; null when none.
    AnnoObject* GetTraining() const;
    // Adds or replaces the training question holder; null changes nothing.
    void SetTraining(std::unique_ptr<AnnoObject> holder);
    // Whether an embedded game exists.
    bool HasEmbeddedGame() const;
    // The embedded game; null when none.
    AnnoObject* GetEmbeddedGame() const;
    // Adds or replaces the embedded game; null removes it.
    void SetEmbeddedGame(std::unique_ptr<AnnoObject> game);
    // Whether correspondence data exist.
    bool HasCorrespondenceData() const;
    // The correspondence data; null when none.
    AnnoObject* GetCorrespondenceData() const;
    // Adds or replaces the correspondence data; null removes them.
    void SetCorrespondenceData(std::unique_ptr<AnnoObject> data);
    // Whether the correspondence data hold the time the move was sent.
    bool HasCorrespondenceTime() const;
    // The date and time the move was sent; false, leaving both unchanged, when there is none.
    bool GetCorrespondenceTime(PackedDate& date, PackedTime& time) const;
    // Sets the correspondence data to the send date and time; both 0 remove the data.
    void SetCorrespondenceTime(PackedDate date, PackedTime time);
    // Whether a time control exists.
    bool HasTimeControl() const;
    // The time-control table; null when none.
    AnnoObject* GetTimeControl() const;
    // Adds or replaces the time-control table; null removes it.
    void SetTimeControl(std::unique_ptr<AnnoObject> table);
    // White's time percentage (bits 16-30 of the time control's value), 0 when none.
    std::int32_t GetWhiteTimePercent() const;
    // Replaces white's time percentage of an existing time control.
    void SetWhiteTimePercent(std::int32_t percent);
    // Black's time percentage (bits 0-14), 0 when none.
    std::int32_t GetBlackTimePercent() const;
    // Replaces black's time percentage of an existing time control.
    void SetBlackTimePercent(std::int32_t percent);
    // Appends an entry with a copy of a training question holder.
    bool AddTrainingCopy(std::uint16_t type, std::int32_t value, const AnnoObject& holder);
    // Appends an entry with a copy of an embedded game.
    bool AddEmbeddedGameCopy(std::uint16_t type, std::int32_t value, const AnnoObject& game);
    // Appends an entry with a copy of correspondence data.
    bool AddCorrespondenceDataCopy(std::uint16_t type, std::int32_t value, const AnnoObject& data);
    // Appends an entry with a copy of a time-control table.
    bool AddTimeControlCopy(std::uint16_t type, std::int32_t value, const AnnoObject& table);

    // --- whole block ---
    // Removes annotations by kind (bit t for type t; -1 removes everything).
    void RemoveKinds(std::int32_t mask);
    // Takes over the other block's annotations.
    void Merge(const MoveAnnoBlock& other);
    // Appends the other block's differing texts with the name as attribution.
    void MergeWithAttribution(const MoveAnnoBlock& other, const SString& name);
    // Appends the data-buffer form: 16-bit count, then per entry a 16-bit length and its record.
    void Write(DataBuffer& buffer) const;
    // Reads count entries of the data-buffer form; false on a length of 65535 or a short buffer.
    bool Read(std::uint16_t count, DataBuffer& buffer);

    // --- text form of the older format ---
    // Whether any text, arrows, coloured squares, an embedded game, an evaluation or a time exist.
    bool HasCommentContent() const;
    // The one-line text form.
    SString ToTextForm() const;
    // Adds the annotations that a text form describes.
    void FromTextForm(const SString& text);
    // Reads one part of a text form (length characters from start) with its marker.
    void ParseTextGroup(const SString& text, char marker, unsigned start, unsigned length);

private:
    std::int32_t ValueOf(std::uint16_t type, std::int32_t absent) const;
    const SString& TextOf(std::uint16_t type) const;
    const SString& TextOfValue(std::uint16_t type, std::int32_t value) const;
    AnnoObject* ObjectOf(std::uint16_t type) const;
    void RemoveType(std::uint16_t type);
    void SetTypedText(std::uint16_t type, std::int32_t value, const SString& text);
    void AppendTypedText(std::uint16_t type, std::int32_t value, const SString& text);
    void SetListText(std::uint16_t type, const SString& text);
    void SetObject(std::uint16_t type, std::unique_ptr<AnnoObject> object, bool noneRemoves);
    void SetCountedValue(std::uint16_t type, std::int32_t value);
    void SetSignedValue(std::uint16_t type, std::int32_t value);
    void CollectTexts(Container& texts, std::uint16_t type, int group);
    void ClearSortedMark(std::uint16_t type);
    void ReplaceOrAddText(std::uint16_t type, std::int32_t value, const SString& text);

    std::vector<AnnoEntry> entries_;
    std::uint16_t capacity_ = 0;
    std::uint8_t preTextsSorted_ = 0;
    std::uint8_t textsSorted_ = 0;
    std::uint8_t groupTextsSorted_ = 0;
};
