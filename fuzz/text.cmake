# Readers of the tag-structured text files, of stream lines, of attributes and of numbers.
set(_dir ${CMAKE_CURRENT_LIST_DIR})
foreach(reader tagfile tagstream readln attribute scan)
  zyl_fuzzer(${reader}_fuzz SOURCES ${_dir}/${reader}_fuzz.cpp DEPS zyl_streams zyl_math1
             CORPUS ${_dir}/corpus/${reader})
endforeach()
unset(_dir)
