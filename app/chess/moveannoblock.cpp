/*
 * Holds annotations as a list of entries, each with a type, a 32-bit value, an optional text and
 * an optional owned object. The typed operations build on linear searches by type, or by type and
 * value, and on shared helpers that decide whether an entry is appended, replaced or removed.
 * Texts pack a group and a language key into the value, so several of one type can stand side by
 * side. Append clears the sorted mark of a text type, and CollectTexts sorts again on demand.
 * Write and Read turn the list into length-prefixed records and back.
 */
#include "app/chess/moveannoblock.h"

#include "app/chess/annorec.h"
#include "app/chess/correspondencedata.h"
#include "app/core/data/databuffer.h"
#include "framework/base/container.h"

#include <memory>
#include <new>

namespace {

// The value of a text of group 0 for a language key.
std::int32_t TextValue(int group, int key) {
    // Group 1 with key 7 gives 65543; the low 16 bits return the key 7 and value >> 16 the group
    // 1. The key must fit in 16 bits, or it would change the group.
    return group * 65536 + key;
}

// The language key of a text entry's value.
int KeyOf(const AnnoEntry& entry) {
    return entry.value & 0xFFFF;
}

// Getters that return a reference need a string that outlives the call; this shared one serves
// when an entry or its text is absent.
const SString& EmptyText() {
    static const SString empty;
    return empty;
}

} // namespace

// Entries are copied one by one because owned objects have to be cloned. The room and capacity_
// are taken over before the loop, so Append finds space and does not grow the array in steps. An
// entry whose object yields no clone is left out of the copy.
MoveAnnoBlock::MoveAnnoBlock(const MoveAnnoBlock& other) {
    entries_.reserve(other.capacity_);
    capacity_ = other.capacity_;
    for (const AnnoEntry& entry : other.entries_)
        AddCopy(entry);
}

MoveAnnoBlock& MoveAnnoBlock::operator=(const MoveAnnoBlock& other) {
    if (this != &other) {
        // The copy is finished before the old entries are given up, so an exception while copying
        // leaves this block as it was. The marks then fall to 0, which makes the next CollectTexts
        // sort the new entries.
        MoveAnnoBlock copy(other);
        entries_ = std::move(copy.entries_);
        capacity_ = copy.capacity_;
        preTextsSorted_ = textsSorted_ = groupTextsSorted_ = 0;
    }
    return *this;
}

// ---- entries ----

std::uint16_t MoveAnnoBlock::FindType(std::uint16_t type) const {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].type == type)
            return static_cast<std::uint16_t>(i);
    }
    return kNone;
}

std::uint16_t MoveAnnoBlock::FindTypeValue(std::uint16_t type, std::int32_t value) const {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].type == type && entries_[i].value == value)
            return static_cast<std::uint16_t>(i);
    }
    return kNone;
}

// Texts of every kind (after, before and group texts) are told apart by their value.
std::uint16_t MoveAnnoBlock::FindMatching(const AnnoEntry& entry) const {
    if (entry.type == AnnoTypeText || entry.type == AnnoTypePreText ||
        entry.type == AnnoTypeGroupText)
        return FindTypeValue(entry.type, entry.value);
    // Types other than the three text types are matched without their value, so Merge treats them
    // as occurring once in a block.
    return FindType(entry.type);
}

// An index past the end yields a shared empty entry, so the result can be read without a range
// check. A reference to a real entry holds until the list changes.
const AnnoEntry& MoveAnnoBlock::EntryAt(std::uint16_t index) const {
    static const AnnoEntry empty;
    return index < entries_.size() ? entries_[index] : empty;
}

// A full array grows by 4 entries.
bool MoveAnnoBlock::Append(std::uint16_t type, std::int32_t value, std::optional<SString> text,
                           std::unique_ptr<AnnoObject> object) {
    // Text and object arrive by value, so an object moved in by the caller is given up even when
    // the result is false.
    if (entries_.size() >= kMaxEntries)
        return false;
    try {
        // capacity_ counts the reserved room: after Clear the first entry reserves 4 places and
        // the fifth 8. It is raised after reserve has succeeded, so a failed allocation leaves it
        // unchanged.
        if (entries_.size() >= capacity_) {
            entries_.reserve(capacity_ + 4u);
            capacity_ = static_cast<std::uint16_t>(capacity_ + 4);
        }
        AnnoEntry entry;
        entry.type = type;
        entry.value = value;
        entry.text = std::move(text);
        entry.object = std::move(object);
        entries_.push_back(std::move(entry));
    } catch (const std::bad_alloc&) {
        return false;
    }
    ClearSortedMark(type);
    return true;
}

// A new entry goes to the end whatever its key, which can break the order of its text type.
// Without this reset CollectTexts would trust the old mark and skip the sort. Other types have no
// mark.
void MoveAnnoBlock::ClearSortedMark(std::uint16_t type) {
    if (type == AnnoTypePreText)
        preTextsSorted_ = 0;
    else if (type == AnnoTypeText)
        textsSorted_ = 0;
    else if (type == AnnoTypeGroupText)
        groupTextsSorted_ = 0;
}

