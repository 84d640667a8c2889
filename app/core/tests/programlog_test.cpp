#include "app/core/log/programlog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records what the log passes to its listeners.
class Recorder : public LinkHdl {
public:
    long OnEntry(void* data) {
        const auto* entry = static_cast<const LogEntry*>(data);
        texts.emplace_back(entry->text.GetStr());
        weights.push_back(entry->weight);
        if (log && nested)
            log->AddEntry("from inside", 1, 400, 0, 0);
        return 0;
    }
    long OnException(void* data) {
        exceptions.emplace_back(static_cast<const SString*>(data)->GetStr());
        return 0;
    }
    Link EntryLink() { return Link(this, static_cast<Link::Function>(&Recorder::OnEntry)); }
    Link ExceptionLink() { return Link(this, static_cast<Link::Function>(&Recorder::OnException)); }

    std::vector<std::string> texts;
    std::vector<int> weights;
    std::vector<std::string> exceptions;
    ProgramLog* log = nullptr;
    bool nested = false;
};

TEST(ProgramLog, WithoutAListenerNothingIsStored) {
    ProgramLog log;
    EXPECT_EQ(log.Add("ignored"), 0);
}

TEST(ProgramLog, ListenerSeesEveryEntryOnceAndTheRingWraps) {
    ProgramLog log;
    Recorder recorder;
    log.SetListener(recorder.EntryLink());
    for (int i = 0; i < ProgramLog::kEntries + 1; ++i)
        log.AddEntry(SString(i), 1, 400, 0, 0);
    ASSERT_EQ(recorder.texts.size(), 601u);
    EXPECT_EQ(recorder.texts.front(), "0");
    EXPECT_EQ(recorder.texts.back(), "600");
}

TEST(ProgramLog, EntriesAboveTheThresholdAreDropped) {
    ProgramLog log;
    Recorder recorder;
    log.SetListener(recorder.EntryLink());
    log.AddEntry("two", 2, 400, 0, 0);
    log.AddEntry("one", 1, 400, 0, 0);
    log.AddEntry("zero", 0, 400, 0, 0);
    EXPECT_EQ(recorder.texts, (std::vector<std::string>{"one", "zero"}));
}

TEST(ProgramLog, ListenerLoggingFromItsNotificationIsDropped) {
    ProgramLog log;
    Recorder recorder;
    recorder.log = &log;
    recorder.nested = true;
    log.SetListener(recorder.EntryLink());
    log.Add("outer");
    EXPECT_EQ(recorder.texts, (std::vector<std::string>{"outer"}));
    EXPECT_EQ(recorder.weights, (std::vector<int>{700}));
}

TEST(ProgramLog, ExceptionEntriesAreUpperCased) {
    ProgramLog log;
    Recorder recorder;
    log.SetListener(recorder.EntryLink());
    log.SetExceptionListener(recorder.ExceptionLink());
    log.AddException("Resize DataBuffer");
    EXPECT_EQ(recorder.texts, (std::vector<std::string>{"!!! EXCEPTION: RESIZE DATABUFFER"}));
    EXPECT_EQ(recorder.exceptions, (std::vector<std::string>{"RESIZE DATABUFFER"}));
}

TEST(ProgramLog, GlobalLogReceivesBufferComplaints) {
    ProgramLog log;
    Recorder recorder;
    log.SetListener(recorder.EntryLink());
    ProgramLog::SetGlobal(&log);
    LogAdd("Databuffer writing 1");
    ProgramLog::SetGlobal(nullptr);
    LogAdd("not seen");
    EXPECT_EQ(recorder.texts, (std::vector<std::string>{"Databuffer writing 1"}));
}

} // namespace
