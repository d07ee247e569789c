# Number texts of the numeric label against snprintf / std::to_chars doing the same job;
# goal: within twice the peer's wall time.
if(ZYL_BENCH AND TARGET zyl_controls)
  zyl_bench(bench_controls SOURCES ${CMAKE_CURRENT_LIST_DIR}/controls_numlab.cpp DEPS zyl_controls zyl_bench_summary)
endif()
