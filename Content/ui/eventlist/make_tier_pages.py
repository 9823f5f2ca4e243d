#!/usr/bin/env python3
# Draws the five tier pages of the race-event list (TierPage1.png ... TierPage5.png) in the interface's
# palette: the dark surface, a drag strip running into the distance and a glow in the tier's colour.
import json
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
STYLE = os.path.join(HERE, "..", "..", "art", "style.json")
WIDTH, HEIGHT = 1024, 512


def colour(palette, name):
    v = palette[name].lstrip("#")
    return tuple(int(v[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def write_png(path, rows):
    raw = b"".join(b"\x00" + bytes(r) for r in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def page(palette, tier):
    top = colour(palette, "background")
    bottom = colour(palette, "surfaceHigh")
    glow = colour(palette, "tier%d" % tier)
    glow_low = colour(palette, "tier%dLow" % tier)
    lane = colour(palette, "outlineLight")
    horizon = HEIGHT * 0.42
    cx = WIDTH * 0.5
    rows = []
    for y in range(HEIGHT):
        row = bytearray()
        v = y / (HEIGHT - 1)
        base = mix(top, bottom, v)
        for x in range(WIDTH):
            c = base
            # The tier's glow behind the horizon.
            dx = (x - cx) / (WIDTH * 0.55)
            dy = (y - horizon) / (HEIGHT * 0.22)
            g = math.exp(-(dx * dx + dy * dy))
            c = mix(c, glow_low, 0.55 * g)
            # A thin bright line on the horizon.
            h = math.exp(-((y - horizon) / 2.0) ** 2) * max(0.0, 1.0 - abs(dx))
            c = mix(c, glow, 0.8 * h)
            if y > horizon:
                depth = (y - horizon) / (HEIGHT - horizon)
                # The strip's edges and centre line converge on the horizon.
                for edge, strength in ((-1.0, 0.7), (1.0, 0.7), (0.0, 0.35)):
                    ex = cx + edge * depth * WIDTH * 0.42
                    d = abs(x - ex) / (1.0 + 2.5 * depth)
                    if d < 1.5:
                        c = mix(c, lane if edge else glow, strength * (1.0 - d / 1.5))
                # Cross lines every so often along the strip.
                band = (1.0 / max(depth, 0.02)) % 1.0
                if band < 0.06 and abs(x - cx) < depth * WIDTH * 0.42:
                    c = mix(c, lane, 0.25)
            row.extend(int(max(0.0, min(1.0, k)) * 255 + 0.5) for k in c)
        rows.append(row)
    return rows


def main():
    with open(STYLE) as f:
        palette = json.load(f)["palette"]
    for tier in range(5):
        write_png(os.path.join(HERE, "TierPage%d.png" % (tier + 1)), page(palette, tier))


if __name__ == "__main__":
    main()
