# Every library the program and its tests use; all come from Debian packages.
find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets Xml Sql PrintSupport Concurrent Network OpenGL OpenGLWidgets Svg Test)
find_package(EXPAT REQUIRED)
find_package(LibArchive REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(ZLIB REQUIRED)
find_package(JPEG REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(XLSXWRITER REQUIRED IMPORTED_TARGET xlsxwriter)
pkg_check_modules(PCRE2 REQUIRED IMPORTED_TARGET libpcre2-8)
pkg_check_modules(MDB REQUIRED IMPORTED_TARGET libmdb libmdbsql)
pkg_check_modules(CRYPTOPP REQUIRED IMPORTED_TARGET libcrypto++)
# EMF pictures are turned into SVG by libemf2svg, after libuemf's record checks (neither
# has a pkg-config file).
find_path(EMF2SVG_INCLUDE_DIR emf2svg.h REQUIRED)
find_library(EMF2SVG_LIBRARY emf2svg REQUIRED)
find_path(UEMF_INCLUDE_DIR uemf_safe.h REQUIRED)
find_library(UEMF_LIBRARY uemf REQUIRED)
add_library(emf2svg::emf2svg UNKNOWN IMPORTED)
set_target_properties(emf2svg::emf2svg PROPERTIES
  IMPORTED_LOCATION ${EMF2SVG_LIBRARY}
  INTERFACE_INCLUDE_DIRECTORIES "${EMF2SVG_INCLUDE_DIR};${UEMF_INCLUDE_DIR}"
  INTERFACE_LINK_LIBRARIES ${UEMF_LIBRARY})
find_path(FBCLIENT_INCLUDE_DIR ibase.h PATH_SUFFIXES firebird REQUIRED)
find_library(FBCLIENT_LIBRARY fbclient REQUIRED)
add_library(Firebird::fbclient UNKNOWN IMPORTED)
set_target_properties(Firebird::fbclient PROPERTIES
  IMPORTED_LOCATION ${FBCLIENT_LIBRARY}
  INTERFACE_INCLUDE_DIRECTORIES ${FBCLIENT_INCLUDE_DIR})
if(CA_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(CA_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
