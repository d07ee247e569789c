# Numeric modules: vectors, matrices, curve fitting, least squares, and the bit field.
set(_dir ${CMAKE_CURRENT_LIST_DIR})
zyl_library(zyl_vector SOURCES ${_dir}/ZYL_vector.cpp DEPS zyl_zylbase)
zyl_library(zyl_matrix SOURCES ${_dir}/ZYL_matrix.cpp DEPS zyl_vector)
zyl_library(zyl_math2 SOURCES ${_dir}/ZYL_math2_CurveFit.cpp ${_dir}/ZYL_math2_Svd.cpp
            ${_dir}/ZYL_math2_Sphere.cpp DEPS zyl_matrix zyl_vector zyl_zylbase)
zyl_library(zyl_dstruct SOURCES ${_dir}/ZYL_dstruct.cpp DEPS zyl_platform_core)

zyl_test(numeric_tests
  SOURCES ${_dir}/tests/VectorTest.cpp ${_dir}/tests/MatrixTest.cpp
          ${_dir}/tests/CurveFitTest.cpp ${_dir}/tests/SvdTest.cpp
          ${_dir}/tests/SphereTest.cpp ${_dir}/tests/BitFldTest.cpp
          ${_dir}/tests/NumericFormTest.cpp
  DEPS zyl_math2 zyl_dstruct)
unset(_dir)
