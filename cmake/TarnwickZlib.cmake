# zlib: deflate and CRC for the PNG files the icon engine writes. Debian's zlib1g-dev in the
# native build, libz-mingw-w64-dev in the Windows build, linked statically there like the
# runtimes so that the programs still run on a bare Windows.
if(TW_WINDOWS)
  set(ZLIB_USE_STATIC_LIBS ON)
endif()
find_package(ZLIB REQUIRED)
