#!/usr/bin/env python3
"""Writes the corpus texts in the layouts plain texts come in, from their true paragraphs.

Each WORK.truth.txt holds one true paragraph a line: "# " marks a heading (" / " parts the
lines of a heading of two), "> " a line of verse (an epigraph, a poem) that stays a line.
For each work this writes
  WORK.librus.txt    wrapped at 72 columns, paragraphs started by five spaces, headings
                     centred between blank lines, verse indented deep (as lib.ru keeps texts);
  WORK.prefixed.txt  every line behind a two-space prefix, paragraphs started three columns
                     further in, wrapped at 70;
  WORK.blank.txt     wrapped at 76, paragraphs set apart by blank lines;
  WORK.lines.txt     one line per paragraph;
  WORK.typed.txt     as a typist left it: Windows-1251 (UTF-8 with a byte-order mark when the
                     code page lacks a letter), CR LF, paragraphs started by a tab,
                     each paragraph wrapped at a width of its own between 60 and 78, two blank
                     lines before a heading and one after it.
Long words that do not fit a line are broken by a hyphen, as typists did.
Run from this folder: python3 make_corpus.py
"""

from pathlib import Path

HERE = Path(__file__).parent


def parse(path):
    items = []
    for line in path.read_text(encoding="utf-8").splitlines():
        if line.startswith("# "):
            items.append(("heading", line[2:].split(" / ")))
        elif line.startswith("> "):
            items.append(("verse", line[2:]))
        elif line.strip():
            items.append(("text", line))
    return items


def wrap(text, width, first, rest):
    """Greedy wrapping; a word of ten letters or more that does not fit is broken by a hyphen."""
    lines = []
    line = first
    for word in text.split():
        room = width - len(line) - (0 if line.strip() == "" else 1)
        if len(word) <= room:
            line = line + ("" if line.strip() == "" else " ") + word
            continue
        if len(word) >= 10 and word.isalpha() and room >= 5:
            cut = min(room - 1, len(word) - 4)
            line = line + ("" if line.strip() == "" else " ") + word[:cut] + "-"
            lines.append(line)
            line = rest + word[cut:]
            continue
        lines.append(line)
        line = rest + word
    lines.append(line)
    return lines


def librus(items):
    out = []
    previous = None
    for kind, value in items:
        if kind == "heading":
            if out and out[-1] != "":
                out.append("")
            for part in value:
                out.append(part.center(72).rstrip())
                out.append("")
        elif kind == "verse":
            if previous not in ("verse", "heading") and out and out[-1] != "":
                out.append("")
            out.append(" " * 30 + value)
        elif value == "* * *":
            out += ["", value.center(72).rstrip(), ""]
        else:
            if previous == "verse":
                out.append("")
            out += wrap(value, 72, "     ", "")
        previous = kind
    return out


def prefixed(items):
    out = []
    for kind, value in items:
        if kind == "heading":
            out += ["", *["  " + part for part in value], ""]
        elif kind == "verse":
            out.append("          " + value)
        else:
            out += wrap(value, 70, "     ", "  ")
    return out


def blank(items):
    out = []
    previous = None
    for kind, value in items:
        if kind == "verse":
            if previous != "verse" and out:
                out.append("")
            out.append(value)
        elif kind == "heading":
            for part in value:
                out += ["", part]
        else:
            out.append("")
            out += wrap(value, 76, "", "")
        previous = kind
    return out[1:] if out and out[0] == "" else out


def typed(items):
    out = []
    for number, (kind, value) in enumerate(items):
        if kind == "heading":
            out += ["", "", *value, ""]
        elif kind == "verse":
            out.append("\t\t\t" + value)
        else:
            width = 60 + (number * 7) % 19
            out += wrap(value, width, "\t", "")
    return out


def lines(items):
    out = []
    for kind, value in items:
        out += value if kind == "heading" else [value]
    return out


def main():
    for truth in sorted(HERE.glob("*.truth.txt")):
        work = truth.name[: -len(".truth.txt")]
        items = parse(truth)
        for name, layout in (("librus", librus), ("prefixed", prefixed), ("blank", blank), ("lines", lines)):
            text = "\n".join(layout(items)) + "\n"
            (HERE / f"{work}.{name}.txt").write_text(text, encoding="utf-8")
        text = "\r\n".join(typed(items)) + "\r\n"
        try:
            data = text.encode("cp1251")
        except UnicodeEncodeError:  # a letter the code page lacks: saved as Notepad saves UTF-8
            data = b"\xef\xbb\xbf" + text.encode("utf-8")
        (HERE / f"{work}.typed.txt").write_bytes(data)


if __name__ == "__main__":
    main()
