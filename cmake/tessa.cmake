# Shared build helpers.

# Qt's test module defines the target's build and source folders for
# QFINDTESTDATA, which no test uses; as absolute paths they would make every
# test compile differ between build folders and clones, so ccache would miss.
get_target_property(tessa_test_definitions Qt6::Test INTERFACE_COMPILE_DEFINITIONS)
list(FILTER tessa_test_definitions EXCLUDE REGEX "^QT_TESTCASE_(BUILD|SOURCE)DIR=")
set_target_properties(Qt6::Test PROPERTIES INTERFACE_COMPILE_DEFINITIONS "${tessa_test_definitions}")

# A shared library linked with this feature is loaded even where no symbol of
# it is used directly (its static registrations must run).
set(CMAKE_LINK_LIBRARY_USING_TESSA_ALWAYS_LOADED "LINKER:--push-state,--no-as-needed" "<LINK_ITEM>" "LINKER:--pop-state")
set(CMAKE_LINK_LIBRARY_USING_TESSA_ALWAYS_LOADED_SUPPORTED TRUE)

# At -O1 in optimised builds: the widget layers (the UI kit, the screens,
# the module and the runner: every target on the Widgets header) and the
# stand-in back end. They arrange widgets, wait on events or answer tests,
# and -O2 buys them nothing a user would see while it costs about a sixth
# of the clean build. The client's layers below the widgets (core,
# requests, documents, spreadsheets) stay at -O2.
# (At -O1 g++ 12 takes a QList of colours built from a brace list for
# maybe-uninitialised; it is not.)
function(tessa_quick_code target)
  target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo,Release>:-O1 -Wno-maybe-uninitialized>)
endfunction()

# Build settings as a generated header of string literals, one header per
# file that reads them: a value may hold any character ("#" cannot pass as a
# definition), the file keeps its place in a unity batch (one with
# definitions of its own compiles alone), and a changed value rewrites only
# its header, so only that batch recompiles.
#   tessa_settings_header(name.h SETTING...)   writes ${TESSA_SETTINGS_DIR}/name.h
set(TESSA_SETTINGS_DIR ${CMAKE_BINARY_DIR}/generated)
function(tessa_settings_header name)
  set(content "#pragma once\n// Generated from the build settings of the same names (see README.md).\n")
  foreach(setting ${ARGN})
    string(REPLACE "\\" "\\\\" escaped "${${setting}}")
    string(REPLACE "\"" "\\\"" escaped "${escaped}")
    string(REPLACE "\n" "\\n" escaped "${escaped}")
    string(APPEND content "#define ${setting} \"${escaped}\"\n")
  endforeach()
  set(path ${TESSA_SETTINGS_DIR}/${name})
  set(old "")
  if(EXISTS ${path})
    file(READ ${path} old)
  endif()
  if(NOT old STREQUAL content)
    file(WRITE ${path} "${content}")
  endif()
endfunction()

# One precompiled header of Qt, built once and reused by every target that
# shares the common compile flags.
add_library(tessa_pch OBJECT ${CMAKE_SOURCE_DIR}/cmake/pch_dummy.cpp)
set_target_properties(tessa_pch PROPERTIES AUTOMOC OFF)
target_link_libraries(tessa_pch PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Network QCoro6::Core QCoro6::Network)
target_precompile_headers(tessa_pch PUBLIC ${CMAKE_SOURCE_DIR}/cmake/pch_qt.h)
tessa_quick_code(tessa_pch)

