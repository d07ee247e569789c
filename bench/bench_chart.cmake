# The chart: a full paint of one million line-to items against QCustomPlot and against
# QPainter::drawPolyline, a pan step, and appending ten million items (time and bytes per
# item). The ratios are printed after the runs.
if(ZYL_BENCH AND TARGET zyl_rchart)
  find_package(Qt6 REQUIRED COMPONENTS Widgets PrintSupport)
  find_package(QCustomPlotQt6 REQUIRED CONFIG)
  zyl_bench(bench_chart SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/scales_bench_main.cpp
    ${CMAKE_CURRENT_LIST_DIR}/chart_zyl.cpp
    ${CMAKE_CURRENT_LIST_DIR}/chart_peers.cpp
    DEPS zyl_rchart QCustomPlotQt6::QCustomPlotQt6 Qt6::Widgets zyl_bench_summary)
endif()
