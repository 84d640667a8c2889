#include "app/pgn/pgnreader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <iterator>
#include <optional>

#include "app/chess/attacktests.h"
#include "app/chess/board.h"
#include "app/chess/chess960start.h"
#include "app/chess/ecocode.h"
#include "app/chess/evalscore.h"
#include "app/chess/gamecursor.h"
#include "app/chess/gamereplaybuffer.h"
#include "app/chess/linefilters.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/movelist.h"
#include "app/chess/movenode.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/chess/rzteam.h"
#include "app/chess/setupposition.h"
#include "app/chess/timecontrolperiods.h"
#include "app/chess/variantnames.h"
#include "app/core/dates/packeddate.h"
#include "app/core/nations/nationtable.h"
#include "app/core/texts/symbolcharacters.h"
#include "app/core/texts/textutils.h"
#include "app/db/members/filerzn.h"
#include "app/pgn/pgncommentcommands.h"
#include "app/pgn/pgnkepttagtexts.h"
#include "app/pgn/pgntagtable.h"
#include "app/pgn/pgnwriter.h"

namespace {

constexpr int kPgnCommentKey = PgnReader::kCommentKey;
// The comment that marks a game taken from Chess Informant.
constexpr std::string_view kPgnInformantMark = "Chess Informant";
// The dash character that Informant comments write as "Ue".
constexpr char kPgnInformantDash = static_cast<char>(0x97);
// The longest name kept whole as a last name: the native record keeps 29 bytes of it.
constexpr std::size_t kPgnWholeNameLength = 29;
// The most plies the main line reserves from a game's PlyCount tag.
constexpr int kMostReservedPlies = 1024;

// How a character is treated where a token may begin (the low bits) and inside a token (the
// high bits). Before a token, blanks are passed over, and so is a "." in move text: a token
// that began with it would do nothing. A "\0" ends the line's tokens; brackets, and "*" in
// move text, are tokens of one character; a digit 1-9 may begin a move number, which is
// passed over as well. Inside a token a character belongs to it, ends it before itself, or
// ends it as its last character (the next token then begins with it). Moves and comments have
// a table each.
enum TokenCharKind : std::uint8_t {
    kTokenSkipped = 1,
    kTokenSingle = 2,
    kTokenEndsLine = 3,
    kTokenNumber = 4,
    kTokenStartMask = 7,
    kTokenEndsBefore = 8,
    kTokenEndsWith = 16,
    kTokenEnds = kTokenEndsBefore | kTokenEndsWith,
};
using TokenCharTable = std::array<std::uint8_t, 256>;

constexpr TokenCharTable MakeTokenCharTable(bool comment) {
    TokenCharTable table{};
    const auto set = [&table](char c, int kinds) {
        table[static_cast<unsigned char>(c)] = static_cast<std::uint8_t>(kinds);
    };
    set(' ', kTokenSkipped | kTokenEndsBefore);
    set('\t', kTokenSkipped | kTokenEndsBefore);
    set('\0', kTokenEndsLine | kTokenEndsBefore);
    if (comment) {
        set('}', kTokenSingle | kTokenEndsBefore);
        set('{', kTokenSingle | kTokenEndsBefore);
    } else {
        for (const char c : {'(', ')', '{', ';'})
            set(c, kTokenSingle | kTokenEndsBefore);
        set('.', kTokenSkipped | kTokenEndsWith);
        set('*', kTokenSingle | kTokenEndsWith);
        for (char c = '1'; c <= '9'; ++c)
            set(c, kTokenNumber);
    }
    return table;
}

constexpr TokenCharTable kMoveTokenChars = MakeTokenCharTable(false);
constexpr TokenCharTable kCommentTokenChars = MakeTokenCharTable(true);

// The characters that may begin a SAN move besides the game's piece letters: the default
// letters and the files.
constexpr std::array<bool, 256> MakeSanFirstTable() {
    std::array<bool, 256> table{};
    for (const char c : std::string_view("BKNQRabcdefgh"))
        table[static_cast<unsigned char>(c)] = true;
    return table;
}

constexpr std::array<bool, 256> kSanFirst = MakeSanFirstTable();

bool PgnIsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

int PgnHexValue(char c) {
    return c <= '9' ? c - '0' : c - 'A' + 10;
}

// Turns a text before the move of a block into a plain text; answers whether it contained the
// Chess Informant mark.
bool PgnPreTextToText(MoveAnnoBlock& block) {
    const SString before = block.GetPreText(kPgnCommentKey);
    if (before.Len() == 0)
        return false;
    block.SetPreText(SString(), 0, kPgnCommentKey);
    block.AppendText(before, 0, kPgnCommentKey);
    return std::string_view(before.GetStr()).find(kPgnInformantMark) != std::string_view::npos;
}

bool PgnIsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool PgnHasLower(std::string_view text) {
    for (char c : text)
        if (c >= 'a' && c <= 'z')
            return true;
    return false;
}

bool PgnIsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// A decimal number of any length (0 when none), kept below 2^31.
std::int64_t PgnLongNumber(std::string_view text) {
    std::int64_t value = 0;
    for (char c : text) {
        if (!PgnIsDigit(c))
            break;
        value = std::min<std::int64_t>(value * 10 + (c - '0'), 0x7FFFFFFF);
    }
    return value;
}

// A decimal number at the start of the text (0 when none), kept to 16 bits.
int PgnNumber(std::string_view text) {
    int value = 0;
    for (char c : text) {
        if (!PgnIsDigit(c))
            break;
        value = (value * 10 + (c - '0')) & 0xFFFF;
    }
    return value;
}

std::string_view PgnTrim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// The text up to its first zero byte, if any, as a zero-terminated text would give it.
SString PgnText(std::string_view text) {
    // A text past the longest one is cut before a character that does not fit whole.
    const auto length = static_cast<unsigned>(
        PgnCharacterBoundary(text, std::min<std::size_t>(text.size(), StringMaxLength)));
    return SString(text.data(), 0, length);
}

// The value 1 to 20 of a Roman numeral I to XX; 0 for any other run of I, V and X.
int PgnSmallRomanValue(std::string_view run) {
    for (int n = 1; n <= 20; ++n)
        if (RomanNumeralText(n) == PgnText(run))
            return n;
    return 0;
}

// The round and sub-round of a Round value ("3", "3.1", "?.2"); a number past the field's byte
// stores 0 there, never a wrapped number. A value the fields do not give back as written
// ("08", "0.9", "1993") is kept as text.
void PgnApplyRound(GameHeader& header, std::string_view value) {
    const std::size_t dot = value.find('.');
    const int round = PgnNumber(value.substr(0, dot));
    const int sub = dot == std::string_view::npos ? 0 : PgnNumber(value.substr(dot + 1));
    const auto byte = [](int number) {
        return static_cast<std::uint8_t>(number <= 255 ? number : 0);
    };
    header.SetRoundAndSubRound(byte(round), byte(sub));
    PgnKeptTagTexts::KeepRound(header, value);
}

} // namespace

bool PgnReader::IsKnownTag(std::string_view line) {
    return PgnTagTable::CodeOfLine(line) >= 0;
}

std::string_view PgnReader::ExtractTagValue(std::string_view line) {
    const std::size_t open = line.find('"');
    if (open == std::string_view::npos)
        return {};
    const std::string_view rest = line.substr(open + 1);
    // A quote after an odd number of backslashes is escaped.
    const auto escaped = [rest](std::size_t quote) {
        std::size_t backslashes = 0;
        while (backslashes < quote && rest[quote - 1 - backslashes] == '\\')
            ++backslashes;
        return backslashes % 2 == 1;
    };
    std::size_t close = rest.find('"');
    while (close != std::string_view::npos && escaped(close))
        close = rest.find('"', close + 1);
    if (close != std::string_view::npos)
        return rest.substr(0, close);
    // No quote closes the value: a value ending in a lone backslash, written without escapes,
    // still ends at the line's last quote.
    close = rest.rfind('"');
    if (close == std::string_view::npos)
        close = rest.find(']');
    return close == std::string_view::npos ? rest : rest.substr(0, close);
}

std::string_view PgnReader::ReadTagValue(std::string_view line, std::string& room) {
    const std::string_view value = ExtractTagValue(line);
    if (value.find('\\') == std::string_view::npos)
        return value;
    room.clear();
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size() &&
            (value[i + 1] == '\\' || value[i + 1] == '"'))
            ++i;
        room += value[i];
    }
    return room;
}

std::int32_t PgnDateFromText(std::string_view text) {
    text = PgnTrim(text);
    int parts[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        const std::size_t dot = text.find('.');
        const std::string_view token = text.substr(0, dot);
        if (!token.empty() && token[0] != '?')
            parts[i] = PgnNumber(token);
        if (dot == std::string_view::npos)
            break;
        text.remove_prefix(dot + 1);
    }
    return (parts[2] & 31) | (parts[1] & 15) << 5 | parts[0] << 9;
}

int PgnResultFromText(std::string_view text) {
    if (text == "0-1")
        return 0;
    if (text == "1/2-1/2")
        return 1;
    if (text == "1-0")
        return 2;
    return 3;
}

PgnReader::PgnReader(std::string_view data, bool utf8, PgnEncoding encoding)
    : data(data), lines(data, utf8), utf8(utf8), encoding(encoding) {
    RefreshLetterKinds();
}

PgnReader::~PgnReader() {
    delete moveList;
}

int PgnReader::SuffixSymbol(std::string_view suffix) {
    static constexpr std::string_view kSuffixes[] = {"!", "?", "!!", "??", "!?", "?!"};
    for (int i = 0; i < 6; ++i)
        if (suffix == kSuffixes[i])
            return i + 1;
    return 0;
}

