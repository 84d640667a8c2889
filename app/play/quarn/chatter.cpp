/*
 * Turns numbered situations into sentences, speech and sounds. Say fetches a raw phrase from one
 * channel's store, expands its placeholders and leaves the result in the member text, which
 * QuoteText, InsertProgramName and SpeakText then work on, so each new phrase replaces the one
 * before. Names of sides and pieces come from the General channel through Phrase, which leaves
 * text alone. Sounds run beside this: SelectSituation or EcoComment sets pendingSound, and
 * PlayPendingSound plays it or drops it.
 */
#include "app/play/quarn/chatter.h"

#include "app/chess/board.h"
#include "app/chess/notationsymbols.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/system/systeminfo.h"
#include "app/core/texts/charclass.h"
#include "app/core/texts/incfileparser.h"
#include "app/core/texts/messagecatalog.h"
#include "app/talk/chatparser.h"
#include "app/talk/ecosoundtable.h"
#include "app/talk/soundparser.h"
#include "app/talk/talkoutput.h"
#include "platform/system/resources.h"

#include <filesystem>
#include <optional>
#include <system_error>

namespace {

// Token kinds of the placeholder reader.
enum Placeholder : std::int32_t {
    WordOpenCase = 20,
    WordCloseCase,
    WordGreet,
    WordProgramName,
    WordChristName,
    WordSurName,
    WordTown,
    WordMr,
    WordDearMr,
    WordOldBoy,
    WordSquare,
    WordSide,
    WordNotSide,
    WordPiece,
    WordThePiece,
    WordTheColorPiece,
    WordYourPiece,
    WordHisPiece,
    WordThreat,
    WordMoveText,
    WordPieceMove,
    WordFile,
    WordNotation,
};

// The catalog text that leads the list of weak squares.
constexpr std::int32_t kWeakSquaresText = 219;

// In the order of the enumeration above, since ExpandPlaceholders defines entry i as kind 20 + i:
// "_Sq" is entry 10 and so becomes 30, WordSquare. A new placeholder must go into both lists at
// the same place.
constexpr const char* kPlaceholders[] = {
    "[",        "]",      "_Greet",     "_Quarn",         "_ChristName", "_SurName",
    "_Town",    "_Mr",    "_DearMr",    "_OldBoy",        "_Sq",         "_Side",
    "_NotSide", "_Piece", "_ThePiece",  "_TheColorPiece", "_YourPiece",  "_HisPiece",
    "_Threat",  "_Move",  "_PieceMove", "_File",          "_Notation"};

// Empty until InstallForProgram is called; from then on OfProgram answers the installed setup
// instead of looking for the resources.
std::optional<ChatterSetup>& InstalledSetup() {
    static std::optional<ChatterSetup> setup;
    return setup;
}

// Indexed by the Channel value, so the order must follow that enumeration.
const char* kChannelFiles[] = {"general", "coach", "game", "analysis"};

bool Exists(const std::string& path) {
    std::error_code error;
    // The error code keeps an unreadable path from throwing; it counts as absent.
    return !path.empty() && std::filesystem::exists(path, error);
}

std::string Join(const std::string& folder, const std::string& name) {
    return (std::filesystem::path(folder) / name).string();
}

std::string Std(const SString& text) {
    return std::string(text.GetStr(), text.Len());
}

// Every report of a load goes to the user as an error box.
void ShowReports(const std::vector<std::string>& reports) {
    if (FeedBackManager* feedback = GetFeedBackManager())
        for (const std::string& report : reports)
            feedback->ShowError(SString(report.c_str()));
}

} // namespace

ChatterSetup ChatterSetup::OfProgram() {
    if (InstalledSetup())
        return *InstalledSetup();
    // The running program's data: the folders "Chatter" and "Talk" of its resources. Without
    // the program's system information (a kernel on its own) there is none.
    ChatterSetup setup;
    const std::string resources = GetSystemInfo() != nullptr ? plat::GetResourceFolder() : "";
    if (!resources.empty()) {
        setup.chatterFolder = Join(resources, "Chatter");
        setup.talkFolder = Join(resources, "Talk");
    }
    return setup;
}

void ChatterSetup::InstallForProgram(const ChatterSetup& setup) {
    InstalledSetup() = setup;
}

Chatter::Chatter() : Chatter(ChatterSetup::OfProgram()) {}

