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
  if(P_TEST_PREFIX)
    gtest_discover_tests(${target} TEST_PREFIX "${P_TEST_PREFIX}" NO_PRETTY_VALUES)
  else()
    gtest_discover_tests(${target} NO_PRETTY_VALUES)
  endif()
endfunction()
