"""Draws the skins shipped beside the program: for each, one bitmap holding every frame part
and caption button, and the skin.xml that cuts it up. "Slate" is a plain rectangular frame;
"Pebble" has rounded corners and a picture behind the menu bar.
Usage: make_skins.py <skins folder>"""
import os
import sys

from canvas import Canvas, write_bmp

BUTTON_NAMES = ["System", "Minimise", "Maximise", "Close"]
STATES = ["", "Hover", "Down"]


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def hexc(text):
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4)) + (255,)


def box(c, x0, y0, x1, y1, colour):
    """An opaque, unsmoothed rectangle: quick for the large plain areas."""
    for y in range(max(0, y0), min(c.h, y1)):
        for x in range(max(0, x0), min(c.w, x1)):
            c.px[y][x] = list(colour)


def vgradient(c, x0, y0, x1, y1, top, bottom):
    for y in range(y0, y1):
        colour = mix(top, bottom, (y - y0) / max(1, y1 - y0 - 1))
        box(c, x0, y, x1, y + 1, colour)


class Sheet:
    """The skin bitmap, filled row by row; remembers where each part went."""

    def __init__(self, w, h, background):
        self.c = Canvas(w, h, background)
        self.parts = {}

    def part(self, name, x, y, w, h, mode="tile"):
        self.parts[name] = (x, y, w, h, mode)


class Style:
    def __init__(self, **kw):
        self.__dict__.update(kw)


def round_corner(c, style, x0, y0, right):
    """Rounds a top corner: outside the arc the outer colour, along it a one-pixel edge;
    what lies outside also falls outside the window's shape."""
    r = style.radius
    cx = x0 if right else x0 + r
    cy = y0 + r
    for y in range(y0, y0 + r):
        for x in range(x0, x0 + r):
            inside = 0
            for sy in range(4):
                for sx in range(4):
                    d = ((x + (sx + 0.5) / 4 - cx) ** 2 + (y + (sy + 0.5) / 4 - cy) ** 2) ** 0.5
                    inside += d <= r - 1
            t = inside / 16.0
            c.px[y][x] = list(mix(style.outer[:3], c.px[y][x][:3], t)) + [255]


def caption_row(sheet, style, y, active):
    """TopLeft, Top and TopRight (or their inactive forms) side by side at row y."""
    c, T, B = sheet.c, style.caption, style.border
    top, bottom = (style.cap_top, style.cap_bottom) if active else (style.ia_top, style.ia_bottom)
    w = style.corner + style.top_w + style.corner
    vgradient(c, 0, y, w, y + T, top, bottom)
    box(c, 0, y, w, y + 1, style.outer)
    box(c, 0, y + 1, w, y + 2, mix(top, (255, 255, 255, 255), 0.25))
    box(c, 0, y + T - 1, w, y + T, style.seam)
    # The outer edge on the two ends.
    box(c, 0, y, 1, y + T, style.outer)
    box(c, w - 1, y, w, y + T, style.outer)
    if style.radius:
        round_corner(c, style, 0, y, False)
        round_corner(c, style, w - style.radius, y, True)
    suffix = "" if active else "IA"
    sheet.part("TopLeft" + suffix, 0, y, style.corner, T)
    sheet.part("Top" + suffix, style.corner, y, style.top_w, T, "stretch" if style.stretch_top else "tile")
    sheet.part("TopRight" + suffix, style.corner + style.top_w, y, style.corner, T)


def side_columns(sheet, style, x, y):
    """LeftTop, Left, LeftBottom, RightTop, Right, RightBottom, then the bottom row."""
    c, B = sheet.c, style.border
    shades = style.side
    h = 3 * style.side_h
    for i, colour in enumerate(shades):
        box(c, x + i, y, x + i + 1, y + h, colour)  # left: outer edge first
        box(c, x + 2 * B - 1 - i, y, x + 2 * B - i, y + h, colour)  # right: mirrored
    # A small notch marks where the side meets the caption and the bottom.
    box(c, x + B - 1, y, x + B, y + 2, style.seam)
    box(c, x + B, y, x + B + 1, y + 2, style.seam)
    for i, name in enumerate(["LeftTop", "Left", "LeftBottom"]):
        sheet.part(name, x, y + i * style.side_h, B, style.side_h)
    for i, name in enumerate(["RightTop", "Right", "RightBottom"]):
        sheet.part(name, x + B, y + i * style.side_h, B, style.side_h)

    bx = x + 2 * B + 4
    w = style.corner + style.top_w + style.corner
    for i, colour in enumerate(reversed(shades)):
        box(c, bx, y + i, bx + w, y + i + 1, colour)  # outer edge last, at the bottom
    box(c, bx, y, bx + 1, y + B, style.outer)
    box(c, bx + w - 1, y, bx + w, y + B, style.outer)
    sheet.part("BottomLeft", bx, y, style.corner, B)
    sheet.part("Bottom", bx + style.corner, y, style.top_w, B)
    sheet.part("BottomRight", bx + style.corner + style.top_w, y, style.corner, B)


