/*
 * Runs an engine on a thread of its own, steering it with posted command codes and turning its
 * reply records into cached values and callbacks. The constructor settles the hash size, takes a
 * slot and an engine number and fills the slot record; Start then hands that record to the runner.
 * Until a thread reply has set threadId, Post sends nothing. Queries answer from cached fields and
 * post a request while a field is empty, so the real value shows only in a later call, after
 * TakeReply has stored it. Search requests travel through a record shared with the engine thread
 * and guarded by a lock word, and only its id is posted.
 */
#include "app/engines/engine32.h"

#include "app/core/data/byteorder.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/system/systeminfo.h"
#include "app/engines/engineabi.h"
#include "app/engines/engineslottable.h"
#include "app/engines/loadedenginemanager.h"
#include "app/engines/ranklet32.h"
#include "app/engines/runneroptions.h"
#include "app/engines/runnerreplylayout.h"
#include "framework/base/config.h"
#include "platform/system/messagequeue.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

using byteorder::GetLE32;
using byteorder::PutLE32;
using namespace RunnerReplyLayout;

namespace {

// Offsets into the reply records.
// Offsets into the shared search record.
// The smallest engine callback record: size, engine number, request.
constexpr std::uint32_t kMinCallbackRecord = 12;
// The low bits a reported hash size loses.
constexpr std::uint32_t kHashGrain = 1023;
// The product name that stands in for a name logo's empty lead word.
constexpr const char* kProductName = "Ardenix";

// Engine families that told no country, recognised by a word of their name.
struct CountryRow {
    // Matched as a substring with case kept: "Crafty 23" finds its row, "crafty 23" does not.
    const char* word;
    const char* country;
};
// Searched from the top, and the first row whose word occurs in the name wins.
constexpr std::array<CountryRow, 7> kCountryTable{{
    {"Crafty", "USA"},
    {"Stockfish", "NOR"},
    {"Fruit", "FRA"},
    {"Glaurung", "NOR"},
    {"Toga", "GER"},
    {"Phalanx", "CZE"},
    {"GNU Chess", "USA"},
}};

// Reads without a length check, so callers first prove with ReplyHolds that offset + 4 bytes are
// there.
std::uint32_t ReplyWord(std::span<const std::uint8_t> record, std::size_t offset) {
    return GetLE32(record.data() + offset);
}

// The count is the end of the last field wanted, so a word at offset 36 needs 40 bytes.
bool ReplyHolds(std::span<const std::uint8_t> record, std::size_t bytes) {
    return record.size() >= bytes;
}

// The zero-terminated text at the offset, within the record.
SString ReplyTextAt(std::span<const std::uint8_t> record, std::size_t offset) {
    // Besides answering empty text, this keeps the subtraction below from wrapping round when the
    // offset lies past the end.
    if (record.size() <= offset)
        return SString();
    const char* text = reinterpret_cast<const char*>(record.data() + offset);
    // strnlen stops at the end of the record, so text that lacks its terminating zero is cut there
    // instead of being read beyond it.
    return SString(std::string(text, strnlen(text, record.size() - offset)).c_str());
}

std::uint32_t SlotCallbackId() {
    // Registered once, on the first call. All slots carry the same id; the engine number in a
    // callback record tells the engines apart.
    static const std::uint32_t id =
        ArdenixEngineHandleRegister(reinterpret_cast<void*>(&ArdenixEngineSlotCallback));
    return id;
}

// The lead word of a name logo: the name's characters up to its first digit or blank.
SString LogoLeadWord(const SString& name) {
    const std::string text(name.GetStr());
    // "Stockfish 12" gives "Stockfish", while a name that starts with a digit gives an empty word,
    // for which GetLogo puts in the product name.
    const auto end = std::find_if(text.begin(), text.end(),
                                  [](unsigned char c) { return std::isdigit(c) != 0 || c == ' '; });
    return SString(std::string(text.begin(), end).c_str());
}

SString EngineFileStem(const SString& path) {
    return SString(std::filesystem::path(path.GetStr()).stem().string().c_str());
}

// Serves comparisons that ignore case. The characters pass through unsigned char because
// std::tolower is undefined for negative values.
std::string LoweredEngineText(const SString& text) {
    std::string lowered(text.GetStr());
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lowered;
}

} // namespace

