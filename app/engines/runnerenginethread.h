#pragma once
// One engine of the runner: a thread with its own message queue that loads the engine
// plug-in, initialises it with the records it reports into, makes the engine known to the
// program (thread, name, status, logos, options, ready) and then serves the program's
// commands. A search runs on a second thread, so that a stop command reaches the plug-in
// (Eng3) while Eng9 runs.
#include "app/engines/engineslottable.h"
#include "app/engines/pluginabi.h"
#include "platform/system/sharedlibrary.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <thread>
#include <vector>

class Ranklet32;

class RunnerEngineThread {
public:
    // Sizes of the records the plug-in reports into.
    static constexpr std::size_t kReplyBytes = 10120;
    static constexpr std::size_t kCurrentMoveBytes = 28;
    static constexpr std::size_t kDepthBytes = 24;
    static constexpr std::size_t kStatusBytes = 32;
    static constexpr std::size_t kSearchBytes = 2192;
    // How long a search may take to end once the plug-in has been told to stop (Eng3); a
    // plug-in that is still searching then is left running and never unloaded.
    static constexpr int kSearchStopTimeoutMs = 2000;

    // The engine of the slot; slot is the program's record whose use the thread gives back
    // when it ends.
    RunnerEngineThread(Ranklet32& runner, const EngineSlot::Fields& fields, std::uint8_t* slot);
    // Asks the thread to end and waits for it.
    ~RunnerEngineThread();
    RunnerEngineThread(const RunnerEngineThread&) = delete;
    RunnerEngineThread& operator=(const RunnerEngineThread&) = delete;

    void Start();
    std::uint32_t EngineId() const { return fields.engineId; }
    bool Finished() const { return finished; }
    // A plug-in's report through Func3: the record, if it is one of this engine's, is copied
    // and posted to the user-interface thread.
    void Report(int code, const std::uint8_t* record);

private:
    struct Exports {
        EngInitFunction init = nullptr;
        EngAnswerFunction exit = nullptr;
        EngCommandFunction stop = nullptr;
        EngTextFunction author = nullptr;
        EngTextFunction name = nullptr;
        EngSearchFunction search = nullptr;
        EngFlagsFunction flags = nullptr;
        EngOptionsFunction options = nullptr;
        EngTakeOptionsFunction takeOptions = nullptr;
        EngVariantFunction variants = nullptr;
        EngTextFunction country = nullptr;
    };

    // What the plug-in and its search thread use; shared with a search thread that has to be
    // left running, so that it never writes into freed memory.
    struct Records {
        std::vector<std::uint8_t> reply;
        std::vector<std::uint8_t> currentMove;
        std::vector<std::uint8_t> depth;
        std::vector<std::uint8_t> status;
        std::vector<std::uint8_t> task;
        std::atomic<bool> searching{false};
    };

    void Run();
    // 0 when the plug-in is loaded and initialised, else the runner's error number.
    std::int32_t LoadPlugin();
    void PostReply(int code, std::span<const std::uint8_t> record);
    void PostWord(int code, std::size_t size, std::size_t offset, std::uint32_t value);
    void PostText(int code, const char* text);
    void PostStatus();
    void PostOptions();
    void PostStartReplies();
    // Serves one command; false when the engine is to end.
    bool Serve(int code, std::uintptr_t second);
    void StartSearch(std::uint32_t sharedId);
    // Stops a running search; true when it has ended within the time-out.
    bool StopSearch();
    void TakeOptions(std::uint32_t optionsId);
    void Finish(bool unload);
    void InitRecordHead(std::vector<std::uint8_t>& record) const;

    Ranklet32& runner;
    EngineSlot::Fields fields;
    std::uint8_t* slot;
    plat::SharedLibrary library;
    Exports exports;
    std::shared_ptr<Records> records;
    std::vector<std::uint8_t> shared;
    std::uint32_t sharedId = 0;
    std::atomic<std::uint32_t> threadId{0};
    bool initialised = false;
    std::uint32_t hashKB = 0;
    std::thread thread;
    std::thread searcher;
    std::atomic<bool> finished{false};
};
