/*
 * Holds the frame and user settings, from defaults through loading to saving, and finds the
 * language-dependent files that depend on them. The constructor applies the defaults, and a load
 * then overlays what the file holds, so the edition values must be set before an object is built
 * or loaded to have effect there. The password travels apart from the other keys: loading arranges
 * for it to be read later, and saving compares the present account and switch with those
 * remembered from the last load or save. File lookups start in the current language's folder and
 * fall back from there. The edition values are shared by all objects and guarded by a mutex.
 */
#include "app/settings/frameparams.h"

#include "app/core/data/guid.h"
#include "app/core/system/systeminfo.h"
#include "app/core/texts/messagecatalog.h"
#include "app/settings/rzconfig.h"
#include "framework/base/charset.h"
#include "framework/base/datetime.h"
#include "framework/base/zwbasedata.h"
#include "platform/system/filesystem.h"
#include "platform/system/resources.h"
#include "platform/system/secretstore.h"
#include "platform/system/userinfo.h"
#include "platform/window/gdi.h"
#include "platform/window/gdiobject.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace {

constexpr const char* kFrameGroup = "General";
// The language whose text never uses a transcription alphabet.
constexpr std::int32_t kPolishLanguage = 12;
// The languages tried as fallbacks when a file is missing in the current one.
constexpr int kLastFallbackLanguage = 8;

// Guards the edition values below; both accessors copy the whole struct under it, so a reader
// never sees the language of one setting with the version of another.
std::mutex editionLock;
FrameEditionValues editionValues;

// The account key of the password in the keyring; the password file lies beside the
// settings file.
plat::SecretStore PasswordStore(const DirEntry& settingsPath, const SString& account) {
    // The account name is part of the keyring key, so each account has its own entry there, while
    // the password file has one fixed name per settings folder.
    DirEntry file(settingsPath);
    file.ChangeName(FrameParams::PasswordFileName);
    return plat::SecretStore(std::string("Ardenix online account ") + account.GetStr(),
                             "Ardenix online account password",
                             plat::ToLinuxPath(file.GetFull().GetStr()));
}

// The entry of the name inside the folder.
DirEntry Inside(const DirEntry& folder, const SString& name) {
    DirEntry joined(folder);
    joined += DirEntry(name);
    return joined;
}

// The words of a text separated by blanks.
std::vector<SString> Words(const SString& text) {
    // Only the blank separates, and runs of blanks yield no empty words: "  Jan  Berg " gives
    // "Jan" and "Berg".
    std::vector<SString> words;
    std::string word;
    for (const char* c = text.GetStr(); *c; ++c) {
        if (*c == ' ') {
            if (!word.empty())
                words.emplace_back(word.c_str());
            word.clear();
        } else {
            word += *c;
        }
    }
    // The last word has no blank after it to end it, so it is added here.
    if (!word.empty())
        words.emplace_back(word.c_str());
    return words;
}

// Gives the bare letter, such as "E", and "x" when no drive is a CD-ROM.
SString FirstCdDrive() {
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const std::string root = std::string(1, letter) + ":\\";
        if (plat::GetDriveType(root) == plat::DRIVE_CDROM)
            return SString(letter);
    }
    return SString("x");
}

// Callback of the font enumeration in IsFontInstalled; data carries the address of that function's
// pair of wanted name and found flag. Returning 0 ends the enumeration at the first match, 1 asks
// for the next font.
int FindFace(const plat::LOGFONT* font, const plat::TEXTMETRIC*, plat::DWORD, std::intptr_t data) {
    auto* wanted = reinterpret_cast<std::pair<SString, bool>*>(data);
    if (SString(font->lfFaceName).ToLower() == SString(wanted->first).ToLower()) {
        wanted->second = true;
        return 0;
    }
    return 1;
}

} // namespace

