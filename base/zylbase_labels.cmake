# Cross-hairs and text labels belong to the base module; they need fonts and pen styles.
target_sources(zyl_zylbase PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ZYL_annotations.cpp)
target_link_libraries(zyl_zylbase PUBLIC zyl_platform_graphics)
zyl_test(annotations_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/AnnotationsTest.cpp DEPS zyl_zylbase)
