"""Shapes, a sampling renderer and XPM/PNG/SVG writers for our pictures.

The shapes are signed-distance functions sampled several times per pixel, so
edges come out smooth. Button pictures keep a flat ground colour at (0,0) that
the buttons treat as transparent; their smoothed edges are blended against the
face colour the button paints behind them, so no ground colour fringes show.
"""

import math
import struct
import zlib

# ---------------------------------------------------------------- shapes

class Shape:
    def sd(self, x, y):
        raise NotImplementedError

    def box(self):
        raise NotImplementedError


class Rect(Shape):
    def __init__(self, x0, y0, x1, y1, r=0.0):
        self.x0, self.y0, self.x1, self.y1, self.r = x0, y0, x1, y1, r

    def sd(self, x, y):
        cx, cy = (self.x0 + self.x1) / 2, (self.y0 + self.y1) / 2
        hx, hy = (self.x1 - self.x0) / 2 - self.r, (self.y1 - self.y0) / 2 - self.r
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - self.r

    def box(self):
        return self.x0, self.y0, self.x1, self.y1

    def svg(self):
        x0, y0, x1, y1, r = self.x0, self.y0, self.x1, self.y1, self.r
        if r <= 0:
            return f"M{x0:g},{y0:g}H{x1:g}V{y1:g}H{x0:g}Z"
        return (f"M{x0 + r:g},{y0:g}H{x1 - r:g}A{r:g},{r:g} 0 0 1 {x1:g},{y0 + r:g}"
                f"V{y1 - r:g}A{r:g},{r:g} 0 0 1 {x1 - r:g},{y1:g}H{x0 + r:g}"
                f"A{r:g},{r:g} 0 0 1 {x0:g},{y1 - r:g}V{y0 + r:g}"
                f"A{r:g},{r:g} 0 0 1 {x0 + r:g},{y0:g}Z")


class Ellipse(Shape):
    def __init__(self, cx, cy, a, b=None):
        self.cx, self.cy, self.a, self.b = cx, cy, a, (a if b is None else b)

    def sd(self, x, y):
        dx, dy = (x - self.cx) / self.a, (y - self.cy) / self.b
        return (math.hypot(dx, dy) - 1.0) * min(self.a, self.b)

    def box(self):
        return self.cx - self.a, self.cy - self.b, self.cx + self.a, self.cy + self.b

    def svg(self):
        cx, cy, a, b = self.cx, self.cy, self.a, self.b
        return (f"M{cx - a:g},{cy:g}A{a:g},{b:g} 0 1 1 {cx + a:g},{cy:g}"
                f"A{a:g},{b:g} 0 1 1 {cx - a:g},{cy:g}Z")


class Poly(Shape):
    def __init__(self, *points):
        self.p = list(points)

    def sd(self, x, y):
        p = self.p
        d = float("inf")
        inside = False
        j = len(p) - 1
        for i in range(len(p)):
            (xi, yi), (xj, yj) = p[i], p[j]
            ex, ey = xj - xi, yj - yi
            wx, wy = x - xi, y - yi
            t = max(0.0, min(1.0, (wx * ex + wy * ey) / (ex * ex + ey * ey)))
            d = min(d, math.hypot(wx - ex * t, wy - ey * t))
            if (yi > y) != (yj > y) and x < xi + (y - yi) * ex / ey:
                inside = not inside
            j = i
        return -d if inside else d

    def box(self):
        xs, ys = [q[0] for q in self.p], [q[1] for q in self.p]
        return min(xs), min(ys), max(xs), max(ys)

    def svg(self):
        return "M" + "L".join(f"{x:g},{y:g}" for x, y in self.p) + "Z"


class Capsule(Shape):
    def __init__(self, x0, y0, x1, y1, r):
        self.a, self.b, self.r = (x0, y0), (x1, y1), r

    def sd(self, x, y):
        (ax, ay), (bx, by) = self.a, self.b
        ex, ey = bx - ax, by - ay
        wx, wy = x - ax, y - ay
        t = max(0.0, min(1.0, (wx * ex + wy * ey) / (ex * ex + ey * ey)))
        return math.hypot(wx - ex * t, wy - ey * t) - self.r

    def box(self):
        (ax, ay), (bx, by), r = self.a, self.b, self.r
        return min(ax, bx) - r, min(ay, by) - r, max(ax, bx) + r, max(ay, by) + r