// The checks run in order and the first failure ends construction with its code in state. Members
// set further down then keep their initial values, such as slotIndex -1 and engineId 0, so callers
// look at state before they use the engine.
Engine32::Engine32(plat::HWND owner, const SString& enginePath, const SString& descriptionPath,
                   std::int32_t requestedHashKB, std::int32_t mode)
    : Engine(enginePath, descriptionPath, requestedHashKB, mode), ownerWindow(owner),
      pendingHashKB(static_cast<std::uint32_t>(std::max(requestedHashKB, 0))) {
    if (state != kEngineLoaded)
        return;
    // A path the slot cannot hold whole is refused rather than cut to another file's name.
    if (path.Len() > EngineSlot::kMaxPathChars) {
        state = kEngineFileMissing;
        return;
    }
    // The limit never falls below 1024 KB: a default of 0 MB gives 1024, one of 64 MB gives 65536.
    const std::int32_t maxKB =
        std::max<std::int32_t>(static_cast<std::int32_t>(GetDefaultHashSizeMB(false)) * 1024, 1024);
    // A positive mode takes the limit whatever was asked for; mode 0 only cuts a larger request.
    // With a limit of 65536, a request for 100000 KB in mode 0 becomes 65536 and one for 32768 is
    // left alone.
    if (hashMode > 0 || (hashMode == 0 && requestedHashKB > maxKB)) {
        hashKB = maxKB;
        pendingHashKB = static_cast<std::uint32_t>(maxKB);
        hashMode = 0;
    }
    slotIndex = EngineSlotTable::Get().Acquire();
    if (slotIndex < 0) {
        state = kEngineNoSlot;
        return;
    }
    // Open answers in the same codes as state, so a failure is passed on unchanged.
    const std::int32_t opened = idCounter.Open();
    if (opened != kEngineLoaded) {
        state = opened;
        return;
    }
    // The number is drawn only once the counter is open, and before FillSlot, which writes it into
    // the slot record.
    engineId = idCounter.Next();
    FillSlot();
}

Engine32::~Engine32() {
    // Quit comes first because its command still needs the thread and engine number; the slot and
    // the counter are given up after it.
    Quit();
    EngineSlotTable::Get().DropUse(slotIndex);
    idCounter.Close();
    GetRanklet32().Func11(options);
}

void Engine32::FillSlot() {
    EngineSlot::Fields fields;
    fields.engineId = static_cast<std::uint32_t>(engineId);
    // The slot field is a 32-bit word, so only the low half of a wider window handle is kept.
    fields.ownerWindow =
        static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(ownerWindow) & 0xFFFFFFFFu);
    // The thread that constructs the engine is recorded as the user-interface thread, so
    // construction has to happen there.
    fields.uiThread = plat::GetCurrentThreadId();
    // Done while the slot is being filled, hence before Start can hand the slot to the runner.
    GetRanklet32().OpenReplyWindow();
    fields.hashKB = static_cast<std::uint32_t>(hashKB);
    fields.callbackId = SlotCallbackId();
    fields.path = path.GetStr();
    // Only engines with a .uci description file have a start parameter and a priority read from
    // its ENGINE group. "Below Normal" and "belownormal" both set the flag, since the text is
    // lowered and searched for "below".
    if (IsUci()) {
        Config description(iniPath);
        description.SetGroup("ENGINE");
        fields.parameter = description.ReadKey("Parameter").GetStr();
        if (LoweredEngineText(description.ReadKey("Priority")).find("below") != std::string::npos)
            fields.startFlags |= EngineSlot::kBelowNormalPriority;
    }
    EngineSlot::Write(EngineSlotTable::Get().Record(slotIndex), fields);
}

const std::uint8_t* Engine32::SlotRecord() const {
    return EngineSlotTable::Get().Record(slotIndex);
}

