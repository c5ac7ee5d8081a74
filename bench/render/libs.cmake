# The render benchmark draws in a real window: it starts its own X server when there is no display.
target_sources(bench_render PRIVATE "${CMAKE_SOURCE_DIR}/tests/support/Xvfb.cpp")
target_include_directories(bench_render PRIVATE "${CMAKE_SOURCE_DIR}/tests")
# It writes its test picture itself.
target_link_libraries(bench_render PRIVATE PkgConfig::SDL2_IMAGE)
