/*
 * Loads the players of the tree into memory on a worker thread and builds a name order over them.
 * The cache's constructor allocates the entries and triggers the initializer, which indexes the
 * ratings, reads the whole tree file into one block, walks it, adds an entry per record and has
 * the cache sort. The event ready_ then tells the waiting thread that the worker is done, whether
 * or not it succeeded. The flags stop_ and abort_ end the work early, and the cache must not go
 * before ready_ is set.
 */
#include "app/db/playerbase/playerbasecache.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/log/programlog.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/playerbase/elohistoryfile.h"
#include "platform/system/file.h"

#include <algorithm>
#include <exception>
#include <new>
#include <numeric>

namespace {
// The code of a report of memory running out.
constexpr std::int32_t kOutOfMemory = 1000;
// Messages of the waiting display: its caption and its text.
constexpr std::int32_t kMsgWaitCaption = 67;
constexpr std::int32_t kMsgLoadingPlayers = 2963;
// Level and weight of the log entries of the initializer.
constexpr std::int32_t kPlayerLogLevel = 1;
constexpr std::int32_t kPlayerLogWeight = 400;
// The byte that stands for an apostrophe as the second letter of a last name ("O´Kelly").
constexpr char kAcuteAccent = static_cast<char>(0xB4);

// Writes a line to the program log; this is how the worker thread reports, as it must not
// show message boxes.
void LogPlayerBase(const SString& text) {
    if (ProgramLog* log = ProgramLog::Global())
        log->AddEntry(text, kPlayerLogLevel, kPlayerLogWeight, 0, 0);
}

void LogPlayerBaseFailure(std::int32_t place, const std::exception* failure) {
    // A null pointer casts to null, so an exception of unknown type takes the second branch and is
    // logged with an empty text.
    if (dynamic_cast<const std::bad_alloc*>(failure) != nullptr)
        LogPlayerBase(FeedBackManager::RuntimeErrorText(kOutOfMemory, place));
    else
        LogPlayerBase(FeedBackManager::RuntimeErrorText(
            place, failure != nullptr ? SString(failure->what()) : SString()));
}

// Runs one step of the work; a failure is logged with the place and the work goes on.
template <typename Step> bool RunPlayerBaseStep(std::int32_t place, Step step) {
    try {
        step();
        return true;
    } catch (const std::exception& failure) {
        LogPlayerBaseFailure(place, &failure);
    } catch (...) {
        LogPlayerBaseFailure(place, nullptr);
    }
    return false;
}
} // namespace

PlayerBaseInitializer::PlayerBaseInitializer(PlayerBaseCache& cache, PlayerBaseTree* tree,
                                             EloHistoryFile* ratings)
    : cache_(cache), tree_(tree), ratings_(ratings) {}

PlayerBaseInitializer::~PlayerBaseInitializer() {
    RequestStop();
    StopWorker();
}

void PlayerBaseInitializer::Run() {
    RunPlayerBaseStep(kPlaceWork, [this] {
        if (tree_ == nullptr || ratings_ == nullptr) {
            LogPlayerBase(SString("PBO Init Tree or EloFile is NULL"));
            return;
        }
        if (stop_.load())
            return;
        const std::vector<std::uint16_t> ratings = LoadRatings();
        RunPlayerBaseStep(kPlaceBlock, [&] {
            std::vector<std::uint8_t> block;
            if (!ReadTree(block) || stop_.load())
                return;
            WalkTree(block, ratings);
            // A damaged tree is only logged by WalkTree, so the entries added up to the damage are
            // still sorted; only an abort skips this.
            if (!cache_.abort_.load())
                cache_.Sort();
        });
    });
    // Reached on every path, since the returns above leave only their lambda and the steps catch
    // what is thrown. Stop waits for this event without a time limit and would hang if it were not
    // set.
    cache_.ready_.Set();
}

