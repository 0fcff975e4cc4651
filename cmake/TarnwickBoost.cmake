# Boost is used header-only (format, lexical_cast, function, bind).
if(NOT EXISTS /usr/include/boost/format.hpp)
  message(FATAL_ERROR "Boost headers not found: install libboost-dev")
endif()
tw_add_system_headers(tw_boost boost)