void Engine32::Start() {
    std::uint8_t* slot = EngineSlotTable::Get().Record(slotIndex);
    // An engine that failed to construct is passed over silently; state holds the reason.
    if (!slot || state != kEngineLoaded)
        return;
    EngineSlotTable::Get().AddUse(slotIndex);
    if (IsUci())
        GetRanklet32().Func5(slot);
    else
        GetRanklet32().Func4(slot);
}

void Engine32::Post(int code, std::uintptr_t second) const {
    // The runner translates the command code into the message number that is posted; 0 means it
    // has none for this code.
    const std::uint32_t message = GetRanklet32().Func2(code);
    if (threadId == 0 || message == 0)
        return;
    // The engine number travels as the first parameter. Posting does not wait and its result is
    // not looked at, so an answer can only come later through TakeReply.
    plat::PostThreadMessage(threadId, message, static_cast<std::uint32_t>(engineId),
                            static_cast<plat::LPARAM>(second));
    std::this_thread::yield();
}

std::uint32_t Engine32::GetInfoFlags() const {
    // 0 stands for "not told yet". The flags are still 0 when this call returns, so the feature
    // queries built on it answer no until the status reply is taken, and each call until then
    // posts again.
    if (infoFlags == 0)
        Post(268);
    return infoFlags;
}

bool Engine32::SupportsFeature(int kind) const {
    // Without the variant flag the engine is taken to play classical chess only, and the variant
    // word is not looked at.
    if ((GetInfoFlags() & kInfoVariantWord) == 0)
        return kind == kVariantClassical;
    // The range check also keeps the shift below within the width of the word.
    if (kind < 0 || kind > kVariantTwinChess)
        return false;
    // The high half holds one bit per kind: a high word of 5 means kinds 0 and 2 are supported.
    return ((variantWord >> 32) >> kind & 1u) != 0;
}

void Engine32::EnableChess960() {
    // The flag has to go in with the bit, as SupportsFeature ignores the variant word without it.
    // A status reply taken later replaces the flags again.
    SetInfoFlags(GetInfoFlags() | kInfoVariantWord);
    SetVariantWord(static_cast<std::uint32_t>(variantWord),
                   static_cast<std::uint32_t>(variantWord >> 32) | (1u << kVariantChess960));
}

bool Engine32::AcceptsNullMoves() const {
    return (GetInfoFlags() & kInfoNullMoves) != 0;
}

bool Engine32::SupportsNextBest() const {
    return (GetInfoFlags() & kInfoNextBest) != 0;
}

bool Engine32::HandlesTablebases() const {
    return (GetInfoFlags() & kInfoTablebases) != 0;
}

bool Engine32::IsUci() const {
    // The kind is told by the extension of the description file alone, in any case: "Engine.UCI"
    // counts, an engine without a description does not.
    return iniPath.Len() > 0 &&
           LoweredEngineText(SString(
               std::filesystem::path(iniPath.GetStr()).extension().string().c_str())) == ".uci";
}

SString Engine32::GetName() const {
    // Name and short name share one request, because SetNames fills both from the same reply.
    if (name.Len() == 0)
        Post(263);
    return name;
}

SString Engine32::GetShortName() const {
    if (shortName.Len() == 0)
        Post(263);
    return shortName;
}

SString Engine32::GetAuthor() const {
    if (author.Len() == 0)
        Post(264);
    return author;
}

SString Engine32::GetInfoText() const {
    if (infoText.Len() == 0)
        Post(277);
    return infoText;
}

SString Engine32::GetCountry() const {
    if (country.Len() > 0)
        return country;
    // The table below only bridges the time until the engine answers: its result is not stored, so
    // a country reply still takes over. It searches the stored name and does not ask for a missing
    // one.
    Post(290);
    const std::string engineName(name.GetStr());
    for (const CountryRow& row : kCountryTable)
        if (engineName.find(row.word) != std::string::npos)
            return SString(row.country);
    return SString();
}

int Engine32::GetElo() const {
    // Any negative value counts as unknown. Only the low 16 bits of the stored word are answered:
    // 0x00010A28 gives 2600.
    if (elo >= 0)
        return static_cast<std::int16_t>(elo);
    Post(268);
    return kDefaultElo;
}

