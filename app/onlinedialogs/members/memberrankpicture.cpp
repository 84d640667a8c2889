/*
 * Loads a rank icon from its numbered .bmp file on every call; nothing is cached, so callers
 * should keep the result.
 */
#include "app/onlinedialogs/members/memberrankpicture.h"

#include "framework/base/direntry.h"
#include "platform/system/resources.h"

#include <string>

Bitmap MemberRankPicture(std::int32_t iconId) {
    Bitmap picture;
    const std::string path =
        plat::GetResourceFolder() + "/ranks/" + std::to_string(iconId) + ".bmp";
    picture.Load(DirEntry(SString(path.c_str())));
    return picture;
}
