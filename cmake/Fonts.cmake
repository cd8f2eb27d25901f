# Embeds the free faces that stand in for "Tahoma_Regular", "Tahoma_Bold" and "tt0861m".
# They come from Debian's fonts-dejavu-core package; nothing is downloaded.
set(KAVELTO_FONT_DIR "/usr/share/fonts/truetype/dejavu" CACHE PATH "Folder holding the DejaVu TrueType faces")
set(KAVELTO_FONT_FILES
    "${KAVELTO_FONT_DIR}/DejaVuSans.ttf|tahoma_regular.ttf"
    "${KAVELTO_FONT_DIR}/DejaVuSans-Bold.ttf|tahoma_bold.ttf"
    "${KAVELTO_FONT_DIR}/DejaVuSansCondensed-Bold.ttf|tt0861m.ttf")
set(_font_resources)
foreach(entry IN LISTS KAVELTO_FONT_FILES)
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 src)
    list(GET parts 1 dst)
    if(NOT EXISTS "${src}")
        message(FATAL_ERROR "Font ${src} is missing: install the Debian package fonts-dejavu-core")
    endif()
    configure_file("${src}" "${CMAKE_CURRENT_BINARY_DIR}/fonts/${dst}" COPYONLY)
    list(APPEND _font_resources "${CMAKE_CURRENT_BINARY_DIR}/fonts/${dst}")
endforeach()
qt_add_resources(kavelto_core kavelto_fonts
    PREFIX "/fonts"
    BASE "${CMAKE_CURRENT_BINARY_DIR}/fonts"
    FILES ${_font_resources})
