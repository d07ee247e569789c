# The canvas rasteriser and the image codecs against QPainter/QImage and libjpeg-turbo.
if(ZYL_BENCH)
  find_package(Qt6 REQUIRED COMPONENTS Gui)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(ZYL_BENCH_JPEG REQUIRED IMPORTED_TARGET libjpeg)
  zyl_bench(bench_graphics
    SOURCES
      ${CMAKE_CURRENT_LIST_DIR}/graphics_main.cpp
      ${CMAKE_CURRENT_LIST_DIR}/graphics_polyline.cpp
      ${CMAKE_CURRENT_LIST_DIR}/graphics_text.cpp
      ${CMAKE_CURRENT_LIST_DIR}/graphics_scale.cpp
      ${CMAKE_CURRENT_LIST_DIR}/graphics_jpeg.cpp
    DEPS zyl_platform_graphics Qt6::Gui PkgConfig::ZYL_BENCH_JPEG zyl_bench_summary)
endif()
