# Wavelet transform against PyWavelets (through /usr/bin/python3) and GSL; least squares
# against GSL's SVD solver.
if(ZYL_BENCH AND TARGET zyl_wavelet AND TARGET zyl_math2)
  find_package(GSL REQUIRED)
  zyl_bench(bench_wavelet SOURCES ${CMAKE_CURRENT_LIST_DIR}/wavelet_bench.cpp
            DEPS zyl_wavelet GSL::gsl zyl_bench_summary)
  zyl_bench(bench_lsq SOURCES ${CMAKE_CURRENT_LIST_DIR}/lsq_bench.cpp DEPS zyl_math2 GSL::gsl zyl_bench_summary)
endif()
