# The include check of the build (cmake/CheckLayers.cmake) run over the small tree beside
# this file: it must fail, naming each include that reaches above or beside its layer (file,
# line, the header, what the layer may include) and each file or folder outside the layers,
# and name nothing in the file whose includes are all allowed.
#   cmake -DGG_ROOT=<the source folder> -P CheckLayersTest.cmake
cmake_minimum_required(VERSION 3.20)
execute_process(
  COMMAND ${CMAKE_COMMAND} -DGG_SRC=${CMAKE_CURRENT_LIST_DIR}/src -P ${GG_ROOT}/cmake/CheckLayers.cmake
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(out "${out}${err}")
set(faults "")
if(result EQUAL 0)
  string(APPEND faults "the check passed a tree with upward includes\n")
endif()
foreach(expected
    "src/units/Up.h:3: error: includes \"skills/Strike.h\", but units/ may include only platform/, frame/, board/, audio/, services/, rules/, units/"
    "src/board/Side.h:2: error: includes \"audio/Sound.h\", but board/ may include only platform/, frame/, board/"
    "src/frame/Back.h:2: error: includes \"../aids/Hint.h\" through \"..\""
    "src/stray/: error: a folder that is no layer"
    "src/Loose.h: error: a file outside every layer"
    "5 fault(s) in the layers of src/")
  string(FIND "${out}" "${expected}" at)
  if(at EQUAL -1)
    string(APPEND faults "missing: ${expected}\n")
  endif()
endforeach()
if(out MATCHES "Fine\\.h")
  string(APPEND faults "named units/Fine.h, whose includes are all allowed\n")
endif()
if(faults)
  message(FATAL_ERROR "${faults}The check said:\n${out}")
endif()
