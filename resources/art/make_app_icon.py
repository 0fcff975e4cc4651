"""Draws the program icon: a blue tile holding a stack of icon frames under a magnifier."""
import sys
from canvas import Canvas, vertical_gradient, write_ico


def draw(size):
    s = size / 32.0
    c = Canvas(size, size)
    c.round_rect(1 * s, 1 * s, 31 * s, 31 * s, 5 * s, vertical_gradient(1 * s, 31 * s, (58, 132, 214, 255), (22, 68, 150, 255)))
    # Two icon frames, the back one tinted, the front one white with a small picture.
    c.round_rect(5 * s, 5 * s, 19 * s, 19 * s, 2 * s, (170, 205, 245, 255))
    c.round_rect(8 * s, 8 * s, 22 * s, 22 * s, 2 * s, (255, 255, 255, 255))
    c.polygon([(9.5 * s, 20.5 * s), (13.5 * s, 14 * s), (16 * s, 17.5 * s), (18 * s, 15.5 * s), (20.5 * s, 20.5 * s)], (46, 160, 90, 255))
    c.circle(17.5 * s, 11.5 * s, 1.6 * s, (245, 190, 40, 255))
    # The magnifier.
    c.line(21.5 * s, 21.5 * s, 28 * s, 28 * s, 3.2 * s, (250, 210, 80, 255))
    c.circle(18 * s, 18 * s, 6 * s, (255, 255, 255, 255), inner=4.4 * s)
    return c


if __name__ == "__main__":
    write_ico(sys.argv[1], [draw(n) for n in (16, 24, 32, 48)])
