# The comparison module of tests/web/compare-core.mjs: the table run of
# tests/web/TableRun.cpp over the player's own core library, compiled with its
# flags. Included by src/web/CMakeLists.txt; output build-web/veltragon-tables.js.
get_filename_component(VT_WEB_TESTS ${CMAKE_CURRENT_LIST_DIR} ABSOLUTE)
add_executable(veltragon-tables ${VT_WEB_TESTS}/TableRun.cpp ${VT_WEB_TESTS}/TableRunWasm.cpp)
target_link_libraries(veltragon-tables PRIVATE veltragon_web_core)
set_target_properties(veltragon-tables PROPERTIES SUFFIX ".js")
target_link_options(veltragon-tables PRIVATE
  -Os -fexceptions
  -sMODULARIZE=1 -sEXPORT_NAME=VeltragonTables
  -sSINGLE_FILE=1
  -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=node
  -sFILESYSTEM=0
  -sEXPORTED_FUNCTIONS=_malloc,_free,_vtt_run,_vtt_length)
