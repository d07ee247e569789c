# Map calibration: the cone apex search and the conversions of every model, cmUTM against
# PROJ; the ratio is printed after the runs.
if(ZYL_BENCH AND TARGET zyl_geomap)
  find_package(PROJ REQUIRED CONFIG)
  zyl_bench(bench_geomap SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/geo_bench_main.cpp
    ${CMAKE_CURRENT_LIST_DIR}/geomap_bench.cpp
    DEPS zyl_geomap PROJ::proj zyl_bench_summary)
endif()
