# Number scanning against the C library's strtod on the same million numbers.
if(ZYL_BENCH AND TARGET zyl_stringl)
  zyl_bench(bench_text SOURCES ${CMAKE_CURRENT_LIST_DIR}/text_scan_bench.cpp DEPS zyl_stringl zyl_bench_summary)
endif()
