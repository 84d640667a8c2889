/*
 * Runs a UCI engine program behind the Engine64 interface. The constructor loads the program
 * through a UCIDriver; Start initialises it and creates the worker, which hands over searches and
 * commands. What the driver reports comes back through the handlers of RecordEvents as records,
 * batched and posted to the engine's reader. driverLock keeps a restart of the driver apart from
 * the commands, and optionsLock covers option values; where both are held, driverLock is taken
 * first. Quit stops the worker before the driver.
 */
#include "app/engines/uciengine64.h"

#include "app/engines/enginemessagefilter.h"

#include <filesystem>

namespace ChessEngineUCI {

using namespace ChessEngine64;

namespace {

// The batch of one engine's records, posted to its reader when it goes out of scope. The
// search output does not wake a reader's owner that takes its batches on a thread of its own
// (see EngineInbox); the end of a search and the engine's state records do.
class PostedInfoBatch {
public:
    enum class Wake { kNo, kYes };
    explicit PostedInfoBatch(int readerIndex, Wake wake = Wake::kYes)
        : index(readerIndex), wake(wake), batch(new DataBuffer(192)) {
        // The number of records is not known yet, so a zero holds its place at the start of the
        // block until the destructor writes the real count over it.
        batch->BeginBlock();
        countPosition = batch->GetPosition();
        batch->WriteInt(0);
    }
    ~PostedInfoBatch() {
        batch->EndBlock();
        // The end is remembered because writing the count moves the position back; without the
        // return to it, the buffer would stand just behind the count instead of behind the
        // records.
        const std::int32_t end = batch->GetPosition();
        batch->SetPosition(countPosition);
        batch->WriteInt(count);
        batch->SetPosition(end);
        // A posted batch is not deleted here any more; a batch without records is not posted and
        // has to be freed on the spot.
        if (count > 0)
            EngineMessageFilter::Get().Post(index, batch, wake == Wake::kYes);
        else
            delete batch;
    }
    // The destructor posts or deletes the raw buffer, so a copy would do that a second time with
    // the same pointer.
    PostedInfoBatch(const PostedInfoBatch&) = delete;
    PostedInfoBatch& operator=(const PostedInfoBatch&) = delete;
    void Add(const EngInfo& record) {
        record.Write(*batch);
        ++count;
    }

private:
    int index;
    Wake wake;
    DataBuffer* batch;
    std::int32_t countPosition = 0;
    std::int32_t count = 0;
};

struct UciLogoBox {
    const char* suffix;
    int width;
    int height;
};

// The file-name suffix and drawn size of each logo size (1 small, 2 large, 3 medium).
const UciLogoBox& UciLogoBoxOf(int size) {
    static const UciLogoBox boxes[3] = {
        {" Small", 100, 55}, {" Large", 180, 100}, {" Medium", 135, 75}};
    // The size must be 1 to 3, which both callers check first: size 3 reads boxes[2], " Medium" at
    // 135 x 75.
    return boxes[size - 1];
}

} // namespace

EngineLogo UCIEngine64::GetLogo(int size) {
    if (size < kLogoSmall || size > kLogoMedium)
        return EngineLogo();
    // The range check above also guards this index. Whatever the first call finds or draws is
    // kept, an empty logo included, so the disk is looked at once per size.
    std::optional<EngineLogo>& cached = logos[static_cast<std::size_t>(size - 1)];
    if (cached)
        return *cached;
    const std::filesystem::path enginePath(path.GetStr());
    // stem() drops folder and extension: a logo name "art/fox.bmp" gives "fox", and size 2 looks
    // beside the engine for "fox Large.bmp", then "fox.bmp".
    const std::filesystem::path baseName = engineFile.logoName.empty()
                                               ? enginePath.stem()
                                               : std::filesystem::path(engineFile.logoName).stem();
    const std::filesystem::path folder = enginePath.parent_path();
    std::filesystem::path file = folder / (baseName.string() + UciLogoBoxOf(size).suffix + ".bmp");
    // With an error code, a path that cannot be examined counts as no file instead of throwing.
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        file = folder / (baseName.string() + ".bmp");
    if (std::filesystem::is_regular_file(file, error))
        cached = EngineLogo::FromFile(file.string());
    else
        cached = DrawNameLogo(size);
    return *cached;
}

EngineLogo UCIEngine64::DrawNameLogo(int size) const {
    EngineLogoPainter* painter = GetEngineLogoPainter();
    if (painter == nullptr || size < kLogoSmall || size > kLogoMedium)
        return EngineLogo();
    const UciLogoBox& box = UciLogoBoxOf(size);
    return painter->DrawName(LogoNameText(description.name), box.width, box.height);
}

UCIEngine64::UCIEngine64(const SString& enginePath, const SString& engineFilePath,
                         const UCITimeouts& driverTimeouts)
    : Engine64(enginePath, engineFilePath), timeouts(driverTimeouts) {
    UCIEngineFile defaults;
    // The engine's own path stands in as executable, so a different value after reading means that
    // the engine file named another program.
    defaults.executable = enginePath.GetStr();
    engineFile = UCIDriver::ReadEngineIni(engineFilePath.GetStr(), defaults);
    // Without a loadable engine and without another executable to try, no driver is made and the
    // state of the base class stands. An engine file that names another program gets its attempt
    // even then.
    if (state != kEngineLoaded && engineFile.executable == defaults.executable)
        return;
    state = kEngineLoaded;
    CreateDriver();
}

void UCIEngine64::CreateDriver() {
    driver = std::make_unique<UCIDriver>(engineFile.executable, engineFile.parameters,
                                         RecordEvents(), engineFile.belowNormal);
    // Time-outs and engine file must be in place before Load, which starts the program and runs
    // the handshake.
    driver->timeouts = timeouts;
    driver->SetEngineFile(engineFile);
    state = driver->Load();
    if (state == kEngineLoaded) {
        // The worker thread reads the options of this description in SendCommand, hence the lock.
        // After a failed load the earlier description stays.
        std::lock_guard<std::mutex> hold(optionsLock);
        description.Assign(driver->Description());
    }
}

UCIEngine64::~UCIEngine64() {
    // Quit still needs the driver, so it runs before the releases. The worker goes before the
    // driver because it refers to this object and sends its commands there.
    if (worker || driver)
        Quit();
    worker.reset();
    driver.reset();
    // A companion runs from a description written for it alone.
    if (IsCompanion()) {
        // The error code is ignored: a description that cannot be removed must not throw out of a
        // destructor.
        std::error_code ec;
        std::filesystem::remove(iniPath.GetStr(), ec);
    }
}

void UCIEngine64::Quit() {
    Reset();
    StopWorker();
    // An engine that let the stop grace pass without ending its search is not waited for
    // again: the driver sends "quit" at once and ends the program if it does not go.
    if (driver && IsSearching())
        driver->timeouts.searchEnd = 0;
    // The flag keeps a second call, such as the destructor's after an explicit Quit, from telling
    // the driver to quit again.
    if (!quitAcknowledged && driver)
        state = driver->Quit();
    quitAcknowledged = true;
}

void UCIEngine64::Start(std::int32_t sizeKB, std::int32_t mode) {
    // Kept as members because RecoverAfterException passes the same values to the new driver.
    hashKB = sizeKB;
    hashMode = mode;
    {
        std::lock_guard<std::mutex> hold(optionsLock);
        startup.eng.hashKB = sizeKB;
        startup.eng.hashMode = mode;
    }
    BindStateSinks();
    // A program that failed to load keeps its failure state and gets no Init. The worker is made
    // in that case too, and a repeated Start keeps the existing one.
    if (!driver)
        state = kDriverNone;
    else if (state == kEngineLoaded)
        state = driver->Init(sizeKB, engineFile.tablebasesDisabled ? InitTB() : startup.tb);
    if (!worker)
        worker = std::make_unique<EngineWorker>(*this);
}

void UCIEngine64::RecoverAfterException() {
    // Held for the whole restart, so a command from the worker waits until the new driver is set
    // up. An engine that had not reported ready is left as it is, which keeps one that fails
    // during start-up from being restarted over and over.
    std::lock_guard<std::mutex> hold(driverLock);
    if (!driver || !driver->HasReportedReady())
        return;
    // Released first, since CreateDriver would otherwise construct the new driver while the old
    // one still exists.
    driver.reset();
    state = kEngineLoaded;
    CreateDriver();
    // The stored settings themselves are emptied, so a later Start goes without tablebases too
    // unless they are set again.
    startup.tb = InitTB();
    if (state == kEngineLoaded)
        state = driver->Init(hashKB, startup.tb);
}

void UCIEngine64::PairAsCompanion(int processId) {
    // State 2 has a consequence at the end: the destructor deletes the file at iniPath. Process id
    // 0 undoes the pairing and with it the deletion.
    partnerProcessId = processId;
    partnerState = processId ? 2 : 0;
}

void UCIEngine64::PairAsMain(int processId) {
    partnerProcessId = processId;
    partnerState = processId ? 1 : 0;
}

// --- commands (worker thread) ---

bool UCIEngine64::HandOverRecord(const DataBuffer& record) {
    std::lock_guard<std::mutex> hold(driverLock);
    if (!IsLoaded() || !driver)
        return false;
    searchPending = true;
    EngineAnalyse request;
    // Reading moves the position of a buffer, and the record is const, so a rewound copy is read.
    DataBuffer copy(record);
    copy.Rewind();
    request.Read(copy);
    driver->Analyse(request);
    TakeDriverStatus();
    return true;
}

void UCIEngine64::SendCommand(std::int32_t code) {
    // Held until the status is stored, so the driver cannot be replaced between the command and
    // the reading of its result.
    std::lock_guard<std::mutex> hold(driverLock);
    if (!driver) {
        TakeDriverStatus();
        return;
    }
    switch (code) {
    case kCmdStop:
        driver->Stop();
        break;
    case kCmdPonderHit:
        driver->PonderHit();
        break;
    case kCmdClearHash:
        driver->ClearHash();
        break;
    case kCmdExcludeBest:
        driver->ExcludeBestMove();
        break;
    case kCmdRandomizerOff:
        driver->RandomizerOff();
        break;
    case kCmdEloOff:
        driver->StrengthOff();
        break;
    case kCmdParams: {
        // The options are copied under optionsLock, which is released before the driver is called.
        // Buttons are reset once copied, so that one press is sent once.
        EngineParams record;
        {
            std::lock_guard<std::mutex> hold(optionsLock);
            record.settings.CopyFrom(description.options);
            description.options.ResetButtons();
        }
        driver->ApplyParams(record.settings);
        break;
    }
    default: // start: nothing to send
        break;
    }
    TakeDriverStatus();
}

void UCIEngine64::SendResize(std::int32_t sizeKB, std::int32_t mode) {
    {
        std::lock_guard<std::mutex> hold(optionsLock);
        startup.eng.flags |= InitEng::kFlagResize;
        startup.eng.hashKB = sizeKB;
        startup.eng.hashMode = mode;
    }
    hashKB = sizeKB;
    hashMode = mode;
    // Taken after optionsLock has been released: holding both in this order would be the reverse
    // of SendCommand and could deadlock with it.
    std::lock_guard<std::mutex> hold(driverLock);
    if (driver)
        driver->SetHash(sizeKB);
    // A UCI engine resizes on the option line: the resize is reported done at once.
    PostStateRecord(kInfoResize);
    TakeDriverStatus();
}

// UCI has no command for a game result, so just the driver's status is passed on.
void UCIEngine64::SendGameResult(std::int32_t) {
    std::lock_guard<std::mutex> hold(driverLock);
    TakeDriverStatus();
}

void UCIEngine64::SendRandomizer(const RandomizerSettings& settings) {
    std::lock_guard<std::mutex> hold(driverLock);
    if (driver)
        driver->RandomizerOn(settings);
    TakeDriverStatus();
}

void UCIEngine64::SendStrength(std::int32_t elo) {
    std::lock_guard<std::mutex> hold(driverLock);
    if (driver)
        driver->LimitStrength(elo);
    TakeDriverStatus();
}

// --- the driver's output as info records ---

UCIEvents UCIEngine64::RecordEvents() {
    UCIEvents events;
    // The handlers hold a plain pointer to this object. The driver that calls them is released in
    // the destructor, while the reader they post to still exists.
    events.onRecord = [this](const EngInfo& record) {
        PostedInfoBatch batch(reader.CallbackIndex(), PostedInfoBatch::Wake::kNo);
        batch.Add(record);
    };
    events.onSearchStarted = [this] { PostStateRecord(kInfoStartSearch); };
    events.onSearchFinished = [this] { PostStateRecord(kInfoFinishSearch); };
    events.onReady = [this] { PostStateRecord(kInfoInit); };
    events.onError = [this](int code, int detail) {
        EngErrorInfo error;
        error.code = code;
        error.detail = detail;
        PostedInfoBatch batch(reader.CallbackIndex());
        batch.Add(error);
    };
    return events;
}

void UCIEngine64::PostStateRecord(std::int32_t kind) {
    // Nobody waits for a search to start.
    PostedInfoBatch batch(reader.CallbackIndex(), kind == kInfoStartSearch
                                                      ? PostedInfoBatch::Wake::kNo
                                                      : PostedInfoBatch::Wake::kYes);
    switch (kind) {
    case kInfoInit:
        batch.Add(EngInitInfo());
        break;
    case kInfoResize:
        batch.Add(EngResizeInfo());
        break;
    case kInfoStartSearch:
        batch.Add(EngStartSearchInfo());
        break;
    case kInfoFinishSearch:
        batch.Add(EngFinishSearchInfo());
        break;
    // For another kind the batch stays empty, and its destructor drops it.
    default:
        break;
    }
}

} // namespace ChessEngineUCI
