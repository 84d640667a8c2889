#pragma once
// What the lobby manager's tests share: the event bus, the inquiry list and the feedback
// manager of a program, a recording user-interface service, a stepped clock, a listener that
// keeps every output line of the managers it hears, and a temporary working folder: without a
// running program the manager keeps its files (friends, foes, the player id cache) in the current
// folder, which must not be the build tree.
#include "app/core/events/appeventbus.h"
#include "app/core/events/inquirylist.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/online/chat/chatassistant.h"
#include "app/online/chat/chatlinelistener.h"
#include "app/online/chatstreamdata.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobbybase/lobbyclock.h"
#include "app/online/lobbybase/lobbyevent.h"
#include "platform/system/uiservice.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// Keeps the kind of every lobby event on the bus, and the text of every line the chat
// assistants of the managers it hears (Hear) publish.
class OutputListener : public AppEventBusDevice, public ChatLineListener {
public:
    OutputListener() = default;
    ~OutputListener() override {
        for (ChatAssistant* assistant : assistants_)
            assistant->RemoveLineListener(*this);
    }
    // Hears the lines of the manager's chat assistant from now on, until it goes.
    void Hear(LobbyManager& manager) {
        ChatAssistant* assistant = manager.GetChatAssistant();
        assistant->AddLineListener(*this);
        assistants_.push_back(assistant);
    }
    void OnAppEvent(AppEvent& appEvent) override {
        if (const auto* event = dynamic_cast<LobbyEvent*>(&appEvent))
            kinds.push_back(event->lobbyKind);
    }
    void OnChatLine(const ClientChatData& line) override {
        lines.push_back(line.text.GetStr());
        last = line;
    }
    // A manager gone before the listener need not be left.
    void OnChatLinesGone(const ChatAssistant& assistant) override {
        std::erase(assistants_, &assistant);
    }
    bool Has(const std::string& text) const {
        for (const auto& line : lines)
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }
    int Count(const std::string& text) const {
        int count = 0;
        for (const auto& line : lines)
            count += line.find(text) != std::string::npos ? 1 : 0;
        return count;
    }
    std::vector<std::string> lines;
    std::vector<std::int32_t> kinds;
    ClientChatData last;

private:
    std::vector<ChatAssistant*> assistants_;
};

// Has the output listener hear the manager from the fixture's making on: a fixture declares it
// after its test bed and its manager.
class OutputHearing {
public:
    OutputHearing(OutputListener& output, LobbyManager& manager) { output.Hear(manager); }
};

class LobbyTestBed {
public:
    LobbyTestBed() {
        previousFolder_ = std::filesystem::current_path();
        std::string pattern =
            (std::filesystem::temp_directory_path() / "lobbytest-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        std::filesystem::current_path(folder);
        SetProgramMessageManager(&messages);
        previousService_ = plat::SetUiService(&ui);
        previousClock_ = LobbyClock::Install(&clock);
    }
    ~LobbyTestBed() {
        LobbyClock::Install(previousClock_);
        plat::SetUiService(previousService_);
        SetProgramMessageManager(nullptr);
        std::filesystem::current_path(previousFolder_);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    bool BoxSays(const std::string& text) const {
        for (const auto& box : ui.boxes)
            if (box.text.find(text) != std::string::npos)
                return true;
        return false;
    }

    // The English texts of the program's catalogs.
    ProgramMessageManager messages{0};
    AppEventBus bus;
    InquiryList inquiries;
    FeedBackManager feedback;
    plat::RecordingUiService ui;
    SteppedLobbyClock clock;
    OutputListener output;
    // The working folder while the test runs.
    std::filesystem::path folder;

private:
    std::filesystem::path previousFolder_;
    plat::UiService* previousService_ = nullptr;
    LobbyClock* previousClock_ = nullptr;
};

// Empties the lobby's dialog answers when the test ends.
#include "app/online/lobby/lobbydialogs.h"
class LobbyDialogsScope {
public:
    ~LobbyDialogsScope() { LobbyDialogs::Get() = LobbyDialogs(); }
};
