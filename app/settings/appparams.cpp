/*
 * Holds the program's general options and derives its default paths from the chess settings, the
 * system information and the mounted discs. Construction fills every field through AssignDefaults,
 * and Load then replaces those the settings file has. Load also touches the disk: it creates the
 * test-sets folder. FindOpeningBook works on the disc path in CDDrive, whether that was detected
 * or loaded.
 */
#include "app/settings/appparams.h"

#include "app/core/files/opticalmedium.h"
#include "app/core/system/systeminfo.h"
#include "app/settings/chessparams.h"
#include "app/settings/rzconfig.h"

namespace {

// The trailing '/' marks the joined entry as a folder, which lets AppFile set a file name inside
// it afterwards.
DirEntry AppFolder(const DirEntry& base, const char* name) {
    DirEntry folder(base);
    folder += DirEntry(SString(name) + "/");
    return folder;
}

DirEntry AppFile(const DirEntry& folder, const SString& name) {
    DirEntry file(folder);
    file.ChangeName(name);
    return file;
}

// The mount point of the first optical medium, empty when none is mounted.
SString FirstOpticalMedium() {
    // The media are listed anew at each call, so the result depends on what is mounted at that
    // moment.
    const std::vector<SString> media = ListOpticalMedia();
    return media.empty() ? SString() : media.front();
}

} // namespace

// The chess settings are kept as a bare pointer and must outlive this set. Both members are in
// place before AssignDefaults, which builds paths from them.
AppParams::AppParams(const ChessParams* chess, const SString& editionBook)
    : chess(chess), editionBook(editionBook) {
    AssignDefaults();
}

void AppParams::Load(const DirEntry& path) {
    Trace("load", "AppParams");
    RZConfig config(path);
    config.OpenGroup(GetGroup());
    config.ReadString("CDDrive", CDDrive);
    config.ReadDirEntry("TournPath", TournPath);
    config.ReadDirEntry("PellickPath", PellickPath);
    config.ReadDirEntry("EngTourn", EngTourn);
    config.ReadInt("OptPg", OptPg);
    config.ReadBool("Chatter", Chatter);
    config.ReadBool("Talk", Talk);
    config.ReadDirEntry("TalkPath", TalkPath);
    config.ReadBool("Garrulous", Garrulous);
    config.ReadInt("Music", Music);
    config.ReadBool("DoLogon", DoLogon);
    config.ReadInt("UserType", UserType);
    config.ReadBool("FirstLevel", FirstLevelPending);
    config.ReadInt("TestTime", TestTime);
    config.ReadInt("TestExtraPly", TestExtraPly);
    config.ReadInt("TestPos", TestPos);
    const DirEntry testsets = GetTestsetsFolder();
    // Without chess settings the folder would be a bare "Testsets/" with no root before it, so
    // nothing is created then.
    if (chess != nullptr && !testsets.Exists())
        testsets.MakeDir(true);
}

void AppParams::Save(const DirEntry& path) {
    Trace("save", "AppParams");
    RZConfig config(path);
    config.ResetGroup(GetGroup());
    config.WriteString("CDDrive", CDDrive);
    config.WriteDirEntry("TournPath", TournPath);
    config.WriteDirEntry("PellickPath", PellickPath);
    config.WriteDirEntry("EngTourn", EngTourn);
    config.WriteInt("OptPg", OptPg);
    config.WriteBool("Chatter", Chatter);
    config.WriteBool("Talk", Talk);
    config.WriteDirEntry("TalkPath", TalkPath);
    config.WriteBool("Garrulous", Garrulous);
    config.WriteInt("Music", Music);
    config.WriteBool("DoLogon", DoLogon);
    config.WriteInt("UserType", UserType);
    config.WriteBool("FirstLevel", FirstLevelPending);
    config.WriteInt("TestTime", TestTime);
    config.WriteInt("TestExtraPly", TestExtraPly);
    config.WriteInt("TestPos", TestPos);
}

void AppParams::SetDefaults() {
    Trace("reset", "AppParams");
    AssignDefaults();
}

void AppParams::AssignDefaults() {
    SetDefaultPaths();
    CDDrive = FirstOpticalMedium();
    OptPg = 0;
    Chatter = true;
    Talk = true;
    TalkPath = DirEntry();
    Garrulous = false;
    Music = 0;
    DoLogon = false;
    UserType = 0;
    FirstLevelPending = true;
    TestTime = 600;
    TestExtraPly = 1;
    TestPos = 0;
}

DirEntry AppParams::GetTestsetsFolder() const {
    return AppFolder(chess != nullptr ? chess->GetGameRoot() : DirEntry(), "Testsets");
}

// Overwrites the three paths even when the user has chosen others. A missing source leaves an
// empty base, so the path then starts at "Books/" or is just the file name.
void AppParams::SetDefaultPaths() {
    const SystemInfo* info = GetSystemInfo();
    const DirEntry maker = info != nullptr ? info->GetMakerFolder() : DirEntry();
    TournPath = AppFile(AppFolder(maker, "Books"), editionBook);
    PellickPath = GetTestsetsFolder();
    EngTourn = AppFile(chess != nullptr ? chess->GetCompBaseFolder() : DirEntry(),
                       SString("Default.rztourn"));
}

SString AppParams::FindOpeningBook() const {
    if (CDDrive.Len() == 0)
        return SString();
    // The edition's own book comes first, so it wins when several books lie on the disc. Names are
    // appended directly, which relies on CDDrive ending with '/': "/media/disc/" and "power.rtg"
    // give "/media/disc/power.rtg".
    for (const SString& name :
         {editionBook, SString("power.rtg"), SString("general.rtg"), SString("q5book.rtg")}) {
        const SString candidate = CDDrive + name;
        if (DirEntry(candidate).IsExistingFile())
            return candidate;
    }
    // This path names a file that was not found, so a result that is not empty does not prove that
    // the book exists.
    return CDDrive + editionBook;
}
