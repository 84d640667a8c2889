#pragma once
// The program's engine runner: runs each engine plug-in on a thread of its own, started from
// an engine slot record (engineslottable.h), and carries messages both ways on the platform's
// thread message queues. Commands (codes 257-302) and replies (codes 304-350) are the
// message numbers kMessageBase + code; a reply's first parameter is the engine number, its
// second the handle id of a copy of its record, which the receiver takes once (TakeReply).
// A UCI engine description is not run here: UCI engines run as programs of their own
// (UCIEngine64), and the runner refuses them in plain words.
#include "app/engines/runneroptions.h"
#include "platform/system/messagequeue.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

class RunnerEngineThread;

class Ranklet32 {
public:
    static constexpr std::uint32_t kMessageBase = 0x7000;
    static constexpr int kFirstCommand = 257;
    static constexpr int kLastCommand = 302;
    static constexpr int kFirstReply = 304;
    static constexpr int kLastReply = 350;
    // The longest reply record the runner copies.
    static constexpr std::size_t kMaxReplyBytes = 65536;
    // The runner's error numbers in ready replies (348).
    static constexpr std::int32_t kErrorNoInit = 6;
    static constexpr std::int32_t kErrorNotAnEngine = 8;
    static constexpr std::int32_t kErrorNotLoadable = 9;
    static constexpr std::int32_t kErrorNeedsMmx = 10;
    static constexpr std::int32_t kErrorUciRefused = 12;
    // Sizes of the newer records the older-layout converters make.
    static constexpr std::size_t kSearchStateBytes = 10120;
    static constexpr std::size_t kCurrentMoveBytes = 28;
    static constexpr std::size_t kDepthBytes = 24;
    static constexpr std::size_t kNodeCountBytes = 32;
    static constexpr std::size_t kSearchValueBytes = 28;

    Ranklet32() = default;
    // Ends every engine thread.
    ~Ranklet32();
    Ranklet32(const Ranklet32&) = delete;
    Ranklet32& operator=(const Ranklet32&) = delete;

    // The reply code 304-350 of a message, 0 when the message is no engine reply.
    int Func1(std::uint32_t message) const;
    // The message number of a command code 257-302, 0 for another code.
    std::uint32_t Func2(int code) const;
    // Starts the plug-in named in the slot on a thread of its own; the thread replies 304 and
    // the start-up replies. A path that is not absolute or lies outside the engine folders
    // is refused: a ready reply with error 9 goes to the slot's thread and the answer is
    // false.
    bool Func4(std::uint8_t* slot);
    // UCI engine descriptions run as programs of their own: a ready reply with error 12
    // goes to the slot's thread and the answer is false.
    bool Func5(std::uint8_t* slot);
    // Frees the options record and sets the pointer to null.
    void Func11(RunnerOptions*& record);
    // Leaves in target a copy of the source, made when target was null.
    void Func12(RunnerOptions*& target, const RunnerOptions& source);
    // Prepares the record to be sent with code 291: values within bounds, changed marks set,
    // and a copy kept for the engine thread under the record's id.
    void Func14(RunnerOptions& record);
    // Copies a search request into the shared search record.
    void Func21(std::uint8_t* target, std::span<const std::uint8_t> request);
    // The older-layout converters: an older record carries a 12-byte head (u32 size, u32
    // lock, u32 engine number) and then the fields of the newer layout; the newer record
    // gets its size, lock 0, the engine number at 8 and the fields from offset 20. False,
    // leaving the target as it was, for a target of the wrong size or a source whose size
    // word does not fit.
    static bool Func22(std::span<std::uint8_t> target, std::span<const std::uint8_t> source);
    static bool Func23(std::span<std::uint8_t> target, std::span<const std::uint8_t> source);
    static bool Func24(std::span<std::uint8_t> target, std::span<const std::uint8_t> source);
    static bool Func25(std::span<std::uint8_t> target, std::span<const std::uint8_t> source);
    static bool Func26(std::span<std::uint8_t> target, std::span<const std::uint8_t> source);

    // Makes the calling thread's reply window (once per thread): replies to the thread are
    // posted to it, so that every message pump that dispatches hands them to the
    // loaded-engine manager (LoadedEngineManager::FilterMessage), not only the main loop.
    void OpenReplyWindow();
    // Posts a reply to the thread (to its reply window when it has one): a copy of the record (as
    // long as its size word says, which must lie within the span) under a handle id. False when the
    // record is refused or the thread has no queue.
    bool PostReply(std::uint32_t uiThread, int code, std::int32_t engineId,
                   std::span<const std::uint8_t> record);
    // Takes the record posted under the id, once; nothing for an unknown id.
    std::optional<std::vector<std::uint8_t>> TakeReply(std::uint32_t id);
    // Takes the options copy Func14 kept under the id, once; nothing when there is none.
    std::optional<RunnerOptions> TakeOptionsCopy(std::uint32_t id);

    // The shared search records of the engine threads (2192 bytes each) under their handle
    // ids: a status reply names its engine's record by the id, and only ids entered here are
    // taken for one.
    void AddSearchRecord(std::uint32_t id, std::uint8_t* record);
    void RemoveSearchRecord(std::uint32_t id);
    std::uint8_t* FindSearchRecord(std::uint32_t id) const;

    // The folders plug-ins may be loaded from.
    void SetEngineFolders(std::vector<std::string> folders);
    // A plug-in's report (Func3): passed to the engine thread of the engine number.
    void Report(int code, std::uint32_t engineId, const std::uint8_t* record);
    // Ends every engine thread and waits for them.
    void EndAll();

private:
    bool Refuse(const std::uint8_t* slot, std::int32_t error);
    plat::HWND ReplyWindowOf(std::uint32_t thread) const;
    bool IsInsideEngineFolders(const std::string& path) const;
    void JoinFinished();

    mutable std::mutex lock;
    std::mutex threadsLock;
    std::map<std::uint32_t, std::vector<std::uint8_t>> posted;
    std::map<std::uint32_t, RunnerOptions> optionCopies;
    std::map<std::uint32_t, std::uint8_t*> searchRecords;
    std::map<std::uint32_t, plat::HWND> replyWindows;
    std::vector<std::string> engineFolders;
    std::vector<std::unique_ptr<RunnerEngineThread>> threads;
};

// The program's runner.
Ranklet32& GetRanklet32();
