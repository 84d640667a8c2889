#pragma once
// The edition descriptor: everything that differs between the editions sold on the one shell
// (name, registry key, engine, book, databases, default designs and colours, the start
// portal's layout, the versions reported to the playing server, feature switches) is asked of
// the one descriptor of the process. It is a class chain; the newer layers read most answers
// from the settings map that the descriptor files fill. Texts a user sees carry the project's
// own names.
#include "app/shell/editionsettings.h"
#include "framework/draw/bitmap.h"
#include "framework/draw/brush.h"
#include "framework/draw/color.h"
#include "framework/draw/geometry.h"
#include "framework/draw/texture.h"

#include <cstdint>
#include <memory>

class RZConfig;

// The client product record (log-on, version registration, settings).
struct ClientProductRecord {
    std::uint16_t productCode = 0;
    std::uint16_t minorVersion = 0;
    std::uint16_t majorVersion = 0;
    std::uint16_t betaNumber = 0; // 0 = release
    std::uint16_t protocolA = 0;
    std::uint16_t protocolB = 0;
    std::uint32_t reserved = 0;
    std::uint32_t valueC = 0;   // kept as the caller had it
    std::uint32_t valueD = 0;   // kept as the caller had it
    std::uint32_t packSeed = 0; // the message-packing seed word
};

// The root of the chain.
class ShellVersion {
public:
    // Becomes the global descriptor unless one exists.
    ShellVersion();
    // Stops being the global descriptor.
    virtual ~ShellVersion();
    ShellVersion(const ShellVersion&) = delete;
    ShellVersion& operator=(const ShellVersion&) = delete;

    virtual SString GetName() const { return "RZFrameApp"; }
    virtual SString GetUpdatePackageName() const { return "Ardenix.pkg"; }
    virtual SString GetRegistryKey() const { return "RZPr"; }
    virtual SString GetFolderPrefix() const { return "RZ"; }
    // Empty: no edition names a splash or start picture.
    virtual SString GetSplashPicture() const { return SString(); }
    virtual SString GetStartPicture() const { return SString(); }
    virtual bool ShowsSplashWithDocument() const { return false; }
    virtual int GetIconId() const { return 0; }
    // Fills the record's first seven fields (zeros here) and the seed in the layers below.
    virtual void GetClientVersion(ClientProductRecord& record) const;
    virtual int GetDefaultDesign() const { return UsesVisualStyles() ? 6 : 1; }
    virtual bool IsRestrictedClient() const { return false; }
    virtual int GetFixedLanguage() const { return -1; }
    virtual bool RestoresMainFramePlacement() const { return true; }
    virtual bool ArrangesMainFrame() const { return RestoresMainFramePlacement(); }
    // Empty when the edition has none.
    virtual SString GetInternetAddress() const { return SString(); }
    virtual SString GetWebPageAddress() const { return SString(); }
    virtual bool AllowsUnattendedMode() const { return false; }
    virtual bool UsesVisualStyles() const { return false; }
    virtual bool CollectsUsageStatistics() const { return false; }
    // Whether the edition offers the visual-style design (design 6).
    virtual bool HasVisualStyleDesign() const { return UsesVisualStyles(); }
    // The address of the web shop page; the Spanish page for language 3.
    virtual SString GetShopPage(int language) const;

    // Sets the product word that the version registration reads for codes 300 to 399.
    void SetProductFlag(int flag) { productFlag_ = flag; }
    int GetProductFlag() const { return productFlag_; }
    // Opens the group "Version" and reads nothing.
    void LoadOwnSettings(RZConfig& config);
    // Resets the group "Version" (written as an empty group).
    void SaveOwnSettings(RZConfig& config);
    // Reads "Version" of the group "GUIVersion" into the GUI version index (kept when
    // missing).
    static void ReadGuiVersion(RZConfig& config);
    // Writes the GUI version index as "Version" of the group "GUIVersion".
    static void WriteGuiVersion(RZConfig& config);
    // The display name of the edition of a GUI version index; "not published yet" for an
    // edition without one.
    static SString GetEditionDisplayName(int index);
    // Makes the descriptor the one of the process (null: none); the caller keeps ownership.
    static void SetGlobal(ShellVersion* edition);
    // The GUI version index of the run (0 at start).
    static int GetGuiVersionIndex();
    static void SetGuiVersionIndex(int index);
    // The application name of the edition, as documents the program writes name it.
    SString GetAppName() const;
    // The first number of the edition's interface record: the engine panes show their time
    // box for 100 to 159; this program's editions give 100.
    virtual int GetInterfaceNumber() const { return kInterfaceNumber; }
    static constexpr int kInterfaceNumber = 100;
    // The edition's reduced-display flag, which also allows the engine panes' evaluation
    // record: the tree panes then draw no move or position symbols, no move colours and no
    // "[%]" values. Off in every edition unless set.
    bool IsSpecialEdition() const { return specialEdition_ != 0; }
    void SetSpecialEdition(bool on) { specialEdition_ = on ? 1 : 0; }

private:
    int productFlag_ = 0;
    std::uint8_t specialEdition_ = 0;
};

