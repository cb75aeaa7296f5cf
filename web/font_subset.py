"""Cuts the game's fonts down to the characters it can write, for the browser's download.

Usage: python3 web/font_subset.py ROOT OUT_DIR FONT...

The characters are every one inside a string literal of the game's C++ sources under ROOT (tests,
benchmarks and fuzzers aside), every one in a string of its JSON files, and printable ASCII (the
numbers, names and keys the game formats at run time). Each FONT is written to OUT_DIR under its
own file name. Needs fontTools (Debian's python3-fonttools).
"""

import json
import os
import re
import sys

from fontTools import subset

SOURCE_FOLDERS = ("app", "content", "engine", "game", "services", "vehicle")

# A string literal with an optional encoding prefix, a raw string, a character literal, or a
# comment: matched together, so quotes inside comments and characters are never taken as strings.
TOKEN = re.compile(
    r'//[^\n]*|/\*.*?\*/'
    r'|(?:u8|u|U|L)?R"(?P<delim>[^(\s]{0,16})\((?P<raw>.*?)\)(?P=delim)"'
    r'|(?:u8|u|U|L)?"(?P<text>(?:[^"\\\n]|\\.)*)"'
    r"|'(?:[^'\\\n]|\\.)*'",
    re.S,
)
ESCAPE = re.compile(r'\\(?:x([0-9A-Fa-f]+)|u([0-9A-Fa-f]{4})|U([0-9A-Fa-f]{8})|([0-7]{1,3})|(.))', re.S)
SIMPLE_ESCAPES = {"n": "\n", "t": "\t", "r": "\r", "a": "\a", "b": "\b", "f": "\f", "v": "\v"}


def unescape(text):
    """The characters of a C++ literal's body; \\x and octal escapes are UTF-8 bytes."""
    out = bytearray()

    def put(match):
        hex_byte, u4, u8, octal, plain = match.groups()
        if hex_byte:
            return bytes([int(hex_byte, 16) & 0xFF])
        if octal:
            return bytes([int(octal, 8) & 0xFF])
        if u4 or u8:
            return chr(int(u4 or u8, 16)).encode("utf-8")
        return SIMPLE_ESCAPES.get(plain, plain).encode("utf-8")

    at = 0
    for match in ESCAPE.finditer(text):
        out += text[at : match.start()].encode("utf-8")
        out += put(match)
        at = match.end()
    out += text[at:].encode("utf-8")
    return out.decode("utf-8", errors="ignore")


def json_strings(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for key, item in value.items():
            yield key
            yield from json_strings(item)
    elif isinstance(value, list):
        for item in value:
            yield from json_strings(item)


def game_characters(root):
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for folder in SOURCE_FOLDERS:
        for dirpath, _, files in os.walk(os.path.join(root, folder)):
            for name in files:
                path = os.path.join(dirpath, name)
                if name.endswith((".cpp", ".h")):
                    with open(path, encoding="utf-8") as f:
                        for token in TOKEN.finditer(f.read()):
                            if token.group("raw") is not None:
                                chars.update(token.group("raw"))
                            elif token.group("text") is not None:
                                chars.update(unescape(token.group("text")))
                elif name.endswith(".json"):
                    with open(path, encoding="utf-8") as f:
                        for text in json_strings(json.load(f)):
                            chars.update(text)
    return "".join(sorted(c for c in chars if c.isprintable()))


def main():
    if len(sys.argv) < 4:
        sys.stderr.write(__doc__)
        return 2
    root, out_dir, fonts = sys.argv[1], sys.argv[2], sys.argv[3:]
    text = game_characters(root)
    os.makedirs(out_dir, exist_ok=True)
    for font in fonts:
        out = os.path.join(out_dir, os.path.basename(font))
        # Hinting instructions are most of the file; FreeType's autohinter stands in for them.
        subset.main([font, "--text=" + text, "--output-file=" + out, "--no-hinting",
                     "--layout-features=*", "--notdef-outline", "--drop-tables+=FFTM"])
    print(f"font_subset: {len(text)} characters into {len(fonts)} fonts in {out_dir}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