void PgnReader::ReadTagSection(GameHeader& header, RZGame* game, std::int64_t start,
                               std::int64_t end) {
    pieceLetters.Reset();
    tagTimeControl.reset();
    std::fill(std::begin(clocks), std::end(clocks), -1);
    header.Clear();
    header.record.kindWord = HeaderRecord::KindGame;
    header.SetResultInfo(3, 0, 0);
    if (game != nullptr)
        game->body.ResetToVariant(0);
    lines.Seek(start, gameLine);
    PgnLine line;
    std::string fen; // a copy: the value's room serves the next tag
    int variant = 0;
    std::int64_t plyCount = -1;
    readTagCount = 0;
    resultTagRead = false;
    unplayedVariant.clear();
    // The section ends at the game's end: the next game may follow with a tag section alone.
    const std::int64_t sectionEnd =
        end >= 0 ? std::min<std::int64_t>(end, static_cast<std::int64_t>(data.size()))
                 : static_cast<std::int64_t>(data.size());
    while (lines.ReadLine(line, sectionEnd)) {
        if (line.text.empty() || line.text[0] != '[') {
            lines.Seek(line.start, line.number);
            break;
        }
        const std::string_view name = TagNameOfLine(line.text);
        if (name.empty())
            continue;
        const int code = PgnTagTable::CodeOfName(name);
        const std::string_view value = ProgramText(ReadTagValue(line.text, valueRoom));
        KeepReadTag(name, code, value);
        if (code < 0)
            continue;
        if (code == 6)
            resultTagRead = true;
        if (code == 12)
            fen = value;
        else if (code == 13)
            plyCount = PgnNumber(value);
        else if (code == 33)
            ApplyClockTag(value, game != nullptr);
        else if (code == 34 && !value.empty() && value[0] != '?') {
            variant = VariantFromName(value);
            if (!IsPlayedVariantName(value))
                unplayedVariant = value;
        } else
            ApplyTag(header, code, value);
        KeepWholeText(header, code, value);
    }
    headerEnd = lines.Position();
    RefreshLetterKinds();
    if (!fen.empty()) {
        header.SetContentFlags(header.GetContentFlags() | 1u);
        if (game != nullptr)
            SetupFromFen(*game, fen);
    }
    if (game != nullptr && game->body.setup.position != nullptr &&
        game->body.setup.position->GetVariant() == Variant::kChess960)
        if (const ChessPosition* chess = game->body.setup.position->AsChessPosition())
            header.SetEcoFromKey(chess->GetChess960Number());
    if (variant != 0) {
        header.SetContentFlags(header.GetContentFlags() | (1u << 27));
        if (game != nullptr)
            ApplyVariant(*game, variant);
    }
    if (plyCount >= 0) {
        const bool blackFirst = game != nullptr && game->body.setup.position != nullptr &&
                                game->body.setup.position->IsBlackToMove();
        const std::int64_t moves =
            blackFirst && plyCount > 0 ? (plyCount + 2) / 2 : (plyCount + 1) / 2;
        header.SetLastByte(static_cast<std::uint16_t>(moves));
    }
    // An unknown event takes the site as its title and an unknown date the other date's year;
    // the header marks what was filled, so that the game is written back with the tags it
    // was read with.
    RZTournament& tournament = header.tournament;
    const bool titleFromPlace = tournament.Title.Len() == 0 && tournament.Place.Len() != 0;
    if (titleFromPlace)
        tournament.SetTitle(tournament.Place);
    const std::int32_t date = header.GetDate();
    const bool eventDateFromDate = (tournament.Date >> 9) == 0 && (date >> 9) != 0;
    const bool dateFromEventDate = (date >> 9) == 0 && (tournament.Date >> 9) != 0;
    if (eventDateFromDate)
        tournament.Date = static_cast<std::uint32_t>(date) & ~0x1FFu;
    else if (dateFromEventDate)
        header.SetDate(static_cast<std::int32_t>(tournament.Date & ~0x1FFu));
    PgnKeptTagTexts::MarkFilledTags(header, titleFromPlace, eventDateFromDate, dateFromEventDate);
    plyCountRead = plyCount;
    PgnKeptTagTexts::KeepPlyCount(header, plyCount, -1);
    FinishTeams(header);
}

std::string_view PgnReader::ProgramText(std::string_view text) {
    const std::string_view converted = PgnProgramText(encoding, text, encodedRoom);
    if (converted.data() != text.data())
        ++oldCodePageValues;
    return converted;
}

std::string_view PgnReader::TagNameOfLine(std::string_view line) {
    std::size_t end = 1;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '"' &&
           line[end] != ']')
        ++end;
    return line.substr(1, end - 1);
}

// The tags of the section in their order, in elements kept from game to game.
void PgnReader::KeepReadTag(std::string_view name, int code, std::string_view value) {
    if (readTagCount == readTags.size()) {
        readTags.emplace_back();
        // The tags moved: a value in its own room is looked at there again.
        for (ReadTag& moved : readTags)
            if (moved.owned)
                moved.value = moved.room;
    }
    ReadTag& tag = readTags[readTagCount++];
    tag.name = name;
    tag.code = code;
    // A value as the text holds it is looked at where it lies; one converted or unescaped lies in
    // a room the next tag reuses, so it is copied.
    const bool inText =
        value.data() >= data.data() && value.data() + value.size() <= data.data() + data.size();
    tag.owned = !inText;
    if (inText) {
        tag.value = value;
    } else {
        tag.room.assign(value);
        tag.value = tag.room;
    }
}

namespace {

// Whether the tags read are the fields' own: each given back as read, by its first name, in the
// writer's order, and no other tag there. Compared while the fields' tags are made, none kept.
template <typename ReadTags> class PgnFieldsGiveBackTags final : public PgnWriter::FieldTagVisitor {
public:
    PgnFieldsGiveBackTags(const ReadTags& read, std::size_t count) : read(read), count(count) {}
    void Tag(int code, std::string_view text) override {
        if (!same)
            return;
        same = next < count && read[next].code == code &&
               (code == PgnWriter::kFenTagCode
                    ? read[next].value == PgnWriter::StoredFieldText(code, text)
                    : read[next].value == text) &&
               read[next].name == PgnTagTable::NameOfCode(code);
        ++next;
    }
    bool Same() const { return same && next == count; }

private:
    const ReadTags& read;
    std::size_t count;
    std::size_t next = 0;
    bool same = true;
};

} // namespace

void PgnReader::SettleTagTexts(RZGame& game) {
    const GameHeader& fields = PgnWriter::StoredFields(game.header, storedHeader);
    std::vector<HeaderTagTexts::Tag>& kept = game.header.tagTexts.tags;
    kept.clear();
    PgnFieldsGiveBackTags<std::vector<ReadTag>> same(readTags, readTagCount);
    PgnWriter::VisitFieldTags(fields, game, PgnWriteOptions(), same);
    if (same.Same())
        return;
    PgnWriter::MakeFieldTags(fields, game, PgnWriteOptions(), fieldTags);
    kept.resize(readTagCount);
    for (std::size_t i = 0; i < readTagCount; ++i) {
        const ReadTag& tag = readTags[i];
        HeaderTagTexts::Tag& out = kept[i];
        out.name.assign(tag.name);
        const PgnFieldTag* field =
            tag.code >= 0 ? PgnWriter::FindFieldTag(fieldTags, tag.code) : nullptr;
        // A value the fields give only until the game is stored is kept as read.
        const std::string stored =
            field != nullptr ? PgnWriter::StoredFieldText(tag.code, field->text) : std::string();
        if (tag.code < 0) {
            out.kind = HeaderTagTexts::Kind::kExtra;
            out.value.assign(tag.value);
        } else if (field != nullptr && stored == tag.value) {
            out.kind = HeaderTagTexts::Kind::kFromFields;
        } else {
            out.kind = HeaderTagTexts::Kind::kKept;
            out.value.assign(tag.value);
            out.fieldsCheck = HeaderTagTexts::Check(stored);
        }
    }
}

// The letter table follows the game's piece letters; it is made again only when they changed.
void PgnReader::RefreshLetterKinds() {
    const char* letters = pieceLetters.Letters() + Piece::kKing;
    constexpr std::size_t kKinds = Piece::kRook - Piece::kKing + 1;
    if (std::memcmp(letterKindsOf, letters, kKinds) == 0)
        return;
    std::memcpy(letterKindsOf, letters, kKinds);
    letterKinds.fill(0);
    // From the last kind to the first, so that a letter given to two kinds names the first.
    for (int kind = Piece::kRook; kind >= Piece::kKing; --kind)
        letterKinds[static_cast<unsigned char>(pieceLetters.LetterOf(kind))] =
            static_cast<std::uint8_t>(kind);
}

// Completes team data: a nameless team with a nation is named after that country; a team
// named but without a nation has its name tried as a country; any team that has one of the
// two is given the event's year. The header marks what was filled in.
void PgnReader::FinishTeams(GameHeader& header) {
    const std::int32_t eventYear = static_cast<std::int32_t>(header.tournament.Date >> 9);
    const std::int32_t year = eventYear != 0 ? eventYear : header.GetDate() >> 9;
    for (RZTeam* team : {&header.whiteTeam, &header.blackTeam}) {
        const bool white = team == &header.whiteTeam;
        if (team->Country != 0 && team->Name.Len() == 0) {
            team->SetName(Nation(team->Country).GetText());
            PgnKeptTagTexts::MarkFilledTeam(header, white, true, false);
        } else if (team->Country == 0 && team->Name.Len() != 0) {
            team->Country = static_cast<std::uint8_t>(NationFromCountryName(team->Name));
            PgnKeptTagTexts::MarkFilledTeam(header, white, false, team->Country != 0);
        }
        if ((team->Country != 0 || team->Name.Len() != 0) && year != 0)
            team->SetYear(false, year);
    }
}

