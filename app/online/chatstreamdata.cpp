/*
 * Packs chat lines into messages, reads them back, and prepares them for display and for
 * answering. Sender and addressee travel in the message header and the other transmitted fields in
 * the payload, whose order ToMessage and Read must share. Read clears the ids, so the receiving
 * constructor fills them in afterwards. ClientChatData builds on the fields read: it chooses the
 * prefix, works out who gets an answer, and draws the text with the pictures that SplitChatLine
 * finds. The texts behind the name and the own and continuation marks are not part of the payload
 * and must be set on the receiving side.
 */
#include "app/online/chatstreamdata.h"

#include "app/core/data/databuffer.h"
#include "app/core/texts/messagecatalog.h"
#include "app/online/chatcodes.h"
#include "framework/draw/outputdevice.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Recipients reserved for a new line.
constexpr std::int32_t kRecipientRoom = 32;

// The colour shown for a colour code; a code that names no colour shows the default colour.
Color ChatColour(std::int16_t code) {
    // The code can come straight from a payload and hold any 16-bit value, so it is checked before
    // the cast to a colour name.
    const bool named = code >= ColorBlack && code <= ColorScrollBar;
    return Color(static_cast<ColorName>(named ? code : RZChatStreamData::kDefaultColour));
}

// Draws a text at x and answers its width.
int DrawPlain(OutputDevice& device, int x, int y, const SString& text) {
    // Both calls use the font the device has at that moment, so Draw must set the font before it
    // comes here; otherwise the width would not fit the text drawn.
    device.DrawTextA(Point(x, y), text, 0, text.Len());
    return device.GetTextSize(text, 0, text.Len()).Width();
}

// Removes the first entry equal to the value.
void RemoveFirst(SortedLONGArr& ids, std::int32_t value) {
    // Rebuilds the list without the entry. Only one goes: removing 12 from 12, 12, 15 leaves 12,
    // 15, and a value not in the list changes nothing.
    SortedLONGArr kept;
    bool removed = false;
    for (std::int32_t k = 0; k < ids.GetCount(); ++k) {
        const std::int32_t id = *ids.At(k);
        if (!removed && id == value)
            removed = true;
        else
            kept.Append(id);
    }
    ids = kept;
}

} // namespace

RZStreamData::RZStreamData() {
    recipients.Reserve(kRecipientRoom);
}

RZChatStreamData::RZChatStreamData(const SString& text, std::int32_t senderId,
                                   std::int32_t addresseeId)
    : text(text) {
    this->senderId = senderId;
    this->addresseeId = addresseeId;
    // Exact in letter case, unlike the sound test in ChatSoundNames: "Ping" leaves this 0 but
    // still asks for the sound.
    isPing = std::strcmp(text.GetStr(), "ping") == 0 ? 1 : 0;
    if (senderId == kServerId)
        flags |= kFromServer;
    else
        flags &= ~kFromServer;
}

RZChatStreamData::RZChatStreamData(DataBuffer& payload, std::int32_t headerUserId,
                                   std::int32_t headerValue) {
    payload.Rewind();
    // Must come before the two assignments, since Read sets both ids to 0. Its answer is not kept:
    // with an unreadable text the line stays empty, with default fields and the ids of the header.
    Read(payload);
    senderId = headerUserId;
    addresseeId = headerValue;
}

MessageDraft& RZChatStreamData::ToMessage(MessageDraft& message) const {
    message.type = kMessageType;
    message.userId = senderId;
    message.value = addresseeId;
    DataBuffer& out = message.payload;
    out.WriteString(text);
    out.WriteShort(weight);
    out.WriteShort(colour);
    out.WriteShort(spare);
    out.WriteShort(isPing);
    out.WriteInt(static_cast<std::int32_t>(flags));
    out.WriteInt(recipientCount);
    out.WriteInt(contextId);
    out.WriteInt(auxValue);
    out.WriteString(senderName);
    // The list is written only under this flag, and Read looks at the same flag to know whether a
    // count follows.
    if ((flags & kToRecipients) != 0) {
        out.WriteInt(recipients.GetCount());
        for (std::int32_t k = 0; k < recipients.GetCount(); ++k)
            out.WriteInt(*recipients.At(k));
    }
    return message;
}

