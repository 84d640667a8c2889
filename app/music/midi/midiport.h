#pragma once
// MidiPort: what the MIDI layer needs of an output: its clock, the sending of short and long
// messages, and the instruments downloaded to it.
#include "app/music/midi/midievent.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace MU {

// An output port. Times are in 100-ns units of the port's clock.
class MidiPort {
public:
    virtual ~MidiPort() = default;

    // The port's description, as the port list shows it.
    virtual SString GetName() const = 0;
    // Whether it is a synthesiser that takes downloaded instruments (then every event is sent
    // on its own when due); other ports take batches stamped with due times.
    virtual bool IsDls() const = 0;
    // The present time of the port's clock.
    virtual std::int64_t Now() const = 0;
    // Waits up to ms milliseconds, or until Wake; false when woken.
    virtual bool WaitFor(std::int64_t ms) = 0;
    // Ends the present or next wait at once.
    virtual void Wake() = 0;
    // Plays the packed message at once.
    virtual void SendShort(std::uint32_t packed) = 0;
    // Plays the messages of the events at their due times.
    virtual void SendBatch(const std::vector<std::shared_ptr<MidiEvent>>& events) = 0;
    // Sends a long (system-exclusive) message.
    virtual void SendLong(const std::vector<std::uint8_t>& bytes) = 0;
    // Loads an instrument set file; false, with the current set kept, for a file it refuses.
    virtual bool LoadInstrumentFile(const SString& path, SString& error) = 0;
    // Loads the synthesiser's own set.
    virtual void LoadDefaultInstruments() = 0;
    // The name of instrument number `index` of the loaded set, empty when there is none.
    virtual SString InstrumentName(std::int32_t index) const = 0;
    // Makes the set's instrument play as the program (with the drum flag in bit 31).
    virtual void DownloadInstrument(std::int32_t index, std::uint32_t patch) = 0;
    // Whether an instrument plays as the patch.
    virtual bool HasPatch(std::uint32_t patch) const = 0;
    // Forgets every downloaded instrument.
    virtual void UnloadInstruments() = 0;
};

} // namespace MU