def glyph(c, name, x, y, w, h, colour):
    cx, cy = x + w / 2.0, y + h / 2.0
    s = min(w, h) / 20.0
    if name == "System":
        for dy in (-3.5, 0, 3.5):
            c.line(cx - 4.5 * s, cy + dy * s, cx + 4.5 * s, cy + dy * s, 1.6 * s, colour)
    elif name == "Minimise":
        c.line(cx - 4.5 * s, cy + 3.5 * s, cx + 4.5 * s, cy + 3.5 * s, 2.0 * s, colour)
    elif name == "Maximise":
        c.line(cx - 4.5 * s, cy - 4 * s, cx + 4.5 * s, cy - 4 * s, 2.4 * s, colour)
        for a, b in (((-4.5, -4), (-4.5, 4.5)), ((4.5, -4), (4.5, 4.5)), ((-4.5, 4.5), (4.5, 4.5))):
            c.line(cx + a[0] * s, cy + a[1] * s, cx + b[0] * s, cy + b[1] * s, 1.4 * s, colour)
    else:
        c.line(cx - 4.5 * s, cy - 4.5 * s, cx + 4.5 * s, cy + 4.5 * s, 1.8 * s, colour)
        c.line(cx - 4.5 * s, cy + 4.5 * s, cx + 4.5 * s, cy - 4.5 * s, 1.8 * s, colour)


def buttons(sheet, style, y):
    """Every caption button in its three states, on the caption's own background so that
    a button drawn over the caption bar blends into it."""
    c = sheet.c
    bw, bh = style.button
    x = 0
    for name in BUTTON_NAMES:
        for state in STATES:
            vgradient(c, x, y, x + bw, y + bh, *style.button_back(y))
            style.draw_button(c, name, state, x, y, bw, bh)
            sheet.part(name + state, x, y, bw, bh)
            x += bw


def slate_button(style):
    def draw(c, name, state, x, y, w, h):
        if state:
            base = style.close_hot if name == "Close" else (255, 255, 255, 60 if state == "Hover" else 35)
            if state == "Down":
                base = mix(base, (0, 0, 0, 255), 0.25)[:3] + (base[3],)
            c.round_rect(x + 1, y + 1, x + w - 1, y + h - 1, 3, base)
        glyph(c, name, x, y, w, h, (235, 240, 246, 255))
    return draw


def pebble_button(style):
    colours = {"System": hexc("E8F1F0"), "Minimise": hexc("F2C14E"), "Maximise": hexc("7BC47F"),
               "Close": hexc("EE6B5E")}

    def draw(c, name, state, x, y, w, h):
        r = min(w, h) / 2.0 - 2
        cx, cy = x + w / 2.0, y + h / 2.0
        base = colours[name]
        if state == "Hover":
            base = mix(base, (255, 255, 255, 255), 0.25)
        elif state == "Down":
            base = mix(base, (0, 0, 0, 255), 0.25)
        c.circle(cx, cy, r + 0.8, mix(base, (0, 0, 0, 255), 0.35))
        c.circle(cx, cy, r, base)
        c.circle(cx - r * 0.25, cy - r * 0.35, r * 0.45, (255, 255, 255, 60))
        if name == "System":
            glyph(c, name, x, y, w, h, (40, 90, 95, 255))
        elif state:
            glyph(c, name, x + w * 0.2, y + h * 0.2, w * 0.6, h * 0.6, (60, 45, 40, 255))
    return draw


def frame_xml(sheet, style, kind, anchors, region):
    lines = ["    <windowSkin>", '      <target window="%s"/>' % kind, "      <parts>"]
    for name, (x, y, w, h, mode) in sheet.parts.items():
        lines.append('        <part name="%s" rect="%d,%d,%d,%d" mode="%s"/>' % (name, x, y, w, h, mode))
    lines.append("      </parts>")
    lines.append("      <anchors>")
    for name, rect in anchors:
        lines.append('        <anchor name="%s" rect="%s"/>' % (name, rect))
    lines.append("      </anchors>")
    if region:
        lines.append("      <region>")
        lines += ["        " + shape for shape in region]
        lines.append("      </region>")
    lines.append('      <caption %s/>' % style.caption_attributes(kind))
    lines.append('      <image path="frame.bmp"/>')
    lines.append('      <resizeBorder rect="%d,%d,%d,%d"/>' % ((style.border + 1,) * 4))
    lines.append('      <minimumSize width="360" height="240"/>')
    lines.append("    </windowSkin>")
    return lines


