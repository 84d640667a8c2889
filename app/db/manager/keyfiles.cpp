/*
 * Makes, takes over and copies the key file and companion beside a database, and holds the
 * process-wide hooks for the dialogs, the copy folder and the supplied keys' language.
 * CreateKeyFiles looks up the extensions for the bit pair, asks what is needed and goes on to
 * TakeOverKey or MakeNewKey; both build the new files under pending names and end in
 * CommitPending, which swaps them in. CopyKeyFiles instead replaces the target's files directly
 * through CopyKeyMember. The hooks live in function-local statics, so a binding stays in force
 * until it is replaced.
 */
#include "app/db/manager/keyfiles.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/feedback/questions.h"
#include "app/core/files/copywithshell.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/keys/ckoio.h"
#include "app/db/keys/cpoio.h"
#include "framework/base/direntry.h"
#include "platform/system/resources.h"
#include "platform/system/uiservice.h"

#include <algorithm>
#include <array>
#include <filesystem>

namespace {

// One row per key: the bits that callers name it by, the two extensions, and the kinds given to
// the file classes. companionKind is read only for the main key, since MakeNewKey creates a
// companion for no other; the further rows leave it 0.
struct KeyPair {
    std::uint32_t fileBits;
    std::uint32_t extraBits;
    const char* keyExtension;
    const char* companionExtension;
    std::uint64_t keyKind;
    std::uint64_t companionKind;
};

// The main key has to stay first: CreateKeyFiles and CopyKeyFiles fall back to row 0 for a bit
// pair that is not listed.
constexpr std::array<KeyPair, 5> kKeyPairs{{
    {4, 0, "cko", "cpo", 4, 8},
    {0x200000, 0, "ckn", "cpn", 0x200000, 0},
    {0x400000, 0, "ck1", "cp1", 0x400000, 0},
    {0x800000, 0, "ck2", "cp2", 0x800000, 0},
    {0x1000000, 0, "ck3", "cp3", 0x1000000, 0},
}};

constexpr std::int32_t kMsgReplaceKey = 1105;
constexpr std::int32_t kMsgKeyPrompt = 1106;
constexpr std::int32_t kMsgMainKeyPrompt = 1107;
constexpr std::int32_t kMsgTakeOver = 1108;
constexpr std::int32_t kMsgNewKey = 1109;
constexpr std::int32_t kMsgWrongKeyFile = 2987;
constexpr std::int32_t kMsgCopyFailed = 245;
constexpr std::int32_t kMsgNoSuppliedKey = 1881;
// The folder of the supplied keys in the program's data folder, with one folder per language.
constexpr const char* kSuppliedKeyFolder = "Default.cko";
// Suffix of the base name under which a new key is made before it replaces the old one.
constexpr const char* kPendingSuffix = "~newkey";

const KeyPair* FindPair(std::uint32_t fileBits, std::uint32_t extraBits) {
    for (const KeyPair& pair : kKeyPairs) {
        if (pair.fileBits == fileBits && pair.extraBits == extraBits)
            return &pair;
    }
    return nullptr;
}

// Builds a file name beside the database: for the base name Games, the extension cko and the
// pending suffix it gives Games~newkey.cko. Old and pending files therefore share a folder, which
// lets CommitPending move them by a plain rename.
std::filesystem::path Member(const SString& databasePath, const char* extension,
                             const char* suffix = "") {
    DirEntry member(databasePath);
    member.ChangeBase(member.GetBase() + suffix);
    member.ChangeExtension(SString(extension));
    return std::filesystem::path(member.GetFull().GetStr());
}

void ShowKeyError(const SString& text) {
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowError(text);
}

bool RemoveFile(const std::filesystem::path& file) {
    std::error_code error;
    std::filesystem::remove(file, error);
    // Success is judged by whether the file is gone, so a file that was never there counts as
    // removed.
    return !std::filesystem::exists(file, error);
}

// Puts the pending files in place of the old ones; false (pending files removed) on failure.
bool CommitPending(const SString& databasePath, const KeyPair& pair, bool withCompanion) {
    const auto key = Member(databasePath, pair.keyExtension);
    const auto companion = Member(databasePath, pair.companionExtension);
    const auto newKey = Member(databasePath, pair.keyExtension, kPendingSuffix);
    const auto newCompanion = Member(databasePath, pair.companionExtension, kPendingSuffix);
    std::error_code error;
    // The old files go first, then the key is renamed, then the companion; each step runs only if
    // the ones before it succeeded.
    bool ok = RemoveFile(key) && (!withCompanion || RemoveFile(companion));
    if (ok)
        std::filesystem::rename(newKey, key, error);
    if (ok && !error && withCompanion)
        std::filesystem::rename(newCompanion, companion, error);
    ok = ok && !error;
    // After a successful rename the pending names no longer exist and these calls do nothing;
    // after a failure they clear what is left.
    RemoveFile(newKey);
    RemoveFile(newCompanion);
    return ok;
}

// Creates an empty key (and the main key's companion) under the pending names.
bool MakeNewKey(const SString& databasePath, const KeyPair& pair) {
    DirEntry pending(databasePath);
    pending.ChangeBase(pending.GetBase() + kPendingSuffix);
    // Either status counts as a usable file; the exists checks below then confirm that the files
    // really are on disk.
    const auto usable = [](std::int32_t status) { return status == 0 || status == 3; };
    bool ok = false;
    {
        // The inner block destroys the key object before CommitPending renames its file; the
        // companion below is scoped for the same reason.
        FileCko key(pending.GetFull(), pair.keyKind);
        ok = usable(key.GetStatus());
    }
    const bool mainKey = pair.fileBits == 4;
    if (ok && mainKey) {
        FileCpo companion(pending.GetFull(), pair.companionKind);
        ok = usable(companion.GetStatus());
    }
    ok = ok && std::filesystem::exists(Member(databasePath, pair.keyExtension, kPendingSuffix)) &&
         (!mainKey ||
          std::filesystem::exists(Member(databasePath, pair.companionExtension, kPendingSuffix)));
    return ok && CommitPending(databasePath, pair, mainKey);
}

KeyFileDialog& BoundKeyFileDialog() {
    static KeyFileDialog dialog;
    return dialog;
}

DirEntry*& BoundKeyCopyFolder() {
    static DirEntry* folder = nullptr;
    return folder;
}

// Copies a chosen key file (and its companion when there is one) under the pending names. The
// choice starts in the bound "LastCopy" folder (the database's folder while none is bound or it
// is empty); a confirmed choice stores its folder there.
bool TakeOverKey(const SString& databasePath, const KeyPair& pair) {
    DirEntry* lastCopy = BoundKeyCopyFolder();
    const SString folder = lastCopy != nullptr && lastCopy->GetFull().Len() != 0
                               ? lastCopy->GetFull()
                               : DirEntry(databasePath).GetPath().GetFull();
    SString chosen;
    if (!AskKeyFile(pair.keyKind, folder, chosen))
        return false;
    // Stored before the extension is checked, so a file of the wrong kind still moves the starting
    // folder for the next choice.
    if (lastCopy != nullptr)
        *lastCopy = DirEntry(chosen).GetPath();
    DirEntry source(chosen);
    if (source.GetExtension().Upper() != SString(pair.keyExtension).Upper()) {
        ShowKeyError(GetMessageText(kMsgWrongKeyFile));
        return false;
    }
    DirEntry sourceCompanion(chosen);
    // The companion's extension follows from the key's last letter: ckn gives cpn, ck1 gives cp1.
    SString companionExtension("cpo");
    companionExtension[2] = pair.keyExtension[2];
    sourceCompanion.ChangeExtension(companionExtension);
    const bool withCompanion = sourceCompanion.IsExistingFile();
    std::error_code error;
    const auto overwrite = std::filesystem::copy_options::overwrite_existing;
    std::filesystem::copy_file(
        chosen.GetStr(), Member(databasePath, pair.keyExtension, kPendingSuffix), overwrite, error);
    if (!error && withCompanion)
        std::filesystem::copy_file(sourceCompanion.GetFull().GetStr(),
                                   Member(databasePath, pair.companionExtension, kPendingSuffix),
                                   overwrite, error);
    // CommitPending clears up after itself, but a failed copy never reaches it, so the pending
    // files are removed here for both cases.
    if (error || !CommitPending(databasePath, pair, withCompanion)) {
        RemoveFile(Member(databasePath, pair.keyExtension, kPendingSuffix));
        RemoveFile(Member(databasePath, pair.companionExtension, kPendingSuffix));
        ShowKeyError(GetMessageText(kMsgCopyFailed) + "\n" +
                     SString(Member(databasePath, pair.keyExtension).c_str()));
        return false;
    }
    return true;
}

int& SuppliedKeyLanguage() {
    static int language = 0;
    return language;
}

KeyKindChoice::Answerer& InstalledKeyChoiceAnswerer() {
    static KeyKindChoice::Answerer answerer;
    return answerer;
}

// Clears the read-only mark of a copied file so that the key can be written.
void SetArchiveAttribute(const std::filesystem::path& file) {
    // The error is dropped: the copy counts as done even if the permission could not be changed.
    std::error_code error;
    std::filesystem::permissions(file, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add, error);
}

// Replaces the target by a copy of the source; false (message 245 with the key path) when the
// copy failed.
bool CopyKeyMember(const std::filesystem::path& source, const std::filesystem::path& target,
                   const std::filesystem::path& keyPath) {
    RemoveFile(target);
    if (CopyWithShell(SString(source.c_str()), SString(target.c_str())) != 0) {
        ShowKeyError(GetMessageText(kMsgCopyFailed) + "\n" + SString(keyPath.c_str()));
        return false;
    }
    SetArchiveAttribute(target);
    return true;
}

} // namespace