// "W/h:m:s" or "B/h:m:s" gives a remaining time; reading a header alone it fills only one
// that no tag gave yet.
void PgnReader::ApplyClockTag(std::string_view value, bool always) {
    if (value.empty() || (value[0] != 'W' && value[0] != 'w' && value[0] != 'B' && value[0] != 'b'))
        return;
    std::int32_t& remaining = clocks[value[0] == 'W' || value[0] == 'w' ? kWhiteTime : kBlackTime];
    if (remaining >= 0 && !always)
        return;
    if (const std::int32_t time = ParseClockTag(value); time != 0)
        remaining = time;
}

void PgnReader::ApplyVariant(RZGame& game, int variant) {
    if ((game.body.flags & GameBody::kSetupFlag) == 0)
        game.body.ResetToVariant(variant);
}

void PgnReader::ApplyTag(GameHeader& header, int code, std::string_view value) {
    const bool unknown = !value.empty() && value[0] == '?';
    // A text is unknown when it is "?" alone: one such as "??????????" is kept as read.
    const bool noText = value == "?";
    switch (code) {
    case 0:
        if (!noText)
            header.tournament.SetTitle(PgnText(value));
        break;
    case 1:
        if (!noText)
            header.tournament.SetPlace(PgnText(value));
        break;
    case 2:
        if (!unknown) {
            header.SetDate(PgnDateFromText(value));
            PgnKeptTagTexts::KeepDateForm(header, value);
        }
        break;
    case 3:
        if (!value.empty() && value != "?")
            PgnApplyRound(header, value);
        break;
    case 4:
    case 5:
        if (!noText)
            ParsePlayerName(header, code == 4, value);
        break;
    case 6:
        header.SetResult(PgnResultFromText(value));
        break;
    case 7:
        header.SetEcoWord(EcoCodeFromText(std::string(value).c_str(), false));
        PgnKeptTagTexts::KeepEco(header, value);
        break;
    case 8:
    case 9:
        if (!(value.size() > 0 && value[0] == '-')) {
            const auto elo = static_cast<std::uint16_t>(PgnNumber(value));
            code == 8 ? header.SetWhiteElo(elo) : header.SetBlackElo(elo);
        }
        break;
    case 10:
        if (!noText)
            header.annotator.SetName(PgnText(value));
        break;
    case 11:
        if (!value.empty() && value[0] == '1')
            header.SetContentFlags(header.GetContentFlags() | 1u);
        break;
    case 14:
        if (!unknown)
            header.tournament.Date = static_cast<std::uint32_t>(PgnDateFromText(value));
        break;
    case 15:
        if (!unknown) {
            const SString text = PgnText(value);
            const int kind = RZTournament::ParseTypeText(text);
            const int speed = RZTournament::ParseSpeedText(text);
            header.tournament.Type = static_cast<std::uint16_t>(kind | speed);
        }
        break;
    case 17:
        if (value.size() == 3 && !PgnHasLower(value)) {
            Nation nation;
            nation.FromName(PgnText(value));
            if (nation.GetNation() != 0)
                header.tournament.Country = static_cast<std::uint16_t>(nation.GetNation());
        }
        break;
    case 19:
        if (!noText)
            header.source.SetSecondText(PgnText(value));
        break;
    case 20:
        if (!unknown)
            header.source.Date = static_cast<std::uint32_t>(PgnDateFromText(value));
        break;
    case 22:
    case 26:
        if (!unknown)
            ParseTeamName(header.whiteTeam, value);
        break;
    case 23:
    case 27:
        if (!unknown)
            ParseTeamName(header.blackTeam, value);
        break;
    case 24:
    case 25:
        if (!unknown)
            (code == 24 ? header.whiteTeam : header.blackTeam).SetName(PgnText(value));
        break;
    case 28:
        if (!unknown) {
            const TimeControlPeriods periods = ParseTimeControl(value);
            if (!periods.IsEmpty()) {
                tagTimeControl = std::make_unique<MoveAnnoBlock>();
                tagTimeControl->SetTimeControl(periods.ToTable());
            }
        }
        break;
    case 29:
    case 30:
    case 31:
    case 32:
        if (!unknown)
            if (const std::int32_t time = ParseClockTag(value); time != 0)
                clocks[code - 29] = time;
        break;
    case 16:
        if (!unknown)
            header.tournament.Rounds = static_cast<std::uint16_t>(PgnNumber(value));
        break;
    case 18:
        if (!unknown)
            header.tournament.Category = static_cast<std::uint8_t>(PgnNumber(value));
        break;
    case 21:
        if (!unknown)
            pieceLetters.SetFromTag(value);
        break;
    default:
        break;
    }
}

TimeControlPeriods PgnReader::ParseTimeControl(std::string_view value) {
    TimeControlPeriods out;
    int count = 0;
    while (count < TimeControlPeriods::kCount) {
        const std::size_t colon = value.find(':');
        const std::string_view token = value.substr(0, colon);
        const std::size_t slash = token.find('/');
        std::string_view timeText =
            slash == std::string_view::npos ? token : token.substr(slash + 1);
        const std::size_t plus = timeText.find('+');
        const std::int64_t seconds = PgnLongNumber(timeText.substr(0, plus));
        const std::int64_t increment =
            plus == std::string_view::npos ? 0 : PgnLongNumber(timeText.substr(plus + 1));
        TimeControlPeriod period;
        period.time = static_cast<std::int32_t>(std::min<std::int64_t>(seconds * 100, 0x7FFFFFFF));
        period.increment =
            static_cast<std::int32_t>(std::min<std::int64_t>(increment * 100, 0x7FFFFFFF));
        bool made = false;
        if (slash != std::string_view::npos) {
            const std::int64_t moves = PgnLongNumber(token.substr(0, slash));
            if (moves > 0 && seconds > 0) {
                period.moves = static_cast<std::int32_t>(
                    std::min<std::int64_t>(moves, TimeControlPeriod::kRestOfGame));
                period.kind = TimeControlPeriod::Tournament;
                made = true;
            }
        } else if (seconds > 0) {
            period.moves = TimeControlPeriod::kRestOfGame;
            period.kind = plus != std::string_view::npos ? TimeControlPeriod::BlitzIncrement
                                                         : TimeControlPeriod::Blitz;
            made = true;
        }
        if (made)
            out.periods[count++] = period;
        if (colon == std::string_view::npos)
            break;
        value.remove_prefix(colon + 1);
    }
    return out;
}

std::int32_t PgnReader::ParseClockTag(std::string_view value) {
    const std::size_t slash = value.find('/');
    if (slash != std::string_view::npos)
        value.remove_prefix(slash + 1);
    unsigned parts[3] = {0, 0, 0};
    for (unsigned& part : parts) {
        const std::size_t colon = value.find(':');
        part = static_cast<unsigned>(PgnNumber(value.substr(0, colon)));
        if (colon == std::string_view::npos)
            break;
        value.remove_prefix(colon + 1);
    }
    PackedTime time;
    time.SetFields(parts[0], parts[1], parts[2], 0);
    return static_cast<std::int32_t>(time.ToHundredths());
}

void PgnReader::ParseTeamName(RZTeam& team, std::string_view value) {
    if (team.Country != 0)
        return;
    Nation nation;
    if (value.size() == 3 && !PgnHasLower(value)) {
        nation.FromName(PgnText(value));
    } else if (value.size() >= 3 && PgnIsLetter(value[0]) && PgnIsLetter(value[1]) &&
               PgnIsLetter(value[2]) && (value.size() == 3 || !PgnIsLetter(value[3]))) {
        std::string code(value.substr(0, 3));
        for (char& c : code)
            c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        nation.FromName(PgnText(code));
    }
    if (nation.GetNation() != 0) {
        team.Country = static_cast<std::uint8_t>(nation.GetNation());
        return;
    }
    if (team.Name.Len() != 0)
        return;
    std::string_view name = value;
    while (!name.empty() && name.back() == ' ')
        name.remove_suffix(1);
    std::size_t runStart = name.size();
    while (runStart > 0 &&
           (name[runStart - 1] == 'I' || name[runStart - 1] == 'V' || name[runStart - 1] == 'X'))
        --runStart;
    int number = 0;
    if (runStart > 0 && name[runStart - 1] == ' ') {
        number = PgnSmallRomanValue(name.substr(runStart));
        name = PgnTrim(name.substr(0, runStart - 1));
    } else {
        name = value;
    }
    team.SetName(PgnText(name));
    team.SetNumber(static_cast<std::uint32_t>(number));
    if (name.size() == 3 && !PgnHasLower(name)) {
        nation.FromName(PgnText(name));
        if (nation.GetNation() != 0) {
            team.Country = static_cast<std::uint8_t>(nation.GetNation());
            team.SetName(nation.GetText());
        }
    }
}

void PgnReader::ParsePlayerName(GameHeader& header, bool white, std::string_view value) {
    // The fields cut names to their length (never inside a character, without blanks before
    // the cut).
    RZPlayer& player = white ? header.whitePlayer : header.blackPlayer;
    value = PgnTrim(value);
    const std::size_t comma = value.find(',');
    const std::string_view last = PgnTrim(value.substr(0, comma));
    const std::string_view first =
        comma == std::string_view::npos ? std::string_view() : PgnTrim(value.substr(comma + 1));
    // A name keeps its punctuation ("Fischer, Robert J.", "Kasparov, G"). One that the writer
    // would not give back from its two parts ("Smyslov,V", "Tal , M") is kept whole as the last
    // name where that field holds it.
    const bool writtenBack = first.empty() ? comma == std::string_view::npos
                                           : value.size() == last.size() + 2 + first.size() &&
                                                 value.substr(last.size(), 2) == ", ";
    if (!writtenBack && !last.empty() && value.size() <= kPgnWholeNameLength) {
        player.SetLastName(PgnText(value));
        return;
    }
    player.SetLastName(PgnText(last));
    if (!first.empty())
        player.SetFirstName(PgnText(first));
}