void MoveAnnoBlock::RemoveAt(std::uint16_t index) {
    if (index >= entries_.size())
        return;
    // Later entries move up by one, so indexes and references taken earlier may no longer fit. The
    // order of the rest is unchanged, which is why the sorted marks can stay.
    entries_.erase(entries_.begin() + index);
}

// Removes the entries from the back but keeps the reserved room and capacity_ for reuse; Clear
// gives both up.
void MoveAnnoBlock::RemoveAll() {
    while (!entries_.empty())
        entries_.pop_back();
}

void MoveAnnoBlock::Clear() {
    RemoveAll();
    entries_.shrink_to_fit();
    // Must follow the release of the room: with the old count Append would take the space as still
    // reserved and skip its own growth step.
    capacity_ = 0;
}

// Each block owns its objects alone, so an object is cloned and not shared. If Clone returns
// nothing, the entry is refused as a whole and not stored without its object.
bool MoveAnnoBlock::AddCopy(const AnnoEntry& entry) {
    std::unique_ptr<AnnoObject> object;
    if (entry.object) {
        object = entry.object->Clone();
        if (!object)
            return false;
    }
    return Append(entry.type, entry.value, entry.text, std::move(object));
}

void MoveAnnoBlock::RemoveType(std::uint16_t type) {
    // The search starts again after each removal because the indexes have shifted, and because
    // several entries, such as texts in different languages, can share the type.
    for (std::uint16_t i = FindType(type); i != kNone; i = FindType(type))
        RemoveAt(i);
}

// ---- helpers of the typed operations ----

std::int32_t MoveAnnoBlock::ValueOf(std::uint16_t type, std::int32_t absent) const {
    // The caller chooses the number that stands for an absent entry: GetTime passes -1 because 0
    // can be a stored time, the clock getters pass 0.
    const std::uint16_t i = FindType(type);
    return i == kNone ? absent : entries_[i].value;
}

// The reference points into the entry or to the shared empty text. A caller who goes on to change
// the block should copy the text first.
const SString& MoveAnnoBlock::TextOf(std::uint16_t type) const {
    const std::uint16_t i = FindType(type);
    return i == kNone || !entries_[i].text ? EmptyText() : *entries_[i].text;
}

const SString& MoveAnnoBlock::TextOfValue(std::uint16_t type, std::int32_t value) const {
    const std::uint16_t i = FindTypeValue(type, value);
    return i == kNone || !entries_[i].text ? EmptyText() : *entries_[i].text;
}

// The pointer is lent: the block keeps ownership, and the object goes when its entry is replaced
// or removed. An entry without an object gives null, as an absent one does.
AnnoObject* MoveAnnoBlock::ObjectOf(std::uint16_t type) const {
    const std::uint16_t i = FindType(type);
    return i == kNone ? nullptr : entries_[i].object.get();
}

// An empty text is a request to remove, so no empty text is stored this way. A replacement stays
// in its place with the same value and therefore leaves the sorted order intact.
void MoveAnnoBlock::SetTypedText(std::uint16_t type, std::int32_t value, const SString& text) {
    const std::uint16_t i = FindTypeValue(type, value);
    if (i == kNone) {
        if (text.Len() != 0)
            Append(type, value, text);
    } else if (text.Len() != 0) {
        entries_[i].text = text;
    } else {
        RemoveAt(i);
    }
}

// Adding "plan" to "good" gives "good plan". An entry whose text is missing or empty takes the new
// text without the leading blank. An empty addition changes nothing, whereas in SetTypedText it
// removes the entry.
void MoveAnnoBlock::AppendTypedText(std::uint16_t type, std::int32_t value, const SString& text) {
    const std::uint16_t i = FindTypeValue(type, value);
    if (i == kNone) {
        if (text.Len() != 0)
            Append(type, value, text);
    } else if (text.Len() != 0) {
        std::optional<SString>& held = entries_[i].text;
        if (held && held->Len() != 0)
            *held = *held + " " + text;
        else
            held = text;
    }
}

// Follows the rules of SetTypedText but searches by type alone and appends with value 0, so these
// setters keep one text for each type.
void MoveAnnoBlock::SetListText(std::uint16_t type, const SString& text) {
    const std::uint16_t i = FindType(type);
    if (i == kNone) {
        if (text.Len() != 0)
            Append(type, 0, text);
    } else if (text.Len() != 0) {
        entries_[i].text = text;
    } else {
        RemoveAt(i);
    }
}

// A null object removes the entry when noneRemoves is set and otherwise leaves it alone, as
// SetTraining asks. Replacing destroys the old object but keeps the value of the entry, so the
// percentages packed into a time-control entry survive a new table.
void MoveAnnoBlock::SetObject(std::uint16_t type, std::unique_ptr<AnnoObject> object,
                              bool noneRemoves) {
    const std::uint16_t i = FindType(type);
    if (i == kNone) {
        if (object)
            Append(type, 0, std::nullopt, std::move(object));
    } else if (object) {
        entries_[i].object = std::move(object);
    } else if (noneRemoves) {
        RemoveAt(i);
    }
}

