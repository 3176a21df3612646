#!/usr/bin/env python3
"""Draws Lectorel's pictures and icons.

Writes the XPM pictures beside this script and the desktop icons (PNG and SVG)
under packaging/icons/, or both under `--out DIR` (the icons in DIR/icons).
After changing a drawing, run it again with `--preview DIR` and look at the
enlarged pictures it writes there.
"""

import os
import sys

sys.dont_write_bytecode = True  # keep the source folder clean

from painting import (Arc, Capsule, Clip, Ellipse, Layer, Linear, Poly, Rect,  # noqa: E402
                      Ring, Union, on_ground, render, with_alpha, with_mask,
                      write_png, write_svg, write_xpm)

HERE = os.path.dirname(os.path.abspath(__file__))
ICONS = os.path.join(os.path.dirname(HERE), "packaging", "icons")

WHITE = (255, 255, 255)
SILVER = (192, 192, 192)
MAGENTA = (255, 0, 255)


# ---------------------------------------------------------------- window buttons

def window_button(symbol):
    square = Rect(1, 1, 13, 13)
    return [Layer(square, Linear((0, 1), (150, 150, 150), (0, 13), (104, 104, 104)),
                  (40, 40, 40)),
            Layer(symbol, WHITE)]


def closewin():
    return window_button(Union(Capsule(4.5, 4.5, 9.5, 9.5, 0.8),
                               Capsule(9.5, 4.5, 4.5, 9.5, 0.8)))


def minwin():
    return window_button(Rect(4, 9, 10, 11))


def maxwin():
    # A window's outline with a heavier top edge: its caption.
    return window_button(Union(Ring(Rect(4, 4, 10, 10), 1), Rect(4, 4, 10, 6)))


def restorewin():
    # Two windows, one behind the other: back to the earlier size.
    front = Union(Ring(Rect(3, 6, 9, 11), 1), Rect(3, 6, 9, 7.5))
    back = Union(Rect(6, 3, 11, 4.5), Rect(10, 3, 11, 8), Rect(9, 7, 11, 8))
    return window_button(Union(front, back))


# ---------------------------------------------------------------- toolbar

INK = (70, 70, 70)


def new_sheet():
    sheet = Poly((5, 2), (15, 2), (20, 7), (20, 22), (5, 22))
    return [Layer(Poly((6, 3), (16, 3), (21, 8), (21, 23), (6, 23)), (170, 170, 170)),
            Layer(sheet, Linear((5, 2), WHITE, (20, 22), (228, 234, 244)), INK),
            Layer(Poly((15, 2), (15, 7), (20, 7)), (214, 218, 226), INK)]


def open_folder():
    brown = (125, 85, 10)
    back = Poly((1, 5), (8, 5), (10, 7), (17, 7), (17, 20), (1, 20))
    arrow = Union(Poly((18, 0.6), (23.4, 6), (12.6, 6)), Rect(16, 3, 20, 14))
    front = Poly((5, 10), (23, 10), (19, 21), (1, 21))
    return [Layer(back, Linear((0, 5), (236, 190, 70), (0, 20), (205, 150, 35)), brown),
            Layer(Rect(3, 9, 15, 14), WHITE, (150, 150, 150)),
            Layer(arrow, Linear((0, 1), (255, 178, 60), (0, 14), (240, 120, 0)), (165, 70, 0)),
            Layer(front, Linear((0, 10), (255, 226, 120), (0, 21), (242, 186, 55)), brown)]


def save():
    navy = (16, 32, 84)
    body = Poly((2, 2), (20, 2), (22, 4), (22, 22), (2, 22))
    return [Layer(body, Linear((2, 2), (80, 125, 215), (22, 22), (30, 62, 155)), navy),
            Layer(Rect(6, 2, 18, 9), Linear((6, 0), (226, 230, 238), (18, 0), (170, 176, 190)),
                  navy),
            Layer(Rect(13, 3, 16, 8), (44, 56, 90)),
            Layer(Rect(5, 12, 19, 22), WHITE, navy),
            Layer(Union(Rect(7, 15, 17, 16), Rect(7, 18, 17, 19)), (200, 60, 50))]


