#pragma once
// GlobalInquiry and LobbyInquiry: questions put to the program's inquiry list; the first
// responder that answers finally fills the answer fields, which the asker reads only then.
#include "framework/base/sstring.h"

#include <cstdint>

class GlobalInquiry {
public:
    explicit GlobalInquiry(std::int32_t inquiryClass, std::int32_t kind = 0)
        : inquiryClass(inquiryClass), kind(kind) {}
    virtual ~GlobalInquiry() = default;

    // Asks every responder of the inquiry list; true when one answered finally.
    bool Ask();

    std::int32_t inquiryClass;
    std::int32_t kind;
    std::int32_t value = 0;
    std::int32_t argument = 0;
    SString firstText;
    SString secondText;
    // The answering object, filled by the responder.
    void* answer = nullptr;
};

// A question of the lobby core (class 100): a room by id, a session, a player's state.
class LobbyInquiry : public GlobalInquiry {
public:
    static constexpr std::int32_t kInquiryClass = 100;

    LobbyInquiry(std::int32_t kind, std::int32_t value, std::int32_t argument = 0)
        : GlobalInquiry(kInquiryClass, kind) {
        this->value = value;
        this->argument = argument;
    }
};