namespace {

// The tag of the whole texts a tag code has; kTagCount for the other tags.
HeaderWholeTexts::Tag WholeTextTag(int code) {
    switch (code) {
    case 0:
        return HeaderWholeTexts::kEvent;
    case 1:
        return HeaderWholeTexts::kSite;
    case 4:
        return HeaderWholeTexts::kWhite;
    case 5:
        return HeaderWholeTexts::kBlack;
    default:
        return HeaderWholeTexts::kTagCount;
    }
}

// The text the writer makes of the tag's fields as a database stores them.
std::string FieldsText(const GameHeader& header, HeaderWholeTexts::Tag tag) {
    switch (tag) {
    case HeaderWholeTexts::kEvent:
        return FileRzn::StoredForm(header.tournament).Title.GetStr();
    case HeaderWholeTexts::kSite:
        return FileRzn::StoredForm(header.tournament).Place.GetStr();
    case HeaderWholeTexts::kWhite:
        return PgnWriter::FormatPlayerName(FileRzn::StoredForm(header.whitePlayer));
    default:
        return PgnWriter::FormatPlayerName(FileRzn::StoredForm(header.blackPlayer));
    }
}

// The shortest field of the library records (a player's first name) keeps 19 bytes: a field
// no longer than that is stored as it is.
constexpr std::size_t kStoredWhole = 19;

// The field's text where the record stores it whole; empty otherwise.
std::optional<std::string_view> ShortField(const SString& field) {
    const std::string_view text(field.GetStr());
    return text.size() <= kStoredWhole ? std::optional(text) : std::nullopt;
}

// Whether the writer gives the value back from the tag's fields as a database stores them:
// fields short enough to be stored whole are compared as they are, others in their stored form.
bool FieldsGiveBack(const GameHeader& header, HeaderWholeTexts::Tag tag, std::string_view value) {
    switch (tag) {
    case HeaderWholeTexts::kEvent:
    case HeaderWholeTexts::kSite:
        if (const auto field =
                ShortField(tag == HeaderWholeTexts::kEvent ? header.tournament.Title
                                                           : header.tournament.Place))
            return *field == value;
        break;
    default: {
        // As PgnWriter::FormatPlayerName writes the name: "Last, First", or either alone.
        const RZPlayer& player =
            tag == HeaderWholeTexts::kWhite ? header.whitePlayer : header.blackPlayer;
        const auto last = ShortField(player.LastName);
        const auto first = ShortField(player.FirstName);
        if (!last || !first)
            break;
        if (first->empty() || last->empty())
            return value == (first->empty() ? *last : *first);
        return value.size() == last->size() + 2 + first->size() && value.starts_with(*last) &&
               value.substr(last->size(), 2) == ", " && value.ends_with(*first);
    }
    }
    return FieldsText(header, tag) == value;
}

} // namespace

void PgnReader::KeepWholeText(GameHeader& header, int code, std::string_view value) {
    const HeaderWholeTexts::Tag tag = WholeTextTag(code);
    if (tag == HeaderWholeTexts::kTagCount)
        return;
    std::string& whole = header.wholeTexts.texts[std::size_t(tag)];
    // An unknown value ("?") fills no field and is written as it was.
    if (value == "?" || FieldsGiveBack(header, tag, value))
        whole.clear();
    else
        whole = value;
}

bool PgnReader::WholeTextFits(const GameHeader& header, HeaderWholeTexts::Tag tag,
                              std::string_view whole) {
    GameHeader read;
    switch (tag) {
    case HeaderWholeTexts::kEvent:
        read.tournament.SetTitle(PgnText(whole));
        return FileRzn::StoredForm(read.tournament).Title ==
               FileRzn::StoredForm(header.tournament).Title;
    case HeaderWholeTexts::kSite:
        read.tournament.SetPlace(PgnText(whole));
        return FileRzn::StoredForm(read.tournament).Place ==
               FileRzn::StoredForm(header.tournament).Place;
    case HeaderWholeTexts::kWhite:
    case HeaderWholeTexts::kBlack: {
        const bool white = tag == HeaderWholeTexts::kWhite;
        ParsePlayerName(read, white, whole);
        return FileRzn::StoredForm(white ? read.whitePlayer : read.blackPlayer) ==
               FileRzn::StoredForm(white ? header.whitePlayer : header.blackPlayer);
    }
    default:
        return false;
    }
}

void PgnReader::SetupFromFen(RZGame& game, std::string_view fen) {
    SetupPosition setup(PgnText(fen), pieceLetters.Letters());
    if (setup.position == nullptr || !setup.position->IsValidSetup()) {
        setup.Free();
        game.body.ResetToVariant(0);
        return;
    }
    // A FEN names no Chess960 start number: the back ranks give it when they hold an array.
    auto* chess = dynamic_cast<ChessPosition*>(setup.position);
    if (chess != nullptr && chess->GetVariant() == Variant::kChess960 &&
        chess->GetChess960Number() < 0)
        chess->SetChess960Number(static_cast<std::int16_t>(GetChess960Number(*chess)));
    game.body.SetSetupPosition(setup);
    setup.Free();
}

int PgnReader::ParseHeader(GameHeader& header, std::int64_t start, std::int64_t end) {
    ReadTagSection(header, nullptr, start, end);
    return 0;
}

int PgnReader::ParseShortHeader(RZGame& game, std::int64_t start, std::int64_t end) {
    ReadTagSection(game.header, &game, start, end);
    return 0;
}

int PgnReader::ReadGame(RZGame& game, std::int64_t start, std::int64_t end) {
    // A game object read into before loses its moves but keeps the room of its lines.
    game.body.ClearKeepingRoom();
    ParseShortHeader(game, start, end);
    // A move count from the PlyCount tag gives the main line its room at once instead of by
    // regrowths move by move; a count past any real game reserves no more than kMostReservedPlies.
    if (const int moves = game.header.GetLastByte(); moves > 0)
        game.body.mainLine.Reserve(std::min(2 * moves, kMostReservedPlies));
    game.body.FreeGameAnnotations();
    if (tagTimeControl) {
        game.body.GetGameAnnotations().Merge(*tagTimeControl);
        tagTimeControl.reset();
    }
    GameCursor cursor(&game);
    if (unplayedVariant.empty())
        ParseMoveText(cursor, end, false);
    else
        KeepMoveTextWhole(game, end);
    TakeMoveTextResult(game.header);
    game.header.SetLastByte(static_cast<std::uint16_t>(game.body.GetMoveCount()));
    PgnKeptTagTexts::KeepPlyCount(game.header, plyCountRead, game.body.mainLine.count);
    HandOverClocks(game);
    SettleTagTexts(game);
    return 0;
}

// A game of a variant the program does not play is not read as another game: it keeps no moves
// and its move text whole as its comment, which the writer gives back as the move text it was;
// the result it ends with is its result, and the messages say why.
void PgnReader::KeepMoveTextWhole(RZGame& game, std::int64_t end) {
    moveTextResult = -1;
    const std::int64_t from = headerEnd;
    const std::int64_t to = std::min<std::int64_t>(std::max(end, from), data.size());
    std::string_view text =
        data.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.remove_suffix(1);
    while (!text.empty() && (text.front() == '\n' || text.front() == '\r' || text.front() == ' '))
        text.remove_prefix(1);
    for (const std::string_view result : {"1-0", "0-1", "1/2-1/2", "*"})
        if (text.ends_with(result)) {
            moveTextResult = PgnResultFromText(result);
            break;
        }
    game.body.GetGameAnnotations().SetText(SString(std::string(ProgramText(text)).c_str()), 0,
                                           kPgnCommentKey);
    messages.push_back(
        {gameNumber, gameLine, unplayedVariant, PgnReadMessage::Kind::kVariantNotPlayed});
}

// The result written after the moves is the game's where no Result tag gave one. Where the tag
// gave another, the tag's stays, as it stands for the game in every list; the messages say so.
void PgnReader::TakeMoveTextResult(GameHeader& header) {
    if (moveTextResult < 0)
        return;
    if (!resultTagRead) {
        header.SetResult(moveTextResult);
        return;
    }
    static constexpr const char* kResults[] = {"0-1", "1/2-1/2", "1-0", "*"};
    if (moveTextResult != header.GetResult())
        messages.push_back({gameNumber, gameLine, kResults[moveTextResult & 3],
                            PgnReadMessage::Kind::kResultDiffers});
}

// Equal clocks of a game without time control give it one sudden-death period of that
// length.
void PgnReader::HandOverClocks(RZGame& game) {
    MoveAnnoBlock& block = game.body.GetGameAnnotations();
    if (clocks[kWhiteClock] >= 0 && clocks[kWhiteClock] == clocks[kBlackClock] &&
        !block.HasTimeControl()) {
        TimeControlPeriods periods;
        periods.periods[0] = {clocks[kWhiteClock], 0, TimeControlPeriod::kRestOfGame,
                              TimeControlPeriod::Blitz};
        block.SetTimeControl(periods.ToTable());
    }
    if (block.GetCount() == 0)
        game.body.FreeGameAnnotations();
}

int PgnReader::ReadGameMainLine(RZGame& game, std::int64_t start, std::int64_t end) {
    ParseShortHeader(game, start, end);
    tagTimeControl.reset();
    GameCursor cursor(&game);
    ParseMoveText(cursor, end, true);
    TakeMoveTextResult(game.header);
    game.header.SetLastByte(static_cast<std::uint16_t>(game.body.GetMoveCount()));
    PgnKeptTagTexts::KeepPlyCount(game.header, plyCountRead, game.body.mainLine.count);
    return 0;
}

int PgnReader::ReadGameIntoReplay(GameReplayBuffer& buffer, RZGame& game, std::int64_t start,
                                  std::int64_t end) {
    ReadGameMainLine(game, start, end);
    GameCursor cursor(&game);
    cursor.GotoStart();
    if (cursor.position == nullptr || buffer.state != GameReplayBuffer::kReady)
        return 1;
    buffer.Start(*cursor.position);
    const int length = std::min(cursor.GetLineLength(), GameReplayBuffer::kMaxPlies - 1);
    for (int ply = 0; ply < length; ++ply) {
        const int side = cursor.position->IsBlackToMove() ? 1 : 0;
        buffer.AddMove(cursor.GetMove(ply), side);
        cursor.Forward();
    }
    return 0;
}