EngineLogo Engine32::GetLogo(int size) {
    // Every size but the small one shares the large logo's cache and handle.
    EngineLogo& cached = size == kLogoSmall ? smallLogo : largeLogo;
    // A logo drawn from the name is cached as well, so a handle that arrives afterwards no longer
    // changes the answer.
    if (!cached.IsEmpty())
        return cached;
    const std::uint32_t handle = size == kLogoSmall ? smallLogoHandle : largeLogoHandle;
    if (SystemInfo::GetColorDepth() > 8 && handle != 0)
        cached = EngineLogo::FromResource(
            static_cast<const std::uint8_t*>(ArdenixEngineHandleLookup(handle)));
    // Reached with an empty logo when the screen has 8 bits of colour or fewer, when no handle was
    // reported, or when the resource gave none. Without a painter the logo stays empty and the
    // next call tries again.
    if (cached.IsEmpty()) {
        SString word = LogoLeadWord(name);
        if (word.Len() == 0)
            word = kProductName;
        const bool large = size == kLogoLarge;
        if (EngineLogoPainter* painter = GetEngineLogoPainter())
            cached = painter->DrawName(word, large ? 176 : 100, large ? 80 : 45);
    }
    return cached;
}

void Engine32::Quit() {
    // Reset comes before the command, so by the time the engine hears of it CallEngineCallback
    // answers 0 and SendSearch drops requests. It leaves threadId alone, which Post still needs.
    Reset();
    Post(257);
}

void Engine32::Abort() {
    // Abort and Stop send the same command to this kind of engine.
    Post(258);
}

void Engine32::Stop() {
    Post(258);
}

void Engine32::ExcludeBestMove() {
    Post(262);
}

void Engine32::PonderHit() {
    Post(265);
}

void Engine32::ClearHash() {
    Post(270);
}

void Engine32::SetGameResult(int result) {
    // Only the low two bits are sent, so 5 arrives as 1.
    Post(276, static_cast<std::uintptr_t>(result & 3));
}

void Engine32::ResizeHash(int sizeKB, int mode) {
    // Compared with the size last confirmed: hashKB changes when the hash reply is taken, not when
    // the command is sent.
    if (sizeKB == hashKB && mode == hashMode)
        return;
    pendingHashKB = static_cast<std::uint32_t>(std::max(sizeKB, 0));
    // busy is raised only if the command can really go out; otherwise no reply would clear it and
    // WaitWhileBusy would run to its time limit.
    if (threadId != 0 && GetRanklet32().Func2(302) != 0) {
        busy = true;
        Post(302, pendingHashKB);
    }
}

bool Engine32::WaitWhileBusy(int ms) {
    // The reply that clears busy is handled on this same thread, so the wait has to keep messages
    // flowing; a plain sleep would hold back the very reply it waits for.
    return WaitPumping([this] { return !busy; }, ms);
}

bool Engine32::WaitUntilReady(int ms) {
    return WaitPumping([this] { return ready; }, ms);
}

void Engine32::ApplyOptions() {
    if (!options)
        return;
    // The message carries just the id of the options record, so the runner is given the changed
    // contents before the post.
    GetRanklet32().Func14(*options);
    Post(291, options->id);
}

// Answers a pointer into options->entries; it must not be kept across SetOptions or StoreOptions,
// which hand the record to the runner to be replaced.
RunnerOption* Engine32::ThreadOption() const {
    if (!options)
        return nullptr;
    for (RunnerOption& option : options->entries)
        if (option.type == RunnerOptions::kTypeNumber &&
            IsThreadOption(SString(option.name.c_str())))
            return &option;
    return nullptr;
}

namespace {

int ThreadsWithinProcessors(int value) {
    // hardware_concurrency may answer 0 when the count is unknown, hence the lower bound. With 8
    // processors, 16 becomes 8, 4 stays 4 and 0 becomes 1.
    const int processors = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    if (processors < value)
        return processors;
    return value <= 0 ? 1 : value;
}

} // namespace