Chatter::Chatter(const ChatterSetup& setup) : setup(setup) {
    Load();
}

Chatter::~Chatter() = default;

void Chatter::Load() {
    std::string language = Join(setup.chatterFolder, setup.languageFolder);
    // A language without a folder of its own falls back to English as a whole, not file by file.
    if (!Exists(language))
        language = Join(setup.chatterFolder, "English");
    for (Channel channel : {Coach, General, Game, Analysis})
        LoadChannel(channel, language);
    // Set after the loop because LoadChannel replaces the whole store, and a setting made earlier
    // would go with the old one.
    channels[Analysis]->SetLeastUsed(true);
    const std::string symbolPath = Join(setup.chatterFolder, "ChatDefs.inc");
    if (Exists(Join(setup.talkFolder, "talk.cht"))) {
        sounds = std::make_unique<SoundParser>(symbolPath, Join(setup.talkFolder, "talk.cht"));
        ShowReports(sounds->GetReports());
    }
    if (Exists(Join(setup.talkFolder, "ecosnd.cht"))) {
        eco = std::make_unique<EcoSoundTable>(Join(setup.talkFolder, "ecosnd.cht"));
        ShowReports(eco->GetReports());
    }
}

void Chatter::LoadChannel(Channel channel, const std::string& folder) {
    auto store = std::make_unique<ChatParser>();
    // A program without any talk data stays silent instead of reporting every file.
    if (Exists(setup.chatterFolder)) {
        store->Load(Join(setup.chatterFolder, "ChatDefs.inc"),
                    Join(folder, std::string(kChannelFiles[channel]) + ".strings"), false);
        ShowReports(store->GetReports());
    }
    // A store is put in place even when nothing was loaded, because the other methods use the
    // channel's pointer without a check.
    channels[channel] = std::move(store);
}

void Chatter::LoadGameChannelEnglish() {
    Record("LoadGameChannelEnglish");
    // Only the game phrases change language; the other channels, and so the names inserted by
    // Phrase, stay as they were until LoadGameChannel switches back.
    LoadChannel(Game, Join(setup.chatterFolder, "English"));
}

void Chatter::LoadGameChannel() {
    Record("LoadGameChannel");
    std::string language = Join(setup.chatterFolder, setup.languageFolder);
    if (!Exists(language))
        language = Join(setup.chatterFolder, "English");
    LoadChannel(Game, language);
}

// Reports belong to the stores now in place; those of a game channel that has since been reloaded
// are gone.
std::vector<std::string> Chatter::GetReports() const {
    std::vector<std::string> all;
    for (const auto& channel : channels)
        all.insert(all.end(), channel->GetReports().begin(), channel->GetReports().end());
    if (sounds)
        all.insert(all.end(), sounds->GetReports().begin(), sounds->GetReports().end());
    if (eco)
        all.insert(all.end(), eco->GetReports().begin(), eco->GetReports().end());
    return all;
}

// Replaces only the first occurrence, and does so in text itself, so later readers of text see the
// program name too.
SString Chatter::InsertProgramName() {
    const std::size_t at = text.find(kProductWord);
    if (at != std::string::npos)
        text.replace(at, std::char_traits<char>::length(kProductWord), kProgramName);
    return SString(text.data(), 0, static_cast<unsigned>(text.size()), true);
}

void Chatter::QuoteText() {
    // Text that already opens with a quote is left alone, while an empty text becomes a pair of
    // quotes.
    if (text.empty() || text[0] != '"')
        text = '"' + text + '"';
}

bool Chatter::SetTimeBasedChoice(bool on) {
    return PhraseChoice::SetTimeBased(on);
}

std::string Chatter::Phrase(int symbol) {
    std::string phrase;
    channels[General]->GetText(symbol, phrase);
    return phrase;
}

SString Chatter::Say(Channel channel, int situation, const PhraseContext& context,
                     bool capitalise) {
    text.clear();
    std::string raw;
    channels[channel]->GetText(situation, raw);
    // Checked on the raw phrase, since after expansion a square can no longer be told from a word.
    // A sentence that opens with a square keeps its small letter, as in "e4".
    const bool startsWithSquare = raw.rfind("_Sq", 0) == 0;
    text = ExpandPlaceholders(raw, context);
    if (capitalise && !startsWithSquare && !text.empty() &&
        IsLetter(static_cast<unsigned char>(text[0])))
        text[0] = static_cast<char>(ToUpperChar(static_cast<unsigned char>(text[0])));
    return SString(text.c_str());
}

