# JSON through nlohmann-json (Debian's nlohmann-json3-dev, header-only).
if(NOT EXISTS /usr/include/nlohmann/json.hpp)
  message(FATAL_ERROR "nlohmann-json headers not found: install nlohmann-json3-dev")
endif()
tw_add_system_headers(tw_nlohmann_json nlohmann)