int Engine32::GetMaxThreads() const {
    const RunnerOption* option = ThreadOption();
    return option ? ThreadsWithinProcessors(option->maximum) : 1;
}

int Engine32::GetThreads() const {
    const RunnerOption* option = ThreadOption();
    return option ? ThreadsWithinProcessors(option->value) : 1;
}

void Engine32::SetThreads(int count) {
    RunnerOption* option = ThreadOption();
    if (!option)
        return;
    // Stored as given; the limit is applied on reading, so on 8 processors a count of 16 is sent
    // to the engine but GetThreads answers 8.
    option->value = count;
    GetRanklet32().Func14(*options);
    Post(291, options->id);
}

void Engine32::Init() {
    Engine::Init();
    engineCallback.InterlockedClear();
}

void Engine32::Reset() {
    Engine::Reset();
    // Without the shared record SendSearch drops requests until the next status reply names one.
    searchRecord = nullptr;
    searchRecordId = 0;
    engineCallback.InterlockedClear();
}

void Engine32::SetNames(const SString& text) {
    name = text;
    shortName = text;
}

void Engine32::SetInfoFlags(std::uint32_t flags) {
    // 5 is stored as 0x15 and 0x20 stays as it is. 0 stays 0 too, so that GetInfoFlags goes on
    // asking.
    infoFlags = flags >= 1 && flags <= 15 ? flags | kInfoKnownBit : flags;
}

void Engine32::SetVariantWord(std::uint32_t low, std::uint32_t high) {
    // The high word is widened before the shift, which would otherwise push its bits out of a
    // 32-bit value.
    variantWord = static_cast<std::uint64_t>(high) << 32 | low;
}

void Engine32::SetLogoHandle(int size, std::uint32_t handle) {
    if (size == kLogoSmall)
        smallLogoHandle = handle;
    else if (size == kLogoLarge)
        largeLogoHandle = handle;
}

void Engine32::SendSearch(std::span<const std::uint8_t> request) {
    if (threadId == 0 || request.size() < kSearchRecordBytes || GetRanklet32().Func2(259) == 0)
        return;
    // The record goes with its engine thread: look it up again rather than trust the pointer.
    std::uint8_t* shared = GetRanklet32().FindSearchRecord(searchRecordId);
    // The id must still lead to the very record the last status reply named; after a Reset
    // searchRecord is null and no record matches.
    if (!shared || shared != searchRecord)
        return;
    std::atomic_ref<std::uint32_t> lock(*reinterpret_cast<std::uint32_t*>(shared + kSearchLock));
    // exchange answers the former value: 0 means the lock was free and is now held here, 1 that
    // the other side has it.
    while (lock.exchange(1) != 0)
        std::this_thread::yield();
    // Some engines report that the record must be copied by the runner; for the others a plain
    // copy does.
    if ((infoFlags & kInfoCopyThroughRunner) != 0)
        GetRanklet32().Func21(shared, request.first(kSearchRecordBytes));
    else
        std::memcpy(shared, request.data(), kSearchRecordBytes);
    // The copy carries the taken lock word, as the request did while it was copied.
    PutLE32(shared + kSearchEngineId, static_cast<std::uint32_t>(engineId));
    lock.store(1);
    // Released only after the engine number has replaced the one copied from the request, and
    // before the post, so the engine finds a complete, unlocked record when the message arrives.
    lock.exchange(0);
    Post(259, searchRecordId);
}

void Engine32::SetOptions(const RunnerOptions& record) {
    GetRanklet32().Func12(options, record);
    if (options) {
        GetRanklet32().Func14(*options);
        Post(291, options->id);
    }
}

// Used for options that came from the engine itself, which need no sending back.
void Engine32::StoreOptions(const RunnerOptions& record) {
    GetRanklet32().Func12(options, record);
}

void Engine32::SetThreadId(std::span<const std::uint8_t> reply) {
    // A reply too short to hold the word sets 0, and from then on Post sends nothing.
    threadId = ReplyHolds(reply, kThreadId + 4) ? ReplyWord(reply, kThreadId) : 0;
}