// Rewrites the letter in place, so a search without a hit leaves the last root tried as the
// answer.
SString GetDefaultCdromRoot() {
    std::string root = "A:\\";
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        root[0] = letter;
        if (plat::GetDriveType(root) == plat::DRIVE_CDROM)
            break;
    }
    return SString(root.c_str());
}

// Calls the non-virtual helper rather than SetDefaults, so building an object leaves no "reset"
// trace.
FrameParams::FrameParams() {
    ApplyDefaults();
}

void FrameParams::SetEditionValues(const FrameEditionValues& values) {
    const std::lock_guard lock(editionLock);
    editionValues = values;
}

FrameEditionValues FrameParams::GetEditionValues() {
    const std::lock_guard lock(editionLock);
    return editionValues;
}

void FrameParams::GetRegisteredUser(SString& first, SString& last, SString& town,
                                    SString& machine) {
    // These names stand only when the system yields no word at all; the town is always emptied.
    first = "John";
    last = "Doe";
    town = SString();
    // The login's full name gives first and last name; a single word (a login name without a
    // full name) is the last name alone.
    const std::vector<SString> words = Words(SString(plat::GetRegisteredOwner().c_str()));
    if (words.size() == 1) {
        first = SString();
        last = words[0];
    } else if (words.size() > 1) {
        first = words[0];
        last = words[1];
    }
    const std::string computer = plat::GetComputerName();
    if (!computer.empty())
        machine = SString(computer.c_str());
}

void FrameParams::SetDefaults() {
    Trace("reset", "FrameParams");
    ApplyDefaults();
}

// Shared by the constructor and SetDefaults. It leaves "Check", its companion and the remembered
// password state alone, so the next save still knows whether a password was kept.
void FrameParams::ApplyDefaults() {
    GetRegisteredUser(UserFirst, UserLast, userTown, machineName);
    life = 0;
    tips = false;
    tipsShown = false;
    male = true;
    const SString messageFace = GetMessageFontName();
    arialFace = messageFace.Len() > 0 ? messageFace : SString("Arial");
    timesFace = "Times New Roman";
    Courier = "Courier New";
    sansSerifFace = "MS Sans Serif";
    // One copy serves both the language and the version below, so the two belong together even if
    // another thread sets new values meanwhile.
    const FrameEditionValues edition = GetEditionValues();
    // A forced language, 0 included, wins over the locale; only a negative number leaves the
    // choice open.
    if (edition.forcedLanguage >= 0)
        language = edition.forcedLanguage;
    else
        language = SystemInfo::IsGermanLocale() ? 1 : 0;
    // Must follow GetRegisteredUser, which fills the last name used here as the login name.
    loginName = UserLast;
    storePassword = false;
    password.Set(SString());
    emailCount = 0;
    dontAskUpdateVersion = edition.versionNumber;
    // Every reset makes a new identifier, so resetting the settings also gives the installation a
    // new identity once they are saved.
    CreateGuid();
    cdDrive = FirstCdDrive();
    fullScreen3D = false;
    midiOutputPort = SString();
    midiInputPort = SString();
    midiOutputPortDevice = SString();
    askCollectProgramStats = true;
    participateProgStats = false;
    lastSendStats = Date().GetDate();
}

