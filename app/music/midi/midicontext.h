#pragma once
// MidiContext: the application's one DirectMusicSession, created empty at start-up; the
// synthesiser behind it is made only when music first plays.
#include "app/music/midi/directmusicsession.h"

class MidiContext : public MU::DirectMusicSession {};
