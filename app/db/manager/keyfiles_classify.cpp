// Classifying the games of a database into its keys: finding and loading a key, classifying
// from a start game to the end, all keys at once, one game, and reclassifying a key node.
#include "app/chess/rzgame.h"
#include "app/core/events/appeventbus.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/feedback/feedbackobject.h"
#include "app/core/feedback/questions.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/busylistener.h"
#include "app/db/database/databasekind.h"
#include "app/db/database/keymasktable.h"
#include "app/db/database/rzfiledatabase.h"
#include "app/db/files/sortedlongarr.h"
#include "app/db/keys/ckoio.h"
#include "app/db/manager/keyfiles.h"
#include "app/db/manager/keylistevent.h"
#include "platform/system/clock.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::uint32_t kClassifyMainKey = 4;
// The further keys in the order ClassifyAll runs them (the main key comes last).
constexpr std::array<std::uint32_t, 4> kClassifyFurtherKeys{0x200000, 0x400000, 0x800000,
                                                            0x1000000};
// Node depth that includes every sub-node.
constexpr std::int32_t kClassifyAllDepths = 9999;

constexpr std::int32_t kMsgGameLabel = 7;
constexpr std::int32_t kMsgClassifyTitle = 1104;
constexpr std::int32_t kMsgNoKeys = 1110;
constexpr std::int32_t kMsgClassifying = 1111;
constexpr std::int32_t kMsgSubNodes = 1112;
constexpr std::int32_t kMsgClassifyingKey = 1113;
constexpr std::int32_t kMsgStartGame = 448;
constexpr std::int32_t kMsgClearing = 623;
constexpr std::int32_t kMsgClassifyError = 622;
constexpr std::int32_t kMsgLoadError = 245;
constexpr std::int32_t kMsgReadyTitle = 4;
constexpr std::int32_t kMsgKeyNotWritable = 2988;
constexpr std::int32_t kMsgKeyMissing = 2989;
// Codes of RZFileDatabase::ClassifyGame below this are classification errors.
constexpr int kFirstClassifyError = -100;

std::function<std::uint32_t()>& ClassifyClock() {
    static std::function<std::uint32_t()> clock;
    return clock;
}

std::uint32_t ClassifyNow() {
    return ClassifyClock() ? ClassifyClock()() : plat::GetTickCount();
}

bool IsClassifiedKey(std::uint32_t fileBits, std::uint32_t extraBits) {
    return extraBits == 0 && (fileBits == kClassifyMainKey ||
                              std::find(kClassifyFurtherKeys.begin(), kClassifyFurtherKeys.end(),
                                        fileBits) != kClassifyFurtherKeys.end());
}

void ShowClassifyError(std::int32_t message) {
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowError(GetMessageText(message));
}

void SetClassifyTitle(const SString& title) {
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->SetMainWindowTitle(title);
}

void ShowClassifyWait(bool on) {
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowHourGlass(on);
}

// Lends the run's mask table the wait cursor while it reads (or saves) its file, for the
// scope's lifetime.
class MaskWaitCursor : public BusyListener {
public:
    // The table is given a pointer to this object, so the table must outlive it; the destructor
    // takes the pointer back. Copying is deleted because the end of a copy would unhook the
    // original.
    explicit MaskWaitCursor(KeyMaskTable& table) : table_(table) { table_.SetBusyListener(this); }
    ~MaskWaitCursor() override { table_.SetBusyListener(nullptr); }
    MaskWaitCursor(const MaskWaitCursor&) = delete;
    MaskWaitCursor& operator=(const MaskWaitCursor&) = delete;
    void Busy(bool on) override { ShowClassifyWait(on); }

private:
    KeyMaskTable& table_;
};

bool BeginClassifyOperation(const SString& text) {
    FeedBackManager* feedback = GetFeedBackManager();
    // Without a feedback manager the run goes ahead. A true result has to be matched by
    // EndClassifyOperation on every way out; after false the callers return without ending
    // anything.
    return feedback == nullptr || feedback->BeginOperation(text);
}

