# Libraries from Debian's packages (tools/setup installs them).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(CURL REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(GTest REQUIRED)

pkg_check_modules(LUA51 REQUIRED IMPORTED_TARGET lua5.1)
pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)
pkg_check_modules(TINYXML2 REQUIRED IMPORTED_TARGET tinyxml2)
pkg_check_modules(EXPAT REQUIRED IMPORTED_TARGET expat)
pkg_check_modules(LIBPNG REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(LIBJPEG REQUIRED IMPORTED_TARGET libjpeg)

# tolua++ ships no pkg-config file.
find_path(TOLUAPP_INCLUDE_DIR tolua++.h PATH_SUFFIXES lua5.1 REQUIRED)
find_library(TOLUAPP_LIBRARY NAMES tolua++5.1 REQUIRED)
add_library(toluapp INTERFACE)
target_include_directories(toluapp INTERFACE ${TOLUAPP_INCLUDE_DIR})
target_link_libraries(toluapp INTERFACE ${TOLUAPP_LIBRARY} PkgConfig::LUA51)

pkg_check_modules(OPENCORE_AMRNB REQUIRED IMPORTED_TARGET opencore-amrnb)
