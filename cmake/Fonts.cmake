# Embeds the free faces that stand in for "Tahoma_Regular", "Tahoma_Bold" and "tt0861m"; nothing is
# downloaded. The regular and bold faces are Liberation Sans (Debian package fonts-liberation2, close to
# the widths the screens were laid out for); the tile digits are DejaVu Sans Bold (fonts-dejavu-core).
# The regular and bold names share that family and differ by weight only.
set(KAVELTO_LIBERATION_DIR "/usr/share/fonts/truetype/liberation2" CACHE PATH "Folder of the Liberation Sans faces")
set(KAVELTO_DEJAVU_DIR "/usr/share/fonts/truetype/dejavu" CACHE PATH "Folder of the DejaVu faces")
set(KAVELTO_FONT_FILES
    "${KAVELTO_LIBERATION_DIR}/LiberationSans-Regular.ttf|tahoma_regular.ttf|fonts-liberation2"
    "${KAVELTO_LIBERATION_DIR}/LiberationSans-Bold.ttf|tahoma_bold.ttf|fonts-liberation2"
    "${KAVELTO_DEJAVU_DIR}/DejaVuSans-Bold.ttf|tt0861m.ttf|fonts-dejavu-core")
set(_font_resources)
foreach(entry IN LISTS KAVELTO_FONT_FILES)
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 src)
    list(GET parts 1 dst)
    list(GET parts 2 package)
    if(NOT EXISTS "${src}")
        message(FATAL_ERROR "Font ${src} is missing: install the Debian package ${package}")
    endif()
    configure_file("${src}" "${CMAKE_CURRENT_BINARY_DIR}/fonts/${dst}" COPYONLY)
    list(APPEND _font_resources "${CMAKE_CURRENT_BINARY_DIR}/fonts/${dst}")
endforeach()
qt_add_resources(kavelto_ui kavelto_fonts
    PREFIX "/fonts"
    BASE "${CMAKE_CURRENT_BINARY_DIR}/fonts"
    FILES ${_font_resources})
