# What each shared library holds. The host framework goes whole into corepkg, so that a
# process has one class registry, one application and one screen: a package linked
# after it takes every framework symbol from there and pulls no private copy of the
# framework's static libraries.
zyl_package(corepkg MEMBERS zyl_platform_core zyl_platform_rtl zyl_platform_graphics zyl_platform_ui
                            zyl_zylbase zyl_stringl zyl_streams zyl_filesys zyl_dstruct)
zyl_package(numpkg MEMBERS zyl_math1 zyl_math2 zyl_vector zyl_matrix zyl_strake LINK corepkg)
zyl_package(terrapkg MEMBERS zyl_geobasics zyl_geodb zyl_geomap zyl_geoatlas LINK corepkg numpkg
            SOURCES ${PROJECT_SOURCE_DIR}/geo/terrapkg_entry.cpp)
if(TARGET terrapkg)
  # The registry and the screen of corepkg keep references to the library's code, so it
  # stays mapped after dlclose.
  target_link_options(terrapkg PRIVATE -Wl,-z,nodelete)
endif()

if(TARGET terrapkg)
  # A host that opens terrapkg with dlopen; it links only the packages terrapkg needs.
  zyl_test(package_load_tests SOURCES ${PROJECT_SOURCE_DIR}/tools/packaging/TerrapkgLoadTest.cpp
           DEPS corepkg numpkg ${CMAKE_DL_LIBS})
  if(TARGET package_load_tests)
    target_compile_definitions(package_load_tests PRIVATE ZYL_TERRAPKG_FILE="$<TARGET_FILE:terrapkg>")
    add_dependencies(package_load_tests terrapkg)
  endif()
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
