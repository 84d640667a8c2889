#pragma once
// DirectMusicSession: the process-wide MIDI output system of the composer, created empty at
// start-up; the synthesiser and its ports are made on first use.
#include "app/music/midi/midiport.h"

#include <functional>
#include <memory>
#include <vector>

namespace MU {

// The ports a MIDI output system offers, the default one first.
class MidiPortSystem {
public:
    virtual ~MidiPortSystem() = default;
    // The descriptions of the output ports.
    virtual std::vector<SString> PortNames() const = 0;
    // Opens port index of PortNames; null when it cannot be opened.
    virtual std::unique_ptr<MidiPort> OpenPort(std::size_t index) = 0;
};

// Holds the output system, made by the installed factory when first asked for.
class DirectMusicSession {
public:
    using Factory = std::function<std::unique_ptr<MidiPortSystem>()>;

    // Nothing is created.
    DirectMusicSession() = default;
    DirectMusicSession(const DirectMusicSession&) = delete;
    DirectMusicSession& operator=(const DirectMusicSession&) = delete;

    // The factory of the program's output system (the platform's synthesiser).
    static void SetFactory(Factory factory);
    // Creates the output system on the first call; the same one afterwards (null without a
    // factory or when the factory fails).
    MidiPortSystem* GetDirectMusic();
    // Whether the output system was asked for.
    bool IsInitialised() const { return initialised; }

private:
    static Factory& InstalledFactory();

    bool initialised = false;
    std::unique_ptr<MidiPortSystem> music;
};

} // namespace MU
