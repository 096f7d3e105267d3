// Lesson files: the reader over a table of good and bad files (each bad line by its number), a
// file that is not a regular one, the list of two folders, the shipped lessons; then the page of
// the lessons in the workshop: the titles by file name, the arrow keys and Return, a click, a
// teacher's lesson presetting every field of the form, its hint, and a refused file said.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/scratch_folder.h"
#include "tests/workshop_fixture.h"
#include "workshop/build_form.h"
#include "workshop/lesson.h"
#include "workshop/lesson_page.h"

namespace {

// Runs the reader on bytes held in memory by way of an unnamed temporary file, which fclose()
// deletes. The body goes in by its size, not as a C string, so a case may hold a NUL byte and
// still arrive whole.
LessonRead read_body(const std::string& body, Lesson& lesson) {
    FILE* file = tmpfile();
    EXPECT_NE(file, nullptr);
    // EXPECT_NE notes the failure but does not leave the function; this return keeps a null stream
    // away from fwrite() and hands the caller a result that fails its own check.
    if (!file) return {LessonNotOpened, 0};
    fwrite(body.data(), 1, body.size(), file);
    // After fwrite() the position is at the end of the file. C also asks for a repositioning
    // between writing and reading the same stream, so without this the reader would not see the
    // body.
    rewind(file);
    const LessonRead read = read_lesson_stream(file, lesson);
    fclose(file);
    return read;
}

// A file of lines of 100 bytes (a comment each) under a title, `bytes` long in all.
std::string file_of(size_t bytes) {
    // The title line takes 8 bytes, so bytes must be at least 8: the subtraction in the last line
    // is unsigned and would wrap below that.
    std::string body = "titre=T\n";
    while (body.size() + 100 <= bytes) body += "#" + std::string(98, 'c') + "\n";
    // The rest, 0 to 99 bytes, becomes a last comment without a newline. For 250 bytes: 8 for the
    // title, two lines of 100 make 208, then 42 times '#'.
    return body + std::string(bytes - body.size(), '#');
}

}  // namespace