void FrameParams::Load(const DirEntry& path) {
    Trace("load", "FrameParams");
    RZConfig config(path);
    config.OpenGroup(kFrameGroup);
    config.ReadInt("Life", life);
    config.ReadString("UserFirst", UserFirst);
    config.ReadString("UserLast", UserLast);
    config.ReadString("UserTown", userTown);
    config.ReadString("MachineName", machineName);
    config.ReadCrypted("LoginName", loginName);
    config.ReadBool("StorePW", storePassword);
    // Remembers the state as read, before the user can change the switch or the account;
    // SavePassword compares against these two to decide between writing, skipping and removing.
    // The login name must therefore be read first.
    passwordKept_ = storePassword;
    passwordAccount_ = loginName;
    if (storePassword) {
        // A password an older version kept in the settings file moves to the keyring (or
        // the password file) at the next save.
        SString older;
        // A password still in the settings file takes precedence. Otherwise only a reader is
        // handed over, which holds its own copies of the path and account, because it may run
        // after this call has ended and after the login name has changed.
        if (config.ReadCrypted("Password", older))
            password.Set(older);
        else
            password.ReadLaterFrom(
                [path, account = loginName] { return PasswordStore(path, account); });
    }
    config.ReadBool("Tips", tips);
    config.ReadBool("Check", check);
    config.ReadString("Arial", arialFace);
    config.ReadString("Times", timesFace);
    config.ReadString("Courier", Courier);
    config.ReadString("MS Sans Serif", sansSerifFace);
    // Read into a local, so that a language stored in the file cannot replace one the edition
    // forces.
    int storedLanguage = language;
    if (config.ReadInt("Language", storedLanguage) && GetEditionValues().forcedLanguage < 0)
        language = storedLanguage;
    // Has to come after the language is settled, since that decides whether transcription is
    // switched off or takes its stored language. Without base data the step is skipped.
    if (TranscriptData* transcript =
            GetPZWBaseData() ? GetPZWBaseData()->GetTranscriptData() : nullptr) {
        int transcriptLanguage = 0;
        if (language == kPolishLanguage)
            transcript->Disable();
        else if (config.ReadInt("TranscriptLanguage", transcriptLanguage))
            transcript->SetToLanguage(transcriptLanguage);
    }
    // A malformed text leaves the identifier zero, which the check further down replaces with a
    // new one. A missing key leaves the identifier the object already had.
    SString guidText;
    if (config.ReadString("ProgGUID", guidText))
        SetGuidText(guidText);
    config.ReadBool("Male", male);
    config.ReadString("CDDrive", cdDrive);
    config.ReadInt("DontAskUpdateVersion", dontAskUpdateVersion);
    config.ReadInt("EmailCount", emailCount);
    config.ReadBool("FullScreen3D", fullScreen3D);
    config.ReadString("MidiOutputPort", midiOutputPort);
    config.ReadString("MidiInputPort", midiInputPort);
    config.ReadString("MidiOutputPortDevice", midiOutputPortDevice);
    config.ReadBool("AskCollectProgramStats", askCollectProgramStats);
    config.ReadBool("ParticipateProgStats", participateProgStats);
    config.ReadDate("LastSendStats", lastSendStats);
    // A new identifier made here lives only in memory until the next save; without that save the
    // next load of the same bad text makes another.
    if (ProgGUID == std::array<std::uint8_t, 16>{})
        CreateGuid();
    // The stored number is never allowed below the edition's: stored 5 with edition 7 gives 7,
    // while stored 9 stays 9.
    dontAskUpdateVersion = std::max(dontAskUpdateVersion, GetEditionValues().versionNumber);
}

// Handles the password's own store and then remembers the new state, so a second save without
// changes compares equal.
void FrameParams::SavePassword(const DirEntry& path) {
    plat::SecretStore store = PasswordStore(path, loginName);
    if (storePassword) {
        // A password newly kept, or kept for another account name, is written as it is.
        if (!passwordKept_ || loginName != passwordAccount_)
            password.MarkChanged();
        // Without the mark above, a password that was not edited would count as unchanged and
        // never reach the store of a new account.
        password.SaveIfChanged(store);
    } else if (passwordKept_) {
        // Reached only when the switch went from on to off, so a user who never kept a password
        // causes no removal at each save.
        store.Clear();
    }
    passwordKept_ = storePassword;
    passwordAccount_ = loginName;
}

