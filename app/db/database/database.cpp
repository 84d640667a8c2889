/*
 * Gives concrete databases their inherited behaviour: neutral answers such as null, false or 0 for
 * abilities a kind may lack, and some algorithms built on the virtual operations. CopyListedGames
 * splits a list into runs and passes them to ImportRange between BeginUpdate and EndUpdate. The
 * tournament searches load headers one by one and compare text keys made from title and year.
 * ImportProgressEnabled is global, so a copy changes it for every database until it ends.
 */
#include "app/db/database/database.h"

#include "app/chess/gameheader.h"
#include "app/chess/rzgame.h"
#include "app/db/database/gameloader.h"
#include "app/db/database/importparameters.h"
#include "app/db/files/sortedlongarr.h"
#include "app/editor/rzbasetextitem.h"

#include <array>
#include <memory>

bool ImportProgressEnabled = true;

namespace {

struct KindExtension {
    int kind;
    const char* extension;
};

// Main extensions of the kinds whose extension is a fixed text.
constexpr std::array<KindExtension, 11> kKindExtensions{{
    {1, "rzh"},
    {2, "rzf"},
    {3, "pgn"},
    {4, "rtg"},
    {5, "online"},
    {6, "cli"},
    {7, "nnn"},
    {13, "rtg-g"},
    {14, "rtg-960"},
    {15, "rtg-ouk"},
    {16, "rtg-t"},
}};

// The tournament title up to the first "(", ";" or "[".
SString CutTournamentTitle(const SString& title) {
    // The earliest of the three stops wins, whatever their order in the title: "Open [A] (B)"
    // becomes "Open ", with its blank kept.
    unsigned end = title.Len();
    for (char stop : {'(', ';', '['}) {
        const unsigned at = title.Search(stop);
        if (at < end)
            end = at;
    }
    return title.Copy(0, end);
}

// The tournament key of a header: the cut title, a blank unless the cut text is empty or ends
// with one, then the year.
SString TournamentKey(const GameHeader& header) {
    SString key = CutTournamentTitle(header.tournament.GetTitle());
    // Makes cut and uncut titles agree: "Open" and "Open (A)", both of 2020, give the key "Open
    // 2020".
    if (key.Len() > 0 && key.GetStr()[key.Len() - 1] != ' ')
        key += ' ';
    // Dropping the low nine bits makes all dates of a year equal: 1034240 and 1034400 both give
    // 2020.
    key += static_cast<int>(header.tournament.Date >> 9);
    return key;
}

} // namespace

SString DatabaseKindExtension(int kind) {
    for (const KindExtension& entry : kKindExtensions) {
        if (entry.kind == kind)
            return SString(entry.extension);
    }
    return SString();
}

bool IsBookKind(int kind) {
    return kind == 4 || (kind >= 13 && kind <= 16);
}

Database::Database(const SString& databasePath, int databaseKind)
    : path(databasePath), kind(databaseKind) {}

Database::~Database() = default;

RZBaseTextItem* Database::LoadTextItem(int /*n*/) {
    return nullptr;
}

RZItem* Database::LoadItem(int n) {
    constexpr int kTextKind = 3;
    if (GetItemKind(n) == kTextKind)
        return LoadTextItem(n);
    // The unique_ptr frees the game when loading fails; release hands it to the caller on success.
    auto game = std::make_unique<RZGame>();
    if (LoadGame(n, game.get(), 1) != 0)
        return nullptr;
    return game.release();
}

bool Database::IsHtmlText(GameHeader* /*header*/) {
    return false;
}

int Database::GetItemKind(int /*n*/) {
    return HeaderRecord::KindGame;
}

int Database::RemoveHeaderFromLibraries(GameHeader* /*header*/) {
    return 0;
}

int Database::ReadHeaderRecord(int n, GameHeader* header) {
    return ReadHeader(n, header);
}

int Database::BeginUpdate(Database* /*source*/, int /*count*/) {
    return 0;
}

int Database::EndUpdate() {
    return 0;
}

RZFileDatabase* Database::AsFileDatabase() {
    return nullptr;
}

RzfDatabase* Database::AsRzfDatabase() {
    return nullptr;
}

RzgDatabase* Database::AsRzgDatabase() {
    return nullptr;
}

PgnDatabase* Database::AsPgnDatabase() {
    return nullptr;
}

RtgDatabase* Database::AsRtgDatabase() {
    return nullptr;
}

std::unique_ptr<GameLoader> Database::NewGameLoader() {
    return nullptr;
}

bool Database::HasExtendedKeys() {
    return false;
}

bool Database::HasKeys() {
    return false;
}

bool Database::HoldsGames() {
    return true;
}

