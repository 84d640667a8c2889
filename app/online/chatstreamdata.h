#pragma once
// A chat line as it travels in a server message of type 900 and as the lobby and the chat
// windows keep it: RZStreamData (the fields every line has: flags, recipients, sender and
// addressee), RZChatStreamData (the text with its weight and colour, the payload) and
// ClientChatData (the texts shown behind the sender's name, the line's own and continuation
// marks, the prefix and the recipients of an answer).
#include "app/db/files/sortedlongarr.h"
#include "app/online/connection/messagekind.h"
#include "app/online/messagedraft.h"
#include "framework/base/sstring.h"

#include <cstdint>

class DataBuffer;
class OutputDevice;
class Point;

class RZStreamData {
public:
    // Flag bits.
    static constexpr std::uint32_t kItalic = 0x1;
    static constexpr std::uint32_t kUnderlined = 0x2;
    // A line of the server itself (sender id 1).
    static constexpr std::uint32_t kFromServer = 0x1000;
    // The kinds of line that add a bracketed text behind the sender's name or address a list
    // of users; a sender sets at most one of them.
    static constexpr std::uint32_t kKindNote = 0x2000;
    static constexpr std::uint32_t kKindTextB = 0x4000;
    static constexpr std::uint32_t kKindTextA = 0x8000;
    static constexpr std::uint32_t kToRecipients = 0x10000;
    static constexpr std::uint32_t kKindRemark = 0x20000;
    static constexpr std::uint32_t kKindGroup = 0x2000 | 0x4000 | 0x8000 | 0x10000 | 0x20000;
    // A private line carries an extra id in contextId.
    static constexpr std::uint32_t kPrivateContext = 0x40000;
    // User ids below this one are the server's own and are never answered.
    static constexpr std::int32_t kFirstUserId = 11;
    static constexpr std::int32_t kServerId = 1;
    // Longest sender name a reader takes.
    static constexpr std::int32_t kMaxSenderName = 50;
    // Recipient counts from this one on are not read.
    static constexpr std::int32_t kRecipientLimit = 1000;

    RZStreamData();
    RZStreamData(const RZStreamData& other) = default;
    RZStreamData& operator=(const RZStreamData& other) = default;
    virtual ~RZStreamData() = default;

    // Packs the record into the message; answers it.
    virtual MessageDraft& ToMessage(MessageDraft& message) const { return message; }
    // Does nothing.
    virtual void Hook(void* /*data*/) {}
    // Reads nothing and answers false.
    virtual bool Read(DataBuffer& /*buffer*/) { return false; }
    virtual SString GetText() const { return SString(); }
    virtual bool IsPercentLine() const { return false; }

    // Clears the other kinds of line, then sets this one.
    void SetKind(std::uint32_t kind) { flags = (flags & ~kKindGroup) | kind; }

    std::uint32_t flags = 0;
    std::int32_t recipientCount = 1;
    std::int32_t auxValue = 0;
    std::int32_t contextId = 0;
    SString senderName;
    std::int32_t senderId = 0;
    std::int32_t addresseeId = 0;
    std::int32_t replyToId = 0;
    SortedLONGArr recipients;
};

class RZChatStreamData : public RZStreamData {
public:
    // Message type of a chat line.
    static constexpr std::uint16_t kMessageType = Wire(MessageType::Chat);
    // Longest text a reader keeps; a longer one is cut there and ends with kCutMark.
    static constexpr std::int32_t kMaxText = 4096;
    static constexpr const char* kCutMark = " [...]";
    static constexpr std::int16_t kNormalWeight = 400;
    static constexpr std::int16_t kBoldWeight = 700;
    // A light line is drawn in kLightColour whatever its colour says.
    static constexpr std::int16_t kLightWeight = 300;
    static constexpr std::int16_t kLightColour = 7;
    // The default chat colour.
    static constexpr std::int16_t kDefaultColour = 15;

    // An empty line.
    RZChatStreamData() = default;
    // The text from the sender to the addressee; a ping when the text is "ping"; a server line
    // exactly when the sender id is 1.
    RZChatStreamData(const SString& text, std::int32_t senderId, std::int32_t addresseeId);
    // A received line: reads the payload from its start, then takes the sender from the
    // message header's user id and the addressee from its value.
    RZChatStreamData(DataBuffer& payload, std::int32_t headerUserId, std::int32_t headerValue);

    // Message 900 with user id senderId and value addresseeId, carrying the payload.
    MessageDraft& ToMessage(MessageDraft& message) const override;
    // Payload, in order: text (string), weight, colour, spare, isPing (16 bits each), flags,
    // recipientCount, contextId, auxValue (32 bits each), senderName (string); with
    // kToRecipients a 32-bit count and that many user ids. A text longer than kMaxText is
    // kept cut with kCutMark behind it; a text longer than the payload stops the reading; a
    // count of kRecipientLimit or more reads no ids; only ids above 0 are kept; fields behind
    // the end of the payload read as zeros. replyToId, senderId and addresseeId become 0. False
    // when the text cannot be read.
    bool Read(DataBuffer& buffer) override;
    SString GetText() const override { return text; }
    // The text starts with '%'.
    bool IsPercentLine() const override;

    bool IsFromServer() const { return (flags & kFromServer) != 0; }
    // Whether the text is longer than a reader keeps.
    static bool IsTooLong(const SString& line) {
        return static_cast<std::int32_t>(line.Len()) > kMaxText;
    }
    bool IsItalic() const { return (flags & kItalic) != 0; }
    bool IsUnderlined() const { return (flags & kUnderlined) != 0; }

    SString text;
    std::int16_t weight = kNormalWeight;
    std::int16_t colour = kDefaultColour;
    std::int16_t spare = 0;
    std::int16_t isPing = 0;

private:
    // The text field: its length word and characters, cut to kMaxText with kCutMark; false
    // when the payload does not hold it.
    bool ReadText(DataBuffer& buffer);
};

class ClientChatData : public RZChatStreamData {
public:
    // Catalog texts shown behind the sender's name.
    static constexpr std::int32_t kNoteText = 1928;
    static constexpr std::int32_t kTextBFallback = 2389;
    static constexpr std::int32_t kRemarkText = 2390;

    ClientChatData() = default;
    ClientChatData(const SString& text, std::int32_t senderId, std::int32_t addresseeId)
        : RZChatStreamData(text, senderId, addresseeId) {}
    ClientChatData(DataBuffer& payload, std::int32_t headerUserId, std::int32_t headerValue)
        : RZChatStreamData(payload, headerUserId, headerValue) {}

    // The sender's name, one bracketed addition by the line's kind (or the recipient count
    // from 2 on), then ": ".
    SString GetPrefix() const;
    // False for the server's lines, lines without a sender name, own lines and continuations.
    bool ShowsPrefix() const;
    // The prefix (when shown) followed by the text.
    SString GetDisplayText() const;
    // Texts longer than 10 characters: the position of the first "http:/" (-1 when none).
    bool HasWebLink(std::int32_t& position) const;
    // Appends the ids to whom an answer to this line goes (0 when nobody can be answered).
    void CollectReplyRecipients(SortedLONGArr& out) const;
    // Draws the line at the point on the device's current font: the prefix (when shown) in the
    // default colour, then the text in the line's colour, weight and style with the chat
    // codes' pictures in it; a picture taller than 1.6 font heights is scaled to the font
    // height + 1. Answers the width drawn.
    int Draw(const Point& at, OutputDevice& device) const;

    SString prefixTextA;
    SString prefixTextB;
    std::uint8_t isOwnLine = 0;
    std::uint8_t isContinuation = 0;
};