# AUTOMOC's own unit (mocs_compilation.cpp) is empty where every moc is
# included by its .cpp; loading a precompiled header into it would cost about
# a second for nothing, in every target.
function(tessa_skip_pch_for_moc_unit target)
  get_target_property(binary_dir ${target} BINARY_DIR)
  set_source_files_properties(${binary_dir}/${target}_autogen/mocs_compilation.cpp
    TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

function(tessa_use_pch target)
  target_precompile_headers(${target} REUSE_FROM tessa_pch)
  tessa_quick_code(${target})
  tessa_skip_pch_for_moc_unit(${target})
endfunction()

# The same header at -Os for the widget layers built small (g++ refuses a
# header built without size optimisation in a unit built with it).
add_library(tessa_pch_small OBJECT ${CMAKE_SOURCE_DIR}/cmake/pch_dummy.cpp)
set_target_properties(tessa_pch_small PROPERTIES AUTOMOC OFF)
target_link_libraries(tessa_pch_small PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Network QCoro6::Core QCoro6::Network)
target_precompile_headers(tessa_pch_small PUBLIC ${CMAKE_SOURCE_DIR}/cmake/pch_qt.h)

# The widget layers whose code stays resident page by page (the UI kit and
# the screens): -Os, about half the code of -O1 and -Og. Their inline member
# functions are not exported: each library and test program has its own copy
# anyway, and every exported name is a symbol table entry and a string that
# loading touches (function-local statics keep their one copy: g++ leaves
# them visible). Each function is a section of its own, so the linker can
# put the ones a dashboard runs together (see app/CMakeLists.txt).
function(tessa_small_code target)
  target_compile_options(${target} PRIVATE
    $<$<CONFIG:RelWithDebInfo,Release>:-Os -Wno-maybe-uninitialized -fvisibility-inlines-hidden -ffunction-sections>)
endfunction()
tessa_small_code(tessa_pch_small)

function(tessa_use_small_pch target)
  target_precompile_headers(${target} REUSE_FROM tessa_pch_small)
  tessa_small_code(${target})
  tessa_skip_pch_for_moc_unit(${target})
endfunction()

# The client's base layer: the same Qt headers without Widgets.
add_library(tessa_pch_base OBJECT ${CMAKE_SOURCE_DIR}/cmake/pch_dummy.cpp)
set_target_properties(tessa_pch_base PROPERTIES AUTOMOC OFF)
target_link_libraries(tessa_pch_base PUBLIC Qt6::Core Qt6::Gui Qt6::Network QCoro6::Core QCoro6::Network)
target_precompile_headers(tessa_pch_base PUBLIC ${CMAKE_SOURCE_DIR}/cmake/pch_base.h)

# As in the widget layers (tessa_small_code): inline member functions not
# exported, each function a section of its own.
function(tessa_base_code target)
  target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo,Release>:-fvisibility-inlines-hidden -ffunction-sections>)
endfunction()
tessa_base_code(tessa_pch_base)

function(tessa_use_base_pch target)
  target_precompile_headers(${target} REUSE_FROM tessa_pch_base)
  tessa_base_code(${target})
  tessa_skip_pch_for_moc_unit(${target})
endfunction()

# The stand-in back end's own precompiled header, without Widgets.
add_library(tessa_pch_backend OBJECT ${CMAKE_SOURCE_DIR}/cmake/pch_dummy.cpp)
set_target_properties(tessa_pch_backend PROPERTIES AUTOMOC OFF)
target_link_libraries(tessa_pch_backend PUBLIC Qt6::Core Qt6::Gui Qt6::Network Qt6::Sql)
target_precompile_headers(tessa_pch_backend PUBLIC ${CMAKE_SOURCE_DIR}/cmake/pch_backend.h)
tessa_quick_code(tessa_pch_backend)

function(tessa_use_backend_pch target)
  target_precompile_headers(${target} REUSE_FROM tessa_pch_backend)
  tessa_quick_code(${target})
  tessa_skip_pch_for_moc_unit(${target})
endfunction()

# The test programs' own precompiled header: the Qt headers above plus the
# test library and the widgets tests drive, built with the test code's
# flags, and with only the macros every test program defines: g++ refuses
# a header built with a macro the unit does not define.
add_library(tessa_pch_test OBJECT ${CMAKE_SOURCE_DIR}/cmake/pch_dummy.cpp)
set_target_properties(tessa_pch_test PROPERTIES AUTOMOC OFF)
target_link_libraries(tessa_pch_test PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Network Qt6::Test QCoro6::Core QCoro6::Network)
target_precompile_headers(tessa_pch_test PUBLIC ${CMAKE_SOURCE_DIR}/cmake/pch_test.h)
# A build without the tests (scripts/run.sh's) has no use for it.
if(DEFINED BUILD_TESTING AND NOT BUILD_TESTING)
  set_target_properties(tessa_pch_test PROPERTIES EXCLUDE_FROM_ALL ON)
