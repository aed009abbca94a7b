# Needs a running JACK server: scripts/with-jackd.sh build/bench/jack_latency [--presses N]
tapaccordo_bench(jack_latency
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/JackLatency.cpp ${PROJECT_SOURCE_DIR}/tests/play/jack/JackProbe.cpp
  DEPS tapaccordo_commands tapaccordo_jack)
target_include_directories(jack_latency PRIVATE ${PROJECT_SOURCE_DIR}/tests/play/jack)
