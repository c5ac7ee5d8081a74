# The battle replay runs on the headless screen harness of the tests.
target_link_libraries(bench_battle PRIVATE velmora_testsupport gtest)
