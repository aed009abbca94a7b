# One frame of the music view at its densest: view_frame_bench [--frames N] [--size WxH]
if(TAPACCORDO_BUILD_WINDOW)
  tapaccordo_bench(view_frame_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/ViewFrameBench.cpp
    DEPS tapaccordo_window)
endif()
