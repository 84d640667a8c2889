#pragma once
// The settings of the application frame and its user (group "General" of the main settings
// file): the user's name and town, the computer, the online account, the program language,
// the base font faces, the start counter "Life", the tip switch, the MIDI ports and the
// consent to usage statistics. The account password is never written into a settings file:
// while "StorePW" is on it is kept in the desktop's keyring, else in a file only the user may
// read, beside the settings file.
#include "app/settings/keptpassword.h"
#include "app/settings/params.h"
#include "framework/base/direntry.h"
#include "framework/base/sstring.h"

#include <array>
#include <cstdint>

// What the edition fixes for the frame settings; the application sets it once the edition
// descriptor exists.
struct FrameEditionValues {
    std::int32_t forcedLanguage = -1; // the edition's fixed language, -1 when open
    std::int32_t versionNumber = 0;   // the edition's version (its record's minor version)
};

class FrameParams final : public Params {
public:
    // Name of the file that holds the password when no keyring answers.
    static constexpr const char* PasswordFileName = "Account.secret";

    // Text fields empty, "Check" off, no identifier; then the defaults.
    FrameParams();

    // Reads "General" from the file; "Password" only while "StorePW" is on (read from the
    // keyring or the password file when first asked for), "Language" only when the edition
    // leaves it open; a missing identifier is made anew.
    void Load(const DirEntry& path) override;
    // Writes the keys in their order and flushes the store; a password set since it was read,
    // or kept for a new account name, goes to the keyring or the password file (and a kept one
    // is removed from there once "StorePW" is off).
    void Save(const DirEntry& path) override;
    // The defaults of every key (the unstored "Check" pair keeps its value).
    void SetDefaults() override;

    // The user's names, town and machine from the system: the first two words of the
    // account's full name (else of its login name) as first and last name, a single word as
    // the last name alone; "John" and "Doe" when the system tells none. The machine stays
    // unchanged when the system does not tell it.
    static void GetRegisteredUser(SString& first, SString& last, SString& town, SString& machine);
    // Appends the folder of the language (-1: the current one) to the folder; the folder
    // "English" when that one does not exist.
    void GetLanguageFolder(DirEntry& folder, int language) const;
    // The file at the relative path in the language folders of folder: the current
    // language's, else languages 0 to 8; the current language's path when none exists.
    DirEntry FindLanguageFile(const DirEntry& folder, const SString& relative) const;
    // "Tips.txt" in the language folder of the "Messages" folder of the program's resources.
    DirEntry GetTipsFile() const;
    // The named file, with the extension "html", in the language folder of the program's
    // "HTML" folder.
    DirEntry GetHtmlFile(const SString& name) const;
    // The path of a local page: the named file, with the extension "html", in the current
    // language's folder (English when it has none) of the program's "HTML" folder, whether
    // the file exists or not.
    SString GetHtmlPagePath(const SString& name) const;

    // The installation identifier in the standard text form with braces.
    SString GetGuidText() const;
    // Parses the text form into the identifier; false (identifier zero) when it does not
    // parse.
    bool SetGuidText(const SString& text);
    // Makes a new random identifier.
    void CreateGuid();

    // Whether the program language is number 15 (two online windows pick other pictures).
    bool IsLanguage15() const { return language == 15; }

    // What the edition fixes; read by SetDefaults and Load.
    static void SetEditionValues(const FrameEditionValues& values);
    static FrameEditionValues GetEditionValues();

    std::int32_t life = 0;
    SString UserFirst;
    SString UserLast;
    SString userTown;
    SString machineName;
    SString loginName;
    bool storePassword = false;
    KeptPassword password;
    bool tips = false;
    bool tipsShown = false; // unstored companion of "Tips"
    bool check = false;
    bool checkConfirmed = false; // unstored companion of "Check"
    SString arialFace;
    SString timesFace;
    SString Courier; // "Courier": the fixed-pitch face
    SString sansSerifFace;
    std::int32_t language = 0;
    std::array<std::uint8_t, 16> ProgGUID{};
    bool male = true;
    SString cdDrive;
    std::int32_t dontAskUpdateVersion = 0;
    std::int32_t emailCount = 0;
    bool fullScreen3D = false;
    bool scriptMode = false; // unstored: a 3-D character's script is running
    SString midiOutputPort;
    SString midiInputPort;
    SString midiOutputPortDevice;
    bool askCollectProgramStats = true;
    bool participateProgStats = false;
    std::uint32_t lastSendStats = 0;

private:
    void ApplyDefaults();
    // Writes the password to its store, or removes it from there, as Save describes.
    void SavePassword(const DirEntry& path);

    // Whether the password store may hold this account's password (it was kept when the
    // settings were read or last saved), and the account it is kept under.
    bool passwordKept_ = false;
    SString passwordAccount_;
};

// The root of the first CD-ROM drive from "A:\" to "Z:\" ("E:\" when E is the first); "Z:\",
// the last root tried, when there is none.
SString GetDefaultCdromRoot();

// Whether a font of the face name (compared without case) is installed for the screen.
bool IsFontInstalled(const SString& faceName);
