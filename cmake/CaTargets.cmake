# One precompiled header for every target: the Qt headers nearly every file includes.
# Targets reuse it, so it is compiled once per build tree.
add_library(ca_pch OBJECT ${PROJECT_SOURCE_DIR}/cmake/ca_pch.cpp)
target_link_libraries(ca_pch PUBLIC Qt6::Core)
target_compile_options(ca_pch PRIVATE -Wall -Wextra)
target_precompile_headers(ca_pch PRIVATE
  <QtCore/QString> <QtCore/QList> <QtCore/QVariant> <QtCore/QHash> <QtCore/QStringList>
  <memory> <vector> <functional>)

function(ca_use_pch name)
  target_precompile_headers(${name} REUSE_FROM ca_pch)
endfunction()

# moc's step depends on the files it scanned last time, not on the file list, so a file
# that a glob brings in would not be scanned. When the list changes (the globs re-run
# cmake), its output stamp is removed so that it runs again.
function(ca_refresh_moc name)
  set(_list ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${name}_files.txt)
  set(_old "")
  if(EXISTS ${_list})
    file(READ ${_list} _old)
  endif()
  if(NOT _old STREQUAL "${ARGN}")
    file(WRITE ${_list} "${ARGN}")
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/timestamp)
    file(GLOB _caches ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${name}_autogen.dir/ParseCache*.txt)
    if(_caches)
      file(REMOVE ${_caches})
    endif()
  endif()
endfunction()

# One library per subsystem directory. Sources are the *.cpp/*.h files of the
# directory itself (not of sub-directories, which are targets of their own); the globs
# are checked at every build, so new files (and moc of new headers) need no manual step.
# Includes are written from Source/ ("BusiModel/foundation/unObject.h").
function(ca_add_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB _srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  ca_refresh_moc(${name} ${_srcs})
  if(CA_SHARED_LIBS)
    add_library(${name} SHARED ${_srcs})
    # No <name>_EXPORTS define: nothing reads it, and it would make the commands differ from
    # a static build's.
    set_target_properties(${name} PROPERTIES DEFINE_SYMBOL "")
  else()
    add_library(${name} STATIC ${_srcs})
  endif()
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/Source)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  target_compile_options(${name} PRIVATE -Wall -Wextra)
  ca_use_pch(${name})
endfunction()

# One GoogleTest executable per subsystem: every *.cpp of tests/<dir>.
function(ca_add_test name)
  # PROPERTIES: further CTest properties of every test of the program.
  cmake_parse_arguments(ARG "" "" "DEPS;PROPERTIES" ${ARGN})
  file(GLOB _srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  ca_refresh_moc(${name} ${_srcs})
  add_executable(${name} ${_srcs})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} ca_testsupport GTest::gtest GTest::gmock)
  target_compile_options(${name} PRIVATE -Wall -Wextra)
  ca_use_pch(${name})
  include(GoogleTest)
  # The sanitizer options and leak suppressions are built into the test main.
  # Labelled with the program's name, so that one suite can be run alone (ctest -L).
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS ${name} ${ARG_PROPERTIES}
    DISCOVERY_TIMEOUT 60)
endfunction()
