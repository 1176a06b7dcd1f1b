# Fonts come from Debian's font packages and are copied beside the generated art.
set(SP_FONT_SOURCES
  /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
  /usr/share/fonts/opentype/tlwg/Loma.otf
  /usr/share/fonts/opentype/tlwg/Loma-Bold.otf)
set(SP_FONT_OUTPUTS)
foreach(font ${SP_FONT_SOURCES})
  get_filename_component(font_name ${font} NAME)
  set(out ${SP_RES_DIR}/fonts/${font_name})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${SP_RES_DIR}/fonts
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${font} ${out}
    DEPENDS ${font}
    COMMENT "Copying font ${font_name}")
  list(APPEND SP_FONT_OUTPUTS ${out})
endforeach()

# Everything the game reads from the resource directory hangs off this target;
# the asset generator adds its outputs to it.
add_custom_target(sp_resources ALL DEPENDS ${SP_FONT_OUTPUTS})

# The string table is authored in data/ and read from the resource directory.
set(SP_STRING_TABLE_SOURCE ${CMAKE_SOURCE_DIR}/data/localization_data.txt)
set(SP_STRING_TABLE_OUTPUT ${SP_RES_DIR}/localization_data.txt)
add_custom_command(OUTPUT ${SP_STRING_TABLE_OUTPUT}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${SP_STRING_TABLE_SOURCE} ${SP_STRING_TABLE_OUTPUT}
  DEPENDS ${SP_STRING_TABLE_SOURCE}
  COMMENT "Copying the string table")
add_custom_target(sp_string_table DEPENDS ${SP_STRING_TABLE_OUTPUT})
add_dependencies(sp_resources sp_string_table)

# Shipped level files are authored in data/levels/ and read from the top of the
# resource directory, under their plain names; only the .lvl files go.
file(GLOB SP_LEVEL_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/levels/*.lvl)
set(SP_LEVEL_OUTPUTS)
foreach(level ${SP_LEVEL_SOURCES})
  get_filename_component(level_name ${level} NAME)
  set(out ${SP_RES_DIR}/${level_name})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${level} ${out}
    DEPENDS ${level}
    COMMENT "Copying level ${level_name}")
  list(APPEND SP_LEVEL_OUTPUTS ${out})
endforeach()
add_custom_target(sp_levels DEPENDS ${SP_LEVEL_OUTPUTS})
add_dependencies(sp_resources sp_levels)
