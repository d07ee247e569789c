// Shared libraries are assembled from whole static archives; this unit only gives CMake a source.