bool IsSuppliedKeyFileName(const SString& path) {
    // The whole string is compared, so a path with a folder in front of Big.cko is an ordinary
    // source.
    return path == SString("Big.cko") || path == SString("Small.cko");
}

int AskChoiceOfTwo(const SString& prompt, const SString& first, const SString& second) {
    FeedBackManager* feedback = GetFeedBackManager();
    // With nobody to ask, the answer is the same as for a cancelled question.
    if (feedback == nullptr)
        return 0;
    SString text = prompt;
    text += "\n\n";
    text += first;
    text += "\n";
    text += second;
    const int answer =
        feedback->AskQuestion(text, SString(), plat::MB_YESNOCANCEL | plat::MB_ICONQUESTION);
    return answer == plat::IDYES ? 1 : answer == plat::IDNO ? 2 : 0;
}

void BindKeyFileDialog(KeyFileDialog dialog) {
    BoundKeyFileDialog() = std::move(dialog);
}

bool AskKeyFile(std::uint64_t keyKind, const SString& folder, SString& chosen) {
    if (const KeyFileDialog& dialog = BoundKeyFileDialog())
        return dialog(keyKind, folder, chosen);
    std::string path = folder.GetStr();
    if (!plat::GetUiService().ChooseFile(nullptr, true, {{"Key files", "*.cko"}}, path))
        return false;
    chosen = SString(path.c_str());
    return true;
}

