# The libraries of the web build, static, from the prefix tools/web-libs.sh fills (named by
# CMAKE_PREFIX_PATH). Freetype draws the colour emoji through libpng and zlib, which its static
# library does not name, so they are linked after it.
find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_image REQUIRED CONFIG)
find_package(Freetype REQUIRED)
find_package(PNG REQUIRED)
find_package(ZLIB REQUIRED)

add_library(deck_sdl INTERFACE)
target_link_libraries(deck_sdl INTERFACE SDL2_ttf::SDL2_ttf-static SDL2_image::SDL2_image-static
  SDL2::SDL2-static Freetype::Freetype PNG::PNG ZLIB::ZLIB)

# The game throws and catches C++ exceptions (content faults, the script runner's stops).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