void EndClassifyOperation() {
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->EndOperation();
}

void BroadcastKeyChange(Database* database, FileCko* key) {
    KeyListEvent event(KeyListEvent::kKind, database, key);
    BroadcastAppEvent(event);
}

// The name under which a key appears in titles: its key file's extension in capitals.
SString ClassifyKeyName(std::uint32_t fileBits) {
    return KeyFileExtension(fileBits).Upper();
}

// Answers null for no database, for one that is not a file database and for a main file of another
// kind. ClassifyFrom and ReclassifyNode use the result unchecked because Find has already
// succeeded on it.
RZFileDatabase* ClassifiedDatabase(Database* database) {
    if (database == nullptr)
        return nullptr;
    RZFileDatabase* files = database->AsFileDatabase();
    if (files == nullptr)
        return nullptr;
    const int kind = KindOfPath(files->GetMainFilePath());
    return kind == kDatabaseKindNative || kind == kDatabaseKindRzf ? files : nullptr;
}

SString MainFileText(RZFileDatabase& files) {
    return files.GetMainFilePath().GetFull();
}

// Collects the failed classifications of a run for the message list.
class ClassifyErrors {
public:
    // Codes below -100 get the classification text, the others the load text: -103 is a
    // classification error, -5 a load error. The line ends with the game number and the code.
    void Add(int game, int code) {
        SString line =
            GetMessageText(code < kFirstClassifyError ? kMsgClassifyError : kMsgLoadError);
        line += ": ";
        line += GetMessageText(kMsgGameLabel);
        SString numbers;
        numbers.Format(" %d %d", game, code);
        line += numbers;
        if (FeedBackManager* feedback = GetFeedBackManager())
            feedback->AddToMessageList(line);
        ++lines;
    }
    void ShowWhenAny() const {
        if (lines == 0)
            return;
        if (FeedBackManager* feedback = GetFeedBackManager())
            feedback->CloseMessageList();
    }

private:
    int lines = 0;
};

// Broadcasts a key-list event at most once per interval of the classification clock.
class ClassifyEventThrottle {
public:
    // The interval starts at construction, so a run shorter than it sends no event from here; the
    // runs broadcast once more after their loops to cover that.
    ClassifyEventThrottle(Database* database, FileCko* key, std::uint32_t interval)
        : database(database), key(key), interval(interval), last(ClassifyNow()) {}
    void Tick() {
        const std::uint32_t now = ClassifyNow();
        // Unsigned subtraction gives the elapsed time even when the 32-bit clock wraps: from
        // 0xFFFFFF00 to 0x100 is 0x200, or 512 milliseconds.
        if (now - last < interval)
            return;
        last = now;
        BroadcastKeyChange(database, key);
    }

private:
    Database* database;
    FileCko* key;
    std::uint32_t interval;
    std::uint32_t last;
};

// The progress display of a run: reported at most once per interval of the clock.
class ClassifyProgress {
public:
    ClassifyProgress(int total, const SString& title, std::uint32_t interval)
        : display(total, 0, title), interval(interval), last(ClassifyNow()) {}
    // Reports the game when the interval passed; true when the user cancelled.
    bool Report(int game) {
        const std::uint32_t now = ClassifyNow();
        if (now - last >= interval) {
            last = now;
            display.SetProgress(game, 1, 0);
        }
        // Only the display is throttled; the cancel state is read on every call, so a cancel takes
        // effect after the current game.
        return display.IsCancelled();
    }

private:
    FeedBackObject display;
    std::uint32_t interval;
    std::uint32_t last;
};

