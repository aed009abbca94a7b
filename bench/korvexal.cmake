tapaccordo_bench(korvexal_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ConverterBench.cpp
  DEPS tapaccordo_smf)
# Runs the executable itself as the program does, beside Debian's midicsv when installed.
add_dependencies(korvexal_bench korvexal)