SString Chatter::SayPlain(Channel channel, int situation, bool capitalise) {
    return Say(channel, situation, PhraseContext(), capitalise);
}

void Chatter::SaySituation(int situation) {
    Record("SaySituation", situation);
    SelectSituation(situation);
    SayPlain(Game, situation, true);
}

SString Chatter::SayCoachSituation(int situation, const PhraseContext& context) {
    Record("SayCoachSituation", situation);
    return Say(Coach, situation, context, true);
}

SString Chatter::Coach5(std::uint8_t piece, std::uint8_t square) {
    PhraseContext context;
    context.piece = piece;
    context.square = square;
    // Square 255 stands for no square and selects situation 5; any other value selects 6 and is
    // handed over in the context.
    return Say(Coach, square == 255 ? 5 : 6, context, true);
}

SString Chatter::Analysis183(int moves) {
    // From 5 moves on the number is left out. With 3 moves situation 184 is said and " in 3" is
    // added, which has to come second because Say starts by clearing text.
    if (moves >= 5)
        return SayPlain(Analysis, 183, false);
    SayPlain(Analysis, 184, false);
    text += " in " + std::to_string(moves);
    return SString(text.c_str());
}

SString Chatter::GetSituation163Text(int side) {
    PhraseContext context;
    context.side = side;
    return Say(Analysis, 163, context, false);
}

SString Chatter::DescribeFeature(int message, const PhraseContext& context) {
    text = Std(GetMessageText(message));
    const bool square = context.square < 64;
    if (square)
        text += ": " + Std(SquareToText(context.square));
    // The first detail follows a colon and the second a comma: with both a square and a move the
    // result reads "text: square, move", with a move alone "text: move".
    if (!context.move.IsNull())
        text += (square ? ", " : ": ") + Std(ToLongText(context.move));
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return SString(text.c_str());
}

// Describes one finding only. The table is searched in order of precedence and its first present
// feature wins, then the list of weak squares, then messages 237 and 238; with none of these the
// text is empty. Find's result is used without a null check, so the record must know every message
// number named here.
SString Chatter::DescribeFeatures(const PositionFeatures& record) {
    struct Order {
        int message;
        bool square;
        bool move;
    };
    static constexpr Order kOrder[] = {{222, true, false}, {223, true, false}, {239, true, false},
                                       {234, true, false}, {225, true, false}, {226, true, false},
                                       {221, true, false}, {236, true, true},  {224, true, true},
                                       {227, true, false}, {220, false, true}};
    for (const Order& order : kOrder) {
        const PositionFeatures::Feature* feature = record.Find(order.message);
        if (!feature->present)
            continue;
        PhraseContext context;
        // The table's flags say which details the message takes; the others keep the context's
        // defaults.
        if (order.square)
            context.square = feature->square;
        if (order.move)
            context.move = feature->move;
        return DescribeFeature(order.message, context);
    }
    std::string squares;
    for (const std::uint8_t square : record.squares) {
        // The first value of 64 or more ends the list, so 35, 27, 255 gives two squares joined by
        // a slash.
        if (square >= 64)
            break;
        if (!squares.empty())
            squares += "/";
        squares += Std(SquareToText(square));
    }
    if (!squares.empty()) {
        text = Std(GetMessageText(kWeakSquaresText)) + ": " + squares;
        return SString(text.c_str());
    }
    for (const int message : {237, 238})
        if (record.Find(message)->present)
            return DescribeFeature(message, PhraseContext());
    text.clear();
    return SString();
}

void Chatter::GameCountGreeting(int games) {
    // Up to 6 games give 33, 7 to 19 give 34, and 20 or more give 35.
    const int situation = games <= 6 ? 33 : games <= 19 ? 34 : 35;
    SayPlain(Game, situation, true);
    // A second pass, for placeholders that came in with the words the first one inserted.
    text = ExpandPlaceholders(text, PhraseContext());
    SelectSituation(situation);
    repeatCount = 0;
}

void Chatter::SelectSituation(int situation) {
    soundSituation = situation;
    if (sounds)
        sounds->FindSound(situation, pendingSound);
}

