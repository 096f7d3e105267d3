#include "workshop/dispatch.h"

#include "app/app.h"
#include "gui/element.h"

namespace {

constexpr int32_t kHomePage = 1;
constexpr int32_t kCreationPage = 3;
constexpr int32_t kNetworkPage = 4;
constexpr int32_t kDrawingPage = 5;

// Shows page and hides every other page but 0 and 2.
void switch_to_page(App& app, int32_t page) { show_page(app, page, 1, 1); }

}  // namespace

void dispatch_action(int32_t id, App& app, Network&) {
    switch (id) {
    case 2: switch_to_page(app, kHomePage); break;
    case 3: switch_to_page(app, kCreationPage); break;
    case 4: switch_to_page(app, kNetworkPage); break;
    case 6: app.running = 0; break;
    case 23: switch_to_page(app, kDrawingPage); break;
    default: break;
    }
    app.focused = nullptr;
}
