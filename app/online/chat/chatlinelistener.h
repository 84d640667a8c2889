#pragma once
// ChatLineListener: what the lobby's chat assistant tells the chat windows: every chat line it
// publishes (received lines and the lobby's own output lines) and its end. A chat window
// implements it and registers with its lobby manager's assistant (ChatAssistant::AddLineListener).
class ChatAssistant;
class ClientChatData;

class ChatLineListener {
public:
    virtual ~ChatLineListener() = default;
    // A line for the chat windows; the line is the assistant's, valid during the call. The
    // window picks the lines addressed to it.
    virtual void OnChatLine(const ClientChatData& line) = 0;
    // The assistant goes with its lobby manager: it tells no more, and need not be removed from.
    virtual void OnChatLinesGone(const ChatAssistant& assistant) = 0;
};
