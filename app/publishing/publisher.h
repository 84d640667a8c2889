#pragma once
// The base of long automatic play runs that put their games on a web server while they run (the
// autoplayer, engine matches and tournaments): the publishing settings, the HTML generator with
// its private local folder, and the publication after each game and, when chosen, at a fixed
// interval while a game runs.
#include "app/publishing/htmlmanager.h"
#include "app/publishing/publishsettings.h"
#include "framework/base/link.h"
#include "framework/base/sstring.h"
#include "framework/window/timer.h"

#include <cstdint>
#include <functional>
#include <memory>

class Database;
class RZConfig;
class RZGame;
namespace GameDocument {
class PlayGameKernel;
}

class Publisher : public LinkHdl {
public:
    // Asks the user for the publishing password: prompt, password in and out; true for OK.
    using PasswordQuestion = std::function<bool(const SString& prompt, SString& password)>;
    // Shows a status text in the info line of the active frame.
    using StatusSink = std::function<void(const SString& text)>;

    Publisher();
    virtual ~Publisher();
    Publisher(const Publisher&) = delete;
    Publisher& operator=(const Publisher&) = delete;

    // The subclass's page of a publication.
    virtual void WritePage(HTMLManager& generator, int gameNumber) = 0;

    // Reads the group "Internet"; with Active on and no password, asks for it at once.
    void LoadSettings(RZConfig& config);
    // Writes the group "Internet" (the password never).
    void SaveSettings(RZConfig& config) const;
    void CopySettingsFrom(const Publisher& other);
    void SetSettings(const PublishSettings& settings);
    const PublishSettings& GetSettings() const { return settings; }

    // Sets up the generator and its private output folder; once, after the settings were read.
    // False when no private folder could be made (nothing is published then).
    bool PrepareOutput();
    void StartGameTimer(GameDocument::PlayGameKernel* kernel);
    void StopGameTimer();
    // One publication; also the timer's handler.
    void PublishNow();
    void PublishWithKernel(GameDocument::PlayGameKernel* kernel);
    void AddGame(RZGame& game);
    void AddDatabaseGames(Database& database, int first, int last);
    void WriteAppletGameData(RZGame& game, int number);

    HTMLManager* GetGenerator() const { return generator.get(); }
    const Timer& GetTimer() const { return timer; }
    // The reason of the last failed publication (never the password).
    const std::string& GetLastError() const { return lastError; }

    // Where the password question and the status texts go (the dialogs and the frame set them;
    // without them no question is asked and no text shown).
    static void SetDefaultPasswordQuestion(PasswordQuestion question);
    static void SetDefaultStatusSink(StatusSink sink);
    void SetPasswordQuestion(PasswordQuestion question) { passwordQuestion = std::move(question); }
    void SetStatusSink(StatusSink sink) { statusSink = std::move(sink); }

    SString ScoreText1;
    SString ScoreText2;
    SString ScoreOwner;
    std::int32_t GameNumber = 0;
    GameDocument::PlayGameKernel* RunningKernel = nullptr;

    // The prompt of the password question.
    static constexpr const char* kPasswordPrompt = "Password for the web server:";

private:
    void ShowStatus(const SString& text) const;
    void ApplyTimeout();
    long OnTimer(void* timer);

    Timer timer;
    std::unique_ptr<HTMLManager> generator;
    PublishSettings settings;
    PasswordQuestion passwordQuestion;
    StatusSink statusSink;
    std::string lastError;
};
