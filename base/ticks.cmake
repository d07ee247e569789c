# Tick spacing of axis scales belongs to the math module.
target_sources(zyl_math1 PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ZYL_math1_ticks.cpp)
zyl_test(math1_ticks_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/CalcTickSpacingTest.cpp DEPS zyl_math1)