// The chess layer: board colours, databases and the online switches.
class ChessShellVersion : public ShellVersion {
public:
    virtual Color GetWhitePieceColor() const;
    virtual Color GetBlackPieceColor() const;
    virtual Color GetLightSquareColor() const;
    virtual Color GetDarkSquareColor() const;
    virtual int GetBoardBackgroundKind() const { return 100; }
    virtual Color GetBoardBackgroundColor() const;
    virtual Texture GetBoardBackgroundTexture() const { return Texture(GetBoardBackgroundColor()); }
    virtual bool UsesRoundedBoard() const { return true; }
    virtual int GetBoardShadow() const { return 1; }
    virtual Color GetWindowBackgroundColor() const;
    virtual bool ShowsClockLogo() const { return false; }
    virtual Bitmap GetGroupSelectorPicture() const { return Bitmap(); }
    virtual SString GetDatabaseFolderName() const { return "Bases"; }
    virtual SString GetDefaultDatabase() const { return "Work"; }
    virtual SString GetMaterial3D() const { return "wood"; }
    // True in every edition: the client never starts a program because the server asks.
    virtual bool IgnoresServerProgramStart() const { return true; }
    virtual bool OffersUpgradeQuery() const { return true; }
    virtual bool ShowsTeamLookupButtons() const { return false; }
    virtual int GetServerPort() const { return 16002; }
    virtual int GetAlternateServerPort() const { return 16023; }
    // Engine names pass through here before display; unchanged, false.
    virtual bool AdjustEngineName(SString&) const { return false; }
    virtual bool AllowsSaving() const { return true; }
    virtual bool ClassifiesAllKeys() const { return true; }
    // The texture library the build makes beside the program.
    virtual SString GetTextureLibraryName() const { return "libardenixtextures2.so"; }
};

// The product layer: engines, book, the start portal.
class QuarnShellVersion : public ChessShellVersion {
public:
    SString GetUpdatePackageName() const override { return "Ardenix7.pkg"; }
    int GetIconId() const override { return 5115; }
    void GetClientVersion(ClientProductRecord& record) const override;
    int GetDefaultDesign() const override;
    bool ArrangesMainFrame() const override { return false; }
    bool RestoresMainFramePlacement() const override { return KeepsMainFrameOpen(); }

    virtual SString GetDefaultEngineName() const = 0;
    virtual SString GetEngineFile() const = 0;
    virtual SString GetBenchEngineFile() const { return GetEngineFile(); }
    virtual SString GetProductWord() const { return GetDefaultEngineName(); }
    virtual SString GetPreviousVersionName() const = 0;
    virtual SString GetPortalPicture() const { return "Portal"; }
    virtual Point GetPortalItem1Origin() const { return Point(130, 190); }
    virtual Point GetPortalItem2Origin() const { return Point(465, 190); }
    virtual Point GetPortalItem3Origin() const { return Point(300, 290); }
    virtual Point GetPortalItem5Origin() const { return Point(320, 320); }
    virtual CRectangle GetPortalItem1Rect() const;
    virtual CRectangle GetPortalItem2Rect() const;
    virtual CRectangle GetPortalItem3Rect() const;
    virtual CRectangle GetPortalItem4Rect() const;
    virtual CRectangle GetPortalItem5Rect() const;
    // Empty: the label is the second training database's file name.
    virtual SString GetPortalItem4Label() const { return SString(); }
    virtual Brush GetPortalItemBrush() const;
    virtual int GetPortalItemOpacity() const { return 200; }
    virtual bool ShowsPortalItem3() const { return false; }
    virtual bool ShowsPortalItem4() const { return false; }
    virtual Color GetPortalTextColor() const { return Color(ColorName(0)); }
    virtual SString GetBookFile() const { return "General.rtg"; }
    virtual SString GetBookAuthor() const { return "Ardenix"; }
    virtual SString GetPublisherText() const { return SString(); }
    virtual bool HasSpeech() const { return true; }
    // Whether the edition has the talking opponent (its phrases come from "talk.cht").
    virtual bool HasTalkingOpponent() const { return HasSpeech(); }
    virtual int GetChatterPercent() const { return 100; }
    // Whether the options show the page of the edition and the tournament version.
    virtual bool HasVersionPage() const { return true; }
    virtual bool IsTournamentVersion() const { return tournament_; }
    void SetTournamentVersion(bool on) { tournament_ = on; }
    virtual bool AllowsEditionSwitch() const { return true; }
    virtual bool KeepsMainFrameOpen() const { return true; }
    virtual bool RunsStartModeActions() const { return true; }
    virtual int GetCreditsPictureId() const { return 5127; }
    virtual bool OffersDatabaseProgramLink() const { return true; }
    virtual SString GetTrainingDatabase() const { return SString(); }
    virtual SString GetSecondTrainingDatabase() const { return SString(); }
    virtual void LoadEditionFile() {}
    virtual bool NeedsEditionFile() const { return false; }

private:
    bool tournament_ = false;
};

