# Map control: the calibration, landmark and symbol block readers, the OziExplorer importer
# and the angle parser.
set(_dir ${CMAKE_CURRENT_LIST_DIR})
foreach(reader geomapblock ozimap degrees landmarks lmsymbols)
  zyl_fuzzer(${reader}_fuzz SOURCES ${_dir}/${reader}_fuzz.cpp DEPS zyl_geomap
             CORPUS ${_dir}/corpus/${reader})
endforeach()
unset(_dir)
