// Prints every element of the program's screens, one line each in element order:
//   <id number> <id name> <page> <x> <y> <w> <h> <kind>[ <caption>]
// the box in window pixels (0 x 0 for labels and whole images), the caption the element is built
// with in UTF-8, a line break in it written "\n" and a backslash "\\" (none when it has no
// text or an empty one). Scripts and tests read the layout from here instead of keeping copies
// of it, and find an element by what it says.
#include <cstdio>

#include "workshop/screens/screens.h"

namespace {

// [element-kind]
constexpr const char* kKindNames[] = {"Image", "Label", "Button", "Switch", "TextField"};
static_assert(sizeof kKindNames / sizeof kKindNames[0] == ElementKindCount, "one name per kind");

// Writes text (UTF-8, as every text of the program) on one line.
void print_caption(const char* text) {
    for (const char* c = text; *c; ++c) {
        const unsigned char byte = static_cast<unsigned char>(*c);
        if (byte == '\n') {
            fputs("\\n", stdout);
        } else if (byte == '\\') {
            fputs("\\\\", stdout);
        } else {
            putchar(byte);
        }
    }
}

}  // namespace

int main() {
    for (int32_t s = 0; s < kScreens.span_count; ++s) {
        const RowSpan& span = kScreens.spans[s];
        for (int32_t i = 0; i < span.count; ++i) {
            const ElementRow& r = span.rows[i];
            printf("%d %s %d %d %d %d %d %s", static_cast<int>(r.id), element_id_name(r.id),
                   static_cast<int>(r.page), r.x, r.y, r.w, r.h, kKindNames[r.kind]);
            if (r.text && r.text[0]) {
                putchar(' ');
                print_caption(r.text);
            }
            putchar('\n');
        }
    }
    return 0;
}
