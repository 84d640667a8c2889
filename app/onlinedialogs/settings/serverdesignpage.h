#pragma once
// The design page of the online settings: visual styles, the window and board backgrounds
// (the texture library's, then a plain colour and a picture of the user's), the splitter, the
// tool bar's size, the pane titles, the desktop's colours and gradients, and the two board
// dialogs. The background choices convert to and from the stored background values; after the
// dialog is confirmed the page applies the window design.
#include "app/onlinedialogs/settings/serversettingpages.h"
#include "framework/draw/color.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class BoardParams;
class LayoutParams;
class StringChoiceVariable;
class TextureLibrary;

class ServerDesignPage : public ServerSettingsPage {
public:
    // Change flags of the design's variables.
    static constexpr std::uint32_t kWindowBackgroundFlag = 0x2;
    static constexpr std::uint32_t kSplitterFlag = 0x4;
    static constexpr std::uint32_t kLargeButtonsFlag = 0x8;
    static constexpr std::uint32_t kBoardBackgroundFlag = 0x40;
    static constexpr std::uint32_t kWindowTitlesFlag = 0x4000;
    static constexpr std::uint32_t kVisualStylesFlag = 0x20000;
    // The stored values of the two own backgrounds.
    static constexpr std::int32_t kPlainColour = 100;
    static constexpr std::int32_t kUserPicture = 101;
    // The catalog texts of the two own backgrounds (the picture's followed by "...").
    static constexpr std::int32_t kMsgPlainColour = 745;
    static constexpr std::int32_t kMsgUserPicture = 2045;
    // The captions of the two background choices: the catalog's texts that name them ("Window
    // background:" is text 6, "Board background:" text 732).
    static constexpr std::int32_t kMsgWindowBackground = 6;
    static constexpr std::int32_t kMsgBoardBackground = 732;
    // The framework's colour of window texts.
    static constexpr int kWindowTextColour = 20;

    // What the page asks of the program: the settings it applies, the colour dialog, the two
    // board dialogs and the design-theme command. Unset parts do nothing.
    struct Program {
        std::function<LayoutParams*()> layout;
        std::function<BoardParams*()> serverBoard;
        // The colour dialog on the colour; true when the user confirmed one.
        std::function<bool(Color&)> pickColour;
        std::function<void()> boardColours;
        std::function<void()> boardDesign3D;
        std::function<void()> designTheme;
        // The frames take the visual-style switch.
        std::function<void()> updateFrameStyles;
    };
    static void SetProgram(Program program);
    static Program& GetProgram();

    // The page with the background names of the texture library; the names may be given
    // (the library is then not opened).
    explicit ServerDesignPage(AutoDialogLayout* layout);
    ServerDesignPage(AutoDialogLayout* layout, std::vector<SString> windowBackgrounds,
                     std::vector<SString> boardBackgrounds);
    ~ServerDesignPage() override;

    // Between a stored background value and its choice, for a library of `count` textures.
    static std::int32_t WindowBackgroundToChoice(std::int32_t stored, std::int32_t count);
    static std::int32_t ChoiceToWindowBackground(std::int32_t choice, std::int32_t count);
    static std::int32_t BoardBackgroundToChoice(std::int32_t stored, std::int32_t count);
    static std::int32_t ChoiceToBoardBackground(std::int32_t choice, std::int32_t count);
    std::int32_t GetWindowBackgroundCount() const {
        return static_cast<std::int32_t>(windowBackgrounds.size());
    }
    std::int32_t GetBoardBackgroundCount() const {
        return static_cast<std::int32_t>(boardBackgrounds.size());
    }

    // The colour dialog on the window background colour (for V_WINDOWBACKGROUND) or on the
    // server board's background colour; whether the user confirmed.
    bool PickBackgroundColour(const SString& variableName);
    // The framework's switch, "XPStyle" and V_VISUALSTYLES take the value.
    void SetVisualStyles(bool on);
    // After the dialog was confirmed: applies the window design the change flags ask for.
    void ApplyDesign(std::uint32_t flags);
    void OnCommit() override { ApplyDesign(GetRootChangeMask()); }

private:
    void BuildItems();
    std::vector<SString> BackgroundChoices(const std::vector<SString>& names) const;
    long OnBackgroundChanged(void* notification);
    long OnBoardOptions(void*);
    long On3DBoardOptions(void*);
    std::uint32_t GetRootChangeMask() const;

    // Hears the background choices' changes (the page's own link already serves the change
    // flags, and a variable keeps one link per handler).
    class BackgroundListener : public LinkHdl {
    public:
        explicit BackgroundListener(ServerDesignPage& page) : page(page) {}
        long OnChanged(void* notification) { return page.OnBackgroundChanged(notification); }

    private:
        ServerDesignPage& page;
    };

    BackgroundListener backgroundListener{*this};
    std::unique_ptr<TextureLibrary> library;
    std::vector<SString> windowBackgrounds;
    std::vector<SString> boardBackgrounds;
};
