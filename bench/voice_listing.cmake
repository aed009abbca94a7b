# The voice listing over pieces of growing size: voice_listing_bench
tapaccordo_bench(voice_listing_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/VoiceListingBench.cpp
  DEPS tapaccordo_voices benchmark::benchmark benchmark::benchmark_main)
