#pragma once
// Helpers of the event model's tests: a lobby that records what the events send, byte files of
// the tests' data folder, and small builders of fields and results.
#include "app/core/data/databuffer.h"
#include "app/core/numbers/randomgenerator.h"
#include "app/core/texts/messagecatalog.h"
#include "app/online/connection/socketsmessage.h"
#include "app/online/events/eventlobby.h"
#include "app/online/events/servertournament.h"
#include "app/online/models/playeritem.h"
#include "common/testing/testfolders.h"

#include <cstdlib>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace eventstest {

using Bytes = std::vector<std::uint8_t>;

inline Bytes ReadData(const std::string& name) {
    std::ifstream file(std::string(ARDENIX_TEST_DATA) + "/" + name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

inline std::string ReadText(const std::string& name) {
    const Bytes bytes = ReadData(name);
    return std::string(bytes.begin(), bytes.end());
}

inline DataBuffer BufferOf(const Bytes& bytes) {
    DataBuffer buffer(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    buffer.Rewind();
    return buffer;
}

inline Bytes BytesOf(const DataBuffer& buffer) {
    return Bytes(buffer.GetData(), buffer.GetData() + buffer.GetDataLength());
}

inline std::string Text(const SString& text) {
    return std::string(text.GetStr(), text.Len());
}

inline SString Sstr(const std::string& text) {
    return SString(text.c_str(), 0, static_cast<unsigned>(text.size()), true);
}

// The program's message catalogs for the length of a test.
class CatalogTexts {
public:
    CatalogTexts() {
        setenv("ARDENIX_RESOURCES", ardenix_testing::SourcePath("resources"), 1);
        SetProgramMessageManager(&messages);
    }
    ~CatalogTexts() {
        SetProgramMessageManager(nullptr);
        unsetenv("ARDENIX_RESOURCES");
    }
    CatalogTexts(const CatalogTexts&) = delete;
    CatalogTexts& operator=(const CatalogTexts&) = delete;

private:
    ProgramMessageManager messages{0};
};

// A lobby of a few players that keeps every message sent.
class RecordingLobby : public EventLobby {
public:
    std::int32_t GetOwnId() const override { return ownId; }
    int Send(const SocketsMessage& message, std::int32_t) override {
        sent.push_back(message);
        return 1;
    }
    void AddOutputLine(const SString& text, std::int16_t colour, std::int16_t weight) override {
        output.push_back(Text(text));
        outputColours.push_back(colour);
        outputWeights.push_back(weight);
    }
    const PlayerItem* FindPlayerByName(const SString& name) const override {
        for (const auto& player : players)
            if (player->GetNameRef().NoCaseEqual(name))
                return player.get();
        return nullptr;
    }
    const PlayerItem* FindPlayer(std::int32_t userId) const override {
        for (const auto& player : players)
            if (player->userId == userId)
                return player.get();
        return nullptr;
    }
    std::vector<std::int32_t> GetPlayerIds() const override {
        std::vector<std::int32_t> ids;
        for (const auto& player : players)
            ids.push_back(player->userId);
        return ids;
    }
    PlayerItem& AddPlayer(std::int32_t id, const std::string& name) {
        players.push_back(std::make_unique<PlayerItem>(id, Sstr(name)));
        return *players.back();
    }

    std::int32_t ownId = 500;
    std::vector<std::unique_ptr<PlayerItem>> players;
    std::vector<SocketsMessage> sent;
    std::vector<std::string> output;
    std::vector<std::int16_t> outputColours;
    std::vector<std::int16_t> outputWeights;
};

// A tournament of n players "P1" .. "Pn" rated 2000 down by 10, of the kind, seeded generator.
inline void AddNumberedPlayers(ServerTournament& event, int n) {
    for (int i = 0; i < n; ++i)
        event.GetPlayers().FindOrAdd(Sstr("P" + std::to_string(i + 1)), 2000 - 10 * i, 0);
}

// Sets the result of every pairing of round i with two real players.
inline void SetRoundResults(ServerTournament& event, int i, std::int32_t result) {
    TournamentRound* round = event.GetRound(i);
    for (TournamentPairing& pairing : round->pairings)
        if (pairing.white < event.playerCount && pairing.black < event.playerCount)
            pairing.result = result;
}

} // namespace eventstest
