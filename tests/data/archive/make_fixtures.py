#!/usr/bin/env python3
"""Writes the zip archives the archive suite reads: sound ones, broken ones and hostile ones.

Run from anywhere: python3 tests/data/archive/make_fixtures.py. Every archive is dated alike,
so running it again writes the same bytes.
"""
import io
import os
import struct
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
DAY = (2024, 5, 6, 0, 0, 0)
MIB = 1 << 20


def zipped(members, method=zipfile.ZIP_DEFLATED):
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w") as archive:
        for name, data in members:
            info = zipfile.ZipInfo(name, DAY)
            info.compress_type = method
            info.external_attr = 0o100644 << 16
            archive.writestr(info, data)
    return out.getvalue()


def write(name, data):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


def with_flag(data, flag):
    """Sets a general-purpose flag bit in every local header and directory entry."""
    data = bytearray(data)
    for signature, flag_at in ((b"PK\x03\x04", 6), (b"PK\x01\x02", 8)):
        start = 0
        while (at := data.find(signature, start)) >= 0:
            (value,) = struct.unpack_from("<H", data, at + flag_at)
            struct.pack_into("<H", data, at + flag_at, value | flag)
            start = at + 4
    return bytes(data)


def with_claimed_size(data, size):
    """Makes every local header and directory entry claim `size` unpacked bytes."""
    data = bytearray(data)
    for signature, size_at in ((b"PK\x03\x04", 22), (b"PK\x01\x02", 24)):
        start = 0
        while (at := data.find(signature, start)) >= 0:
            struct.pack_into("<I", data, at + size_at, size)
            start = at + 4
    return bytes(data)


def main():
    sound = zipped([("mimetype", b"text/plain"), ("folder/note.txt", "Привет, мир\n".encode()),
                    ("empty.txt", b"")])
    write("sound.zip", sound)

    # 17 MiB of zeros deflate to a few kilobytes: more than the 16 MiB the reader allows.
    write("bomb.zip", zipped([("zeros.bin", bytes(17 * MIB))]))
    # Five entries of 4 MiB each: none too large alone, all of them together too large.
    # The same zeros claiming to be a kilobyte: the data must not be believed past its claim.
    write("lying-bomb.zip", with_claimed_size(zipped([("zeros.bin", bytes(17 * MIB))]), 1024))
    write("spread-bomb.zip", zipped([("part%d.bin" % i, bytes(4 * MIB)) for i in range(5)]))

    write("climbing.zip", zipped([
        ("../evil.txt", b"outside"),
        ("/etc/evil.txt", b"absolute"),
        ("C:/evil.txt", b"drive"),
        ("folder\\..\\evil.txt", b"backslashes"),
        ("folder/../../evil.txt", b"climbs"),
        ("good/..name.txt", b"a name that only starts with dots"),
    ]))

    write("truncated.zip", sound[: len(sound) // 2])
    # The text of the second entry changed after zipping: its checksum no longer holds.
    broken = bytearray(zipped([("a.txt", b"a" * 64), ("b.txt", b"Stored text, checked by its CRC")],
                              method=zipfile.ZIP_STORED))
    at = broken.find(b"Stored text")
    broken[at] = ord("s")
    write("bad-checksum.zip", bytes(broken))
    # The end record claims a directory far past the end of the file.
    directory_end = bytearray(sound)
    end = directory_end.rfind(b"PK\x05\x06")
    struct.pack_into("<I", directory_end, end + 16, 0x7FFFFFF0)
    write("bad-directory.zip", bytes(directory_end))
    write("encrypted.zip", with_flag(zipped([("secret.txt", b"not really encrypted")]), 1))
    write("no-entries.zip", zipped([]))
    write("not-a-zip.txt", "Просто текст, не архив.\n".encode())


if __name__ == "__main__":
    main()
