# Geodesy against GeographicLib and PROJ; the ratio is printed after the runs.
if(ZYL_BENCH AND TARGET zyl_geobasics)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(GEOGRAPHICLIB REQUIRED IMPORTED_TARGET geographiclib)
  find_package(PROJ REQUIRED CONFIG)
  zyl_bench(bench_geo SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/geo_bench_main.cpp
    ${CMAKE_CURRENT_LIST_DIR}/geo_utm.cpp
    ${CMAKE_CURRENT_LIST_DIR}/geo_accuracy.cpp
    DEPS zyl_geobasics PkgConfig::GEOGRAPHICLIB PROJ::proj zyl_bench_summary)
endif()