long Engine32::CallEngineCallback(void* request) {
    return engineCallback.IsSet() ? engineCallback.Call(request) : 0;
}

void Engine32::TakeStatus(std::span<const std::uint8_t> record) {
    if (!ReplyHolds(record, kStatusHash + 4))
        return;
    searchRecordId = ReplyWord(record, kStatusSearchRecord);
    // The pointer is kept beside the id so that SendSearch can tell whether the id still leads to
    // the same record.
    searchRecord = GetRanklet32().FindSearchRecord(searchRecordId);
    const std::uint32_t flags = ReplyWord(record, kStatusFlags);
    SetInfoFlags(flags);
    SetElo(static_cast<std::int32_t>(ReplyWord(record, kStatusElo)));
    // The reported size is rounded down to a multiple of 1024 KB: 66000 becomes 65536.
    hashKB = static_cast<std::int32_t>(ReplyWord(record, kStatusHash) & ~kHashGrain);
    hashMode = 0;
    // The variant words are optional at the end of the record; when they are absent the earlier
    // ones stay.
    if ((flags & kStatusCarriesVariants) != 0 && ReplyHolds(record, kStatusVariantHigh + 4))
        SetVariantWord(ReplyWord(record, kStatusVariantLow), ReplyWord(record, kStatusVariantHigh));
}

void Engine32::TakeMessage(std::span<const std::uint8_t> record) {
    SString text = GetName();
    // Until the name is known the file name without its extension introduces the text, as in
    // "fruit: ...". The GetName call above has then already asked for the name.
    if (text.Len() == 0)
        text = EngineFileStem(path);
    text += ": ";
    text += ReplyTextAt(record, kText);
    if (ChessEngine64::EngineTextListener* const listener = onMessage)
        listener->EngineText(text);
}

void Engine32::TakeException(std::span<const std::uint8_t> record) {
    // The error callback runs before the message is shown, and gets null because there is no error
    // record to pass.
    onError.Call(nullptr);
    SString text = GetName();
    text += " caused an exception (";
    text += SString(std::to_string(ReplyWord(record, kExceptionNumber)).c_str());
    text += ").";
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowError(text);
}

void Engine32::TakeOlderRecord(int code, std::span<const std::uint8_t> record, Link& callback) {
    // Both tables are indexed by code - 329 and must keep the same order: 331 takes entry 2, the
    // current move. The entry for 330 has no converter, as that record is passed on unchanged.
    static constexpr std::array<std::size_t, 6> kNewerBytes{
        Ranklet32::kSearchStateBytes, 0,
        Ranklet32::kCurrentMoveBytes, Ranklet32::kDepthBytes,
        Ranklet32::kNodeCountBytes,   Ranklet32::kSearchValueBytes};
    using Converter = bool (*)(std::span<std::uint8_t>, std::span<const std::uint8_t>);
    static constexpr std::array<Converter, 6> kConverters{&Ranklet32::Func22, nullptr,
                                                          &Ranklet32::Func23, &Ranklet32::Func24,
                                                          &Ranklet32::Func25, &Ranklet32::Func26};
    if (!callback.IsSet())
        return;
    // Holds only for codes 329 to 334; any other would index outside the tables.
    const auto index = static_cast<std::size_t>(code - 329);
    RunnerReply reply;
    if (!kConverters[index]) {
        reply.recordData.assign(record.begin(), record.end());
    } else {
        reply.recordData.assign(kNewerBytes[index], 0);
        // The converter fills a zeroed buffer of the newer size; a record it refuses never reaches
        // the callback.
        if (!kConverters[index](reply.recordData, record))
            return;
    }
    callback.Call(&reply);
}

