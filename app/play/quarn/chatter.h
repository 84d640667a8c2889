#pragma once
// Chatter: the talking opponent. It turns a numbered situation into a sentence from its phrase
// files (four channels: general, coach, game, analysis), fills the sentence's placeholders with
// the game's values, and looks up the situation's recording in the sound-name file. Callers
// take the sentence with InsertProgramName and show it, or play the recording through the
// program's talk output. The calls it was given are recorded (TalkRecorder) for the play window
// and its tests.
#include "app/chess/move.h"
#include "app/play/quarn/talkrecorder.h"
#include "framework/base/sstring.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ChatParser;
class EcoSoundTable;
class IncFileParser;
class SoundParser;

// The values one sentence may mention.
struct PhraseContext {
    std::uint8_t piece = 0;    // 1 king ... 6 pawn, plus 8 for Black; 0 none
    std::uint8_t square = 255; // file * 8 + rank; 255 none
    std::int32_t side = 0;     // 0 White, 1 Black
    Move threat;
    Move move;
    std::int16_t file = 0; // 0 (a) to 7 (h)
    SString notation;
};

// The features an evaluation of a position found, each named by the number of the message that
// describes it (219 to 239): whether it is present, its square and, for some, a move; and a
// list of up to four squares (ending at the first entry that is no square).
struct PositionFeatures {
    static constexpr int kFirst = 219;
    static constexpr int kLast = 239;

    struct Feature {
        bool present = false;
        std::uint8_t square = 255;
        Move move;
    };

    std::array<Feature, kLast - kFirst + 1> features{};
    std::array<std::uint8_t, 4> squares{255, 255, 255, 255};

    // The feature of the message number; message numbers outside 219-239 have none.
    Feature* Find(int message) {
        return message >= kFirst && message <= kLast
                   ? &features[static_cast<std::size_t>(message - kFirst)]
                   : nullptr;
    }
    const Feature* Find(int message) const {
        return const_cast<PositionFeatures*>(this)->Find(message);
    }
};

// Where the talking opponent finds its files and what it knows of its user; the application
// sets the program's own at start-up.
struct ChatterSetup {
    std::string chatterFolder; // holds "ChatDefs.inc" and the language folders
    std::string languageFolder = "English";
    std::string talkFolder; // holds "talk.cht" and "ecosnd.cht"
    std::string firstName, lastName, town;
    bool male = true;

    // The setup of the program: the folders "Chatter" and "Talk" of the program folder, or the
    // one the application installed.
    static ChatterSetup OfProgram();
    static void InstallForProgram(const ChatterSetup& setup);
};

class Chatter : public TalkRecorder {
public:
    enum Channel { General, Coach, Game, Analysis };

    // The word of a sentence that stands for the program's name, and that name.
    static constexpr const char* kProductWord = "Quarn";
    static constexpr const char* kProgramName = "Ardenix";
    // Symbols of the general channel.
    static constexpr int kGreetingMorning = 147;
    static constexpr int kProgramNameSymbol = 255;
    static constexpr int kSideSymbol = 271;
    static constexpr int kPieceSymbol = 303;
    static constexpr int kThePieceSymbol = 399;
    static constexpr int kYourPieceSymbol = 495;
    static constexpr int kHisPieceSymbol = 591;
    static constexpr int kWhitePieceSymbol = 687;
    static constexpr int kBlackPieceSymbol = 783;
    static constexpr int kPieceMoveSymbol = 879;

    // Loads everything of the program's setup; missing files leave empty stores.
    Chatter();
    explicit Chatter(const ChatterSetup& setup);
    ~Chatter();
    Chatter(const Chatter&) = delete;
    Chatter& operator=(const Chatter&) = delete;

    // Replace the game channel by "game.strings" of the folder "English", or of the user's
    // language folder (the English one when the user's has none).
    void LoadGameChannelEnglish();
    void LoadGameChannel();
    // The game environment's reloads of the game phrases: the same as the two above.
    void LoadGamePhrasesEnglish() { LoadGameChannelEnglish(); }
    void LoadGamePhrases() { LoadGameChannel(); }

