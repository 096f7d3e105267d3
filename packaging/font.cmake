# The program's font: the file of Debian's package that the installed tree links to, that the
# Debian package depends on, and where the companion looks when no working folder has it.
# Included by the main build and by the arm64 compile check.
set(VARENTIS_FONT /usr/share/fonts/truetype/paratype/PTN57F.ttf)
set(VARENTIS_FONT_PACKAGE fonts-paratype)
