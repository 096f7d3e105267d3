// Pages 0 and 2: the background, the title, the menu bar and the status line.
#include "workshop/screens/screens.h"

// First run in kSpans, so a row's place here is also its index among all the elements. Rows of
// BasePage and MenuBarPage start visible through row(), which is why the network button needs
// hidden() around it.
constexpr ElementRow kMenuBarRows[] = {
    row(IdBackground, ActionNone, Image, BasePage, 0, 0, 0, 0, SharedSheet, SlotBackground, 0,
        nullptr, 0, nullptr),
    row(IdTitle, ActionHomePage, Button, BasePage, 320, 0, 160, 24, NoImage, 0, StyleAccent,
        "Varentis 1.0bêta", 0, nullptr),
    button(IdCreateMenu, ActionCreationPage, MenuBarPage, 4, 28, 160, 32, SlotButtonLarge, "Créer",
           "Créer / Charger un Réseau de Neurones"),
    hidden(button(IdNetworkMenu, ActionNetworkPage, MenuBarPage, 164, 28, 160, 32, SlotButtonLarge,
                  "Réseau", "Voir et Travailler avec le Réseau Chargé")),
    button(IdQuitMenu, ActionQuit, MenuBarPage, 638, 28, 160, 32, SlotButtonLarge, "Quitter [ESC]",
           "Quitter le Programme (raccourci = Échap)"),
    with_own_file(row(IdHelpIcon, ActionHomePage, Button, MenuBarPage, 590, 28, 48, 32, NoImage, 0,
                      0, nullptr, 0, "Aide / Présentation"),
                  "home.png", false),
};
static_assert(rows_follow(kMenuBarRows, kMenuBarIds), "one row per id, in their order");

// A run of its own because kSpans places it after the network page's rows and before the preview.
// The text starts empty, so the capacity of 256 is what leaves room for later messages.
constexpr ElementRow kStatusLineRows[] = {
    hidden(label(IdStatusLine, BasePage, 4, 576, 0, "", 256)),
};
static_assert(rows_follow(kStatusLineRows, kStatusLineIds), "one row per id, in their order");
