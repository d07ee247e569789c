# Geographic database against SQLite's R*Tree; the ratio is printed after the runs.
if(ZYL_BENCH AND TARGET zyl_geodb)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
  zyl_bench(bench_geodb SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/geo_bench_main.cpp
    ${CMAKE_CURRENT_LIST_DIR}/geodb_bench.cpp
    DEPS zyl_geodb PkgConfig::SQLITE3 zyl_bench_summary)
endif()