std::vector<std::uint16_t> PlayerBaseInitializer::LoadRatings() {
    std::vector<std::uint16_t> ratings;
    if (ratings_->GetStatus() != 0) {
        LogPlayerBase(SString("Player encyclopedia: the rating file is not usable (") +
                      SString(int(ratings_->GetStatus())) + ")");
        return ratings;
    }
    const bool loaded = RunPlayerBaseStep(kPlaceRatings, [&] {
        ratings_->SetCache(true);
        ratings_->BuildIndex(ratings);
    });
    ratings_->SetCache(false);
    // A failure midway may leave a partly filled index. Emptying it gives every player the rating
    // 0 instead of ratings for some only, and keeps WalkTree from logging each number as out of
    // range.
    if (!loaded)
        ratings.clear();
    return ratings;
}

bool PlayerBaseInitializer::ReadTree(std::vector<std::uint8_t>& block) {
    plat::File file;
    if (!file.Open(tree_->GetPath().GetFull().GetStr(), false, plat::FileShare::Read,
                   plat::FileCreation::OpenExisting))
        return false;
    const std::int64_t size = file.Size();
    if (size <= 0 || std::uint64_t(size) >= kMaxTreeBytes)
        return false;
    if (!RunPlayerBaseStep(kPlaceAllocate, [&] { block.resize(std::size_t(size)); }))
        return false;
    // Reading in pieces lets a stop take effect between two of them. The last piece is cut to what
    // is left: a file of two and a half pieces takes two full reads and one half read.
    for (std::size_t at = 0; at < block.size(); at += kReadPiece) {
        if (stop_.load() || cache_.abort_.load())
            return false;
        const std::size_t length = std::min(kReadPiece, block.size() - at);
        if (file.ReadAt(block.data() + at, length, at) != std::int64_t(length)) {
            LogPlayerBase(FeedBackManager::RuntimeErrorText(kPlaceRead, SString("short read")));
            return false;
        }
    }
    return true;
}

void PlayerBaseInitializer::WalkTree(const std::vector<std::uint8_t>& block,
                                     const std::vector<std::uint16_t>& ratings) {
    const auto visit = [&](const PlayerRecord& record) {
        const std::int32_t number = record.ratingNumber;
        std::uint16_t rating = 0;
        // The sign is tested before the cast, which would turn a negative number into a huge
        // index. With 100 ratings, number 99 finds its rating, 100 gets 0 and a log line, and -1
        // gets 0 silently.
        if (number >= 0 && std::size_t(number) < ratings.size())
            rating = ratings[std::size_t(number)];
        else if (number != -1 && !ratings.empty())
            LogPlayerBase(SString(int(number)) + " " + record.GetFirstName() + " " +
                          record.GetLastName());
        RunPlayerBaseStep(kPlaceAddEntry,
                          [&] { cache_.AddEntry(record, rating, number, record.valueG); });
    };
    const std::int32_t result = PlayerBaseTree::WalkInMemory(
        block.data(), block.size(), tree_->GetLayout(), cache_.abort_, visit);
    if (result == PlayerBaseTree::kDamaged)
        LogPlayerBase(FeedBackManager::RuntimeErrorText(kPlaceWalk, SString("damaged tree")));
}

PlayerBaseCache::PlayerBaseCache(PlayerBaseTree* tree, EloHistoryFile* ratings) {
    ready_.Create(true, false);
    if (tree == nullptr || tree->GetStatus() != 0)
        LogPlayerBase(SString("PBCache, Tree == NULL"));
    else
        capacity_ = tree->GetLayout().nodeCount;
    try {
        entries_.resize(std::size_t(capacity_));
    } catch (const std::bad_alloc&) {
        LogPlayerBase(
            FeedBackManager::RuntimeErrorText(kOutOfMemory, PlayerBaseInitializer::kPlaceAllocate));
        // With no capacity AddEntry turns every record away, yet the worker still runs and sets
        // ready_, so waiting works as usual.
        capacity_ = 0;
    }
    initializer_ = std::make_unique<PlayerBaseInitializer>(
        *this, tree != nullptr && tree->GetStatus() == 0 ? tree : nullptr, ratings);
    // Comes last because the worker may start at once and uses the event, the entries and the
    // capacity set up above.
    initializer_->Trigger();
}

PlayerBaseCache::~PlayerBaseCache() {
    Stop();
}

