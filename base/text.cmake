# Text, stream and file-name routines (corepkg) and the small helpers of the math library
# (numpkg) that format hexadecimal numbers and angles.
set(_dir ${CMAKE_CURRENT_LIST_DIR})
zyl_library(zyl_stringl
  SOURCES ${_dir}/ZYL_stringl_scan.cpp ${_dir}/ZYL_stringl_attr.cpp ${_dir}/ZYL_stringl_text.cpp)
zyl_library(zyl_streams
  SOURCES ${_dir}/ZYL_streams_tags.cpp ${_dir}/ZYL_streams_lines.cpp
  DEPS zyl_stringl zyl_platform_rtl)
zyl_library(zyl_filesys SOURCES ${_dir}/ZYL_filesys.cpp)
zyl_library(zyl_math1 SOURCES ${_dir}/ZYL_math1.cpp DEPS zyl_stringl zyl_zylbase)

zyl_test(text_tests
  SOURCES ${_dir}/tests/ScanTest.cpp ${_dir}/tests/AttributeTest.cpp
          ${_dir}/tests/TextRoutinesTest.cpp ${_dir}/tests/TagReaderTest.cpp
          ${_dir}/tests/LineStreamTest.cpp ${_dir}/tests/Math1Test.cpp
          ${_dir}/tests/FileNameTest.cpp
  DEPS zyl_streams zyl_filesys zyl_math1)
unset(_dir)