void Chatter::PlayPendingSound(int flags) {
    Record("PlayPendingSound", flags);
    TalkOutput* output = TalkOutput::Get();
    const std::string talkFolder = "/" + (sounds ? sounds->GetSoundFolder() : "TALK") + "/";
    // A new sound does not interrupt a talk or opening sound that is still playing.
    if (output != nullptr && !pendingSound.empty() && !output->IsPlayingPath(talkFolder) &&
        !output->IsPlayingPath("/ECO/"))
        output->Play(pendingSound, flags);
    // Cleared whether or not it was played, so a sound that found the output busy is dropped
    // rather than heard late.
    pendingSound.clear();
}

void Chatter::SpeakText() {
    if (TalkOutput* output = TalkOutput::Get()) {
        const SString sentence = InsertProgramName();
        if (sentence.Len() > 0)
            output->Speak(Std(sentence));
    }
}

// Answers true once the same opening slot has come up often enough. The first call with a slot
// stores it, the next two raise repeatCount to 1 and 2, and the fourth reaches 3 and sets the
// sound; further calls with that slot also answer true. Another slot that has a sound file starts
// the count again, while a value of 0 or a slot without a file leaves it unchanged.
bool Chatter::EcoComment(std::int32_t ecoValue) {
    if (!eco || ecoValue == 0)
        return false;
    // Each slot spans 128 values: 640 to 767 give slot 4.
    const int slot = ecoValue / 128 - 1;
    const std::string path = eco->GetSoundFile(slot);
    if (path.empty())
        return false;
    if (slot == lastEcoSlot) {
        if (++repeatCount >= 3) {
            pendingSound.assign(1, path);
            return true;
        }
        return false;
    }
    lastEcoSlot = static_cast<std::int16_t>(slot);
    repeatCount = 0;
    return false;
}

// --- placeholders ---

std::string Chatter::Greeting() {
    const int hour = PhraseChoice::LocalTime().tm_hour;
    if (hour >= 1 && hour <= 10)
        return Phrase(kGreetingMorning);
    // Reached only by hour 0 and hours 11 to 14, which share the second phrase; 15 to 17 take the
    // third and 18 to 23 the fourth.
    if (hour == 0 || hour <= 14)
        return Phrase(kGreetingMorning + 1);
    return Phrase(hour <= 17 ? kGreetingMorning + 2 : kGreetingMorning + 3);
}

std::string Chatter::SideName(int side, int grammaticalCase) {
    // Sides have phrases for cases 0 and 3 only; any other case gives "?".
    if ((side != 0 && side != 1) || (grammaticalCase != 0 && grammaticalCase != 3))
        return "?";
    return Phrase(kSideSymbol + 16 * side + grammaticalCase);
}

std::string Chatter::PieceName(int base, int piece, int grammaticalCase) {
    // Drops the colour bit 8, so both colours share a name. Each type owns a block of 16 symbols
    // with the case as offset: type 3 in case 2 is base + 34.
    const int type = piece % 8;
    if (type < 1 || type > 6)
        return "?" + std::to_string(type);
    return Phrase(base + 16 * (type - 1) + grammaticalCase);
}

// Reads an optional case in brackets after a placeholder, as a number or by the first letter of a
// word, so "[D]" and "[2]" both give 2. Without a bracket it answers 0. If the closing bracket is
// missing, the bracket and the word are written to out as ordinary text and the case still counts.
int Chatter::ReadCase(IncFileParser& reader, std::string& out) {
    SString token;
    // Only peeked at, so a token that is not a bracket stays for the caller's loop.
    if (reader.PeekToken(token) != WordOpenCase)
        return 0;
    reader.NextToken(token);
    SString name;
    const std::int32_t kind = reader.NextToken(name);
    if (kind != IncFileParser::TokenIdentifier && kind != IncFileParser::TokenInteger) {
        out += " [";
        return 0;
    }
    int grammaticalCase = 0;
    if (kind == IncFileParser::TokenInteger) {
        grammaticalCase = static_cast<int>(name);
    } else {
        switch (name.GetStr()[0]) {
        case 'G':
        case 'g':
            grammaticalCase = 1;
            break;
        case 'D':
        case 'd':
            grammaticalCase = 2;
            break;
        case 'A':
        case 'a':
            grammaticalCase = 3;
            break;
        case 'I':
        case 'i':
            grammaticalCase = 4;
            break;
        case 'L':
        case 'l':
        case 'P':
        case 'p':
            grammaticalCase = 5;
            break;
        case 'V':
        case 'v':
            grammaticalCase = 6;
            break;
        default:
            grammaticalCase = 0;
        }
    }
    if (reader.PeekToken(token) == WordCloseCase)
        reader.NextToken(token);
    else
        out += " [" + Std(name);
    return grammaticalCase;
}

