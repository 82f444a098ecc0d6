# The engine module of the web benchmark page (bench/web/run-bench.mjs): the
# drag step alone over the player's core library, with the player's flags.
# Included by src/web/CMakeLists.txt; output build-web/veltragon-bench.js.
vt_web_module(veltragon-bench VeltragonBench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/BenchCore.cpp
  OPTIONS
    -Os
    -sSINGLE_FILE=1
    -sENVIRONMENT=web,node
    -sDYNAMIC_EXECUTION=0
    -sEXPORTED_FUNCTIONS=_malloc,_free,_vtb_load,_vtb_start,_vtb_move,_vtb_x,_vtb_y)
