# The listening timer's lateness on the densest corpus piece, the tempo estimate's and the
# accompaniment's cost a tap:
# practice_bench [--seconds S] [--taps N]
tapaccordo_bench(practice_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/PracticeBench.cpp
  DEPS tapaccordo_commands)
add_dependencies(practice_bench korvexal)