void Engine32::TakeReply(int code, std::span<const std::uint8_t> record) {
    // The record must hold its two leading words, and the size it states must equal the bytes
    // received, before anything else in it is read.
    if (!ReplyHolds(record, 8) || ReplyWord(record, 0) != record.size())
        return;
    RunnerReply reply;
    const auto pass = [&reply, record](Link& callback) {
        // The callback gets a copy that lives only until TakeReply returns, so it must take out
        // what it wants to keep.
        reply.recordData.assign(record.begin(), record.end());
        callback.Call(&reply);
    };
    switch (code) {
    case 304:
        SetThreadId(record);
        break;
    case 311:
        SetNames(ReplyTextAt(record, kText));
        break;
    case 312:
        SetAuthor(ReplyTextAt(record, kText));
        break;
    case 316:
        TakeStatus(record);
        break;
    case 317: {
        if (!ReplyHolds(record, kLogoHandles))
            break;
        const std::uint32_t count = ReplyWord(record, kLogoCount);
        // The count is one more than the number of handles: 3 means handles for sizes 1 and 2, or
        // 8 bytes past kLogoHandles. A count of 0 is refused first, as count - 1 would wrap round.
        if (count == 0 || !ReplyHolds(record, kLogoHandles + 4 * std::size_t{count - 1}))
            break;
        for (std::uint32_t j = 1; j < count; ++j)
            SetLogoHandle(static_cast<int>(j),
                          ReplyWord(record, kLogoHandles + 4 * std::size_t{j - 1}));
        break;
    }
    case 325:
        SetInfoText(ReplyTextAt(record, kText));
        break;
    case 338:
        SetCountry(ReplyTextAt(record, kText));
        break;
    case 339:
        // A record that cannot be read leaves the former options in place.
        if (const std::optional<RunnerOptions> taken = RunnerOptions::FromFlat(record))
            StoreOptions(*taken);
        break;
    // Codes 329 to 334 are the older layouts of 340 to 345. The two ranges do not run in parallel:
    // depth is 332 but 344, node count 333 but 343.
    case 329:
        TakeOlderRecord(code, record, onSearchState);
        break;
    case 330:
        TakeOlderRecord(code, record, onSearchStarted);
        break;
    case 331:
        TakeOlderRecord(code, record, onCurrentMove);
        break;
    case 332:
        TakeOlderRecord(code, record, onDepth);
        break;
    case 333:
        TakeOlderRecord(code, record, onNodeCount);
        break;
    case 334:
        TakeOlderRecord(code, record, onSearchValue);
        break;
    case 340:
        pass(onSearchState);
        break;
    case 341:
        pass(onSearchStarted);
        break;
    case 342:
        pass(onCurrentMove);
        break;
    case 343:
        pass(onNodeCount);
        break;
    case 344:
        pass(onDepth);
        break;
    case 345:
        pass(onSearchValue);
        break;
    case 347:
        pass(onSearchFinished);
        break;
    case 336:
        TakeMessage(record);
        break;
    case 337:
        if (ChessEngine64::EngineTextListener* const listener = onMessage)
            listener->EngineTextCleared();
        break;
    case 348:
        if (!ReplyHolds(record, kReadyError + 4))
            break;
        if (const std::uint32_t error = ReplyWord(record, kReadyError); error != 0) {
            errorCode = static_cast<std::int32_t>(error);
            state = kEngineLoadFailed;
        }
        // Set after a failed start too, so that WaitUntilReady ends at once; the caller learns of
        // the failure from state.
        ready = true;
        break;
    case 349:
        if (ReplyHolds(record, kExceptionNumber + 4))
            TakeException(record);
        break;
    case 350:
        if (!ReplyHolds(record, kHashReplyKB + 4))
            break;
        busy = false;
        hashKB = static_cast<std::int32_t>(ReplyWord(record, kHashReplyKB) & ~kHashGrain);
        hashMode = 0;
        break;
    default:
        break;
    }
}

extern "C" long ArdenixEngineSlotCallback(std::uint8_t* record) {
    if (!record || GetLE32(record) < kMinCallbackRecord)
        return 0;
    // The engine is looked up by number for each call, so a record for an engine no longer held is
    // answered with 0.
    LoadedEngineManager* manager = GetLoadedEngineManager();
    Engine32* engine =
        manager ? manager->FindEngineById(static_cast<std::int32_t>(GetLE32(record + 4))) : nullptr;
    return engine ? engine->CallEngineCallback(record) : 0;
}
