#!/usr/bin/env python3
"""Writes codec/cyrillictables.cpp: the upper halves of the Cyrillic code pages, from Python's codecs.

The tables are made once and committed, so that reading a text needs neither iconv's modules
at run time nor a table typed by hand. Run it again only to change the set of code pages:
    python3 codec/make_cyrillic_tables.py > codec/cyrillictables.cpp
"""

PAGES = [
    ("kWindows1251", "cp1251"),
    ("kKoi8R", "koi8_r"),
    ("kKoi8U", "koi8_u"),
    ("kCp866", "cp866"),
    ("kIso8859_5", "iso8859_5"),
    ("kMacCyrillic", "mac_cyrillic"),
]


def upper_half(codec):
    units = []
    for byte in range(0x80, 0x100):
        try:
            text = bytes([byte]).decode(codec)
        except UnicodeDecodeError:
            text = "\ufffd"  # a byte the code page leaves unassigned
        assert len(text) == 1 and ord(text) < 0x10000
        units.append(ord(text))
    return units


def main():
    print("// Made by codec/make_cyrillic_tables.py from Python's codecs; do not edit by hand.")
    print('#include "cyrillictables.h"')
    print()
    print("namespace codec {")
    for name, codec in PAGES:
        units = upper_half(codec)
        print()
        print(f"// {codec}, bytes 0x80 to 0xFF.")
        print("// clang-format off")
        print(f"const std::array<char16_t, 128> {name} = {{")
        for row in range(0, 128, 8):
            print("    " + " ".join(f"0x{u:04X}," for u in units[row:row + 8]))
        print("};")
        print("// clang-format on")
    print()
    print("}  // namespace codec")


if __name__ == "__main__":
    main()
