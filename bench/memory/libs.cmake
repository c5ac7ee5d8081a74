# The client plays against the in-process stand-in game server; the sample scenario is read from
# the repository.
target_link_libraries(bench_memory PRIVATE velmora_standin)
target_compile_definitions(bench_memory PRIVATE VELMORA_RES_DIR="${VELMORA_RES_DIR}")