bool RZChatStreamData::ReadText(DataBuffer& buffer) {
    text = SString();
    // The length word itself needs four bytes; the test below then compares the length with what
    // is left behind it.
    if (buffer.Available() < 4)
        return false;
    const std::int32_t length = buffer.ReadInt();
    // A length the payload does not hold is a damaged line.
    if (length < 0 || length > buffer.Available())
        return false;
    const std::int32_t kept = std::min(length, kMaxText);
    if (kept > 0) {
        std::vector<char> characters(static_cast<std::size_t>(kept));
        buffer.Read(characters.data(), kept);
        text = SString(characters.data(), 0, static_cast<unsigned>(kept), true);
    }
    // The cut part must be skipped, or Read would take its characters for the weight and the
    // fields after it. A length of 5000 keeps 4096, skips 904 and ends, with the 6 characters of
    // the mark, at 4102.
    if (length > kept) {
        buffer.Skip(length - kept);
        text += kCutMark;
    }
    return true;
}

bool RZChatStreamData::Read(DataBuffer& buffer) {
    const bool hasText = ReadText(buffer);
    // Without a text the position of the other fields is unknown, so they keep the values they
    // had.
    if (hasText) {
        weight = buffer.ReadShort();
        colour = buffer.ReadShort();
        spare = buffer.ReadShort();
        isPing = buffer.ReadShort();
        flags = static_cast<std::uint32_t>(buffer.ReadInt());
        recipientCount = buffer.ReadInt();
        contextId = buffer.ReadInt();
        auxValue = buffer.ReadInt();
        buffer.ReadString(senderName, kMaxSenderName);
        if ((flags & kToRecipients) != 0) {
            recipients = SortedLONGArr();
            // A count of 3 with 8 bytes left reads two ids; a negative count reads none, as the
            // loop never starts.
            const std::int32_t count = buffer.ReadInt();
            // Each id needs four bytes: a count beyond what is left stops at the end.
            for (std::int32_t k = 0;
                 count < kRecipientLimit && k < count && buffer.Available() >= 4; ++k) {
                const std::int32_t id = buffer.ReadInt();
                if (id > 0)
                    recipients.Append(id);
            }
        }
    }
    replyToId = 0;
    senderId = 0;
    addresseeId = 0;
    return hasText;
}

bool RZChatStreamData::IsPercentLine() const {
    return text.Len() > 0 && text[0u] == '%';
}

SString ClientChatData::GetPrefix() const {
    SString addition;
    bool added = true;
    // The first kind that fits wins. A kKindTextA line with an empty text falls through to the
    // later tests, so with 3 recipients it shows as "Pilot (3): ", and with one as "Pilot: ".
    if ((flags & kKindTextA) != 0 && prefixTextA.Len() > 0)
        addition = prefixTextA;
    else if ((flags & kKindTextB) != 0)
        addition = prefixTextB.Len() > 0 ? prefixTextB : GetMessageText(kTextBFallback);
    else if ((flags & kKindRemark) != 0)
        addition = GetMessageText(kRemarkText);
    else if ((flags & kKindNote) != 0)
        addition = GetMessageText(kNoteText);
    else if (recipientCount >= 2)
        addition = SString(recipientCount);
    else
        added = false;
    SString prefix = senderName;
    if (added) {
        prefix += " (";
        prefix += addition;
        prefix += ")";
    }
    prefix += ": ";
    return prefix;
}

// Asked by both GetDisplayText and Draw, so the text form and the drawn line agree on the prefix.
bool ClientChatData::ShowsPrefix() const {
    return senderId != kServerId && senderName.Len() > 0 && isOwnLine == 0 && isContinuation == 0;
}

