# Every header under src/ must compile on its own: one generated translation unit
# per header includes only that header. A header that leans on what its includer
# happened to include first fails the build here rather than in some later file.
#
# The platform layer's public headers (those outside a detail/ folder) must also
# keep SDL and Box2D to themselves: their unit fails when either library's
# headers were pulled in, directly or through another header.
file(GLOB_RECURSE SP_CHECKED_HEADERS CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/src
     ${CMAKE_SOURCE_DIR}/src/*.h)

set(SP_HEADER_CHECK_DIR ${CMAKE_BINARY_DIR}/header_check)
set(SP_HEADER_CHECK_SOURCES)
foreach(header ${SP_CHECKED_HEADERS})
  set(content "#include \"${header}\"\n")
  if(header MATCHES "^engine/" AND NOT header MATCHES "/detail/")
    string(APPEND content
      "#if defined(SDL_stdinc_h_) || defined(B2_API_H)\n"
      "#error \"${header} is public: it must include neither SDL nor Box2D (move the backend part to a detail/ header)\"\n"
      "#endif\n")
  endif()
  set(unit ${SP_HEADER_CHECK_DIR}/${header}.cpp)
  # CONFIGURE rewrites a unit only when its text changes, so reconfiguring rebuilds nothing.
  file(CONFIGURE OUTPUT ${unit} CONTENT "${content}")
  list(APPEND SP_HEADER_CHECK_SOURCES ${unit})
endforeach()

add_library(sp_header_check OBJECT ${SP_HEADER_CHECK_SOURCES})
target_link_libraries(sp_header_check PRIVATE spengine)
target_compile_options(sp_header_check PRIVATE ${SP_WARNINGS})
