#pragma once
// The product layer of the application: the product's settings sets and managers, the
// product's database manager and frame-window manager, the start words that choose an
// edition or a start mode ("engine", "login", "database"), and the handling of engine files
// that an internet update left in the program folder.
#include "app/shell/chessapp.h"

#include <filesystem>
#include <future>

class AnalysisParams;
class AppParams;
class AviVideoSupport;
class BackgroundMusic;
class BlunderCheckParams;
class Chatter;
class ChessFrameDialogs;
class EloResultLists;
class ExternalDeviceManager;
class GameSoundEffects;
class HTMLManager;
class QRZHtmlManager;
class QuarnLinkManager;
class SoundManager;
class SoundTalkOutput;
class UserLevel;
class CorrAnalParams;
class GeneralFunctions;
class RZConfig;
class RecentManager;
class TacticalTrainingVariables;
class TournamentParams;
class TrainingParams;

class QuarnApp : public ChessApp {
public:
    // The start modes the command line can ask for.
    enum StartMode { kStartNone = 0, kStartEngine = 1, kStartLogin = 2, kStartDatabase = 3 };
    // Most databases the recent-files manager lists.
    static constexpr int kMaxRecentDatabases = 25;

    QuarnApp();
    ~QuarnApp() override;

    // An edition word (when the edition allows switching) replaces the edition descriptor;
    // otherwise the words "engine", "login" and "database" choose the start mode. Once a start mode
    // is set every word is taken; before, the chess layer decides.
    bool ParseStartWord(const SString& word) override;
    // The chess layer's settings and database manager, then the product's sets, loaded from
    // the main file.
    void CreateSettings() override;
    // The product's layout settings and the three board sets, instead of the base's.
    void CreateLayoutSettings() override;
    // The product's frame-window manager, with the edition's design, the stored design and
    // the boards loaded.
    std::unique_ptr<RZFrameWinMgr> CreateFrameWinMgr() override;
    // The chess layer's managers, then the product's: the user level, the edition's start
    // picture, the rating lists, the talking opponent, external devices, sounds and music
    // bound to the main frame, the recent-files manager (25 databases), links, the general
    // functions, the chess-frame dialogs and the HTML managers.
    void CreateManagers() override;
    // The video support of the media windows.
    void CreateMediaSupport() override;
    // The chess layer's start window, then the notice of the tournament edition.
    void OpenStartWindow() override;
    // Moves or deletes the engine files an update left in the program folder.
    void InstallDownloadedEngines() override;
    // The product's sets, the edition's groups, the chess settings, each to the main file.
    void SaveSettings() override;
    // The chess layer's objects first, then the product's managers and sets in their order.
    void DeleteManagers() override;
    // The product's database manager.
    void CreateDatabaseManager() override;
    // The product's message catalogs (a fourth catalog from 70000).
    std::unique_ptr<ProgramMessageManager> CreateMessageManager() override;

    // --- hooks of the product layer ---
    // Whether a downloaded engine file is installed into the target folder (true) or deleted
    // (false); every file is kept at this layer.
    virtual bool KeepEngineFile(const std::filesystem::path& file,
                                const std::filesystem::path& targetFolder);

    // For every "*.eng" file of the folder, then its "*.so" twin: moved into the engines
    // folder (beside the program folder, or inside it when it has only one level) when
    // KeepEngineFile agrees, else deleted. Failures are ignored.
    void InstallDownloadedEnginesIn(const std::filesystem::path& programFolder);

    // The product's settings sets a factory reset returns to their defaults, in the reset's
    // order, the tactical training's model last.
    std::vector<Params*> GetProductResetSets() const;

    // The own settings file of the tactical training: "TacticalTraining.rzini" in the user
    // data folder.
    DirEntry GetTacticalTrainingFile() const;
    // The database the chess settings fall back to: the edition's default database on the
    // program disc when one is mounted, else in the chess settings' game root.
    DirEntry GetDefaultDatabasePath() const;
    // The tactical training's database until the user names one: the edition's database when
    // it exists, else the first native database (by name) in the folder "Bases" of the
    // program's games; an empty path when there is none.
    DirEntry GetDefaultTrainingDatabase() const;