def write_skin(folder, style):
    os.makedirs(folder, exist_ok=True)
    T, B = style.caption, style.border
    width = 2 * style.corner + style.top_w
    bw, bh = style.button
    height = 2 * T + 3 * style.side_h + 4 + bh
    sheet = Sheet(max(width + 2 * B + 4 + width, 12 * bw), height, style.outer)
    caption_row(sheet, style, 0, True)
    caption_row(sheet, style, T, False)
    side_columns(sheet, style, 0, 2 * T)
    buttons(sheet, style, 2 * T + 3 * style.side_h + 4)
    write_bmp(os.path.join(folder, "frame.bmp"), sheet.c)

    by = (T - bh) // 2
    right = B + 3
    main_anchors = [("Icon", "%d,%d,16,16" % (B + 6, (T - 16) // 2)),
                    ("System", "%d,%d,%d,%d" % (B + 26, by, bw, bh)),
                    ("Minimise", "%d,%d,%d,%d" % (-(right + 3 * bw + 4), by, bw, bh)),
                    ("Maximise", "%d,%d,%d,%d" % (-(right + 2 * bw + 2), by, bw, bh)),
                    ("Close", "%d,%d,%d,%d" % (-(right + bw), by, bw, bh))]
    dialog_anchors = [main_anchors[0], main_anchors[1], main_anchors[4]]
    lines = ['<?xml version="1.0" encoding="windows-1252"?>', "<root>", "  <skin>",
             '    <manifest author="Tarnwick" link="https://tarnwick.example.org/skins" '
             'email="skins@tarnwick.example.org" description="%s" version="1.0"/>' % style.description]
    if style.watermark:
        lines.append('    <watermarks><watermark target="CCoolMenuBar" path="menubar.bmp"/></watermarks>')
        write_bmp(os.path.join(folder, "menubar.bmp"), style.watermark())
    lines.append("  <windowSkins>")
    lines += frame_xml(sheet, style, "CMainWnd", main_anchors, style.region)
    lines += frame_xml(sheet, style, "CDialog", dialog_anchors, style.region)
    lines += ["  </windowSkins>", "  </skin>", "</root>", ""]
    with open(os.path.join(folder, "skin.xml"), "w", newline="\r\n") as f:
        f.write("\n".join(lines))


def pebble_watermark():
    c = Canvas(96, 28, (0, 0, 0, 0))
    vgradient(c, 0, 0, 96, 28, hexc("F6F2E9"), hexc("E2DACA"))
    for x, y, r in ((14, 8, 5), (40, 19, 4), (63, 6, 3.5), (84, 17, 5.5)):
        c.circle(x, y, r, (196, 184, 160, 80))
    return c


def main(out):
    slate = Style(caption=30, border=4, corner=48, top_w=8, side_h=12, stretch_top=False, radius=0,
                  button=(24, 20), outer=hexc("161B22"), seam=hexc("10141A"),
                  cap_top=hexc("46546A"), cap_bottom=hexc("2B3442"),
                  ia_top=hexc("9AA2AD"), ia_bottom=hexc("7E8691"),
                  side=[hexc("161B22"), hexc("4A586E"), hexc("3A4557"), hexc("2B3442")],
                  close_hot=hexc("C8463D"), watermark=None, region=None,
                  description="Slate: a plain dark frame with square corners")
    slate.button_back = lambda y: (mix(slate.cap_top, slate.cap_bottom, 5 / 29.0),
                                   mix(slate.cap_top, slate.cap_bottom, 24 / 29.0))
    slate.draw_button = slate_button(slate)
    slate.caption_attributes = lambda kind: (
        'rect="%d,0,2000,30" fontFace="Tahoma" fontSize="90pt" fontWeight="bold" colour="F2F5F8" '
        'inactiveColour="E4E7EB" shadowColour="10141A" align="left"' % (4 + 26 + 24 + 8))
    write_skin(os.path.join(out, "Slate"), slate)

    pebble = Style(caption=32, border=5, corner=48, top_w=8, side_h=12, stretch_top=False, radius=9,
                   button=(20, 20), outer=hexc("1F5A60"), seam=hexc("245F65"),
                   cap_top=hexc("5DB3B3"), cap_bottom=hexc("2E8087"),
                   ia_top=hexc("BFCFD0"), ia_bottom=hexc("9FB3B5"),
                   side=[hexc("1F5A60"), hexc("5FAFB0"), hexc("3F9499"), hexc("2E8087")],
                   watermark=pebble_watermark,
                   region=['<shape type="roundRect" rect="0,0,-1,-1" size="18,18"/>'],
                   description="Pebble: a soft teal frame with rounded corners")
    pebble.button_back = lambda y: (mix(pebble.cap_top, pebble.cap_bottom, 6 / 31.0),
                                    mix(pebble.cap_top, pebble.cap_bottom, 25 / 31.0))
    pebble.draw_button = pebble_button(pebble)
    pebble.caption_attributes = lambda kind: (
        'rect="%d,0,2000,32" fontFace="Tahoma" fontSize="13" fontWeight="bold" colour="FFFFFF" '
        'inactiveColour="F4F7F7" outlineColour="245F65" align="left"' % (5 + 26 + 20 + 10))
    write_skin(os.path.join(out, "Pebble"), pebble)


if __name__ == "__main__":
    main(sys.argv[1])
