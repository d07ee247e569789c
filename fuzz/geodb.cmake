# Geographic database: the seven files of a database from untrusted bytes.
zyl_fuzzer(geodb_fuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/geodb_fuzz.cpp DEPS zyl_geodb
           CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/geodb)
if(ZYL_FUZZ)
  # The reader lives in the library: give libFuzzer its coverage and check it with the
  # sanitizers, not only the driver.
  target_compile_options(zyl_geodb PRIVATE -fsanitize=fuzzer-no-link,address,undefined)
endif()