TEST(LessonFile, GoodAndBadFiles) {
    const std::string long_value(kMaxLessonLineBytes - 6, 'x');  // "titre=" and it: at the bound
    struct Case {
        const char* name;
        std::string body;
        LessonProblem problem;
        // Counted from 1, with comment and blank lines included. It is 0 when the file reads well
        // and when the refusal concerns the file as a whole, as for a missing title or too many
        // bytes.
        int32_t line;
    };
    // Bounds come in pairs, the last value taken and the first refused: seed 4294967295 and
    // 4294967296, test share 90 and 91, a line at the bound and one byte longer. A CR before the
    // newline does not count towards the line's length. Keys are matched byte for byte, so "Titre"
    // and "titre " are unknown. The NUL case gives its length, 8 bytes for the title line and 10
    // for the next, because a std::string built from the literal alone would stop at the NUL.
    const Case cases[] = {
        {"a title alone", "titre=Spirales", LessonOk, 0},
        {"comments, blanks, a byte order mark, CRLF", "\xEF\xBB\xBF# note\r\n\r\n   \r\ntitre=A\r\n", LessonOk, 0},
        {"every value at its edge",
         "titre=A\ncouches=1 2000\nepsilon=0,05\nseuil=1e-3\ncodage=cartesiennes\nforme=personnalisee\n"
         "points=0\nphase=-3.5\noffset=2147483647\ncouleur_a=ffffff\ncouleur_b=000000\ngraine=4294967295\n"
         "test=90\nindice=\nquestion=Pourquoi ?\n",
         LessonOk, 0},
        {"a line at the bound", "titre=" + long_value + "\n", LessonOk, 0},
        {"a line at the bound, CR after it", "titre=" + long_value + "\r\n", LessonOk, 0},
        {"a file at the bound", file_of(kMaxLessonBytes), LessonOk, 0},
        {"a line past the bound", "titre=A\ntexte=" + long_value + "x\n", LessonLineTooLong, 2},
        {"a file past the bound", file_of(kMaxLessonBytes + 1), LessonTooLarge, 0},
        {"empty", "", LessonNoTitle, 0},
        {"no title", "texte=Bonjour\n", LessonNoTitle, 0},
        {"no equals sign", "titre=A\n# fine\nsans signe\n", LessonNoEquals, 3},
        {"an unknown key", "titre=A\nTitre=B\n", LessonUnknownKey, 2},
        {"a key with a blank", "titre =A\n", LessonUnknownKey, 1},
        {"a key given twice", "titre=A\nepsilon=1\nepsilon=2\n", LessonRepeated, 3},
        {"a tab", "titre=A\ntexte=a\tb\n", LessonControl, 2},
        {"a NUL byte", std::string("titre=A\ntexte=a\0b\n", 18), LessonControl, 2},
        {"a lone CR inside a line", "titre=A\rB\n", LessonControl, 1},
        {"not UTF-8", "titre=A\n\ntexte=caf\xE9\n", LessonNotUtf8, 3},
        {"a hidden layer of 0", "titre=A\ncouches=10 0\n", LessonBadValue, 2},
        {"no hidden layer", "titre=A\ncouches= \n", LessonBadValue, 2},
        {"layers with a letter", "titre=A\ncouches=10x\n", LessonBadValue, 2},
        {"epsilon of letters", "titre=A\nepsilon=vite\n", LessonBadValue, 2},
        {"an infinite threshold", "titre=A\nseuil=inf\n", LessonBadValue, 2},
        {"a coding in English", "titre=A\ncodage=polar\n", LessonBadValue, 2},
        {"a shape in capitals", "titre=A\nforme=Spirale\n", LessonBadValue, 2},
        {"a negative point count", "titre=A\npoints=-1\n", LessonBadValue, 2},
        {"a colour of G", "titre=A\ncouleur_a=GG0000\n", LessonBadValue, 2},
        {"a seed past 32 bits", "titre=A\ngraine=4294967296\n", LessonBadValue, 2},
        {"a test share past 90", "titre=A\ntest=91\n", LessonBadValue, 2},
    };
    for (const Case& c : cases) {
        // A new Lesson for each case, so that nothing read from one body can be mistaken for a
        // result of the next.
        Lesson lesson;
        const LessonRead read = read_body(c.body, lesson);
        EXPECT_EQ(read.problem, c.problem) << c.name;
        EXPECT_EQ(read.line, c.line) << c.name;
    }
}

// Keys may come in any order, here text before title. The text key may be repeated, unlike epsilon
// in the table above: each line adds to the value.
TEST(LessonFile, ValuesAsWrittenTextLinesJoined) {
    Lesson lesson;
    const LessonRead read = read_body(
        "texte=Première ligne\ntitre=Les spirales\ntexte=\ntexte=Troisième = dernière\r\n"
        "epsilon=0,05\ncodage=polaires\n", lesson);
    ASSERT_EQ(read.problem, LessonOk);
    EXPECT_EQ(lesson.values[LessonTitle], "Les spirales");
    // Three text lines joined by newlines: the empty one in the middle leaves two newlines in a
    // row. The line is split at its first equals sign, so the second one stays in the value, and
    // the CR at the end is dropped.
    EXPECT_EQ(lesson.values[LessonText], "Première ligne\n\nTroisième = dernière");
    // The decimal comma is kept as typed; the reader checks the number but stores the text, and
    // the conversion is left to the building of the network from the form.
    EXPECT_EQ(lesson.values[LessonEpsilon], "0,05");
    EXPECT_EQ(lesson.values[LessonCoding], "polaires");
    // given tells a key the file names from one it leaves out, which an empty value alone could
    // not do.
    EXPECT_FALSE(lesson.given[LessonHint]);
    EXPECT_FALSE(lesson.given[LessonLayers]);

    char text[64];
    lesson_problem_text({LessonUnknownKey, 3}, text, sizeof text);
    EXPECT_STREQ(text, "ligne 3 : clé inconnue");
}

