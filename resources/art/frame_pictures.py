"""The main frame's pictures, drawn on a 16-unit grid so that one drawing serves the
16 x 16 and the 24 x 24 sets. Each function draws one picture onto a canvas whose side is
16 * s pixels. One light source (top left), dark outlines, a small palette:
blue for the program's own objects, yellow for folders, green for 'go', red for 'stop'."""
import math

from canvas import vertical_gradient

OUTLINE = (40, 52, 72, 255)
PAPER = (252, 252, 250, 255)
PAPER_EDGE = (120, 130, 146, 255)
BLUE = (52, 120, 210, 255)
BLUE_DARK = (26, 70, 150, 255)
YELLOW = (246, 200, 80, 255)
YELLOW_DARK = (196, 142, 30, 255)
GREEN = (50, 160, 80, 255)
RED = (210, 56, 50, 255)
GREY = (120, 128, 140, 255)
GOLD = (250, 210, 80, 255)


def page(c, s, x0=3, y0=1, x1=13, y1=15, fold=3.5):
    """A sheet of paper with a folded corner."""
    pts = [(x0 * s, y0 * s), ((x1 - fold) * s, y0 * s), (x1 * s, (y0 + fold) * s), (x1 * s, y1 * s), (x0 * s, y1 * s)]
    c.polygon(pts, PAPER_EDGE)
    d = 0.9 * s
    inner = [(x0 * s + d, y0 * s + d), ((x1 - fold) * s - d * 0.3, y0 * s + d), (x1 * s - d, (y0 + fold) * s + d * 0.3),
             (x1 * s - d, y1 * s - d), (x0 * s + d, y1 * s - d)]
    c.polygon(inner, PAPER)
    c.polygon([((x1 - fold) * s, y0 * s), (x1 * s, (y0 + fold) * s), ((x1 - fold) * s, (y0 + fold) * s)], (205, 212, 224, 255))


def folder(c, s, x0=1, y0=3, x1=15, y1=14, open_=False):
    c.round_rect(x0 * s, y0 * s, (x0 + 6) * s, (y0 + 3) * s, 1 * s, YELLOW_DARK)
    c.round_rect(x0 * s, (y0 + 1.5) * s, x1 * s, y1 * s, 1 * s, YELLOW_DARK)
    c.round_rect((x0 + 0.8) * s, (y0 + 2.3) * s, (x1 - 0.8) * s, (y1 - 0.8) * s, 0.6 * s,
                 vertical_gradient((y0 + 2) * s, y1 * s, (255, 226, 130, 255), YELLOW))
    if open_:
        c.polygon([((x0 + 2.5) * s, (y0 + 5) * s), ((x1 + 0.5) * s, (y0 + 5) * s), ((x1 - 1.5) * s, y1 * s), (x0 * s, y1 * s)],
                  (255, 236, 160, 255))


def icon_tile(c, s, x0, y0, size):
    """A small framed picture: what the program extracts."""
    c.round_rect(x0 * s, y0 * s, (x0 + size) * s, (y0 + size) * s, 1.2 * s, BLUE_DARK)
    c.round_rect((x0 + 0.9) * s, (y0 + 0.9) * s, (x0 + size - 0.9) * s, (y0 + size - 0.9) * s, 0.6 * s,
                 vertical_gradient(y0 * s, (y0 + size) * s, (120, 180, 250, 255), BLUE))
    k = size / 8.0
    c.polygon([((x0 + 1.5 * k) * s, (y0 + 6.8 * k) * s), ((x0 + 3.6 * k) * s, (y0 + 3.6 * k) * s),
               ((x0 + 5 * k) * s, (y0 + 5.4 * k) * s), ((x0 + 5.8 * k) * s, (y0 + 4.6 * k) * s),
               ((x0 + 6.8 * k) * s, (y0 + 6.8 * k) * s)], (255, 255, 255, 255))
    c.circle((x0 + 5.8 * k) * s, (y0 + 2.4 * k) * s, 0.9 * k * s, GOLD)


def arrow(c, s, xa, ya, xb, yb, colour, width=2.2, head=3.2):
    ang = math.atan2(yb - ya, xb - xa)
    bx, by = xb - math.cos(ang) * head * 0.8, yb - math.sin(ang) * head * 0.8
    c.line(xa * s, ya * s, bx * s, by * s, width * s, colour)
    px, py = -math.sin(ang), math.cos(ang)
    c.polygon([(xb * s, yb * s), ((bx + px * head) * s, (by + py * head) * s), ((bx - px * head) * s, (by - py * head) * s)], colour)