// Clears the key from game first on (everything when first is 1) when the run starts before
// the key's classified count; announces the change.
void ClearForRun(Database* database, FileCko& key, int first, const SString& title) {
    std::int32_t classified = 0;
    key.GetClassifiedCount(&classified);
    // A run that continues after the classified games has nothing to clear: with 120 classified, a
    // start at 121 returns here, while a start at 50 goes on. A start at 1 clears even when the
    // count is 0.
    if (first >= classified && first != 1)
        return;
    ShowClassifyWait(true);
    SetClassifyTitle(title);
    // The second argument is the last game to keep: 49 for a start at 50, 0 for a full clear.
    key.ClearClassification(0, first - 1, FileCko::ClearWithSubNodes);
    ShowClassifyWait(false);
    BroadcastKeyChange(database, &key);
}

// Records how far the run came and lets the key file go until its next use.
void FinishRun(FileCko& key, int last) {
    // The stored count is where the next Classify without a start goes on: a run cancelled after
    // game 300 stores 300 and continues at 301. Bulk mode, switched on before the clearing, is
    // switched off before Shutdown.
    key.SetClassifiedCount(last);
    key.SetBulkMode(false, 0);
    key.Shutdown();
}

} // namespace

bool KeyFiles::Find(std::uint32_t fileBits, std::uint32_t extraBits, bool create) {
    RZFileDatabase* files = ClassifiedDatabase(database);
    if (files == nullptr || !IsClassifiedKey(fileBits, extraBits))
        return false;
    if (files->GetKeyFile(fileBits) != nullptr && files->HasKeyCompanion(fileBits))
        return true;
    DirEntry keyFile(files->GetMainFilePath());
    keyFile.ChangeExtension(KeyFileExtension(fileBits));
    SString companionExtension = KeyFileExtension(fileBits);
    // The companion's extension differs in its second letter: cko becomes cpo, ck1 becomes cp1.
    companionExtension[1] = 'p';
    DirEntry companion(files->GetMainFilePath());
    companion.ChangeExtension(companionExtension);
    // A further key's companion is its mask table, made from the key file when missing.
    const bool mainKey = fileBits == kClassifyMainKey;
    if (keyFile.IsExistingFile() && (!mainKey || companion.IsExistingFile()))
        return files->OpenKeyFiles(fileBits, extraBits) == 0 && files->GetKeyFile(fileBits);
    if (!mainKey || !create)
        return false;
    if (!CreateKeyFiles(MainFileText(*files), fileBits, extraBits, kKeyModeAsk) ||
        files->OpenKeyFiles(fileBits, extraBits) != 0)
        return false;
    // A new main key that is already usable is classified from the first game at once. The result
    // of that run is not passed on: Find answers only whether the key is loaded, and a cancelled
    // run can be continued later from the count that FinishRun stored.
    if ((files->GetUsableKeys(kClassifyMainKey) & kClassifyMainKey) != 0 &&
        BeginClassifyOperation(GetMessageText(kMsgClassifyTitle))) {
        ClassifyFrom(1);
        EndClassifyOperation();
    }
    return true;
}

bool KeyFiles::Classify(const ClassifyRequest& request) {
    // True here means that a series need not stop: ClassifyAll goes on with the next key when this
    // one cannot be found or its creation was cancelled.
    if (!Find(request.fileBits, request.extraBits, true))
        return true;
    RZFileDatabase* files = ClassifiedDatabase(database);
    FileCko* key = files->GetKeyFile(request.fileBits);
    if (!IsClassifiedKey(request.fileBits, request.extraBits) || key == nullptr) {
        ShowClassifyError(kMsgKeyMissing);
        return true;
    }
    const int count = files->GetGameCount();
    int start = request.start;
    if (start < 1) {
        std::int32_t classified = 0;
        key->GetClassifiedCount(&classified);
        // Continues after the last classified game, or starts over when all are done: with 500
        // games, 120 classified gives 121 and 500 gives 1. The number is then offered to the user
        // unless questions are off.
        start = classified >= count ? 1 : classified + 1;
        if (!request.noQuestion && !AskNumber(GetMessageText(kMsgStartGame), start, 1, count))
            return true;
    }
    // Taking the maximum last keeps the start at 1 or above for a tiny or empty database, where
    // count - 1 is 0 or less; with 500 games a start of 900 becomes 499.
    start = std::max(1, std::min(start, count - 1));
    // Further keys open their own operation in ClassifySecondaryFrom; ClassifyFrom does not, so it
    // is bracketed here.
    if (request.fileBits != kClassifyMainKey)
        return ClassifySecondaryFrom(start, request.fileBits);
    SString title = GetMessageText(kMsgClassifyTitle);
    title += ": ";
    title += ClassifyKeyName(request.fileBits);
    if (!BeginClassifyOperation(title))
        return false;
    const bool done = ClassifyFrom(start);
    EndClassifyOperation();
    return done;
}

