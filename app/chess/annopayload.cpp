#include "app/chess/annopayload.h"

#include <new>

AnnoPayload::AnnoPayload(const AnnoPayload& other) {
    Assign(other);
}

AnnoPayload& AnnoPayload::operator=(const AnnoPayload& other) {
    if (this != &other)
        Assign(other);
    return *this;
}

void AnnoPayload::Create(std::uint16_t kind) {
    Destroy();
    code_ = kCode;
    switch (kind) {
    case 1:
        record1_.reset(new (std::nothrow) AnnoPayloadRecord1);
        kind_ = record1_ ? 1 : 0;
        break;
    case 2:
        record2_.reset(new (std::nothrow) AnnoPayloadRecord2);
        kind_ = record2_ ? 2 : 0;
        break;
    case 3:
        record3_.reset(new (std::nothrow) AnnoPayloadRecord3);
        kind_ = record3_ ? 3 : 0;
        break;
    case 4:
        record4_.reset(new (std::nothrow) AnnoPayloadRecord4);
        kind_ = record4_ ? 4 : 0;
        break;
    default:
        kind_ = 0;
    }
}

void AnnoPayload::Destroy() {
    record1_.reset();
    record2_.reset();
    record3_.reset();
    record4_.reset();
    kind_ = 0;
}

void AnnoPayload::SetKind1(const AnnoPayloadRecord1& record) {
    if (kind_ != 1)
        Create(1);
    if (record1_)
        *record1_ = record;
}

void AnnoPayload::SetKind2(const AnnoPayloadRecord2& record) {
    if (kind_ != 2)
        Create(2);
    if (record2_)
        *record2_ = record;
}

void AnnoPayload::SetKind3(const AnnoPayloadRecord3& record) {
    if (kind_ != 3)
        Create(3);
    if (record3_)
        *record3_ = record;
}

void AnnoPayload::SetKind4(const AnnoPayloadRecord4& record) {
    if (kind_ != 4)
        Create(4);
    if (record4_)
        *record4_ = record;
}

void AnnoPayload::Assign(const AnnoPayload& other) {
    if (this == &other)
        return;
    switch (other.kind_) {
    case 1:
        SetKind1(*other.record1_);
        break;
    case 2:
        SetKind2(*other.record2_);
        break;
    case 3:
        SetKind3(*other.record3_);
        break;
    case 4:
        SetKind4(*other.record4_);
        break;
    default:
        Destroy();
    }
    code_ = other.code_;
}

SString AnnoPayload::ToText() const {
    return SString();
}
