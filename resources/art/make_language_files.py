"""Writes the interface language files and their flags into a folder: every resources/language
*.lng (kept in UTF-8 in the sources) in the Windows-1252 code page the program reads, and the
16 x 16 flag bitmaps they name, magenta transparent.
Usage: make_language_files.py <language sources> <output folder>"""
import os
import sys

from canvas import Canvas, write_bmp

BLACK = (0, 0, 0, 255)
RED = (221, 0, 0, 255)
GOLD = (255, 206, 0, 255)
BLUE = (1, 33, 105, 255)
WHITE = (255, 255, 255, 255)
ENGLISH_RED = (200, 16, 46, 255)
FRENCH_BLUE = (0, 35, 149, 255)
FRENCH_RED = (237, 41, 57, 255)


def framed(draw):
    """A flag of 16 x 11 in the middle of the picture; the rest stays transparent."""
    c = Canvas(16, 16)
    draw(c, 0, 3, 16, 14)
    return c


def german(c, x0, y0, x1, y1):
    h = (y1 - y0) / 3.0
    for i, colour in enumerate((BLACK, RED, GOLD)):
        c.rect(x0, y0 + i * h, x1, y0 + (i + 1) * h, colour)


def english(c, x0, y0, x1, y1):
    c.rect(x0, y0, x1, y1, BLUE)
    c.line(x0, y0, x1, y1, 3.0, WHITE)
    c.line(x0, y1, x1, y0, 3.0, WHITE)
    c.line(x0, y0, x1, y1, 1.0, ENGLISH_RED)
    c.line(x0, y1, x1, y0, 1.0, ENGLISH_RED)
    mx, my = (x0 + x1) / 2.0, (y0 + y1) / 2.0
    c.rect(mx - 2.5, y0, mx + 2.5, y1, WHITE)
    c.rect(x0, my - 2.5, x1, my + 2.5, WHITE)
    c.rect(mx - 1.5, y0, mx + 1.5, y1, ENGLISH_RED)
    c.rect(x0, my - 1.5, x1, my + 1.5, ENGLISH_RED)


def french(c, x0, y0, x1, y1):
    w = (x1 - x0) / 3.0
    for i, colour in enumerate((FRENCH_BLUE, WHITE, FRENCH_RED)):
        c.rect(x0 + i * w, y0, x0 + (i + 1) * w, y1, colour)


FLAGS = {"English.bmp": english, "German.bmp": german, "French.bmp": french}


def main(sources, folder):
    os.makedirs(folder, exist_ok=True)
    for name in sorted(os.listdir(sources)):
        if name.endswith(".lng"):
            with open(os.path.join(sources, name), encoding="utf-8") as f:
                text = f.read()
            with open(os.path.join(folder, name), "wb") as f:
                f.write(text.replace("\n", "\r\n").encode("cp1252"))
    for name, draw in FLAGS.items():
        write_bmp(os.path.join(folder, name), framed(draw))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
