#!/usr/bin/env python3
"""Draws the cross-promotion pictures of assets/cross-promo/ (our studio's other made-up games).

Run from the repository root: scripts/make-promo-pictures.py. Plain Python: a sky, a ground, a truck
made of boxes and wheels, and the title in a blocky 5x7 letter set, written as PNG with zlib.
"""
import struct
import zlib

FONT = {
    'A': ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    'B': ["11110", "10001", "10001", "11110", "10001", "10001", "11110"],
    'C': ["01111", "10000", "10000", "10000", "10000", "10000", "01111"],
    'D': ["11100", "10010", "10001", "10001", "10001", "10010", "11100"],
    'E': ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    'F': ["11111", "10000", "10000", "11110", "10000", "10000", "10000"],
    'G': ["01111", "10000", "10000", "10011", "10001", "10001", "01111"],
    'H': ["10001", "10001", "10001", "11111", "10001", "10001", "10001"],
    'I': ["11111", "00100", "00100", "00100", "00100", "00100", "11111"],
    'K': ["10001", "10010", "10100", "11000", "10100", "10010", "10001"],
    'L': ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    'M': ["10001", "11011", "10101", "10101", "10001", "10001", "10001"],
    'N': ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
    'O': ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    'P': ["11110", "10001", "10001", "11110", "10000", "10000", "10000"],
    'R': ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    'S': ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    'T': ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    'U': ["10001", "10001", "10001", "10001", "10001", "10001", "01110"],
    'W': ["10001", "10001", "10001", "10101", "10101", "11011", "10001"],
    'Y': ["10001", "10001", "01010", "00100", "00100", "00100", "00100"],
    'Z': ["11111", "00001", "00010", "00100", "01000", "10000", "11111"],
    ' ': ["00000"] * 7,
}


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[(0, 0, 0)] * w for _ in range(h)]

    def rect(self, x0, y0, x1, y1, c):
        for y in range(max(0, y0), min(self.h, y1)):
            row = self.px[y]
            for x in range(max(0, x0), min(self.w, x1)):
                row[x] = c

    def disc(self, cx, cy, r, c):
        for y in range(max(0, cy - r), min(self.h, cy + r + 1)):
            for x in range(max(0, cx - r), min(self.w, cx + r + 1)):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    self.px[y][x] = c

    def gradient(self, y0, y1, top, bottom):
        for y in range(y0, y1):
            t = (y - y0) / max(1, y1 - y0 - 1)
            c = tuple(int(a + (b - a) * t) for a, b in zip(top, bottom))
            self.rect(0, y, self.w, y + 1, c)

    def text(self, s, cx, y, cell, c, shadow=(20, 20, 24)):
        width = len(s) * 6 * cell - cell
        x = cx - width // 2
        for dx, dy, col in ((cell // 2, cell // 2, shadow), (0, 0, c)):
            for i, ch in enumerate(s):
                for r, bits in enumerate(FONT[ch]):
                    for k, b in enumerate(bits):
                        if b == '1':
                            gx = x + dx + (i * 6 + k) * cell
                            gy = y + dy + r * cell
                            self.rect(gx, gy, gx + cell, gy + cell, col)

    def png(self, path):
        raw = b''.join(b'\x00' + bytes(v for p in row for v in p) for row in self.px)

        def chunk(kind, data):
            return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)

        with open(path, 'wb') as f:
            f.write(b'\x89PNG\r\n\x1a\n')
            f.write(chunk(b'IHDR', struct.pack('>IIBBBBB', self.w, self.h, 8, 2, 0, 0, 0)))
            f.write(chunk(b'IDAT', zlib.compress(raw, 9)))
            f.write(chunk(b'IEND', b''))


def truck(cv, x, ground, scale, body, cab):
    s = scale
    cv.rect(x, ground - 70 * s, x + 150 * s, ground - 30 * s, body)
    cv.rect(x + 85 * s, ground - 110 * s, x + 140 * s, ground - 70 * s, cab)
    cv.rect(x + 95 * s, ground - 102 * s, x + 132 * s, ground - 80 * s, (170, 210, 235))
    for wx in (x + 30 * s, x + 120 * s):
        cv.disc(wx, ground - 22 * s, 30 * s, (28, 28, 30))
        cv.disc(wx, ground - 22 * s, 12 * s, (150, 150, 155))


# (file, title, sky top, sky bottom, ground, truck body, cab)
GAMES = [
    ("derby-dozers", "DERBY DOZERS", (40, 60, 120), (240, 150, 80), (120, 80, 50), (200, 40, 40), (230, 200, 60)),
    ("mud-monsters", "MUD MONSTERS", (30, 90, 110), (150, 200, 190), (90, 60, 35), (60, 140, 60), (220, 220, 220)),
    ("crate-crush", "CRATE CRUSH", (20, 20, 50), (110, 60, 140), (70, 70, 80), (240, 130, 30), (60, 120, 200)),
]

for name, title, top, bottom, ground, body, cab in GAMES:
    cv = Canvas(640, 360)
    cv.gradient(0, 260, top, bottom)
    cv.rect(0, 260, 640, 360, ground)
    for i in range(0, 640, 80):
        cv.rect(i, 300, i + 40, 306, tuple(min(255, v + 30) for v in ground))
    truck(cv, 380, 300, 1, body, cab)
    cv.text(title, 320, 40, 6, (255, 255, 255))
    cv.text("FREE TO PLAY", 180, 318, 3, (255, 220, 90))
    cv.png(f"assets/cross-promo/{name}.png")

    icon = Canvas(128, 128)
    icon.gradient(0, 128, top, bottom)
    icon.rect(0, 92, 128, 128, ground)
    # A smaller truck for the icon.
    icon.rect(14, 66, 104, 90, body)
    icon.rect(65, 42, 98, 66, cab)
    icon.rect(71, 47, 93, 60, (170, 210, 235))
    for wx in (32, 86):
        icon.disc(wx, 94, 17, (28, 28, 30))
        icon.disc(wx, 94, 7, (150, 150, 155))
    # The title's words in full, one a line: two initials in this letter set read as missing-glyph boxes.
    for row, word in enumerate(title.split()):
        cell = 3 if len(word) * 18 - 3 <= 120 else 2
        icon.text(word, 64, 6 + row * 26, cell, (255, 255, 255))
    icon.png(f"assets/cross-promo/{name}-icon.png")
