# Map calibration: the cone apex search and the conversions of every model, cmUTM against
# PROJ; map painting against QPainter, landmark painting and appending against their time
# budgets. Ratios and goal lines are printed after the runs.
if(ZYL_BENCH AND TARGET zyl_geomap)
  find_package(PROJ REQUIRED CONFIG)
  find_package(Qt6 REQUIRED COMPONENTS Gui)
  zyl_bench(bench_geomap SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/geomap_bench.cpp
    DEPS zyl_geomap PROJ::proj Qt6::Gui zyl_bench_summary)
endif()
