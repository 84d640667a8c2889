#pragma once
// The message handed to the mail tool: a subject, a body and the attached files, sent through
// "xdg-email", which opens the user's mail program with it. The tool is run with an argument
// list (no shell), so no text of the message can change what runs.
#include <cstdint>
#include <string>
#include <vector>

// One attached file: its path and the name the mail shows (the tool takes the file's own name;
// the display name is kept for the caller).
struct MapiFileDesc {
    std::string path;
    std::string name;
};

// One message: subject, body text and attachments.
struct MapiMessage {
    std::string subject;
    std::string noteText;
    std::vector<MapiFileDesc> files;
};

// Runs the mail tool (a path) with the message and waits for it, at most waitMs; answers the
// mail error code of its exit (0 sent, 11 an attachment missing, 12 not readable, 2 any other
// failure, the tool not starting or not ending in time).
std::int32_t MAPISendMail(const std::string& tool, const MapiMessage& message, int waitMs);
