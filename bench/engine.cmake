# The play engine's cost per key press and release: engine_bench [--iterations N]
tapaccordo_bench(engine_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/EngineBench.cpp
  DEPS tapaccordo_commands)
