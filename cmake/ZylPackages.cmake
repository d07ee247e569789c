# The shared libraries that programs load (corepkg, numpkg, terrapkg) and the installed
# CMake package, so that a user can find_package(zyl) after cmake --install.

# zyl_package(<name> MEMBERS <static targets...> [LINK <other packages...>] [SOURCES <files...>])
# Builds one shared library holding every object of the member libraries, and the
# package's own sources (its entry points).
function(zyl_package name)
  cmake_parse_arguments(A "" "" "MEMBERS;LINK;SOURCES" ${ARGN})
  # Under clang the sanitizer runtime comes with the executable, so a shared library of an
  # instrumented build cannot resolve all its symbols; the fuzz build needs none of them.
  if(ZYL_FUZZ)
    return()
  endif()
  foreach(member ${A_MEMBERS})
    if(NOT TARGET ${member})
      message(STATUS "zyl: ${name} not built (missing ${member})")
      return()
    endif()
  endforeach()
  set(objects)
  foreach(member ${A_MEMBERS})
    list(APPEND objects $<TARGET_OBJECTS:${member}>)
  endforeach()
  add_library(${name} SHARED ${objects} ${A_SOURCES})
  target_compile_options(${name} PRIVATE ${ZYL_WARNINGS})
  # The packages it links come first, so that what they hold resolves there; the members'
  # own dependencies follow and supply only what no package holds.
  target_link_libraries(${name} PUBLIC ${A_LINK})
  target_link_libraries(${name} PRIVATE ${A_MEMBERS})
  target_link_options(${name} PRIVATE -Wl,--no-undefined)
  # What a program that links the package needs to compile against its headers: the
  # members' headers are included as "base/...", "geo/...", "platform/..." from one root.
  target_include_directories(${name} PUBLIC
    $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}> $<INSTALL_INTERFACE:include/zyl>)
  target_compile_features(${name} PUBLIC cxx_std_20)
  # Installed side by side, each package finds the ones it links wherever the prefix is.
  set_target_properties(${name} PROPERTIES VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR}
                        INSTALL_RPATH "$ORIGIN")
  set_property(GLOBAL APPEND PROPERTY ZYL_PACKAGES ${name})
endfunction()

include(ZylPackageList OPTIONAL)

include(GNUInstallDirs)
include(CMakePackageConfigHelpers)
get_property(zyl_libraries GLOBAL PROPERTY ZYL_LIBRARIES)
get_property(zyl_packages GLOBAL PROPERTY ZYL_PACKAGES)
if(zyl_libraries)
  install(TARGETS ${zyl_libraries} ${zyl_packages} EXPORT zylTargets
          ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
          LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
  install(EXPORT zylTargets NAMESPACE zyl:: DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/zyl)
  foreach(dir platform base mathcomp scales chart controls geo)
    install(DIRECTORY ${PROJECT_SOURCE_DIR}/${dir}/ DESTINATION include/zyl/${dir}
            FILES_MATCHING PATTERN "*.h" PATTERN "tests" EXCLUDE PATTERN "qt" EXCLUDE)
  endforeach()
  if(TARGET zyl_backend_qt)
    set(ZYL_WITH_QT ON)
    # The one Qt header a program needs: the widget that hosts a control.
    install(FILES ${PROJECT_SOURCE_DIR}/platform/backend/qt/QtEmbed.h
            DESTINATION include/zyl/platform/backend/qt)
  else()
    set(ZYL_WITH_QT OFF)
  endif()
  configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/zylConfig.cmake.in
      ${PROJECT_BINARY_DIR}/zylConfig.cmake INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/zyl)
  write_basic_package_version_file(${PROJECT_BINARY_DIR}/zylConfigVersion.cmake
      COMPATIBILITY SameMinorVersion)
  install(FILES ${PROJECT_BINARY_DIR}/zylConfig.cmake ${PROJECT_BINARY_DIR}/zylConfigVersion.cmake
          DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/zyl)
endif()
