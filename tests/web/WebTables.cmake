# The comparison module of tests/web/compare-core.mjs: the table run of
# tests/web/TableRun.cpp over the player's own core library, compiled with its
# flags. Included by src/web/CMakeLists.txt; output build-web/veltragon-tables.js.
get_filename_component(VT_WEB_TESTS ${CMAKE_CURRENT_LIST_DIR} ABSOLUTE)
vt_web_module(veltragon-tables VeltragonTables
  SOURCES ${VT_WEB_TESTS}/TableRun.cpp ${VT_WEB_TESTS}/TableRunWasm.cpp
  OPTIONS
    -Os
    -sSINGLE_FILE=1
    -sENVIRONMENT=node
    -sEXPORTED_FUNCTIONS=_malloc,_free,_vtt_run,_vtt_length)
