# What each shared library holds.
zyl_package(corepkg MEMBERS zyl_zylbase zyl_stringl zyl_streams zyl_filesys zyl_dstruct)
zyl_package(numpkg MEMBERS zyl_math1 zyl_math2 zyl_vector zyl_matrix zyl_strake LINK corepkg)
zyl_package(terrapkg MEMBERS zyl_geobasics zyl_geodb LINK corepkg numpkg)

if(TARGET terrapkg)
  zyl_test(package_link_tests SOURCES ${PROJECT_SOURCE_DIR}/tools/packaging/PackageLinkTest.cpp
           DEPS terrapkg)
  if(ZYL_TESTS)
    # The sanitizer flags go along, so that the outside program links the instrumented
    # libraries as a program of this tree would.
    set(_flags "")
    if(ZYL_SANITIZE)
      set(_flags "${ZYL_SAN_FLAGS}")
      list(JOIN _flags " " _flags)
    endif()
    add_test(NAME package_install_test
             COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${PROJECT_BINARY_DIR}
                     -DWORK_DIR=${PROJECT_BINARY_DIR}/package-install-test
                     -DCXX=${CMAKE_CXX_COMPILER}
                     "-DCXX_FLAGS=${_flags}"
                     -DBUILD_TYPE=${CMAKE_BUILD_TYPE}
                     -P ${PROJECT_SOURCE_DIR}/tools/packaging/InstallTest.cmake)
    unset(_flags)
  endif()
endif()