// The steps of the loop over the tokens (ReadToken, ProcessToken, ParseMove, MatchSanMove,
// MatchSanQuickly, LearnCheckStateAfter) are inlined into it: run once per token or move, their
// calls would cost about as much as their work.
void PgnReader::ParseMoveText(GameCursor& cursor, std::int64_t end, bool skip) {
    // Each game's cursor has a position of its own, which may lie where the last one lay.
    classicalOf = nullptr;
    inComment = false;
    comment.clear();
    variationDepth = 0;
    leftOutFrom = 0;
    lineStartPly = 0;
    pending.reset();
    informantMode = false;
    commentsStored = false;
    moveTextResult = -1;
    afterVariation = false;
    FollowCursor(cursor);
    PgnLine line;
    bool ended = false;
    bool cutInToken = false;
    while (!ended && lines.ReadLine(line, end)) {
        std::size_t pos = 0;
        // A line the window cut inside a word of a comment goes on in this one's first token.
        joinToken = cutInToken;
        cutInToken = line.cutInToken;
        for (;; joinToken = false) {
            const std::string_view token = ReadToken(line.text, pos);
            if (token.empty())
                break;
            // A ";" outside a comment makes the rest of its line a comment, without the ";".
            if (!inComment && token[0] == ';') {
                if (!skip && leftOutFrom == 0)
                    StoreComment(cursor, std::string(line.text.substr(pos)));
                break;
            }
            if (ProcessToken(cursor, token, skip, line.number) == TokenAnswer::kEndOfGame) {
                ended = true;
                break;
            }
        }
    }
    KeepCommentAfterVariation(cursor);
    if (pending) {
        const bool noMoves = cursor.game->body.mainLine.count == 0;
        if (PgnPreTextToText(*pending) && noMoves)
            informantMode = true;
        cursor.game->body.GetGameAnnotations().Merge(*pending);
        pending.reset();
    }
    if (!skip && cursor.game->body.mainLine.count > 0) {
        // Commands live in comments only: a game without any is not walked again.
        if (commentsStored)
            ApplyGameCommands(cursor);
        ApplyInformantConventions(*cursor.game);
    }
}

void PgnReader::StoreCommandAnnotations(MoveAnnoBlock& block, const PgnCommentCommands& commands) {
    block.SetText(PgnText(commands.GetText()), 0, kPgnCommentKey);
    if (commands.GetEvalKind() != PgnCommentCommands::kNoEvaluation) {
        EvalScore eval;
        eval.kind = commands.GetEvalKind();
        eval.value = commands.GetEvalValue();
        eval.depth = commands.GetEvalDepth();
        block.SetEngineEval(eval);
    }
    if (commands.GetSquares().GetCount() != 0)
        block.SetColoredSquares(commands.GetSquares().GetText());
    if (commands.GetArrows().GetCount() != 0)
        block.SetArrows(commands.GetArrows().GetText());
    if (commands.HasCorrespondence())
        block.SetCorrespondenceTime(commands.GetCorrespondenceDate(),
                                    commands.GetCorrespondenceTime());
}

// A clock command is a clock reading: it sets the mover's remaining time and the move's clock,
// never a move time, which comes from "[%emt" (or from the side's elapsed time "[%egt") alone.
void PgnReader::ApplyGameCommands(GameCursor& cursor) {
    RZGame& game = *cursor.game;
    if (MoveAnnoBlock* gameBlock = game.body.gameAnnotations; gameBlock != nullptr) {
        const PgnCommentCommands commands(gameBlock->GetText(kPgnCommentKey).GetStr(), true);
        if (commands.HasCommands()) {
            gameBlock->SetText(PgnText(commands.GetText()), 0, kPgnCommentKey);
            if (commands.GetSquares().GetCount() != 0)
                gameBlock->SetColoredSquares(commands.GetSquares().GetText());
            if (commands.GetArrows().GetCount() != 0)
                gameBlock->SetArrows(commands.GetArrows().GetText());
        }
        if (gameBlock->GetCount() == 0)
            game.body.FreeGameAnnotations();
    }
    cursor.GotoStart();
    const bool blackFirst = cursor.position->IsBlackToMove();
    std::int64_t totals[2] = {0, 0}; // each side's elapsed game time, in hundredths
    const int length = cursor.GetLineLength();
    for (int ply = 0; ply < length; ++ply) {
        MoveNode& node = cursor.GetMove(ply);
        MoveAnnoBlock* block = node.annotations;
        if (block != nullptr && block->HasTextFor(kPgnCommentKey)) {
            const PgnCommentCommands commands(block->GetText(kPgnCommentKey).GetStr(), true);
            if (commands.HasCommands()) {
                StoreCommandAnnotations(*block, commands);
                const int mover = (blackFirst ? ply % 2 == 0 : ply % 2 == 1) ? 1 : 0;
                if (commands.HasEmt()) {
                    block->SetTime(static_cast<std::int32_t>(commands.GetEmt().GetWord()));
                    totals[mover] += commands.GetEmt().ToHundredths();
                } else if (commands.HasEgt()) {
                    const std::int64_t egt = commands.GetEgt().ToHundredths();
                    const std::int64_t used = egt - totals[mover];
                    totals[mover] = egt;
                    if (used > 0) {
                        PackedTime time;
                        time.SetHundredths(static_cast<std::uint32_t>(used));
                        block->SetTime(static_cast<std::int32_t>(time.GetWord()));
                    }
                }
                if (commands.HasClk()) {
                    const auto remaining =
                        static_cast<std::int32_t>(commands.GetClk().ToHundredths());
                    clocks[mover == 0 ? kWhiteTime : kBlackTime] = remaining;
                    clocks[mover == 0 ? kWhiteClock : kBlackClock] = remaining;
                    if (mover == 0)
                        block->SetWhiteClock(remaining);
                    else
                        block->SetBlackClock(remaining);
                }
                if (block->GetCount() == 0)
                    node.FreeAnnotations();
            }
        }
        cursor.Forward();
        ApplyVariationCommands(cursor, ply);
    }
    cursor.GotoStart();
}

void PgnReader::ApplyLineCommands(GameCursor& cursor, int first) {
    const int length = cursor.GetLineLength();
    for (int ply = first; ply < length; ++ply) {
        MoveNode& node = cursor.GetMove(ply);
        MoveAnnoBlock* block = node.annotations;
        if (block != nullptr && block->HasTextFor(kPgnCommentKey)) {
            const PgnCommentCommands commands(block->GetText(kPgnCommentKey).GetStr(), true);
            if (commands.HasCommands()) {
                StoreCommandAnnotations(*block, commands);
                if (commands.HasEmt())
                    block->SetTime(static_cast<std::int32_t>(commands.GetEmt().GetWord()));
                // A variation's elapsed and clock times stay the commands they were, at the
                // end of its text: a variation has no clocks of its own to hold them.
                if (commands.HasEgt())
                    block->AppendText(
                        PgnText(TimeCommandText("egt", commands.GetEgt().ToHundredths())), 0,
                        kPgnCommentKey);
                if (commands.HasClk())
                    block->AppendText(
                        PgnText(TimeCommandText("clk", commands.GetClk().ToHundredths())), 0,
                        kPgnCommentKey);
                if (block->GetCount() == 0)
                    node.FreeAnnotations();
            }
        }
        cursor.Forward();
        // At the line's first ply the variations are those of the line it branches from.
        if (ply > first)
            ApplyVariationCommands(cursor, ply);
    }
}

void PgnReader::ApplyVariationCommands(GameCursor& cursor, int ply) {
    const int variations = cursor.GetVariationCount(ply);
    if (variations == 0)
        return;
    cursor.Back(false);
    for (int i = 0; i < variations; ++i) {
        if (cursor.EnterVariation(i) != 0)
            break;
        ApplyLineCommands(cursor, ply);
        cursor.LeaveVariation();
    }
    cursor.Forward();
}

[[gnu::always_inline]] inline std::string_view PgnReader::ReadToken(std::string_view line,
                                                                    std::size_t& pos) const {
    const TokenCharTable& kinds = inComment ? kCommentTokenChars : kMoveTokenChars;
    const char* const text = line.data();
    const std::size_t size = line.size();
    std::size_t begin = pos;
    int start = 0;
    for (;; ++begin) {
        while (begin < size &&
               (kinds[static_cast<unsigned char>(text[begin])] & kTokenStartMask) == kTokenSkipped)
            ++begin;
        if (begin >= size) {
            pos = begin;
            return {};
        }
        start = kinds[static_cast<unsigned char>(text[begin])] & kTokenStartMask;
        if (start != kTokenNumber)
            break;
        // A move number ("12.") does nothing in move text, like the dots after it: it is
        // passed over. Digits without their dot begin a token.
        std::size_t digit = begin + 1;
        while (digit < size && PgnIsDigit(text[digit]))
            ++digit;
        if (digit == size || text[digit] != '.')
            break;
        begin = digit;
    }
    if (start == kTokenEndsLine) {
        pos = begin;
        return {};
    }
    if (start == kTokenSingle) {
        pos = begin + 1;
        return {text + begin, 1};
    }
    std::size_t at = begin + 1;
    while (at < size && (kinds[static_cast<unsigned char>(text[at])] & kTokenEnds) == 0)
        ++at;
    pos = at;
    // A token cut by a character that belongs to it as its last ends after that character,
    // and the next token begins there again.
    if (at < size && (kinds[static_cast<unsigned char>(text[at])] & kTokenEndsWith) != 0)
        return {text + begin, at + 1 - begin};
    return {text + begin, at - begin};
}

