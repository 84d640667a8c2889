#pragma once
// What the music model's tests and benchmarks share: a track that records the notes rendered
// into it, a recorder of the program log, the names of cases, and the run of a python3 peer
// script.
#include "app/core/log/programlog.h"
#include "app/music/model/notetrack.h"
#include "framework/base/link.h"
#include "framework/base/sstring.h"

#include <mutex>
#include <string>
#include <vector>

namespace music_testing {

// A track that keeps every note added to it, in order.
class RecordingTrack : public MU::NoteTrack {
public:
    void AddNote(const MU::MidiNote& note) override { notes.push_back(note); }

    std::vector<MU::MidiNote> notes;
};

// Collects the texts the program log receives, from any thread, while it lives.
class LogRecorder : public LinkHdl {
public:
    LogRecorder() {
        log.SetListener(Link(this, static_cast<Link::Function>(&LogRecorder::OnEntry)));
        ProgramLog::SetGlobal(&log);
    }
    ~LogRecorder() { ProgramLog::SetGlobal(nullptr); }

    long OnEntry(void* data) {
        const std::lock_guard<std::mutex> guard(mutex);
        texts.emplace_back(static_cast<const LogEntry*>(data)->text.GetStr());
        return 0;
    }
    std::vector<std::string> Texts() {
        const std::lock_guard<std::mutex> guard(mutex);
        return texts;
    }

private:
    ProgramLog log;
    std::mutex mutex;
    std::vector<std::string> texts;
};

// The text of an SString as a std::string, for comparisons that print.
inline std::string Text(const SString& text) {
    return std::string(text.GetStr());
}

// The parameterised case's name field as the test's name.
struct CaseName {
    template <typename Info> std::string operator()(const Info& info) const {
        return std::string(info.param.name);
    }
};

} // namespace music_testing