class Arc(Shape):
    """A band of the given half width along a circle, between two angles
    (degrees, clockwise on screen from the positive x axis), with flat ends."""

    def __init__(self, cx, cy, radius, half, a0, a1):
        self.cx, self.cy, self.radius, self.half = cx, cy, radius, half
        self.a0, self.a1 = a0, a1

    def sd(self, x, y):
        dx, dy = x - self.cx, y - self.cy
        ang = math.degrees(math.atan2(dy, dx))
        while ang < self.a0:
            ang += 360
        if ang <= self.a1:
            return abs(math.hypot(dx, dy) - self.radius) - self.half
        best = float("inf")
        for a in (self.a0, self.a1):
            c, s = math.cos(math.radians(a)), math.sin(math.radians(a))
            r0, r1 = self.radius - self.half, self.radius + self.half
            seg = Capsule(self.cx + c * r0, self.cy + s * r0, self.cx + c * r1, self.cy + s * r1, 0)
            best = min(best, seg.sd(x, y))
        return best

    def box(self):
        r = self.radius + self.half
        return self.cx - r, self.cy - r, self.cx + r, self.cy + r


class Union(Shape):
    def __init__(self, *shapes):
        self.s = shapes

    def sd(self, x, y):
        return min(s.sd(x, y) for s in self.s)

    def box(self):
        bs = [s.box() for s in self.s]
        return (min(b[0] for b in bs), min(b[1] for b in bs),
                max(b[2] for b in bs), max(b[3] for b in bs))

    def svg(self):
        return "".join(s.svg() for s in self.s)


class Clip(Shape):
    """The first shape, cut to the inside of the second."""

    def __init__(self, shape, within):
        self.shape, self.within = shape, within

    def sd(self, x, y):
        return max(self.shape.sd(x, y), self.within.sd(x, y))

    def box(self):
        a, b = self.shape.box(), self.within.box()
        return max(a[0], b[0]), max(a[1], b[1]), min(a[2], b[2]), min(a[3], b[3])


class Ring(Shape):
    """The outline of a shape: a band of the given width just inside it."""

    def __init__(self, shape, width):
        self.shape, self.width = shape, width

    def sd(self, x, y):
        d = self.shape.sd(x, y)
        return max(d, -d - self.width)

    def box(self):
        return self.shape.box()


# ---------------------------------------------------------------- paint

class Linear:
    """A two-colour gradient from point p0 to point p1."""

    def __init__(self, p0, c0, p1, c1):
        self.p0, self.c0, self.p1, self.c1 = p0, c0, p1, c1

    def at(self, x, y):
        (x0, y0), (x1, y1) = self.p0, self.p1
        ex, ey = x1 - x0, y1 - y0
        t = max(0.0, min(1.0, ((x - x0) * ex + (y - y0) * ey) / (ex * ex + ey * ey)))
        return tuple(a + (b - a) * t for a, b in zip(self.c0, self.c1))


def colour_at(paint, x, y):
    return paint.at(x, y) if isinstance(paint, Linear) else paint


class Layer:
    """A shape filled with one paint and, optionally, outlined inside its edge."""

    def __init__(self, shape, fill, line=None, width=1.0):
        self.shape, self.fill, self.line, self.width = shape, fill, line, width
        x0, y0, x1, y1 = shape.box()
        self.bbox = (x0 - 1, y0 - 1, x1 + 1, y1 + 1)

    def sample(self, x, y):
        b = self.bbox
        if x < b[0] or y < b[1] or x > b[2] or y > b[3]:
            return None
        d = self.shape.sd(x, y)
        if d > 0:
            return None
        if self.line is not None and d > -self.width:
            return colour_at(self.line, x, y)
        return colour_at(self.fill, x, y)


def render(w, h, layers, scale=1.0, ss=6):
    """Returns rows of (colour or None, coverage) per pixel, drawing the layers
    (given in a coordinate space `scale` times smaller than the pixels)."""
    rows = []
    n = ss * ss
    for py in range(h):
        row = []
        for px in range(w):
            acc = [0.0, 0.0, 0.0]
            hit = 0
            for sy in range(ss):
                for sx in range(ss):
                    x = (px + (sx + 0.5) / ss) / scale
                    y = (py + (sy + 0.5) / ss) / scale
                    for layer in reversed(layers):
                        c = layer.sample(x, y)
                        if c is not None:
                            acc[0] += c[0]; acc[1] += c[1]; acc[2] += c[2]
                            hit += 1
                            break
            if hit:
                row.append((tuple(a / hit for a in acc), hit / n))
            else:
                row.append((None, 0.0))
        rows.append(row)
    return rows


