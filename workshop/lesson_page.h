// The page of the lessons: the titles of the lesson files (workshop/lesson.h) by file name,
// kLessonRows at a time, one selected; choosing one fills the creation form with its values and
// shows its text and question, its hint on request.
#ifndef VARENTIS_WORKSHOP_LESSON_PAGE_H
#define VARENTIS_WORKSHOP_LESSON_PAGE_H

#include <cstdint>

#include "workshop/lesson.h"

struct Gui;
struct Workshop;

// Reads the list anew (list_lessons over kLessonFolders) with each lesson's title (its file's
// name for a file that is refused), selects the first and shows the page: the rows that have a
// title ("Aucune leçon" in the first row of an empty list), the page row ("Page 1/2 ›") while
// the titles take more than one page, the right column asking for a choice, no hint.
void open_lessons_page(Gui& gui, Workshop& workshop);

// Moves the selection by step rows, kept within the list; the rows follow it a page at a time.
void move_lesson_selection(Gui& gui, Workshop& workshop, int32_t step);

// Shows the next page of titles (the first after the last) and selects its first lesson.
void turn_lesson_page(Gui& gui, Workshop& workshop);

// Chooses the lesson of row `row_index` (nothing for a row without one): selects it and
// chooses it as choose_selected_lesson does.
void choose_lesson_row(Gui& gui, Workshop& workshop, int32_t row_index);

// Reads the selected lesson's file again into workshop.lesson: when it reads, fills the form
// (apply_lesson_to_form) and shows its text and question, and "Indice" when it has a hint;
// when refused, says in the status line which line and why, the form left as it was.
void choose_selected_lesson(Gui& gui, Workshop& workshop);

// Shows the chosen lesson's hint.
void show_lesson_hint(Gui& gui);

// Writes each form value the lesson gives into its field of the creation form, as written
// (cut to the field's capacity), and its coding and shape into workshop; the form's other
// fields keep what they hold. The seed and the test share are kept in the lesson record only
// while the form has no field of theirs.
void apply_lesson_to_form(Gui& gui, Workshop& workshop, const Lesson& lesson);

// Whether the page of the lessons is shown.
bool lessons_page_shown(const Gui& gui);

#endif
