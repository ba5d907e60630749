# The folders of src/ as layers, lowest first, and the layers each one stands on directly.
# A layer may include and call only itself and what it stands on, directly or through
# those below; folders on the same step (board, audio, services, rules; screens, editor,
# prototypes) stand on the same layers and not on each other. Read by the build
# (cmake/Layers.cmake) and by the include check it runs (cmake/CheckLayers.cmake).
set(GG_LAYERS platform frame board audio services rules units skills play aids screens editor
    prototypes runner)
set(GG_ON_platform "")
set(GG_ON_frame platform)
set(GG_ON_board frame)
set(GG_ON_audio frame)
set(GG_ON_services frame)
set(GG_ON_rules frame)
set(GG_ON_units board audio services rules)
set(GG_ON_skills units)
set(GG_ON_play skills)
set(GG_ON_aids play)
set(GG_ON_screens aids)
set(GG_ON_editor aids)
set(GG_ON_prototypes aids)
set(GG_ON_runner screens editor prototypes)

# GG_REACH_<layer>: the layer itself and every layer below it, the folders it may include.
foreach(layer ${GG_LAYERS})
  set(GG_REACH_${layer} ${layer})
  foreach(below ${GG_ON_${layer}})
    list(APPEND GG_REACH_${layer} ${GG_REACH_${below}})
  endforeach()
endforeach()
foreach(layer ${GG_LAYERS})
  # In layer order, lowest first.
  set(reach ${GG_REACH_${layer}})
  set(GG_REACH_${layer} "")
  foreach(folder ${GG_LAYERS})
    if(folder IN_LIST reach)
      list(APPEND GG_REACH_${layer} ${folder})
    endif()
  endforeach()
endforeach()
