#include "app/pgn/pgnwriter.h"

#include "app/pgn/pgnreader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <functional>

#include "app/chess/annoentry.h"
#include "app/chess/gameheader.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/moveline.h"
#include "app/chess/movenode.h"
#include "app/chess/notationsymbols.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/chess/rzteam.h"
#include "app/chess/setupposition.h"
#include "app/chess/timecontrolperiods.h"
#include "app/chess/variantnames.h"
#include "app/core/data/boardmarks.h"
#include "app/core/dates/packeddate.h"
#include "app/core/nations/nationtable.h"
#include "app/core/texts/symbolcharacters.h"
#include "app/core/texts/textutils.h"
#include "app/db/members/filerzn.h"
#include "app/pgn/pgncommentcommands.h"
#include "app/pgn/pgnkepttagtexts.h"
#include "app/pgn/pgntagtable.h"
#include "platform/system/programtext.h"

namespace {

// The end of a tag value: the closing quote and bracket, before the line end.
constexpr std::string_view kPgnTagClosing = "\"]";

// ASCII forms of the notation symbol characters.
struct PgnSymbolText {
    unsigned char code;
    const char* text;
};
constexpr PgnSymbolText kPgnSymbolTexts[] = {
    {0x04, "#"},   {0x9E, "#"},   {0x81, "\\/"}, {0x82, "->"},  {0x83, "|^"},  {0x84, "<=>"},
    {0x85, "/\\"}, {0x86, "()"},  {0x87, "(.)"}, {0x89, "@"},   {0x8D, "x"},   {0x91, "<->"},
    {0x92, "/^"},  {0x93, "(+)"}, {0x94, "[+]"}, {0x95, "o"},   {0x99, "[]"},  {0xA2, "K"},
    {0xA3, "Q"},   {0xA4, "N"},   {0xA5, "B"},   {0xA6, "R"},   {0xA7, "P"},   {0xA8, ".."},
    {0xAA, "|_"},  {0xAB, "<<"},  {0xAC, "_|_"}, {0xAD, "^^"},  {0xAE, "^-"},  {0xAF, "^="},
    {0xB0, "~/="}, {0xB1, "+/-"}, {0xB2, "+/="}, {0xB3, "=/+"}, {0xB5, "-/+"}, {0xB9, ">="},
    {0xBA, "_|"},  {0xBB, ">>"},  {0xBC, "1/4"}, {0xBD, "1/2"}, {0xBE, "3/4"}, {0xD7, "><"},
    {0xDE, "o/o"}, {0xF7, "~~"},  {0xFE, "o^"},
};

bool PgnIsWhitespace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// A month or day (below 100) as two digits, "??" when unknown (0); answers the end.
char* PgnPutTwoDigits(char* at, int value) {
    at[0] = value != 0 ? static_cast<char>('0' + value / 10) : '?';
    at[1] = value != 0 ? static_cast<char>('0' + value % 10) : '?';
    return at + 2;
}

// The time control as the TimeControl tag writes it: periods separated by ":"; a period with
// increment or of sudden death ends the text.
std::string PgnTimeControlText(const TimeControlPeriods& control) {
    std::string text;
    for (const TimeControlPeriod& period : control.periods) {
        const std::string seconds = std::to_string(period.time / 100);
        std::string part;
        if (period.kind == TimeControlPeriod::Tournament) {
            part = std::to_string(period.moves) + "/" + seconds;
            if (period.increment != 0)
                part += "+" + std::to_string(period.increment / 100);
        } else if (period.kind == TimeControlPeriod::BlitzIncrement) {
            part = seconds + "+" + std::to_string(period.increment / 100);
        } else if (period.kind == TimeControlPeriod::Blitz) {
            part = seconds;
        } else {
            continue;
        }
        if (period.time == 0 && period.increment == 0)
            break;
        text += (text.empty() ? "" : ":") + part;
        if (period.kind != TimeControlPeriod::Tournament)
            break;
    }
    return text;
}

// The text a tag line of the code begins with: "[", the tag's name, a blank and the opening
// quote, made once per code.
std::string_view PgnTagOpening(int code) {
    static const auto openings = [] {
        std::array<std::string, PgnTagTable::kCodeCount> texts;
        for (int c = 0; c < PgnTagTable::kCodeCount; ++c)
            texts[static_cast<std::size_t>(c)] =
                "[" + std::string(PgnTagTable::NameOfCode(c)) + " \"";
        return texts;
    }();
    if (code < 0 || code >= PgnTagTable::kCodeCount)
        return "[ \"";
    return openings[static_cast<std::size_t>(code)];
}

// The length of the well-formed UTF-8 multi-byte sequence at the position; 0 when none begins
// there.
std::size_t PgnUtf8SequenceLength(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                               : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                              : 0;
    if (length == 0 || at + length > text.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k)
        if ((static_cast<unsigned char>(text[at + k]) & 0xC0) != 0x80)
            return 0;
    return length;
}

// The text with symbol characters replaced by their ASCII forms: with keepSequences a
// well-formed UTF-8 multi-byte sequence stays whole, with keepLatin1 a single byte from 0xA0
// on stays; 0x04 and every other byte of the symbol table are replaced.
std::string PgnReplaceSymbols(std::string_view text, bool keepSequences, bool keepLatin1) {
    // Most texts are plain ASCII without the one low symbol: nothing to replace.
    if (std::none_of(text.begin(), text.end(),
                     [](char c) { return c == '\x04' || static_cast<unsigned char>(c) >= 0x80; }))
        return std::string(text);
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (const std::size_t length = keepSequences ? PgnUtf8SequenceLength(text, i) : 0;
            length > 1) {
            out.append(text.substr(i, length));
            i += length - 1;
            continue;
        }
        const char c = text[i];
        const auto code = static_cast<unsigned char>(c);
        const char* replacement = nullptr;
        if (code == 0x04 || (code >= 0x80 && !(keepLatin1 && code >= 0xA0)))
            for (const PgnSymbolText& symbol : kPgnSymbolTexts)
                if (symbol.code == code)
                    replacement = symbol.text;
        if (replacement != nullptr)
            out += replacement;
        else
            out += c;
    }
    return out;
}

