# A small import, voice listing and normalizing by tapaccordo-cli against tapaccordo-cli-full:
# cli_start_bench [--runs N] [PIECE]
tapaccordo_bench(cli_start_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/CliStartBench.cpp)
add_dependencies(cli_start_bench tapaccordo-cli)
