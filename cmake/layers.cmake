# The layers of the program, as cmake/layers.txt gives them, and their sources: included by the
# main build, the fuzz build and the arm64 build, which each keep their own flags.
# Out: VARENTIS_ROOT, VARENTIS_LAYERS (bottom to top), VARENTIS_LAYER_<layer>_USES (the layers it
# links) and VARENTIS_LAYER_<layer>_SDL (the SDL libraries it links, pkg-config names); with the
# kernel builds of net/kernel_tables.cmake (KERNEL_TABLE_SOURCES, VECTOR_MATHS_LIBRARIES).
get_filename_component(VARENTIS_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
include(${VARENTIS_ROOT}/net/kernel_tables.cmake)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${VARENTIS_ROOT}/cmake/layers.txt)

set(VARENTIS_LAYERS)
file(STRINGS ${VARENTIS_ROOT}/cmake/layers.txt VARENTIS_LAYER_ROWS REGEX "^[a-z]")
foreach(row ${VARENTIS_LAYER_ROWS})
    if(NOT row MATCHES "^([a-z]+) *\\|([a-z ]*)\\|([A-Za-z_ ]*)$")
        message(FATAL_ERROR "cmake/layers.txt: not a row of the layer table: ${row}")
    endif()
    set(layer ${CMAKE_MATCH_1})
    separate_arguments(VARENTIS_LAYER_${layer}_USES UNIX_COMMAND "${CMAKE_MATCH_2}")
    separate_arguments(VARENTIS_LAYER_${layer}_SDL UNIX_COMMAND "${CMAKE_MATCH_3}")
    list(APPEND VARENTIS_LAYERS ${layer})
endforeach()

# Sets out to the sources of the given layers, each gathered from its folder and subfolders
# without a main.cpp at the folder's top; net/ has its kernel builds from KERNEL_TABLE_SOURCES.
function(varentis_layer_sources out)
    set(sources)
    foreach(layer ${ARGN})
        file(GLOB_RECURSE found CONFIGURE_DEPENDS ${VARENTIS_ROOT}/${layer}/*.cpp)
        list(REMOVE_ITEM found ${VARENTIS_ROOT}/${layer}/main.cpp)
        if(layer STREQUAL "net")
            remove_kernel_builds(found)
            list(APPEND found ${KERNEL_TABLE_SOURCES})
        endif()
        list(APPEND sources ${found})
    endforeach()
    set(${out} ${sources} PARENT_SCOPE)
endfunction()

# One static library <prefix>_<layer> for each given layer, linking the libraries of the layers
# its row names and its SDL libraries (found on first use, as the imported targets
# PkgConfig::<name>); net's also links the vector maths library of its kernels.
function(varentis_add_layer_libraries prefix)
    foreach(layer ${ARGN})
        varentis_layer_sources(sources ${layer})
        add_library(${prefix}_${layer} STATIC ${sources})
        target_include_directories(${prefix}_${layer} PUBLIC ${VARENTIS_ROOT})
        list(TRANSFORM VARENTIS_LAYER_${layer}_USES PREPEND ${prefix}_ OUTPUT_VARIABLE below)
        target_link_libraries(${prefix}_${layer} PUBLIC ${below})
        foreach(library ${VARENTIS_LAYER_${layer}_SDL})
            if(NOT TARGET PkgConfig::${library})
                find_package(PkgConfig REQUIRED)
                pkg_check_modules(${library} REQUIRED IMPORTED_TARGET ${library})
            endif()
            target_link_libraries(${prefix}_${layer} PUBLIC PkgConfig::${library})
        endforeach()
        if(layer STREQUAL "net")
            target_link_libraries(${prefix}_net PUBLIC ${VECTOR_MATHS_LIBRARIES} m)
        endif()
    endforeach()
endfunction()
