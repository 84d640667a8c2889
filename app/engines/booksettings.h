#pragma once
// Settings that decide which move an opening book plays: the five play numbers (stored for
// each engine and also application-wide), per-book options, and the application-wide book
// settings in the form the engine road reads.
#include <array>
#include <cstdint>
#include <string>

namespace ChessEngine64 {

// The five play numbers of a book, stored under "Stat", "Weight", "Learn", "MinGames" and
// "MaxMove" with the record's index. The defaults are the Normal preset.
struct BookPlaySettings {
    std::int32_t statistics = 100;    // exponent of the game counts
    std::int32_t learnInfluence = 50; // percent by which learn values move a weight
    std::int32_t learning = 300;      // scale of learning after a game
    std::int32_t minGames = 2;        // fewer games than this need a proven result
    std::int32_t maxMove = 30;        // the book plays below ply 2 x this
    bool operator==(const BookPlaySettings&) const = default;

    // The three presets: strongest play, the defaults, and play for weaker opponents.
    void SetOptimal() { *this = {300, 100, 500, 3, 35}; }
    void SetNormal() { *this = {100, 50, 300, 2, 30}; }
    void SetHandicap() { *this = {70, 0, 0, 50, 20}; }

    // Writes the five numbers as ints into the current group of a settings file, each name
    // followed by the index in decimal.
    template <class Config> void Save(Config& config, int index) const {
        const std::string n = std::to_string(index);
        config.WriteInt(("Stat" + n).c_str(), statistics);
        config.WriteInt(("Weight" + n).c_str(), learnInfluence);
        config.WriteInt(("Learn" + n).c_str(), learning);
        config.WriteInt(("MinGames" + n).c_str(), minGames);
        config.WriteInt(("MaxMove" + n).c_str(), maxMove);
    }
    // Reads the five numbers written by Save; a missing key leaves its number as it is.
    template <class Config> void Load(const Config& config, int index) {
        const std::string n = std::to_string(index);
        config.ReadInt(("Stat" + n).c_str(), statistics);
        config.ReadInt(("Weight" + n).c_str(), learnInfluence);
        config.ReadInt(("Learn" + n).c_str(), learning);
        config.ReadInt(("MinGames" + n).c_str(), minGames);
        config.ReadInt(("MaxMove" + n).c_str(), maxMove);
    }
};

// The move-choice record under the name the book settings sets give it.
using BookMoveChoice = BookPlaySettings;

// The application's book settings: whether engines use books at all, the book type and the
// play numbers that books take over. The book settings set holds the program's record and
// keeps it in the settings file; without that set a record of these defaults serves (books
// used, type 0, Normal).
struct ApplicationBookSettings {
    bool useBook = true;
    std::int32_t bookType = 0;
    BookPlaySettings play;
    bool operator==(const ApplicationBookSettings&) const = default;
};

// The program's one record of the application's book settings: the bound record, else the
// record of defaults.
ApplicationBookSettings& GetApplicationBookSettings();
// Makes a record (not owned) the program's one; null returns to the record of defaults.
void BindApplicationBookSettings(ApplicationBookSettings* record);
// Whether a record is bound.
bool IsApplicationBookSettingsBound();

// One book's options: its type (0 tournament book, 1 normal book), an option word and two
// option bytes that the engine settings own, and the play numbers, which start as those of
// the application's book settings when the options are made.
struct EngineBookOptions {
    std::int32_t bookType = 0;
    std::int32_t optionWord = 2;
    std::array<std::uint8_t, 2> optionBytes{0, 1};
    BookPlaySettings play = GetApplicationBookSettings().play;
};

} // namespace ChessEngine64
