#pragma once
// TrackSystem: the tracks of one composition with the chords and timing they were rendered
// from, and their conversion into one sorted MIDI sequence.
#include "app/music/midi/track.h"
#include "app/music/model/vectortemplate.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <memory>

namespace MU {

class ChordSequence;
class MidiSequence;
class PerformanceTiming;

class TrackSystem : public VectorTemplate<Track> {
public:
    TrackSystem();
    TrackSystem(const TrackSystem& other);
    TrackSystem& operator=(const TrackSystem& other);
    ~TrackSystem() override;

    // The name.
    SString GetTitle() const override { return name; }
    void SetTiming(const PerformanceTiming& timing);
    const PerformanceTiming* GetTiming() const { return timing.get(); }
    void SetChordSequence(const ChordSequence& chords);
    const ChordSequence* GetChordSequence() const { return chords.get(); }
    // Appends copies of the other's tracks.
    void AppendTracks(const TrackSystem& other);
    // AppendTracks; an appended track of channel 0 takes its position as channel.
    void Append(const TrackSystem& other);
    void SetAllChannels(std::uint8_t channel);
    // Every track has a note (true without tracks).
    bool AllTracksHaveNotes() const;
    // The note, pedal and controller events of every track, sorted.
    std::unique_ptr<MidiSequence> ToMidiSequence() const;
    // The name, then the tracks' texts separated by ", ".
    SString TracksText() const { return VectorTemplate::ToText(); }
    // "Ch=" and the channels, two blanks, the chords' text, then TracksText.
    SString ToText() const;

    SString name;

private:
    std::unique_ptr<PerformanceTiming> timing;
    std::unique_ptr<ChordSequence> chords;
};

} // namespace MU
