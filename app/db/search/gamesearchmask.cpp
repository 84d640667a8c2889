/*
 * Tests game headers against one set of search criteria and tells from the switches which kinds of
 * search are wanted. MatchHeader runs the plain number fields through MatchRecordFields first,
 * then the name patterns and the free text, and applies the inversion last. Criteria and switches
 * are public fields that callers may set directly, so combined, which depends on three of them,
 * has to be refreshed with UpdateCombined after a direct change.
 */
#include "app/db/search/gamesearchmask.h"

#include "app/chess/gameheader.h"
#include "app/chess/headerrecord.h"
#include "app/chess/materialsignature.h"
#include "app/chess/position.h"
#include "app/core/dates/packeddate.h"
#include "app/db/search/matewithinplies.h"
#include "app/db/search/wildcardmatch.h"
#include "framework/base/datetime.h"

#include <string_view>

namespace {

// A rating of 0 (unknown) counts as this value in rating ranges.
constexpr int kUnknownRating = 999;
// The material signature word that marks a header without stored material.
constexpr std::uint32_t kNoMaterial = 0xFFFFFFFFu;

// The view does not own its characters, so the string must outlive it.
std::string_view View(const SString& text) {
    return std::string_view(text.GetStr(), text.Len());
}

// The pattern, cut to the longest pattern the header test uses, found in the subject.
bool PatternIn(const SString& subject, const SString& pattern) {
    return WildcardMatch(View(subject), View(pattern).substr(0, kMaxWildcardPattern)) != 0;
}

bool Contains(const SString& field, const SString& text) {
    return View(field).find(View(text)) != std::string_view::npos;
}

int Rating(std::uint16_t stored) {
    return stored == 0 ? kUnknownRating : stored;
}

std::uint16_t CurrentYear() {
    return Date().GetYear();
}

// The final material of the header's extension as text ("QRB5 - QRN4"), empty when none is
// stored.
SString FinalMaterialText(const GameHeader& header) {
    // Only the high word is checked for the marker; it otherwise holds White's signature, and the
    // low word Black's.
    if (header.extension.materialHigh == kNoMaterial)
        return SString();
    MaterialSignature signature;
    signature.white = header.extension.materialHigh;
    signature.black = header.extension.materialLow;
    return signature.ToText();
}

} // namespace

HeaderRecordFields HeaderRecordFields::Of(const GameHeader& header) {
    HeaderRecordFields fields;
    fields.kind = header.record.Kind();
    fields.date = static_cast<std::uint32_t>(header.GetDate());
    fields.eco = header.GetEco();
    fields.moves = header.GetLastByte();
    fields.whiteElo = header.GetWhiteElo();
    fields.blackElo = header.GetBlackElo();
    fields.result = header.GetResult();
    return fields;
}

// The text must lie within a single field: last and first names are compared separately, so a text
// spanning both is not found in them.
bool MatchHeaderText(const SString& text, const GameHeader& header) {
    if (text.Len() == 0)
        return true;
    // Other kinds put an empty string in the title's place, which cannot contain the non-empty
    // text.
    const bool isText = header.record.Kind() == HeaderRecord::KindText;
    const SString fields[] = {
        header.whitePlayer.LastName,
        header.whitePlayer.FirstName,
        header.blackPlayer.LastName,
        header.blackPlayer.FirstName,
        header.tournament.Title,
        header.tournament.Place,
        header.annotator.Name,
        header.source.Name,
        header.whiteTeam.Name,
        header.blackTeam.Name,
        isText ? header.title : SString(),
        PackedDate(static_cast<std::uint32_t>(header.GetDate())).ToText(),
        FinalMaterialText(header),
    };
    for (const SString& field : fields) {
        if (Contains(field, text))
            return true;
    }
    return false;
}

GameSearchMask::GameSearchMask() : yearMin(CurrentYear()), yearMax(CurrentYear()) {}

// Delegating first gives every member its default, so mateSearch starts out null; the assignment
// then fills in the criteria.
GameSearchMask::GameSearchMask(const GameSearchMask& other) : GameSearchMask() {
    *this = other;
}

