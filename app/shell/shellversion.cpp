/*
 * Supplies what varies between the program's editions: version record, colours, portal item areas,
 * default design and settings file. The first edition object made registers itself as the global
 * one, which callers fetch with GetShellVersion. The GUI generations load a common settings file
 * when constructed and an edition file in a separate later call. The GUI version index belongs to
 * no object; it lives in a global atomic that is read from and written to the configuration.
 */
#include "app/shell/shellversion.h"

#include "app/core/system/systeminfo.h"
#include "app/settings/rzconfig.h"
#include "app/shell/edition/editionselection.h"

#include <atomic>

namespace {

// Points to the current edition without owning it; whoever made the object must also delete it.
std::atomic<ShellVersion*> globalShellVersion{nullptr};
std::atomic<int> guiVersionIndex{0};

// The message-packing seed word of every edition (the server connection uses the same).
constexpr std::uint32_t kPackSeed = 0x41524458u;
// The product code of every edition of this shell.
constexpr std::uint16_t kProductCode = 100;
// Size of the portal items of the product layer.
const Size kPortalItemSize(150, 38);

// Moves each 8-bit value into the high byte of a 16-bit channel: 238 becomes 60928, and 255
// becomes 65280.
Color Rgb(unsigned red, unsigned green, unsigned blue) {
    return Color(red << 8, green << 8, blue << 8);
}

// Takes the major number first, although the minor one is stored first. The call with 9 and 19
// gives majorVersion 9 and minorVersion 19.
void FillRecord(ClientProductRecord& record, std::uint16_t major, std::uint16_t minor) {
    record.productCode = kProductCode;
    record.minorVersion = minor;
    record.majorVersion = major;
    record.betaNumber = 0;
    record.protocolA = 70;
    record.protocolB = 3;
    record.reserved = 0;
    record.packSeed = kPackSeed;
}

} // namespace

// --- ShellVersion ---

ShellVersion::ShellVersion() {
    ShellVersion* expected = nullptr;
    // Registers this object only while no edition is set, in one atomic step. A second edition
    // made later leaves the first in place and needs SetGlobal to take over.
    globalShellVersion.compare_exchange_strong(expected, this);
}

ShellVersion::~ShellVersion() {
    ShellVersion* expected = this;
    // Clears the pointer only if it still names this object, so deleting an edition that was never
    // registered, or was replaced, does not disturb the current one. A failed exchange overwrites
    // expected, which is why a local copy of this is used.
    globalShellVersion.compare_exchange_strong(expected, nullptr);
}

ShellVersion* GetShellVersion() {
    return globalShellVersion.load();
}

void ShellVersion::SetGlobal(ShellVersion* edition) {
    // Replaces the registered edition unconditionally, unlike the constructor. The previous object
    // is not deleted, and null leaves no edition registered.
    globalShellVersion.store(edition);
}

void ShellVersion::GetClientVersion(ClientProductRecord& record) const {
    record.productCode = record.minorVersion = record.majorVersion = 0;
    record.betaNumber = record.protocolA = record.protocolB = 0;
    record.reserved = 0;
}

SString ShellVersion::GetShopPage(int language) const {
    // Every language number other than 3, unknown ones included, gets the general page.
    return language == 3 ? SString("https://ardenix.invalid/es/shop")
                         : SString("https://ardenix.invalid/shop");
}

void ShellVersion::LoadOwnSettings(RZConfig& config) {
    config.OpenGroup("Version");
}

void ShellVersion::SaveOwnSettings(RZConfig& config) {
    config.ResetGroup("Version");
}

void ShellVersion::ReadGuiVersion(RZConfig& config) {
    config.OpenGroup("GUIVersion");
    int index = guiVersionIndex.load();
    // The index is stored only when ReadInt reports success; otherwise the one in force stays.
    if (config.ReadInt("Version", index))
        guiVersionIndex.store(index);
}

void ShellVersion::WriteGuiVersion(RZConfig& config) {
    config.ResetGroup("GUIVersion");
    config.WriteInt("Version", guiVersionIndex.load());
}

