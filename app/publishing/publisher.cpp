/*
 * Carries a publication from the settings to the upload. PrepareOutput builds the generator and
 * its folder, AddGame and AddDatabaseGames append games to the page set, and PublishNow lets the
 * subclass write its page before uploading. These later steps need both the generator and the
 * Active setting, and otherwise return without publishing. Intervall chooses the mode: when it is
 * false, a timer calls PublishNow again while a game runs.
 */
#include "app/publishing/publisher.h"

#include "app/chess/rzgame.h"
#include "app/play/playgamekernel.h"
#include "platform/system/privatefiles.h"

#include <ctime>

namespace {

// The name of the private local folder of the page set.
constexpr const char* kOutputFolderName = "ardenix-web";
constexpr std::uint32_t kInitialPageSetFlags = 107;
constexpr const char* kInitialScore = "0;0;0;0;0;";

// A function-local static is built on first use, so a default can be set even during the start-up
// of other static objects.
Publisher::PasswordQuestion& DefaultPasswordQuestion() {
    static Publisher::PasswordQuestion question;
    return question;
}

Publisher::StatusSink& DefaultStatusSink() {
    static Publisher::StatusSink sink;
    return sink;
}

SString TimeOfDay() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // Fills the caller's own structure, where plain localtime would return a shared buffer.
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%H:%M:%S", &local);
    return SString(text);
}

} // namespace

void Publisher::SetDefaultPasswordQuestion(PasswordQuestion question) {
    DefaultPasswordQuestion() = std::move(question);
}

void Publisher::SetDefaultStatusSink(StatusSink sink) {
    DefaultStatusSink() = std::move(sink);
}

// The defaults are copied here, so changing them later affects only publishers built afterwards.
Publisher::Publisher()
    : ScoreText1(kInitialScore), ScoreText2(kInitialScore),
      passwordQuestion(DefaultPasswordQuestion()), statusSink(DefaultStatusSink()) {}

Publisher::~Publisher() {
    // The timer's handler points to this object, so it must not fire once destruction has begun.
    timer.Stop();
}

void Publisher::ShowStatus(const SString& text) const {
    if (statusSink)
        statusSink(text);
}

void Publisher::ApplyTimeout() {
    // Minutes become milliseconds: 5 gives 300000, and the upper limit of 1440 gives 86400000,
    // which still fits 32 bits.
    timer.ChangeTimeout(static_cast<unsigned long>(settings.Minutes) * 60000UL);
}

void Publisher::LoadSettings(RZConfig& config) {
    settings.Load(config);
    // SaveSettings writes the password empty, so an active setup normally has to ask again after
    // loading. If the user declines, the password stays empty and the other settings remain
    // loaded.
    if (settings.Active && settings.Password.Len() == 0 && passwordQuestion) {
        SString password;
        if (passwordQuestion(SString(kPasswordPrompt), password))
            settings.Password = password;
    }
    ApplyTimeout();
}

void Publisher::SaveSettings(RZConfig& config) const {
    settings.Save(config);
}

void Publisher::CopySettingsFrom(const Publisher& other) {
    // Goes through SetSettings, so the page-kind flags of this object stay as they are and the
    // timer gets the new period.
    SetSettings(other.settings);
}

void Publisher::SetSettings(const PublishSettings& other) {
    settings.CopyUserSettings(other);
    ApplyTimeout();
}

bool Publisher::PrepareOutput() {
    // Ticks reach PublishNow only through this binding, so it has to be made before StartGameTimer
    // is called.
    timer.ChangeTimeoutHdl(Link(this, static_cast<Link::Function>(&Publisher::OnTimer)));
    ApplyTimeout();
    generator = std::make_unique<HTMLManager>();
    // A folder only this user may enter, so no other user can read or replace the pages.
    const std::string folder = plat::MakePrivateRuntimeFolder(kOutputFolderName);
    if (folder.empty()) {
        lastError = "no private folder for the web pages";
        return false;
    }
    HtmlGeneratorOptions options(true, true, true, SString(folder.c_str()), SString("games"), 0,
                                 SString(), false, false, false, false);
    options.SetGameFileName(SString("index"));
    generator->SetOptions(options);
    generator->SetLogFile(folder + "/publog.txt");
    generator->OpenGameEntry();
    generator->SetPageSetFlags(kInitialPageSetFlags);
    generator->SetLiveFlag(1);
    ScoreText1 = SString(kInitialScore);
    ScoreText2 = SString(kInitialScore);
    ScoreOwner = SString();
    // The page set's PGN file must exist before games are added; if it cannot be created, the
    // preparation counts as failed.
    return generator->CreatePgnFile();
}