SString ClientChatData::GetDisplayText() const {
    SString display = ShowsPrefix() ? GetPrefix() : SString();
    display += text;
    return display;
}

bool ClientChatData::HasWebLink(std::int32_t& position) const {
    position = -1;
    if (text.Len() <= 10)
        return false;
    const char* found = std::strstr(text.GetStr(), "http:/");
    if (found != nullptr)
        position = static_cast<std::int32_t>(found - text.GetStr());
    return found != nullptr;
}

void ClientChatData::CollectReplyRecipients(SortedLONGArr& out) const {
    // An explicit reply id goes before all other rules. Read leaves it 0, so it counts only when
    // set afterwards.
    if (replyToId >= kFirstUserId) {
        out.Append(replyToId);
    } else if (isOwnLine != 0 && recipientCount == 1 && addresseeId >= kFirstUserId) {
        out.Append(addresseeId);
    } else if ((flags & kToRecipients) != 0) {
        // Replaces what the caller had in the list, while the other branches append to it.
        out = recipients;
        if (isOwnLine != 0)
            return;
        // With recipients 12, 15, 20, sender 30 and addressee 15, the answer goes to 12, 20 and
        // 30. The sender is added before the addressee is removed, so when both are the same user
        // and not in the list, that id drops out again.
        if (!out.Contains(senderId))
            out.Append(senderId);
        RemoveFirst(out, addresseeId);
    } else {
        out.Append(senderId >= kFirstUserId ? senderId : 0);
    }
}

int ClientChatData::Draw(const Point& at, OutputDevice& device) const {
    // Pictures are transparent where they hold this colour.
    constexpr ColorName kPictureKey = ColorMagenta;
    Font font = device.GetFont();
    int x = at.X();
    // The prefix gets a plain font of its own, so that the line's colour, weight and style touch
    // only the text behind it.
    if (ShowsPrefix()) {
        font.ChangeColor(ChatColour(kDefaultColour));
        font.ChangeWeight(kNormalWeight);
        font.ChangeUnderline(false);
        font.ChangeItalic(false);
        device.ChangeFont(font);
        x += DrawPlain(device, x, at.Y(), GetPrefix());
    }
    font.ChangeColor(ChatColour(weight == kLightWeight ? kLightColour : colour));
    font.ChangeWeight(weight);
    font.ChangeItalic(IsItalic());
    font.ChangeUnderline(IsUnderlined());
    device.ChangeFont(font);
    // Measured after the font change, so that the pictures are scaled to the font of the text and
    // not to that of the prefix.
    const FontMetric metric = device.GetFontMetric();
    const int fontHeight = metric.ascent + metric.descent;
    for (const ChatLinePiece& piece : SplitChatLine(text)) {
        if (piece.pictureId == 0) {
            x += DrawPlain(device, x, at.Y(), SString(piece.text.c_str()));
            continue;
        }
        const Bitmap picture(static_cast<unsigned>(piece.pictureId));
        Size size = picture.GetSize();
        if (size.Width() <= 0 || size.Height() <= 0) {
            // No such picture among the program's resources (the weather symbols): the token
            // shows as the text it is, so that the line keeps its first part.
            x += DrawPlain(device, x, at.Y(), SString(piece.text.c_str()));
            continue;
        }
        // The factor 1.6 in whole numbers. With a font height of 15, a picture 24 high keeps its
        // size, while one of 32 by 30 becomes 17 by 16. The width is computed first because it
        // needs the old height.
        if (size.Height() * 10 > fontHeight * 16 && size.Height() > 0) {
            size.Width() = size.Width() * (fontHeight + 1) / size.Height();
            size.Height() = fontHeight + 1;
        }
        // Starts one pixel higher, which offsets the extra pixel of a scaled picture: its lower
        // edge falls at the line's y plus the font height.
        device.DrawBitmapTransparent(Point(x, at.Y() - 1), size, picture, Color(kPictureKey));
        x += size.Width();
    }
    return x - at.X();
}
