# Lowest layer: shared enumerations, root exception, progress counter, frames, markers and
# the date/time label format.
zyl_library(zyl_zylbase
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZYL_zylbase.cpp ${CMAKE_CURRENT_LIST_DIR}/ZYL_zylbase_draw.cpp
  DEPS zyl_platform_core zyl_platform_graphics)
zyl_test(zylbase_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/TDTLabelTest.cpp DEPS zyl_zylbase)
zyl_test(zylbase_draw_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/DrawFrameMarkerTest.cpp DEPS zyl_zylbase)
