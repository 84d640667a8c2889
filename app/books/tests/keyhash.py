#!/usr/bin/env python3
"""Computes the bucket hash of book position keys, written independently of the program:
the T16/T64 sums over the key's bytes. Usage: keyhash.py HEXKEY... (prints KEY HASH)."""
import sys

T64 = [int(x, 16) for x in """
3100D2BF 3118E3DE 34AB1372 2807A847 1633F566 2143B359 26D56488 3B9E6F59 37755656 3089CA7B
18E92D85 0CD0E9D8 1A9E3B54 3EAA902F 0D9BFAAE 2F32B45B 31ED6102 3D3C8398 146660E3 0F8D4B76
02C77A5F 146C8799 1C47F51F 249F8F36 24772043 1FBC1E4D 1E86B3FA 37DF36A6 16ED30E4 02C3148E
216E5929 0636B34E 317F9F56 15F09D70 131026FB 38C784B1 29AC3305 2B485DC5 3C049DDC 35A9FBCD
31D5373B 2B246799 0A2923D3 08A96E9D 30031A9F 08F525B5 33611C06 2409DB98 0CA4FEB2 1000B71E
30566E32 39447D31 194E3752 08233A95 0F38FE36 29C7CD57 0F7B3A39 328E8A16 1E7D1388 0FBA78F5
274C7E7C 1E8BE65C 2FA0B0BB 1EB6C371""".split()]


def key_hash(key: bytes) -> int:
    i, h = 0, 0
    for c in key[: key[0] & 31]:
        i = (i + 61 - 4 * (c & 15)) & 0xFFFF
        h = (h + T64[i & 63]) & 0xFFFFFFFF
        i = (i + 61 - 4 * (c >> 4)) & 0xFFFF
        h = (h + T64[i & 63]) & 0xFFFFFFFF
    return h


if __name__ == "__main__":
    for text in sys.argv[1:]:
        print(text, "0x%08X" % key_hash(bytes.fromhex(text)))
