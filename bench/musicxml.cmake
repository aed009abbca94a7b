tapaccordo_bench(musicxml_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/MusicXmlBench.cpp
  DEPS tapaccordo_musicxml tapaccordo_normalize tapaccordo_files PkgConfig::EXPAT PkgConfig::LIBZIP)