[[gnu::always_inline]] inline PgnReader::TokenAnswer
PgnReader::ProcessToken(GameCursor& cursor, std::string_view token, bool skip,
                        std::int64_t lineNumber) {
    // A variation left out for its depth is passed over like every variation of a main-line
    // read, down to its closing bracket.
    skip = skip || leftOutFrom > 0;
    if (inComment) {
        AddCommentToken(cursor, token, skip);
        return TokenAnswer::kGoOn;
    }
    // In move text a bracket is a token of its own, so ")" is the only token that closes a
    // variation; a "*" or a "." never begins a longer one.
    switch (token[0]) {
    case ')':
        CloseVariation(cursor, skip);
        return TokenAnswer::kGoOn;
    case '(':
        ++variationDepth;
        if (!skip && cursor.GetPly() > 0 && cursor.GetDepth() >= GameBody::kMaxReadDepth) {
            // The game holds variations as deep as stored games are read; a deeper one is left
            // out with everything in it, and the message names the game and the line.
            leftOutFrom = variationDepth;
            messages.push_back({gameNumber, lineNumber, std::string(token),
                                PgnReadMessage::Kind::kVariationLeftOut});
        } else if (!skip && cursor.GetPly() > 0) {
            OpenVariation(cursor);
        }
        return TokenAnswer::kGoOn;
    case '{':
        inComment = true;
        commentDepth = 0;
        comment.clear();
        return TokenAnswer::kGoOn;
    case '$':
        if (!skip)
            AddNag(cursor, PgnNumber(token.substr(1)));
        return TokenAnswer::kGoOn;
    case '*':
        moveTextResult = 3;
        return TokenAnswer::kEndOfGame;
    case '1':
    case '2':
    case '3':
    case '4':
    case '5':
    case '6':
    case '7':
    case '8':
    case '9':
        // Of the results only "1-0" and "1/2-1/2" begin with a digit; other such tokens (move
        // numbers without their dot) do nothing.
        if (token.starts_with("1-0") || token.starts_with("1/2")) {
            moveTextResult = token[1] == '-' ? 2 : 1;
            return TokenAnswer::kEndOfGame;
        }
        return TokenAnswer::kGoOn;
    default:
        break;
    }
    if (skip && variationDepth > 0)
        return TokenAnswer::kGoOn;
    const int result = ParseMove(cursor, token);
    if (result == 3) {
        moveTextResult = 0;
        return TokenAnswer::kEndOfGame;
    }
    if (result == 2) {
        messages.push_back({gameNumber, lineNumber, std::string(token)});
        if (!skip)
            StoreComment(cursor, std::string(token));
    }
    return TokenAnswer::kGoOn;
}

// A comment token ends the comment ("}") or joins its text: after a digit and ".", ":" or "/"
// a token that begins with a digit follows without a blank ("1/2", "12:30").
void PgnReader::AddCommentToken(GameCursor& cursor, std::string_view token, bool skip) {
    // A brace inside a comment opens a comment inside it, which its own "}" closes: the text
    // keeps both.
    if (token == "{")
        ++commentDepth;
    if (token == "}" && commentDepth > 0) {
        --commentDepth;
    } else if (token == "}") {
        inComment = false;
        if (!skip)
            StoreComment(cursor, comment);
        comment.clear();
        return;
    }
    if (skip)
        return;
    const std::size_t n = comment.size();
    const bool glue = n > 1 && PgnIsDigit(comment[n - 2]) &&
                      (comment[n - 1] == '.' || comment[n - 1] == ':' || comment[n - 1] == '/') &&
                      PgnIsDigit(token[0]);
    if (!glue && !(joinToken && token != "{"))
        comment += ' ';
    comment += token;
}

// A variation of the move before the cursor: at the first move of a variation, one of that
// move, which the game keeps below it (an alternative to it, as the standard reads it).
void PgnReader::OpenVariation(GameCursor& cursor) {
    cursor.Back(false);
    cursor.StartNewVariation();
    lineStartPly = cursor.GetPly();
    afterVariation = false;
    FollowCursor(cursor);
}

// A comment after a variation that no move of its line follows stays the last move's.
void PgnReader::KeepCommentAfterVariation(GameCursor& cursor) {
    if (!pending || !afterVariation || cursor.GetPly() <= lineStartPly)
        return;
    afterVariation = false;
    MoveNode& node = cursor.GetMove(cursor.GetPly() - 1);
    const SString text = pending->GetPreText(kPgnCommentKey);
    pending.reset();
    if (MoveAnnoBlock* block = node.GetAnnotations(); block != nullptr) {
        block->AppendText(text, 0, kPgnCommentKey);
        return;
    }
    MoveAnnoBlock fresh;
    fresh.AppendText(text, 0, kPgnCommentKey);
    node.AddAnnotations(fresh, SString());
}

// Leaves the variation the cursor is in and goes on after the move it branched from.
void PgnReader::CloseVariation(GameCursor& cursor, bool skip) {
    if (variationDepth == 0)
        return;
    --variationDepth;
    if (variationDepth < leftOutFrom)
        leftOutFrom = 0;
    if (!skip && cursor.GetDepth() > 0) {
        KeepCommentAfterVariation(cursor);
        cursor.LeaveVariation();
        cursor.Forward();
        lineStartPly = cursor.GetPly() - 1;
        // A comment after the variation goes before the move that follows it.
        afterVariation = true;
        FollowCursor(cursor);
    }
}

// A NAG goes into its kind's byte of the move's symbols (move assessment, position assessment,
// prefix). One whose kind's byte is taken, or of no kind the program names, goes into the first
// free byte of the three, which the writer gives back all the same: a move may carry two
// assessments ("e4 $1 $14", "$1 $2"). NAGs past the three a move holds, or above those the
// program keeps, are left out.
void PgnReader::AddNag(GameCursor& cursor, int nag) {
    static constexpr int kMoveNags[] = {1, 2, 3, 4, 5, 6, 22, 7, 8};
    static constexpr int kPositionNags[] = {18,  16,  14, 10, 11,  13,  15, 17, 19, 44,
                                            130, 132, 36, 40, 136, 138, 30, 32, 146};
    static constexpr int kPrefixNags[] = {145, 142, 143, 144, 140, 141};
    static constexpr int kFirstNagNotKept = 165;
    const int ply = cursor.GetPly();
    if (ply == 0 || nag <= 0 || nag >= kFirstNagNotKept)
        return;
    const auto isOf = [nag](const auto& nags) {
        return std::find(std::begin(nags), std::end(nags), nag) != std::end(nags);
    };
    const int own = isOf(kMoveNags) ? 0 : isOf(kPositionNags) ? 1 : isOf(kPrefixNags) ? 2 : 1;
    std::int32_t symbols = 0;
    cursor.GetMove(ply - 1).GetSymbols(symbols);
    for (const int slot : {own, 0, 1, 2})
        if (((symbols >> (slot * 8)) & 0xFF) == 0) {
            if (slot == 0)
                cursor.SetMoveAnnotation(ply - 1, nag);
            else if (slot == 1)
                cursor.SetPositionAnnotation(ply - 1, nag);
            else
                cursor.SetPrefixAnnotation(ply - 1, nag);
            return;
        }
}

[[gnu::always_inline]] inline int PgnReader::ParseMove(GameCursor& cursor, std::string_view token) {
    const Position& position = *cursor.position;
    int from = 0;
    int to = 0;
    int promotion = 0;
    int symbol = 0;
    bool found = false;
    checkStateFollows = false;
    matchedQuickly = false;
    castledQuickly = false;
    const char first = token[0];
    // A null move begins with none of the letters of a move but "0".
    if ((first == '-' || first == 'Z' || first == '0' || first == '@' || first == '<' ||
         first == 'n') &&
        IsNullMoveToken(token)) {
        return AddNullMove(cursor);
    } else if (first == '-') {
        return 1;
    } else if ((first == '0' || first == 'O' || first == 'o') && token.size() >= 3 &&
               token[1] == '-') {
        if (token[2] == '1')
            return 3;
        if (token[2] != first)
            return 2;
        found = MatchCastling(token, position, from, to, symbol);
    } else if (LetterKind(first) != 0 || kSanFirst[static_cast<unsigned char>(first)]) {
        found = MatchSanMove(cursor, token, from, to, promotion, symbol);
    }
    if (!found)
        return 2;
    // The reader adds each move at the end of the line it builds; AddMove decides elsewhere.
    // A move MatchSanQuickly found is plain, its pieces known: its node needs no completing.
    if (MoveNode* added = matchedQuickly ? cursor.AppendPlainMove(from, to, quickMover, quickVictim)
                                         : cursor.AppendMove(from, to, promotion);
        added != nullptr) {
        lastNode = added;
    } else {
        setsFollow = false;
        if (cursor.AddMove(from, to, promotion, GameCursor::kModeOverwrite) != 0)
            return 1;
        FollowCursor(cursor);
    }
    FollowSquareSets(from, to);
    LearnCheckStateAfter(*cursor.position, from, to);
    if (symbol != 0)
        cursor.SetMoveAnnotation(cursor.GetPly() - 1, symbol);
    AttachPendingComment(cursor);
    return 0;
}

bool PgnReader::IsNullMoveToken(std::string_view token) {
    // The forms PGN writers give a null move.
    return token == "--" || token == "Z0" || token == "0000" || token == "@@@@" || token == "<>" ||
           token == "null";
}

// A null move passes the turn; refused in check and where the variant has none.
int PgnReader::AddNullMove(GameCursor& cursor) {
    if (!cursor.position->IsNullMoveAllowed() ||
        cursor.AddMove(0, 0, 0, GameCursor::kModeOverwrite) != 0)
        return 1;
    FollowCursor(cursor);
    AttachPendingComment(cursor);
    return 0;
}