// The text as the 7-bit setting writes it: every symbol byte replaced, then the remaining
// characters 0x80-0xBF. A well-formed UTF-8 sequence is one character of the program's text,
// in any file, and stays.
std::string PgnSevenBitText(std::string_view text, bool /*utf8*/) {
    std::string plain = PgnReplaceSymbols(text, true, false);
    ReplaceHighSymbolsKeepingUtf8(plain, true);
    return plain;
}

} // namespace

std::string PgnDateToText(std::int32_t date) {
    const int year = date >> 9;
    char text[32];
    char* at = year != 0 ? std::to_chars(text, text + 16, year).ptr : std::copy_n("????", 4, text);
    *at++ = '.';
    at = PgnPutTwoDigits(at, (date >> 5) & 15);
    *at++ = '.';
    at = PgnPutTwoDigits(at, date & 31);
    return std::string(text, at);
}

void AppendEscapedTagValue(std::string& out, std::string_view value) {
    // Every backslash and quote is escaped, as the PGN standard asks of a writer: a reader then
    // takes each backslash as written, whatever follows it.
    const auto special = [](char c) { return c == '"' || c == '\\'; };
    const auto first = std::find_if(value.begin(), value.end(), special);
    out.append(value.begin(), first);
    for (auto at = first; at != value.end(); ++at) {
        if (special(*at))
            out += '\\';
        out += *at;
    }
}

std::string PgnUtf8Text(std::string_view text) {
    return plat::ProgramTextToUtf8(text);
}

PgnWriteOptions PgnWriteOptions::FromStatus(int status) {
    PgnWriteOptions options;
    options.eventFromSite = (status & kEventFromSiteBit) != 0;
    options.plyCountAlways = (status & kPlyCountAlwaysBit) != 0;
    options.completeDates = (status & kCompleteDatesBit) != 0;
    options.initialsWithDot = (status & kInitialsWithDotBit) != 0;
    options.crLf = (status & kCrLfBit) != 0;
    return options;
}

std::string SymbolsToAscii(std::string_view text, bool utf8) {
    return PgnReplaceSymbols(text, true, !utf8);
}

void ReplaceHighSymbolsKeepingUtf8(std::string& text, bool utf8) {
    if (!utf8) {
        ReplaceHighSymbols(text);
        return;
    }
    for (std::size_t i = 0; i < text.size();) {
        if (const std::size_t length = PgnUtf8SequenceLength(text, i); length > 1) {
            i += length;
            continue;
        }
        std::string single(1, text[i]);
        ReplaceHighSymbols(single);
        text[i++] = single[0];
    }
}

PgnWriter::PgnWriter() = default;

