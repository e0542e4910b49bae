# A ninja target builds each of the files given: every one is a node of the target's build
# graph (ninja -t graph: the target and everything it depends on, order-only dependencies
# included), as ninja reads it from the build folder's build.ninja.
#   cmake -DNINJA=<ninja> -DBUILD_DIR=<build folder> -DTARGET=<target> -P RunTarget.cmake -- <file>...
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/ScriptArguments.cmake)

gemora_script_arguments(files)
set(expected "")
foreach(given IN LISTS files)
  cmake_path(SET file NORMALIZE "${given}")
  list(APPEND expected "${file}")
endforeach()
if(NOT expected)
  message(FATAL_ERROR "no files given")
endif()

execute_process(COMMAND "${NINJA}" -C "${BUILD_DIR}" -t graph "${TARGET}"
  OUTPUT_VARIABLE graph ERROR_VARIABLE error RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "ninja could not give the build graph of ${TARGET}: ${error}")
endif()

# A file node is a line `"0x..." [label="path"]`, its path relative to the build folder unless
# it lies outside it; an edge's line has a shape or an arrow and is left out.
string(REGEX MATCHALL "\n\"[^\"\n]*\" \\[label=\"[^\"\n]*\"\\]" nodes "${graph}")
set(built "")
foreach(node IN LISTS nodes)
  string(REGEX REPLACE ".*label=\"([^\"]*)\"\\]$" "\\1" path "${node}")
  cmake_path(ABSOLUTE_PATH path BASE_DIRECTORY "${BUILD_DIR}" NORMALIZE)
  list(APPEND built "${path}")
endforeach()

set(faults "")
foreach(file IN LISTS expected)
  if(NOT file IN_LIST built)
    list(APPEND faults "${file}")
  endif()
endforeach()
if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "${TARGET} does not build:\n  ${text}")
endif()
list(LENGTH expected count)
message(STATUS "${TARGET} builds the ${count} files given")
