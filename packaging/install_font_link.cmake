# Run by "cmake --install" (and so by cpack): installs ressources/redensek.ttf as a symbolic link
# to the font package's file VARENTIS_FONT, and records it in the install manifest, which lists
# paths without DESTDIR.
# VARENTIS_FONT_LINK is the link's path under the prefix (or absolute).
#
# Debian's rule for links: relative within one top-level folder, absolute between two. The rule
# is applied to the link's place once installed, without DESTDIR; a tree staged under DESTDIR
# for a package is thus linked for its place in the system.
if(IS_ABSOLUTE "${VARENTIS_FONT_LINK}")
    set(final_link "${VARENTIS_FONT_LINK}")
else()
    set(final_link "${CMAKE_INSTALL_PREFIX}/${VARENTIS_FONT_LINK}")
endif()
cmake_path(NORMAL_PATH final_link)
cmake_path(GET final_link PARENT_PATH final_folder)

string(REGEX MATCH "^/[^/]*" link_top "${final_link}")
string(REGEX MATCH "^/[^/]*" font_top "${VARENTIS_FONT}")
if(link_top STREQUAL font_top)
    file(RELATIVE_PATH target "${final_folder}" "${VARENTIS_FONT}")
else()
    set(target "${VARENTIS_FONT}")
endif()

set(link "$ENV{DESTDIR}${final_link}")
message(STATUS "Installing: ${link} -> ${target}")
file(MAKE_DIRECTORY "$ENV{DESTDIR}${final_folder}")
file(REMOVE "${link}")
file(CREATE_LINK "${target}" "${link}" SYMBOLIC)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${final_link}")
