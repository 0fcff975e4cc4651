# JSON through nlohmann-json (Debian's nlohmann-json3-dev, header-only). As with Boost, the
# mingw compiler gets a folder holding nothing but a link to the headers, so it sees no
# other Linux header.
if(NOT EXISTS /usr/include/nlohmann/json.hpp)
  message(FATAL_ERROR "nlohmann-json headers not found: install nlohmann-json3-dev")
endif()
add_library(tw_nlohmann_json INTERFACE)
if(TW_WINDOWS)
  set(TW_JSON_DIR ${CMAKE_BINARY_DIR}/nlohmann-include)
  file(MAKE_DIRECTORY ${TW_JSON_DIR})
  if(NOT EXISTS ${TW_JSON_DIR}/nlohmann)
    file(CREATE_LINK /usr/include/nlohmann ${TW_JSON_DIR}/nlohmann SYMBOLIC)
  endif()
  target_include_directories(tw_nlohmann_json SYSTEM INTERFACE ${TW_JSON_DIR})
endif()
