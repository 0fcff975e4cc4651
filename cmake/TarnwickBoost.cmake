# Boost is used header-only (format, lexical_cast, function, bind). The mingw compiler must
# see Debian's Boost headers but none of the other Linux headers under /usr/include, so it
# gets a folder that holds nothing but a link to them.
if(NOT EXISTS /usr/include/boost/format.hpp)
  message(FATAL_ERROR "Boost headers not found: install libboost-dev")
endif()
if(TW_WINDOWS)
  set(TW_BOOST_DIR ${CMAKE_BINARY_DIR}/boost-include)
  file(MAKE_DIRECTORY ${TW_BOOST_DIR})
  if(NOT EXISTS ${TW_BOOST_DIR}/boost)
    file(CREATE_LINK /usr/include/boost ${TW_BOOST_DIR}/boost SYMBOLIC)
  endif()
  add_library(tw_boost INTERFACE)
  target_include_directories(tw_boost SYSTEM INTERFACE ${TW_BOOST_DIR})
else()
  add_library(tw_boost INTERFACE)
endif()
