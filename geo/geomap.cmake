# Map control: calibration record, models and conversion, calibration files and map images,
# exchange formats (GDAL, OziExplorer), angle text input, the view, its painting,
# landmarks and mouse interaction.
zyl_library(zyl_geomap SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ZYL_geomap_calib.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZYL_geomap_models.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZYL_geomap_convert.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZYL_geomap_files.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZYL_geomap_mapfiles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZYL_geomap_export.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZYL_geomap_ozi.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZYL_geomap_dms.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZYL_geomap_view.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZYL_geomap_paint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZYL_geomap_print.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZYL_geomap_graticule.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZYL_geomap_mouse.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZYL_geomap_landmarks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZYL_geomap_symbols.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZYL_geomap_lmfiles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZYL_geomap_symrepo.cpp
  DEPS zyl_geobasics zyl_geodb zyl_strake zyl_math2 zyl_matrix zyl_vector zyl_math1 zyl_streams zyl_stringl
       zyl_filesys zyl_zylbase zyl_platform_ui zyl_platform_graphics zyl_platform_rtl)

zyl_test(geomap_tests SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/tests/GeoMapCalibTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/GeoMapModelTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/GeoMapFileTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/GeoMapExchangeTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/GeoMapViewTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/GeoMapPaintTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/GeoMapExportTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/GeoMapImageTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/GeoMapMouseTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/GeoMapMouseBoxTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/GeoMapLandmarkTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/GeoMapLandmarkFileTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/geomap_view_audit_test.cpp
  DEPS zyl_geomap)

# Accuracy on the reference maps; the point files come from tools/refmaps/make_refmaps.py.
zyl_test(geomap_accuracy_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/GeoMapAccuracyTest.cpp
         DEPS zyl_geomap)
if(TARGET geomap_accuracy_tests)
  target_compile_definitions(geomap_accuracy_tests PRIVATE
    ZYL_REFMAPS_DIR="${PROJECT_SOURCE_DIR}/tools/refmaps/data")
endif()