// Absent: appended when not 0. Present: 0 removes, another value replaces.
void MoveAnnoBlock::SetCountedValue(std::uint16_t type, std::int32_t value) {
    const std::uint16_t i = FindType(type);
    if (i == kNone) {
        if (value != 0)
            Append(type, value);
    } else if (value == 0) {
        RemoveAt(i);
    } else {
        entries_[i].value = value;
    }
}

// Absent: appended whatever the value. Present: a negative value removes, another replaces.
void MoveAnnoBlock::SetSignedValue(std::uint16_t type, std::int32_t value) {
    const std::uint16_t i = FindType(type);
    if (i == kNone)
        Append(type, value);
    else if (value < 0)
        RemoveAt(i);
    else
        entries_[i].value = value;
}

// ---- texts ----

bool MoveAnnoBlock::HasText() const {
    // Searches by type alone, so a text of whatever group and key counts, while HasTextFor looks
    // for one key in group 0.
    return FindType(AnnoTypeText) != kNone;
}
bool MoveAnnoBlock::HasTextFor(int key) const {
    return FindTypeValue(AnnoTypeText, TextValue(0, key)) != kNone;
}
// Reads group 0; a text that SetText stored under another group is not found here.
const SString& MoveAnnoBlock::GetText(int key) const {
    return TextOfValue(AnnoTypeText, TextValue(0, key));
}
void MoveAnnoBlock::SetText(const SString& text, int group, int key) {
    SetTypedText(AnnoTypeText, TextValue(group, key), text);
}
void MoveAnnoBlock::AppendText(const SString& text, int group, int key) {
    AppendTypedText(AnnoTypeText, TextValue(group, key), text);
}
bool MoveAnnoBlock::HasPreText() const {
    return FindType(AnnoTypePreText) != kNone;
}
bool MoveAnnoBlock::HasPreTextFor(int key) const {
    return FindTypeValue(AnnoTypePreText, TextValue(0, key)) != kNone;
}
const SString& MoveAnnoBlock::GetPreText(int key) const {
    return TextOfValue(AnnoTypePreText, TextValue(0, key));
}
void MoveAnnoBlock::SetPreText(const SString& text, int group, int key) {
    SetTypedText(AnnoTypePreText, TextValue(group, key), text);
}
void MoveAnnoBlock::AppendPreText(const SString& text, int group, int key) {
    AppendTypedText(AnnoTypePreText, TextValue(group, key), text);
}
bool MoveAnnoBlock::HasGroupText(int group, int key) const {
    return FindTypeValue(AnnoTypeGroupText, TextValue(group, key)) != kNone;
}
const SString& MoveAnnoBlock::GetGroupText(int group, int key) const {
    return TextOfValue(AnnoTypeGroupText, TextValue(group, key));
}
// Tries the wanted key first and then keys 0 to 7 in rising order: with texts under 2 and 5, a
// request for 3 gives that of 2. The result is a copy and so outlives later changes of the block.
SString MoveAnnoBlock::GetGroupTextAnyLanguage(int group, int key) const {
    const SString& text = GetGroupText(group, key);
    if (text.Len() != 0)
        return text;
    for (int other = 0; other <= 7; ++other) {
        const SString& candidate = GetGroupText(group, other);
        if (candidate.Len() != 0)
            return candidate;
    }
    return SString();
}
void MoveAnnoBlock::SetGroupText(const SString& text, int group, int key) {
    SetTypedText(AnnoTypeGroupText, TextValue(group, key), text);
}
// Appends without a search, so unlike SetText it can add a second entry with the same value, or an
// empty text.
bool MoveAnnoBlock::AddTextCopy(std::uint16_t type, std::int32_t value, const SString& text) {
    return Append(type, value, text);
}

// Counts in the present order of the list and does not sort, so the nth text can change after
// CollectTexts has sorted the block.
SString MoveAnnoBlock::GetNthText(int n, const TextDisplaySettings& languages,
                                  std::uint16_t kind) const {
    constexpr int kAllLanguages = 2;
    constexpr int kBothLanguages = 1;
    bool firstPresent = false;
    for (const AnnoEntry& entry : entries_)
        firstPresent = firstPresent || (entry.type == kind && KeyOf(entry) == languages.firstKey);
    const auto chosen = [&](int key) {
        if (languages.mode == kAllLanguages)
            return true;
        if (languages.mode == kBothLanguages)
            return key == languages.firstKey || key == languages.secondKey;
        // With one language shown, the second key is a fallback for a block that has no entry of
        // this kind under the first key.
        return key == (firstPresent ? languages.firstKey : languages.secondKey);
    };
    for (const AnnoEntry& entry : entries_) {
        if (entry.type != kind || !entry.text || !chosen(KeyOf(entry)))
            continue;
        // n falls by one for each chosen text: with n = 1 the first one lowers it to 0 and the
        // second is returned. A negative n or one past the last text ends in an empty result.
        if (n-- == 0)
            return *entry.text;
    }
    return SString();
}

void MoveAnnoBlock::RemoveAllTexts() {
    // Setting an empty text removes the entry, so this clears the values 0 to 17 of both types.
    // These belong to group 0; entries of the group-text type stay.
    for (int key = 0; key <= 17; ++key) {
        SetText(SString(), 0, key);
        SetPreText(SString(), 0, key);
    }
}

