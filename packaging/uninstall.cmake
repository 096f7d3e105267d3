# "make uninstall": removes every file and link that the install manifest VARENTIS_MANIFEST
# lists, under the DESTDIR of the environment as "make install" put them there (the manifest's
# paths leave DESTDIR out), then each of the project's own folders that this leaves empty.
# VARENTIS_OWN_FOLDERS lists those folders under the prefix, deepest first: a folder shared with
# other software (bin, share/applications, ...) is never removed.
if(NOT EXISTS "${VARENTIS_MANIFEST}")
    message(FATAL_ERROR "Nothing to uninstall: no ${VARENTIS_MANIFEST} (run make install first)")
endif()
file(STRINGS "${VARENTIS_MANIFEST}" installed)
list(TRANSFORM installed PREPEND "$ENV{DESTDIR}")

set(emptied)
foreach(file IN LISTS installed)
    if(NOT IS_SYMLINK "${file}" AND NOT EXISTS "${file}")
        message(STATUS "Already gone: ${file}")
        continue()
    endif()
    if(IS_DIRECTORY "${file}" AND NOT IS_SYMLINK "${file}")
        message(STATUS "Left alone, now a folder: ${file}")
        continue()
    endif()
    message(STATUS "Removing: ${file}")
    file(REMOVE "${file}")
    cmake_path(GET file PARENT_PATH folder)
    list(APPEND emptied "${folder}")
endforeach()

# A folder is the project's own when its path ends with one of VARENTIS_OWN_FOLDERS; its parent
# is tried after it, so share/varentis goes once share/varentis/ressources has gone.
foreach(own IN LISTS VARENTIS_OWN_FOLDERS)
    string(LENGTH "/${own}" own_length)
    foreach(folder IN LISTS emptied)
        string(LENGTH "${folder}" length)
        math(EXPR start "${length} - ${own_length}")
        if(start LESS 0 OR NOT IS_DIRECTORY "${folder}" OR IS_SYMLINK "${folder}")
            continue()
        endif()
        string(SUBSTRING "${folder}" ${start} -1 ending)
        file(GLOB left LIST_DIRECTORIES true "${folder}/*")
        if(ending STREQUAL "/${own}" AND NOT left)
            message(STATUS "Removing the empty folder: ${folder}")
            file(REMOVE_RECURSE "${folder}")
            cmake_path(GET folder PARENT_PATH parent)
            list(APPEND emptied "${parent}")
        endif()
    endforeach()
endforeach()
