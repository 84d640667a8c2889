#pragma once
// MidiShortMessage: a MIDI channel message of three bytes, in the packed form of the port.
#include <cstdint>

namespace MU {

// Status (kind in the high four bits, channel 0-15 in the low four), data1 and data2. The
// named constructors overwrite the bytes they name and do not mask their arguments.
class MidiShortMessage {
public:
    void Clear() { status = data1 = data2 = 0; }
    void NoteOn(std::uint8_t key, std::uint8_t velocity, std::uint8_t channel) {
        Set(0x90 | channel, key, velocity);
    }
    void NoteOff(std::uint8_t key, std::uint8_t channel) { Set(0x80 | channel, key, 0); }
    void AllNotesOff(std::uint8_t channel) { Set(0xB0 | channel, 123, 0); }
    // Writes status and data1 only: a message not cleared first keeps its data2.
    void ProgramChange(std::uint8_t program, std::uint8_t channel) {
        status = static_cast<std::uint8_t>(0xC0 | channel);
        data1 = program;
    }
    void SetPan(std::uint8_t value, std::uint8_t channel) { Set(0xB0 | channel, 10, value); }
    void SetVolume(std::uint8_t value, std::uint8_t channel) { Set(0xB0 | channel, 7, value); }
    void SetExpression(std::uint8_t value, std::uint8_t channel) { Set(0xB0 | channel, 11, value); }
    void SustainOn(std::uint8_t channel) { Set(0xB0 | channel, 64, 64); }
    void SustainOff(std::uint8_t channel) { Set(0xB0 | channel, 64, 0); }

    // status + data1 * 256 + data2 * 65536, the top byte 0.
    std::uint32_t Pack() const {
        return static_cast<std::uint32_t>(status) | (static_cast<std::uint32_t>(data1) << 8) |
               (static_cast<std::uint32_t>(data2) << 16);
    }
    // The inverse of Pack; the top byte is ignored.
    void FromPacked(std::uint32_t word) {
        Set(word & 0xFF, (word >> 8) & 0xFF, (word >> 16) & 0xFF);
    }
    std::uint8_t GetChannel() const { return status & 0x0F; }

    // A note-off: status 0x8_, or 0x9_ with velocity 0.
    bool IsNoteOff() const {
        return (status & 0xF0) == 0x80 || ((status & 0xF0) == 0x90 && data2 == 0);
    }
    // A note-on that sounds: status 0x9_ with a velocity.
    bool IsNoteOn() const { return (status & 0xF0) == 0x90 && data2 != 0; }
    bool IsNote() const { return IsNoteOn() || IsNoteOff(); }

    std::uint8_t status = 0;
    std::uint8_t data1 = 0;
    std::uint8_t data2 = 0;

private:
    void Set(std::uint32_t s, std::uint32_t d1, std::uint32_t d2) {
        status = static_cast<std::uint8_t>(s);
        data1 = static_cast<std::uint8_t>(d1);
        data2 = static_cast<std::uint8_t>(d2);
    }
};

} // namespace MU