void FrameParams::Save(const DirEntry& path) {
    Trace("save", "FrameParams");
    RZConfig config(path);
    // Emptying the group first also drops a "Password" key left from an older file, since none of
    // the writes below puts it back.
    config.ResetGroup(kFrameGroup);
    config.WriteInt("Life", life);
    config.WriteString("UserFirst", UserFirst);
    config.WriteString("UserLast", UserLast);
    config.WriteString("UserTown", userTown);
    config.WriteString("MachineName", machineName);
    config.WriteCrypted("LoginName", loginName);
    config.WriteBool("StorePW", storePassword);
    // The password never goes into the settings file.
    SavePassword(path);
    config.WriteBool("Tips", tips);
    config.WriteBool("Check", check);
    config.WriteString("Arial", arialFace);
    config.WriteString("Times", timesFace);
    config.WriteString("Courier", Courier);
    config.WriteString("MS Sans Serif", sansSerifFace);
    config.WriteInt("Language", language);
    // Without transcript data the key is absent after the reset above, and a later load then
    // leaves the transcript language as it is.
    if (const ZWBaseData* base = GetPZWBaseData())
        if (const TranscriptData* transcript = base->GetTranscriptData())
            config.WriteInt("TranscriptLanguage", transcript->GetLanguage());
    config.WriteString("ProgGUID", GetGuidText());
    config.WriteBool("Male", male);
    config.WriteString("CDDrive", cdDrive);
    config.WriteInt("DontAskUpdateVersion", dontAskUpdateVersion);
    config.WriteInt("EmailCount", emailCount);
    config.WriteBool("FullScreen3D", fullScreen3D);
    config.WriteString("MidiOutputPort", midiOutputPort);
    config.WriteString("MidiInputPort", midiInputPort);
    config.WriteString("MidiOutputPortDevice", midiOutputPortDevice);
    config.WriteBool("AskCollectProgramStats", askCollectProgramStats);
    config.WriteBool("ParticipateProgStats", participateProgStats);
    config.WriteDate("LastSendStats", lastSendStats);
    config.Flush();
}

// The folder is both input and output: it comes in as the parent and goes out as the language
// folder. The "English" fallback is not checked for existence, so callers must test the files they
// look for.
void FrameParams::GetLanguageFolder(DirEntry& folder, int languageNumber) const {
    const int wanted = languageNumber < 0 ? language : languageNumber;
    DirEntry candidate = Inside(folder, LanguageFolderName(wanted));
    if (!candidate.Exists())
        candidate = Inside(folder, "English");
    folder = candidate;
}

DirEntry FrameParams::FindLanguageFile(const DirEntry& folder, const SString& relative) const {
    DirEntry current(folder);
    // GetLanguageFolder overwrites its argument, hence the copy here and the fresh one for each
    // language in the loop.
    GetLanguageFolder(current, -1);
    const DirEntry first = Inside(current, relative);
    if (first.Exists())
        return first;
    // The lowest number that has the file wins. With language 12 current, the order is 12, then 0
    // to 8; with 3 current, it is 3, 0, 1, 2, 4 to 8. A language without a folder resolves to
    // "English", which may thus be tried more than once without harm.
    for (int other = 0; other <= kLastFallbackLanguage; ++other) {
        if (other == language)
            continue;
        DirEntry languageFolder(folder);
        GetLanguageFolder(languageFolder, other);
        const DirEntry candidate = Inside(languageFolder, relative);
        if (candidate.Exists())
            return candidate;
    }
    // The caller gets a path that does not exist, namely the preferred one, and must be ready for
    // opening it to fail.
    return first;
}

DirEntry FrameParams::GetTipsFile() const {
    // The message catalogs and the tips lie in the program's resource folder.
    const std::string resources = plat::GetResourceFolder();
    const SystemInfo* info = GetSystemInfo();
    // The resource folder comes first, then the program folder, and an empty entry when there is
    // no system information either.
    const DirEntry folder = !resources.empty() ? DirEntry(SString(resources.c_str()))
                                               : (info ? info->GetProgramFolder() : DirEntry());
    return FindLanguageFile(Inside(folder, "Messages"), "Tips.txt");
}

