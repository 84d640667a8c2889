#pragma once
// ZWBaseData: the part of the library's process-wide state that the framework base reads, the
// user's transcription alphabet. It is the first part of the globals record (ZWDrawData in
// framework/draw adds the drawing values, ZWData in framework/window the window state), so
// that texts can be transcribed without any window. Everything here belongs to the
// user-interface thread; nothing is locked.
#include "framework/base/charset.h"

#include <memory>

class ZWBaseData {
public:
    // Starts the transcription data as Cyrillic.
    ZWBaseData();
    // Copies the transcription data.
    ZWBaseData(const ZWBaseData& other);
    // Copies the transcription data.
    ZWBaseData& operator=(const ZWBaseData& other);
    // Frees the transcription data.
    ~ZWBaseData();

    // Whether transcription data exists.
    bool HasTranscriptData() const { return transcriptData != nullptr; }
    // The transcription data (null when none).
    const TranscriptData* GetTranscriptData() const { return transcriptData.get(); }
    // The transcription data (null when none), for changing it.
    TranscriptData* GetTranscriptData() { return transcriptData.get(); }

    // The user's transcription alphabet (owned); Cyrillic at start.
    std::unique_ptr<TranscriptData> transcriptData;
};

// The base part of the library's globals; null before library start and after library end.
ZWBaseData* GetPZWBaseData();
// Installs the base part of the globals, or null; the caller owns it. SetPZWData installs all
// parts at once.
void SetPZWBaseData(ZWBaseData* data);