// Passes from the last entry of the type towards the front compare each entry with the next
// one of the type behind it and swap them when the front key is not 7 and the back key is 7
// or smaller; passes repeat until one swaps nothing, so equal keys keep their order.
void MoveAnnoBlock::SortTexts(std::uint16_t type) {
    // The list positions of this type. Swaps take place among these slots, so entries of other
    // types keep their places.
    std::vector<std::size_t> slots;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].type == type)
            slots.push_back(i);
    }
    for (std::size_t pass = 0; pass + 1 < slots.size() || pass == 0; ++pass) {
        bool swapped = false;
        for (std::size_t j = slots.size(); j-- > pass + 1;) {
            AnnoEntry& front = entries_[slots[j - 1]];
            AnnoEntry& back = entries_[slots[j]];
            // Keys 3, 7, 1 become 7, 3, 1 in the first pass and 7, 1, 3 in the second. After each
            // pass one more slot at the front is final, hence the rising lower bound of j. Groups
            // play no part in the order.
            if (KeyOf(front) != 7 && (KeyOf(back) == 7 || KeyOf(back) < KeyOf(front))) {
                std::swap(front, back);
                swapped = true;
            }
        }
        if (!swapped)
            break;
    }
}

void MoveAnnoBlock::CollectTexts(Container& texts, std::uint16_t type, int group) {
    // Types other than before and after texts share the third mark, so the method is meant for the
    // three text types alone.
    std::uint8_t& mark = type == AnnoTypePreText ? preTextsSorted_
                         : type == AnnoTypeText  ? textsSorted_
                                                 : groupTextsSorted_;
    if (!mark) {
        SortTexts(type);
        mark = 1;
    }
    texts.Clear();
    for (AnnoEntry& entry : entries_) {
        if (entry.type != type || !entry.text || entry.text->Len() == 0)
            continue;
        // The group filters group texts; for the other two types the argument has no effect.
        if (type == AnnoTypeGroupText && (entry.value >> 16) != group)
            continue;
        // The container receives pointers to the texts inside the entries, not copies. The block
        // still owns them, and they hold until it is changed or destroyed, so the list should be
        // used at once.
        texts.Insert(static_cast<void*>(&*entry.text), texts.Count());
    }
}

void MoveAnnoBlock::GetPreTexts(Container& texts) {
    CollectTexts(texts, AnnoTypePreText, 0);
}
void MoveAnnoBlock::GetTexts(Container& texts) {
    CollectTexts(texts, AnnoTypeText, 0);
}
void MoveAnnoBlock::GetGroupTexts(Container& texts, int group) {
    CollectTexts(texts, AnnoTypeGroupText, group);
}

void MoveAnnoBlock::CollectPreTextLanguages(std::set<int>& values) const {
    // The whole value goes into the set: for group 0 that is the language key, for another group
    // 65536 times the group is added. Nothing is cleared first, so the values of several blocks
    // can be gathered in one set.
    for (const AnnoEntry& entry : entries_) {
        if (entry.type == AnnoTypePreText && entry.text)
            values.insert(entry.value);
    }
}

void MoveAnnoBlock::CollectTextLanguages(std::set<int>& values) const {
    for (const AnnoEntry& entry : entries_) {
        if (entry.type == AnnoTypeText && entry.text)
            values.insert(entry.value);
    }
}

// Mode 2 picks by position in the sorted list of all non-empty texts, which may sort the block and
// is why it is not const. The other modes line up key 7, the first language and, where needed, the
// second. The result is emptied at the start, so an index without a text leaves it empty.
void MoveAnnoBlock::GetDisplayText(SString& out, MoveAnnoBlock& block, int index,
                                   const TextDisplaySettings& settings, std::uint16_t type,
                                   int group) {
    out = SString();
    if (settings.mode == 2) {
        Container texts(16u);
        block.CollectTexts(texts, type, group);
        if (index >= 0 && static_cast<std::uint32_t>(index) < texts.Count())
            out =
                *static_cast<const SString*>(texts.GetCntObject(static_cast<std::uint32_t>(index)));
        return;
    }
    const std::uint16_t textType = type;
    auto textFor = [&](int key) -> SString {
        return block.TextOfValue(textType,
                                 TextValue(textType == AnnoTypeGroupText ? group : 0, key));
    };
    std::vector<SString> shown;
    shown.push_back(textFor(7));
    const SString first = textFor(settings.firstKey);
    shown.push_back(first);
    // The second language joins in mode 1 or as a substitute for an empty first one. Equal keys
    // are left out, since the same text would be listed twice.
    if ((settings.mode == 1 || first.Len() == 0) && settings.secondKey != settings.firstKey)
        shown.push_back(textFor(settings.secondKey));
    int slot = 0;
    for (const SString& text : shown) {
        if (text.Len() == 0)
            continue;
        // Empty texts take no number: with nothing under key 7, index 0 is the text of the first
        // language and index 1 that of the second, if shown.
        if (slot++ == index) {
            out = text;
            return;
        }
    }
}

// ---- list texts and media ----

