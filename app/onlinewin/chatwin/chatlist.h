#pragma once
// ChatList: the scrolling list of chat lines inside every chat window. It asks its window which
// incoming lines to show, wraps each line into rows (ChatListEntry, each owning a copy of the
// line), keeps the newest row in view unless the user scrolled back, answers a line on a double
// click and offers the chat's context menu: filters, copying, answering, reporting and ignoring
// a writer, font, settings and speech.
#include "app/online/chatstreamdata.h"
#include "app/toolkit/lists/genericlistwindow.h"

#include <cstdint>
#include <string>
#include <vector>

class ChatWin;
class RZPopupMenu;

// One row of a chat line.
class ChatListEntry : public ListWindowEntry {
public:
    explicit ChatListEntry(const ClientChatData& line) : line_(line) {}
    void Draw(const Point& point, OutputDevice& device) override { line_.Draw(point, device); }
    SString GetText() const override { return line_.text; }
    SString GetSortText() const override { return line_.text; }
    // The writer's name in front (when the row shows it) and the text.
    SString GetDisplayText() const { return line_.GetDisplayText(); }
    const ClientChatData& GetLine() const { return line_; }

private:
    ClientChatData line_;
};

class ChatList : public GenericListWindow {
public:
    // The context menu's commands.
    static constexpr unsigned kCmdCopyList = 45002;
    static constexpr unsigned kCmdCopyLine = 45003;
    static constexpr unsigned kCmdAutoScroll = 45004;
    static constexpr unsigned kCmdAnswer = 45005;
    static constexpr unsigned kCmdEvaluate = 45006;
    static constexpr unsigned kCmdPresetEvaluation = 45007;
    static constexpr unsigned kCmdReport = 45008;
    static constexpr unsigned kCmdIgnore = 45009;
    static constexpr unsigned kCmdMinRank = 45010;
    static constexpr unsigned kCmdPlayerInfo = 45011;
    static constexpr unsigned kCmdFont = 45012;
    static constexpr unsigned kCmdSettings = 45013;
    static constexpr unsigned kCmdClose = 45014;
    static constexpr unsigned kCmdSpeech = 45015;
    static constexpr unsigned kCmdClear = 45016;
    static constexpr unsigned kCmdPublicFilter = 45018;
    static constexpr unsigned kCmdPrivateFilter = 45019;
    static constexpr unsigned kCmdFriendsFilter = 45020;
    static constexpr unsigned kCmdChannelsFilter = 45021;
    // Catalog texts of the report.
    static constexpr std::int32_t kMsgReportQuestion = 2112;
    static constexpr std::int32_t kMsgReportSent = 4;
    static constexpr std::int32_t kMsgQuestionCaption = 959;
    // The report's rows in the list.
    static constexpr std::int16_t kReportWeight = 700;
    static constexpr std::int16_t kReportColour = 13;
    // How many rows a user scrolls back before new lines stop pulling the view down.
    static constexpr int kScrollBackRows = 10;

    // A list of the chat window in its font, on the application's background darkened by 68 %.
    ChatList(ChatWin& chatWindow, Window* parent, const Font& font);

    // Filters and wraps the line and appends its rows; whether any were added.
    bool AddLine(const ClientChatData& line);
    // Appends one plain text row without filtering.
    void AddText(const SString& text, std::int16_t weight, std::int16_t colour);
    // The rows the list keeps: past kMostRows plus kTrimRows the oldest kTrimRows go, so that
    // a chat that runs for days, or a server that floods it, costs bounded memory.
    static constexpr int kMostRows = 10000;
    static constexpr int kTrimRows = 1000;
    void AddEntry(ListWindowEntry* entry) override;
    // Keeps the newest row in view, unless the user scrolled back and the line is ordinary.
    void ScrollForLine(const ClientChatData& line);
    // The player a row's line is answered to; 0 for nobody.
    std::int32_t GetLinePartner(int row) const;
    // The same for the selected row; 0 without a selection.
    std::int32_t GetSelectedPartner() const;
    // Answers the selected line: the writer or the line's recipients become the recipients.
    void OnDoubleClick();
    // Runs a command of the context menu.
    void OnCommand(unsigned command);
    // The context menu for the selected row, its items enabled and checked as they apply now.
    std::unique_ptr<RZPopupMenu> BuildMenu();

    // The row width in characters at the list's width and font.
    int GetRowWidth();
    // The chat line of a row; none for a plain text row.
    const ClientChatData* GetRowLine(int row) const;
    // The display text of a row.
    SString GetRowText(int row) const;
    // The report's transcript about the writer: every row answered to the partner or written
    // under the name.
    SString MakeTranscript(std::int32_t partner, const SString& name) const;
    int GetSelectedRow() const;
    bool IsAutoScroll() const { return autoScroll_; }
    void SetAutoScroll(bool on) { autoScroll_ = on; }
    bool ExtendsRecipients() const { return extendRecipients_; }
    void SetExtendRecipients(bool on) { extendRecipients_ = on; }

    // ---- Framework ----
    // Lays the list out anew; a page that stands past the newest row (lines that came while
    // the list had no height, as a hidden second chat's) moves back to show the newest rows.
    void Resize() override;
    void ActivateLine() override;
    bool ProcessCommandMsg(unsigned long command) override;
    // A list named "Chat" whose items are the rows on the page, each named by its display
    // text (the writer's name in front), so that a screen reader reads the chat.
    bool DescribeAccessible(plat::AccessibleQuery& query) override;

private:
    bool PassesFilters(const ClientChatData& line) const;
    // Moves the page so that the newest row is its last one.
    void ScrollToNewestRow();
    // Paints the new rows on the page without moving it.
    void ShowNewRows();
    void AnswerLine(const ClientChatData& line);
    void CopyList();
    void CopySelectedLine();
    void ReportPartner();
    void ToggleSpeech();
    long OnRightClick(void* event);
    long OnMousePressed(void* event);

    ChatWin& chatWindow_;
    bool autoScroll_ = true;
    bool extendRecipients_ = false;
};
