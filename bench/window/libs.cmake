# The window benchmark plays the client against the in-process stand-in game server, in a real
# window: it starts its own X server when there is no display.
target_link_libraries(bench_window PRIVATE velmora_standin)
target_compile_definitions(bench_window PRIVATE VELMORA_RES_DIR="${VELMORA_RES_DIR}")
target_sources(bench_window PRIVATE "${CMAKE_SOURCE_DIR}/tests/support/Xvfb.cpp")
target_include_directories(bench_window PRIVATE "${CMAKE_SOURCE_DIR}/tests")
# It taps where the player would: the widgets' drawn boxes, as the tests find them.
target_link_libraries(bench_window PRIVATE velmora_testsupport)
