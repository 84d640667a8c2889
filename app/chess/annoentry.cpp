#include "app/chess/annoentry.h"

#include "app/chess/annorec.h"
#include "app/core/feedback/feedbackmanager.h"

#include <exception>
#include <new>

namespace {

// Stored language codes of the language keys 0..17 (numbers of the country table).
constexpr int kLanguageCodes[18] = {42,  53, 49, 43, 70, 103, 117, 0, 129,
                                    134, 0,  0,  0,  0,  0,   0,   0, 0};

// Place number under which failures while reading a record are reported.
constexpr std::int32_t kReadPlace = 23758;

// Moves the decoded record's contents into the entry.
void FillEntry(AnnoEntry& entry, AnnoRec& rec) {
    if (auto* text = dynamic_cast<TextAnno*>(&rec)) {
        entry.value = (std::int32_t(text->group) << 16) | LanguageKeyFromCode(text->language);
        entry.text = text->text;
    } else if (auto* symbols = dynamic_cast<SymbolAnno*>(&rec)) {
        entry.value = symbols->symbols;
    } else if (auto* payloadText = dynamic_cast<PayloadTextAnno*>(&rec)) {
        entry.text = payloadText->text;
    } else if (auto* value = dynamic_cast<ValueAnno*>(&rec)) {
        entry.value = value->value;
    } else if (auto* byteValue = dynamic_cast<ByteValueAnno*>(&rec)) {
        entry.value = byteValue->value;
    } else if (auto* object = dynamic_cast<ObjectAnno*>(&rec)) {
        entry.object = std::make_unique<StoredAnnoObject>(std::move(object->payload));
    } else if (auto* control = dynamic_cast<TControlAnno*>(&rec)) {
        entry.value =
            (std::int32_t(control->whitePercent & 0x7FFF) << 16) | (control->blackPercent & 0x7FFF);
        entry.object = std::make_unique<StoredAnnoObject>(std::move(control->periods));
    } else if (auto* generic = dynamic_cast<GenericAnno*>(&rec)) {
        entry.type = AnnoTypeGeneric;
        entry.text = generic->record;
    }
}

// Builds the record class of the entry's type from the entry; null when the type has no
// stored form.
std::unique_ptr<AnnoRec> RecordOf(const AnnoEntry& entry) {
    const int base = entry.type & 0x7F;
    if (base == AnnoTypeCorrespondence || base == AnnoTypeWhiteClock || base == AnnoTypeBlackClock)
        return nullptr;
    std::unique_ptr<AnnoRec> rec = MakeAnnoRec(entry.type);
    if (auto* text = dynamic_cast<TextAnno*>(rec.get())) {
        if (!entry.text)
            return nullptr;
        text->type = entry.type;
        text->group = static_cast<std::uint8_t>(entry.value >> 16);
        text->language = static_cast<std::uint8_t>(LanguageCodeFromKey(entry.value & 0xFFFF));
        text->text = *entry.text;
    } else if (auto* symbols = dynamic_cast<SymbolAnno*>(rec.get())) {
        symbols->symbols = entry.value & 0xFFFFFF;
    } else if (auto* payloadText = dynamic_cast<PayloadTextAnno*>(rec.get())) {
        payloadText->text = entry.text;
    } else if (auto* value = dynamic_cast<ValueAnno*>(rec.get())) {
        value->value = entry.value;
    } else if (auto* byteValue = dynamic_cast<ByteValueAnno*>(rec.get())) {
        byteValue->value = static_cast<std::uint8_t>(entry.value);
    } else if (auto* object = dynamic_cast<ObjectAnno*>(rec.get())) {
        object->present = entry.object != nullptr;
        if (entry.object)
            object->payload = entry.object->ToPayload();
    } else if (auto* control = dynamic_cast<TControlAnno*>(rec.get())) {
        if (entry.object)
            control->periods = entry.object->ToPayload();
        control->whitePercent = static_cast<std::uint16_t>((entry.value >> 16) & 0x7FFF);
        control->blackPercent = static_cast<std::uint16_t>(entry.value & 0x7FFF);
    } else if (auto* generic = dynamic_cast<GenericAnno*>(rec.get())) {
        generic->record = entry.text;
    }
    return rec;
}

} // namespace

std::unique_ptr<AnnoObject> StoredAnnoObject::Clone() const {
    return std::unique_ptr<AnnoObject>(new (std::nothrow) StoredAnnoObject(payload_));
}

int LanguageKeyFromCode(int code) {
    for (int key = 0; key < 18; ++key) {
        if (kLanguageCodes[key] == code)
            return code == 0 ? 7 : key;
    }
    return 17;
}

int LanguageCodeFromKey(int key) {
    return key < 0 || key > 17 ? 0 : kLanguageCodes[key];
}

AnnoEntry AnnoEntry::Clone() const {
    AnnoEntry copy;
    copy.text = text;
    if (object)
        copy.object = object->Clone();
    copy.value = value;
    copy.type = type;
    return copy;
}

// Reading: the head chooses the record class (type without bit 7; the classes check the full
// type byte and the length); a refused record leaves the entry without data.
int AnnoEntry::FromStored(std::span<const std::uint8_t> record) {
    try {
        NullAnno head;
        if (head.Read(record) != 0)
            return 1;
        type = head.type;
        const std::span<const std::uint8_t> bytes = record.first(head.length);
        std::unique_ptr<AnnoRec> rec =
            (type & 0x7F) == AnnoTypeProlog ? std::make_unique<GenericAnno>() : MakeAnnoRec(type);
        if (rec->Read(bytes) != 0)
            return 1;
        FillEntry(*this, *rec);
        owned = 1;
        return 0;
    } catch (const std::bad_alloc&) {
        if (FeedBackManager* manager = GetFeedBackManager())
            manager->ReportRuntimeError(1000, kReadPlace);
        return 6;
    } catch (const std::exception& e) {
        if (FeedBackManager* manager = GetFeedBackManager())
            manager->ReportRuntimeError(kReadPlace, SString(e.what()));
        return 1;
    }
}

std::uint16_t AnnoEntry::ToStored(std::span<std::uint8_t> buffer, std::uint32_t moveIndex) const {
    std::unique_ptr<AnnoRec> rec = RecordOf(*this);
    if (!rec)
        return 0;
    rec->moveIndex = moveIndex;
    if (rec->Write(buffer) != 0)
        return 0;
    return rec->length;
}

void AnnoEntry::FreeData() {
    text.reset();
    object.reset();
    owned = 0;
}
