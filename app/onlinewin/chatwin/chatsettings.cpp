/*
 * Keeps one shared pointer to the bound settings and reads and writes the chat font through it,
 * with a default font for when none is set.
 */
#include "app/onlinewin/chatwin/chatsettings.h"

#include "app/settings/gameserverparams.h"
#include "framework/draw/font.h"

namespace {

GameServerParams* boundSettings = nullptr;
// The chat font without settings.
constexpr int kDefaultFontSize = 13;

} // namespace

void BindChatSettings(GameServerParams* settings) {
    boundSettings = settings;
}

GameServerParams* GetChatSettings() {
    return boundSettings;
}

Font GetChatFontSetting() {
    // A stored font without a name counts as not set.
    if (boundSettings && Font(boundSettings->chatFont).GetName().Len() > 0)
        return boundSettings->chatFont;
    return Font(SString("DejaVu Sans"), kDefaultFontSize);
}

// Without bound settings the choice is dropped.
void SetChatFontSetting(const Font& font) {
    if (boundSettings)
        boundSettings->chatFont = font;
}