def magnifier(c, s, cx, cy, r):
    c.line((cx + r * 0.7) * s, (cy + r * 0.7) * s, (cx + r * 1.7) * s, (cy + r * 1.7) * s, 2.4 * s, (90, 60, 30, 255))
    c.circle(cx * s, cy * s, r * s, (225, 240, 255, 200))
    c.circle(cx * s, cy * s, r * s, OUTLINE, inner=(r - 1.1) * s)


def gear(c, s, cx, cy, r, colour=GREY):
    teeth = 8
    pts = []
    for i in range(teeth * 2):
        a = math.pi * i / teeth
        rr = r if i % 2 == 0 else r * 0.72
        pts.append(((cx + math.cos(a) * rr) * s, (cy + math.sin(a) * rr) * s))
    c.polygon(pts, colour)
    c.circle(cx * s, cy * s, r * 0.32 * s, (255, 255, 255, 0))
    c.circle(cx * s, cy * s, r * 0.55 * s, (235, 238, 244, 255), inner=0)
    c.circle(cx * s, cy * s, r * 0.28 * s, colour)


def check(c, s, colour=GREEN, width=2.6):
    c.line(3 * s, 8.5 * s, 6.5 * s, 12 * s, width * s, colour)
    c.line(6.5 * s, 12 * s, 13 * s, 4 * s, width * s, colour)


def cross(c, s, colour=RED, width=2.6, inset=3.5):
    c.line(inset * s, inset * s, (16 - inset) * s, (16 - inset) * s, width * s, colour)
    c.line((16 - inset) * s, inset * s, inset * s, (16 - inset) * s, width * s, colour)


def circle_badge(c, s, colour, text_draw):
    c.circle(8 * s, 8 * s, 7 * s, vertical_gradient(1 * s, 15 * s, tuple(min(255, v + 60) for v in colour[:3]) + (255,), colour))
    c.circle(8 * s, 8 * s, 7 * s, tuple(max(0, v - 60) for v in colour[:3]) + (255,), inner=6.2 * s)
    text_draw()


def question(c, s):
    def mark():
        white = (255, 255, 255, 255)
        steps = 14
        pts = []
        for i in range(steps + 1):
            a = math.pi * (1.15 - 1.45 * i / steps)
            pts.append((8 + math.cos(a) * 2.6, 6.2 - math.sin(a) * 2.6))
        for (xa, ya), (xb, yb) in zip(pts, pts[1:]):
            c.line(xa * s, ya * s, xb * s, yb * s, 1.9 * s, white)
        c.line(pts[-1][0] * s, pts[-1][1] * s, 8 * s, 10 * s, 1.9 * s, white)
        c.circle(8 * s, 12.3 * s, 1.1 * s, white)
    circle_badge(c, s, BLUE, mark)


def info(c, s):
    def mark():
        white = (255, 255, 255, 255)
        c.circle(8 * s, 4.6 * s, 1.2 * s, white)
        c.line(8 * s, 7.4 * s, 8 * s, 12 * s, 2.1 * s, white)
    circle_badge(c, s, BLUE, mark)


def globe(c, s):
    c.circle(8 * s, 8 * s, 7 * s, vertical_gradient(1 * s, 15 * s, (120, 190, 250, 255), (30, 100, 190, 255)))
    land = (70, 170, 90, 255)
    c.polygon([(4 * s, 4 * s), (8 * s, 3 * s), (8.5 * s, 6 * s), (6 * s, 8.5 * s), (3.5 * s, 7.5 * s)], land)
    c.polygon([(9 * s, 8.5 * s), (12.5 * s, 8 * s), (12 * s, 12 * s), (9.5 * s, 13 * s)], land)
    c.circle(8 * s, 8 * s, 7 * s, BLUE_DARK, inner=6.3 * s)


def envelope(c, s, x0=1, y0=3.5, x1=15, y1=13):
    c.rect(x0 * s, y0 * s, x1 * s, y1 * s, PAPER_EDGE)
    c.rect((x0 + 0.8) * s, (y0 + 0.8) * s, (x1 - 0.8) * s, (y1 - 0.8) * s, PAPER)
    c.line(x0 * s, y0 * s, (x0 + x1) / 2 * s, (y0 + y1) / 2 * s + 0.5 * s, 1.1 * s, PAPER_EDGE)
    c.line(x1 * s, y0 * s, (x0 + x1) / 2 * s, (y0 + y1) / 2 * s + 0.5 * s, 1.1 * s, PAPER_EDGE)


# --- toolbar pictures, in toolbar image order -------------------------------------------

def tb_extract_file(c, s):
    page(c, s, 1.5, 0.5, 11.5, 14.5)
    icon_tile(c, s, 6.5, 6.5, 9)


def tb_export(c, s):
    icon_tile(c, s, 0.5, 0.5, 9)
    page(c, s, 6, 5, 15, 15.5, fold=3)
    arrow(c, s, 5, 11.5, 13, 11.5, GREEN, width=2.2, head=2.8)