// Compares the edition code found for the index, not the index itself, so this keeps working if
// the entry moves within the table.
SString ShellVersion::GetEditionDisplayName(int index) {
    // Only this program's edition is published; the table's other entries have no name yet.
    return GetEditionCodeOfIndex(index) == kArdenixEditionCode ? SString("Ardenix")
                                                               : SString("not published yet");
}

int ShellVersion::GetGuiVersionIndex() {
    return guiVersionIndex.load();
}

void ShellVersion::SetGuiVersionIndex(int index) {
    guiVersionIndex.store(index);
}

// --- ChessShellVersion ---

Color ChessShellVersion::GetWhitePieceColor() const {
    return Rgb(246, 246, 255);
}
Color ChessShellVersion::GetBlackPieceColor() const {
    return Color(ColorName(0));
}
Color ChessShellVersion::GetLightSquareColor() const {
    return Rgb(238, 238, 238);
}
Color ChessShellVersion::GetDarkSquareColor() const {
    return Rgb(112, 133, 182);
}
Color ChessShellVersion::GetBoardBackgroundColor() const {
    return Rgb(68, 88, 136);
}
Color ChessShellVersion::GetWindowBackgroundColor() const {
    return Rgb(212, 208, 200);
}

// --- QuarnShellVersion ---

void QuarnShellVersion::GetClientVersion(ClientProductRecord& record) const {
    FillRecord(record, 7, 29);
}

int QuarnShellVersion::GetDefaultDesign() const {
    // Design 6 needs both tests to hold; if either fails, the answer is 2.
    return UsesVisualStyles() && IsAppThemed() ? 6 : 2;
}

CRectangle QuarnShellVersion::GetPortalItem1Rect() const {
    // The origin comes from its own method while the size is the shared 150 by 38, so moving an
    // item means changing only its origin.
    return CRectangle(GetPortalItem1Origin(), kPortalItemSize);
}
CRectangle QuarnShellVersion::GetPortalItem2Rect() const {
    return CRectangle(GetPortalItem2Origin(), kPortalItemSize);
}
CRectangle QuarnShellVersion::GetPortalItem3Rect() const {
    return CRectangle(GetPortalItem3Origin(), kPortalItemSize);
}
CRectangle QuarnShellVersion::GetPortalItem4Rect() const {
    return CRectangle(GetPortalItem3Origin(), kPortalItemSize);
}
CRectangle QuarnShellVersion::GetPortalItem5Rect() const {
    return CRectangle(GetPortalItem5Origin(), kPortalItemSize);
}

Brush QuarnShellVersion::GetPortalItemBrush() const {
    return Brush(Rgb(222, 252, 200));
}

// --- the GUI generations ---

GUI9ShellVersion::GUI9ShellVersion() : settings_(std::make_unique<EditionSettings>()) {
    settings_->LoadProgramFile("shellversion.xml");
}

void GUI9ShellVersion::GetClientVersion(ClientProductRecord& record) const {
    FillRecord(record, 9, 19);
}

SString GUI9ShellVersion::GetDefaultEngineName() const {
    // Looked up at each call, so the answer depends on which settings files have been loaded by
    // then.
    return settings_->GetValueText("defaultengine");
}

Color GUI9ShellVersion::GetPortalTextColor() const {
    return Rgb(200, 235, 220);
}

void GUI9ShellVersion::LoadEditionFile() {
    // Loads into the same settings object that the constructor filled from the common file.
    settings_->LoadProgramFile(GetEditionFileName());
}

void GUI10ShellVersion::GetClientVersion(ClientProductRecord& record) const {
    FillRecord(record, 10, 8);
}

void GUI10ShellVersion::LoadEditionFile() {
    GUI9ShellVersion::LoadEditionFile();
    // Set after the base load has returned, so the flag is not yet up while the file is being
    // read.
    editionFileLoaded_ = true;
}

void VUZ11ShellVersion::GetClientVersion(ClientProductRecord& record) const {
    FillRecord(record, 11, 8);
}

Brush Quarn11ShellVersion::GetPortalItemBrush() const {
    return Brush(Rgb(142, 47, 49));
}

SString ShellVersion::GetAppName() const {
    // A fixed name that does not consult the edition table, unlike GetEditionDisplayName.
    return "Ardenix";
}
