#include "app/db/database/rzgdatabase.h"

#include "app/chess/gameheader.h"
#include "app/chess/moveannoblock.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/feedback/feedbackobject.h"
#include "app/core/texts/messagecatalog.h"
#include "app/core/threads/critseclock.h"
#include "app/db/database/importparameters.h"
#include "app/db/database/importprogresslistener.h"
#include "app/db/database/rzglinkdatabase.h"
#include "app/db/files/filestatus.h"
#include "app/db/libraries/libmanager.h"
#include "app/db/members/filerza.h"
#include "app/db/members/filerzg.h"
#include "app/db/members/filerzk.h"
#include "app/db/members/filerzm.h"
#include "app/db/members/filerzn.h"
#include "app/editor/ctextformatinfo.h"
#include "app/editor/rztextitem.h"
#include "app/html/rzhtmltextitem.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace {

// Catalog texts.
constexpr std::int32_t kCopyText = 58;
constexpr std::int32_t kMovesText = 72;
constexpr std::int32_t kAnnotationsText = 222;
constexpr std::int32_t kCopyingCollectionText = 460;
constexpr std::int32_t kAddingToBoosterText = 2959;
constexpr std::int32_t kImportingGamesText = 2994;
constexpr std::int32_t kUpdatingLibrariesText = 2995;
constexpr std::int32_t kRebuildingLibraryText = 3032;

// Library kind bits.
constexpr std::int32_t kPlayers = 1;
constexpr std::int32_t kTournaments = 2;
constexpr std::int32_t kSources = 4;
constexpr std::int32_t kAnnotators = 8;
constexpr std::int32_t kTeams = 16;
// Content flags of the media annotation types 16, 17, 18 and 26, and the mask that clears them.
constexpr std::uint32_t kMediaContent = 0x4070000;
constexpr std::uint32_t kWithoutMedia = 0xfbf8ffff;
// Content flag set on a game whose media references were removed.
constexpr std::uint32_t kMediaRemoved = 4;
// Media modes (low four bits): drop references, copy files, keep references.
constexpr int kDropMedia = 0;
constexpr int kKeepMedia = 2;
// Languages whose texts carry links.
constexpr int kTextLanguages = 7;
// Record type of a table link (a tournament number).
constexpr int kTableLinkType = 4;
// Media types of annotation records.
constexpr int kMediaTypes[] = {16, 17, 18};

bool IsGame(const GameHeader& header) {
    return header.record.Kind() == HeaderRecord::KindGame;
}

// Whether the extension names a whole text of any tag.
bool NamesWholeTexts(const GameHeaderExt& extension) {
    for (int tag = 0; tag < HeaderWholeTexts::kTagCount; ++tag)
        if (FileRzn::IndexOf(extension, static_cast<HeaderWholeTexts::Tag>(tag)) != 0)
            return true;
    return false;
}

bool IsText(const GameHeader& header) {
    return header.record.Kind() == HeaderRecord::KindText;
}

void SetGamePosition(GameHeader& header, std::int64_t position) {
    header.SetGamePosition(static_cast<std::uint32_t>(position),
                           static_cast<std::int32_t>(position >> 32));
}

void SetAnnotationPosition(GameHeader& header, std::int64_t position) {
    header.SetAnnotationPosition(static_cast<std::uint32_t>(position),
                                 static_cast<std::int32_t>(position >> 32));
}

// Where the game records of a range of source items lie: one ascending run (each record
// starting at or behind the end of the one before) from start to end, holding live bytes of
// records, or scattered (a replaced game lies behind later items).
struct RecordSpan {
    std::int64_t start = 0;
    std::int64_t end = 0;
    std::int64_t live = 0;
    bool ascending = true;
};

RecordSpan MeasureRecords(RzgDatabase& source, int first, int last) {
    RecordSpan span;
    for (int i = first; i <= last; ++i) {
        GameHeader header;
        if (source.ReadHeader(i, &header) != 0 || header.GetGamePosition() <= 0)
            continue;
        const std::int64_t position = header.GetGamePosition();
        const std::int64_t length = std::max(source.gameFile->ReadRecordLength(position), 0);
        if (span.start == 0)
            span.start = position;
        else if (position < span.end)
            span.ascending = false;
        span.end = std::max(span.end, position + length);
        span.live += length;
    }
    return span;
}