def tb_copy(c, s):
    page(c, s, 1, 0.5, 10, 11, fold=3)
    page(c, s, 6, 5, 15, 15.5, fold=3)
    icon_tile(c, s, 7.5, 8.5, 6)


def tb_locate(c, s):
    folder(c, s, 0.5, 2, 13, 12)
    magnifier(c, s, 9.5, 9, 3.6)


def tb_extract_folder(c, s):
    folder(c, s, 0.5, 1.5, 14.5, 12)
    icon_tile(c, s, 7, 7, 8.5)


def tb_options(c, s):
    gear(c, s, 8, 8, 7.2, (90, 104, 126, 255))


def tb_help(c, s):
    question(c, s)


def tb_about(c, s):
    info(c, s)


def tb_tools(c, s):
    # A wrench over a gear: programs the user adds.
    gear(c, s, 6, 6, 5.2, GREY)
    c.line(7 * s, 14 * s, 13 * s, 8 * s, 2.6 * s, (70, 80, 100, 255))
    c.circle(13.2 * s, 7.6 * s, 2.6 * s, (70, 80, 100, 255), inner=1.1 * s)


def tb_exit(c, s):
    c.rect(2 * s, 1 * s, 10 * s, 15 * s, (150, 100, 60, 255))
    c.rect(3 * s, 2 * s, 9 * s, 15 * s, (90, 60, 40, 255))
    c.circle(8 * s, 8.5 * s, 0.7 * s, GOLD)
    arrow(c, s, 8, 8, 15.2, 8, RED, width=2.4, head=3.0)


TOOLBAR = [tb_extract_file, tb_export, tb_copy, tb_locate, tb_extract_folder, tb_options, tb_help, tb_about,
           tb_tools, tb_exit]


# --- the shared 16 x 16 command pictures ---------------------------------------------------

def cp_open(c, s):
    folder(c, s, open_=True)


def cp_folder(c, s):
    folder(c, s)


def cp_save(c, s):
    c.round_rect(1.5 * s, 1.5 * s, 14.5 * s, 14.5 * s, 1.2 * s, BLUE_DARK)
    c.rect(4 * s, 2.5 * s, 12 * s, 7 * s, PAPER)
    c.rect(4.5 * s, 10 * s, 11.5 * s, 14.5 * s, (200, 210, 225, 255))


def cp_browse(c, s):
    folder(c, s, 0.5, 2, 15.5, 13)
    for x in (5, 8, 11):
        c.circle(x * s, 10 * s, 1.1 * s, OUTLINE)


def cp_default(c, s):
    pts = []
    for i in range(10):
        a = -math.pi / 2 + math.pi * i / 5
        r = 7 if i % 2 == 0 else 3
        pts.append(((8 + math.cos(a) * r) * s, (8.5 + math.sin(a) * r) * s))
    c.polygon(pts, (200, 140, 20, 255))
    inner = [((8 + (x / s - 8) * 0.8) * s, (8.5 + (y / s - 8.5) * 0.8) * s) for x, y in pts]
    c.polygon(inner, GOLD)


def cp_refresh(c, s):
    for i in range(20):
        a0 = math.pi * (0.15 + 1.5 * i / 20)
        a1 = math.pi * (0.15 + 1.5 * (i + 1) / 20)
        c.line((8 + 5 * math.cos(a0)) * s, (8 + 5 * math.sin(a0)) * s, (8 + 5 * math.cos(a1)) * s,
               (8 + 5 * math.sin(a1)) * s, 2.2 * s, GREEN)
    arrow(c, s, 12.5, 6.5, 13.3, 3.2, GREEN, width=2, head=2.6)


def cp_new(c, s):
    page(c, s)
    c.circle(11.5 * s, 11.5 * s, 3.8 * s, GOLD)
    c.line(11.5 * s, 9 * s, 11.5 * s, 14 * s, 1.4 * s, (170, 110, 10, 255))
    c.line(9 * s, 11.5 * s, 14 * s, 11.5 * s, 1.4 * s, (170, 110, 10, 255))


def cp_delete(c, s):
    c.rect(3.5 * s, 4 * s, 12.5 * s, 15 * s, GREY)
    c.rect(4.5 * s, 5 * s, 11.5 * s, 14 * s, (220, 224, 230, 255))
    for x in (6.3, 8, 9.7):
        c.line(x * s, 6.5 * s, x * s, 12.5 * s, 0.9 * s, GREY)
    c.rect(2 * s, 2.5 * s, 14 * s, 4 * s, GREY)
    c.rect(6 * s, 1 * s, 10 * s, 2.5 * s, GREY)
    cross(c, s, RED, 1.8, 8.5)