bool PgnReader::MatchCastling(std::string_view token, const Position& position, int& from, int& to,
                              int& symbol) {
    const bool isLong = token.size() >= 5 && token[3] == '-' && token[4] == token[0];
    std::size_t suffixAt = isLong ? 5 : 3;
    while (suffixAt < token.size() && token[suffixAt] != '!' && token[suffixAt] != '?')
        ++suffixAt;
    symbol = suffixAt < token.size() ? SuffixSymbol(token.substr(suffixAt)) : 0;
    // In standard chess the king stands on its e-file square and lands two files aside; the
    // position's own castling test answers without a list of every legal move.
    if (const ChessPosition* chess = ClassicalPositionOf(position)) {
        const bool black = chess->sideToMove != 0;
        const int kind = isLong ? (black ? Castling::kBlackLong : Castling::kWhiteLong)
                                : (black ? Castling::kBlackShort : Castling::kWhiteShort);
        if (!chess->CanCastle(kind))
            return false;
        from = black ? 39 : 32;
        to = isLong ? from - 16 : from + 16;
        castledQuickly = true;
        // Where the position before is known to have the other king safe, the castling checks it
        // exactly when its rook does (LearnCheckStateAfter).
        checkStateFollows =
            lastNode != nullptr && lastNode->GetCheckState() != MoveNode::CheckState::kUnknown;
        return true;
    }
    const MoveList* list = position.GetMoveList(moveList, true, true);
    if (list == nullptr)
        return false;
    const std::uint8_t wanted = isLong ? (MoveFlag::kWhiteLong | MoveFlag::kBlackLong)
                                       : (MoveFlag::kWhiteShort | MoveFlag::kBlackShort);
    for (int i = 0; i < list->GetCount(); ++i) {
        const CompactMove& move = list->At(i);
        if ((move.special & MoveFlag::kCastlingMask & wanted) != 0 &&
            move.special != MoveFlag::kNullMove) {
            from = move.from;
            to = move.to;
            return true;
        }
    }
    return false;
}

[[gnu::always_inline]] inline bool PgnReader::MatchSanMove(GameCursor& cursor,
                                                           std::string_view token, int& from,
                                                           int& to, int& promotion, int& symbol) {
    const Position& position = *cursor.position;
    int kind = LetterKind(token[0]);
    std::size_t i = kind != 0 ? 1 : 0;
    if (kind == 0)
        kind = Piece::kPawn;
    int files[2] = {-1, -1};
    int ranks[2] = {-1, -1};
    int fileCount = 0;
    int rankCount = 0;
    int promotionKind = 0;
    symbol = 0;
    for (; i < token.size(); ++i) {
        const char c = token[i];
        if (c >= 'a' && c <= 'h' && fileCount < 2) {
            files[fileCount++] = c - 'a';
        } else if (c >= '1' && c <= '8' && rankCount < 2) {
            ranks[rankCount++] = c - '1';
        } else if (c == '!' || c == '?') {
            symbol = SuffixSymbol(token.substr(i));
            break;
        } else if (promotionKind == 0) {
            // Engines write the piece of a long-algebraic promotion in lower case ("d7d8q").
            const int letterKind =
                LetterKind(c >= 'a' && c <= 'z' && fileCount == 2 && rankCount == 2
                               ? static_cast<char>(c - 'a' + 'A')
                               : c);
            if (letterKind >= Piece::kQueen && letterKind <= Piece::kRook)
                promotionKind = letterKind;
        }
    }
    if (fileCount == 0 || rankCount == 0)
        return false;
    const int originFile = fileCount == 2 ? files[0] : -1;
    const int originRank = rankCount == 2 ? ranks[0] : -1;
    // Standard chess is matched on the chess position's own board, without virtual calls.
    const ChessPosition* chess = ClassicalPositionOf(position);
    const Board& board = chess != nullptr ? chess->board : position.GetBoard();
    if (originFile >= 0 && originRank >= 0) {
        const int code = board[originFile * 8 + originRank];
        if (code == 0)
            return false;
        kind = Piece::KindOf(code);
    }
    const int target = files[fileCount - 1] * 8 + ranks[rankCount - 1];
    to = target;
    int found = 0;
    if (promotionKind == 0 && chess != nullptr &&
        MatchSanQuickly(*chess, kind, target, originFile, originRank, from, found)) {
        promotion = 0;
        matchedQuickly = found == 1;
        return found == 1;
    }
    const MoveList* list = position.GetMoveList(moveList, true, true);
    if (list == nullptr)
        return false;
    for (int m = 0; m < list->GetCount(); ++m) {
        const CompactMove& move = list->At(m);
        if (move.to != target || move.special == MoveFlag::kNullMove)
            continue;
        if ((move.special & MoveFlag::kCastlingMask) != 0 && kind != Piece::kKing)
            continue;
        if (Piece::KindOf(board[move.from]) != kind)
            continue;
        if (originFile >= 0 && FileOfSquare(move.from) != originFile)
            continue;
        if (originRank >= 0 && RankOfSquare(move.from) != originRank)
            continue;
        if (promotionKind != 0 && move.promotion != promotionKind)
            continue;
        if (promotionKind == 0 && (move.special & MoveFlag::kPromotion) != 0) {
            ++found; // every promotion of the pawn counts: "e8" alone is ambiguous
            from = move.from;
            promotion = move.promotion;
            continue;
        }
        ++found;
        from = move.from;
        promotion = move.promotion;
    }
    return found == 1;
}

// The node that led to the position holds its check state once it is known: worked out here,
// or learnt from the move when it was played.
inline bool PgnReader::KnowsCheckState(const ChessPosition& chess, bool& inCheck) {
    if (lastNode != nullptr && lastNode->GetCheckState() != MoveNode::CheckState::kUnknown) {
        inCheck = lastNode->GetCheckState() == MoveNode::CheckState::kCheck;
        return true;
    }
    return WorkOutCheckState(chess, inCheck);
}

// Only the moves of the named piece kind to the target are looked at: the pieces of that kind
// that attack the target (or the pawns that push onto it), each checked for legality. A king
// two or more files from the target (where castling may land), promotions and possible en
// passant captures are left to the full list of legal moves.
[[gnu::always_inline]] inline bool PgnReader::MatchSanQuickly(const ChessPosition& chess, int kind,
                                                              int target, int originFile,
                                                              int originRank, int& from,
                                                              int& found) {
    const Board& board = chess.board;
    const bool black = chess.sideToMove == 1;
    const int own = kind | (black ? Piece::kBlack : 0);
    if (!setsFollow) {
        squareSets.Take(board.squares);
        setsFollow = true;
    }
    quickMover = own;
    Bitboard sources = 0;
    if (kind == Piece::kPawn) {
        const int rank = RankOfSquare(target);
        const int step = black ? -1 : 1; // the square of the next rank is one higher
        if (rank == (black ? 0 : 7) || rank == (black ? 7 : 0) || rank == (black ? 6 : 1))
            return false;
        const int behind = target - step;
        const int file = FileOfSquare(target);
        const int beside[2] = {file > 0 ? behind - 8 : -1, file < 7 ? behind + 8 : -1};
        if (board[target] == 0) {
            if (rank == (black ? 2 : 5))
                for (int square : beside)
                    if (square >= 0 && board[square] == own)
                        return false; // may be en passant
            if (board[behind] == own)
                sources |= Bitboard{1} << behind;
            else if (board[behind] == 0 && rank == (black ? 4 : 3) && board[behind - step] == own)
                sources |= Bitboard{1} << (behind - step);
        } else {
            for (int square : beside)
                if (square >= 0 && board[square] == own)
                    sources |= Bitboard{1} << square;
        }
    } else {
        sources = PieceSourcesAmong(squareSets.Holding(own), squareSets.Occupied(), target, kind);
        // A king one step from the target reaches it by a plain step only: castling moves it
        // two files. Any other king move is looked up in the full list, castling included.
        if (kind == Piece::kKing && sources == 0)
            return false;
    }
    // Every source holds the mover's piece and reaches the target by its own kind of move, so
    // such a move is possible unless one of the mover's own pieces stands there.
    found = 0;
    const int victim = board[target];
    quickVictim = victim;
    if (victim != 0 && Piece::ColourOf(victim) == chess.sideToMove)
        return true;
    // A file or rank written before the target keeps the sources on it (square = file * 8 +
    // rank).
    if (originFile >= 0)
        sources &= Bitboard{0xFF} << (8 * originFile);
    if (originRank >= 0)
        sources &= Bitboard{0x0101010101010101} << originRank;
    if (sources == 0)
        return true;
    // Out of check, a move of a piece other than the king leaves its king attacked only by
    // opening the line from the king through its origin.
    bool inCheck = true;
    checkStateFollows = KnowsCheckState(chess, inCheck);
    const bool byLine = kind != Piece::kKing && checkStateFollows && !inCheck &&
                        Piece::KindOf(victim) != Piece::kKing;
    const int king = black ? chess.blackKingSquare : chess.whiteKingSquare;
    // The move is possible, so it is legal exactly when it leaves the mover's king safe (a king
    // is never taken).
    if (Piece::KindOf(victim) == Piece::kKing)
        return true;
    const Bitboard targetBit = Bitboard{1} << target;
    for (; sources != 0; sources &= sources - 1) {
        const int square = std::countr_zero(sources);
        // Out of check, only an origin on the king's lines can open one to it; else the king
        // (on the target where it moves itself) must be safe on the board after the move.
        const Bitboard after = (squareSets.Occupied() & ~(Bitboard{1} << square)) | targetBit;
        const bool legal =
            (byLine && !SharesLine(king, square)) ||
            !squareSets.IsAttacked(kind == Piece::kKing ? target : king, !black, after, targetBit);
        if (!legal)
            continue;
        ++found;
        from = square;
    }
    return true;
}

void PgnReader::LookUpClassicalPosition(const Position& position) {
    classicalOf = &position;
    classical = position.GetVariant() == Variant::kClassical ? position.AsChessPosition() : nullptr;
}

