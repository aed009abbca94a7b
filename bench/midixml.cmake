tapaccordo_bench(midixml_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/MidiImportBench.cpp
  DEPS tapaccordo_commands)
# The import starts the converter as the program does.
add_dependencies(midixml_bench korvexal)
