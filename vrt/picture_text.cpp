#include "vrt/picture_text.h"

#include <unistd.h>

#include <cerrno>
#include <string>

#include "files/regular_file.h"
#include "vrt/network_input.h"

namespace {

// The font package's own file, where the program's font comes from.
constexpr const char* kPackageFont = VARENTIS_PACKAGE_FONT;

// The installed font beside the folder of this command's executable, from the installed tree's
// layout; empty when the executable cannot be found.
std::string installed_font() {
    char self[4096];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) return std::string();
    std::string path(self, static_cast<size_t>(length));
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return std::string();
    return path.substr(0, slash + 1) + VARENTIS_BIN_TO_DATA + "/varentis/ressources/redensek.ttf";
}

// [text-anchor] The share of the text's width and height to go left and up from the anchor.
struct AnchorShift {
    int32_t across;  // halves of the width
    int32_t down;    // halves of the height
};
constexpr AnchorShift kAnchorShifts[] = {
    {0, 0},  // AnchorTopLeft
    {1, 0},  // AnchorTopCentre
    {2, 0},  // AnchorTopRight
    {2, 1},  // AnchorMiddleRight
    {1, 2},  // AnchorBottomCentre
    {2, 2},  // AnchorBottomRight
};
static_assert(sizeof kAnchorShifts / sizeof kAnchorShifts[0] == TextAnchorCount, "one row per anchor");

// The font at path, opened as every file read by name is (open_regular_file): a FIFO or a device
// is refused, never waited on. Null with why set when it cannot be had.
TTF_Font* open_font_file(const std::string& path, int32_t point_size, std::string& why) {
    FileOpen opened;
    FILE* file = open_regular_file(path.c_str(), opened);
    if (!file) {
        why = open_failure(opened, errno);
        return nullptr;
    }
    SDL_RWops* stream = SDL_RWFromFP(file, 1);
    if (!stream) {
        fclose(file);
        why = SDL_GetError();
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFontRW(stream, 1, point_size);
    if (!font) why = TTF_GetError();
    return font;
}

}  // namespace

TTF_Font* open_picture_font(const char* path, int32_t point_size, FILE* err) {
    if (TTF_Init() != 0) {
        fprintf(err, "varentis-vrt: the font library does not start: %s\n", TTF_GetError());
        return nullptr;
    }
    const std::string installed = installed_font();
    std::string chosen = path ? path : "";
    for (const std::string& candidate : {std::string(kWorkingFolderFont), installed, std::string(kPackageFont)}) {
        if (!path && chosen.empty() && !candidate.empty() && access(candidate.c_str(), R_OK) == 0)
            chosen = candidate;
    }
    std::string why;
    TTF_Font* font = chosen.empty() ? nullptr : open_font_file(chosen, point_size, why);
    if (font) return font;
    if (path) {
        fprintf(err, "varentis-vrt: %s: not a font that can be read: %s\n", path, why.c_str());
    } else if (!chosen.empty()) {
        fprintf(err, "varentis-vrt: %s: not a font that can be read: %s; name one with --font FILE\n",
                chosen.c_str(), why.c_str());
    } else {
        fprintf(err, "varentis-vrt: the program's font is neither in %s, nor installed as %s, nor "
                     "at %s (package %s); name one with --font FILE\n",
                kWorkingFolderFont, installed.c_str(), kPackageFont, VARENTIS_FONT_PACKAGE);
    }
    TTF_Quit();
    return nullptr;
}

void close_picture_font(TTF_Font* font) {
    TTF_CloseFont(font);
    TTF_Quit();
}

int32_t draw_picture_text(SDL_Surface* surface, TTF_Font* font, const char* text, int32_t x,
                          int32_t y, TextAnchor anchor, SDL_Color colour) {
    if (!text[0]) return 0;
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text, colour);
    if (!rendered) return 0;
    const AnchorShift shift = kAnchorShifts[anchor];
    SDL_Rect at;
    at.x = static_cast<Sint16>(x - shift.across * rendered->w / 2);
    at.y = static_cast<Sint16>(y - shift.down * rendered->h / 2);
    SDL_BlitSurface(rendered, nullptr, surface, &at);
    const int32_t width = rendered->w;
    SDL_FreeSurface(rendered);
    return width;
}