// The abstract layer below which the GUI generations derive.
class Quarn8ShellVersion : public QuarnShellVersion {};

// The GUI generations: most answers come from the settings map, which the constructor fills
// with the defaults and "shellversion.xml" of the program's resource folder.
class GUI9ShellVersion : public Quarn8ShellVersion {
public:
    GUI9ShellVersion();
    SString GetName() const override { return settings_->GetValueText("name"); }
    SString GetUpdatePackageName() const override { return "Ardenix9.pkg"; }
    SString GetRegistryKey() const override { return settings_->GetValueText("abbreviation"); }
    int GetIconId() const override { return 5271; }
    void GetClientVersion(ClientProductRecord& record) const override;
    bool AllowsUnattendedMode() const override { return true; }
    bool UsesVisualStyles() const override { return true; }
    SString GetDefaultDatabase() const override { return settings_->GetValueText("database"); }
    SString GetMaterial3D() const override { return settings_->GetValueText("material3D"); }
    SString GetDefaultEngineName() const override;
    SString GetEngineFile() const override { return settings_->GetValueText("engine"); }
    SString GetBenchEngineFile() const override { return settings_->GetValueText("benchengine"); }
    SString GetPreviousVersionName() const override { return "Ardenix 8"; }
    SString GetPortalPicture() const override { return settings_->GetValueText("portalbmp"); }
    Point GetPortalItem3Origin() const override { return Point(160, 320); }
    bool ShowsPortalItem3() const override { return true; }
    Color GetPortalTextColor() const override;
    SString GetBookFile() const override { return settings_->GetValueText("book"); }
    SString GetBookAuthor() const override { return settings_->GetValueText("bookauthor"); }
    SString GetTrainingDatabase() const override { return settings_->GetValue("trainingdb"); }
    SString GetSecondTrainingDatabase() const override {
        return settings_->GetValue("trainingdb2");
    }
    void LoadEditionFile() override;
    // The edition file that LoadEditionFile reads.
    virtual SString GetEditionFileName() const { return "ShellVersion.xml"; }

    // The settings map.
    EditionSettings& GetSettings() { return *settings_; }

protected:
    std::unique_ptr<EditionSettings> settings_;
};

// The tenth generation: as the ninth, with the edition-file-loaded flag.
class GUI10ShellVersion : public GUI9ShellVersion {
public:
    SString GetUpdatePackageName() const override { return "Ardenix10.pkg"; }
    SString GetPreviousVersionName() const override { return "Ardenix 9"; }
    Point GetPortalItem3Origin() const override { return Point(160, 320); }
    Color GetPortalTextColor() const override { return Color(ColorName(0)); }
    void GetClientVersion(ClientProductRecord& record) const override;
    void LoadEditionFile() override;
    bool NeedsEditionFile() const override { return !editionFileLoaded_; }

protected:
    bool editionFileLoaded_ = false;
};

// The eleventh generation.
class VUZ11ShellVersion : public GUI10ShellVersion {
public:
    SString GetUpdatePackageName() const override { return "Ardenix11.pkg"; }
    SString GetPreviousVersionName() const override { return "Ardenix 10"; }
    Point GetPortalItem1Origin() const override { return Point(115, 317); }
    Point GetPortalItem2Origin() const override { return Point(115, 365); }
    Point GetPortalItem3Origin() const override { return Point(115, 413); }
    Point GetPortalItem5Origin() const override { return Point(115, 461); }
    void GetClientVersion(ClientProductRecord& record) const override;
};

// The edition this program is.
class Quarn11ShellVersion final : public VUZ11ShellVersion {
public:
    SString GetMaterial3D() const override { return "Staunton"; }
    CRectangle GetPortalItem1Rect() const override {
        return CRectangle(Point(108, 313), Size(210, 32));
    }
    CRectangle GetPortalItem2Rect() const override {
        return CRectangle(Point(108, 363), Size(210, 32));
    }
    CRectangle GetPortalItem3Rect() const override {
        return CRectangle(Point(108, 409), Size(210, 32));
    }
    CRectangle GetPortalItem5Rect() const override {
        return CRectangle(Point(108, 455), Size(210, 32));
    }
    Brush GetPortalItemBrush() const override;
    int GetPortalItemOpacity() const override { return 240; }
    Color GetPortalTextColor() const override { return Color(ColorName(15)); }
    SString GetEditionFileName() const override { return "Ardenix11Version.xml"; }
};

// The edition descriptor of the process; null before start-up made it.
ShellVersion* GetShellVersion();
