# GoogleTest for both builds, compiled from Debian's googletest sources so that the native
# and the mingw build use the same version.
include(GoogleTest)
enable_testing()

set(TW_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest source tree")
if(NOT EXISTS ${TW_GTEST_SOURCE}/CMakeLists.txt)
  message(FATAL_ERROR "GoogleTest sources not found in ${TW_GTEST_SOURCE}: install googletest")
endif()
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
if(TW_WINDOWS)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
else()
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
endif()
add_subdirectory(${TW_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

if(TW_WINDOWS)
  set(TW_TEST_PREFIX "wine.")
  set(TW_TEST_LABEL wine)
else()
  set(TW_TEST_PREFIX "native.")
  set(TW_TEST_LABEL native)
endif()

# tw_add_gtest(<target> SOURCES <files...> [LIBS <targets...>] [GUI] [TIMEOUT <s>])
#
# Builds one GoogleTest program and registers each of its tests with CTest. Names get the
# prefix "native." or "wine." so that one CTest summary tells the two builds apart.
# Tests are listed when CTest starts (not at build time), so building never needs Wine.
# GUI tests share one lock: they start processes, own the clipboard or grab the
# single-instance mutex, and must not overlap.
function(tw_add_gtest target)
  cmake_parse_arguments(ARG "GUI" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} tw_test_main gtest)
  set(props LABELS ${TW_TEST_LABEL} TIMEOUT ${ARG_TIMEOUT})
  if(ARG_GUI)
    list(APPEND props RESOURCE_LOCK wine_desktop)
  endif()
  gtest_discover_tests(${target}
    TEST_PREFIX ${TW_TEST_PREFIX}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ${props})
endfunction()