std::string PgnWriter::FormatPlayerName(const RZPlayer& player, bool initialsWithDot) {
    std::string name = player.GetLastName().GetStr();
    const std::string first = player.GetFirstName().GetStr();
    if (!first.empty()) {
        if (!name.empty())
            name += ", ";
        name += first;
        // Initials are plain capitals: a name with any other letter (a lower-case one, or
        // one beyond ASCII, whose case is not known here) gets no dot.
        bool lower = false;
        for (char c : first)
            lower = lower || (c >= 'a' && c <= 'z') || static_cast<unsigned char>(c) >= 0x80;
        if (initialsWithDot && !lower && first.back() != '.')
            name += '.';
    }
    return name;
}

std::string PgnWriter::FormatTeam(const RZTeam& team) {
    std::string text = team.GetName().GetStr();
    if (team.Number > 1) {
        if (!text.empty())
            text += ' ';
        text += RomanNumeralText(static_cast<int>(team.Number)).GetStr();
    }
    return text;
}

PgnWriter::~PgnWriter() {
    delete formatter;
}

const std::string& PgnWriter::WriteGame(RZGame& game) {
    out.clear();
    AppendGame(game, out);
    return out;
}

void PgnWriter::AppendGame(RZGame& game, std::string& text) {
    // The writing steps add to the member string: the caller's text is lent to it meanwhile.
    const bool lent = &text != &out;
    if (lent)
        out.swap(text);
    column = 0;
    WriteTags(game.header, game);
    WriteToken("", true);
    WriteMoves(game);
    if (lent)
        out.swap(text);
}

void PgnWriter::WriteTagLine(int code, std::string_view value) {
    WriteTagLine(PgnTagOpening(code), value);
}

void PgnWriter::WriteTagLine(std::string_view opening, std::string_view value) {
    out += opening;
    AppendEscapedTagValue(out, PgnUtf8Text(sevenBit ? PgnSevenBitText(value, utf8) : value));
    out += kPgnTagClosing;
    WriteLineEnd();
}

void PgnWriter::WriteLineEnd() {
    out += options.crLf ? "\r\n" : "\n";
    column = 0;
}

namespace {

// The codes of the tags the writer makes from the fields, in the order it writes them.
constexpr int kFieldTagOrder[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 34, 11, 12,
                                  13, 14, 15, 16, 17, 18, 19, 20, 24, 25, 26, 27, 28};

// The code whose field tag a tag of the code stands for: a country of a side is its team's.
int PgnFieldCodeOf(int code) {
    return code == 22 ? 26 : code == 23 ? 27 : code;
}

} // namespace

int PgnWriter::FieldTagRank(int code) {
    const int field = PgnFieldCodeOf(code);
    for (int rank = 0; rank < static_cast<int>(std::size(kFieldTagOrder)); ++rank)
        if (kFieldTagOrder[rank] == field)
            return rank;
    return -1;
}

namespace {

// A visitor that keeps the tags in a vector whose elements keep their room from game to game.
class PgnFieldTagList final : public PgnWriter::FieldTagVisitor {
public:
    explicit PgnFieldTagList(std::vector<PgnFieldTag>& tags) : tags(tags) {}
    ~PgnFieldTagList() override { tags.resize(count); }
    PgnFieldTagList(const PgnFieldTagList&) = delete;
    PgnFieldTagList& operator=(const PgnFieldTagList&) = delete;
    void Tag(int code, std::string_view text) override {
        if (count == tags.size())
            tags.emplace_back();
        PgnFieldTag& tag = tags[count++];
        tag.code = code;
        tag.text.assign(text);
    }

private:
    std::vector<PgnFieldTag>& tags;
    std::size_t count = 0;
};

} // namespace

void PgnWriter::MakeFieldTags(const GameHeader& header, const RZGame& game,
                              const PgnWriteOptions& options, std::vector<PgnFieldTag>& tags) {
    PgnFieldTagList list(tags);
    VisitFieldTags(header, game, options, list);
}