// Translates one library index of the header into the target's libraries for item game;
// false when a named item cannot be translated.
bool Translate(LibManager& target, LibManager& source, std::int32_t kind, std::int32_t index,
               std::int32_t game, std::int32_t& translated) {
    translated = index < 0 ? index : target.MapItem(kind, index, source, game);
    return index < 0 || translated >= 0;
}

// Puts the header's library indexes into the target's numbering; false on a library error.
bool TranslateHeader(LibManager& target, LibManager& source, GameHeader& header, std::int32_t d) {
    std::int32_t value = 0;
    if (IsGame(header)) {
        if (!Translate(target, source, kPlayers, header.GetWhitePlayerIndex(), d, value))
            return false;
        header.SetWhitePlayerIndex(value);
        if (!Translate(target, source, kPlayers, header.GetBlackPlayerIndex(), d, value))
            return false;
        header.SetBlackPlayerIndex(value);
        if (!Translate(target, source, kTeams, header.GetWhiteTeamIndex(), d, value))
            return false;
        header.SetWhiteTeamIndex(value);
        if (!Translate(target, source, kTeams, header.GetBlackTeamIndex(), d, value))
            return false;
        header.SetBlackTeamIndex(value);
    }
    if (IsGame(header) || IsText(header)) {
        if (!Translate(target, source, kTournaments, header.GetTournamentIndex(), d, value))
            return false;
        header.SetTournamentIndex(value);
    }
    if (!Translate(target, source, kAnnotators, header.GetAnnotatorIndex(), d, value))
        return false;
    header.SetAnnotatorIndex(value);
    if (!Translate(target, source, kSources, header.GetSourceIndex(), d, value))
        return false;
    header.SetSourceIndex(value);
    return true;
}

// Copies the annotation block of a game without media references as bytes to the end of the
// target's annotation file and points the target header to it. A block that cannot be read
// or copied leaves the game without annotations rather than pointing into the source's file.
void CopyAnnotationBlock(RzgDatabase* target, RzgDatabase* source, const GameHeader& sourceHeader,
                         GameHeader& header, int j) {
    FileRza& to = *target->annotationFile;
    const std::int64_t write = to.GetEndOfData();
    const std::int64_t from = sourceHeader.GetAnnotationPosition();
    const std::int32_t length = source->annotationFile->GetBlockLength(from);
    if (length < 0 || to.CopyFrom64(*source->annotationFile, std::uint64_t(write),
                                    std::uint64_t(from), std::uint64_t(length)) != 0) {
        SetAnnotationPosition(header, 0);
        return;
    }
    to.SetBlockGameNumber(write, j);
    to.SetEndOfData(write + length);
    SetAnnotationPosition(header, write);
}

// Rewrites the annotation block of a game with media references record by record into the
// target, handling each reference by the media mode.
void CopyMediaAnnotations(RzgDatabase* target, RzgDatabase* source, const GameHeader& sourceHeader,
                          GameHeader& header, std::uint32_t flags, int mediaMode) {
    FileRza& from = *source->annotationFile;
    FileRza& to = *target->annotationFile;
    if (from.ReadProlog(sourceHeader) != 0 || to.WriteProlog(header) != 0) {
        SetAnnotationPosition(header, 0);
        return;
    }
    bool notePending = true;
    bool keptMedia = false;
    for (;;) {
        MoveAnnoBlock block;
        std::int32_t moveNumber = -1;
        if (from.ReadNextBlock(block, moveNumber) != 0 || moveNumber < 0)
            break;
        for (int type : kMediaTypes) {
            if (block.GetMediaText(static_cast<std::uint16_t>(type)).Len() > 0 &&
                target->CopyAnnotationMedia(source, mediaMode, &block, type, &notePending))
                keptMedia = true;
        }
        target->CopyTrainingMedia(source, mediaMode, &block);
        if (to.WriteBlock(block, moveNumber) != 0)
            break;
    }
    to.FinishGame(header);
    // The game's own flags (variations and the like) come from the source; only the media
    // bits follow what was kept, and bit 2 marks the note left where references were removed.
    if (keptMedia)
        header.SetContentFlags(flags);
    else
        header.SetContentFlags((flags & kWithoutMedia) | (notePending ? 0 : kMediaRemoved));
}