bool CreateKeyFiles(const SString& databasePath, std::uint32_t fileBits, std::uint32_t extraBits,
                    int mode) {
    const KeyPair* pair = FindPair(fileBits, extraBits);
    if (pair == nullptr)
        pair = &kKeyPairs[0];
    const bool exists = std::filesystem::exists(Member(databasePath, pair->keyExtension)) &&
                        std::filesystem::exists(Member(databasePath, pair->companionExtension));
    if (exists) {
        std::int32_t classified = 0;
        bool holdsGames = false;
        {
            // The key object ends with this block, before the steps below replace its file. The
            // question comes only for a count above 1: a key with a count of 1 is replaced without
            // asking, one with 2 asks first.
            FileCko key(databasePath, pair->keyKind);
            holdsGames =
                key.GetStatus() == 0 && key.GetClassifiedCount(&classified) == 0 && classified > 1;
        }
        if (holdsGames && !AskOkCancel(GetMessageText(kMsgReplaceKey)))
            return false;
    }
    if (mode == kKeyModeAsk) {
        SString prompt = DirEntry(databasePath).GetName();
        prompt += ": ";
        prompt += GetMessageText(fileBits == 4 ? kMsgMainKeyPrompt : kMsgKeyPrompt);
        // The old files stay while the user chooses: a cancelled choice keeps the old key.
        mode = AskChoiceOfTwo(prompt, GetMessageText(kMsgTakeOver), GetMessageText(kMsgNewKey));
        if (mode == 0)
            return false;
    }
    return mode == kKeyModeTakeOver ? TakeOverKey(databasePath, *pair)
                                    : MakeNewKey(databasePath, *pair);
}