void PgnWriter::VisitFieldTags(const GameHeader& header, const RZGame& game,
                               const PgnWriteOptions& options, FieldTagVisitor& visitor) {
    const auto add = [&visitor](int code, std::string_view text) { visitor.Tag(code, text); };
    const auto orUnknown = [](std::string_view text) {
        return text.empty() ? std::string_view("?") : text;
    };
    // A value longer than its field comes back whole while the field is what reading it made.
    const auto wholeOr = [&header](HeaderWholeTexts::Tag tag, std::string_view fields) {
        const std::string& whole = header.wholeTexts.texts[std::size_t(tag)];
        return !whole.empty() && PgnReader::WholeTextFits(header, tag, whole)
                   ? std::string_view(whole)
                   : fields;
    };
    const RZTournament& tournament = header.tournament;
    // What the reader filled in from other tags is written unknown, as it was read, unless the
    // options ask for the filled tags.
    const std::string_view site = wholeOr(HeaderWholeTexts::kSite, tournament.Place.GetStr());
    std::string_view title = wholeOr(HeaderWholeTexts::kEvent, tournament.Title.GetStr());
    if (options.eventFromSite ? title.empty() : PgnKeptTagTexts::IsTitleFromPlace(header))
        title = options.eventFromSite ? site : std::string_view();
    add(0, orUnknown(title));
    add(1, orUnknown(site));
    std::int32_t date = header.GetDate();
    auto eventDate = static_cast<std::int32_t>(tournament.Date);
    if (!options.completeDates && PgnKeptTagTexts::IsDateFromEventDate(header))
        date = 0;
    if (!options.completeDates && PgnKeptTagTexts::IsEventDateFromDate(header))
        eventDate = 0;
    // With completed dates an event or game date without year takes the other's year (its
    // month and day stay unknown).
    if (options.completeDates && (date >> 9) == 0)
        date = eventDate & ~0x1FF;
    else if (options.completeDates && (eventDate >> 9) == 0)
        eventDate = date & ~0x1FF;
    add(2, PgnKeptTagTexts::DateText(header, date));
    add(3, PgnKeptTagTexts::RoundText(header));
    const std::string white = FormatPlayerName(header.whitePlayer, options.initialsWithDot);
    add(4, orUnknown(wholeOr(HeaderWholeTexts::kWhite, white)));
    const std::string black = FormatPlayerName(header.blackPlayer, options.initialsWithDot);
    add(5, orUnknown(wholeOr(HeaderWholeTexts::kBlack, black)));
    static constexpr const char* kResults[] = {"0-1", "1/2-1/2", "1-0", "*"};
    add(6, kResults[header.GetResult() & 3]);
    if (const std::string eco = PgnKeptTagTexts::EcoText(header); !eco.empty())
        add(7, eco);
    if (header.GetWhiteElo() != 0)
        add(8, std::to_string(header.GetWhiteElo()));
    if (header.GetBlackElo() != 0)
        add(9, std::to_string(header.GetBlackElo()));
    if (header.annotator.GetName().Len() != 0)
        add(10, header.annotator.GetName().GetStr());
    const SetupPosition& setup = game.body.setup;
    if (setup.position != nullptr)
        if (const std::string variant = VariantToName(setup.position->GetVariant());
            !variant.empty())
            add(34, variant);
    if (setup.isStandardStart == 0 && setup.position != nullptr) {
        add(11, "1");
        add(kFenTagCode, setup.ToFen(kFenPieceLetters).GetStr());
    }
    if (const std::string plies =
            PgnKeptTagTexts::PlyCountText(header, game.body.mainLine.count, options.plyCountAlways);
        !plies.empty())
        add(13, plies);
    if ((eventDate >> 9) != 0)
        add(14, PgnDateToText(eventDate));
    if (tournament.Type != 0)
        add(15, tournament.GetTypeText(true).GetStr());
    if (tournament.Rounds != 0)
        add(16, std::to_string(tournament.Rounds));
    if (tournament.Country != 0)
        add(17, Nation(tournament.Country).GetName().GetStr());
    if (tournament.Category != 0)
        add(18, std::to_string(tournament.Category));
    if (header.source.SecondText.Len() != 0)
        add(19, header.source.SecondText.GetStr());
    if ((header.source.Date >> 9) != 0)
        add(20, PgnDateToText(static_cast<std::int32_t>(header.source.Date)));
    // A team name or country that the reader filled in from the other is left out.
    for (const bool white : {true, false})
        if (const std::string team = FormatTeam(white ? header.whiteTeam : header.blackTeam);
            !team.empty() && !PgnKeptTagTexts::IsTeamNameFromCountry(header, white))
            add(white ? 24 : 25, team);
    for (const bool white : {true, false})
        if (const RZTeam& team = white ? header.whiteTeam : header.blackTeam;
            team.Country != 0 && !PgnKeptTagTexts::IsTeamCountryFromName(header, white))
            add(white ? 26 : 27, Nation(team.Country).GetName().GetStr());
    if (const MoveAnnoBlock* block = game.body.gameAnnotations;
        block != nullptr && block->HasTimeControl())
        if (const std::string control =
                PgnTimeControlText(TimeControlPeriods::FromTable(block->GetTimeControl()));
            !control.empty())
            add(28, control);
}

