# Ellipsoids, UTM/TM/UPS grids and the country table: pure functions and constant tables.
zyl_library(zyl_geobasics SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ZYL_geobasics_ellipsoids.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZYL_geobasics_tm.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZYL_geobasics_utm.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZYL_geobasics_ups.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZYL_geobasics_countries.cpp)

zyl_test(geobasics_tests SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/tests/GeoBasicsZoneTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/GeoBasicsProjectionTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/GeoBasicsCountryTest.cpp
  DEPS zyl_geobasics)