bool MoveAnnoBlock::HasColoredSquares() const {
    return FindType(AnnoTypeSquares) != kNone;
}
const SString& MoveAnnoBlock::GetColoredSquares() const {
    return TextOf(AnnoTypeSquares);
}
void MoveAnnoBlock::SetColoredSquares(const SString& text) {
    SetListText(AnnoTypeSquares, text);
}
bool MoveAnnoBlock::HasArrows() const {
    return FindType(AnnoTypeArrows) != kNone;
}
const SString& MoveAnnoBlock::GetArrows() const {
    return TextOf(AnnoTypeArrows);
}
void MoveAnnoBlock::SetArrows(const SString& text) {
    SetListText(AnnoTypeArrows, text);
}
bool MoveAnnoBlock::HasPiecePath() const {
    return FindType(AnnoTypePiecePath) != kNone;
}
const SString& MoveAnnoBlock::GetPiecePath() const {
    return TextOf(AnnoTypePiecePath);
}
void MoveAnnoBlock::SetPiecePath(const SString& text) {
    SetListText(AnnoTypePiecePath, text);
}
bool MoveAnnoBlock::HasAudio() const {
    return FindType(AnnoTypeAudio) != kNone;
}
const SString& MoveAnnoBlock::GetAudio() const {
    return TextOf(AnnoTypeAudio);
}
void MoveAnnoBlock::SetAudio(const SString& text) {
    SetListText(AnnoTypeAudio, text);
}
bool MoveAnnoBlock::HasPicture() const {
    return FindType(AnnoTypePicture) != kNone;
}
const SString& MoveAnnoBlock::GetPicture() const {
    return TextOf(AnnoTypePicture);
}
void MoveAnnoBlock::SetPicture(const SString& text) {
    SetListText(AnnoTypePicture, text);
}
bool MoveAnnoBlock::HasVideo() const {
    return FindType(AnnoTypeVideo) != kNone;
}
const SString& MoveAnnoBlock::GetVideo() const {
    return TextOf(AnnoTypeVideo);
}
void MoveAnnoBlock::SetVideo(const SString& text) {
    SetListText(AnnoTypeVideo, text);
}
bool MoveAnnoBlock::HasMedia() const {
    return HasAudio() || HasPicture() || HasVideo();
}

std::int32_t MoveAnnoBlock::GetMediaFlags() const {
    // These are bits 16, 17 and 18, the same positions that RemoveKinds uses for audio, picture
    // and video.
    return (HasAudio() ? 0x10000 : 0) | (HasPicture() ? 0x20000 : 0) | (HasVideo() ? 0x40000 : 0);
}

// A type other than the three media types gives the empty text, even if the block holds a text of
// that type; SetMediaText ignores such a type.
const SString& MoveAnnoBlock::GetMediaText(std::uint16_t type) const {
    if (type != AnnoTypeAudio && type != AnnoTypePicture && type != AnnoTypeVideo)
        return EmptyText();
    return TextOf(type);
}

void MoveAnnoBlock::SetMediaText(const SString& text, std::uint16_t type) {
    if (type == AnnoTypeAudio)
        SetAudio(text);
    else if (type == AnnoTypePicture)
        SetPicture(text);
    else if (type == AnnoTypeVideo)
        SetVideo(text);
}

// ---- numbers ----

bool MoveAnnoBlock::HasSymbols() const {
    return FindType(AnnoTypeSymbols) != kNone;
}
const std::int32_t& MoveAnnoBlock::GetSymbols() const {
    // The result is a reference, so the value for an absent entry needs a lasting object. A
    // reference to a present value holds until the list changes.
    static const std::int32_t zero = 0;
    const std::uint16_t i = FindType(AnnoTypeSymbols);
    return i == kNone ? zero : entries_[i].value;
}
void MoveAnnoBlock::SetSymbols(std::int32_t word) {
    SetCountedValue(AnnoTypeSymbols, word);
}
bool MoveAnnoBlock::HasTime() const {
    return FindType(AnnoTypeTime) != kNone;
}
std::int32_t MoveAnnoBlock::GetTime() const {
    return ValueOf(AnnoTypeTime, -1);
}
void MoveAnnoBlock::SetTime(std::int32_t value) {
    SetSignedValue(AnnoTypeTime, value);
}
void MoveAnnoBlock::SetDate(std::int32_t value) {
    SetSignedValue(AnnoTypeDate, value);
}
bool MoveAnnoBlock::HasWhiteClock() const {
    return FindType(AnnoTypeWhiteClock) != kNone;
}
std::int32_t MoveAnnoBlock::GetWhiteClock() const {
    return ValueOf(AnnoTypeWhiteClock, 0);
}
// Zero removes the entry, so a clock set to 0 cannot be told from one that was not set:
// HasWhiteClock is false and GetWhiteClock gives 0 in both cases.
void MoveAnnoBlock::SetWhiteClock(std::int32_t hundredths) {
    SetCountedValue(AnnoTypeWhiteClock, hundredths);
}
bool MoveAnnoBlock::HasBlackClock() const {
    return FindType(AnnoTypeBlackClock) != kNone;
}
std::int32_t MoveAnnoBlock::GetBlackClock() const {
    return ValueOf(AnnoTypeBlackClock, 0);
}
void MoveAnnoBlock::SetBlackClock(std::int32_t hundredths) {
    SetCountedValue(AnnoTypeBlackClock, hundredths);
}
bool MoveAnnoBlock::HasColor() const {
    return FindType(AnnoTypeColor) != kNone;
}
std::int32_t MoveAnnoBlock::GetColor() const {
    return ValueOf(AnnoTypeColor, -1);
}
void MoveAnnoBlock::SetColor(std::int32_t value) {
    SetSignedValue(AnnoTypeColor, value);
}
bool MoveAnnoBlock::HasSync() const {
    return FindType(AnnoTypeSync) != kNone;
}
std::int32_t MoveAnnoBlock::GetSync() const {
    return ValueOf(AnnoTypeSync, 0);
}