const GameHeader& PgnWriter::StoredFields(const GameHeader& header, GameHeader& room) {
    // The shortest of those fields as its record keeps it.
    constexpr unsigned kShortestRecordText = 15;
    const auto longText = [](const SString& text) { return text.Len() >= kShortestRecordText; };
    if (!longText(header.source.Name) && !longText(header.source.SecondText) &&
        !longText(header.annotator.Name) && !longText(header.whiteTeam.Name) &&
        !longText(header.blackTeam.Name))
        return header;
    room = header;
    room.source = FileRzn::StoredForm(header.source);
    room.annotator = FileRzn::StoredForm(header.annotator);
    room.whiteTeam = FileRzn::StoredForm(header.whiteTeam);
    room.blackTeam = FileRzn::StoredForm(header.blackTeam);
    return room;
}

std::string PgnWriter::StoredFieldText(int code, std::string_view text) {
    std::string stored(text);
    if (code != kFenTagCode)
        return stored;
    // The clock is the fifth field: after the board, side, castling and en-passant fields.
    std::size_t at = 0;
    for (int field = 0; field < 4 && at != std::string::npos; ++field) {
        at = stored.find(' ', at);
        if (at != std::string::npos)
            at = stored.find_first_not_of(' ', at);
    }
    if (at == std::string::npos)
        return stored;
    const std::size_t end = stored.find(' ', at);
    if (end == std::string::npos)
        return stored;
    stored.replace(at, end - at, "0");
    return stored;
}

const PgnFieldTag* PgnWriter::FindFieldTag(const std::vector<PgnFieldTag>& tags, int code) {
    const int field = PgnFieldCodeOf(code);
    for (const PgnFieldTag& tag : tags)
        if (tag.code == field)
            return &tag;
    return nullptr;
}

namespace {

// A visitor that writes each tag as the writer's tag line.
class PgnFieldTagLines final : public PgnWriter::FieldTagVisitor {
public:
    explicit PgnFieldTagLines(std::function<void(int, std::string_view)> write)
        : write(std::move(write)) {}
    void Tag(int code, std::string_view text) override { write(code, text); }

private:
    std::function<void(int, std::string_view)> write;
};

} // namespace

void PgnWriter::WriteTags(const GameHeader& header, RZGame& game) {
    if (header.tagTexts.tags.empty()) {
        // Most games: their tags are their fields', written as they are made.
        PgnFieldTagLines lines(
            [this](int code, std::string_view text) { WriteTagLine(code, text); });
        VisitFieldTags(header, game, options, lines);
    } else {
        MakeFieldTags(header, game, options, fieldTags);
        // A value kept as read is written while the fields give, as a database keeps them, the
        // text they gave when it was read.
        if (!storedRoom)
            storedRoom = std::make_unique<GameHeader>();
        const GameHeader& stored = StoredFields(header, *storedRoom);
        if (&stored != &header)
            MakeFieldTags(stored, game, options, storedFieldTags);
        WriteTagsAsRead(header.tagTexts, &stored != &header ? storedFieldTags : fieldTags);
    }
    column = 0;
}

// The game's tags in its order. A tag the fields give is written from them; a value they gave
// back otherwise is written as read while they still give the text they gave then; a tag of a
// field the game was read without (a Result from its move text, a SetUp beside its FEN, one the
// header was given since) goes before the first of the game's tags that the writer's order puts
// after it.
void PgnWriter::WriteTagsAsRead(const HeaderTagTexts& read,
                                const std::vector<PgnFieldTag>& checkTags) {
    const auto present = [&read](int code) {
        for (const HeaderTagTexts::Tag& tag : read.tags)
            if (const int known = PgnTagTable::CodeOfName(tag.name);
                known >= 0 && PgnFieldCodeOf(known) == code)
                return true;
        return false;
    };
    std::size_t nextField = 0; // the field tags before it are written or present
    const auto writeFieldTagsBefore = [&](int rank) {
        for (; nextField < fieldTags.size(); ++nextField) {
            const PgnFieldTag& field = fieldTags[nextField];
            if (rank >= 0 && FieldTagRank(field.code) >= rank)
                break;
            if (!present(field.code))
                WriteTagLine(field.code, field.text);
        }
    };
    std::string opening;
    for (const HeaderTagTexts::Tag& tag : read.tags) {
        const int code = PgnTagTable::CodeOfName(tag.name);
        const int rank = code >= 0 ? FieldTagRank(code) : -1;
        if (rank >= 0)
            writeFieldTagsBefore(rank);
        const PgnFieldTag* field = code >= 0 ? FindFieldTag(fieldTags, code) : nullptr;
        const std::string_view fields = field != nullptr ? std::string_view(field->text) : "";
        const PgnFieldTag* checked = code >= 0 ? FindFieldTag(checkTags, code) : nullptr;
        const std::string checkText =
            checked != nullptr ? StoredFieldText(code, checked->text) : std::string();
        // A tag of a field that gives no tag now (emptied since) is left out.
        std::string_view value = tag.value;
        bool written = true;
        if (tag.kind == HeaderTagTexts::Kind::kFromFields ||
            (tag.kind == HeaderTagTexts::Kind::kKept &&
             HeaderTagTexts::Check(checkText) != tag.fieldsCheck)) {
            value = fields;
            written = field != nullptr;
        }
        if (!written)
            continue;
        opening.assign("[").append(tag.name).append(" \"");
        WriteTagLine(opening, value);
    }
    writeFieldTagsBefore(-1);
}

