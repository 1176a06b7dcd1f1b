# The game's sound files: one per row of data/sounds/sounds.tsv, made by
# tools/sounds/make_sound.sh with sox and lame into the resource directory.
# Each row is copied to its own file at configure time (rewritten only when it
# changes), so editing one row remakes only that sound.
find_program(SP_SOX sox REQUIRED)
find_program(SP_LAME lame REQUIRED)

set(SP_SOUND_TABLE ${CMAKE_SOURCE_DIR}/data/sounds/sounds.tsv)
set(SP_SOUND_ROWS ${CMAKE_BINARY_DIR}/sounds)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${SP_SOUND_TABLE})
file(GLOB SP_SOUND_SCRIPTS CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/tools/sounds/*.sh
  ${CMAKE_SOURCE_DIR}/tools/sounds/*.awk
  ${CMAKE_SOURCE_DIR}/tools/sounds/recipes/*.sh)

file(STRINGS ${SP_SOUND_TABLE} sp_sound_rows REGEX "^[^# \t]")
set(SP_SOUND_OUTPUTS)
foreach(row IN LISTS sp_sound_rows)
  string(REGEX MATCH "^[^ \t]+" sound "${row}")
  set(row_file ${SP_SOUND_ROWS}/${sound}.row)
  file(CONFIGURE OUTPUT ${row_file} CONTENT "${row}\n" @ONLY)
  add_custom_command(OUTPUT ${SP_RES_DIR}/${sound}
    COMMAND bash ${CMAKE_SOURCE_DIR}/tools/sounds/make_sound.sh ${row_file} ${sound} ${SP_RES_DIR}
    DEPENDS ${row_file} ${SP_SOUND_SCRIPTS}
    COMMENT "Making sound ${sound}"
    VERBATIM)
  list(APPEND SP_SOUND_OUTPUTS ${SP_RES_DIR}/${sound})
endforeach()

add_custom_target(sp_sounds DEPENDS ${SP_SOUND_OUTPUTS})
add_dependencies(sp_resources sp_sounds)