endif()

function(tessa_use_test_pch target)
  target_precompile_headers(${target} REUSE_FROM tessa_pch_test)
  tessa_skip_pch_for_moc_unit(${target})
endfunction()

# Test code at -Og in optimised builds: it mostly drives and waits on the
# application's code, which keeps its own level, so the suite runs no slower
# while the test programs build cheaper (-O1 saved about 100 of 1,280
# processor-seconds; -Og a fifth of what was left, 230 to 181). The test
# support (scripted servers, the in-process stand-in, virtual time) runs
# under every test and is built once: it takes -O1 (at -Og the suite cost
# 15 processor-seconds more).
#   tessa_test_code(target [level])
function(tessa_test_code target)
  set(level -Og)
  if(ARGC GREATER 1)
    set(level ${ARGV1})
  endif()
  target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo,Release>:${level}>)
endfunction()
tessa_test_code(tessa_pch_test)

# tessa_add_test_area(SOURCES a.cpp b.cpp LIBS x y [DEFINITIONS d...] [INCLUDES dir...])
# The test program of one area (tests/<area>/, program test_<area>) with
# every test class of its sources, and the area's own definitions and
# include folders (on the whole program). Each class is its own CTest entry,
# <area>.<Class>, run in its own process on the offscreen platform. Classes
# are found by their registration line (tests/support/test_main.h). An area
# named in tessa_share_test_program is compiled into that shared program
# instead (made by tessa_add_shared_test_programs); its entries stay
# <area>.<Class>.
function(tessa_add_test_area)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;DEFINITIONS;INCLUDES" ${ARGN})
  set(includes "")
  foreach(folder ${T_INCLUDES})
    get_filename_component(path ${folder} ABSOLUTE)
    list(APPEND includes ${path})
  endforeach()
  get_filename_component(area ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  get_property(shared GLOBAL PROPERTY TESSA_TEST_SHARED_${area})
  if(shared)
    set(program test_${shared})
    foreach(source ${T_SOURCES})
      get_filename_component(path ${source} ABSOLUTE)
      set_property(GLOBAL APPEND PROPERTY TESSA_TEST_SOURCES_${shared} ${path})
    endforeach()
    set_property(GLOBAL APPEND PROPERTY TESSA_TEST_LIBS_${shared} ${T_LIBS})
    set_property(GLOBAL APPEND PROPERTY TESSA_TEST_DEFINITIONS_${shared} ${T_DEFINITIONS})
    set_property(GLOBAL APPEND PROPERTY TESSA_TEST_INCLUDES_${shared} ${includes})
  else()
    set(program test_${area})
    add_executable(${program} ${T_SOURCES})
    tessa_test_program(${program} ${TESSA_TEST_UNITY_BATCH_SIZE} ${T_LIBS})
    target_compile_definitions(${program} PRIVATE ${T_DEFINITIONS})
    target_include_directories(${program} PRIVATE ${includes})
  endif()
  set(classes "")
  foreach(source ${T_SOURCES})
    if(source MATCHES "\\.cpp$")
      get_filename_component(path ${source} ABSOLUTE)
      # A new class in a test file is seen on the next build.
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${path})
      file(STRINGS ${path} lines REGEX "^TESSA_TEST_(MAIN|GUILESS_MAIN|CLASS)\\(")
      foreach(line ${lines})
        string(REGEX REPLACE "^TESSA_TEST_[A-Z_]+\\(([A-Za-z0-9_]+).*" "\\1" class "${line}")
        list(APPEND classes ${class})
      endforeach()
    endif()
  endforeach()
  # The sanitized Debug build runs the screen tours about three times slower.
  # Qt's own watchdog (five minutes a test function unless told) stops one
  # stuck function well before the test's own bound, so the log shows where
  # every thread stood (it prints their stacks) rather than a bare timeout.
  if(TESSA_SANITIZE)
    set(timeout 900)
    set(function_timeout 600)
  else()
    set(timeout 300)
    set(function_timeout 180)
  endif()
  foreach(class ${classes})
    add_test(NAME ${area}.${class} COMMAND ${program} ${class})
    set_tests_properties(${area}.${class} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_LOGGING_RULES=qt.qpa.*=false;TESSA_BUILD_DIR=${CMAKE_BINARY_DIR};TESSA_SOURCE_DIR=${CMAKE_SOURCE_DIR};QTEST_FUNCTION_TIMEOUT=${function_timeout}000"
      TIMEOUT ${timeout})
  endforeach()