void PgnWriter::WriteToken(std::string_view text, bool lineEnd) {
    if (!text.empty()) {
        if (column != 0 && column + static_cast<int>(text.size()) > kLineLength) {
            WriteLineEnd();
            while (!text.empty() && text.front() == ' ')
                text.remove_prefix(1);
        }
        out += text;
        column += static_cast<int>(text.size());
    }
    if (lineEnd)
        WriteLineEnd();
}

// Two tokens that follow each other in the text, the first `split` characters long: in one step
// when both fit on the line, since neither then starts a new one.
void PgnWriter::WriteTokenPair(std::string_view text, std::size_t split) {
    if (column + static_cast<int>(text.size()) <= kLineLength) {
        out += text;
        column += static_cast<int>(text.size());
        return;
    }
    WriteToken(text.substr(0, split), false);
    WriteToken(text.substr(split), false);
}

// The move text of a game of a variant the program does not play, which the game keeps whole as
// its comment: written back line by line as it was, its result with it.
bool PgnWriter::WriteKeptMoveText(const RZGame& game) {
    const std::string* variant = game.header.tagTexts.ValueOf("Variant");
    const MoveAnnoBlock* block = game.body.gameAnnotations;
    if (variant == nullptr || IsPlayedVariantName(*variant) || game.body.mainLine.count != 0 ||
        block == nullptr)
        return false;
    const std::string text = PgnUtf8Text(block->GetText(PgnReader::kCommentKey).GetStr());
    for (std::size_t at = 0; at <= text.size();) {
        std::size_t end = text.find('\n', at);
        end = end == std::string::npos ? text.size() : end;
        std::string_view line = std::string_view(text).substr(at, end - at);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        out += line;
        WriteLineEnd();
        at = end + 1;
    }
    WriteLineEnd();
    return true;
}

void PgnWriter::WriteMoves(RZGame& game) {
    if (WriteKeptMoveText(game))
        return;
    if (formatter == nullptr)
        formatter = new NotationSymbols(&game.body.setup);
    else
        formatter->SetStart(game.body.setup);
    {
        PgnNotationStyle style(formatter);
        column = 0;
        Position& start = PositionSlot(0, *game.body.setup.position);
        start.plyCount = 0;
        if (const MoveAnnoBlock* block = game.body.gameAnnotations; block != nullptr)
            WriteComment(*block, false, true);
        WriteVariation(game.body.mainLine, start, 0, 0);
    }
    WriteResult(game.header.GetResult());
    WriteToken("", true);
    WriteToken("", true);
}

// The slot's position made a copy of the source; the slot keeps its allocation for later games
// of the same variant.
Position& PgnWriter::PositionSlot(std::size_t slot, const Position& source) {
    if (positions.size() <= slot)
        positions.resize(slot + 1);
    std::unique_ptr<Position>& held = positions[slot];
    if (held != nullptr && held->GetVariant() == source.GetVariant())
        held->Assign(source);
    else
        held.reset(source.Clone());
    return *held;
}

void PgnWriter::WriteResult(int result) {
    static constexpr const char* kResults[] = {" 0-1", " 1/2-1/2", " 1-0", " *"};
    WriteToken(kResults[result & 3], false);
}

