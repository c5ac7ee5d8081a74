# The start-up benchmark runs the stand-in web service itself and starts the real program against
# it, headless and in a window (on its own X server when there is no display); it watches the
# installed resources the program reads.
target_link_libraries(bench_startup PRIVATE velmora_standin_web)
target_compile_definitions(bench_startup PRIVATE VELMORA_RES_DIR="${VELMORA_RES_DIR}")
target_sources(bench_startup PRIVATE "${CMAKE_SOURCE_DIR}/tests/support/Xvfb.cpp")
target_include_directories(bench_startup PRIVATE "${CMAKE_SOURCE_DIR}/tests")
add_dependencies(bench_startup velmora)
# A part of the floor in a window, reported apart: a bare SDL window, as the client opens its own.
add_executable(bench_bare_window "${CMAKE_CURRENT_SOURCE_DIR}/startup/bare/bare_window.cpp")
target_link_libraries(bench_bare_window PRIVATE PkgConfig::SDL2)
add_dependencies(bench_startup bench_bare_window)
# A part of the floor, reported apart: libcurl opened and set up as the client does, in a process of its own.
add_executable(bench_curl_open "${CMAKE_CURRENT_SOURCE_DIR}/startup/bare/curl_open.cpp")
target_include_directories(bench_curl_open PRIVATE ${CURL_INCLUDE_DIRS})
target_link_libraries(bench_curl_open PRIVATE ${CMAKE_DL_LIBS})
add_dependencies(bench_startup bench_curl_open)
# The floor of a start, as a process of its own: the same reads, libcurl opened, one round trip;
# the window's also opens a bare SDL window.
add_executable(bench_startup_floor "${CMAKE_CURRENT_SOURCE_DIR}/startup/bare/floor.cpp")
target_include_directories(bench_startup_floor PRIVATE ${CURL_INCLUDE_DIRS})
target_link_libraries(bench_startup_floor PRIVATE ${CMAKE_DL_LIBS})
add_executable(bench_startup_floor_window "${CMAKE_CURRENT_SOURCE_DIR}/startup/bare/floor.cpp")
target_compile_definitions(bench_startup_floor_window PRIVATE VELMORA_FLOOR_WINDOW)
target_include_directories(bench_startup_floor_window PRIVATE ${CURL_INCLUDE_DIRS})
target_link_libraries(bench_startup_floor_window PRIVATE PkgConfig::SDL2 ${CMAKE_DL_LIBS})
add_dependencies(bench_startup bench_startup_floor bench_startup_floor_window)