// Fields are copied by hand because the unique_ptr mateSearch rules out a default copy. A newly
// added criterion must be listed here too, or copies silently lose it. The target keeps its own
// mateSearch.
GameSearchMask& GameSearchMask::operator=(const GameSearchMask& other) {
    if (this == &other)
        return *this;
    invertHeader = other.invertHeader;
    players = other.players;
    tournament = other.tournament;
    annotator = other.annotator;
    resultFlags = other.resultFlags;
    yearOn = other.yearOn;
    yearMin = other.yearMin;
    yearMax = other.yearMax;
    eloOn = other.eloOn;
    eloMode = other.eloMode;
    eloMin = other.eloMin;
    eloMax = other.eloMax;
    ecoOn = other.ecoOn;
    ecoMin = other.ecoMin;
    ecoMax = other.ecoMax;
    movesOn = other.movesOn;
    movesMin = other.movesMin;
    movesMax = other.movesMax;
    material = other.material;
    position = other.position;
    manoeuvre = other.manoeuvre;
    annotations = other.annotations;
    freeText = other.freeText;
    timeControl = other.timeControl;
    materialOn = other.materialOn;
    positionOn = other.positionOn;
    manoeuvreOn = other.manoeuvreOn;
    combined = other.combined;
    annotationsOn = other.annotationsOn;
    mateOn = other.mateOn;
    stalemateOn = other.stalemateOn;
    checkOn = other.checkOn;
    gameDataOn = other.gameDataOn;
    medalsOn = other.medalsOn;
    timeControlOn = other.timeControlOn;
    includeLines = other.includeLines;
    textOnly = other.textOnly;
    return *this;
}

// Defined here because unique_ptr needs the complete MateWithinPlies to delete it, and the header
// only forward-declares that type.
GameSearchMask::~GameSearchMask() = default;

void GameSearchMask::Reset() {
    players.Clear();
    tournament = SString();
    annotator = SString();
    yearOn = eloOn = ecoOn = movesOn = 0;
    yearMin = yearMax = CurrentYear();
    eloMode = 0;
    eloMin = 2500;
    eloMax = 2875;
    // A code is a multiple of 128 plus a sub-code of 0 to 127: A00 is 1 × 128 = 128 and E99 with
    // sub-code 127 is 500 × 128 + 127 = 64127.
    ecoMin = 128;
    ecoMax = 64127;
    movesMin = 1;
    movesMax = 22;
    resultFlags = 0;
    materialOn = positionOn = manoeuvreOn = combined = annotationsOn = 0;
    mateOn = stalemateOn = checkOn = gameDataOn = medalsOn = timeControlOn = textOnly = 0;
    material.ResetRanges();
    position.Clear();
    manoeuvre.Clear();
    annotations.Reset();
    timeControl.Reset();
    freeText = SString();
    invertHeader = 0;
}

// Looks only at what is set and ignores gameDataOn; IsHeaderSearchOn adds that switch.
bool GameSearchMask::HasHeaderCriteria() const {
    return yearOn || eloOn || ecoOn || movesOn || resultFlags != 0 || textOnly || players.IsSet() ||
           tournament.Len() != 0 || annotator.Len() != 0 || freeText.Len() != 0;
}

bool GameSearchMask::IsHeaderSearchOn() const {
    return HasHeaderCriteria() && gameDataOn;
}

bool GameSearchMask::AreMedalsOn() const {
    return medalsOn && annotations.medals != 0;
}

// A free text counts here even while gameDataOn is off, and in the same way it rules out the
// booster in AllowsBoosterSearch.
bool GameSearchMask::HasCriteria() const {
    return IsHeaderSearchOn() || materialOn || positionOn || manoeuvreOn || annotationsOn ||
           AreMedalsOn() || mateOn || stalemateOn || checkOn || freeText.Len() != 0 ||
           timeControlOn;
}

// Checks only for criteria that stand in the way, so a mask with nothing switched on passes too;
// HasCriteria tells that case apart.
bool GameSearchMask::AllowsBoosterSearch() const {
    return !IsHeaderSearchOn() && !annotationsOn && !AreMedalsOn() && !mateOn && !stalemateOn &&
           !checkOn && !timeControlOn && freeText.Len() == 0;
}

