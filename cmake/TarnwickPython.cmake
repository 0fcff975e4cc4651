# The program's pictures (icon, toolbar and command bitmaps) are drawn by scripts in
# resources/art at build time; they need nothing but Python 3.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
