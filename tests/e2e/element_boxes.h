// The boxes of the program's elements, read from its screens table. Apart from the rest of the
// rig, whose picture type shares a name with one of the toolkit's element kinds.
#ifndef VARENTIS_E2E_ELEMENT_BOXES_H
#define VARENTIS_E2E_ELEMENT_BOXES_H

#include <cstdint>

#include "workshop/screens/ids.h"

struct ElementBox {
    int x, y, w, h;  // window pixels; 0 x 0 for labels
};

// The box of the element id; throws std::logic_error for an id that no element has.
ElementBox screens_box(int32_t id);

#endif
