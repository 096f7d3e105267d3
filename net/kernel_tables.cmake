# The builds of the fast kernel for the target architecture, each source compiled with its own
# instruction set's flags, and the vector maths library they call. Every build of the project's
# library (the everyday one, the fuzz targets', the arm64 one) takes its kernel from here.
# In: VARENTIS_ROOT. Out: KERNEL_TABLE_SOURCES, VECTOR_MATHS_LIBRARIES (with the threads library
# that the decision map's pool of net/worker_pool.cpp needs).
set(KERNEL_TABLE_SOURCES)
set(VECTOR_MATHS_LIBRARIES)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
    list(APPEND KERNEL_TABLE_SOURCES ${VARENTIS_ROOT}/net/kernel_sse2.cpp
         ${VARENTIS_ROOT}/net/kernel_avx2.cpp ${VARENTIS_ROOT}/net/kernel_avx512.cpp)
    set_source_files_properties(${VARENTIS_ROOT}/net/kernel_avx2.cpp PROPERTIES COMPILE_OPTIONS -mavx2)
    set_source_files_properties(${VARENTIS_ROOT}/net/kernel_avx512.cpp PROPERTIES COMPILE_OPTIONS -mavx512f)
    # glibc's libmvec: SLEEF was not ahead at every width on any processor measured, and
    # libmvec comes with glibc (bench/bench_tanh.cpp, figures in docs/performance.md).
    set(VECTOR_MATHS_LIBRARIES mvec)
elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64)$")
    # glibc has no vector maths library on arm64; SLEEF has AdvSIMD routines.
    list(APPEND KERNEL_TABLE_SOURCES ${VARENTIS_ROOT}/net/kernel_neon.cpp)
    set(VECTOR_MATHS_LIBRARIES sleef)
endif()
list(APPEND KERNEL_TABLE_SOURCES ${VARENTIS_ROOT}/net/kernel_portable.cpp)
find_package(Threads REQUIRED)
list(APPEND VECTOR_MATHS_LIBRARIES Threads::Threads)

# Removes the kernel builds from a list of sources gathered from net/*.cpp, so that each can be
# added back with its flags from KERNEL_TABLE_SOURCES.
macro(remove_kernel_builds sources)
    list(FILTER ${sources} EXCLUDE REGEX "/net/kernel_[a-z0-9]+\\.cpp$")
endmacro()
