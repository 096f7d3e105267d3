// Builds and releases the 77 elements and the resources they use.
#ifndef VARENTIS_GUI_BUILD_H
#define VARENTIS_GUI_BUILD_H

#include <cstdint>

struct App;

constexpr int32_t kElementCount = 77;
constexpr int32_t kImageCount = 8;

// [image-slot] Image sheet slots of app.images.
enum ImageSlot : int32_t {
    SlotBackground, SlotButtonLarge, SlotListItem, SlotButtonSmall,
    SlotSwitch, SlotField, SlotToggle, SlotBlankPreview, ImageSlotCount
};

// Resets the run state, opens the fonts, loads the sheets and creates every element in index
// order. Returns 1 on success. Returns 0 after printing on standard output "IMG_Load: %s\n"
// for an image that cannot be loaded, or a French message with the font library's error for a
// font that cannot be opened; the App then holds what was had so far.
int build_gui(App& app);

// Releases the fonts, the sheets, then each element's owned image, owned text and tooltip, and
// the arrays; also after a failed build_gui.
void destroy_gui(App& app);

#endif
