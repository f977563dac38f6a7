# Shared build helpers.

# One precompiled header of Qt, built once and reused by every target that
# shares the common compile flags.
add_library(tessa_pch OBJECT ${CMAKE_SOURCE_DIR}/cmake/pch_dummy.cpp)
target_link_libraries(tessa_pch PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Network QCoro6::Core QCoro6::Network)
target_precompile_headers(tessa_pch PUBLIC ${CMAKE_SOURCE_DIR}/cmake/pch_qt.h)

function(tessa_use_pch target)
  target_precompile_headers(${target} REUSE_FROM tessa_pch)
endfunction()

# tessa_add_test(NAME SOURCES a.cpp b.cpp LIBS x y)
# A QtTest executable run by CTest on the offscreen platform.
function(tessa_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test tessa_test_support ${T_LIBS})
  tessa_use_pch(${name})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_LOGGING_RULES=qt.qpa.*=false;TESSA_BUILD_DIR=${CMAKE_BINARY_DIR};TESSA_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
    TIMEOUT 300)
endfunction()
