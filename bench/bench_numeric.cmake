# Wavelet transform against PyWavelets (through /usr/bin/python3) and GSL, and its ceiling;
# least squares against GSL's SVD solver.
if(ZYL_BENCH AND TARGET zyl_wavelet AND TARGET zyl_math2)
  find_package(GSL REQUIRED)
  add_library(zyl_bench_wavelet_peer STATIC ${CMAKE_CURRENT_LIST_DIR}/wavelet_peer.cpp)
  target_compile_options(zyl_bench_wavelet_peer PRIVATE ${ZYL_WARNINGS})
  target_link_libraries(zyl_bench_wavelet_peer PUBLIC zyl_bench_summary)
  zyl_bench(bench_wavelet SOURCES ${CMAKE_CURRENT_LIST_DIR}/wavelet_bench.cpp
            DEPS zyl_wavelet GSL::gsl zyl_bench_wavelet_peer)
  # The least time of any x87 implementation against PyWavelets' (which goals are in reach).
  zyl_bench(bench_wavelet_ceiling SOURCES ${CMAKE_CURRENT_LIST_DIR}/wavelet_ceiling.cpp
            DEPS zyl_wavelet zyl_bench_wavelet_peer)
  zyl_bench(bench_lsq SOURCES ${CMAKE_CURRENT_LIST_DIR}/lsq_bench.cpp DEPS zyl_math2 GSL::gsl zyl_bench_summary)
endif()
