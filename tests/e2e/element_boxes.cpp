/*
 * Finds an element's box by walking every row of every span of the screens table; the first row
 * with the id wins, and an unknown id throws.
 */
#include "tests/e2e/element_boxes.h"

#include <stdexcept>
#include <string>

#include "workshop/screens/screens.h"

ElementBox screens_box(int32_t id) {
    for (int32_t i = 0; i < kScreens.span_count; ++i) {
        const RowSpan& span = kScreens.spans[i];
        for (int32_t r = 0; r < span.count; ++r) {
            const ElementRow& row = span.rows[r];
            if (row.id == id) return ElementBox{row.x, row.y, row.w, row.h};
        }
    }
    throw std::logic_error("no element has the id " + std::to_string(id));
}