// Writes the moves of a line played from the position (which it advances), the first at ply
// `first`; level counts the variations around it, 0 for the main line.
void PgnWriter::WriteVariation(MoveLine& line, Position& position, int first, int level) {
    bool numberNeeded = true;
    // The moves of a line are legal: with the side not to move out of check at its start, each
    // check sign follows from the move alone.
    const ChessPosition* chess = position.AsChessPosition();
    const bool checksByMove = chess != nullptr && !chess->IsOpponentInCheck();
    const std::size_t slot = 2 * static_cast<std::size_t>(level);
    for (int i = 0; i < line.count; ++i) {
        MoveNode& node = line.nodes[i];
        const int d = first + i;
        const MoveAnnoBlock* block = node.annotations;
        if (block != nullptr)
            WriteComment(*block, true, i == 0);
        // The number (when one is due) and the move are formatted one after the other, each
        // behind a blank that the first token of a line leaves out.
        char tokens[2 * kTokenRoom + 2] = {' '};
        const int numberEnd = numberNeeded || !position.IsBlackToMove()
                                  ? 1 + formatter->MoveNumberWithEllipsis(d, tokens + 1, kTokenRoom)
                                  : 0;
        char* const move = tokens + numberEnd;
        *move = ' ';
        bool signFollows = false;
        int length = formatter->FormatMoveBefore(position, node, move + 1, kTokenRoom, signFollows);
        // The variations of a move branch from the position before it; those of a variation's
        // first move are alternatives to it, written after it as the game holds them.
        const LineList* variations = node.variations;
        const bool branches = variations != nullptr && variations->count > 0;
        const Position* before = branches ? &PositionSlot(slot + 1, position) : nullptr;
        position.DoMove(node);
        // Most decoded moves know they give no check and get no sign without a call.
        const MoveNode::CheckState known = node.GetCheckState();
        if (signFollows && known != MoveNode::CheckState::kNoCheck)
            length = checksByMove || known == MoveNode::CheckState::kCheck
                         ? formatter->AppendCheckSignAfterMove(position, node, move + 1, length,
                                                               kTokenRoom)
                         : formatter->AppendCheckSign(position, move + 1, length, kTokenRoom);
        const int skip = i == 0 && numberEnd > 0 ? 1 : 0;
        WriteTokenPair(std::string_view(tokens + skip,
                                        static_cast<std::size_t>(numberEnd + 1 + length - skip)),
                       static_cast<std::size_t>(numberEnd - skip));
        if (block != nullptr)
            WriteSymbols(node);
        if (block != nullptr &&
            (block->HasText() || block->HasEngineEval() || block->HasTime() || block->HasArrows() ||
             block->HasColoredSquares() || block->HasWhiteClock() || block->HasBlackClock() ||
             block->HasCorrespondenceTime()))
            WriteComment(*block, false, false);
        numberNeeded = false;
        if (!branches)
            continue;
        for (int v = 0; v < variations->count; ++v) {
            WriteToken(" (", false);
            WriteVariation(variations->lines[v], PositionSlot(slot + 2, *before), d, level + 1);
            WriteToken(")", false);
        }
        numberNeeded = true;
    }
}

// The NAGs of the node's move assessment, position assessment and prefix, in that order (the
// order the reader fills them in).
void PgnWriter::WriteSymbols(const MoveNode& node) {
    std::int32_t symbols = 0;
    node.GetSymbols(symbols);
    for (int shift : {0, 8, 16})
        if (const int symbol = (symbols >> shift) & 0xFF; symbol != 0)
            WriteToken(" $" + std::to_string(symbol), false);
}

void PgnWriter::WriteComment(const MoveAnnoBlock& block, bool textBefore, bool first) {
    const std::uint16_t wanted = textBefore ? AnnoTypePreText : AnnoTypeText;
    std::string text;
    for (std::uint16_t i = 0; i < block.GetCount(); ++i) {
        const AnnoEntry& entry = block.EntryAt(i);
        if (entry.type != wanted || !entry.text)
            continue;
        if (!text.empty())
            text += ' ';
        text += entry.text->GetStr();
    }
    for (char& c : text)
        if (c == '\r' || c == '\n')
            c = ' ';
    if (!textBefore) {
        std::size_t begin = 0;
        while (begin < text.size() && text[begin] == ' ')
            ++begin;
        while (!text.empty() && text.back() == ' ')
            text.pop_back();
        text.erase(0, std::min(begin, text.size()));
        const std::string prefix = CommentPrefix(block);
        if (!prefix.empty())
            text = text.empty() ? prefix : prefix + " " + text;
    }
    WriteCommentText(
        PgnUtf8Text(sevenBit ? PgnSevenBitText(text, utf8) : SymbolsToAscii(text, utf8)), first);
}