TEST(LessonFile, OnlyRegularFilesAreReadAndListed) {
    ScratchFolder folder(ScratchLayout{false, {}, false});
    const std::string own = folder.at("lecons");
    const std::string installed = folder.at("installees");
    ASSERT_EQ(mkdir(own.c_str(), 0755), 0);
    ASSERT_EQ(mkdir(installed.c_str(), 0755), 0);
    ASSERT_TRUE(write_file(own + "/b.lecon", std::string("titre=B du dossier\n")));
    ASSERT_TRUE(write_file(installed + "/b.lecon", std::string("titre=B installée\n")));
    ASSERT_TRUE(write_file(installed + "/a.lecon", std::string("titre=A\n")));
    // It would read well as a lesson; its name, without the .lecon ending, keeps it off the list.
    ASSERT_TRUE(write_file(installed + "/notes.txt", std::string("titre=N\n")));
    // A plain open of a FIFO for reading waits until some process opens it for writing. Nothing
    // does here, so a reader that opened it that way before checking its kind would hang the test.
    ASSERT_EQ(mkfifo((own + "/tube.lecon").c_str(), 0644), 0);
    ASSERT_EQ(mkdir((own + "/dossier.lecon").c_str(), 0755), 0);

    // The folders end in a slash, and the expected paths hold no second one. They are named
    // strings because the array below keeps pointers into them, which would dangle with
    // temporaries.
    const std::string own_folder = own + "/", installed_folder = installed + "/";
    const char* folders[] = {own_folder.c_str(), installed_folder.c_str()};
    // b.lecon is in both folders and is listed once, from the folder given first: the user's own
    // file hides the installed one of the same name.
    const std::vector<std::string> expected = {installed + "/a.lecon", own + "/b.lecon"};
    EXPECT_EQ(list_lessons(folders, 2), expected);

    Lesson lesson;
    EXPECT_EQ(read_lesson_file((own + "/tube.lecon").c_str(), lesson).problem, LessonNotAFile);
    EXPECT_EQ(read_lesson_file((own + "/dossier.lecon").c_str(), lesson).problem, LessonNotAFile);
    EXPECT_EQ(read_lesson_file((own + "/absente.lecon").c_str(), lesson).problem, LessonNotOpened);
}

// Where the program is installed, ressources/ of the working folder is a link to the installed
// data, and the installed lessons are found beside what it leads to.
TEST(LessonFile, InstalledLessonsBesideTheLinkedResources) {
    ScratchFolder folder(ScratchLayout{false, {}, false});
    // Parents come before their children, since mkdir() makes one level at a time.
    for (const char* made : {"share", "share/ressources", "share/lecons", "travail", "travail/lecons"}) {
        ASSERT_EQ(mkdir(folder.at(made).c_str(), 0755), 0) << made;
    }
    // The system follows the link before it applies "..", so from travail/ the path
    // ressources/../lecons/ leads to share/lecons/ and not to travail/lecons/.
    ASSERT_EQ(symlink(folder.at("share/ressources").c_str(), folder.at("travail/ressources").c_str()), 0);
    ASSERT_TRUE(write_file(folder.at("share/lecons/a.lecon"), std::string("titre=A installée\n")));
    ASSERT_TRUE(write_file(folder.at("share/lecons/b.lecon"), std::string("titre=B installée\n")));
    ASSERT_TRUE(write_file(folder.at("travail/lecons/b.lecon"), std::string("titre=B de l'élève\n")));
    char before[4096];
    ASSERT_NE(getcwd(before, sizeof before), nullptr);
    // The lesson folders are relative paths, so the listing depends on the current folder. That
    // folder belongs to the whole process; no ASSERT stands between here and the chdir() back, so
    // the test cannot return early and leave the tests after it in travail/.
    ASSERT_EQ(chdir(folder.at("travail").c_str()), 0);
    const std::vector<std::string> listed = list_lessons(kLessonFolders, std::size(kLessonFolders));
    EXPECT_EQ(chdir(before), 0);
    // The order is by file name, a before b: sorted by whole path, lecons/ would come before
    // ressources/. The paths stay as joined, with their "..", and are not resolved.
    const std::vector<std::string> expected = {"ressources/../lecons/a.lecon", "lecons/b.lecon"};
    EXPECT_EQ(listed, expected);
}

