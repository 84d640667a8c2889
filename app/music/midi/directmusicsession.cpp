/*
 * Makes the output system on demand from a factory shared by the process. SetFactory has to run
 * before the first GetDirectMusic, since even a null result is kept and the factory is not tried
 * again.
 */
#include "app/music/midi/directmusicsession.h"

namespace MU {

DirectMusicSession::Factory& DirectMusicSession::InstalledFactory() {
    static Factory factory;
    return factory;
}

void DirectMusicSession::SetFactory(Factory factory) {
    InstalledFactory() = std::move(factory);
}

MidiPortSystem* DirectMusicSession::GetDirectMusic() {
    if (!initialised) {
        initialised = true;
        if (InstalledFactory())
            music = InstalledFactory()();
    }
    return music.get();
}

} // namespace MU
