# Geographic database: file format, component, maintenance.
zyl_library(zyl_geodb SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ZYL_GeoDB_format.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZYL_GeoDB_open.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZYL_GeoDB_write.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZYL_GeoDB_index.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZYL_GeoDB_boxindex.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZYL_GeoDB_save.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZYL_GeoDB_rewrite.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZYL_GeoDB_read.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZYL_GeoDB_maint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZYL_GeoDB_helpers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZYL_GeoDB_classes.cpp
  DEPS zyl_zylbase zyl_filesys zyl_stringl zyl_math1 zyl_platform_rtl)

zyl_test(geodb_tests SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/tests/GeoDBFormatTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/GeoDBIndexTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/GeoDBBlobTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/GeoDBReopenTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/GeoDBCorruptTest.cpp
  DEPS zyl_geodb)

# Kills a process at random moments of its writes and makes writes fail; see the file.
zyl_test(geodb_crash_tests SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/tests/GeoDBCrashTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/GeoDBCrashModel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/GeoDBTornWriteTest.cpp
  DEPS zyl_geodb)
