# The numeric input field's text reader and its check after a paste.
if(TARGET zyl_controls)
  zyl_fuzzer(numio_fuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/numio_fuzz.cpp DEPS zyl_controls
             CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/numio)
endif()