    int GetStartMode() const { return startMode_; }
    // Stops and deletes the talking opponent and makes it again with the phrase file's folder
    // as its talk folder (while the opponent may be made).
    void RestartChatter(const DirEntry& phraseFile);
    // The talking opponent of the program's own functions: made on the first call, which reads
    // its phrase files, so that the start reads none; null outside start-up and shut-down.
    Chatter* GetChatter();
    // The product's managers; null outside start-up and shut-down.
    BackgroundMusic* GetBackgroundMusic() const { return music_.get(); }
    GameSoundEffects* GetGameSoundEffects() const { return soundEffects_.get(); }
    UserLevel* GetUserLevel() const { return userLevel_.get(); }
    // The program's external devices.
    ExternalDeviceManager* GetExternalDeviceManager() const { return devices_.get(); }
    // The recent-files manager; null outside start-up and shut-down.
    RecentManager* GetRecentManager() const { return recent_.get(); }
    // The general settings ("QuarnGeneral"); null outside start-up and shut-down.
    AppParams* GetAppParams() const { return app_.get(); }
    // The tournament version's settings; null outside start-up and shut-down.
    TournamentParams* GetTournamentParams() const { return tournament_.get(); }
    // The training databases' settings; null outside start-up and shut-down.
    TrainingParams* GetTrainingParams() const { return training_.get(); }

protected:
    std::unique_ptr<AppParams> app_;

private:
    // Installs the talking opponent's setup from the user's frame settings.
    void InstallChatterSetup();
    // The chess settings take the edition's engine; a missing last database becomes the
    // default database; a missing opening book becomes the edition's book in the game root's
    // "Books" folder (copied there from the book the program ships when it is not there yet,
    // by FinishBookInstall when the current book is first read), else the product's default
    // book.
    void TakeEditionEngineAndBook();
    // Makes the shipped book's pending copy; when it failed, the current book goes back to what
    // it was and then to the product's default book. Does nothing without a copy pending.
    void FinishBookInstall();
    // Hands the edition's board colours and default 3D design to the board settings.
    void TakeEditionBoardValues();

    int startMode_ = kStartNone;
    // The shipped book's pending copy (true when it succeeded), and the current book before.
    std::future<bool> bookInstall_;
    DirEntry bookBeforeInstall_;
    std::unique_ptr<AnalysisParams> analysis_;
    std::unique_ptr<BlunderCheckParams> blunderCheck_;
    std::unique_ptr<CorrAnalParams> corrAnal_;
    std::unique_ptr<TournamentParams> tournament_;
    std::unique_ptr<TrainingParams> training_;
    std::unique_ptr<TacticalTrainingVariables> tacticalTraining_;
    std::unique_ptr<UserLevel> userLevel_;
    std::unique_ptr<EloResultLists> eloResults_;
    // Whether GetChatter may make the talking opponent: from its setup to the shut-down.
    bool chatterAvailable_ = false;
    std::unique_ptr<Chatter> chatter_;
    std::unique_ptr<ExternalDeviceManager> devices_;
    std::unique_ptr<GameSoundEffects> soundEffects_;
    std::unique_ptr<SoundManager> sounds_;
    // The talking opponent's output on the sound manager and the program's voice.
    std::unique_ptr<SoundTalkOutput> talkOutput_;
    std::unique_ptr<BackgroundMusic> music_;
    std::unique_ptr<AviVideoSupport> video_;
    std::unique_ptr<RZConfig> recentSettings_;
    std::unique_ptr<RecentManager> recent_;
    std::unique_ptr<QuarnLinkManager> links_;
    std::unique_ptr<GeneralFunctions> generalFunctions_;
    std::unique_ptr<ChessFrameDialogs> chessFrameDialogs_;
    std::unique_ptr<HTMLManager> html_;
    std::unique_ptr<QRZHtmlManager> htmlPublishing_;
};

// The product layer of the process; null when none exists.
QuarnApp* GetQuarnApp();
// The product layer's list of recent databases and games; null without a product layer.
RecentManager* GetQuarnRecentManager();
