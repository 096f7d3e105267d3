/*
 * Reads lesson files into a Lesson and refuses a file at its first bad line. The stream is taken
 * into memory in one read, cut into lines byte by byte through a LineGatherer, and each ended line
 * is checked for its bytes, its key and its value before anything is stored. Values are validated
 * but kept as text, so whoever uses them converts them later. After a refusal the Lesson still
 * holds what the earlier lines gave, so the returned problem must be tested before it is used.
 * Listing the lessons is separate: it merges folders by file name and opens nothing.
 */
#include "workshop/lesson.h"

#include <cmath>
#include <cstring>
#include <map>

#include "files/folder_listing.h"
#include "files/regular_file.h"
#include "text/scan.h"
#include "text/utf8.h"

namespace {

// [lesson-value] What a key's value must be.
enum ValueCheck : int32_t {
    CheckText,    // any text
    CheckLayers,  // one or more whole numbers from 1, blank-separated
    CheckReal,    // a finite number, a comma allowed as the decimal point
    CheckWhole,   // a whole number from 0
    CheckSeed,    // a whole number from 0 to 4294967295
    CheckShare,   // a whole number from 0 to 90 (per cent)
    CheckColour,  // RRGGBB in hexadecimal
    CheckCoding,  // cartesiennes or polaires
    CheckShape,   // spirale or personnalisee
    ValueCheckCount
};

// A key as it is spelt in the file, and the test its value must pass before read_line stores it.
struct LessonKeyRow {
    const char* name;
    ValueCheck check;
};

// [lesson-key]
constexpr LessonKeyRow kLessonKeys[] = {
    {"titre", CheckText},         // LessonTitle
    {"texte", CheckText},         // LessonText
    {"question", CheckText},      // LessonQuestion
    {"indice", CheckText},        // LessonHint
    {"couches", CheckLayers},     // LessonLayers
    {"epsilon", CheckReal},       // LessonEpsilon
    {"seuil", CheckReal},         // LessonThreshold
    {"codage", CheckCoding},      // LessonCoding
    {"forme", CheckShape},        // LessonShape
    {"points", CheckWhole},       // LessonPoints
    {"phase", CheckReal},         // LessonPhase
    {"offset", CheckWhole},       // LessonOffset
    {"couleur_a", CheckColour},   // LessonColourA
    {"couleur_b", CheckColour},   // LessonColourB
    {"graine", CheckSeed},       // LessonSeed
    {"test", CheckShare},         // LessonTestShare
};
// The count is all that is checked: the order must follow LessonKey by hand, because read_line
// uses a row's position as the index into Lesson's values and given.
static_assert(sizeof kLessonKeys / sizeof kLessonKeys[0] == LessonKeyCount, "one row per key");

// [lesson-problem]
constexpr const char* kProblemTexts[] = {
    "lue",                                  // LessonOk
    "illisible",                            // LessonNotOpened
    "n'est pas un fichier",                 // LessonNotAFile
    "trop longue",                          // LessonTooLarge
    "texte qui n'est pas en UTF-8",         // LessonNotUtf8
    "caractère de contrôle",                // LessonControl
    "ligne trop longue",                    // LessonLineTooLong
    "ni « clé=valeur » ni commentaire",     // LessonNoEquals
    "clé inconnue",                         // LessonUnknownKey
    "clé donnée deux fois",                 // LessonRepeated
    "valeur refusée",                       // LessonBadValue
    "pas de titre",                         // LessonNoTitle
};
// Indexed by the LessonProblem itself, so a new problem needs its text at the same position.
static_assert(sizeof kProblemTexts / sizeof kProblemTexts[0] == LessonProblemCount, "one text per problem");

bool only_blanks(const char* text) {
    while (*text == ' ') ++text;
    // True for the empty text too, which is why the callers that need a value test for one
    // separately.
    return *text == '\0';
}

// A whole number from least to most; advances text past it.
bool read_whole(const char*& text, long least, long most) {
    long number;
    Scan scan;
    // The scan comes first, since number means nothing until it succeeds. On failure text stays
    // where it was.
    if (!scan_integer(text, number, scan) || scan.out_of_range || number < least || number > most) return false;
    text = scan.end;
    return true;
}

// Takes one number per pass and demands a blank or the end after it: "8 4" passes, while "8x4"
// stops at the x and is refused.
bool read_layers(const char* text) {
    // Without this, an empty value would skip the loop and pass as a list of no layers.
    if (only_blanks(text)) return false;
    while (!only_blanks(text)) {
        const char* at = text;
        if (!read_whole(at, 1, INT32_MAX) || (*at != ' ' && *at != '\0')) return false;
        text = at;
    }
    return true;
}

// Numbers and colours may be followed by blanks but by nothing else; the words of codage and forme
// must match to the last byte.
bool value_fits(ValueCheck check, const char* text) {
    Scan scan;
    double real;
    uint32_t rgb;
    const char* at = text;
    switch (check) {
    case CheckText: return true;
    case CheckLayers: return read_layers(text);
    // "0,5" passes and "0,5x" does not, because what the scan left over must be blank. isfinite
    // turns away infinities and NaN.
    case CheckReal: return scan_real_comma(text, real, scan) && std::isfinite(real) && only_blanks(scan.end);
    case CheckWhole: return read_whole(at, 0, INT32_MAX) && only_blanks(at);
    case CheckSeed: return read_whole(at, 0, 4294967295L) && only_blanks(at);
    case CheckShare: return read_whole(at, 0, 90) && only_blanks(at);
    case CheckColour: return scan_colour(text, rgb, scan) && only_blanks(scan.end);
    // The match is exact because apply_lesson_to_form later compares the stored value with
    // "polaires" and takes anything else as cartesian.
    case CheckCoding: return std::strcmp(text, "cartesiennes") == 0 || std::strcmp(text, "polaires") == 0;
    case CheckShape: return std::strcmp(text, "spirale") == 0 || std::strcmp(text, "personnalisee") == 0;
    case ValueCheckCount: break;
    }
    return false;
}

bool well_formed_utf8(const char* line) {
    for (size_t i = 0; line[i];) {
        // The loop stops at the terminating NUL before calling, so a 0 returned here means a
        // malformed sequence and not the end of the line.
        if (next_code_point(line, i) == 0) return false;
    }
    return true;
}

bool has_control(const char* line) {
    // Read as unsigned: where char is signed, the bytes of an accented letter would be negative
    // and pass for control characters below 0x20.
    for (const unsigned char* c = reinterpret_cast<const unsigned char*>(line); *c; ++c) {
        if (*c < 0x20 || *c == 0x7F) return true;
    }
    return false;
}

// Matches one line, without its line break, into lesson.
LessonProblem read_line(const char* line, Lesson& lesson) {
    // Both byte checks come before the comment test, so a comment with malformed UTF-8 or a tab
    // refuses the file as well.
    if (!well_formed_utf8(line)) return LessonNotUtf8;
    if (has_control(line)) return LessonControl;
    // '#' opens a comment only as the very first byte; with a space before it, the line is treated
    // as any other and needs an '='.
    if (line[0] == '#' || only_blanks(line)) return LessonOk;
    // The first '=' ends the key, so a value may hold more of them: "texte=a=b" gives "a=b".
    const char* equals = std::strchr(line, '=');
    if (!equals) return LessonNoEquals;
    const size_t key_length = static_cast<size_t>(equals - line);
    for (int32_t k = 0; k < LessonKeyCount; ++k) {
        const LessonKeyRow& row = kLessonKeys[k];
        // Lengths are compared first so that a mere prefix such as "tit" does not match "titre".
        // Blanks are not trimmed, so "titre =x" has a key of 6 bytes and is unknown.
        if (std::strlen(row.name) != key_length || std::strncmp(line, row.name, key_length) != 0) continue;
        const char* value = equals + 1;
        if (lesson.given[k] && k != LessonText) return LessonRepeated;
        if (!value_fits(row.check, value)) return LessonBadValue;
        std::string& kept = lesson.values[k];
        // Tests given rather than whether kept is empty, so an empty first line counts: "texte="
        // followed by "texte=b" gives a blank line and then "b".
        if (lesson.given[k]) kept += '\n';
        kept += value;
        lesson.given[k] = true;
        return LessonOk;
    }
    return LessonUnknownKey;
}

// The line being gathered: its bytes (room for a '\r' past kMaxLessonLineBytes), and whether it
// passed them.
struct LineGatherer {
    // 512 bytes of line, one for a '\r' and one for the closing NUL.
    char text[kMaxLessonLineBytes + 2];
    size_t length = 0;
    bool too_long = false;
    // Counted from 1 and advanced by read_lesson_stream, not by end_line, so it still names the
    // bad line when reading stops.
    int32_t number = 1;
};

// Ends the gathered line: matches it, or names it bad. Returns the problem of the line.
LessonProblem end_line(LineGatherer& line, Lesson& lesson) {
    // Dropped before the length test: 512 bytes and a '\r' come to 513, then 512, and pass,
    // whereas 513 ordinary bytes are too long.
    if (line.length > 0 && line.text[line.length - 1] == '\r') --line.length;
    line.text[line.length] = '\0';
    const bool too_long = line.too_long || line.length > kMaxLessonLineBytes;
    const LessonProblem problem = too_long ? LessonLineTooLong : read_line(line.text, lesson);
    // Emptied for the next line, whatever this one gave; number is left as it is.
    line.length = 0;
    line.too_long = false;
    return problem;
}

// A NUL byte is a control character: kept as 0x01, which the line's check refuses as one.
void gather_byte(LineGatherer& line, char byte) {
    // At 513 bytes the buffer has only its NUL's place left, so further bytes are dropped and just
    // the flag remembers them.
    if (line.length == kMaxLessonLineBytes + 1) {
        line.too_long = true;
        return;
    }
    // A raw NUL would end the string early for read_line and hide the rest of the line from its
    // checks.
    line.text[line.length++] = byte == '\0' ? '\x01' : byte;
}

}  // namespace

