#pragma once
// The online settings model ("ServerSettings", title 1542): the variables of the thirteen
// online settings pages, kept in the model's own settings file. The online settings set
// (GameServerParams) loads, saves and resets it with itself, and other parts read its
// variables by name (V_PHOTOICONS, V_SQUAREMARKER, V_EMOS_TO_ALL, V_CHAT_FILTERBAD, V_MUSIC
// and others).
//
// The pages and the copies between the model and the program's settings belong to the online
// settings (app/onlinedialogs/settings), which sit above the program's shell; they install
// themselves as the model's program at start-up, before the shell makes the model. A model
// made without one has no pages.
#include "app/dialogs/options/variablehierarchy.h"
#include "app/settings/gameserverparams.h"

#include <cstdint>

class ServerSettingVariables : public VariableHierarchy, public GameServerParams::SettingsModel {
public:
    // What the online settings add to the model.
    class Program {
    public:
        virtual ~Program() = default;
        // The seven top pages with their subpages.
        virtual void BuildPages(ServerSettingVariables& model) = 0;
        // The program's settings into the variables.
        virtual void ReadFromProgram(ServerSettingVariables& model) = 0;
        // The variables back into the program's settings.
        virtual void ApplyToProgram(ServerSettingVariables& model) = 0;
        // What the collected change flags announce, and the name tune after V_MUSIC.
        virtual void AnnounceChanges(ServerSettingVariables& model) = 0;
    };

    // The variables' names, as their pages and their readers name them.
    static constexpr const char* V_3DBOARDOPTIONS = "V_3DBOARDOPTIONS";
    static constexpr const char* V_ANNOUNCEENTRY = "V_ANNOUNCEENTRY";
    static constexpr const char* V_APPLAUSE = "V_APPLAUSE";
    static constexpr const char* V_ASTROWEATHER = "V_ASTROWEATHER";
    static constexpr const char* V_AUTOQUEEN = "V_AUTOQUEEN";
    static constexpr const char* V_BLOCKP2P = "V_BLOCKP2P";
    static constexpr const char* V_BOARDBACKGROUND = "V_BOARDBACKGROUND";
    static constexpr const char* V_BOARDOPTIONS = "V_BOARDOPTIONS";
    static constexpr const char* V_CHALLENGESOUND = "V_CHALLENGESOUND";
    static constexpr const char* V_CHAT1_FILTER_CHANNELS = "V_CHAT1_FILTER_CHANNELS";
    static constexpr const char* V_CHAT1_FILTER_FRIENDS = "V_CHAT1_FILTER_FRIENDS";
    static constexpr const char* V_CHAT1_FILTER_PRIVATE = "V_CHAT1_FILTER_PRIVATE";
    static constexpr const char* V_CHAT1_FILTER_PUBLIC = "V_CHAT1_FILTER_PUBLIC";
    static constexpr const char* V_CHAT1_GROUP = "V_CHAT1_GROUP";
    static constexpr const char* V_CHAT2_FILTER_CHANNELS = "V_CHAT2_FILTER_CHANNELS";
    static constexpr const char* V_CHAT2_FILTER_FRIENDS = "V_CHAT2_FILTER_FRIENDS";
    static constexpr const char* V_CHAT2_FILTER_PRIVATE = "V_CHAT2_FILTER_PRIVATE";
    static constexpr const char* V_CHAT2_FILTER_PUBLIC = "V_CHAT2_FILTER_PUBLIC";
    static constexpr const char* V_CHAT2_GROUP = "V_CHAT2_GROUP";
    static constexpr const char* V_CHATALERT = "V_CHATALERT";
    static constexpr const char* V_CHATTOSPEECH = "V_CHATTOSPEECH";
    static constexpr const char* V_CHAT_FILTERBAD = "V_CHAT_FILTERBAD";
    static constexpr const char* V_CITIES = "V_CITIES";
    static constexpr const char* V_DAYNIGHT = "V_DAYNIGHT";
    static constexpr const char* V_DE_HIRESTEXTURE = "V_DE_HIRESTEXTURE";
    static constexpr const char* V_DGTBOARD = "V_DGTBOARD";
    static constexpr const char* V_DIST_KILOMETRES = "V_DIST_KILOMETRES";
    static constexpr const char* V_EMOS_AUTO_TRANSLATE = "V_EMOS_AUTO_TRANSLATE";
    static constexpr const char* V_EMOS_TO_ALL = "V_EMOS_TO_ALL";
    static constexpr const char* V_EMOS_TO_ME = "V_EMOS_TO_ME";
    static constexpr const char* V_FORCE2DBULLET = "V_FORCE2DBULLET";
    static constexpr const char* V_FRIENDENTERS = "V_FRIENDENTERS";
    static constexpr const char* V_GAMEAUTOREPLY = "V_GAMEAUTOREPLY";
    static constexpr const char* V_GAMEAUTOTEXT = "V_GAMEAUTOTEXT";
    static constexpr const char* V_GRADIENTS = "V_GRADIENTS";
    static constexpr const char* V_HIRESLAKES = "V_HIRESLAKES";
    static constexpr const char* V_HIRESMAPS = "V_HIRESMAPS";
    static constexpr const char* V_HIRESMAP_GROUP = "V_HIRESMAP_GROUP";
    static constexpr const char* V_HIRESPOPAREAS = "V_HIRESPOPAREAS";
    static constexpr const char* V_HIRESTEXTURE = "V_HIRESTEXTURE";
    static constexpr const char* V_IDLEAUTOREPLY = "V_IDLEAUTOREPLY";
    static constexpr const char* V_IDLEAUTOTEXT = "V_IDLEAUTOTEXT";
    static constexpr const char* V_ISS = "V_ISS";
    static constexpr const char* V_LANGUAGE = "V_LANGUAGE";
    static constexpr const char* V_LARGEBUTTONS = "V_LARGEBUTTONS";
    static constexpr const char* V_MAPGRADIENT = "V_MAPGRADIENT";
    static constexpr const char* V_MAPTYPE = "V_MAPTYPE";
    static constexpr const char* V_MAP_TOOLTIP = "V_MAP_TOOLTIP";
    static constexpr const char* V_MARKMOVEARROW = "V_MARKMOVEARROW";
    static constexpr const char* V_MINCHATRANK = "V_MINCHATRANK";
    static constexpr const char* V_MOON = "V_MOON";
    static constexpr const char* V_MOVESOUND = "V_MOVESOUND";
    static constexpr const char* V_MUSIC = "V_MUSIC";
    static constexpr const char* V_NEWGAMESOUND = "V_NEWGAMESOUND";
    static constexpr const char* V_PHOTOICONS = "V_PHOTOICONS";
    static constexpr const char* V_PLANETS = "V_PLANETS";
    static constexpr const char* V_PREMOVE = "V_PREMOVE";
    static constexpr const char* V_RANKAUTOTEXT = "V_RANKAUTOTEXT";
    static constexpr const char* V_READNOTATION = "V_READNOTATION";
    static constexpr const char* V_SHOWREALTIMESAT = "V_SHOWREALTIMESAT";
    static constexpr const char* V_SINGLECLICK = "V_SINGLECLICK";
    static constexpr const char* V_SPLITTERTHICKNESS = "V_SPLITTERTHICKNESS";
    static constexpr const char* V_SQUAREMARKER = "V_SQUAREMARKER";
    static constexpr const char* V_STARS = "V_STARS";
    static constexpr const char* V_SUN = "V_SUN";
    static constexpr const char* V_TEMP_CELSIUS = "V_TEMP_CELSIUS";
    static constexpr const char* V_TRANSCRIPT = "V_TRANSCRIPT";
    static constexpr const char* V_VISUALSTYLES = "V_VISUALSTYLES";
    static constexpr const char* V_WEATHER = "V_WEATHER";
    static constexpr const char* V_WINCOLORS = "V_WINCOLORS";
    static constexpr const char* V_WINDOWBACKGROUND = "V_WINDOWBACKGROUND";
    static constexpr const char* V_WINDOWTITLES = "V_WINDOWTITLES";

