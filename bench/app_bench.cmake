# The window's benchmark: run it by hand, build/default/bench/app_window_bench.
find_package(Qt6 6.4 REQUIRED COMPONENTS Test)
add_executable(app_window_bench app_window_bench.cpp)
# Large blocks on huge pages, as in the program itself.
target_link_libraries(app_window_bench PRIVATE normaprofil_app normaprofil_allocator Qt6::Test benchmark::benchmark)
normaprofil_warnings(app_window_bench)

# The preview window on a long listing: build/default/bench/preview_bench.
add_executable(preview_bench preview_bench.cpp)
target_link_libraries(preview_bench PRIVATE normaprofil_app Qt6::Test benchmark::benchmark)
normaprofil_warnings(preview_bench)

# "Nervures…": a key typed on a 20-rib panel until its pictures are
# repainted, and until its warnings are: build/default/bench/rib_dialog_bench.
add_executable(rib_dialog_bench rib_dialog_bench.cpp)
target_link_libraries(rib_dialog_bench PRIVATE normaprofil_app Qt6::Test benchmark::benchmark)
normaprofil_warnings(rib_dialog_bench)
