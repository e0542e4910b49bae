# CMake helpers that declare plug-in modules: real cut plug-ins, fixtures built like them,
# and raw test modules that stand without the shell. Included once from the top-level
# CMakeLists.txt; the plug-in folders call them.

# gemora_add_plugin(<name> SOURCES ... [LIBS ...] [FIXTURE] [OUTPUT_DIR dir])
# Declares one plug-in: a module named <name>.so, no lib prefix, exporting exactly the seven
# functions, with geometry, shell and family code linked in statically. A real plug-in goes
# to the plug-in folder and joins the global list GEMORA_PLUGINS; a FIXTURE goes to the
# fixture folder (or OUTPUT_DIR) and stays off that list.
function(gemora_add_plugin name)
  cmake_parse_arguments(P "FIXTURE" "OUTPUT_DIR" "SOURCES;LIBS" ${ARGN})
  if(NOT P_OUTPUT_DIR)
    if(P_FIXTURE)
      set(P_OUTPUT_DIR ${GEMORA_FIXTURE_DIR})
    else()
      set(P_OUTPUT_DIR ${GEMORA_PLUGIN_DIR})
    endif()
  endif()
  add_library(${name} MODULE ${P_SOURCES})
  set_target_properties(${name} PROPERTIES
    PREFIX ""
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    LIBRARY_OUTPUT_DIRECTORY ${P_OUTPUT_DIR})
  target_link_libraries(${name} PRIVATE gemora_shell ${P_LIBS} Geometry1)
  target_link_options(${name} PRIVATE -Wl,-z,defs -Wl,--version-script=${GEMORA_EXPORTS_MAP})
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${GEMORA_EXPORTS_MAP})
  if(NOT P_FIXTURE)
    set_property(GLOBAL APPEND PROPERTY GEMORA_PLUGINS ${name})
  endif()
endfunction()

# gemora_write_built_plugins(<header>)
# Writes a header whose BuiltPlugins[] lists every plug-in the build makes, then the Cube
# fixture, as {name, path} rows: the plug-in files that tests and benchmarks run through.
# Call it after every plug-in is declared (from tests/ or bench/).
function(gemora_write_built_plugins header)
  get_property(plugins GLOBAL PROPERTY GEMORA_PLUGINS)
  if(TARGET Cube)
    list(APPEND plugins Cube)
  endif()
  set(entries "")
  foreach(p IN LISTS plugins)
    string(APPEND entries "    {\"${p}\", \"$<TARGET_FILE:${p}>\"},\n")
  endforeach()
  file(GENERATE OUTPUT ${header} CONTENT
"// Generated: the plug-in files this build makes, with the Cube fixture.
#pragma once
struct BuiltPlugin {
    const char* name;
    const char* path;
};
inline const BuiltPlugin BuiltPlugins[] = {
${entries}};
")
  set(GEMORA_BUILT_PLUGIN_TARGETS ${plugins} PARENT_SCOPE)
endfunction()

# gemora_add_cut_library(<name> SOURCES ... [LIBS ...])
# A cut's model code as a static library (a family's, or one deliverable's that its tests
# link): position-independent, hidden visibility, its folder on the include path, linked to
# the shell's support, the interface and the geometry library, and to LIBS.
function(gemora_add_cut_library name)
  cmake_parse_arguments(P "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${P_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${P_LIBS} gemora_shell_support Quorvex Geometry1)
  set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
endfunction()

# gemora_add_raw_plugin(<name> SOURCES ... OUTPUT_DIR dir [DEFINITIONS ...] [LIBS ...]
#                       [NO_SANITIZE])
# A test module that implements the seven exports itself, without the shell (host fixtures,
# panel probes): <name>.so with no lib prefix, hidden visibility, -z defs, in OUTPUT_DIR.
# NO_SANITIZE builds it without sanitizers even in a sanitized build, for modules whose
# faults are meant to reach the host's guard rather than a sanitizer's report.
function(gemora_add_raw_plugin name)
  cmake_parse_arguments(P "NO_SANITIZE" "OUTPUT_DIR" "SOURCES;DEFINITIONS;LIBS" ${ARGN})
  add_library(${name} MODULE ${P_SOURCES})
  set_target_properties(${name} PROPERTIES
    PREFIX ""
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    LIBRARY_OUTPUT_DIRECTORY ${P_OUTPUT_DIR})
  target_compile_definitions(${name} PRIVATE ${P_DEFINITIONS})
  target_link_libraries(${name} PRIVATE Quorvex ${P_LIBS})
  target_link_options(${name} PRIVATE -Wl,-z,defs)
  if(P_NO_SANITIZE AND GEMORA_SANITIZE)
    target_compile_options(${name} PRIVATE -fno-sanitize=all)
  endif()
endfunction()