const char* lesson_key_name(LessonKey key) {
    // A key outside the table gives an empty name instead of reading past the array.
    return key >= 0 && key < LessonKeyCount ? kLessonKeys[key].name : "";
}

LessonRead read_lesson_stream(FILE* stream, Lesson& lesson) {
    lesson = Lesson{};
    // The extra byte tells a file of exactly the limit from a longer one: 16384 bytes read are
    // accepted, 16385 are refused.
    std::vector<char> bytes(kMaxLessonBytes + 1);
    const size_t count = fread(bytes.data(), 1, bytes.size(), stream);
    if (count > kMaxLessonBytes) return {LessonTooLarge, 0};
    // fread returns a short count both at the end of the file and on an error; only ferror
    // separates them, and without it a file cut short could pass as complete.
    if (ferror(stream)) return {LessonNotOpened, 0};
    const size_t start = count >= 3 && std::memcmp(bytes.data(), "\xEF\xBB\xBF", 3) == 0 ? 3 : 0;
    LineGatherer line;
    // Goes one step past the last byte so that a final line without '\n' is ended too; i < count
    // is tested before bytes[i] for that step.
    for (size_t i = start; i <= count; ++i) {
        if (i < count && bytes[i] != '\n') {
            gather_byte(line, bytes[i]);
            continue;
        }
        const bool last = i == count;
        // A file ending in '\n' has nothing gathered at that last step, and no extra empty line is
        // made of it.
        if (last && line.length == 0 && !line.too_long) break;
        const LessonProblem problem = end_line(line, lesson);
        if (problem != LessonOk) return {problem, line.number};
        ++line.number;
    }
    // Asks only that the key was there: "titre=" with nothing after it is enough.
    if (!lesson.given[LessonTitle]) return {LessonNoTitle, 0};
    return {};
}