void Publisher::StartGameTimer(GameDocument::PlayGameKernel* kernel) {
    // The kernel is noted in both modes, because PublishNow takes the game for the applet data
    // from it. Only the timer depends on Intervall.
    RunningKernel = kernel;
    if (settings.Active && !settings.Intervall)
        timer.Start();
}

void Publisher::StopGameTimer() {
    RunningKernel = nullptr;
    if (settings.Active && !settings.Intervall)
        timer.Stop();
}

long Publisher::OnTimer(void*) {
    PublishNow();
    return 0;
}

void Publisher::PublishNow() {
    // Stopped first so that no tick falls into a running publication. Since it restarts after the
    // upload, the wait counts from the end: with 5 minutes and an upload of 1 minute, publications
    // begin about 6 minutes apart.
    timer.Stop();
    ShowStatus(SString("Updating web..."));
    if (!settings.Active || !generator)
        return;
    // The publication's uploads and their failures are shown in the message list.
    generator->StartMessageList();
    // Handed over at each publication, so settings changed since the last one take effect without
    // a new PrepareOutput.
    generator->SetRefreshPeriod(settings.Minutes);
    generator->SetPageKinds(settings.ScriptPages, settings.AppletPage);
    WritePage(*generator, GameNumber);
    // Applet data needs a game in progress; without a kernel the step is left out and the page is
    // still published.
    if (settings.AppletPage && RunningKernel != nullptr)
        WriteAppletGameData(RunningKernel->GetGame(), GameNumber);
    const plat::FtpSecurity security =
        settings.Secure ? plat::FtpSecurity::Tls : plat::FtpSecurity::Plain;
    const bool published = generator->PublishLivePage(settings.URL, settings.Subdir, settings.User,
                                                      settings.Password, security);
    // Success clears the text, so an old failure is not reported after a later upload has worked.
    lastError = published ? std::string() : generator->GetLastError();
    // The timed mode publishes again after Minutes; after-each-game waits for the next game.
    if (!settings.Intervall)
        timer.Start();
    ShowStatus(published ? SString("Web: updated=") + TimeOfDay()
                         : SString("Web: ") + SString(lastError.c_str()));
}

void Publisher::PublishWithKernel(GameDocument::PlayGameKernel* kernel) {
    // Set for this one publication and cleared afterwards, so no pointer to the caller's kernel is
    // kept.
    RunningKernel = kernel;
    PublishNow();
    RunningKernel = nullptr;
}

void Publisher::AddGame(RZGame& game) {
    if (!settings.Active || !generator)
        return;
    generator->AppendGameToPageSetPgn(game);
    generator->AddPageSetFlags(HTMLManager::kGamesAdded);
}

void Publisher::AddDatabaseGames(Database& database, int first, int last) {
    if (!settings.Active || !generator)
        return;
    generator->AppendDatabaseGamesToPgn(database, first, last);
    generator->AddPageSetFlags(HTMLManager::kGamesAdded);
}

void Publisher::WriteAppletGameData(RZGame& game, int number) {
    if (!generator)
        return;
    // ScoreText1 is used when the owner plays White. With ScoreOwner "Engine A", a game with that
    // short name as White takes ScoreText1; any other White name takes ScoreText2.
    const bool ownerIsWhite = SString(game.header.whitePlayer.GetShortName()) == ScoreOwner;
    generator->WriteAppletGameFile(game, number, ownerIsWhite ? ScoreText1 : ScoreText2);
}
