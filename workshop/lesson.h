// Lesson files: a teacher's "*.lecon" of plain UTF-8 "key=value" lines (a title, a text, a
// question, a hint, and values the creation form is preset with), the reader that refuses a bad
// line by its number, and the list of the lessons of "lecons/" and of the installed ones.
#ifndef VARENTIS_WORKSHOP_LESSON_H
#define VARENTIS_WORKSHOP_LESSON_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// The longest lesson file read (bytes); a longer one is refused whole.
constexpr size_t kMaxLessonBytes = 16384;
// The longest line (bytes, its line break left out); a longer one is a bad line.
constexpr size_t kMaxLessonLineBytes = 512;
// Lessons listed at most, the first by file name.
constexpr size_t kMostLessons = 200;

// [lesson-key] The keys of a lesson file, in the order of kLessonKeys (lesson.cpp).
enum LessonKey : int32_t {
    LessonTitle, LessonText, LessonQuestion, LessonHint,
    LessonLayers, LessonEpsilon, LessonThreshold, LessonCoding, LessonShape, LessonPoints,
    LessonPhase, LessonOffset, LessonColourA, LessonColourB, LessonSeed, LessonTestShare,
    LessonKeyCount
};

// A lesson as its file gives it: each key's value as written (texte's lines joined by '\n'),
// given[k] telling which keys the file has.
struct Lesson {
    std::string values[LessonKeyCount];
    bool given[LessonKeyCount] = {};
};

// [lesson-problem] Why a lesson file is refused; LessonOk is success.
enum LessonProblem : int32_t {
    LessonOk,
    LessonNotOpened,      // missing, or unreadable (errno), or a read that failed part-way
    LessonNotAFile,       // a folder, a FIFO, a device: never read
    LessonTooLarge,       // more than kMaxLessonBytes
    LessonNotUtf8,        // a line that is not well-formed UTF-8
    LessonControl,        // a control character (a tab included) in a line
    LessonLineTooLong,    // a line longer than kMaxLessonLineBytes
    LessonNoEquals,       // a line that is neither blank, a comment nor "key=value"
    LessonUnknownKey,
    LessonRepeated,       // a key given twice (texte aside, whose lines add up)
    LessonBadValue,       // a value its key does not take
    LessonNoTitle,        // the file has no titre (line 0)
    LessonProblemCount
};

// What reading a lesson gave: the problem and the number of its line, from 1 (0 for the whole
// file).
struct LessonRead {
    LessonProblem problem = LessonOk;
    int32_t line = 0;
};

// The key's name in a file ("titre").
const char* lesson_key_name(LessonKey key);

// Reads the stream to its end, at most kMaxLessonBytes + 1 bytes, into lesson (emptied first).
// Lines end at '\n', a '\r' before it dropped; a UTF-8 byte order mark at the very start is
// skipped; blank lines and lines starting with '#' are skipped. Every other line is "key=value",
// the key exactly one of the table's, the value what follows '=' to the end of the line. Stops
// at the first bad line. A file without titre is LessonNoTitle.
LessonRead read_lesson_stream(FILE* stream, Lesson& lesson);

// Opens path as a regular file (open_regular_file) and reads it as read_lesson_stream does.
LessonRead read_lesson_file(const char* path, Lesson& lesson);

// "ligne 3 : clé inconnue" and the like, in French, cut to size.
void lesson_problem_text(const LessonRead& read, char* text, size_t size);

// The folders lessons are found in, in the order a lesson of one name is taken: the working
// folder's own, then those installed beside the resources (the folder that "ressources/" is in,
// a link to the installed data where the program is installed).
constexpr const char* kLessonFolders[] = {"lecons/", "ressources/../lecons/"};

// The paths of the "*.lecon" files of folders (regular files only: none is opened), ordered by
// file name; of one name in two folders, only the first folder's. At most kMostLessons.
std::vector<std::string> list_lessons(const char* const* folders, size_t folder_count);

#endif
