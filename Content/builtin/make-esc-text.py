#!/usr/bin/env python3
# Writes EscToExit_text.png, the full-screen exit note's words: white letters of a 5 x 7 pixel font, each
# font pixel 2 x 2 texels, centred on a transparent 256 x 32 texture. Run from this folder.
import struct
import zlib

TEXT = "Press Esc to exit"
WIDTH, HEIGHT, SCALE = 256, 32, 2
# Rows of each glyph, top first; '#' is set.
GLYPHS = {
    "P": ["####.", "#...#", "#...#", "####.", "#....", "#....", "#...."],
    "E": ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    "r": [".....", ".....", "#.##.", "##..#", "#....", "#....", "#...."],
    "e": [".....", ".....", ".###.", "#...#", "#####", "#....", ".###."],
    "s": [".....", ".....", ".####", "#....", ".###.", "....#", "####."],
    "c": [".....", ".....", ".###.", "#....", "#....", "#...#", ".###."],
    "t": [".#...", ".#...", "####.", ".#...", ".#...", ".#..#", "..##."],
    "o": [".....", ".....", ".###.", "#...#", "#...#", "#...#", ".###."],
    "x": [".....", ".....", "#...#", ".#.#.", "..#..", ".#.#.", "#...#"],
    "i": ["..#..", ".....", ".##..", "..#..", "..#..", "..#..", ".###."],
    " ": ["....."] * 7,
}


def main():
    advance = 6 * SCALE
    left = (WIDTH - (len(TEXT) * advance - SCALE)) // 2
    top = (HEIGHT - 7 * SCALE) // 2
    alpha = [[0] * WIDTH for _ in range(HEIGHT)]
    for n, ch in enumerate(TEXT):
        for row, bits in enumerate(GLYPHS[ch]):
            for col, bit in enumerate(bits):
                if bit == "#":
                    for dy in range(SCALE):
                        for dx in range(SCALE):
                            alpha[top + row * SCALE + dy][left + n * advance + col * SCALE + dx] = 255
    raw = b"".join(b"\x00" + b"".join(bytes((255, 255, 255, a)) for a in line) for line in alpha)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 6, 0, 0, 0)) +
           chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
    with open("EscToExit_text.png", "wb") as out:
        out.write(png)


if __name__ == "__main__":
    main()