    // The current text.
    void ClearText() { text.clear(); }
    const std::string& GetText() const { return text; }
    // Replaces the first product word of the current text by the program's name; a copy.
    SString InsertProgramName();
    // Puts the current text between double quotes unless it starts with one.
    void QuoteText();
    // Sets the choice of variants by the clock for every store; the previous value.
    static bool SetTimeBasedChoice(bool on);

    // The channel's sentence of the situation with the context's values; capitalised on
    // request unless it starts with a square. Left as the current text.
    SString Say(Channel channel, int situation, const PhraseContext& context, bool capitalise);
    SString SayPlain(Channel channel, int situation, bool capitalise);
    // The game channel's sentence of the situation, with its recording looked up.
    void SaySituation(int situation);
    // The general channel's text of a symbol, unexpanded.
    std::string Phrase(int symbol);
    // The coach channel's sentence of a coach situation (1 to 13 for the hints) with the
    // context's side, piece, square and move; recorded, and left as the current text.
    SString SayCoachSituation(int situation, const PhraseContext& context);
    // Coach sentences 5 (square 255) and 6 (a square) about a piece.
    SString Coach5(std::uint8_t piece, std::uint8_t square);
    // Analysis sentence 183 for a mate in five or more, else 184 followed by " in " and n.
    SString Analysis183(int moves);
    // Analysis sentence 163 for a side.
    SString GetSituation163Text(int side);
    // A message of the program's catalogs with the context's square and move.
    SString DescribeFeature(int message, const PhraseContext& context);
    // The sentence on the most telling feature of the record: the first present one of
    // 222, 223, 239, 234, 225, 226, 221 (with its square), 236, 224 (also with the move), 227,
    // 220 (with the move); else message 219 and the listed squares joined by "/"; else 237 or
    // 238; else an empty text. Left as the current text.
    SString DescribeFeatures(const PositionFeatures& record);
    // The game-count greeting (33 up to 6 games, 34 up to 19, 35 beyond).
    void GameCountGreeting(int games);

    // Looks up the situation's recording as the pending sound.
    void SelectSituation(int situation);
    // Plays the pending sound unless a recording of the opponent plays; clears it in any case.
    void PlayPendingSound(int flags);
    bool HasPendingSound() const { return !pendingSound.empty(); }
    const std::vector<std::string>& GetPendingSound() const { return pendingSound; }
    int GetSoundSituation() const { return soundSituation; }
    // Speaks the current text with the program's name through the synthetic voice.
    void SpeakText();
    // The recorded comment on the opening of the ECO value (slot + 1 in the upper bits): true
    // once the same opening was reported four times in a row, its recording then pending.
    bool EcoComment(std::int32_t eco);

    // Stops speaking; called before a replaced talking opponent is deleted.
    void ShutDown() { Record("ShutDown"); }
    // Checks the speech data again (after a factory reset); counted.
    void CheckData() { ++checks; }
    int GetCheckCount() const { return checks; }
    // The store of a channel.
    ChatParser& GetChannel(Channel channel) { return *channels[channel]; }
    // Every error report of the loads, in order.
    std::vector<std::string> GetReports() const;

private:
    void Load();
    void LoadChannel(Channel channel, const std::string& folder);
    std::string ExpandPlaceholders(const std::string& raw, const PhraseContext& context);
    // Reads an optional case marker "[" letter "]" after a placeholder.
    int ReadCase(IncFileParser& reader, std::string& out);
    std::string Greeting();
    std::string SideName(int side, int grammaticalCase);
    std::string PieceName(int base, int piece, int grammaticalCase);

    ChatterSetup setup;
    std::unique_ptr<ChatParser> channels[4];
    std::unique_ptr<SoundParser> sounds;
    std::unique_ptr<EcoSoundTable> eco;
    std::string text;
    std::int16_t repeatCount = 0;
    std::int16_t lastEcoSlot = 0;
    std::vector<std::string> pendingSound;
    int soundSituation = 0;
    int checks = 0;
};
