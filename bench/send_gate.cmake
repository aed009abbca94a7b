# How long the engine's send waits at an RtMidi output while a timer thread sends through it:
# send_gate_bench [--sends N]
tapaccordo_bench(send_gate_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/SendGateBench.cpp
  DEPS tapaccordo_devices Threads::Threads)