endfunction()

# What every test program takes: the shared main and support, the test
# precompiled header, the test code's level and unity batches.
#   tessa_test_program(program batch-size libs...)
function(tessa_test_program program batch)
  target_link_libraries(${program} PRIVATE tessa_test_main tessa_test_support Qt6::Test ${ARGN})
  tessa_use_test_pch(${program})
  tessa_test_code(${program})
  tessa_unity(${program} ${batch})
endfunction()

# tessa_share_test_program(name AREAS area...)
# Small areas compiled into one program, test_<name>, as one unity batch:
# each test unit loads the precompiled header and instantiates what every
# test uses (QtTest's comparisons, the harness's headers) once, about a
# second and a half a unit, and each program is linked once. The areas'
# files then share a batch, so their file-local names must differ (the
# suite's layers.UnityNames says where they do not). Call before the areas
# are added; an area that sets other properties on its program keeps its
# own.
function(tessa_share_test_program name)
  cmake_parse_arguments(S "" "" "AREAS" ${ARGN})
  foreach(area ${S_AREAS})
    set_property(GLOBAL PROPERTY TESSA_TEST_SHARED_${area} ${name})
  endforeach()
  set_property(GLOBAL APPEND PROPERTY TESSA_TEST_SHARED_PROGRAMS ${name})
endfunction()

# Makes the shared programs, once their areas are added.
function(tessa_add_shared_test_programs)
  get_property(names GLOBAL PROPERTY TESSA_TEST_SHARED_PROGRAMS)
  foreach(name ${names})
    get_property(sources GLOBAL PROPERTY TESSA_TEST_SOURCES_${name})
    if(NOT sources)
      continue()
    endif()
    get_property(libs GLOBAL PROPERTY TESSA_TEST_LIBS_${name})
    get_property(definitions GLOBAL PROPERTY TESSA_TEST_DEFINITIONS_${name})
    get_property(includes GLOBAL PROPERTY TESSA_TEST_INCLUDES_${name})
    list(REMOVE_DUPLICATES libs)
    add_executable(test_${name} ${sources})
    tessa_test_program(test_${name} 0 ${libs})
    target_compile_definitions(test_${name} PRIVATE ${definitions})
    target_include_directories(test_${name} PRIVATE ${includes})
  endforeach()
endfunction()

# Unity builds: a library's sources compile in batches, so the precompiled
# header is loaded and our own headers are parsed once per batch, not once
# per file. File-local names (anonymous namespaces, statics, local types and
# aliases) must then differ between all the files of one target, whatever
# batch each falls in today: cmake/unity_names.py (the suite's
# layers.UnityNames) names the files and the name where they do not.
# Batches of 32: each batch parses the kits' headers and instantiates the
# templates they use again, which is about a tenth of what the screens and the UI kit cost in batches of 16; a batch
# then takes up to about 1.5 GB of the compiler's memory.
option(TESSA_UNITY_BUILD "Compile the libraries' sources in batches" ON)
set(TESSA_UNITY_BATCH_SIZE 32 CACHE STRING "Sources per batch of a unity build")
set(TESSA_TEST_UNITY_BATCH_SIZE 16 CACHE STRING "Sources per batch of a test program's unity build")
function(tessa_unity target)
  set(batch ${TESSA_UNITY_BATCH_SIZE})
  if(ARGC GREATER 1)
    set(batch ${ARGV1})
  endif()
  if(TESSA_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch})
    # g++ takes a .cpp included into a batch for a header, and warns that a
    # coroutine's frame holds a type local to it (a lambda, a local struct):
    # harmless here, since each file is still compiled exactly once.
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  endif()
endfunction()

