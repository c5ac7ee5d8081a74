# The start-up benchmark runs the stand-in web service itself and starts the client from its own
# program; it watches the installed resources the client reads.
target_link_libraries(bench_startup PRIVATE velmora_standin_web)
target_compile_definitions(bench_startup PRIVATE VELMORA_RES_DIR="${VELMORA_RES_DIR}")