void GameSearchMask::UpdateCombined() {
    combined =
        ((materialOn && positionOn) || (manoeuvreOn && positionOn) || (materialOn && manoeuvreOn))
            ? 1
            : 0;
}

// The && chain stops at the first failure, so the number comparisons spare most of the text work,
// and the free text, which builds a list of strings, comes last.
bool GameSearchMask::MatchHeader(const GameHeader& header) const {
    const bool holds = MatchRecordFields(HeaderRecordFields::Of(header)) &&
                       (!players.IsSet() || players.Match(header)) &&
                       (tournament.Len() == 0 || PatternIn(header.tournament.Title, tournament) ||
                        PatternIn(header.tournament.Place, tournament)) &&
                       (annotator.Len() == 0 || PatternIn(header.annotator.Name, annotator)) &&
                       MatchHeaderText(freeText, header);
    // With invertHeader 0 the verdict stands; otherwise it flips, so a mask without any header
    // criterion then rejects every header.
    return holds == (invertHeader == 0);
}

bool GameSearchMask::MatchRecordFields(const HeaderRecordFields& fields) const {
    const bool isGame = fields.kind == HeaderRecord::KindGame;
    if (yearOn) {
        // Dropping the low nine bits leaves the year: 1036800 >> 9 is 2025. Year bits of 0 fall
        // below any positive yearMin.
        const std::uint32_t year = fields.date >> 9;
        if (year < yearMin || year > yearMax)
            return false;
    }
    // A record without an ECO code carries 0 and fails the default range, which starts at 128.
    if (ecoOn && (fields.eco < ecoMin || fields.eco > ecoMax))
        return false;
    // Records that are not games fail as soon as a move range or a rating range is on.
    if (movesOn && (!isGame || fields.moves < movesMin || fields.moves > movesMax))
        return false;
    if (eloOn) {
        if (!isGame)
            return false;
        const int white = Rating(fields.whiteElo);
        const int black = Rating(fields.blackElo);
        const auto inRange = [this](int rating) { return rating >= eloMin && rating <= eloMax; };
        // The average wins over the other modes when several bits are set, and both ratings win
        // over one. The division drops the half: 2500 and 2499 average 2499 and miss a minimum of
        // 2500. An unknown rating enters as 999, so 2400 against unknown averages 1699. With no
        // mode bit set, every game passes.
        if (eloMode & (kEloAverage | kEloBoth)) {
            const bool holds = (eloMode & kEloAverage) ? inRange((white + black) / 2)
                                                       : inRange(white) && inRange(black);
            if (!holds)
                return false;
        } else if ((eloMode & kEloOne) && !inRange(white) && !inRange(black)) {
            return false;
        }
    }
    // The result value is the bit number: flags 6 accept a draw (1 << 1 = 2) and a White win (1 <<
    // 2 = 4), but reject a Black win (bit 1) and an unknown result (bit 8).
    const unsigned results = resultFlags & 15u;
    if (results != 0 && results != 15 && (results & (1u << fields.result)) == 0)
        return false;
    return !textOnly || fields.kind == HeaderRecord::KindText;
}

void GameSearchMask::GetTournament(SString& out) const {
    out = tournament;
}

void GameSearchMask::GetAnnotator(SString& out) const {
    out = annotator;
}

void GameSearchMask::SetPatternFromBoard(const Board& board, std::int32_t ply,
                                         std::uint8_t sideToMove) {
    position.SetFromBoard(board, ply, sideToMove);
    positionOn = 1;
    // The position part is on by now, so one further part is enough, giving the same value as
    // UpdateCombined.
    combined = (materialOn || manoeuvreOn) ? 1 : 0;
}

// Leaves positionOn and combined as they are, so changing the mirrors does not by itself switch
// the position search on.
void GameSearchMask::SetPatternMirrors(bool coloursSwapped, bool filesMirrored) {
    position.coloursSwapped = coloursSwapped ? 1 : 0;
    position.filesMirrored = filesMirrored ? 1 : 0;
    position.BuildMirrors();
}