DirEntry FindSuppliedKeyFile(const SString& name, int language) {
    const DirEntry folder(SString(plat::GetResourceFolder().c_str()) + "/" + kSuppliedKeyFolder);
    DirEntry own(folder.GetFull() + "/" + LanguageFolderName(language) + "/" + name);
    if (own.IsExistingFile())
        return own;
    // The English path is returned unchecked, so the caller has to test that it exists, as
    // CopyKeyFiles does.
    return DirEntry(folder.GetFull() + "/English/" + name);
}

void BindKeyCopyFolder(DirEntry* lastCopy) {
    BoundKeyCopyFolder() = lastCopy;
}

void SetSuppliedKeyLanguage(int language) {
    SuppliedKeyLanguage() = language;
}

bool CopyKeyFiles(const SString& targetPath, const SString& sourcePath, std::uint32_t fileBits,
                  std::uint32_t extraBits) {
    const KeyPair* pair = FindPair(fileBits, extraBits);
    if (pair == nullptr)
        pair = &kKeyPairs[0];
    DirEntry source(sourcePath);
    if (IsSuppliedKeyFileName(sourcePath)) {
        source = FindSuppliedKeyFile(sourcePath, SuppliedKeyLanguage());
        if (!source.IsExistingFile()) {
            ShowKeyError(GetMessageText(kMsgNoSuppliedKey) + "\n" + source.GetFull());
            return false;
        }
    }
    // Both names come from source by changing the extension, so the source may be given as the
    // database path or as either of its key files.
    DirEntry sourceKey(source);
    sourceKey.ChangeExtension(SString(pair->keyExtension));
    DirEntry sourceCompanion(source);
    sourceCompanion.ChangeExtension(SString(pair->companionExtension));
    const bool withCompanion = sourceCompanion.IsExistingFile();
    // A main key without its position file cannot classify: nothing is copied.
    if (!withCompanion && pair->fileBits == 4)
        return false;
    const auto key = Member(targetPath, pair->keyExtension);
    if (!CopyKeyMember(sourceKey.GetFull().GetStr(), key, key))
        return false;
    return !withCompanion || CopyKeyMember(sourceCompanion.GetFull().GetStr(),
                                           Member(targetPath, pair->companionExtension), key);
}

bool KeyKindChoice::DoModal() {
    if (!InstalledKeyChoiceAnswerer())
        return true;
    // Starts as the full offer, so an answerer that confirms without setting it chooses
    // everything.
    std::uint64_t answer = offered;
    if (!InstalledKeyChoiceAnswerer()(offered, answer))
        return false;
    // Bits outside the offer are dropped: offered 0x200004 and answered 0x400004 leaves 4. After a
    // refusal chosen keeps its former value, so callers must look at the result of DoModal first.
    chosen = answer & offered;
    return true;
}

void KeyKindChoice::SetAnswerer(Answerer answerer) {
    InstalledKeyChoiceAnswerer() = std::move(answerer);
}
