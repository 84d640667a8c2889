#pragma once
// One annotation of a move or a game in memory. Converts to and from its stored record: a
// 6-byte head followed by a payload laid out according to the annotation's type.
#include "framework/base/sstring.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

// An object that an annotation entry owns beside texts: a training question holder (type 9),
// an embedded game (19), correspondence data (25) or a time-control table (36). The classes of
// those objects live in their own subsystems and implement this interface; the chess core only
// copies, stores and frees them.
class AnnoObject {
public:
    virtual ~AnnoObject() = default;
    // A deep copy; null when no memory could be had.
    virtual std::unique_ptr<AnnoObject> Clone() const = 0;
    // The payload bytes of its stored annotation record; empty when it has no stored form.
    virtual std::vector<std::uint8_t> ToPayload() const = 0;
    // A one-line description for the older format's comment text; empty when it has none.
    virtual SString ToText() const { return SString(); }
};

// An annotation object kept as the payload bytes of its stored record, so that questions,
// embedded games and time-control tables read from storage are written back unchanged.
class StoredAnnoObject : public AnnoObject {
public:
    // Holds the given payload bytes.
    explicit StoredAnnoObject(std::vector<std::uint8_t> payload) : payload_(std::move(payload)) {}
    std::unique_ptr<AnnoObject> Clone() const override;
    std::vector<std::uint8_t> ToPayload() const override { return payload_; }

private:
    std::vector<std::uint8_t> payload_;
};

// Annotation types (bit 7 of a stored type marks "before the move").
enum AnnoType : std::uint16_t {
    AnnoTypeProlog = 1,
    AnnoTypeText = 2,
    AnnoTypeSymbols = 3,
    AnnoTypeSquares = 4,
    AnnoTypeArrows = 5,
    AnnoTypeDiagram = 6,
    AnnoTypeTime = 7,
    AnnoTypeDate = 8,
    AnnoTypeTraining = 9,
    // The remaining clock times of White and Black after the move, in hundredths. Kept in
    // memory only (games read from PGN carry them): the stored form has no record for them.
    AnnoTypeWhiteClock = 10,
    AnnoTypeBlackClock = 11,
    AnnoTypeAudio = 16,
    AnnoTypePicture = 17,
    AnnoTypeVideo = 18,
    AnnoTypeGame = 19,
    AnnoTypePawnStructure = 20,
    AnnoTypePiecePath = 21,
    AnnoTypeMiddlegameClass = 22,
    AnnoTypeEndgameClass = 23,
    AnnoTypeCriticalPosition = 24,
    AnnoTypeCorrespondence = 25,
    AnnoTypeGroupText = 32,
    AnnoTypeEngineEval = 33,
    AnnoTypeMedals = 34,
    AnnoTypeColor = 35,
    AnnoTypeTimeControl = 36,
    AnnoTypeSync = 37,
    AnnoTypeGeneric = 127,
    AnnoTypePreText = 130,
};

// The language key (0..17) of a stored language code; 0 reads as 7, unknown codes as 17.
int LanguageKeyFromCode(int code);
// The stored language code of a language key; keys above 17 store 0.
int LanguageCodeFromKey(int key);

// One annotation: its data (a text, or an owned object), its value and its full type byte.
struct AnnoEntry {
    // The entry's text or list text (the whole stored record for type 127); none when absent.
    std::optional<SString> text;
    // The entry's object (types 9, 19, 25, 36); null when absent.
    std::unique_ptr<AnnoObject> object;
    // The type's number (symbol word, time, colour...) or a text's group << 16 | key.
    std::int32_t value = 0;
    // The full type byte of the record.
    std::uint16_t type = 0;
    // 1 when the entry was filled from a stored record and its data is not yet in a block.
    std::uint8_t owned = 0;

    // All fields cleared.
    AnnoEntry() = default;
    AnnoEntry(AnnoEntry&&) = default;
    AnnoEntry& operator=(AnnoEntry&&) = default;
    // Frees the data (FreeData).
    ~AnnoEntry() = default;

    // A deep copy; the copy's owned mark is 0.
    AnnoEntry Clone() const;
    // Fills a cleared entry from one stored record: 0 done, 1 refused, 6 out of memory. The
    // record's length word must lie within the bytes given; nothing is read beyond it.
    int FromStored(std::span<const std::uint8_t> record);
    // Writes the stored record with the move index into the buffer; answers its length, or 0
    // when nothing was written (no stored form, the writing condition is not met, or the
    // buffer is too small).
    std::uint16_t ToStored(std::span<std::uint8_t> buffer, std::uint32_t moveIndex) const;
    // Frees the data and clears the owned mark.
    void FreeData();
};