bool Database::IsWritable() {
    return false;
}

// Calls the virtual IsWritable, so a kind that overrides only that one changes both answers.
bool Database::CanWrite() {
    return IsWritable();
}

bool Database::IsNativeFormat() {
    return false;
}

// Together with NextSearchCandidate, which returns its argument, this makes every game from the
// first on a candidate.
int Database::BeginSearch(GameSearchMask* /*mask*/) {
    return kFirstGameNumber;
}

void Database::EndSearch() {}

int Database::NextSearchCandidate(int n) {
    return n;
}

std::uint64_t Database::GetKeyKinds(std::uint64_t /*mask*/, int /*ignored*/) {
    return 0;
}

// The run is that of game n - 1, not of game n. With games 1 to 3 in one tournament and 4 to 7 in
// the next, n = 5 gives 4 backward and 8 forward, while n = 4 gives 1 and 4.
int Database::FindTournamentBoundary(int n, bool forward) {
    if (n <= kFirstGameNumber)
        return kFirstGameNumber;
    GameHeader header;
    if (LoadHeader(n - 1, &header) != 0)
        return n;
    const SString reference = TournamentKey(header);
    if (!forward) {
        int first = n - 1;
        // A header that cannot be loaded ends the run just as a different key does.
        while (first > 1 && LoadHeader(first - 1, &header) == 0 &&
               TournamentKey(header).Compare(reference) == CompareEqual)
            --first;
        return first;
    }
    const int count = GetGameCount();
    int next = n;
    // A run reaching the last game gives count + 1, so the result need not be an existing game.
    while (next <= count && LoadHeader(next, &header) == 0 &&
           TournamentKey(header).Compare(reference) == CompareEqual)
        ++next;
    return next;
}

bool Database::QueryReservedA() {
    return false;
}

bool Database::QueryReservedB() {
    return false;
}

int Database::GetServerFileId(SString* /*name*/) {
    return -1;
}

int Database::CopyListedGames(Database* source, SortedLONGArr* list, ImportParameters* params) {
    if (list == nullptr || list->IsEmpty())
        return 0;
    // The run search needs ascending numbers without repeats. The caller's own list is sorted here
    // unless the parameters say that it already is.
    if (params == nullptr || !params->listSorted)
        list->SortUnique();
    // A refused start returns at once, without EndUpdate; after a successful start EndUpdate is
    // reached even when an import fails.
    int result = BeginUpdate(source, list->GetCount());
    if (result != 0)
        return result;
    const std::int32_t count = list->GetCount();
    std::int32_t runStart = 0;
    while (runStart < count) {
        std::int32_t runEnd = runStart;
        // Extends the run while the numbers are consecutive: 3, 4, 5, 9 gives the runs 3 to 5 and
        // 9 to 9.
        while (runEnd + 1 < count && *list->At(runEnd + 1) == *list->At(runEnd) + 1)
            ++runEnd;
        const bool lastRun = runEnd + 1 >= count;
        int first = *list->At(runStart);
        int last = *list->At(runEnd);
        // ImportRange sees batchImport set only while another run is to follow. The progress test
        // uses the distance, not the count: games 1 to 1001 leave it off, 1 to 1002 turn it on.
        if (!lastRun) {
            ImportProgressEnabled = last - first > 1000;
            batchImport = true;
        }
        // ImportRange may lower last, but the next run starts from runEnd, so the list is still
        // walked in full.
        result = ImportRange(source, first, &last, params);
        batchImport = false;
        if (result != 0)
            break;
        runStart = runEnd + 1;
    }
    // The loop breaks instead of returning on an error, so the global flag is restored then too.
    // EndUpdate's own result is not passed on.
    ImportProgressEnabled = true;
    EndUpdate();
    return result;
}

SortedLONGArr* Database::FindTournamentNeighbours(int n, bool /*withoutTexts*/) {
    auto* list = new SortedLONGArr(4000);
    GameHeader header;
    // If header n cannot be loaded, the caller gets an empty list, not null.
    if (LoadHeader(n, &header) != 0)
        return list;
    const SString reference = TournamentKey(header);
    const int count = GetGameCount();
    int lastAdded = n;
    list->Append(n);
    // Each match moves the window on, and nine games in a row without one end the search: from n =
    // 20 with a match at 25, games up to 34 are tried. Unreadable headers count as misses.
    for (int i = n + 1; i <= count && i < lastAdded + 10; ++i) {
        if (LoadHeader(i, &header) == 0 &&
            TournamentKey(header).Compare(reference) == CompareEqual) {
            list->Append(i);
            lastAdded = i;
        }
    }
    return list;
}