// Differs from SetCountedValue in that an absent entry is appended even for 0, so HasSync can be
// true while GetSync returns 0.
void MoveAnnoBlock::SetSync(std::int32_t value) {
    const std::uint16_t i = FindType(AnnoTypeSync);
    if (i == kNone)
        Append(AnnoTypeSync, value);
    else if (value == 0)
        RemoveAt(i);
    else
        entries_[i].value = value;
}

bool MoveAnnoBlock::HasMedals() const {
    return FindType(AnnoTypeMedals) != kNone;
}
std::int32_t MoveAnnoBlock::GetMedals() const {
    return ValueOf(AnnoTypeMedals, 0);
}

void MoveAnnoBlock::SetMedals(std::int32_t value) {
    const std::uint16_t i = FindType(AnnoTypeMedals);
    if (i == kNone) {
        if (value != 0)
            Append(AnnoTypeMedals, value);
    } else if (value <= 0) {
        RemoveAt(i);
    } else {
        entries_[i].value = value;
    }
}

bool MoveAnnoBlock::HasMiddlegameClass() const {
    return FindType(AnnoTypeMiddlegameClass) != kNone;
}
std::int32_t MoveAnnoBlock::GetMiddlegameClass() const {
    return ValueOf(AnnoTypeMiddlegameClass, 0);
}
void MoveAnnoBlock::SetMiddlegameClass(std::int32_t value) {
    SetCountedValue(AnnoTypeMiddlegameClass, value);
}
bool MoveAnnoBlock::HasEndgameClass() const {
    return FindType(AnnoTypeEndgameClass) != kNone;
}
std::int32_t MoveAnnoBlock::GetEndgameClass() const {
    return ValueOf(AnnoTypeEndgameClass, 0);
}
void MoveAnnoBlock::SetEndgameClass(std::int32_t value) {
    SetCountedValue(AnnoTypeEndgameClass, value);
}
bool MoveAnnoBlock::HasCriticalPosition() const {
    return FindType(AnnoTypeCriticalPosition) != kNone;
}
std::int32_t MoveAnnoBlock::GetCriticalPosition() const {
    return ValueOf(AnnoTypeCriticalPosition, 0) & 0xFFFF;
}
// The cut to 16 bits comes before the test for 0: 65536 becomes 0 and removes the entry or adds
// none, and 65537 is stored as 1.
void MoveAnnoBlock::SetCriticalPosition(std::int32_t value) {
    SetCountedValue(AnnoTypeCriticalPosition, value & 0xFFFF);
}
bool MoveAnnoBlock::HasPawnStructure() const {
    return FindType(AnnoTypePawnStructure) != kNone;
}
void MoveAnnoBlock::RemovePawnStructure() {
    RemoveType(AnnoTypePawnStructure);
}
bool MoveAnnoBlock::HasEngineEval() const {
    return FindType(AnnoTypeEngineEval) != kNone;
}

// Without an entry the result is a default-constructed score, so a caller who must tell the two
// apart asks HasEngineEval first.
EvalScore MoveAnnoBlock::GetEngineEval() const {
    const std::uint16_t i = FindType(AnnoTypeEngineEval);
    EvalScore score;
    if (i != kNone)
        score.FromEngineEntry(entries_[i]);
    return score;
}

// The score is kept as raw text with value 0. Whatever score is passed gets stored; taking it away
// needs RemoveEngineEval.
void MoveAnnoBlock::SetEngineEval(const EvalScore& score) {
    const std::uint16_t i = FindType(AnnoTypeEngineEval);
    if (i == kNone)
        Append(AnnoTypeEngineEval, 0, score.ToRawText());
    else
        entries_[i].text = score.ToRawText();
}

void MoveAnnoBlock::RemoveEngineEval() {
    RemoveType(AnnoTypeEngineEval);
}

// ---- objects ----

