# The built-in synthesizer's own cost per audio block and key-to-first-sample time, offline:
# synth_bench [--blocks N]
tapaccordo_bench(synth_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/SynthBench.cpp
  DEPS tapaccordo_synth)