def cp_add(c, s):
    c.line(8 * s, 2.5 * s, 8 * s, 13.5 * s, 3 * s, GREEN)
    c.line(2.5 * s, 8 * s, 13.5 * s, 8 * s, 3 * s, GREEN)


def cp_remove(c, s):
    c.line(2.5 * s, 8 * s, 13.5 * s, 8 * s, 3 * s, RED)


def cp_up(c, s):
    arrow(c, s, 8, 14, 8, 2, BLUE, width=3, head=5)


def cp_down(c, s):
    arrow(c, s, 8, 2, 8, 14, BLUE, width=3, head=5)


def cp_ok(c, s):
    check(c, s)


def cp_cancel(c, s):
    cross(c, s)


def cp_mail(c, s):
    envelope(c, s)


def cp_language(c, s):
    c.line(2.5 * s, 1.5 * s, 2.5 * s, 15 * s, 1.4 * s, OUTLINE)
    c.rect(3 * s, 2 * s, 14.5 * s, 10 * s, BLUE)
    c.rect(3 * s, 5 * s, 14.5 * s, 7 * s, PAPER)
    c.rect(7.5 * s, 2 * s, 9.5 * s, 10 * s, PAPER)


def cp_skin(c, s):
    c.circle(8 * s, 8 * s, 7 * s, (230, 200, 150, 255))
    c.circle(8 * s, 8 * s, 7 * s, (160, 120, 70, 255), inner=6.2 * s)
    for (x, y), col in zip(((5, 5), (9, 4), (12, 7.5), (5, 10)), (RED, GREEN, BLUE, GOLD)):
        c.circle(x * s, y * s, 1.6 * s, col)
    c.circle(10 * s, 11 * s, 1.7 * s, (255, 255, 255, 0))


def cp_update(c, s):
    globe(c, s)
    arrow(c, s, 12.5, 8, 12.5, 15.5, GREEN, width=2.2, head=2.6)


def cp_web(c, s):
    globe(c, s)


def cp_distinct(c, s):
    # Copies stacked behind one icon: each icon shown once.
    for k, alpha in ((0, 90), (2.2, 160)):
        c.round_rect((0.5 + k) * s, (0.5 + k) * s, (9.5 + k) * s, (9.5 + k) * s, 1.2 * s, (120, 128, 140, alpha))
    icon_tile(c, s, 5, 5, 10.5)


SHARED = [
    tb_extract_file,   # 0 extract from a file
    cp_open,           # 1 open folder
    cp_save,           # 2 save
    cp_browse,         # 3 browse
    cp_default,        # 4 set as default
    cp_refresh,        # 5 refresh
    tb_help,           # 6 help
    tb_about,          # 7 information
    tb_tools,          # 8 generic external tool
    cp_web,            # 9 web page
    cp_ok,             # 10 OK
    cp_cancel,         # 11 Cancel
    cp_add,            # 12 add
    cp_remove,         # 13 remove
    cp_up,             # 14 move up
    cp_down,           # 15 move down
    cp_mail,           # 16 mail
    tb_copy,           # 17 copy
    tb_export,         # 18 export
    tb_locate,         # 19 locate
    tb_options,        # 20 options
    cp_language,       # 21 language
    cp_skin,           # 22 skin
    cp_update,         # 23 check for update
    cp_new,            # 24 new
    cp_delete,         # 25 delete
    cp_folder,         # 26 folder
    tb_exit,           # 27 exit
    cp_distinct,       # 28 distinct icons only
]


# --- window commands and the help menu -----------------------------------------------------

def win_frame(c, s, x0, y0, x1, y1):
    c.rect(x0 * s, y0 * s, x1 * s, y1 * s, OUTLINE)
    c.rect((x0 + 1) * s, (y0 + 2.2) * s, (x1 - 1) * s, (y1 - 1) * s, PAPER)


def wc_restore(c, s):
    win_frame(c, s, 5, 2, 14, 10)
    win_frame(c, s, 2, 6, 11, 14)


def wc_minimise(c, s):
    c.rect(3 * s, 11 * s, 11 * s, 13.2 * s, OUTLINE)


def wc_maximise(c, s):
    win_frame(c, s, 2, 2, 14, 14)


def wc_close(c, s):
    cross(c, s, OUTLINE, 2.0, 4)


WINDOW_COMMANDS = [wc_restore, wc_minimise, wc_maximise, wc_close]


def hc_tell_friend(c, s):
    envelope(c, s, 0.5, 5, 12, 14)
    c.circle(12 * s, 4.5 * s, 3.2 * s, (230, 170, 120, 255))
    c.circle(12 * s, 4.5 * s, 3.2 * s, (150, 90, 50, 255), inner=2.5 * s)


HELP_COMMANDS = [cp_web, hc_tell_friend, cp_mail]