// The target's numbers of the source's tournaments, -1 for one the target does not hold.
NumberTable TournamentTable(RzgDatabase& target, RzgDatabase& source) {
    NumberTable table;
    table.defaultValue = -1;
    if (!target.libraries || !source.libraries)
        return table;
    const std::int32_t count = std::max(source.libraries->GetItemCount(kTournaments), 0);
    table.values.assign(std::size_t(count), -1);
    for (std::int32_t i = 0; i < count; ++i) {
        RZTournament tournament;
        std::int32_t index = -1;
        if (source.libraries->GetItem(kTournaments, i, tournament) == 0 &&
            target.libraries->FindItem(kTournaments, tournament, index) == 0)
            table.values[std::size_t(i)] = index;
    }
    return table;
}

// True when a language of the plain text holds a table link (tournament number).
bool HasTableLinks(const RZBaseTextItem& text) {
    const auto* plain = dynamic_cast<const RZTextItem*>(&text);
    for (int language = 0; plain != nullptr && language < kTextLanguages; ++language) {
        const CTextFormatInfo info(plain->GetFormat(language));
        int type = 0;
        std::int32_t position = 0;
        for (int k = 0; info.PeekRecord(k, type, position); ++k)
            if (type == kTableLinkType)
                return true;
    }
    return false;
}

// Translates the references of the copied text j. Its table links get the target's numbers
// of their tournaments (the table is made on first use); with a media mode other than 2 its
// media files are copied into the target's folders and its links renamed (mode 1), or its
// media links removed (mode 0). A changed text is stored again; media flags stay only on a
// text whose files came along.
void ImportText(RzgDatabase* target, RzgDatabase* source, int j, GameHeader& header, int mediaMode,
                std::optional<NumberTable>& tournaments) {
    const bool handlesMedia = mediaMode != kKeepMedia;
    const bool hasMedia = (header.GetContentFlags() & kMediaContent) != 0;
    std::unique_ptr<RZBaseTextItem> text(target->LoadTextItem(j));
    auto* html = dynamic_cast<RZHtmlTextItem*>(text.get());
    bool filesChanged = false;
    if (html && handlesMedia && hasMedia && header.GetTextMediaIndex() != -1) {
        // An HTML text's files are listed in (or packed into) its media-list entry, which the
        // target takes over before the item carries the files into the target's folder. When the
        // entry cannot come along (either media list missing, as for a source on a medium where
        // its list could not be made, or the source's entry unreadable), the copied text keeps
        // none: the source's position would name another text's entry in the target.
        std::int32_t entry = header.GetTextMediaIndex();
        bool entryCopied = false;
        RzgDatabase::CopyMediaEntry(target, source, &entry, &entryCopied);
        const std::int32_t copied = entryCopied ? entry : -1;
        header.SetTextMediaIndex(copied);
        html->header.SetTextMediaIndex(copied);
        html->SetMediaPosition(copied);
        html->SetMediaIndex(copied);
        filesChanged = html->CopyMedia(DirEntry(source->path), DirEntry(target->path),
                                       mediaMode == kDropMedia, false);
    } else if (text && !html && handlesMedia && hasMedia) {
        RzgLinkDatabase from(*source);
        RzgLinkDatabase to(*target);
        filesChanged = text->ImportLinkedFiles(from, to, mediaMode == kDropMedia);
    }
    bool linksChanged = false;
    if (text && HasTableLinks(*text)) {
        if (!tournaments)
            tournaments = TournamentTable(*target, *source);
        linksChanged = text->RemapIndexLinks(*tournaments);
    }
    // Storing the text writes its header anew; the header is read back from there.
    if ((filesChanged || linksChanged) && target->ReplaceText(j, text.get(), false) == 0)
        target->ReadHeader(j, &header);
    if (!handlesMedia)
        return;
    if (mediaMode == kDropMedia || !filesChanged)
        header.SetContentFlags(header.GetContentFlags() & kWithoutMedia);
    target->UpdateHeader(j, &header);
}

} // namespace

