# Needs a running JACK server and the fluidsynth program: scripts/with-jackd.sh build/bench/key_to_sound
tapaccordo_bench(key_to_sound
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/KeyToSound.cpp ${PROJECT_SOURCE_DIR}/tests/play/jack/JackProbe.cpp
          ${PROJECT_SOURCE_DIR}/tests/play/jack/JackEar.cpp
  DEPS tapaccordo_commands tapaccordo_jack)
target_include_directories(key_to_sound PRIVATE ${PROJECT_SOURCE_DIR}/tests/play/jack)