bool MoveAnnoBlock::HasTraining() const {
    return FindType(AnnoTypeTraining) != kNone;
}
AnnoObject* MoveAnnoBlock::GetTraining() const {
    return ObjectOf(AnnoTypeTraining);
}
void MoveAnnoBlock::SetTraining(std::unique_ptr<AnnoObject> holder) {
    SetObject(AnnoTypeTraining, std::move(holder), false);
}
bool MoveAnnoBlock::HasEmbeddedGame() const {
    return FindType(AnnoTypeGame) != kNone;
}
AnnoObject* MoveAnnoBlock::GetEmbeddedGame() const {
    return ObjectOf(AnnoTypeGame);
}
void MoveAnnoBlock::SetEmbeddedGame(std::unique_ptr<AnnoObject> game) {
    SetObject(AnnoTypeGame, std::move(game), true);
}
bool MoveAnnoBlock::HasCorrespondenceData() const {
    return FindType(AnnoTypeCorrespondence) != kNone;
}
AnnoObject* MoveAnnoBlock::GetCorrespondenceData() const {
    return ObjectOf(AnnoTypeCorrespondence);
}
void MoveAnnoBlock::SetCorrespondenceData(std::unique_ptr<AnnoObject> data) {
    SetObject(AnnoTypeCorrespondence, std::move(data), true);
}
bool MoveAnnoBlock::HasCorrespondenceTime() const {
    // The cast gives null both for an absent entry and for an object of another class, so this can
    // be false while HasCorrespondenceData is true.
    return dynamic_cast<const CorrespondenceData*>(GetCorrespondenceData()) != nullptr;
}
// When the result is false, date and time keep what the caller had put in them.
bool MoveAnnoBlock::GetCorrespondenceTime(PackedDate& date, PackedTime& time) const {
    const auto* data = dynamic_cast<const CorrespondenceData*>(GetCorrespondenceData());
    if (data == nullptr)
        return false;
    date = data->GetDate();
    time = data->GetTime();
    return true;
}
void MoveAnnoBlock::SetCorrespondenceTime(PackedDate date, PackedTime time) {
    // Both words must be 0 to remove the entry; a date without a time, or the reverse, is stored.
    if (date.GetWord() == 0 && time.GetWord() == 0)
        SetCorrespondenceData(nullptr);
    else
        SetCorrespondenceData(std::make_unique<CorrespondenceData>(date, time));
}
bool MoveAnnoBlock::HasTimeControl() const {
    return FindType(AnnoTypeTimeControl) != kNone;
}
AnnoObject* MoveAnnoBlock::GetTimeControl() const {
    return ObjectOf(AnnoTypeTimeControl);
}
void MoveAnnoBlock::SetTimeControl(std::unique_ptr<AnnoObject> table) {
    SetObject(AnnoTypeTimeControl, std::move(table), true);
}
// One value carries both percentages: White in bits 16-30, Black in bits 0-14. White 50 and Black
// 40 are stored as 50 * 65536 + 40 = 3276840. An absent entry reads as 0.
std::int32_t MoveAnnoBlock::GetWhiteTimePercent() const {
    return (ValueOf(AnnoTypeTimeControl, 0) >> 16) & 0x7FFF;
}
std::int32_t MoveAnnoBlock::GetBlackTimePercent() const {
    return ValueOf(AnnoTypeTimeControl, 0) & 0x7FFF;
}

void MoveAnnoBlock::SetWhiteTimePercent(std::int32_t percent) {
    const std::uint16_t i = FindType(AnnoTypeTimeControl);
    // The percentage lives in the time-control entry, so without one the call has no effect and
    // the table has to be set first. The mask keeps the share of Black while that of White is
    // replaced.
    if (i != kNone)
        entries_[i].value = (entries_[i].value & 0x7FFF) | ((percent & 0x7FFF) << 16);
}

void MoveAnnoBlock::SetBlackTimePercent(std::int32_t percent) {
    const std::uint16_t i = FindType(AnnoTypeTimeControl);
    if (i != kNone)
        entries_[i].value = (entries_[i].value & 0x7FFF0000) | (percent & 0x7FFF);
}

// Clone yields an object of the right class, so the three methods below can pass their objects
// through here. Nothing is searched or replaced; a failed clone or a full list gives false.
bool MoveAnnoBlock::AddTrainingCopy(std::uint16_t type, std::int32_t value,
                                    const AnnoObject& holder) {
    std::unique_ptr<AnnoObject> copy = holder.Clone();
    return copy && Append(type, value, std::nullopt, std::move(copy));
}
bool MoveAnnoBlock::AddEmbeddedGameCopy(std::uint16_t type, std::int32_t value,
                                        const AnnoObject& game) {
    return AddTrainingCopy(type, value, game);
}
bool MoveAnnoBlock::AddCorrespondenceDataCopy(std::uint16_t type, std::int32_t value,
                                              const AnnoObject& data) {
    return AddTrainingCopy(type, value, data);
}
bool MoveAnnoBlock::AddTimeControlCopy(std::uint16_t type, std::int32_t value,
                                       const AnnoObject& table) {
    return AddTrainingCopy(type, value, table);
}

// ---- whole block ----