// The evaluation, move time, coloured squares and arrows of a block, as "[%" commands or,
// without commands, the evaluation and time as plain text.
std::string PgnWriter::CommentPrefix(const MoveAnnoBlock& block) const {
    std::string prefix;
    const auto add = [&prefix](const std::string& part) {
        prefix += (prefix.empty() ? "" : " ") + part;
    };
    const EvalScore eval = block.GetEngineEval();
    const std::uint32_t seconds =
        block.HasTime() ? PackedTime(static_cast<std::uint32_t>(block.GetTime())).ToSeconds() : 0;
    if (!commands) {
        if (eval.kind != -1)
            add(std::string(eval.ToText().GetStr()) +
                ((eval.kind & 7) == 3 ? "" : "/" + std::to_string(eval.depth)));
        if (block.HasTime())
            add(std::to_string(seconds));
        return prefix;
    }
    if (eval.kind != -1 && eval.ToScore() != EvalScore::kNoValue)
        add(EvalCommandText(eval.kind,
                            (eval.kind & 7) == 1 ? eval.value : static_cast<int>(eval.ToScore()),
                            eval.depth));
    if (block.HasTime())
        add(TimeCommandText("emt", std::uint64_t{seconds} * 100));
    PackedDate sentDate(0);
    PackedTime sentTime;
    if (block.GetCorrespondenceTime(sentDate, sentTime))
        add(CorrespondenceCommandText(sentDate, sentTime));
    if (block.HasColoredSquares())
        add(SquaresCommandText(SquareList(block.GetColoredSquares())));
    if (block.HasArrows())
        add(ArrowsCommandText(ArrowList(block.GetArrows())));
    // A move carries the clock of the side that made it, as the reader stores it. The clock
    // comes last, where a clock reading kept as comment text stands too.
    if (block.HasWhiteClock() || block.HasBlackClock())
        add(TimeCommandText("clk", static_cast<std::uint32_t>(block.HasWhiteClock()
                                                                  ? block.GetWhiteClock()
                                                                  : block.GetBlackClock())));
    return prefix;
}

// The comment's characters with every whitespace character a blank.
std::string PgnWriter::CopyCommentChars(std::string_view text) {
    std::string copy(text);
    for (char& c : copy)
        if (PgnIsWhitespace(c))
            c = ' ';
    return copy;
}

namespace {

// The last blank of the text at or before `most` that lies outside a "[%" command, or, with
// `most` npos, its first such blank; npos when there is none. A command is one word: readers of
// clock commands take it from one line.
std::size_t PgnBlankOutsideCommands(std::string_view text, std::size_t most) {
    std::size_t found = std::string_view::npos;
    bool inCommand = false;
    for (std::size_t i = 0; i < text.size() && (most == std::string_view::npos || i <= most); ++i) {
        if (!inCommand && text.compare(i, 2, "[%") == 0)
            inCommand = true;
        else if (inCommand && text[i] == ']')
            inCommand = false;
        else if (!inCommand && text[i] == ' ') {
            found = i;
            if (most == std::string_view::npos)
                break;
        }
    }
    return found;
}

} // namespace

// Writes the text as a comment in braces. Every whitespace character is written as a blank;
// a comment longer than the rest of the line is wrapped at blanks, never inside a word, a
// token such as "1/2-1/2" or a "[%" command: a word longer than a whole line stands on a line
// of its own.
void PgnWriter::WriteCommentText(std::string text, bool first) {
    text = CopyCommentChars(text);
    std::string_view rest(text);
    while (!rest.empty() && rest.back() == ' ')
        rest.remove_suffix(1);
    while (!rest.empty() && rest.front() == ' ')
        rest.remove_prefix(1);
    if (rest.empty())
        return;
    WriteToken(first ? "{" : " {", false);
    while (!rest.empty()) {
        const auto room = static_cast<std::size_t>(std::max(kLineLength - column, 0));
        if (rest.size() <= room) {
            WriteToken(rest, false);
            break;
        }
        std::size_t cut = PgnBlankOutsideCommands(rest, room);
        if (cut == std::string_view::npos || cut == 0) {
            if (column > 0) {
                WriteLineEnd();
                continue;
            }
            cut = PgnBlankOutsideCommands(rest, std::string_view::npos);
            if (cut == std::string_view::npos) {
                WriteToken(rest, false);
                break;
            }
        }
        std::string_view piece = rest.substr(0, cut);
        while (!piece.empty() && piece.back() == ' ')
            piece.remove_suffix(1);
        WriteToken(piece, false);
        WriteLineEnd();
        rest.remove_prefix(cut);
        while (!rest.empty() && rest.front() == ' ')
            rest.remove_prefix(1);
    }
    WriteToken(first ? "} " : "}", false);
}
