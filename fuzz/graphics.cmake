# Readers of the graphics layer: BMP, JPEG and PNG decoding from untrusted bytes.
foreach(reader bmp jpeg png)
  zyl_fuzzer(${reader}_fuzz
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/${reader}_fuzz.cpp
    DEPS zyl_platform_graphics
    CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/${reader})
endforeach()
