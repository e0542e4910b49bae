# CMake helpers for the test programs. Included once from the top-level CMakeLists.txt; the
# folders under tests/ call them.

# gemora_add_cut_tests(<family> SOURCES ... PLUGINS ... [LIBS ...] [TEST_PREFIX prefix])
# One cut family's test program, <family>_tests: its model libraries (LIBS) linked in to be
# tested directly, its plug-ins (PLUGINS) built first and found through GEMORA_PLUGIN_DIR
# (cuttest::PluginPath) to be loaded with dlopen as the viewer loads them, the shared cut
# properties linked in, and every gtest case a CTest test (named with TEST_PREFIX).
function(gemora_add_cut_tests family)
  cmake_parse_arguments(P "" "TEST_PREFIX" "SOURCES;PLUGINS;LIBS" ${ARGN})
  set(target ${family}_tests)
  add_executable(${target} ${P_SOURCES})
  target_link_libraries(${target} PRIVATE ${P_LIBS} gemora_cut_properties gemora_test_support GTest::gtest_main)
  target_compile_definitions(${target} PRIVATE GEMORA_PLUGIN_DIR="${GEMORA_PLUGIN_DIR}")
  add_dependencies(${target} ${P_PLUGINS})
  gemora_add_gtests(${target} TEST_PREFIX "${P_TEST_PREFIX}")
endfunction()

# gemora_add_gtests(<target> [TEST_PREFIX prefix])
# Registers a GoogleTest program with CTest: every case a test of its own, named with
# TEST_PREFIX, or with GEMORA_TEST_EACH_CASE off the whole program as one test.
function(gemora_add_gtests target)
  cmake_parse_arguments(P "" "TEST_PREFIX" "" ${ARGN})
  if(GEMORA_TEST_EACH_CASE)
    gtest_discover_tests(${target} TEST_PREFIX "${P_TEST_PREFIX}" NO_PRETTY_VALUES)
  else()
    add_test(NAME ${target} COMMAND ${target})
  endif()
endfunction()

# Test programs are compiled for a quick build, not for speed: the plug-ins and libraries they
# drive keep their own flags and so compute exactly what they compute in use, and no
# optimisation level changes the tests' own arithmetic under -ffp-contract=off without
# fast-math. Line tables are enough for a failure's or a sanitizer's stack trace.
set(GEMORA_TEST_COMPILE_OPTIONS "-Og;-g1" CACHE STRING "Compile options of the test programs")

# The targets declared in dir and the folders below it.
function(gemora_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    gemora_targets_below(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# gemora_setup_test_programs(<dir>)
# Call once, after every test program is declared: gives each one under <dir> (an executable
# linking GoogleTest or Qt Test), and each library of test helpers linking GoogleTest, the
# test compile options, and each GoogleTest program a
# precompiled header made once by a stub program (tests/support/PchStub.cpp) and reused. A
# precompiled header must be used with the flags it was made with, so a program with compile
# options of its own compiles without one. The Qt programs have none: Qt Test defines each
# program's source folder as a macro, which makes a header precompiled elsewhere unusable. The
# maker is a program rather than an object library because CMake compiles a library's code
# position-independent for a shared object (-fPIC) and a program's for an executable (-fPIE),
# and GCC refuses a header made with the other. Compile options are read with get_property, so
# that a target without any reads as empty rather than as a NOTFOUND of its own name.
function(gemora_setup_test_programs dir)
  add_executable(gemora_gtest_pch ${PROJECT_SOURCE_DIR}/tests/support/PchStub.cpp)
  target_link_libraries(gemora_gtest_pch PRIVATE GTest::gtest)
  get_property(plain TARGET gemora_gtest_pch PROPERTY COMPILE_OPTIONS)
  target_compile_options(gemora_gtest_pch PRIVATE ${GEMORA_TEST_COMPILE_OPTIONS})
  target_precompile_headers(gemora_gtest_pch PRIVATE
    <gtest/gtest.h> <algorithm> <array> <cmath> <cstring> <functional> <limits> <memory> <random> <set> <string>
    <vector>)

  gemora_targets_below(${dir} targets)
  foreach(t IN LISTS targets)
    get_target_property(type ${t} TYPE)
    get_target_property(libs ${t} LINK_LIBRARIES)
    if(NOT libs OR t STREQUAL "gemora_gtest_pch")
      continue()
    endif()
    if(type STREQUAL "STATIC_LIBRARY" AND "GTest::gtest" IN_LIST libs)
      target_compile_options(${t} PRIVATE ${GEMORA_TEST_COMPILE_OPTIONS})
    elseif(NOT type STREQUAL "EXECUTABLE")
      continue()
    elseif("Qt6::Test" IN_LIST libs)
      target_compile_options(${t} PRIVATE ${GEMORA_TEST_COMPILE_OPTIONS})
    elseif("GTest::gtest_main" IN_LIST libs OR "GTest::gtest" IN_LIST libs)
      get_property(own TARGET ${t} PROPERTY COMPILE_OPTIONS)
      target_compile_options(${t} PRIVATE ${GEMORA_TEST_COMPILE_OPTIONS})
      if("${own}" STREQUAL "${plain}")
        target_precompile_headers(${t} REUSE_FROM gemora_gtest_pch)
      endif()
    endif()
  endforeach()
endfunction()