    // Catalog texts of the model and of the music choices.
    static constexpr std::int32_t kTitleText = 1542;
    static constexpr std::int32_t kMusicTexts[] = {905, 3253, 3252, 3254};
    // The music choices.
    enum Music : std::int32_t { NoMusic = 0, FriendTuneShort = 1, FriendTune = 2, OwnTune = 3 };
    // The tree dialog's layout: the tree 1.6 times the standard button width, rows of 18
    // pixels 2 apart.
    static constexpr std::int32_t kTreeWidth = 176;
    static constexpr std::int32_t kRowHeight = 18;
    static constexpr std::int32_t kRowGap = 2;
    // The least page width: the longest label, the automatic reply's switch inside its group,
    // shows whole in the dialog font beside its box.
    static constexpr std::int32_t kPageWidth = 440;

    // Installs the program (not owned; null removes it) for the models made afterwards.
    static void InstallProgram(Program* program);
    static Program* GetProgram();

    // The model with the installed program's pages, every variable at its default; nothing is
    // read yet. The model made last is the program's one instance until it goes.
    ServerSettingVariables();
    ~ServerSettingVariables() override;
    static ServerSettingVariables* GetInstance();

    // The tree dialog's layout values and switches.
    void SetUpLayout();
    // The program's settings into the variables (nothing without a program).
    void ReadFromProgram();
    // The variables into the program's settings.
    void ApplyToProgram();
    // Announces the collected change flags; starts or stops the name tune after V_MUSIC.
    void AnnounceChanges();

    // A loaded value that its variable does not allow (a choice beyond the list, a number
    // out of bounds, as a damaged or foreign file may hold) returns to its default.
    void AfterLoad() override;

    // The dialog's apply sequence: the variables into the program, the pages' after-apply
    // operations, then the announcement (the hierarchy clears the flags afterwards).
    void StoreToSettings() override { ApplyToProgram(); }
    void OnApply() override { AnnounceChanges(); }
    void OnOK() override { AnnounceChanges(); }

    // The settings model of the online settings set.
    bool FileExists() const override { return SettingsFileExists(); }
    void Load() override { VariableHierarchy::Load(); }
    void Save() override { VariableHierarchy::Save(); }
    void ResetToDefaults() override { VariableHierarchy::ResetToDefaults(); }
    // A choice's or number's value, a switch's as 1 or 0; 0 for a name the model lacks.
    std::int32_t GetInt(const char* name) const override;
    void SetInt(const char* name, std::int32_t value) override;
    void SetBool(const char* name, bool value) override;
    using VariableHierarchy::GetInt;
    using VariableHierarchy::SetBool;
    using VariableHierarchy::SetInt;

    // The design page, which keeps the texture library the background choices come from
    // (owned by the page tree).
    VariableDialogPage* designPage = nullptr;

private:
    Program* program = nullptr;
};
