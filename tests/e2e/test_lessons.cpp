// A lesson chosen on the page "Leçons" with the arrow keys and Return fills the creation form;
// its "Apprendre" trains the network the lesson describes to the network page.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "tests/e2e/element_boxes.h"
#include "tests/e2e/expected_screens.h"
#include "tests/e2e/program_session.h"
#include "tests/e2e/workshop_steps.h"

namespace {

// Settings that the form of the scenarios learns quickly (FormEntry, with "30 30").
constexpr const char* kSpiralLesson =
    "titre=Les spirales en polaires\n"
    "texte=Le réseau apprend les deux spirales.\n"
    "question=Combien de temps faut-il ?\n"
    "indice=Regardez le résumé.\n"
    "couches=30 30\nepsilon=0.05\nseuil=0.1\ncodage=polaires\nforme=spirale\npoints=194\n"
    "phase=0\noffset=0\ncouleur_a=FF0000\ncouleur_b=0000FF\n";

TEST(Lessons, ChosenByTheKeysThenLearntToTheNetworkPage) {
    ProgramSession s;
    ASSERT_EQ(mkdir(s.folder.at("lecons").c_str(), 0755), 0);
    ASSERT_TRUE(write_file(s.folder.at("lecons/1-autre.lecon"), std::string("titre=Une autre\ncouches=3\n")));
    ASSERT_TRUE(write_file(s.folder.at("lecons/2-spirales.lecon"), std::string(kSpiralLesson)));
    start_with_settings(s, kQuickTraining);

    click_box(s, element_box(IdLessonsMenu));
    rest_pointer(s);
    press_key(s, "Down");
    press_key(s, "Return");
    Image chosen;
    ASSERT_TRUE(wait_for_status(s, "Leçon choisie : le formulaire de création est rempli", false, chosen))
        << "the lesson chosen with Down and Return was not taken";

    click_box(s, element_box(IdLessonLearn));
    TrainingShots shots;
    ASSERT_TRUE(follow_training(s, shots)) << "no network page after the lesson's \"Apprendre\"";
    EXPECT_TRUE(status_begins_with(s, shots.result, "Résultat de l'Apprentissage : seuil atteint"))
        << "the lesson's network did not reach its threshold";
    // The summary shows the second lesson's layers, rate and threshold, not the first's.
    expect_summary(s, shots.result, spiral_summary("30 30", 60, "0.050000", "0.100000") + "\nPrécision: ",
                   {kSpiralTimeLine, kSpiralAccuracyLine});
}

}  // namespace