def undo():
    band = Union(Arc(14.5, 12.5, 6.0, 2.3, -90, 65),
                 Rect(5, 4.2, 16.5, 8.8),
                 Poly((1.5, 6.5), (9.5, 0.5), (9.5, 12.5)))
    return [Layer(band, Linear((0, 0), (165, 215, 252), (0, 21), (70, 150, 230)),
                  (28, 92, 170))]


# ---------------------------------------------------------------- icons

def main_icon():
    """Units are the 32-pixel icon's pixels; larger icons scale them."""
    grey = (96, 100, 110)
    sheet = Rect(2, 2, 20, 28)
    lines = Union(*[Rect(5, y, x1, y + 1) for y, x1 in
                    ((6, 17), (9, 15), (12, 17), (15, 13), (18, 16), (21, 11))])
    phone = Rect(17, 7, 30, 31, 2.5)
    keys = Union(*[Rect(x, y, x + 2, y + 1.4) for y in (21, 23.6, 26.2)
                   for x in (19.5, 22.5, 25.5)])
    # The pencil lies from its eraser at the upper right to its point at the
    # lower left, across the sheet.
    def along(t, s):
        ux, uy = -0.70710678, 0.70710678
        return (14.2 + ux * t - uy * s, 11.2 + uy * t + ux * s)
    half = 2.4
    body = Poly(along(2.4, -half), along(12, -half), along(12, half), along(2.4, half))
    ferrule = Poly(along(1.0, -half), along(2.4, -half), along(2.4, half), along(1.0, half))
    eraser = Poly(along(-1.2, -half), along(1.0, -half), along(1.0, half), along(-1.2, half))
    wood = Poly(along(12, -half), along(16.2, 0), along(12, half))
    lead = Poly(along(14.6, -0.8), along(16.2, 0), along(14.6, 0.8))
    return [Layer(sheet, Linear((2, 2), WHITE, (20, 28), (224, 230, 240)), grey),
            Layer(lines, (60, 80, 130)),
            Layer(Rect(25, 0.5, 27.4, 9, 1.1), (40, 44, 60)),
            Layer(phone, Linear((17, 7), (70, 135, 245), (30, 31), (18, 55, 160)), (12, 30, 92)),
            Layer(Rect(19, 10, 28, 18.5, 0.8), Linear((0, 10), (215, 240, 255), (0, 18.5),
                                                         (150, 205, 240)), (12, 30, 92)),
            Layer(keys, (210, 225, 250)),
            Layer(eraser, (236, 120, 140), (120, 50, 60), 0.7),
            Layer(ferrule, (190, 190, 200), (90, 90, 100), 0.7),
            Layer(body, Linear(along(0, -half), (255, 230, 60), along(0, half), (225, 165, 0)),
                  (140, 95, 0), 0.7),
            Layer(wood, (238, 200, 150), (140, 95, 40), 0.7),
            Layer(lead, (50, 50, 50))]


def website():
    sheet = Rect(5.5, 0.5, 15.5, 12.5)
    lines = Union(*[Rect(10, y, 14, y + 1) for y in (3, 5, 7)])
    globe = Ellipse(6.5, 9.5, 5.8)
    land = Clip(Union(Poly((1.5, 6.5), (5.5, 4.5), (6.5, 7.5), (4.5, 9.0), (5.5, 12.5),
                           (3.8, 13.0), (2.5, 9.5)),
                      Poly((8.5, 8.0), (11.5, 7.0), (12.0, 12.0), (9.5, 13.5))), globe)
    grid = Clip(Union(Ring(Ellipse(6.5, 9.5, 2.8, 6.0), 0.6), Rect(0, 9.2, 13, 9.8)),
                Ellipse(6.5, 9.5, 5.1))
    return [Layer(sheet, WHITE, (100, 104, 115)),
            Layer(lines, (60, 80, 130)),
            Layer(globe, Linear((2, 4), (90, 170, 250), (11, 15), (20, 75, 180)), (12, 45, 120)),
            Layer(land, (70, 175, 80)),
            Layer(grid, (175, 215, 250))]


