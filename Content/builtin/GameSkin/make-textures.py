#!/usr/bin/env python3
# Writes the built-in skin's flat-coloured textures: each is 16 x 16 pixels, opaque, a 3-pixel edge of one
# colour around a fill of another. Pixel (x, y) is EDGE when min(x, y, 15 - x, 15 - y) < 3, else FILL.
import struct
import zlib

SIZE = 16
EDGE = 3
TEXTURES = {
    # name: (edge RGB, fill RGB)
    "box": ((32, 32, 40), (72, 72, 88)),
    "button": ((40, 60, 120), (90, 120, 200)),
    "button hover": ((40, 120, 60), (90, 200, 120)),
    "button active": ((120, 40, 40), (220, 90, 90)),
    "button on": ((60, 60, 20), (180, 180, 60)),
    "button on hover": ((80, 80, 30), (210, 210, 90)),
    "toggle": ((30, 30, 30), (200, 200, 200)),
    "toggle hover": ((30, 30, 30), (230, 230, 230)),
    "toggle active": ((30, 30, 30), (150, 150, 150)),
    "toggle on": ((20, 70, 20), (60, 170, 60)),
    "toggle on hover": ((20, 70, 20), (90, 200, 90)),
    "toggle on active": ((20, 70, 20), (40, 120, 40)),
    "window": ((20, 20, 60), (200, 200, 220)),
    "window on": ((60, 20, 20), (220, 200, 200)),
    "textfield": ((50, 50, 50), (240, 240, 240)),
    "textfield hover": ((70, 70, 70), (250, 250, 250)),
    "textfield on": ((30, 30, 90), (250, 250, 255)),
    "horizontalslider": ((40, 40, 40), (120, 120, 120)),
    "verticalslider": ((40, 40, 40), (120, 120, 120)),
    "slider thumb": ((150, 30, 150), (230, 120, 230)),
    "slidert humb hover": ((150, 30, 150), (240, 150, 240)),
    "slider thumb active": ((150, 30, 150), (200, 80, 200)),
    "horizontal scrollbar": ((30, 50, 50), (90, 130, 130)),
    "horizontal scrollbar thumb": ((160, 100, 20), (240, 180, 60)),
    "vertical scrollbar": ((30, 50, 50), (90, 130, 130)),
    "vertical scrollbar thumb": ((160, 100, 20), (240, 180, 60)),
}


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png(edge, fill):
    rows = b""
    for y in range(SIZE):
        rows += b"\x00"
        for x in range(SIZE):
            rows += bytes(edge if min(x, y, SIZE - 1 - x, SIZE - 1 - y) < EDGE else fill) + b"\xff"
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


for name, (edge, fill) in TEXTURES.items():
    with open(name + ".png", "wb") as out:
        out.write(png(edge, fill))
