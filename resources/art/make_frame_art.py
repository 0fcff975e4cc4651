"""Draws the frame's bitmaps: the toolbar strips (24 x 24 normal, hot and disabled; 16 x 16
normal and disabled), the shared 16 x 16 command pictures, the window-command and
help-menu pictures. Usage: make_frame_art.py <output folder>"""
import os
import sys

from canvas import Canvas, write_bmp
import frame_pictures as fp


def strip(drawings, size, tone=None):
    """One bitmap holding the pictures side by side; tone adjusts every pixel."""
    out = Canvas(size * len(drawings), size)
    for i, draw in enumerate(drawings):
        c = Canvas(size, size)
        draw(c, size / 16.0)
        for y, row in enumerate(c.px):
            for x, p in enumerate(row):
                out.px[y][x + i * size] = tone(list(p)) if tone else list(p)
    return out


def hot(p):
    # A touch brighter, as under the mouse.
    return [min(255, v * 1.08 + 14) for v in p[:3]] + [p[3]]


def disabled(p):
    # Grey, light and a little transparent, like a greyed-out menu item.
    lum = 0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2]
    g = 150 + lum * 0.35
    return [g, g, g, p[3] * 0.85]


def main(folder):
    jobs = [
        ("toolbar_large.bmp", fp.TOOLBAR, 24, None),
        ("toolbar_large_hot.bmp", fp.TOOLBAR, 24, hot),
        ("toolbar_large_disabled.bmp", fp.TOOLBAR, 24, disabled),
        ("toolbar_small.bmp", fp.TOOLBAR, 16, None),
        ("toolbar_small_disabled.bmp", fp.TOOLBAR, 16, disabled),
        ("command_pictures.bmp", fp.SHARED, 16, None),
        ("window_commands.bmp", fp.WINDOW_COMMANDS, 16, None),
        ("help_commands.bmp", fp.HELP_COMMANDS, 16, None),
    ]
    for name, drawings, size, tone in jobs:
        write_bmp(os.path.join(folder, name), strip(drawings, size, tone))


if __name__ == "__main__":
    main(sys.argv[1])
