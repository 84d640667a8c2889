#pragma once
// The online settings the chat windows read and write (the chat font, speaking incoming lines):
// the program binds its set while it runs; without one the windows use a plain default font.
class Font;
class GameServerParams;

// Binds the set (null unbinds it); the caller keeps ownership.
void BindChatSettings(GameServerParams* settings);
// The bound set, or null.
GameServerParams* GetChatSettings();
// The chat font of the bound set, or the default chat font.
Font GetChatFontSetting();
// Stores the chat font in the bound set.
void SetChatFontSetting(const Font& font);