TEST(LessonFile, ShippedLessonsReadWhole) {
    const std::string folder = std::string(VARENTIS_WORK_DIR) + "/lecons/";
    const char* folders[] = {folder.c_str()};
    const std::vector<std::string> shipped = list_lessons(folders, 1);
    // With an empty list the loop below would check nothing and the test would pass.
    EXPECT_FALSE(shipped.empty()) << "no lesson in " << folder;
    for (const std::string& path : shipped) {
        Lesson lesson;
        const LessonRead read = read_lesson_file(path.c_str(), lesson);
        char why[96];
        lesson_problem_text(read, why, sizeof why);
        EXPECT_EQ(read.problem, LessonOk) << path << ": " << why;
        // Stricter than the reader, which asks for a title alone: a shipped lesson must also give
        // a text, a question and the main settings of the form.
        for (const LessonKey key : {LessonText, LessonQuestion, LessonLayers, LessonEpsilon, LessonThreshold,
                                    LessonCoding, LessonShape}) {
            EXPECT_TRUE(lesson.given[key]) << path << " lacks " << lesson_key_name(key);
        }
    }
}

// ---- the page of the lessons, in a folder of its own whose lecons/ the test lays out

class LessonPage : public WorkshopTest {
protected:
    // A fatal failure here makes GoogleTest skip the test's body, so no test lays its lessons in
    // another folder.
    void SetUp() override {
        WorkshopTest::SetUp();
        ASSERT_EQ(chdir(folder.path.c_str()), 0);
        ASSERT_EQ(mkdir("lecons", 0755), 0);
    }

    void TearDown() override {
        WorkshopTest::TearDown();
        // Leaves the scratch folder while it still exists: the member folder is destroyed with the
        // fixture, after TearDown().
        EXPECT_EQ(chdir(VARENTIS_TESTWORK_DIR), 0);
    }

    // The name is relative to the scratch folder entered in SetUp(). The tests lay their files
    // before they open the page.
    void lay(const char* name, const std::string& body) {
        ASSERT_TRUE(write_file(std::string("lecons/") + name, body));
    }

    // As a std::string, so that EXPECT_EQ compares characters rather than addresses, and so that a
    // text taken earlier does not change with the element.
    std::string text(int32_t id) { return by_id(id).text; }

    ScratchFolder folder;
};

// Every key a teacher may give: the form's fields take its values as written.
const char* const kTeacherLesson =
    "# Pour la classe de 1re B\n"
    "titre=Une leçon complète\n"
    "texte=Première ligne du texte.\n"
    "texte=Seconde ligne.\n"
    "question=Que voyez-vous ?\n"
    "indice=Regardez le centre.\n"
    "couches=12 7\n"
    "epsilon=0,03\n"
    "seuil=0.02\n"
    "codage=polaires\n"
    "forme=spirale\n"
    "points=150\n"
    "phase=0.5\n"
    "offset=3\n"
    "couleur_a=112233\n"
    "couleur_b=AABBCC\n"
    "graine=1234\n"
    "test=25\n";

