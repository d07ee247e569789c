#pragma once
// ZYL_AVX2_CLONES before a function asks g++ for an AVX2 clone of it beside the portable
// one, chosen when the program loads. clang cannot clone templates, and its builds (the
// fuzzers) use the portable code only, so there it asks for nothing.

#if defined(__clang__)
#define ZYL_AVX2_CLONES
#else
#define ZYL_AVX2_CLONES [[gnu::target_clones("avx2", "default")]]
#endif