bool PlayerBaseCache::AddEntry(const PlayerRecord& record, std::uint16_t rating,
                               std::int32_t ratingNumber, std::int32_t valueG) {
    if (count_ >= capacity_)
        return false;
    PlayerBaseEntry& entry = entries_[std::size_t(count_)];
    SString lastName = record.GetLastName();
    // Rewrites the accent as an ampersand, so "O´Kelly" is stored as "O&Kelly". The length test
    // makes index 1 valid, and the sort keys below are taken from the rewritten name.
    if (lastName.Len() > 1 && lastName.GetStr()[1] == kAcuteAccent)
        lastName = SString(lastName.GetStr(), 0, 1) + "&" + SString(lastName.GetStr() + 2);
    entry.lastName = lastName;
    entry.firstName = record.GetFirstName();
    entry.valueA = record.valueA;
    entry.valueB = record.valueB;
    entry.titles = std::uint16_t(record.titles);
    entry.valueC = record.valueC;
    entry.valueD = record.valueD;
    entry.valueE = std::uint8_t(record.valueE);
    entry.rating = rating;
    entry.ratingNumber = ratingNumber;
    entry.valueG = valueG;
    entry.ratingNumberAgain = record.ratingNumber;
    entry.valueI = record.valueI;
    entry.lastNameKey = entry.lastName;
    entry.firstNameKey = entry.firstName;
    // Raised only after all fields are set: if a copy above throws, the half-filled entry stays
    // uncounted and the next record overwrites it.
    ++count_;
    return true;
}

void PlayerBaseCache::Sort() {
    order_.resize(std::size_t(count_));
    std::iota(order_.begin(), order_.end(), 0);
    // Only the indexes move, not the entries: Petrosian, Karpov, Tal in entries_ give the order 1,
    // 0, 2. Players with equal names keep the order in which the walk added them.
    std::stable_sort(order_.begin(), order_.end(), [this](std::int32_t a, std::int32_t b) {
        const PlayerBaseEntry& left = entries_[std::size_t(a)];
        const PlayerBaseEntry& right = entries_[std::size_t(b)];
        if (left.lastNameKey != right.lastNameKey)
            return left.lastNameKey < right.lastNameKey;
        return left.firstNameKey < right.firstNameKey;
    });
}

void PlayerBaseCache::Stop() {
    abort_.store(true);
    if (!initializer_)
        return;
    initializer_->RequestStop();
    // The worker writes into this cache, so it must have signalled before the initializer is
    // destroyed. A second Stop finds no initializer and returns early.
    WaitForWorker(false);
    initializer_.reset();
    ready_.Set();
}

// Answers true even when the wait was cut short by the time limit or a cancel, so true does not
// mean that the entries are loaded; IsReady tells that.
bool PlayerBaseCache::WaitUntilReady() {
    if (!initializer_ || IsReady())
        return true;
    WaitForWorker(true);
    return true;
}

void PlayerBaseCache::WaitForWorker(bool withProgress) {
    FeedBackManager* feedback = GetFeedBackManager();
    std::int32_t id = -1;
    if (withProgress && feedback != nullptr) {
        feedback->ShowHourGlass(true);
        id = feedback->NewFeedbackId();
        feedback->OpenLevel(1, GetPlainMessageText(kMsgWaitCaption), id);
        feedback->Step(GetPlainMessageText(kMsgLoadingPlayers) + "...", 1, id);
    }
    // Each slice ends with the messages pumped, so that the program stays responsive; the
    // worker sees a stop between two nodes or two pieces of the file.
    std::uint32_t waited = 0;
    while (ready_.Wait(kWaitSliceMs) == EventHandle::WaitTimeout) {
        waited += kWaitSliceMs;
        // The limit holds only for look-ups. It adds up whole slices, so time spent handling
        // messages between them is not counted.
        if (withProgress && waited >= kMaxLookUpWaitMs)
            break; // look-ups read the tree itself and do not need the cache
        if (feedback == nullptr)
            continue;
        if (id != -1 && !feedback->Update(0, 1, id))
            break; // cancelled: look-ups read the tree itself and do not need the cache
        if (id == -1)
            feedback->ProcessPendingMessages();
    }
    if (id != -1) {
        feedback->CloseLevel(id);
        feedback->ShowHourGlass(false);
    }
}
