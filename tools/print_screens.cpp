// Prints the box of every element of the program's screens, one line per element in element
// order: its id's name, page, x, y, w, h (window pixels; 0 x 0 for labels and whole images) and
// kind. Scripts and tests read the layout from here instead of keeping copies of it.
#include <cstdio>

#include "workshop/screens/screens.h"

namespace {

// [element-kind]
constexpr const char* kKindNames[] = {"Image", "Label", "Button", "Switch", "TextField"};
static_assert(sizeof kKindNames / sizeof kKindNames[0] == ElementKindCount, "one name per kind");

}  // namespace

int main() {
    for (int32_t s = 0; s < kScreens.span_count; ++s) {
        const RowSpan& span = kScreens.spans[s];
        for (int32_t i = 0; i < span.count; ++i) {
            const ElementRow& r = span.rows[i];
            printf("%s %d %d %d %d %d %s\n", element_id_name(r.id), static_cast<int>(r.page), r.x, r.y,
                   r.w, r.h, kKindNames[r.kind]);
        }
    }
    return 0;
}