# Every target's moc reads only its own file (cmake/moc-own-file.sh).
# Called once, after every folder is added.
function(tessa_moc_own_files)
  get_target_property(moc Qt6::moc IMPORTED_LOCATION)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/moc-own-file.sh
    ${CMAKE_BINARY_DIR}/moc-own-file.sh @ONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  tessa_all_targets(targets)
  foreach(target IN LISTS targets)
    get_target_property(automoc ${target} AUTOMOC)
    if(automoc)
      set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE ${CMAKE_BINARY_DIR}/moc-own-file.sh)
    endif()
  endforeach()
endfunction()

# Every target the project defines, in every folder.
function(tessa_all_targets out)
  set(all)
  set(folders ${CMAKE_SOURCE_DIR})
  while(folders)
    list(POP_FRONT folders folder)
    get_directory_property(targets DIRECTORY ${folder} BUILDSYSTEM_TARGETS)
    list(APPEND all ${targets})
    get_directory_property(subfolders DIRECTORY ${folder} SUBDIRECTORIES)
    list(APPEND folders ${subfolders})
  endwhile()
  set(${out} ${all} PARENT_SCOPE)
endfunction()

# The targets a target links, all the way down (our own, not Qt's): the
# names found in its link properties, generator expressions and all.
function(tessa_link_closure target out)
  set(seen)
  set(todo ${target})
  while(todo)
    list(POP_FRONT todo current)
    foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
      get_target_property(links ${current} ${property})
      if(NOT links)
        continue()
      endif()
      string(REGEX MATCHALL "[A-Za-z0-9_.+-]+(::[A-Za-z0-9_.+-]+)*" names "${links}")
      foreach(name IN LISTS names)
        if(TARGET ${name} AND NOT name IN_LIST seen)
          get_target_property(imported ${name} IMPORTED)
          if(NOT imported)
            list(APPEND seen ${name})
            list(APPEND todo ${name})
          endif()
        endif()
      endforeach()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# A client library exports only what the programs and libraries linking it
# name (cmake/exports_map.py says what else stays): the map is written from
# their objects before the library links, so a new test's names are exported
# as it builds. Called once, after every folder is added.
function(tessa_exports_as_used library)
  tessa_link_closure(${library} below)
  set(users)
  tessa_all_targets(targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(EXECUTABLE|SHARED_LIBRARY|MODULE_LIBRARY)$" AND NOT target STREQUAL library)
      tessa_link_closure(${target} links)
      if(library IN_LIST links)
        list(APPEND users ${target})
        # what it links statically names the library's symbols too
        foreach(part IN LISTS links)
          get_target_property(part_type ${part} TYPE)
          if(part_type MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY)$" AND NOT part IN_LIST below)
            list(APPEND users ${part})
          endif()
        endforeach()
      endif()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES users)
  set(objects)
  foreach(user IN LISTS users)
    list(APPEND objects "$<TARGET_OBJECTS:${user}>")
  endforeach()
  find_program(TESSA_PYTHON3 python3 REQUIRED)
  set(map ${CMAKE_BINARY_DIR}/exports/${library}.map)
  add_custom_command(OUTPUT ${map}
    COMMAND ${TESSA_PYTHON3} ${CMAKE_SOURCE_DIR}/cmake/exports_map.py --out ${map}
            --own "$<TARGET_OBJECTS:${library}>" --users ${objects}
    DEPENDS ${CMAKE_SOURCE_DIR}/cmake/exports_map.py "$<TARGET_OBJECTS:${library}>" ${objects}
    COMMENT "Names ${library} exports"
    COMMAND_EXPAND_LISTS VERBATIM)
  add_custom_target(${library}_exports DEPENDS ${map})
  target_link_options(${library} PRIVATE "LINKER:--version-script=${map}")
  set_property(TARGET ${library} APPEND PROPERTY LINK_DEPENDS ${map})
endfunction()

# What a program runs but does not link (the built program, its module, the
# stand-in), built with everything, not before the program's own files: a
# program that links a client library must not wait for that library's link
# to compile (its objects say what the library exports).
function(tessa_needs_at_run target)
  if(NOT TARGET ${target}_run_needs)
    add_custom_target(${target}_run_needs ALL)
  endif()
  add_dependencies(${target}_run_needs ${target} ${ARGN})
endfunction()
