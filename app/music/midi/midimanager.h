#pragma once
// MidiManager: the composer's one connection to the MIDI output: the port, the instruments and
// their programs, the playing of sequences through the scheduler and the status texts.
#include "app/music/midi/midievent.h"
#include "app/music/midi/midischeduler.h"
#include "app/music/midi/rzinputport.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

namespace MU {

class DirectMusicSession;
class MidiPort;

class MidiManager {
public:
    // Called on the user-interface thread with each baggage the music reaches.
    using BaggageHandler = std::function<void(const std::shared_ptr<MidiBaggageData>&)>;
    // Runs a function on the user-interface thread (the application's thread callbacks); by
    // default it runs at once on the calling thread.
    using Poster = std::function<void(std::function<void()>)>;

    // The port opens on first use through the session.
    explicit MidiManager(DirectMusicSession& session);
    ~MidiManager();
    MidiManager(const MidiManager&) = delete;
    MidiManager& operator=(const MidiManager&) = delete;

    // Opens the default port; whether the manager is open.
    bool Open();
    // Silence, then ends the scheduler's thread.
    void Halt();
    // The output port names, or the input port names (opening the manager first); the
    // program's synthesiser offers no input.
    std::vector<SString> EnumeratePorts(bool outputs = true);
    // The input port's receiving end.
    RZInputPort& GetInputPort() { return input; }
    // Selects the port of that description; false, with the current port kept, when none has.
    bool SelectPort(const SString& name);
    // Selects the port at that position of the port list; false when there is none.
    bool SelectPortByIndex(std::int32_t position);
    // The name of the port that opens by default (the first one listed).
    SString DefaultPortInfo();
    // Program changes are sent again (mode 0).
    void ResetMode(const SString& ignored);
    SString GetPortName() const;
    bool IsDlsPort() const;

    // Loads an instrument set file ("dls" added to a bare name, looked for in the program's
    // "dls" folder when missing): "OK"; the path and " not found" with the synthesiser's own
    // set loaded; the port's refusal for a damaged file, the current set kept; empty for a
    // port that takes no instruments.
    SString LoadInstrumentSet(const SString& file);
    void UnloadInstruments();
    void ResetProgramPool();
    // Opens when needed, then DownloadInstrument.
    SString LoadInstrument(std::int32_t instrument, std::uint8_t channel);
    // Gives the instrument a program of its own (at most 128) and downloads it: its name,
    // "Instrument<n> already downloaded", or empty.
    SString DownloadInstrument(std::int32_t instrument, std::uint8_t channel);
    // A program change to the instrument's program; nothing for one not downloaded.
    void SelectInstrument(std::int32_t instrument, std::uint8_t channel);
    void SetPan(std::uint8_t value, std::uint8_t channel);
    // Instruments for the voices the flags select, from the tables of the style: 0x1 the melody
    // (channel 0), 0x2, 0x100 and 0x200 the next channels, 0x10000 the bass on the last of
    // them, 0x1000000 the drums on channel 10.
    void SetupInstruments(std::uint32_t flags, std::int32_t style);
    // Loads and selects the instrument on the channel with its pan and volume, queued behind
    // the music.
    void AssignInstrument(std::int32_t instrument, std::uint8_t channel);
    // Sends a message at once, to the first port (the second flag is the same port here).
    void SendImmediate(const MidiShortMessage& message, bool secondPort);
    void SetVolume(std::uint8_t value, std::uint8_t channel);
    // The program of a downloaded instrument, -1 for others.
    std::int32_t ProgramOf(std::int32_t instrument) const;

    // Queues the sequence behind what is queued; the caller keeps the sequence.
    void Play(const MidiSequence& sequence);
    // A marker: the end of a passage, where StopAtEnd stops.
    void PostMarker(std::int32_t delayMs);
    // Shows the text when the music queued before it has played; nothing for an empty text.
    void SetStatusText(const SString& text);
    // At once, or at the next marker (at once without one).
    void Stop(bool immediately);
    // Drops the queue and silences every channel.
    void Silence();
    // Whether a passage is queued or playing.
    bool IsBusy() const { return scheduler.PendingMarkers() != 0; }
    // The passages queued and not yet played (their markers).
    std::int32_t PendingPassages() const { return scheduler.PendingMarkers(); }
    // All notes off and the pedal up on every channel.
    void AllNotesOffEverywhere();

    void AddBaggageHandler(BaggageHandler handler) {
        baggageHandlers.push_back(std::move(handler));
    }
    void SetPoster(Poster poster) { this->poster = std::move(poster); }
    // Called by Play with the sequence, and by Stop.
    void AddPlayHandler(std::function<void(const MidiSequence&, std::int32_t)> handler) {
        playHandlers.push_back(std::move(handler));
    }
    void AddStopHandler(std::function<void()> handler) {
        stopHandlers.push_back(std::move(handler));
    }
    // The window-title setter the status texts go to.
    void SetTitleSetter(std::function<void(const SString&)> setter) {
        titleSetter = std::move(setter);
    }
    // The folder whose "dls" subfolder holds instrument sets (the program's folder).
    void SetProgramFolder(const SString& folder) { programFolder = folder; }

private:
    // Connects the scheduler's baggage to the user-interface thread and its marker stop to the
    // silencing of every channel.
    void CreateScheduler();
    void OnBaggage(const std::shared_ptr<MidiBaggageData>& baggage);
    void OnStatusTextBaggage(const std::shared_ptr<MidiBaggageData>& baggage);
    bool ActivatePort(std::size_t index);
    SString ResolveSetPath(const SString& file) const;

    DirectMusicSession& session;
    mutable std::recursive_mutex lock;
    bool open = false;
    std::unique_ptr<MidiPort> output;
    std::vector<SString> outputPorts;
    std::vector<SString> inputPorts;
    RZInputPort input;
    SString portName;
    bool portIsDls = false;
    std::map<std::int32_t, std::int32_t> programs;
    std::set<std::int32_t> freePrograms;
    SString setFile;
    SString programFolder;
    std::vector<BaggageHandler> baggageHandlers;
    std::vector<std::function<void(const MidiSequence&, std::int32_t)>> playHandlers;
    std::vector<std::function<void()>> stopHandlers;
    Poster poster;
    std::function<void(const SString&)> titleSetter;
    std::int32_t mode = 0;
    MidiScheduler scheduler;
};

} // namespace MU