bool KeyFiles::ClassifyAll(bool noQuestion, bool fromFirst) {
    RZFileDatabase* files = ClassifiedDatabase(database);
    std::uint64_t usable = 0;
    if (files != nullptr) {
        std::uint64_t mask = kClassifyMainKey;
        for (std::uint32_t further : kClassifyFurtherKeys)
            mask |= further;
        usable = files->GetUsableKeys(mask);
    }
    if (usable == 0) {
        if (!noQuestion)
            ShowClassifyError(kMsgNoKeys);
        return false;
    }
    std::uint64_t chosen = usable;
    // With only the main key usable there is nothing to choose. A cancelled dialog gives 0, so the
    // loop below skips every key and the result is true.
    if (!noQuestion && usable != kClassifyMainKey) {
        KeyKindChoice dialog(usable);
        chosen = dialog.DoModal() ? dialog.GetChosen() & usable : 0;
    }
    ClassifyRequest request;
    // With -1, Classify works out the start from each key's own count. It takes the request as
    // const, so the value still holds for the next key.
    request.start = fromFirst ? 1 : -1;
    request.noQuestion = noQuestion;
    std::array<std::uint32_t, 5> order{};
    std::copy(kClassifyFurtherKeys.begin(), kClassifyFurtherKeys.end(), order.begin());
    order[4] = kClassifyMainKey;
    for (std::uint32_t bits : order) {
        if ((chosen & bits) == 0)
            continue;
        request.fileBits = bits;
        if (!Classify(request))
            return false;
    }
    return true;
}

bool KeyFiles::ClassifyFrom(int first) {
    // create is false because Find itself calls this method after making a key; here it must only
    // confirm the key, not start another creation. The operation is opened and ended by the
    // callers, as Classify and Find do.
    if (!Find(kClassifyMainKey, 0, false))
        return false;
    RZFileDatabase* files = ClassifiedDatabase(database);
    FileCko* key = files->GetKeyFile(kClassifyMainKey);
    if (key == nullptr || !key->IsWritable())
        return false;
    // Bulk mode spans the clearing and the whole loop; FinishRun ends it, so nothing may return in
    // between.
    key->SetBulkMode(true, 0);
    ClearForRun(database, *key, first, GetMessageText(kMsgClearing));
    SString title = GetMessageText(kMsgClassifying);
    title += ": ";
    SetClassifyTitle(title + MainFileText(*files));
    const int count = files->GetGameCount();
    ClassifyProgress progress(count, title + files->GetMainFilePath().GetName(),
                              kMainProgressInterval);
    ClassifyEventThrottle events(database, key, kMainEventInterval);
    ClassifyErrors errors;
    bool cancelled = false;
    // Keeps the count right when the loop never runs: a start at 121 then stores 120.
    int last = first - 1;
    for (int n = first; n <= count; ++n) {
        RZGame game;
        const int code = files->ClassifyGame(&game, n, kClassifyMainKey, false);
        if (code < 0)
            errors.Add(n, code);
        // Set before the cancel check: this game has been handled, failed or not, and a continued
        // run must start after it.
        last = n;
        if (progress.Report(n)) {
            cancelled = true;
            break;
        }
        events.Tick();
    }
    BroadcastKeyChange(database, key);
    errors.ShowWhenAny();
    FinishRun(*key, last);
    SetClassifyTitle(GetMessageText(kMsgReadyTitle));
    return !cancelled;
}

