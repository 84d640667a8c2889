/*
 * Gives each instance its own deep copy of the transcription data and keeps one plain, non-owning
 * pointer to the installed instance.
 */
#include "framework/base/zwbasedata.h"

namespace {

ZWBaseData* globalBaseData = nullptr;

} // namespace

ZWBaseData::ZWBaseData() : transcriptData(std::make_unique<TranscriptData>()) {
    transcriptData->SetToCyrillic();
}

ZWBaseData::ZWBaseData(const ZWBaseData& other)
    : transcriptData(other.transcriptData ? std::make_unique<TranscriptData>(*other.transcriptData)
                                          : nullptr) {}

ZWBaseData& ZWBaseData::operator=(const ZWBaseData& other) {
    // The new copy is complete before the old data is freed, so a failed allocation leaves this
    // object unchanged.
    if (this != &other)
        transcriptData = other.transcriptData
                             ? std::make_unique<TranscriptData>(*other.transcriptData)
                             : nullptr;
    return *this;
}

ZWBaseData::~ZWBaseData() = default;

ZWBaseData* GetPZWBaseData() {
    return globalBaseData;
}

// The previously installed object is not freed here.
void SetPZWBaseData(ZWBaseData* data) {
    globalBaseData = data;
}
