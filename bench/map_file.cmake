tapaccordo_bench(map_file_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/MapFileBench.cpp
  DEPS tapaccordo_voicemap benchmark::benchmark benchmark::benchmark_main)
