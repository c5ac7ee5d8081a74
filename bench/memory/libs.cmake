# The client plays against the in-process stand-in game server, headless and in a real window (on
# its own X server when there is no display); the sample scenario is read from the repository.
target_link_libraries(bench_memory PRIVATE velmora_standin)
target_compile_definitions(bench_memory PRIVATE VELMORA_RES_DIR="${VELMORA_RES_DIR}")
# It taps where the player would: the widgets' drawn boxes, as the tests find them.
target_link_libraries(bench_memory PRIVATE velmora_testsupport)
