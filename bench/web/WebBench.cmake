# The engine module of the web benchmark page (bench/web/run-bench.mjs): the
# drag step alone over the player's core library, with the player's flags.
# Included by src/web/CMakeLists.txt; output build-web/veltragon-bench.js.
add_executable(veltragon-bench ${CMAKE_CURRENT_LIST_DIR}/BenchCore.cpp)
target_link_libraries(veltragon-bench PRIVATE veltragon_web_core)
set_target_properties(veltragon-bench PROPERTIES SUFFIX ".js")
target_link_options(veltragon-bench PRIVATE
  -Os -fexceptions
  -sMODULARIZE=1 -sEXPORT_NAME=VeltragonBench
  -sSINGLE_FILE=1
  -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web,node
  -sFILESYSTEM=0
  -sDYNAMIC_EXECUTION=0
  -sEXPORTED_FUNCTIONS=_malloc,_free,_vtb_load,_vtb_start,_vtb_move,_vtb_x,_vtb_y)
