#!/usr/bin/env python3
"""Writes the rich-text label's resources into bundle/res/: the bitmap font "font/gameFont.fnt"
(AngelCode text format, native size 28) with its page image, and the emoji images
"emoji/emojiNN.png". Our own small drawings: every glyph is a plain block of its advance, so that
what a label shows can be checked by its geometry alone.

Run from anywhere: python3 tools/richtext/make_resources.py
"""
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "bundle", "res")
FONT_SIZE = 28
LINE_HEIGHT = 32
BASE = 26
CELL_W, CELL_H = 24, 32
PAGE_W, PAGE_H = 512, 256
NARROW = set(" !'(),.:;I[]`ijl|")
WIDE = set("%@MWmw")


def png(width, height, pixel):
    """An RGBA PNG of pixel(x, y) -> (r, g, b, a), top row first."""
    rows = b"".join(b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def advance(c):
    return 8 if c in NARROW else 22 if c in WIDE else 15


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def font():
    chars = [chr(c) for c in range(32, 127)]
    per_row = PAGE_W // CELL_W
    lines = [
        'info face="gameFont" size=%d bold=0 italic=0 charset="" unicode=1 stretchH=100 smooth=1 aa=1 '
        'padding=0,0,0,0 spacing=1,1' % FONT_SIZE,
        "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0" % (LINE_HEIGHT, BASE, PAGE_W, PAGE_H),
        'page id=0 file="gameFont.png"',
        "chars count=%d" % len(chars),
    ]
    blocks = {}
    for i, c in enumerate(chars):
        x, y = (i % per_row) * CELL_W, (i // per_row) * CELL_H
        width = 0 if c == " " else advance(c) - 2
        lines.append("char id=%d x=%d y=%d width=%d height=20 xoffset=1 yoffset=6 xadvance=%d page=0 chnl=15" %
                     (ord(c), x, y, width, advance(c)))
        if width:
            blocks[(x, y)] = width
    lines.append("kernings count=1")
    lines.append("kerning first=%d second=%d amount=-2" % (ord("A"), ord("V")))
    write(os.path.join(ROOT, "font", "gameFont.fnt"), ("\n".join(lines) + "\n").encode())

    def pixel(px, py):
        cell = (px - px % CELL_W, py - py % CELL_H)
        inside = cell in blocks and px % CELL_W < blocks[cell] and py % CELL_H < 20
        return (255, 255, 255, 255) if inside else (0, 0, 0, 0)

    write(os.path.join(ROOT, "font", "gameFont.png"), png(PAGE_W, PAGE_H, pixel))


def emoji():
    colours = {1: (255, 204, 0), 2: (230, 40, 60), 3: (40, 120, 230)}
    for number, (r, g, b) in colours.items():
        def pixel(x, y):
            inside = (x - 15.5) ** 2 + (y - 15.5) ** 2 <= 15 ** 2
            return (r, g, b, 255) if inside else (0, 0, 0, 0)
        write(os.path.join(ROOT, "emoji", "emoji%02d.png" % number), png(32, 32, pixel))


if __name__ == "__main__":
    font()
    emoji()
