# Atlas control: one map control switched between registered calibrated maps.
zyl_library(zyl_geoatlas SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ZYL_geoatlas_control.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZYL_geoatlas_maps.cpp
  DEPS zyl_geomap zyl_resources zyl_filesys zyl_platform_ui)

zyl_test(geoatlas_tests SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/tests/GeoAtlasTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/geoatlas_audit_test.cpp
  DEPS zyl_geoatlas)
