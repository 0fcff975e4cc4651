# Header-only libraries from Debian's /usr/include. The mingw compiler must see their headers
# but none of the other Linux headers there, so it gets a folder holding nothing but a link to
# the library's include folder; the native compiler finds them where they are.
function(tw_add_system_headers target folder)
  add_library(${target} INTERFACE)
  if(TW_WINDOWS)
    set(dir ${CMAKE_BINARY_DIR}/${folder}-include)
    file(MAKE_DIRECTORY ${dir})
    if(NOT EXISTS ${dir}/${folder})
      file(CREATE_LINK /usr/include/${folder} ${dir}/${folder} SYMBOLIC)
    endif()
    target_include_directories(${target} SYSTEM INTERFACE ${dir})
  endif()
endfunction()
