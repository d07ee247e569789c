# Axis scales: a chart's full set of 32 scales, and one horizontal axis against
# QCustomPlot's axis drawing. The ratio is printed after the runs.
if(ZYL_BENCH AND TARGET zyl_scales)
  find_package(Qt6 REQUIRED COMPONENTS Widgets PrintSupport)
  find_package(QCustomPlotQt6 REQUIRED CONFIG)
  zyl_bench(bench_scales SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/scales_bench_main.cpp
    ${CMAKE_CURRENT_LIST_DIR}/scales_paint.cpp
    ${CMAKE_CURRENT_LIST_DIR}/scales_qcp.cpp
    DEPS zyl_scales QCustomPlotQt6::QCustomPlotQt6 Qt6::Widgets zyl_bench_summary)
endif()
