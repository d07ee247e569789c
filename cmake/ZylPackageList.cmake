# What each shared library holds.
zyl_package(corepkg MEMBERS zyl_zylbase zyl_stringl zyl_streams zyl_filesys zyl_dstruct)
zyl_package(numpkg MEMBERS zyl_math1 zyl_math2 zyl_vector zyl_matrix zyl_strake LINK corepkg)
zyl_package(terrapkg MEMBERS zyl_geobasics zyl_geodb LINK corepkg numpkg)

if(TARGET terrapkg)
  zyl_test(package_link_tests SOURCES ${PROJECT_SOURCE_DIR}/tools/packaging/PackageLinkTest.cpp
           DEPS terrapkg)
endif()