void MoveAnnoBlock::RemoveKinds(std::int32_t mask) {
    // The full mask also removes types that have no bit in the table below, such as AnnoTypeGame,
    // AnnoTypeSync and AnnoTypeDate.
    if (mask == -1) {
        RemoveAll();
        return;
    }
    // Bit 31 makes the mask negative as a signed number, so it is shifted as an unsigned one.
    const auto bit = [mask](int b) { return (static_cast<std::uint32_t>(mask) >> b) & 1u; };
    if (bit(2))
        RemoveAllTexts();
    static const struct {
        int bit;
        std::uint16_t type;
    } kTypes[] = {{3, AnnoTypeSymbols},         {4, AnnoTypeSquares},
                  {5, AnnoTypeArrows},          {7, AnnoTypeTime},
                  {7, AnnoTypeWhiteClock},      {7, AnnoTypeBlackClock},
                  {7, AnnoTypeTimeControl},     {9, AnnoTypeTraining},
                  {16, AnnoTypeAudio},          {17, AnnoTypePicture},
                  {18, AnnoTypeVideo},          {20, AnnoTypePawnStructure},
                  {21, AnnoTypePiecePath},      {24, AnnoTypeCriticalPosition},
                  {25, AnnoTypeCorrespondence}, {29, AnnoTypeColor},
                  {30, AnnoTypeMedals},         {31, AnnoTypeEngineEval}};
    // Rows may share a bit: the mask 0x80 (bit 7) removes the time, both clocks and the time
    // control together.
    for (const auto& row : kTypes) {
        if (bit(row.bit))
            RemoveType(row.type);
    }
    // Besides the video entry removed above, bit 18 takes the group texts of group 1 under keys 0
    // to 7 with it.
    if (bit(18)) {
        for (int key = 0; key <= 7; ++key)
            SetGroupText(SString(), 1, key);
    }
}

void MoveAnnoBlock::Merge(const MoveAnnoBlock& other) {
    for (const AnnoEntry& entry : other.entries_) {
        // Texts meet their counterpart with the same group and key, other entries the first one of
        // their type. On a match the other block wins; without one its entry is copied to the end.
        const std::uint16_t i = FindMatching(entry);
        if (i == kNone) {
            AddCopy(entry);
        } else if (entry.type == AnnoTypeTraining || entry.type == AnnoTypeGame ||
                   entry.type == AnnoTypeCorrespondence || entry.type == AnnoTypeTimeControl) {
            // An object has to be cloned, so the old entry makes way for a full copy, which then
            // stands at the end of the list.
            RemoveAt(i);
            AddCopy(entry);
        } else {
            // For texts the values are equal already, so the sorted order holds. If the other
            // entry has no text, the present one is kept.
            entries_[i].value = entry.value;
            if (entry.text)
                entries_[i].text = entry.text;
        }
    }
}

// Handles before and after texts of group 0 under keys 0 to 7. With the name "X", a present text
// "solid" and another "risky", the after text becomes "solid X: 'risky'"; before texts get no
// quotation marks. A text equal to the present one is skipped so that it does not appear twice. An
// empty name also drops the colon.
void MoveAnnoBlock::MergeWithAttribution(const MoveAnnoBlock& other, const SString& name) {
    const SString attribution = name.Len() == 0 ? SString() : name + ": ";
    for (int key = 0; key <= 7; ++key) {
        const SString& pre = other.GetPreText(key);
        if (other.HasPreTextFor(key) && pre != GetPreText(key))
            AppendPreText(attribution + pre, 0, key);
        const SString& post = other.GetText(key);
        if (other.HasTextFor(key) && post != GetText(key))
            AppendText(attribution + "'" + post + "'", 0, key);
    }
}

// Data-buffer form (little-endian): 16-bit entry count; per entry a 16-bit record length n and
// the record (written with move index 0); an entry without a stored form has n = 0.
void MoveAnnoBlock::Write(DataBuffer& buffer) const {
    // Room for the longest record. Each record is written whole before it is copied out, so
    // the room is left uninitialised: clearing 64 KiB for every block cost more than the rest.
    constexpr std::size_t kRoom = 0x10000;
    const std::unique_ptr<std::uint8_t[]> room =
        std::make_unique_for_overwrite<std::uint8_t[]>(kRoom);
    const std::span<std::uint8_t> record(room.get(), kRoom);
    // The count includes entries without a stored form, because Read expects one length for each.
    // Two entries with records of 5 and 0 bytes take 2 + 2 + 5 + 2 = 11 bytes.
    buffer.WriteShort(static_cast<std::int16_t>(entries_.size()));
    for (const AnnoEntry& entry : entries_) {
        const std::uint16_t n = entry.ToStored(record, 0);
        buffer.WriteShort(static_cast<std::int16_t>(n));
        if (n != 0)
            buffer.Write(record.data(), n);
    }
}

bool MoveAnnoBlock::Read(std::uint16_t count, DataBuffer& buffer) {
    std::vector<std::uint8_t> record;
    // The caller has already taken the count from the buffer. Entries are added to those the block
    // holds, and a result of false leaves the ones read so far in place.
    for (std::uint16_t i = 0; i < count; ++i) {
        if (buffer.Available() < 2)
            return false;
        // The signed read is turned back into an unsigned length, so records above 32767 bytes
        // keep their size. The length is checked against the remaining bytes before anything is
        // copied.
        const std::uint16_t n = static_cast<std::uint16_t>(buffer.ReadShort());
        if (n == 0xFFFF || buffer.Available() < n)
            return false;
        if (n == 0)
            continue;
        record.resize(n);
        buffer.Read(record.data(), n);
        AnnoEntry entry;
        // A record that FromStored does not accept is skipped. Its bytes are already consumed, so
        // the next length is read from the right place.
        if (entry.FromStored(record) == 0)
            Append(entry.type, entry.value, std::move(entry.text), std::move(entry.object));
    }
    return true;
}