def help_mark():
    """A blue disc with a white question mark: the status bar's way to the help."""
    disc = Ellipse(8, 8, 7.3)
    hook = Union(Arc(8, 6.2, 2.6, 0.95, 180, 400), Capsule(9.9, 8.0, 8, 9.3, 0.95))
    stem = Rect(7.05, 9.3, 8.95, 10.6)
    dot = Ellipse(8, 12.6, 1.1)
    return [Layer(disc, Linear((3, 1), (90, 160, 240), (13, 15), (25, 80, 185)), (15, 50, 130)),
            Layer(Union(hook, stem, dot), WHITE)]


# ---------------------------------------------------------------- output

def top_ramp():
    """The band's exact grey ramp: row y has grey level round(y * 252 / 74)."""
    return [[(g, g, g)] * 4 for g in (round(y * 252 / 74) for y in range(75))]


BUTTONS = [  # file name, size, drawing, ground, face colour behind it
    ("closewin", 14, 14, closewin, SILVER, SILVER),
    ("minwin", 14, 14, minwin, SILVER, SILVER),
    ("maxwin", 14, 14, maxwin, SILVER, SILVER),
    ("restorewin", 14, 14, restorewin, SILVER, SILVER),
    ("new", 24, 24, new_sheet, MAGENTA, WHITE),
    ("open", 24, 24, open_folder, MAGENTA, WHITE),
    ("save", 24, 24, save, MAGENTA, WHITE),
    ("undo", 24, 23, undo, WHITE, WHITE),
]


def mirrored(pixels):
    return [list(reversed(row)) for row in pixels]


def pictures():
    """Returns name -> rows of pixels (RGB tuples, None for transparent)."""
    out = {}
    for name, w, h, draw, ground, face in BUTTONS:
        out[name] = on_ground(render(w, h, draw()), ground, face)
    out["redo"] = mirrored(out["undo"])
    out["top"] = top_ramp()
    out["main"] = with_mask(render(32, 32, main_icon()))
    out["website"] = with_mask(render(16, 16, website()))
    out["help"] = with_mask(render(16, 16, help_mark()))
    return out


def preview(path, images, zoom=10, pad=8):
    """An enlarged contact sheet: each picture as drawn on a button face."""
    faces = {"closewin": SILVER, "minwin": SILVER, "maxwin": SILVER, "restorewin": SILVER}
    width = sum(len(p[0]) * zoom + pad for p in images.values()) + pad
    height = max(len(p) for p in images.values()) * zoom + 2 * pad
    canvas = [[(236, 233, 216)] * width for _ in range(height)]
    x = pad
    for name, pix in images.items():
        ground = pix[0][0]
        face = faces.get(name, WHITE)
        for y, row in enumerate(pix):
            for px, c in enumerate(row):
                if name not in ("top", "main", "website", "help") and c == ground:
                    c = face
                if c is None:
                    c = (255, 255, 255) if (px + y) % 2 else (220, 220, 220)
                for dy in range(zoom):
                    line = canvas[pad + y * zoom + dy]
                    for dx in range(zoom):
                        line[x + px * zoom + dx] = c
        x += len(pix[0]) * zoom + pad
    write_png(path, canvas)


def main(argv):
    pictures_dir, icons_dir, preview_dir = HERE, ICONS, None
    args = argv[1:]
    while args:
        if len(args) < 2 or args[0] not in ("--out", "--preview"):
            print(f"usage: {argv[0]} [--out DIR] [--preview DIR]", file=sys.stderr)
            return 2
        if args[0] == "--out":
            # Somewhere else than the source tree: the pictures in DIR, the icons in DIR/icons.
            pictures_dir, icons_dir = args[1], os.path.join(args[1], "icons")
        else:
            preview_dir = args[1]
        args = args[2:]
    images = pictures()
    os.makedirs(pictures_dir, exist_ok=True)
    for name, pix in images.items():
        write_xpm(os.path.join(pictures_dir, name + ".xpm"), name, pix)
    os.makedirs(icons_dir, exist_ok=True)
    for size in (32, 48, 128):
        rows = render(size, size, main_icon(), scale=size / 32, ss=6 if size < 100 else 4)
        write_png(os.path.join(icons_dir, f"lectorel-{size}.png"), with_alpha(rows))
    write_svg(os.path.join(icons_dir, "lectorel.svg"), 32, main_icon())
    if preview_dir:
        os.makedirs(preview_dir, exist_ok=True)
        preview(os.path.join(preview_dir, "pictures.png"), images)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
