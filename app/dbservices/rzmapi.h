#pragma once
// Sends a whole database as one mail attachment: the database is packed into an archive named
// like it (extension "rzv") in a private folder of this user, and the mail program opens a
// message with that attachment. The mail tool returns before the mail program has read the
// attachment, so a sent archive stays in its private folder until the program ends.
#include "app/core/mail/cmapi.h"
#include "framework/base/direntry.h"

#include <cstdint>

class RZMapi : public CMapi {
public:
    // Begins the long operation of sending (refused while another one runs).
    RZMapi();
    ~RZMapi() override;

    // Packs the database and hands it to the mail program. Answers 0, the packer's code when
    // packing failed, CMapi's mail code, or kNotLoaded when nothing could be sent. No archive
    // is left behind unless the mail program got it.
    std::int32_t SendDatabase(const DirEntry& database);
    // The archive of the last send (empty before one).
    const DirEntry& GetArchive() const { return archive_; }

private:
    DirEntry archive_;
};