namespace {

// The squares the rook of a castling of standard chess (the king from -> to) leaves and lands on.
int CastlingRookFrom(int from, int to) {
    return to < from ? from - 32 : from + 24;
}
int CastlingRookTo(int from, int to) {
    return to < from ? from - 8 : from + 8;
}

} // namespace

// The square sets follow a plain move MatchSanQuickly found and a castling of standard chess (the
// king and its rook); after any other move they are sorted from the board when next asked for.
[[gnu::always_inline]] inline void PgnReader::FollowSquareSets(int from, int to) {
    if (!setsFollow)
        return;
    if (matchedQuickly) {
        squareSets.PlayPlain(from, to, quickMover, quickVictim);
    } else if (castledQuickly) {
        const int colour = (from & 7) == 7 ? Piece::kBlack : 0;
        squareSets.PlayPlain(from, to, Piece::kKing | colour, 0);
        squareSets.PlayPlain(CastlingRookFrom(from, to), CastlingRookTo(from, to),
                             Piece::kRook | colour, 0);
    } else {
        setsFollow = false;
    }
}

void PgnReader::FollowCursor(GameCursor& cursor) {
    const int ply = cursor.GetPly();
    lastNode = ply > 0 ? &cursor.GetMove(ply - 1) : nullptr;
    setsFollow = false;
}

bool PgnReader::WorkOutCheckState(const ChessPosition& chess, bool& inCheck) {
    if (chess.IsOpponentInCheck())
        return false;
    inCheck = chess.IsInCheck();
    if (lastNode != nullptr)
        lastNode->SetGivesCheck(inCheck);
    return true;
}

// The position before the move had the mover's opponent out of check, so the opponent is in
// check now exactly when the moved piece or the line it opened reaches its king. The move's
// node keeps that state; without it the state stays unknown.
[[gnu::always_inline]] inline void PgnReader::LearnCheckStateAfter(const Position& after, int from,
                                                                   int to) {
    if (!checkStateFollows || lastNode == nullptr)
        return;
    const ChessPosition* chess = ClassicalPositionOf(after);
    if (chess == nullptr)
        return;
    const int king = chess->sideToMove == 0 ? chess->whiteKingSquare : chess->blackKingSquare;
    if (castledQuickly) {
        // Only the rook can check: no line of the mover's pieces to the other king passes the
        // squares the king and the rook leave (they lie on the first rank, the file's end and
        // the diagonals' ends).
        const int rookFrom = CastlingRookFrom(from, to);
        const int rookTo = CastlingRookTo(from, to);
        lastNode->SetGivesCheck(
            setsFollow ? IsCheckByMove(chess->board, squareSets.Occupied(), king, rookFrom, rookTo)
                       : IsCheckByMove(chess->board, king, rookFrom, rookTo));
        return;
    }
    // Most moves cannot check from their squares alone: only the rest are tested.
    lastNode->SetGivesCheck(
        MayGiveCheck(chess->board[to], king, from, to) &&
        (setsFollow ? squareSets.IsAttacked(king, chess->sideToMove == 0, squareSets.Occupied())
                    : IsCheckByMove(chess->board, king, from, to)));
}

// The Informant forms of a comment: "#" alone after a mate is dropped, "Ue " is a dash, and
// "#" with two upper-case hexadecimal digits names a symbol character.
std::string PgnReader::InformantText(const GameCursor& cursor, std::string text) const {
    if (text == "#" && cursor.position != nullptr &&
        cursor.position->AsChessPosition() != nullptr &&
        cursor.position->AsChessPosition()->IsMate())
        return {};
    if (const std::size_t dash = text.find("Ue "); dash != std::string::npos) {
        text.erase(dash, 1);
        text[dash] = kPgnInformantDash;
    }
    if (text.find('#') == std::string::npos)
        return text;
    std::string out;
    std::size_t begin = 0;
    for (bool first = true;; first = false) {
        const std::size_t hash = text.find('#', begin);
        const std::string_view part =
            std::string_view(text).substr(begin, hash == std::string::npos ? hash : hash - begin);
        const std::uint8_t symbol =
            part.size() >= 2 && PgnIsHexDigit(part[0]) && PgnIsHexDigit(part[1])
                ? InformantSymbol(
                      static_cast<std::uint8_t>(PgnHexValue(part[0]) * 16 + PgnHexValue(part[1])))
                : 0;
        if (symbol != 0 && !first) {
            out += static_cast<char>(symbol);
            out += part.substr(2);
        } else {
            if (!first)
                out += '#';
            out += part;
        }
        if (hash == std::string::npos)
            break;
        begin = hash + 1;
    }
    return out;
}

void PgnReader::StoreComment(GameCursor& cursor, std::string text) {
    std::string_view trimmed = PgnTrim(text);
    std::string informant;
    if (informantMode) {
        informant = InformantText(cursor, std::string(trimmed));
        trimmed = informant;
    }
    if (trimmed.empty())
        return;
    commentsStored = true;
    const SString value = PgnText(ProgramText(trimmed));
    const int ply = cursor.GetPly();
    if (lineStartPly < ply && !afterVariation) {
        MoveNode& node = cursor.GetMove(ply - 1);
        MoveAnnoBlock* block = node.GetAnnotations();
        if (block == nullptr) {
            MoveAnnoBlock fresh;
            fresh.AppendText(value, 0, kPgnCommentKey);
            node.AddAnnotations(fresh, SString());
        } else {
            block->AppendText(value, 0, kPgnCommentKey);
        }
        return;
    }
    if (!pending)
        pending = std::make_unique<MoveAnnoBlock>();
    pending->AppendPreText(value, 0, kPgnCommentKey);
}

void PgnReader::AttachPendingComment(GameCursor& cursor) {
    // A move was added: what follows is no longer after a variation.
    afterVariation = false;
    if (!pending)
        return;
    const int ply = cursor.GetPly();
    if (lineStartPly >= ply)
        return;
    if (ply == 1 && cursor.GetDepth() == 0) {
        if (PgnPreTextToText(*pending))
            informantMode = true;
        cursor.game->body.GetGameAnnotations().Merge(*pending);
    } else {
        MoveNode& node = cursor.GetMove(ply - 1);
        MoveAnnoBlock* block = node.GetAnnotations();
        if (block == nullptr)
            node.AddAnnotations(*pending, SString());
        else
            block->Merge(*pending);
    }
    pending.reset();
}

namespace {

// The length of the volume reference at the end of an Informant event title ("45/(123)"):
// digits, "/", "(" and ")" with one "/" that has digits on both sides and matched brackets;
// 0 when the tail is no such reference.
std::size_t PgnInformantVolumeLength(std::string_view title) {
    std::size_t begin = title.size();
    int opening = 0;
    int closing = 0;
    int slashes = 0;
    while (begin > 0) {
        const char c = title[begin - 1];
        if (c == '(')
            ++opening;
        else if (c == ')')
            ++closing;
        else if (c == '/')
            ++slashes;
        else if (!PgnIsDigit(c))
            break;
        --begin;
    }
    const std::string_view tail = title.substr(begin);
    if (opening > 1 || closing > 1 || opening != closing || slashes != 1)
        return 0;
    const std::size_t slash = tail.find('/');
    const auto hasDigit = [](std::string_view part) {
        return std::any_of(part.begin(), part.end(), PgnIsDigit);
    };
    if (!hasDigit(tail.substr(0, slash)) || !hasDigit(tail.substr(slash + 1)))
        return 0;
    return tail.size();
}

std::string PgnTrimRight(std::string text) {
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

} // namespace

void PgnReader::ApplyInformantConventions(RZGame& game) {
    MoveAnnoBlock* gameBlock = game.body.gameAnnotations;
    if (gameBlock == nullptr || !(gameBlock->GetText(kPgnCommentKey) == kPgnInformantMark.data()))
        return;
    GameHeader& header = game.header;
    RZTournament& tournament = header.tournament;
    std::string title = tournament.Title.GetStr();
    const std::string before = title;
    if (header.source.SecondText.Len() == 0) {
        header.source.SetSecondText(PgnText(kPgnInformantMark));
        gameBlock->SetText(SString(), 0, kPgnCommentKey);
    }
    if (header.source.Name.Len() == 0 && !title.empty()) {
        if (const std::size_t length = PgnInformantVolumeLength(title); length != 0) {
            const std::string volume = title.substr(title.size() - length);
            title = PgnTrimRight(title.substr(0, title.size() - length));
            const std::string text = "Inf " + volume;
            game.body.GetGameAnnotations().SetText(PgnText(text), 0, kPgnCommentKey);
            header.source.SetName(PgnText(PgnTrimRight(text.substr(0, text.find('/')))));
        }
    }
    if (header.GetRound() == 0) {
        for (std::size_t at = title.find("m/"); at != std::string::npos;
             at = title.find("m/", at + 1)) {
            std::size_t end = at + 2;
            while (end < title.size() && PgnIsDigit(title[end]))
                ++end;
            if (end == at + 2)
                continue;
            header.SetRound(static_cast<std::uint8_t>(PgnNumber(title.substr(at + 2))));
            title.erase(at + 1, end - at - 1);
            break;
        }
    }
    if (tournament.Type < 32) {
        if (const std::size_t at = title.find("m-blitz"); at != std::string::npos) {
            title.erase(at + 1, 6);
            tournament.Type = static_cast<std::uint16_t>((tournament.Type & ~0xE0u) | 0x20u);
        } else if (const std::size_t rapid = title.find("m-rapid"); rapid != std::string::npos) {
            title.erase(rapid + 1, 6);
            tournament.Type = static_cast<std::uint16_t>((tournament.Type & ~0xE0u) | 0x40u);
        }
    }
    if ((tournament.Type & 0x1F) == 0 && title.find("(m)") != std::string::npos)
        tournament.Type = static_cast<std::uint16_t>(tournament.Type | 2u);
    if (title != before)
        tournament.SetTitle(PgnText(title));
    if (gameBlock->GetCount() == 0)
        game.body.FreeGameAnnotations();
}
