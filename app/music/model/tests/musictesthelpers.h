#pragma once
// What the music model's tests and benchmarks share: a track that records the notes rendered
// into it, the names of cases, and the run of a python3 peer script.
#include "app/music/model/notetrack.h"
#include "framework/base/sstring.h"

#include <string>
#include <vector>

namespace music_testing {

// A track that keeps every note added to it, in order.
class RecordingTrack : public MU::NoteTrack {
public:
    void AddNote(const MU::MidiNote& note) override { notes.push_back(note); }

    std::vector<MU::MidiNote> notes;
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
