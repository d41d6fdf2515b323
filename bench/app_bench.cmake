# The window's benchmark: run it by hand, build/default/bench/app_window_bench.
find_package(Qt6 6.4 REQUIRED COMPONENTS Test)
add_executable(app_window_bench app_window_bench.cpp)
# Large blocks on huge pages, as in the program itself.
target_link_libraries(app_window_bench PRIVATE normaprofil_window normaprofil_huge_pages Qt6::Test benchmark::benchmark)
normaprofil_warnings(app_window_bench)