TEST_F(LessonPage, ArrowsAndReturnFillEveryFieldOfTheForm) {
    // Laid out of order on purpose: the rows below follow the file names 1, 2, 3.
    lay("2-complete.lecon", kTeacherLesson);
    lay("1-premiere.lecon", "titre=La première\ntexte=Rien d'autre.\n");
    lay("3-abimee.lecon", "titre=Abîmée\ncouches=dix\n");
    act(IdLessonsMenu);
    frame();
    ASSERT_TRUE(lessons_page_shown(app.gui));
    EXPECT_EQ(text(IdLesson1), "› La première ‹");
    EXPECT_EQ(text(IdLesson2), "Une leçon complète");
    EXPECT_EQ(text(IdLesson3), "3-abimee.lecon") << "a refused file by its name";
    EXPECT_FALSE(by_id(IdLesson4).visible);
    EXPECT_FALSE(by_id(IdLessonHintButton).visible);

    // Both start at values the lesson does not ask for; otherwise the checks for Polar and Spirals
    // could pass without the lesson having set anything.
    app.workshop.coding = Cartesian;
    app.workshop.shape = Custom;
    press_key(SDLK_DOWN, 0);
    EXPECT_EQ(text(IdLesson2), "› Une leçon complète ‹");
    EXPECT_EQ(text(IdLesson1), "La première");
    press_key(SDLK_RETURN, '\r');
    frame();
    struct Expected {
        int32_t id;
        const char* text;
    };
    for (const Expected& e : {Expected{IdLayers, "12 7"}, Expected{IdEpsilon, "0,03"}, Expected{IdThreshold, "0.02"},
                              Expected{IdPointCount, "150"}, Expected{IdPhase, "0.5"}, Expected{IdOffset, "3"},
                              Expected{IdColourA, "112233"}, Expected{IdColourB, "AABBCC"}}) {
        EXPECT_EQ(text(e.id), e.text) << element_id_name(e.id);
    }
    EXPECT_EQ(app.workshop.coding, Polar);
    EXPECT_EQ(app.workshop.shape, Spirals);
    EXPECT_EQ(app.workshop.lesson.values[LessonSeed], "1234") << "kept for the form's seed";
    EXPECT_EQ(app.workshop.lesson.values[LessonTestShare], "25");
    EXPECT_EQ(text(IdLessonText), "Première ligne du texte.\nSeconde ligne.");
    EXPECT_EQ(text(IdLessonQuestion), "Que voyez-vous ?");
    EXPECT_TRUE(by_id(IdLessonHintButton).visible);
    EXPECT_FALSE(by_id(IdLessonHint).visible) << "the hint waits to be asked for";
    act(IdLessonHintButton);
    EXPECT_TRUE(by_id(IdLessonHint).visible);
    EXPECT_EQ(text(IdLessonHint), "Regardez le centre.");

    // The form builds what the lesson asked for.
    Network built;
    ASSERT_EQ(build_network_from_form(app.gui, app.workshop, built, app.config), BuildOk);
    // Two inputs, the hidden layers of 12 and 7, and two outputs: the lesson names the hidden
    // layers alone, which therefore start at index 1.
    EXPECT_EQ(built.layer_count, 4);
    EXPECT_EQ(built.layer_sizes[1], 12);
    EXPECT_EQ(built.layer_sizes[2], 7);
    EXPECT_DOUBLE_EQ(built.epsilon, 0.03);
    EXPECT_EQ(built.coord_mode, Polar);
    // This network is the test's own, apart from app.network, so the test releases it.
    release_network(built);

    // Down past the last stays on it; the refused file is said with its line, the form kept.
    press_key(SDLK_DOWN, 0);
    // The first press went from the second lesson to the third, the last; this one has nowhere to
    // go.
    press_key(SDLK_DOWN, 0);
    EXPECT_EQ(text(IdLesson3), "› 3-abimee.lecon ‹");
    press_key(SDLK_RETURN, '\r');
    EXPECT_EQ(status_text(), "Leçon lecons/3-abimee.lecon refusée : ligne 2 : valeur refusée");
    EXPECT_TRUE(status_orange());
    // Still the layers of the lesson chosen before: a refused file changes no part of the form
    // checked here.
    EXPECT_EQ(text(IdLayers), "12 7");
}

