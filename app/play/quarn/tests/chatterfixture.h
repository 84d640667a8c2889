/*
 * Builds a throwaway phrase folder for every test, fills a ChatterSetup with its paths and puts a
 * seeded generator and a recording output behind the global pointers. A derived fixture must run
 * this SetUp before it makes a Chatter, because the folders named in setup exist only from then
 * on. What the tested code plays or speaks lands in output, where the test compares it. The
 * generator and the output are plain members, so TearDown has to reset the global pointers before
 * the fixture is destroyed.
 */
#pragma once
// A talking opponent on a scratch copy of the program's phrase data, with game-channel wordings
// of the test's own (one variant each, so that sentences are known), a seeded generator, a fixed
// clock and a talk output that records what it was asked to play and speak.
#include "app/core/numbers/randomgenerator.h"
#include "app/play/quarn/chatter.h"
#include "app/talk/phraseentry.h"
#include "app/talk/talkoutput.h"
#include "app/talk/talkscrambler.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>

namespace chattertest {

class RecordingOutput : public TalkOutput {
public:
    bool IsPlayingPath(const std::string& fragment) const override {
        // This is a substring test on the text a test puts into playing. While playing is empty, a
        // fragment with at least one character is never found, so nothing counts as playing.
        return playing.find(fragment) != std::string::npos;
    }
    void Play(const std::vector<std::string>& paths, int flags) override {
        played.push_back(paths);
        lastFlags = flags;
    }
    void Speak(const std::string& text) override { spoken.push_back(text); }

    std::string playing;
    std::vector<std::vector<std::string>> played;
    std::vector<std::string> spoken;
    int lastFlags = -1;
};

inline std::string ReadWhole(const std::filesystem::path& path) {
    // Binary mode keeps the line ends as they are in the file. A file that can't be opened gives
    // an empty string, not an error.
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class ChatterTest : public ::testing::Test {
protected:
    static std::filesystem::path Resources() {
        return std::filesystem::path(ARDENIX_SOURCE_DIR) / "resources";
    }

    void SetUp() override {
        // The process number keeps test programs that run side by side apart. Tests within one
        // process share the name, so TearDown has to delete the folder: copy_file fails when its
        // target already exists.
        folder = std::filesystem::temp_directory_path() /
                 ("ardenix-chatter-test-" + std::to_string(getpid()));
        const auto english = folder / "Chatter" / "English";
        std::filesystem::create_directories(english);
        std::filesystem::create_directories(folder / "Talk" / "TALK");
        std::filesystem::create_directories(folder / "Talk" / "ECO");
        std::filesystem::copy_file(Resources() / "Chatter" / "ChatDefs.inc",
                                   folder / "Chatter" / "ChatDefs.inc");
        // The program's general wording, with the black knight's case 3 made recognisable.
        std::string general = ReadWhole(Resources() / "Chatter" / "English" / "general.strings");
        const std::string knight = "PIECE_KNIGHT_3 {\n    \"knight\";";
        // If the resource file no longer holds this exact text, find returns npos and replace
        // throws, so a changed wording stops the test here and can't go unnoticed.
        general.replace(general.find(knight), knight.size(),
                        "PIECE_KNIGHT_3 {\n    \"knight338\";");
        std::ofstream(english / "general.strings") << general;
        for (const char* name : {"coach", "analysis"})
            std::filesystem::copy_file(Resources() / "Chatter" / "English" /
                                           (std::string(name) + ".strings"),
                                       english / (std::string(name) + ".strings"));
        // GameStrings is virtual, and it is called here and not in a constructor so that the
        // wordings of a derived fixture are the ones written.
        std::ofstream(english / "game.strings") << GameStrings();
        std::ofstream(folder / "Talk" / "talk.cht", std::ios::binary)
            << TalkScrambler::Scramble("GAME_DRAW { \"A draw\", 1042; }"
                                       " GAME_USER_WINS_SHORT { \"You win\", 1040; }");
        std::ofstream(folder / "Talk" / "ecosnd.cht", std::ios::binary)
            << TalkScrambler::Scramble("C60-C99 { \"Spanish\", 2; } B20 { \"Sicilian\", 1; }");
        std::ofstream(folder / "Talk" / "ECO" / "2.wav") << "RIFF";
        std::ofstream(folder / "Talk" / "ECO" / "1.wav") << "RIFF";
        RandomGenerator::SetGlobal(&generator);
        TalkOutput::Install(&output);
        setup.chatterFolder = (folder / "Chatter").string();
        setup.talkFolder = (folder / "Talk").string();
        setup.firstName = "Ann";
        setup.lastName = "Lee";
    }
    void TearDown() override {
        TalkOutput::Install(nullptr);
        RandomGenerator::SetGlobal(nullptr);
        PhraseChoice::SetClock(nullptr);
        PhraseChoice::SetTimeBased(false);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    // Game-channel wordings: one variant per situation, each naming its number.
    virtual std::string GameStrings() const {
        std::string text;
        for (int n = 32; n <= 139; ++n)
            text += SymbolName(n) + " { \"Situation " + std::to_string(n) + " .\"; }\n";
        return text;
    }
    // The name of a symbol of the program's symbol file, by its number.
    static std::string SymbolName(int number) {
        // The list is read once and kept for the later calls. Names are cut out between the brace
        // and the commas: "{ A, B }" gives A as number 0 and B as number 1. A name is stored
        // before the next comma is looked for, so the last one is kept too.
        static const std::vector<std::string> names = [] {
            const std::string inc = ReadWhole(Resources() / "Chatter" / "ChatDefs.inc");
            std::vector<std::string> all;
            std::size_t at = inc.find('{') + 1;
            for (;;) {
                const std::size_t begin = inc.find_first_not_of(" \n", at);
                const std::size_t end = inc.find_first_of(",\n}", begin);
                all.push_back(inc.substr(begin, end - begin));
                at = inc.find(',', end);
                if (at == std::string::npos)
                    return all;
                ++at;
            }
        }();
        // A number beyond the list throws here, so a wrong situation number can't read past its
        // end.
        return names.at(static_cast<std::size_t>(number));
    }
    // Sets the clock the phrases read.
    static void SetTime(int hour, int minute) {
        // Hour and minute are captured by value because the clock is called long after SetTime has
        // returned.
        PhraseChoice::SetClock([hour, minute] {
            std::tm at{};
            at.tm_hour = hour;
            at.tm_min = minute;
            return at;
        });
    }

    std::filesystem::path folder;
    ChatterSetup setup;
    RandomGenerator generator{4711};
    RecordingOutput output;
};

} // namespace chattertest
