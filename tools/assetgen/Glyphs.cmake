# The glyph packs: one command per pack, rendered with FreeType from the
# pack's character list and the string table, whose texts it must draw whole.
set(SP_GLYPH_SETS ${CMAKE_SOURCE_DIR}/data/glyphs)
set(SP_GLYPH_LATIN_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
    CACHE FILEPATH "The face of the glyph packs' Latin, Greek and Cyrillic")
set(SP_GLYPH_CJK_FONT /usr/share/fonts/truetype/wqy/wqy-microhei.ttc
    CACHE FILEPATH "The face of the glyph packs' Chinese, Japanese and Korean")
set(SP_GLYPH_TABLE ${CMAKE_SOURCE_DIR}/data/localization_data.txt)
# The credits' name lines are the same in every language, so every pack draws them.
set(SP_GLYPH_CREDITS ${CMAKE_SOURCE_DIR}/data/credits.txt)

target_sources(assetgen PRIVATE ${CMAKE_SOURCE_DIR}/src/assets/GlyphFormat.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/core/Utf8.cpp)

set(SP_GLYPH_OUTPUTS)
foreach(pack fontPackA fontPackB fontPackC)
  set(outputs ${SP_RES_DIR}/${pack}.png ${SP_RES_DIR}/${pack}.glyphs)
  add_custom_command(OUTPUT ${outputs}
    COMMAND $<TARGET_FILE:assetgen> glyphs ${pack} --glyph-sets ${SP_GLYPH_SETS} --table ${SP_GLYPH_TABLE}
      --latin-font ${SP_GLYPH_LATIN_FONT} --cjk-font ${SP_GLYPH_CJK_FONT} --resources ${SP_RES_DIR}
      --every-pack ${SP_GLYPH_CREDITS}
    DEPENDS assetgen ${SP_GLYPH_SETS}/${pack}.txt ${SP_GLYPH_TABLE} ${SP_GLYPH_CREDITS} ${SP_GLYPH_LATIN_FONT} ${SP_GLYPH_CJK_FONT}
    COMMENT "Rendering glyph pack ${pack}"
    VERBATIM)
  list(APPEND SP_GLYPH_OUTPUTS ${outputs})
endforeach()

add_custom_target(sp_glyphs DEPENDS ${SP_GLYPH_OUTPUTS})
add_dependencies(sp_resources sp_glyphs)
