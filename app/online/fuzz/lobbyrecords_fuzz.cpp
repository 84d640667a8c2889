// The readers of the lobby's records: the input's first byte picks the record, the rest is its
// payload. No reader may take more than the payload holds; a record that reads is used as the
// lobby uses it and written back where it has a writer.
#include "app/core/data/databuffer.h"
#include "app/online/channellist.h"
#include "app/online/chatcodes.h"
#include "app/online/chatstreamdata.h"
#include "app/online/clientdata.h"
#include "app/online/playerstatusrecord.h"
#include "app/online/playerstatustext.h"
#include "app/online/rzplayerdata.h"
#include "app/online/userlistsrecord.h"

#include <cstdint>
#include <cstdlib>

namespace {

// The constructor does the reading and gives no result here, so the calls below run on whatever
// the line holds, even after a short payload.
void UseChatLine(DataBuffer& payload) {
    ClientChatData line(payload, 4711, 12);
    line.GetPrefix();
    line.GetDisplayText();
    std::int32_t at = 0;
    line.HasWebLink(at);
    SortedLONGArr answer;
    line.CollectReplyRecipients(answer);
    SplitChatLine(line.text);
    ChatSoundNames(line.text);
    // The chat codes are stripped from a copy, so ToMessage below still packs the text as it was
    // read.
    SString stripped = line.text;
    StripChatCodes(stripped);
    MaskExecutableName(stripped);
    MessageDraft out;
    line.ToMessage(out);
}

void UseClient(DataBuffer& payload) {
    ChessClientData client;
    // A record that fails to read is dropped here; only a complete one is used and written back.
    if (!client.ReadPayload(payload))
        return;
    client.GetMemberRank().GetListName();
    PlayerStatusText(client.stateBits);
    DataBuffer out;
    client.WritePayload(out);
}

void UseStatus(DataBuffer& payload) {
    PlayerStatusRecord record;
    if (!record.FromMessage(payload))
        return;
    ChessClientData client;
    client.ApplyStatus(record);
    record.ToMessage();
}

void ReadLobbyRecord(std::uint8_t kind, DataBuffer& payload) {
    // The remainder gives every byte value a record: 13 % 8 = 5 reads a channel list, and 255 % 8
    // = 7 falls to the default, the player data.
    switch (kind % 8) {
    case 0:
        UseChatLine(payload);
        break;
    case 1:
        UseClient(payload);
        break;
    case 2:
        UseStatus(payload);
        break;
    case 3: {
        PlayerStatusList list;
        list.FromMessage(payload);
        break;
    }
    case 4: {
        UserListsRecord lists;
        if (lists.FromMessage(payload)) {
            DataBuffer out;
            lists.Write(out);
        }
        break;
    }
    case 5: {
        ChannelListRecord channels;
        channels.Read(payload);
        // The result of Read is not asked for, so the loop also covers channels kept from a list
        // that broke off.
        for (const auto& channel : channels.channels)
            channel->GetColumnText(1);
        break;
    }
    case 6: {
        ValueTriplesRecord triples;
        triples.Read(payload);
        break;
    }
    default: {
        RZPlayerData player;
        if (player.Read(payload)) {
            player.GetConduct().GetBehaviourText(false);
            DataBuffer out;
            player.Write(out);
        }
        break;
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An empty input has no selector byte, and size - 1 would wrap around.
    if (size < 1)
        return 0;
    const auto length = static_cast<std::int32_t>(size - 1);
    DataBuffer payload(data + 1, length);
    payload.Rewind();
    ReadLobbyRecord(data[0], payload);
    // With 10 input bytes the length is 9, so the position may end at 13 at most. The data length
    // must still be 9, which catches a reader that changes the buffer it reads.
    if (payload.GetPosition() > 4 + length || payload.GetDataLength() != length)
        std::abort();
    return 0;
}
