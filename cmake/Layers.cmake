# Builds each folder of src/ as a static library of its own, gridguard_layer_<layer>, linking
# only the layers it stands on (cmake/LayerTable.cmake), so the archives link in layer order
# (the test Layers.NoLayerNeedsASymbolFromAbove holds that no archive needs a symbol from
# above). Each layer compiles with an include root of its own, <build>/layers/<layer>/,
# holding links to its own folder and the folders below it only: an include that reaches up
# or sideways names a header that is not there. Before any layer compiles,
# cmake/CheckLayers.cmake names every such include with its file and line.
#
# Every layer's sources are compiled in an object library, gridguard_layer_<layer>_objs,
# that depends on no other layer's, so a make build compiles all layers side by side; the
# archive gridguard_layer_<layer> is made from those objects. gridguard_core is every
# layer, for the tests, the benchmarks and the fuzz targets, with src/ as their include root.
include(${CMAKE_CURRENT_LIST_DIR}/LayerTable.cmake)

# gg_add_layers([EXCLUDE files...] [EXCLUDE_REGEX regex] [OPTIONS compile options...]
#               [DEFINITIONS definitions...] [LINK libraries...] [PCH headers...])
# LINK names what every layer compiles against and the program links (JSON, threads); PCH
# the headers precompiled once and shared by every layer.
function(gg_add_layers)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "EXCLUDE_REGEX" "EXCLUDE;OPTIONS;DEFINITIONS;LINK;PCH")

  set(stamp ${CMAKE_BINARY_DIR}/layers/includes.checked)
  file(GLOB_RECURSE all_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DGG_SRC=${CMAKE_SOURCE_DIR}/src -DGG_STAMP=${stamp}
            -P ${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake
    DEPENDS ${all_files} ${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake
            ${CMAKE_SOURCE_DIR}/cmake/LayerTable.cmake
    COMMENT "Checking that no folder of src/ includes one above it"
    VERBATIM)
  add_custom_target(gridguard_include_check DEPENDS ${stamp})

  if(arg_PCH)
    # The precompiled headers are built once, by a target of their own that every layer
    # waits for, rather than by the first layer (which all others would wait for).
    set(anchor ${CMAKE_BINARY_DIR}/layers/pch.cpp)
    if(NOT EXISTS ${anchor})
      file(WRITE ${anchor} "// Compiled only to build the precompiled headers the layers share.\n")
    endif()
    add_library(gridguard_pch OBJECT ${anchor})
    target_compile_options(gridguard_pch PRIVATE ${arg_OPTIONS})
    target_compile_definitions(gridguard_pch PRIVATE ${arg_DEFINITIONS})
    target_link_libraries(gridguard_pch PRIVATE ${arg_LINK})
    target_precompile_headers(gridguard_pch PRIVATE ${arg_PCH})
  endif()

  foreach(layer ${GG_LAYERS})
    set(root ${CMAKE_BINARY_DIR}/layers/${layer})
    file(MAKE_DIRECTORY ${root})
    foreach(folder ${GG_LAYERS})
      if(folder IN_LIST GG_REACH_${layer})
        file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
      elseif(IS_SYMLINK ${root}/${folder})
        file(REMOVE ${root}/${folder})
      endif()
    endforeach()
    set(GG_LAYER_ROOT_${layer} ${root} PARENT_SCOPE)

    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${layer}/*.cpp)
    if(arg_EXCLUDE)
      list(REMOVE_ITEM sources ${arg_EXCLUDE})
    endif()
    if(arg_EXCLUDE_REGEX)
      list(FILTER sources EXCLUDE REGEX "${arg_EXCLUDE_REGEX}")
    endif()
    set(objs gridguard_layer_${layer}_objs)
    add_library(${objs} OBJECT ${sources})
    target_include_directories(${objs} PRIVATE ${root})
    target_compile_options(${objs} PRIVATE ${arg_OPTIONS})
    target_compile_definitions(${objs} PRIVATE ${arg_DEFINITIONS})
    target_link_libraries(${objs} PRIVATE ${arg_LINK})
    add_dependencies(${objs} gridguard_include_check)
    if(arg_PCH)
      target_precompile_headers(${objs} REUSE_FROM gridguard_pch)
    endif()

    add_library(gridguard_layer_${layer} STATIC $<TARGET_OBJECTS:${objs}>)
    set_target_properties(gridguard_layer_${layer} PROPERTIES LINKER_LANGUAGE CXX)
    set(below "")
    foreach(on ${GG_ON_${layer}})
      list(APPEND below gridguard_layer_${on})
    endforeach()
    target_link_libraries(gridguard_layer_${layer} PUBLIC ${below} ${arg_LINK})
  endforeach()

  add_library(gridguard_core INTERFACE)
  target_include_directories(gridguard_core INTERFACE ${CMAKE_SOURCE_DIR}/src)
  target_compile_definitions(gridguard_core INTERFACE ${arg_DEFINITIONS})
  list(GET GG_LAYERS -1 top)
  target_link_libraries(gridguard_core INTERFACE gridguard_layer_${top})
endfunction()

# Links every layer's archive into `target` whole, so that code only a loaded module calls
# (the SDL parts of the engine layer call back into it) is kept.
function(gg_link_layers_whole target)
  foreach(layer ${GG_LAYERS})
    set_property(TARGET ${target} PROPERTY LINK_LIBRARY_OVERRIDE_gridguard_layer_${layer} WHOLE_ARCHIVE)
  endforeach()
endfunction()
