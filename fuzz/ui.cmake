# Form description reader.
zyl_fuzzer(formdesc_fuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/formdesc_fuzz.cpp DEPS zyl_platform_core
           CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/formdesc)
