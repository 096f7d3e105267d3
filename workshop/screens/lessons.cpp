// The page of the lessons: "Leçons" in the menu bar, the titles of the lesson files on the left,
// the chosen lesson's text, question and hint on the right, and "Apprendre" under them.
#include "workshop/screens/screens.h"

namespace {

constexpr int kRowsTop = 104;
constexpr int kRowHeight = 26;
constexpr int kTextX = 300;  // the right column: the lesson's text, question and hint
constexpr int32_t kTitleCapacity = 96;  // bytes of a row's text: a title shortened to the row

constexpr ElementRow title_row(ElementId id) {
    return row(id, static_cast<Action>(ActionChooseLesson1 + (id - IdLesson1)), Button, LessonsPage, 16,
               kRowsTop + kRowHeight * (id - IdLesson1), 272, 24, NoImage, 0, 0, "", kTitleCapacity,
               "Choisir cette Leçon : le formulaire de création en est rempli");
}

}  // namespace

// After every other element, so that adding them moved no element's index.
constexpr ElementRow kLessonsRows[] = {
    button(IdLessonsMenu, ActionLessonsPage, MenuBarPage, 330, 32, 128, 24, SlotButtonSmall, "Leçons",
           "Les Leçons préparées (dossier lecons/) : choisir, lire, puis Apprendre"),
    label(IdLessonsHeading, LessonsPage, 8, 72, StyleLarge | StyleAccent, "Leçons"),
    title_row(IdLesson1), title_row(IdLesson2), title_row(IdLesson3), title_row(IdLesson4),
    title_row(IdLesson5), title_row(IdLesson6), title_row(IdLesson7), title_row(IdLesson8),
    title_row(IdLesson9), title_row(IdLesson10),
    label(IdLessonText, LessonsPage, kTextX, kRowsTop, 0, "", 4096),
    label(IdLessonQuestion, LessonsPage, kTextX, 400, StyleAccent, "", 1024),
    button(IdLessonHintButton, ActionLessonHint, LessonsPage, kTextX, 468, 128, 24, SlotButtonSmall, "Indice",
           "Montrer l'indice de la Leçon"),
    label(IdLessonHint, LessonsPage, kTextX, 500, 0, "", 1024),
    button(IdLessonLearn, ActionLearn, LessonsPage, 620, 528, 160, 32, SlotButtonLarge, "Apprendre",
           "Créer le Réseau de la Leçon et lancer l'Apprentissage"),
    row(IdMoreLessons, ActionMoreLessons, Button, LessonsPage, 16, kRowsTop + kRowHeight * kLessonRows, 272, 24,
        NoImage, 0, StyleAccent, "", 32, "Voir les Leçons suivantes"),
};
static_assert(rows_follow(kLessonsRows, kLessonsIds), "one row per id, in their order");
