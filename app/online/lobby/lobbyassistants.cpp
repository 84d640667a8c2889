#include "app/online/lobby/lobbyassistants.h"

#include "app/core/data/databuffer.h"

#include <algorithm>

namespace {

std::string Describe(const char* what, const SocketsMessage& message) {
    return std::string(what) + " " + std::to_string(message.type) + "/" +
           std::to_string(message.subType);
}

} // namespace

void PeerConnectionManager::Handle(const SocketsMessage& message) {
    record.Note(Describe("Handle", message));
}

bool TournamentAssistant::OfferMessage(const SocketsMessage& message) {
    if (std::find(takes.begin(), takes.end(), message.subType) == takes.end())
        return false;
    record.Note(Describe("Take", message));
    return true;
}

namespace {

int beeps = 0;
int newGameSounds = 0;
int challengeSounds = 0;

} // namespace

void OnlineSounds::Beep() {
    ++beeps;
}

int OnlineSounds::GetBeepCount() {
    return beeps;
}

void OnlineSounds::PlayNewGameSound() {
    ++newGameSounds;
}

int OnlineSounds::GetNewGameSoundCount() {
    return newGameSounds;
}

void OnlineSounds::ChallengeReceived() {
    ++challengeSounds;
}

int OnlineSounds::GetChallengeSoundCount() {
    return challengeSounds;
}
