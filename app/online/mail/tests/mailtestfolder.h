#pragma once
// A temporary client folder and application-data folder for one test of the mail store, and
// the small helpers the store's tests share: reading a file's bytes and a little-endian word.
#include "app/online/mail/mailstore.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

class MailTestFolder {
public:
    MailTestFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "mailstore-XXXXXX").string();
        root = mkdtemp(pattern.data());
        folders.client = root / "Client";
        folders.appDataProgram = root / "Ardenix11";
        std::filesystem::create_directories(folders.client);
        std::filesystem::create_directories(folders.appDataProgram);
    }
    ~MailTestFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    MailTestFolder(const MailTestFolder&) = delete;
    MailTestFolder& operator=(const MailTestFolder&) = delete;

    std::filesystem::path Mail() const { return folders.client / "duelhall.mail"; }
    std::filesystem::path Legacy() const { return folders.appDataProgram / "mail.rzs"; }

    std::filesystem::path root;
    MailStore::Folders folders;
};

inline std::vector<std::uint8_t> FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::uint32_t WordAt(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    return std::uint32_t(bytes[offset]) | std::uint32_t(bytes[offset + 1]) << 8 |
           std::uint32_t(bytes[offset + 2]) << 16 | std::uint32_t(bytes[offset + 3]) << 24;
}

// A message from sender to recipient with the subject.
inline MessagingItem Mail(const char* sender, const char* recipient, const char* subject) {
    MessagingItem item;
    item.sender = sender;
    item.recipient = recipient;
    item.subject = subject;
    item.text = "{\\rtf1 hello}";
    return item;
}