bool KeyFiles::ClassifySecondaryFrom(int first, std::uint32_t fileBits) {
    RZFileDatabase* files = ClassifiedDatabase(database);
    const bool further = fileBits != kClassifyMainKey && IsClassifiedKey(fileBits, 0);
    // The order matters: Find proves that files is not null and loads the key before the mask
    // table is asked for.
    if (!further || !Find(fileBits, 0, false) || files->GetKeyMaskTable(fileBits) == nullptr) {
        ShowClassifyError(kMsgKeyMissing);
        return false;
    }
    FileCko* key = files->GetKeyFile(fileBits);
    if (!key->IsWritable()) {
        ShowClassifyError(kMsgKeyNotWritable);
        return false;
    }
    const SString keyName = ClassifyKeyName(fileBits);
    if (!BeginClassifyOperation(keyName))
        return false;
    key->SetBulkMode(true, 0);
    ClearForRun(database, *key, first, GetMessageText(kMsgClearing) + ": " + keyName);
    KeyMaskTable* table = files->GetKeyMaskTable(fileBits);
    const MaskWaitCursor cursor(*table);
    table->PrepareQueries(files->GetSearchBooster());
    const int count = files->GetGameCount();
    ClassifyProgress progress(count, GetMessageText(kMsgClassifyingKey) + ": " + keyName,
                              kProgressInterval);
    ClassifyEventThrottle events(database, key, kEventInterval);
    ClassifyErrors errors;
    KeyGameBuffers buffers;
    bool cancelled = false;
    int last = first - 1;
    for (int n = first; n <= count; ++n) {
        // The buffers are reused for the whole run and must be reset to the new number before each
        // game.
        buffers.Reset(n);
        const int code = table->Classify(files, buffers, n, KeyMaskTable::ModeEnter);
        // Shifts the table's code onto the scale ClassifyErrors reads: 3 becomes -103, a
        // classification error, and -5 becomes -95, a load error.
        if (code != 0)
            errors.Add(n, kFirstClassifyError - code);
        last = n;
        if (progress.Report(n)) {
            cancelled = true;
            break;
        }
        events.Tick();
    }
    BroadcastKeyChange(database, key);
    errors.ShowWhenAny();
    FinishRun(*key, last);
    EndClassifyOperation();
    return !cancelled;
}

int KeyFiles::ClassifyGame(RZGame* game, std::uint32_t fileBits, std::uint32_t extraBits) {
    RZFileDatabase* files = ClassifiedDatabase(database);
    // Find is not called, so a key that is not yet loaded is refused rather than opened.
    if (files == nullptr || game == nullptr || fileBits != kClassifyMainKey || extraBits != 0 ||
        files->GetKeyFile(kClassifyMainKey) == nullptr)
        return EC_REFUSED;
    // The stored game of the number is classified; the caller's game stays as it is.
    RZGame work;
    files->ClassifyGame(&work, game->header.gameNumber, kClassifyMainKey, false);
    return 0;
}

bool KeyFiles::ReclassifyNode(std::uint32_t fileBits, std::uint32_t extraBits, int node) {
    if (!Find(fileBits, extraBits, false))
        return false;
    RZFileDatabase* files = ClassifiedDatabase(database);
    if (fileBits == kClassifyMainKey)
        return ReclassifyMainKeyNode(files->GetKeyFile(kClassifyMainKey), node);
    return ReclassifyFurtherKeyNode(fileBits, node);
}