int RzgDatabase::ImportGames(RzgDatabase* source, int first, int* last, ImportParameters* params) {
    CritSecGuard guard(lock);
    if (source == nullptr || last == nullptr)
        return EC_BAD_PROLOG;
    first = std::max(first, 1);
    *last = std::min(*last, source->GetGameCount());
    if (*last < first)
        return 0;
    const int count0 = GetGameCount() + 1;
    const int mediaMode = params ? params->mediaMode & 0x0F : kDropMedia;
    FeedBackObject display(4, GetPlainMessageText(kCopyingCollectionText));
    int result = BeginUpdate(source, *last - first + 1);
    bool cancelled = false;
    if (result == 0) {
        display.SetText(GetMessageText(kRebuildingLibraryText), *last - first + 1,
                        *last - first + 1 > 1000);
        int lastCopied = 0;
        int wholeTextsCut = 0;
        const int headers = CopyHeadersFrom(source, first, *last, &lastCopied, &wholeTextsCut,
                                            params ? params->progress : nullptr);
        SetImportNote(wholeTextsCut > 0 ? WholeTextsCutNote(wholeTextsCut) : SString());
        cancelled = headers == EC_CANCELLED;
        if (headers != EC_OK && !cancelled) {
            if (FeedBackManager* manager = GetFeedBackManager())
                manager->ShowError(SString("Library error during import"));
            result = EC_WRITE_FAILED;
        }
        // After a cancel only the items whose headers were copied take part in the other passes.
        if (cancelled)
            *last = lastCopied;
        if (result == EC_OK && *last >= first) {
            // Whoever asked is told of the passes over more than two items, and that the
            // import is busy while a large one runs.
            ImportProgressListener* told = params && *last - first > 1 ? params->progress : nullptr;
            const bool busy = told && ImportProgressEnabled;
            if (told)
                told->PassBegins(ImportProgressListener::Pass::GameRecords, first, *last);
            if (busy)
                told->Busy(true);
            display.SetText(GetPlainMessageText(kMovesText), *last - first + 1, false);
            result = CopyGameRecordsFrom(source, first, *last, count0);
            if (result == EC_OK) {
                if (told)
                    told->PassBegins(ImportProgressListener::Pass::Annotations, first, *last);
                display.SetText(GetPlainMessageText(kAnnotationsText), 1, false);
                result = CopyAnnotationsFrom(source, first, *last, count0, mediaMode);
            }
            if (busy)
                told->Busy(false);
        }
        if (result == 0 && OpenSearchBooster(false) == 0 && searchBooster) {
            OpenBoosterIndex(false);
            display.SetText(GetMessageText(kAddingToBoosterText), 1, false);
            bool askAgain = false;
            BuildSearchBooster(path, &askAgain, params && params->boosterFlag != 0,
                               params ? params->progress : nullptr);
        }
    }
    if (!batchImport)
        EndUpdate();
    return cancelled && result == EC_OK ? EC_CANCELLED : result;
}

int RzgDatabase::CopyHeadersFrom(RzgDatabase* source, int first, int last, int* lastCopied,
                                 int* wholeTextsCut, ImportProgressListener* progress) {
    CritSecGuard guard(lock);
    *lastCopied = 0;
    *wholeTextsCut = 0;
    // Libraries that are missing or damaged on either side cannot translate: nothing is copied.
    if (openError != 0)
        return openError;
    if (source->openError != 0)
        return source->openError;
    if (!libraries || !source->libraries)
        return EC_BAD_PROLOG;
    FeedBackObject display;
    if (ImportProgressEnabled && last - first > 1) {
        display.Open(2, SString());
        display.SetText(GetMessageText(kImportingGamesText), last - first + 1, false);
    }
    bool cancelled = display.IsCancelled();
    for (int a = first; a <= last && !cancelled; ++a) {
        GameHeader header;
        if (int result = source->ReadHeader(a, &header))
            return result;
        const std::int32_t d = GetGameCount() + 1;
        if (!TranslateHeader(*libraries, *source->libraries, header, d))
            return EC_WRITE_FAILED;
        // The whole texts the source's extension names go into this database's own file, which
        // names them anew: the source's indexes mean nothing here. Only such a game is read
        // again with its names, which find its texts.
        if (IsGame(header) &&
            (NamesWholeTexts(header.extension) || FileRzk::NamesRecord(header.extension))) {
            GameHeader named;
            if (source->LoadHeader(a, &named) == 0) {
                // The tag texts' link is made anew in this database's own file, in the same
                // item of the extension.
                named.extension.item1 = header.extension.item1;
                named.extension.item2 = header.extension.item2;
                KeepWholeTexts(named);
                header.extension.extraWord2 = named.extension.extraWord2;
                header.extension.item1 = named.extension.item1;
                header.extension.item2 = named.extension.item2;
                *wholeTextsCut += named.wholeTexts.Count() - keptWholeTexts;
                *wholeTextsCut += named.tagTexts.ValueCount() - keptTagValues;
            }
        }
        int n = 0;
        if (int result = AppendHeaderRecord(&n, &header))
            return result;
        *lastCopied = a;
        if ((a - first) % 100 == 0)
            cancelled = display.SetProgress(a - first, 1, 0);
        if (progress && ImportProgressEnabled && (a - first) % 1000 == 0)
            progress->HeadersCopied(a);
    }
    display.SetText(GetMessageText(kUpdatingLibrariesText), 1, false);
    libraries->FlushPendingReferences();
    return cancelled ? EC_CANCELLED : EC_OK;
}