// Rebuilds the phrase token by token, so the spacing of the raw text is lost and set anew: a space
// goes before each token except the first, punctuation, and whatever follows a token that begins
// with an apostrophe or a hyphen. If "well-known" is read as three tokens with the hyphen as an
// operator, it comes out unchanged.
std::string Chatter::ExpandPlaceholders(const std::string& raw, const PhraseContext& context) {
    IncFileParser reader(SString(raw.data(), 0, static_cast<unsigned>(raw.size()), true), false);
    reader.SetQuoteChar('"');
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(std::size(kPlaceholders)); ++i)
        reader.DefineSymbol(kPlaceholders[i], WordOpenCase + i);
    std::string out;
    bool first = true;
    bool joinNext = false;
    SString token;
    for (std::int32_t kind = reader.NextToken(token); kind != IncFileParser::TokenEnd;
         kind = reader.NextToken(token)) {
        const std::string word = Std(token);
        const bool punctuation =
            kind == IncFileParser::TokenOperator || kind == IncFileParser::TokenControl;
        if (!first && !joinNext && !punctuation)
            out += ' ';
        first = false;
        joinNext = !word.empty() && (word[0] == '\'' || word[0] == '-');
        const int type = context.piece % 8;
        switch (kind) {
        case WordGreet:
            out += Greeting();
            break;
        case WordProgramName:
            // The case is read only to take its brackets out of the sentence; the program name is
            // the same in all cases.
            ReadCase(reader, out);
            out += Phrase(kProgramNameSymbol);
            break;
        case WordChristName:
            out += setup.firstName;
            break;
        case WordSurName:
            out += setup.lastName;
            break;
        case WordTown:
            out += setup.town;
            break;
        case WordMr:
            out += Phrase(setup.male ? 152 : 154);
            break;
        case WordDearMr:
            out += Phrase(setup.male ? 151 : 153);
            break;
        case WordOldBoy:
            out += Phrase(setup.male ? 155 : 156);
            break;
        case WordSquare:
            // Squares count up each file in turn: 35 is 4 * 8 + 3, so "e4". The context must hold
            // a square from 0 to 63.
            out += static_cast<char>('a' + context.square / 8);
            out += static_cast<char>('1' + context.square % 8);
            break;
        case WordSide:
            // ReadCase runs before the name is appended, so text it writes back for an unclosed
            // bracket stands ahead of the name. The piece placeholders below work the same way.
            out += SideName(context.side, ReadCase(reader, out));
            break;
        case WordNotSide:
            // Swaps sides 0 and 1; an invalid side stays invalid and gives "?".
            out += SideName(context.side ^ 1, ReadCase(reader, out));
            break;
        case WordPiece:
            out += PieceName(kPieceSymbol, context.piece, ReadCase(reader, out));
            break;
        case WordThePiece:
            out += PieceName(kThePieceSymbol, context.piece, ReadCase(reader, out));
            break;
        case WordYourPiece:
            out += PieceName(kYourPieceSymbol, context.piece, ReadCase(reader, out));
            break;
        case WordHisPiece:
            out += PieceName(kHisPieceSymbol, context.piece, ReadCase(reader, out));
            break;
        case WordTheColorPiece:
            // Bit 8 of the piece marks Black.
            out += PieceName((context.piece & 8) ? kBlackPieceSymbol : kWhitePieceSymbol,
                             context.piece, ReadCase(reader, out));
            break;
        case WordPieceMove:
            // One phrase per piece type without cases, so the symbols follow each other directly
            // instead of in blocks of 16.
            out += type >= 1 && type <= 6 ? Phrase(kPieceMoveSymbol + type - 1)
                                          : "?" + std::to_string(type);
            break;
        case WordThreat:
            out += Std(ToLongText(context.threat));
            break;
        case WordMoveText:
            out += Std(ToLongText(context.move));
            break;
        case WordFile:
            out += static_cast<char>('a' + context.file);
            break;
        case WordNotation:
            out += Std(context.notation);
            break;
        default:
            // Ordinary words and punctuation pass through as read, and so does a bracket that
            // follows no placeholder taking a case.
            out += word;
        }
    }
    return out;
}