def on_ground(rows, ground, matte):
    """Flattens a rendering for a button: uncovered pixels take the ground,
    partly covered ones are blended with the face colour `matte`."""
    out = []
    for row in rows:
        line = []
        for c, cov in row:
            if c is None:
                line.append(ground)
                continue
            px = tuple(int(round(v * cov + m * (1 - cov))) for v, m in zip(c, matte))
            if px == ground:  # a picture pixel must never turn transparent
                px = tuple(v - 1 if v > 0 else v + 1 for v in px)
            line.append(px)
        out.append(line)
    return out


def with_mask(rows):
    """Flattens a rendering for an icon with a one-bit mask (XPM)."""
    return [[tuple(int(round(v)) for v in c) if c is not None and cov >= 0.5 else None
             for c, cov in row] for row in rows]


def with_alpha(rows):
    return [[(0, 0, 0, 0) if c is None else
             tuple(int(round(v)) for v in c) + (int(round(cov * 255)),)
             for c, cov in row] for row in rows]


# ---------------------------------------------------------------- files

XPM_CHARS = (".#abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
             "0123456789@$%&*=-+;:,<>/?|[]{}()!^~_'`")


def write_xpm(path, name, pixels):
    h, w = len(pixels), len(pixels[0])
    colours = []
    for row in pixels:
        for p in row:
            if p not in colours:
                colours.append(p)
    # The ground (top-left pixel) takes the space, so it stands out in review.
    colours.remove(pixels[0][0])
    colours.insert(0, pixels[0][0])
    cpp = 1 if len(colours) <= len(XPM_CHARS) + 1 else 2
    keys = [" " * cpp]
    if cpp == 1:
        keys += list(XPM_CHARS)
    else:
        keys += [a + b for a in XPM_CHARS + " " for b in XPM_CHARS + " "]
        keys = [k for k in dict.fromkeys(keys) if k != "  "]
        keys.insert(0, "  ")
    key = {c: keys[i] for i, c in enumerate(colours)}
    lines = ["/* XPM */", f"static const char *const {name}_xpm[] = {{",
             f'"{w} {h} {len(colours)} {cpp}",']
    for c in colours:
        value = "None" if c is None else "#%02X%02X%02X" % c
        lines.append(f'"{key[c]} c {value}",')
    for i, row in enumerate(pixels):
        end = "," if i + 1 < h else ""
        lines.append('"' + "".join(key[p] for p in row) + '"' + end)
    lines.append("};")
    with open(path, "w", encoding="ascii") as f:
        f.write("\n".join(lines) + "\n")


def write_png(path, pixels):
    """Writes RGBA rows (tuples of 3 or 4) as an 8-bit RGBA PNG."""
    h, w = len(pixels), len(pixels[0])
    raw = bytearray()
    for row in pixels:
        raw.append(0)
        for p in row:
            raw += bytes(p if len(p) == 4 else tuple(p) + (255,))

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(bytes(raw), 9)))
        f.write(chunk(b"IEND", b""))


def hexc(c):
    return "#%02x%02x%02x" % tuple(int(round(v)) for v in c)


def write_svg(path, size, layers):
    defs, body = [], []
    for i, layer in enumerate(layers):
        d = layer.shape.svg()
        fill = layer.fill
        if isinstance(fill, Linear):
            (x0, y0), (x1, y1) = fill.p0, fill.p1
            defs.append(f'<linearGradient id="g{i}" gradientUnits="userSpaceOnUse" '
                        f'x1="{x0:g}" y1="{y0:g}" x2="{x1:g}" y2="{y1:g}">'
                        f'<stop offset="0" stop-color="{hexc(fill.c0)}"/>'
                        f'<stop offset="1" stop-color="{hexc(fill.c1)}"/></linearGradient>')
            paint = f"url(#g{i})"
        else:
            paint = hexc(fill)
        body.append(f'<path d="{d}" fill="{paint}"/>')
        if layer.line is not None:
            defs.append(f'<clipPath id="c{i}"><path d="{d}"/></clipPath>')
            body.append(f'<path d="{d}" fill="none" stroke="{hexc(layer.line)}" '
                        f'stroke-width="{2 * layer.width:g}" clip-path="url(#c{i})"/>')
    with open(path, "w", encoding="ascii") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" '
                f'viewBox="0 0 {size} {size}">\n')
        f.write("<defs>\n" + "\n".join(defs) + "\n</defs>\n")
        f.write("\n".join(body) + "\n</svg>\n")