int RzgDatabase::CopyGameRecordsFrom(RzgDatabase* source, int first, int last, int count0) {
    CritSecGuard guard(lock);
    first = std::max(first, 1);
    if (!gameFile || !source->gameFile)
        return EC_BAD_PROLOG;
    FeedBackObject display(2, SString());
    // Records in one ascending run are copied as one block and the items' positions shifted
    // alike; scattered records are copied one by one, so that no unrelated bytes come along.
    const RecordSpan span = MeasureRecords(*source, first, last);
    if (span.start <= 0)
        return 0;
    display.SetText(GetPlainMessageText(kCopyText), 1, false);
    const std::int64_t dest = gameFile->GetEndOfData();
    std::int64_t wasted = gameFile->GetWastedBytes();
    std::int64_t delta = dest - span.start;
    if (span.ascending) {
        const std::int64_t length = span.end - span.start;
        if (gameFile->CopyFrom64(*source->gameFile, std::uint64_t(dest), std::uint64_t(span.start),
                                 std::uint64_t(length)) != 0)
            return EC_BLOCK_IO;
        if (int result = gameFile->SetEndOfData(dest + length))
            return result;
        wasted += length - span.live;
    }
    FeedBackObject itemDisplay;
    if (ImportProgressEnabled && last - first > 1)
        itemDisplay.Open(1, SString());
    for (int i = count0; i <= count0 + (last - first); ++i) {
        GameHeader header;
        if (ReadHeader(i, &header) != 0 || header.GetGamePosition() <= 0)
            continue;
        if (!span.ascending) {
            const std::int64_t from = header.GetGamePosition();
            const std::int64_t length = std::max(source->gameFile->ReadRecordLength(from), 0);
            const std::int64_t to = gameFile->GetEndOfData();
            if (gameFile->CopyFrom64(*source->gameFile, std::uint64_t(to), std::uint64_t(from),
                                     std::uint64_t(length)) != 0)
                return EC_BLOCK_IO;
            if (int result = gameFile->SetEndOfData(to + length))
                return result;
            delta = to - from;
        }
        if (delta != 0) {
            SetGamePosition(header, header.GetGamePosition() + delta);
            if (int result = UpdateHeader(i, &header))
                return result;
        }
        itemDisplay.SetProgress(i - count0, 100, 0);
    }
    return gameFile->SetWastedBytes(std::max<std::int64_t>(wasted, 0));
}

int RzgDatabase::CopyAnnotationsFrom(RzgDatabase* source, int first, int last, int count0,
                                     int mediaMode) {
    CritSecGuard guard(lock);
    if (!annotationFile || !source->annotationFile)
        return 0;
    FeedBackObject display;
    if (ImportProgressEnabled && last - first > 1)
        display.Open(1, SString());
    std::optional<NumberTable> tournaments;
    for (int j = count0; j <= count0 + (last - first); ++j) {
        const int s = j - count0 + first;
        // The annotation file is widened before it passes its 32-bit range; the items
        // copied so far move with it, and every block goes to the current end of data.
        WidenAnnotationFile(j - 1);
        GameHeader sourceHeader;
        if (source->ReadHeader(s, &sourceHeader) != 0)
            continue;
        const std::uint32_t flags = sourceHeader.GetContentFlags();
        GameHeader header;
        if (IsGame(sourceHeader) && sourceHeader.GetAnnotationPosition() > 0 &&
            ReadHeader(j, &header) == 0) {
            if (flags & kMediaContent)
                CopyMediaAnnotations(this, source, sourceHeader, header, flags, mediaMode);
            else
                CopyAnnotationBlock(this, source, sourceHeader, header, j);
            UpdateHeader(j, &header);
        } else if (IsText(sourceHeader) && ReadHeader(j, &header) == 0) {
            ImportText(this, source, j, header, mediaMode, tournaments);
        }
        if (ImportProgressEnabled)
            display.SetProgress(j - count0, 500, 0);
    }
    return 0;
}
