// Any bytes as a lesson file: no crash, and rules of the file that no input may break: a lesson
// read has a title and values free of control characters (texte's line breaks aside), a bad
// line's number is one of the file's lines, and line ends of "\r\n" read as those of "\n".
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "workshop/lesson.h"

namespace {

LessonRead read_bytes(const uint8_t* data, size_t size, Lesson& lesson) {
    lesson = Lesson{};
    // fmemopen refuses a buffer of size 0: an empty input is a stream of one byte, read first.
    static uint8_t one_byte = 0;
    FILE* stream = fmemopen(size ? const_cast<uint8_t*>(data) : &one_byte, size ? size : 1, "rb");
    if (!stream) abort();
    if (size == 0) fgetc(stream);
    const LessonRead read = read_lesson_stream(stream, lesson);
    fclose(stream);
    return read;
}

void check(bool holds, const char* rule) {
    if (holds) return;
    fprintf(stderr, "lesson file rule broken: %s\n", rule);
    abort();
}

bool clean(const std::string& value, bool lines) {
    for (const unsigned char c : value) {
        if ((c < 0x20 && !(lines && c == '\n')) || c == 0x7F) return false;
    }
    return true;
}

bool same_lessons(const Lesson& a, const Lesson& b) {
    for (int32_t k = 0; k < LessonKeyCount; ++k) {
        if (a.given[k] != b.given[k] || a.values[k] != b.values[k]) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > kMaxLessonBytes / 2) return 0;  // room for the "\r\n" copy, read whole as well
    Lesson lesson;
    const LessonRead read = read_bytes(data, size, lesson);
    if (read.problem == LessonOk) {
        check(lesson.given[LessonTitle], "a lesson read has a title");
        for (int32_t k = 0; k < LessonKeyCount; ++k) {
            check(clean(lesson.values[k], k == LessonText), "values hold no control character");
        }
    }
    const size_t lines = static_cast<size_t>(std::count(data, data + size, '\n')) + 1;
    check(read.line >= 0 && static_cast<size_t>(read.line) <= lines, "a bad line is one of the file's");

    if (memchr(data, '\r', size)) return 0;
    std::vector<uint8_t> crlf;
    crlf.reserve(2 * size);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '\n') crlf.push_back('\r');
        crlf.push_back(data[i]);
    }
    Lesson again;
    const LessonRead read_again = read_bytes(crlf.data(), crlf.size(), again);
    check(read_again.problem == read.problem && read_again.line == read.line && same_lessons(lesson, again),
          "\"\\r\\n\" reads as \"\\n\"");
    return 0;
}
