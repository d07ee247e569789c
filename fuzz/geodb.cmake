# Geographic database: the seven files of a database from untrusted bytes.
zyl_fuzzer(geodb_fuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/geodb_fuzz.cpp DEPS zyl_geodb
           CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/geodb)