DirEntry FrameParams::GetHtmlFile(const SString& name) const {
    const SystemInfo* info = GetSystemInfo();
    const DirEntry html = Inside(info ? info->GetProgramFolder() : DirEntry(), "HTML");
    DirEntry file = FindLanguageFile(html, name);
    file.ChangeExtension("html");
    return file;
}

SString FrameParams::GetHtmlPagePath(const SString& name) const {
    const SystemInfo* info = GetSystemInfo();
    DirEntry folder = Inside(info ? info->GetProgramFolder() : DirEntry(), "HTML");
    // Only the folder falls back to English here; unlike GetHtmlFile, a page missing from an
    // existing language folder is not sought in other languages.
    GetLanguageFolder(folder, -1);
    DirEntry page = Inside(folder, name);
    page.ChangeExtension("html");
    return page.GetFull();
}

SString FrameParams::GetGuidText() const {
    // The text takes 38 characters and the terminating zero, so 40 are enough.
    char text[40];
    // The first three groups are held low byte first and so are printed in reverse: bytes 78 56 34
    // 12 appear as "12345678". The last eight bytes are printed in memory order.
    std::snprintf(text, sizeof text,
                  "{%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  ProgGUID[3], ProgGUID[2], ProgGUID[1], ProgGUID[0], ProgGUID[5], ProgGUID[4],
                  ProgGUID[7], ProgGUID[6], ProgGUID[8], ProgGUID[9], ProgGUID[10], ProgGUID[11],
                  ProgGUID[12], ProgGUID[13], ProgGUID[14], ProgGUID[15]);
    return SString(text);
}

bool FrameParams::SetGuidText(const SString& text) {
    // The text form's bytes in display order, and where each byte lies in memory.
    static constexpr int kOrder[16] = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
    // Cleared before any check, so each early return leaves the identifier zero, which Load
    // recognises as missing.
    ProgGUID = {};
    const std::string form = text.GetStr();
    if (form.size() != 38 || form.front() != '{' || form.back() != '}')
        return false;
    std::string hex;
    for (std::size_t i = 1; i + 1 < form.size(); ++i) {
        // Counted with the opening brace at 0: eight digits fill 1 to 8, so the first dash is at
        // 9, and the groups of four put the others at 14, 19 and 24.
        const bool dash = i == 9 || i == 14 || i == 19 || i == 24;
        if (dash != (form[i] == '-') ||
            (!dash && !std::isxdigit(static_cast<unsigned char>(form[i]))))
            return false;
        if (!dash)
            hex += form[i];
    }
    // The loop has left exactly 32 checked hex digits, so std::stoul cannot throw. Digit pair i
    // goes to the byte kOrder names: "12345678" puts 12 into byte 3 and 78 into byte 0, the
    // reverse of GetGuidText.
    std::array<std::uint8_t, 16> parsed{};
    for (int i = 0; i < 16; ++i)
        parsed[kOrder[i]] = static_cast<std::uint8_t>(
            std::stoul(hex.substr(2 * static_cast<std::size_t>(i), 2), nullptr, 16));
    ProgGUID = parsed;
    return true;
}

void FrameParams::CreateGuid() {
    Guid created;
    created.Create();
    ProgGUID = created.Bytes();
}

bool IsFontInstalled(const SString& faceName) {
    // The listing asks the font configuration about every family: a name no family bears is
    // answered without it.
    if (!plat::MayListFontFace(faceName.GetStr()))
        return false;
    // Passing null asks for a device context compatible with the screen, whose fonts are then
    // listed.
    plat::HDC dc = plat::CreateCompatibleDC(nullptr);
    if (!dc)
        return false;
    plat::LOGFONT filter;
    std::pair<SString, bool> wanted(faceName, false);
    // The pair lives on this stack frame, which is sound because the callback runs only during
    // this call. The answer is taken from the flag, after the context has been released.
    plat::EnumFontFamiliesEx(dc, &filter, &FindFace, reinterpret_cast<std::intptr_t>(&wanted));
    plat::DeleteDC(dc);
    return wanted.second;
}