TEST_F(LessonPage, AClickChoosesAndApprendreTrains) {
    lay("polaire.lecon",
        "titre=Petit réseau\ntexte=Un seul neurone caché.\nquestion=Apprend-il ?\n"
        "couches=3\nepsilon=0.1\nseuil=1.9\ncodage=cartesiennes\nforme=spirale\npoints=20\nphase=0\n"
        "offset=0\ncouleur_a=FF8000\ncouleur_b=0080FF\n");
    act(IdLessonsMenu);
    frame();
    const GuiElement& row = by_id(IdLesson1);
    // A point just inside the row's top left corner. The click both selects and opens the lesson,
    // with no Return after it.
    click(static_cast<uint16_t>(row.dest.x + 20), static_cast<uint16_t>(row.dest.y + 10));
    frame();
    EXPECT_EQ(text(IdLessonQuestion), "Apprend-il ?");
    EXPECT_FALSE(by_id(IdLessonHintButton).visible) << "a lesson without a hint";
    // Trains straight from the lessons page, with the settings the click put into the form.
    act(IdLessonLearn);
    ASSERT_TRUE(network_held(app.network));
    EXPECT_EQ(app.network.layer_sizes[1], 3);
    EXPECT_TRUE(by_id(IdNetworkHeading).visible) << "trained to the network page";
}

TEST_F(LessonPage, AnEmptyFolderSaysSo) {
    act(IdLessonsMenu);
    frame();
    EXPECT_TRUE(by_id(IdLesson1).visible);
    // The first row carries the message, without the marks of a selected lesson. The keys pressed
    // next have no lesson to act on and must leave it as it is.
    EXPECT_EQ(text(IdLesson1), "Aucune leçon");
    press_key(SDLK_DOWN, 0);
    press_key(SDLK_RETURN, '\r');
    EXPECT_EQ(text(IdLesson1), "Aucune leçon");
}

TEST_F(LessonPage, TwelveLessonsTakeTwoPages) {
    for (int i = 1; i <= 12; ++i) {
        char name[32], body[48];
        // Padded to two digits because the list is sorted by file name as text: "10.lecon" would
        // come before "2.lecon".
        snprintf(name, sizeof name, "%02d.lecon", i);
        snprintf(body, sizeof body, "titre=Leçon %d\n", i);
        lay(name, body);
    }
    act(IdLessonsMenu);
    frame();
    EXPECT_TRUE(by_id(IdMoreLessons).visible);
    // Ten rows to a page, so 12 lessons need two pages and the second holds two.
    EXPECT_EQ(text(IdMoreLessons), "Page 1/2 ›");
    EXPECT_EQ(text(IdLesson10), "Leçon 10");

    // Down past the page's last row turns to the next page; a click on the page row turns back
    // to the first after the last.
    for (int i = 0; i < 10; ++i) press_key(SDLK_DOWN, 0);
    // Nine presses go from row 1 to row 10; the tenth turns the page and selects its first row,
    // lesson 11.
    EXPECT_EQ(text(IdLesson1), "› Leçon 11 ‹");
    EXPECT_EQ(text(IdMoreLessons), "Page 2/2 ›");
    EXPECT_FALSE(by_id(IdLesson3).visible);
    act(IdMoreLessons);
    EXPECT_EQ(text(IdLesson1), "› Leçon 1 ‹");
    EXPECT_TRUE(by_id(IdLesson10).visible) << "the rows of a full page are shown again";
    act(IdMoreLessons);
    press_key(SDLK_DOWN, 0);
    press_key(SDLK_RETURN, '\r');
    // Row 2 of page 2 is lesson 10 + 2 = 12. A choice made by the row alone, without the page's
    // offset, would open lesson 2.
    EXPECT_EQ(app.workshop.lesson.values[LessonTitle], "Leçon 12") << "the second row of the second page";
}