LessonRead read_lesson_file(const char* path, Lesson& lesson) {
    // Emptied here as well, so a path that cannot be opened does not leave the previous lesson in
    // place.
    lesson = Lesson{};
    FileOpen opened;
    FILE* file = open_regular_file(path, opened);
    if (!file) return {opened == FileNotRegular ? LessonNotAFile : LessonNotOpened, 0};
    const LessonRead read = read_lesson_stream(file, lesson);
    fclose(file);
    return read;
}

void lesson_problem_text(const LessonRead& read, char* text, size_t size) {
    // A problem outside the table borrows the text of LessonBadValue rather than index past the
    // end.
    const char* what = read.problem >= 0 && read.problem < LessonProblemCount ? kProblemTexts[read.problem]
                                                                               : kProblemTexts[LessonBadValue];
    if (read.line > 0) {
        snprintf(text, size, "ligne %ld : %s", static_cast<long>(read.line), what);
    } else {
        snprintf(text, size, "%s", what);
    }
}

std::vector<std::string> list_lessons(const char* const* folders, size_t folder_count) {
    std::map<std::string, std::string> by_name;  // file name -> path, the first folder's kept
    for (size_t f = 0; f < folder_count; ++f) {
        for (const ListedFile& file : list_regular_files(folders[f], ".lecon", kMostLessons)) {
            // emplace leaves an existing entry untouched, which is what gives the earlier folder
            // priority. The path is a plain concatenation, so each folder must end in '/'.
            by_name.emplace(file.name, std::string(folders[f]) + file.name);
        }
    }
    std::vector<std::string> paths;
    for (const auto& [name, path] : by_name) {
        // The cap is applied after merging, in the map's name order: two folders of 150 files with
        // 30 names in common make 270 entries, of which the first 200 are returned.
        if (paths.size() == kMostLessons) break;
        paths.push_back(path);
    }
    return paths;
}