bool KeyFiles::ReclassifyMainKeyNode(FileCko* key, int node) {
    RZFileDatabase* files = ClassifiedDatabase(database);
    if (files == nullptr || key == nullptr)
        return false;
    const SString title = GetMessageText(kMsgClassifying);
    if (!BeginClassifyOperation(title))
        return false;
    const int answer = AskYesNoCancel(GetMessageText(kMsgSubNodes), title, 1);
    // 6 and 7 are the Yes and No answers of a message box; anything else is a cancel. The
    // operation was opened before the question, so this way out has to end it.
    if (answer != 6 && answer != 7) {
        EndClassifyOperation();
        return false;
    }
    const bool withSubNodes = answer == 6;
    SortedLONGArr games;
    // The games have to be collected before the node is cleared, since clearing takes them out of
    // the key. Depth 0 takes the node alone, 9999 its sub-nodes too, and the clearing below
    // follows the same choice.
    key->CollectGames(node, games, withSubNodes ? kClassifyAllDepths : 0);
    key->ClearClassification(node, 0, withSubNodes ? FileCko::ClearWithSubNodes : 0);
    BroadcastKeyChange(database, key);
    const int count = files->GetGameCount();
    ClassifyProgress progress(games.GetCount(), title, kMainProgressInterval);
    ClassifyEventThrottle events(database, key, kEventInterval);
    bool cancelled = false;
    for (int i = 0; i < games.GetCount(); ++i) {
        const int n = *games.At(i);
        // This list is not put through SortUnique, so a number beyond the game count does not end
        // the loop; a later one can still be valid.
        if (n > count)
            continue;
        RZGame game;
        if (files->ClassifyGame(&game, n, kClassifyMainKey, false) < 0)
            break;
        // Reports the position in the list, not the game number, because the total is the length
        // of the list.
        if (progress.Report(i)) {
            cancelled = true;
            break;
        }
        events.Tick();
    }
    BroadcastKeyChange(database, key);
    key->Shutdown();
    EndClassifyOperation();
    return !cancelled;
}

bool KeyFiles::ReclassifyFurtherKeyNode(std::uint32_t fileBits, int node) {
    // Needs no null check: ReclassifyNode calls this only after Find succeeded for the same
    // database.
    RZFileDatabase* files = ClassifiedDatabase(database);
    FileCko* key = files->GetKeyFile(fileBits);
    KeyMaskTable* table = files->GetKeyMaskTable(fileBits);
    if (key == nullptr || table == nullptr)
        return false;
    const SString title = GetMessageText(kMsgClassifying);
    if (!BeginClassifyOperation(title))
        return false;
    SortedLONGArr games;
    key->CollectGames(node, games, kClassifyAllDepths);
    // Sorted and without duplicates, each game is classified at most once, and the loop may stop
    // at the first number above the game count.
    games.SortUnique();
    key->ClearClassification(node, 0, FileCko::ClearWithSubNodes);
    BroadcastKeyChange(database, key);
    const MaskWaitCursor cursor(*table);
    table->PrepareQueries(files->GetSearchBooster());
    const int count = files->GetGameCount();
    ClassifyProgress progress(games.GetCount(), title, kProgressInterval);
    ClassifyEventThrottle events(database, key, kEventInterval);
    KeyGameBuffers buffers;
    bool cancelled = false;
    for (int i = 0; i < games.GetCount(); ++i) {
        const int n = *games.At(i);
        if (n > count)
            break;
        buffers.Reset(n);
        table->Classify(files, buffers, n, KeyMaskTable::ModeEnter);
        if (progress.Report(i)) {
            cancelled = true;
            break;
        }
        events.Tick();
    }
    BroadcastKeyChange(database, key);
    // Only Shutdown here, not FinishRun: the games of one node say nothing about how far the key
    // as a whole is classified, so the stored count is not set.
    key->Shutdown();
    EndClassifyOperation();
    return !cancelled;
}

void SetKeyEventClock(std::function<std::uint32_t()> clock) {
    // An empty function brings the platform clock back, because ClassifyNow tests for one before
    // calling it.
    ClassifyClock() = std::move(clock);
}
