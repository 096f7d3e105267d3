#include "workshop/lesson_page.h"

#include <algorithm>
#include <string>

#include "gui/element.h"
#include "gui/render.h"
#include "workshop/screens/screens.h"
#include "workshop/workshop.h"

namespace {

// The width a title is shortened to in its row, pixels: the row less a margin each side.
constexpr int kTitleWidth = 260;
constexpr const char* kNoLesson = "Aucune leçon";
constexpr const char* kChooseLesson =
    "Choisissez une Leçon dans la liste (un clic, ou les flèches puis Entrée) :\n"
    "le formulaire de création en est rempli, puis « Apprendre » lance l'Apprentissage.";

// The form field the seed goes to once the form has one; 0 while it has none, the value then
// kept in workshop.lesson alone.
constexpr int32_t kSeedField = 0;  // "Graine"

struct FormFieldRow {
    LessonKey key;
    int32_t field;  // the creation form's element id
};

// The keys written as text into their fields; codage and forme are choices of the workshop.
constexpr FormFieldRow kFormFields[] = {
    {LessonLayers, IdLayers},       {LessonEpsilon, IdEpsilon},  {LessonThreshold, IdThreshold},
    {LessonPoints, IdPointCount},   {LessonPhase, IdPhase},      {LessonOffset, IdOffset},
    {LessonColourA, IdColourA},     {LessonColourB, IdColourB},  {LessonSeed, kSeedField},
    {LessonTestShare, IdTestShare},
};

int32_t lesson_count(const Workshop& workshop) { return static_cast<int32_t>(workshop.lesson_paths.size()); }

// The file's name alone, for a lesson whose file is refused.
std::string file_name_of(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Pages of kLessonRows titles; 0 for an empty list.
int32_t page_count(const Workshop& workshop) { return (lesson_count(workshop) + kLessonRows - 1) / kLessonRows; }

// The rows from workshop.lesson_first: each its title shortened to the row, the selected one
// between "›" and "‹" (the rows centre their titles); rows past the list hidden, the first
// showing kNoLesson for an empty list; the page row shown while there is more than one page.
void show_rows(Gui& gui, const Workshop& workshop) {
    const int32_t count = lesson_count(workshop);
    for (int32_t r = 0; r < kLessonRows; ++r) {
        GuiElement& row = element_with_id(gui, IdLesson1 + r);
        const int32_t index = workshop.lesson_first + r;
        row.visible = index < count || (r == 0 && count == 0);
        if (index >= count) {
            write_text(row, "%s", count == 0 && r == 0 ? kNoLesson : "");
            continue;
        }
        const std::string& plain = workshop.lesson_titles[static_cast<size_t>(index)];
        const std::string title = index == workshop.lesson_selected ? "› " + plain + " ‹" : plain;
        fit_text_to_width(gui, title.c_str(), row.style, kTitleWidth, row.text, static_cast<size_t>(row.text_capacity));
    }
    GuiElement& more = element_with_id(gui, IdMoreLessons);
    more.visible = page_count(workshop) > 1;
    write_text(more, "Page %d/%d ›", static_cast<int>(workshop.lesson_first / kLessonRows + 1),
               static_cast<int>(page_count(workshop)));
}

// The right column: the text and question given (empty hides the question), the hint hidden
// and its button shown only when there is one.
void show_lesson_column(Gui& gui, const char* text, const char* question, bool has_hint) {
    write_text(element_with_id(gui, IdLessonText), "%s", text);
    GuiElement& asked = element_with_id(gui, IdLessonQuestion);
    write_text(asked, "%s", question);
    asked.visible = question[0] != '\0';
    element_with_id(gui, IdLessonHintButton).visible = has_hint;
    element_with_id(gui, IdLessonHint).visible = false;
}

}  // namespace

void open_lessons_page(Gui& gui, Workshop& workshop) {
    workshop.lesson_paths = list_lessons(kLessonFolders, std::size(kLessonFolders));
    workshop.lesson_titles.clear();
    for (const std::string& path : workshop.lesson_paths) {
        Lesson lesson;
        const LessonRead read = read_lesson_file(path.c_str(), lesson);
        workshop.lesson_titles.push_back(read.problem == LessonOk ? lesson.values[LessonTitle] : file_name_of(path));
    }
    workshop.lesson_selected = 0;
    workshop.lesson_first = 0;
    show_page(gui, LessonsPage, true, true);
    show_rows(gui, workshop);
    show_lesson_column(gui, kChooseLesson, "", false);
}

void move_lesson_selection(Gui& gui, Workshop& workshop, int32_t step) {
    const int32_t count = lesson_count(workshop);
    if (count == 0) return;
    workshop.lesson_selected = std::clamp(workshop.lesson_selected + step, 0, count - 1);
    workshop.lesson_first = workshop.lesson_selected / kLessonRows * kLessonRows;
    show_rows(gui, workshop);
}

void turn_lesson_page(Gui& gui, Workshop& workshop) {
    const int32_t next = workshop.lesson_first + kLessonRows;
    workshop.lesson_first = next < lesson_count(workshop) ? next : 0;
    workshop.lesson_selected = workshop.lesson_first;
    show_rows(gui, workshop);
}

void choose_lesson_row(Gui& gui, Workshop& workshop, int32_t row_index) {
    const int32_t index = workshop.lesson_first + row_index;
    if (row_index < 0 || row_index >= kLessonRows || index >= lesson_count(workshop)) return;
    workshop.lesson_selected = index;
    show_rows(gui, workshop);
    choose_selected_lesson(gui, workshop);
}

void choose_selected_lesson(Gui& gui, Workshop& workshop) {
    if (workshop.lesson_selected < 0 || workshop.lesson_selected >= lesson_count(workshop)) return;
    const std::string& path = workshop.lesson_paths[static_cast<size_t>(workshop.lesson_selected)];
    Lesson lesson;
    const LessonRead read = read_lesson_file(path.c_str(), lesson);
    if (read.problem != LessonOk) {
        char why[96];
        lesson_problem_text(read, why, sizeof why);
        char text[256];
        snprintf(text, sizeof text, "Leçon %s refusée : %s", path.c_str(), why);
        set_status(gui, text, true);
        return;
    }
    workshop.lesson = lesson;
    apply_lesson_to_form(gui, workshop, lesson);
    show_lesson_column(gui, lesson.values[LessonText].c_str(), lesson.values[LessonQuestion].c_str(),
                       lesson.given[LessonHint]);
    write_text(element_with_id(gui, IdLessonHint), "%s", lesson.values[LessonHint].c_str());
    set_status(gui, "Leçon choisie : le formulaire de création est rempli", false);
}

void show_lesson_hint(Gui& gui) { element_with_id(gui, IdLessonHint).visible = true; }

void apply_lesson_to_form(Gui& gui, Workshop& workshop, const Lesson& lesson) {
    for (const FormFieldRow& f : kFormFields) {
        if (f.field == 0 || !lesson.given[f.key]) continue;
        write_text(element_with_id(gui, f.field), "%s", lesson.values[f.key].c_str());
    }
    if (lesson.given[LessonCoding]) workshop.coding = lesson.values[LessonCoding] == "polaires" ? Polar : Cartesian;
    if (lesson.given[LessonShape]) workshop.shape = lesson.values[LessonShape] == "spirale" ? Spirals : Custom;
}

bool lessons_page_shown(const Gui& gui) { return element_with_id(gui, IdLessonsHeading).visible; }
