// The workshop at work through the shell: pages and sub-pages, the choice lists, training from
// "Apprendre" and "Améliorer", the live fields of the network page, saving, loading and
// destroying, placing points while the button is held, and the form preset at start-up.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "sets/network_file.h"
#include "tests/scratch_folder.h"
#include "tests/workshop_fixture.h"
#include "workshop/build_form.h"
#include "workshop/load_form.h"
#include "workshop/map_drawing.h"
#include "workshop/point_editor.h"
#include "workshop/save_network.h"
#include "view/preview.h"
#include "view/summary.h"
#include "workshop/training_panel.h"
#include "workshop/training_session.h"
#include "workshop/unsaved_work.h"

namespace {

bool file_exists(const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file) std::fclose(file);
    return file != nullptr;
}

// 1 when both surfaces hold the same pixels, row by row.
bool same_pixels(SDL_Surface* a, SDL_Surface* b) {
    if (a->w != b->w || a->h != b->h || a->format->BytesPerPixel != b->format->BytesPerPixel) {
        return false;
    }
    SDL_LockSurface(a);
    SDL_LockSurface(b);
    bool same = true;
    const size_t row_bytes = static_cast<size_t>(a->w) * a->format->BytesPerPixel;
    for (int y = 0; y < a->h && same; ++y) {
        const auto* row_a = static_cast<const uint8_t*>(a->pixels) + y * a->pitch;
        const auto* row_b = static_cast<const uint8_t*>(b->pixels) + y * b->pitch;
        same = std::memcmp(row_a, row_b, row_bytes) == 0;
    }
    SDL_UnlockSurface(b);
    SDL_UnlockSurface(a);
    return same;
}

// A copy of a surface in its own format, to be released with SDL_FreeSurface.
SDL_Surface* copy_of(SDL_Surface* surface) { return SDL_ConvertSurface(surface, surface->format, SDL_SWSURFACE); }

// Pixels of the status line's band on the screen that are drawn orange, and white.
struct StatusInk {
    int orange, white;
};

StatusInk status_ink(SDL_Surface* screen) {
    StatusInk ink{0, 0};
    for (int y = 576; y < 600; ++y) {
        for (int x = 4; x < 600; ++x) {
            SDL_Color c = colour_at(screen, x, y);
            if (c.r > 230 && c.g > 100 && c.g < 160 && c.b < 40) ++ink.orange;
            if (c.r > 230 && c.g > 230 && c.b > 230) ++ink.white;
        }
    }
    return ink;
}

class Workshop : public WorkshopTest {
protected:
    // A trained network from the valid spiral form, and the network page shown.
    void learn_spirals() {
        open_creation_page();
        fill_spiral_form();
        click_learn();
        ASSERT_TRUE(network_held(app.network));
    }

    std::vector<double> weights() const {
        return weight_list(network);
    }

    void set_points(const std::vector<PlacedPoint>& points) {
        app.workshop.placed_points = points;
    }

    // "Sauvegarder" on the network page under name.
    void save_as(const char* name) {
        will_save(name);
        write_text(by_id(34), "%s", name);
        click(320, 556);
    }

    // Typing name into the load field of the creation page, then Return.
    void load_by_return(const char* name) {
        click(300, 140);
        ASSERT_EQ(app.gui.focused, &by_id(14));
        write_text(by_id(14), "%s", "");
        type_text(name);
        press_key(SDLK_RETURN, '\r');
    }
};

TEST_F(Workshop, EachActionShowsItsPageAndSubPages) {
    EXPECT_EQ(page_shown(), 1);
    click(60, 43);  // "Créer"
    frame();
    EXPECT_EQ(page_shown(), 3);
    EXPECT_TRUE(by_id(20).visible) << "the spiral settings under the caption Spirale";
    EXPECT_FALSE(by_id(23).visible);
    EXPECT_FALSE(by_id(12).visible) << "the list starts closed";

    click(300, 356);  // the shape switch opens its list
    frame();
    EXPECT_TRUE(by_id(12).visible);
    EXPECT_TRUE(by_id(13).visible);
    click(300, 404);  // "Personnalisée"
    EXPECT_EQ(app.workshop.shape, Custom);
    EXPECT_EQ(by_id(19).state, Idle);
    frame();
    EXPECT_STREQ(by_id(19).text, "Personnalisée") << "the caption shows the choice";
    EXPECT_FALSE(by_id(13).visible) << "choosing closes the list";
    EXPECT_TRUE(by_id(23).visible) << "\"Dessiner\" in place of the spiral settings";
    EXPECT_FALSE(by_id(20).visible);

    click(380, 388);  // "Dessiner"
    frame();
    EXPECT_EQ(page_shown(), 5);
    EXPECT_FALSE(by_id(37).visible) << "the class list starts closed";
    click(700, 448);  // "Retour"
    EXPECT_EQ(page_shown(), 3);

    fill_spiral_form();
    click_learn();
    EXPECT_EQ(page_shown(), 4) << "the end of training shows the network page";
    EXPECT_TRUE(app.gui.elements[2].visible) << "with the menu bar";
    frame();
    EXPECT_TRUE(by_id(4).visible) << "\"Réseau\" once a network exists";

    click(600, 40);  // the home icon
    EXPECT_EQ(page_shown(), 1);
    click(200, 40);  // "Réseau"
    EXPECT_EQ(page_shown(), 4);
    click(480, 556);  // "Détruire": the trained network is unsaved, so it asks first
    EXPECT_EQ(page_shown(), 4);
    EXPECT_TRUE(network_held(app.network));
    EXPECT_EQ(status_text(), "Réseau non sauvegardé : Détruire à nouveau pour le perdre (5 s)");
    EXPECT_TRUE(status_orange());
    click(480, 556);  // again
    EXPECT_EQ(page_shown(), 3);
    EXPECT_FALSE(network_held(app.network));
    EXPECT_EQ(status_text(), "Réseau détruit");
    EXPECT_FALSE(status_orange());
    frame();
    EXPECT_FALSE(by_id(4).visible) << "\"Réseau\" hidden again";
}

TEST_F(Workshop, OpenListsTakeTheClicksOverWhatLiesBeneath) {
    open_creation_page();
    click(300, 356);
    frame();
    click(300, 404);  // "Personnalisée", which closes the list
    frame();
    click(300, 356);  // open again
    frame();
    ASSERT_TRUE(by_id(12).visible);
    point_at(700, 600);
    frame();
    EXPECT_EQ(by_id(13).state, Active) << "the chosen item is drawn pressed";
    EXPECT_EQ(by_id(12).state, Idle);
    click(300, 380);  // on "Spirale" and on the phase field beneath it
    EXPECT_EQ(app.workshop.shape, Spirals);
    EXPECT_EQ(app.gui.focused, nullptr);
    frame();
    ASSERT_FALSE(by_id(12).visible);
    click(300, 380);  // the list closed: the phase field
    EXPECT_EQ(app.gui.focused, &by_id(22));

    act(23);
    frame();
    set_points({{0.5, 0.5, 0}});
    app.workshop.point_class = 1;
    click(100, 114);  // the class switch opens its list
    frame();
    ASSERT_TRUE(by_id(37).visible);
    point_at(700, 600);
    frame();
    EXPECT_EQ(by_id(38).state, Active);
    click(30, 148);  // on "Forme A" and on "Annuler" beneath it
    EXPECT_EQ(app.workshop.point_class, 0);
    EXPECT_EQ(app.workshop.placed_points.size(), 1u) << "\"Annuler\" did not act";
    frame();
    EXPECT_FALSE(by_id(37).visible);
    click(30, 148);  // the list closed: "Annuler"
    EXPECT_EQ(app.workshop.placed_points.size(), 0u);
}

TEST_F(Workshop, TrainingEndsOnTheThresholdWithTheResultPage) {
    SDL_Surface* blank = copy_of(by_id(28).image);
    open_creation_page();
    fill_spiral_form();
    click(400, 504);  // "Apprendre"
    ASSERT_TRUE(training_sequence_running(app.workshop));
    one_frame();
    // The frames of the training draw the training view: the preview alone and its message, in
    // white.
    for (int x : {60, 200, 700}) {  // "Créer", "Réseau", "Quitter [ESC]"
        EXPECT_TRUE(same_colour(colour_at(app.gui.screen, x, 43),
                                colour_at(app.gui.images[SlotBackground], x, 43)))
            << "no menu bar while training, x " << x;
    }
    EXPECT_FALSE(same_colour(colour_at(app.gui.screen, 400, 270),
                             colour_at(app.gui.images[SlotBackground], 400, 270)))
        << "the preview is drawn";
    const StatusInk ink = status_ink(app.gui.screen);
    EXPECT_GT(ink.white, 0);
    EXPECT_EQ(ink.orange, 0);
    run_job_frames();
    ASSERT_TRUE(network_held(network));

    EXPECT_EQ(status_head(), "Résultat de l'Apprentissage : seuil atteint");
    EXPECT_FALSE(status_orange());
    EXPECT_EQ(page_shown(), 4);
    EXPECT_TRUE(by_id(28).visible);
    EXPECT_EQ(app.running, 1);
    EXPECT_EQ(app.gui.focused, nullptr);
    char summary[512];
    write_network_summary(network, summary, sizeof summary);
    EXPECT_STREQ(by_id(29).text, summary);
    const std::string result = by_id(IdTrainingResult).text;
    EXPECT_EQ(result.rfind("Seuil atteint en ", 0), 0u) << result;
    EXPECT_NE(result.find(" points appris\n"), std::string::npos) << result;
    EXPECT_FALSE(same_pixels(by_id(28).image, blank));
    SDL_FreeSurface(blank);

    // "Améliorer" goes on from the weights reached, in the same network.
    const double* block = layer_weights(network, 1);
    const std::vector<double> before = weights();
    click(700, 452);
    run_job_frames();
    EXPECT_EQ(layer_weights(network, 1), block);
    EXPECT_NE(weights(), before);
    EXPECT_EQ(page_shown(), 4);
    EXPECT_EQ(status_head(), "Résultat de l'Apprentissage : seuil atteint");
}

// A training that "ends" at once without learning (cycles of no sample, or weights blown up by a
// huge epsilon: one colour) says so; one that learnt the set gives its figures.
TEST_F(Workshop, ATrainingThatLearntNothingIsNamedSo) {
    struct Case {
        const char* name;
        const char* layers;
        const char* epsilon;
        const char* threshold;
        int32_t cycle;
        bool nothing;
    };
    const Case cases[] = {
        {"cycles of no sample", "3", "0.1", "1.9", 0, true},
        {"epsilon 1e9", "3", "1e9", "1.9", 100, true},
        {"learnt", "10 10", "0.1", "0.05", 100, false},
    };
    for (const Case& c : cases) {
        open_creation_page();
        fill_spiral_form();
        write({{15, c.layers}, {16, c.epsilon}, {17, c.threshold}});
        app.workshop.coding = Polar;
        app.config.pts_boucle = c.cycle;
        srand(7);
        act(IdLearn);
        if (app.workshop.pending_confirm) act(IdLearn);   // the network before is unsaved
        ASSERT_TRUE(network_held(app.network)) << c.name << ": " << status_text();
        const std::string status = status_text();
        EXPECT_EQ(status_head(), "Résultat de l'Apprentissage : seuil atteint") << c.name;
        EXPECT_EQ(app.workshop.training.learnt_nothing, c.nothing) << c.name << ": " << status;
        EXPECT_EQ(status.find("rien appris") != std::string::npos, c.nothing) << c.name << ": " << status;
    }
}

// Space pauses a training that would never end; each Right press while paused learns one cycle,
// Space resumes, Escape or a closed window stops it. Each event comes in a frame of its own,
// after a frame that learnt.
TEST_F(Workshop, SpacePausesRightLearnsOneCycleAndSpaceResumes) {
    const SDL_Event space = key_event(SDLK_SPACE, ' '), right = key_event(SDLK_RIGHT, 0);
    const SDL_Event escape = key_event(SDLK_ESCAPE, 27), quit = quit_event();
    constexpr int64_t kResumed = -1;    // more cycles than the steps: the training ran on
    struct Case {
        const char* name;
        std::vector<SDL_Event> events;
        int64_t steps;                  // cycles learnt from the pause to the stop
        const char* status;             // in the frame before the stop
    };
    const Case cases[] = {
        {"three steps", {space, right, right, right, escape}, 3, kPauseMessage},
        {"a step, then resumed", {space, right, space, escape}, kResumed, kTrainingMessage},
        {"Right while it runs learns nothing more", {right, space, right, escape}, 1, kPauseMessage},
        {"Escape at once", {space, escape}, 0, kPauseMessage},
        {"window closed", {space, right, quit}, 1, kPauseMessage},
    };
    learn_spirals();
    network.threshold = -1.0;   // never reached
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app.workshop.escape_held = false;
        const int64_t curve_before = app.workshop.curve.last.samples;
        start(IdImprove);
        one_frame();
        one_frame();
        const TrainingFigures& figures = app.workshop.training;
        int64_t paused_at = -1;
        std::string status_before_stop;
        for (SDL_Event event : c.events) {
            if (event.type == SDL_QUIT || event.key.keysym.sym == SDLK_ESCAPE) status_before_stop = status_text();
            ASSERT_EQ(SDL_PushEvent(&event), 0);
            one_frame();
            if (event.key.keysym.sym == SDLK_SPACE && paused_at < 0) paused_at = figures.tally.cycles;
        }
        run_job_frames();
        if (c.steps == kResumed) {
            EXPECT_GT(figures.tally.cycles, paused_at + 1);
        } else {
            EXPECT_EQ(figures.tally.cycles, paused_at + c.steps);
        }
        EXPECT_EQ(figures.tally.samples, figures.tally.cycles * app.config.pts_boucle);
        EXPECT_EQ(app.workshop.curve.last.samples, curve_before + figures.tally.samples);
        EXPECT_FALSE(figures.reached);
        EXPECT_EQ(status_before_stop, c.status);
        EXPECT_EQ(page_shown(), 4);
    }
    // The close asked for the unsaved network: the program goes on until a second close.
    EXPECT_EQ(app.running, 1);
    EXPECT_EQ(status_text(), "Réseau non sauvegardé : fermer à nouveau la fenêtre pour quitter (5 s)");
}

TEST_F(Workshop, EscapeOrClosingTheWindowInterruptsAndTheSequenceCompletes) {
    struct Case {
        const char* name;
        SDL_Event event;
        const char* status;  // a closed window asks at once for the network it leaves unsaved
    };
    const Case cases[] = {
        {"Escape", key_event(SDLK_ESCAPE, 27), "Résultat de l'Apprentissage : interrompu"},
        {"window closed", quit_event(), "Réseau non sauvegardé : fermer à nouveau la fenêtre pour quitter (5 s)"},
    };
    for (const Case& c : cases) {
        app.running = 1;
        app.workshop.network_unsaved = 0;  // the network of the case before was saved
        app.workshop.escape_held = false;
        open_creation_page();
        fill_spiral_form();
        write_text(by_id(29), "%s", "Aucune Statistiques");
        click(400, 504);  // "Apprendre"
        SDL_Event event = c.event;
        SDL_PushEvent(&event);  // met by the first frame of the training
        bool orange = false;
        while (job_running(app.workshop)) {
            one_frame();
            orange = orange || status_ink(app.gui.screen).orange > 0;
        }
        EXPECT_EQ(app.running, 1) << c.name;
        EXPECT_TRUE(orange) << c.name << ": the interruption in orange";
        EXPECT_EQ(page_shown(), 4) << c.name;
        EXPECT_TRUE(app.gui.elements[2].visible) << c.name;
        EXPECT_EQ(std::strncmp(by_id(29).text, "> Configuration", 15), 0) << c.name;
        EXPECT_EQ(status_head(), c.status) << c.name;
        EXPECT_FALSE(app.workshop.training.reached) << c.name;
        if (c.event.type != SDL_QUIT) continue;
        send(quit_event());
        EXPECT_EQ(app.running, 0) << c.name << ": the second close ends";
    }
}

// The key repeats of an Escape that stopped the training end nothing more, nor does a second
// press just after the training (a double tap); once it has been released and the moment has
// passed, a new press ends the program. A press and its release both within the training leave
// nothing held.
TEST_F(Workshop, AnEscapeHeldSinceTheTrainingEndsTheTrainingOnly) {
    SDL_Event release = key_event(SDLK_ESCAPE, 27);
    release.type = release.key.type = SDL_KEYUP;
    release.key.state = SDL_RELEASED;
    struct Case {
        const char* name;
        bool released_in_training;
    };
    for (const Case& c : {Case{"held", false}, Case{"pressed and released", true}}) {
        app.running = 1;
        app.workshop.network_unsaved = 0;  // the network of the case before was saved
        open_creation_page();
        fill_spiral_form();
        SDL_Event press = key_event(SDLK_ESCAPE, 27);
        SDL_PushEvent(&press);
        if (c.released_in_training) SDL_PushEvent(&release);
        click_learn();
        ASSERT_EQ(page_shown(), 4) << c.name;
        if (!c.released_in_training) {
            for (int repeat = 0; repeat < 3; ++repeat) press_key(SDLK_ESCAPE, 27);
            EXPECT_EQ(app.running, 1) << c.name << ": a key repeat ended the program";
            send(release);
        }
        press_key(SDLK_ESCAPE, 27);
        EXPECT_EQ(app.running, 1) << c.name << ": a second press just after the training";
        send(release);
        SDL_Delay(kEscapeGraceMs + 20);
        press_key(SDLK_ESCAPE, 27);
        EXPECT_EQ(app.running, 1) << c.name << ": a new press asks for the unsaved network";
        EXPECT_EQ(status_text(), "Réseau non sauvegardé : [ESC] à nouveau pour quitter (5 s)");
        press_key(SDLK_ESCAPE, 27);
        EXPECT_EQ(app.running, 1) << c.name << ": its key repeat does not answer";
        send(release);
        press_key(SDLK_ESCAPE, 27);
        EXPECT_EQ(app.running, 0) << c.name << ": a second press after the release";
        send(release);
    }
}

// Events arriving at once while each job runs, more than a hundred of them (SDL's queue holds
// 127): every one reaches the window once and in its order, as the effect of each shows.
TEST_F(Workshop, EveryEventDuringAJobReachesTheWindowOnceInOrder) {
    constexpr int kMany = 121;
    const SDL_Event right = key_event(SDLK_RIGHT, 0);
    auto moves = [](int count) {
        std::vector<SDL_Event> events;
        for (int i = 0; i < count; ++i) events.push_back(motion_event(static_cast<uint16_t>(100 + i), 300));
        return events;
    };
    auto clicked = [](std::vector<SDL_Event> events, uint16_t x, uint16_t y) {
        events.push_back(motion_event(x, y));
        events.push_back(button_event(SDL_MOUSEBUTTONDOWN, x, y));
        events.push_back(button_event(SDL_MOUSEBUTTONUP, x, y));
        return events;
    };
    std::string typed;
    std::vector<SDL_Event> typing = clicked({}, 700, 140);  // the live epsilon field
    for (int i = 0; i < 60; ++i) {
        const char c = static_cast<char>('0' + i % 10);
        typed += c;
        SDL_Event press = key_event(static_cast<SDLKey>(c), static_cast<uint16_t>(c));
        SDL_Event release = press;
        release.type = release.key.type = SDL_KEYUP;
        typing.push_back(press);
        typing.push_back(release);
    }
    std::vector<SDL_Event> steps(3, right);  // while it runs, Right asks nothing
    steps.push_back(key_event(SDLK_SPACE, ' '));
    steps.insert(steps.end(), kMany, right);
    std::vector<SDL_Event> closing = moves(kMany);
    closing.push_back(quit_event());

    int64_t cycles_before = 0;
    struct Case {
        const char* name;
        int32_t job_id;                // the element that starts the job
        std::vector<SDL_Event> events;
        std::function<void()> check;   // once the job is over
    };
    const Case cases[] = {
        {"training: Space, then a step per Right", IdImprove, steps,
         [&] {
             EXPECT_EQ(app.workshop.training.tally.cycles, cycles_before + kMany);
             EXPECT_EQ(status_text(), kPauseMessage);
         }},
        {"training: motions, then a close", IdImprove, closing,
         [&] {
             EXPECT_EQ(page_shown(), 4);
             EXPECT_EQ(app.workshop.pending_confirm, ConfirmWindowClose);
             EXPECT_EQ(app.gui.mouse_x, 100 + kMany - 1);
         }},
        {"map: a field clicked and typed into", IdTrace, typing,
         [&] {
             EXPECT_EQ(by_id(IdLiveEpsilon).text, "0.100000" + typed) << "typed after the value shown";
             EXPECT_EQ(app.gui.focused, &by_id(IdLiveEpsilon));
             EXPECT_TRUE(job_running(app.workshop) || status_text() == "Résultat du Dernier Apprentissage")
                 << "the typing ended the drawing: " << status_text();
         }},
        {"map: motions, then \"Quitter [ESC]\"", IdTrace, clicked(moves(kMany), 700, 44),
         [&] {
             EXPECT_EQ(app.workshop.pending_confirm, ConfirmQuitButton);
             EXPECT_EQ(app.gui.mouse_x, 700);
         }},
        {"neurons: motions, then \"Suivant\"", IdNeuronsButton, clicked(moves(kMany), 700, 452),
         [&] {
             EXPECT_EQ(page_shown(), NeuronsPage);
             EXPECT_EQ(app.workshop.neuron_page, 1) << "\"Suivant\" came once, after the motions";
         }},
    };
    open_creation_page();
    fill_spiral_form();
    write({{15, "20 20"}});
    click_learn();
    ASSERT_TRUE(network_held(network));
    network.threshold = -1.0;   // the trainings never end alone
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        act(IdNetworkMenu);
        move_focus(app.gui, app.workshop, network, nullptr);
        app.workshop.pending_confirm = ConfirmNone;
        app.workshop.escape_held = false;
        start(c.job_id);
        one_frame();   // shows the job starting; its work begins with the next frame
        ASSERT_TRUE(job_running(app.workshop));
        cycles_before = app.workshop.training.tally.cycles;
        for (SDL_Event event : c.events) ASSERT_EQ(SDL_PushEvent(&event), 0);
        one_frame();
        while (app.workshop.job.kind == JobTraining && app.workshop.job.training.steps > 0) one_frame();
        SDL_Event left;
        EXPECT_EQ(SDL_PollEvent(&left), 0) << "an event was left in the queue";
        c.check();
        if (job_running(app.workshop)) end_job(app.gui, app.workshop, network, app.config, EndByEscape);
        run_job_frames();
        EXPECT_EQ(app.running, 1);
    }
}

// A wrong value typed into a live field is refused in orange, naming the value kept; a good
// one goes into the network silently.
TEST_F(Workshop, LiveFieldsFollowTheNetwork) {
    struct Case {
        const char* name;
        int32_t id;
        uint16_t x, y;      // where to click the field
        const char* typed;
        const char* shown;  // once the focus has gone
        const char* said;   // the orange status line then, or "" for none
    };
    const Case cases[] = {
        {"epsilon", 30, 700, 140, "0.5", "0.500000", ""},
        {"epsilon, letters", 30, 700, 140, "abc", "0.500000", "Facteur Epsilon incorrect : valeur conservée 0.5"},
        {"epsilon, not a number", 30, 700, 140, "nan", "0.500000",
         "Facteur Epsilon incorrect : valeur conservée 0.5"},
        {"epsilon, negative", 30, 700, 140, "-0.1", "0.500000", "Facteur Epsilon négatif : valeur conservée 0.5"},
        {"threshold", 31, 700, 196, "0.25", "0.250000", ""},
        {"threshold, empty", 31, 700, 196, "", "0.250000", "Seuil incorrect : valeur conservée 0.25"},
        {"threshold, decimal comma", 31, 700, 196, "0,125", "0.125000", ""},
        {"threshold, letters", 31, 700, 196, "abc", "0.125000", "Seuil incorrect : valeur conservée 0.125"},
        {"threshold, back", 31, 700, 196, "0.25", "0.250000", ""},
        {"colour A, two digits", 32, 700, 284, "ff", "0000FF", ""},
        {"colour B, seven digits", 33, 700, 316, "1ff8000", "FF8000", ""},
        {"colour B, no digit", 33, 700, 316, "zz", "FF8000", "Couleur B incorrecte : valeur conservée FF8000"},
    };
    learn_spirals();
    frame();
    EXPECT_STREQ(by_id(30).text, "0.100000");
    EXPECT_STREQ(by_id(31).text, "1.900000");
    EXPECT_STREQ(by_id(32).text, "FF8000");
    EXPECT_STREQ(by_id(33).text, "0080FF");
    for (const Case& c : cases) {
        click(c.x, c.y);
        ASSERT_EQ(app.gui.focused, &by_id(c.id)) << c.name;
        write_text(by_id(c.id), "%s", "");
        type_text(c.typed);
        frame();
        EXPECT_STREQ(by_id(c.id).text, c.typed) << c.name << ": left as typed while focused";
        set_status(app.gui, "", false);
        click(700, 360);  // nothing there
        frame();
        EXPECT_STREQ(by_id(c.id).text, c.shown) << c.name;
        EXPECT_EQ(status_text(), c.said) << c.name;
        EXPECT_EQ(status_orange(), c.said[0] != '\0') << c.name;
    }
    // "Améliorer" pressed with a wrong value typed trains with the value kept, the refusal
    // staying on the status line as it starts.
    click(700, 196);
    write_text(by_id(31), "%s", "seuil");
    click(700, 452);  // "Améliorer"
    EXPECT_TRUE(training_sequence_running(app.workshop));
    EXPECT_EQ(status_text(), "Seuil incorrect : valeur conservée 0.25");
    EXPECT_TRUE(status_orange());
    EXPECT_EQ(network.threshold, 0.25);
    press_key(SDLK_ESCAPE, 27);
    run_job_frames();
    app.workshop.escape_held = false;
    EXPECT_EQ(network.epsilon, 0.5);
    EXPECT_EQ(network.threshold, 0.25);
    EXPECT_EQ(colour_rgb(network.colours[0]), 0x0000FFu);
    EXPECT_EQ(colour_rgb(network.colours[1]), 0xFF8000u);

    // "Tracer" paints with the colours typed: pure blue and orange only.
    click(700, 416);
    run_job_frames();
    EXPECT_EQ(status_text(), "Résultat du Dernier Apprentissage");
    EXPECT_EQ(page_shown(), 4);
    SDL_Color corner = colour_at(by_id(28).image, 0, 399);
    EXPECT_LT(corner.g, 129) << "a blend of 0000FF and FF8000 has at most 128 green";

    // Without a network the fields keep whatever they hold. "Détruire" asks for the edited
    // network, then destroys it.
    act(11);
    EXPECT_TRUE(network_held(app.network)) << "the edited network is unsaved";
    act(11);
    ASSERT_FALSE(network_held(app.network));
    act(4);
    write_text(by_id(30), "%s", "tout");
    frame();
    app.gui.focused = &by_id(31);
    write_text(by_id(31), "%s", "0.7");
    frame();
    app.gui.focused = nullptr;
    frame();
    EXPECT_STREQ(by_id(30).text, "tout");
    EXPECT_STREQ(by_id(31).text, "0.7");
    EXPECT_EQ(network.threshold, 0.25) << "the released record is not written";
}

// The last keys and the change of focus in one pass of the main loop, with no frame between: the
// value kept is the whole text, whichever way the field is left. Erasing the old value on the way
// to an unreadable one keeps the old value, not what was left of it half-erased.
TEST_F(Workshop, ALiveFieldLeftInTheFrameOfItsLastKeysKeepsItsWholeText) {
    enum class Leave { Click, Tab, Return };
    struct Case {
        const char* name;
        int32_t id;
        uint16_t x, y;
        const char* typed;
        Leave leave;
        const char* shown;
    };
    const Case cases[] = {
        {"epsilon, click", 30, 700, 140, "0.0123", Leave::Click, "0.012300"},
        {"threshold, Tab", 31, 700, 196, "0.0456", Leave::Tab, "0.045600"},
        {"colour A, Return", 32, 700, 284, "12AB34", Leave::Return, "12AB34"},
        {"colour B, click", 33, 700, 316, "52CD78", Leave::Click, "52CD78"},
        {"colour A, unreadable", 32, 700, 284, "rouge", Leave::Tab, "12AB34"},
        {"colour B, unreadable", 33, 700, 316, "GG00", Leave::Return, "52CD78"},
        {"epsilon, unreadable", 30, 700, 140, "abc", Leave::Click, "0.012300"},
    };
    learn_spirals();
    frame();
    for (const Case& c : cases) {
        click(c.x, c.y);
        frame();
        for (size_t n = std::strlen(by_id(c.id).text); n > 0; --n) press_key(SDLK_BACKSPACE, 8);
        frame();
        type_text(c.typed);
        switch (c.leave) {
        case Leave::Click: click(700, 360); break;
        case Leave::Tab: press_key(SDLK_TAB, 9); break;
        case Leave::Return: press_key(SDLK_RETURN, 13); break;
        }
        EXPECT_NE(app.gui.focused, &by_id(c.id)) << c.name;
        frame();
        EXPECT_STREQ(by_id(c.id).text, c.shown) << c.name;
    }
    EXPECT_DOUBLE_EQ(network.epsilon, 0.0123);
    EXPECT_DOUBLE_EQ(network.threshold, 0.0456);
    EXPECT_EQ(colour_rgb(network.colours[0]), 0x12AB34u);
    EXPECT_EQ(colour_rgb(network.colours[1]), 0x52CD78u);
}

// Values that six decimals do not hold, or hold only as long texts, and ordinary ones. The form
// refuses none of them: any finite number is an epsilon, a threshold or a phase.
const double kKeptValues[] = {1e-7, 0.05, 0.1, 1e9, -0.5};

// A live field clicked and left without a key typed changes nothing: the network keeps its
// value exactly and is not marked unsaved, and the text shown reads back as that value.
TEST_F(Workshop, LiveFieldsClickedInAndOutKeepTheirValues) {
    struct Field {
        int32_t id;
        uint16_t x, y;  // where to click it
    };
    const Field fields[] = {{IdLiveEpsilon, 700, 140}, {IdLiveThreshold, 700, 196},
                            {IdLiveColourA, 700, 284}, {IdLiveColourB, 700, 316}};
    learn_spirals();
    save_as("champs_gardes");
    ASSERT_EQ(status_text(), "Réseau Sauvegardé avec succès");
    for (const double value : kKeptValues) {
        network.epsilon = value;
        network.threshold = -value;
        frame();
        for (const Field& f : fields) {
            click(f.x, f.y);
            ASSERT_EQ(app.gui.focused, &by_id(f.id)) << value;
            frame();
            click(700, 360);  // nothing there
            frame();
        }
        EXPECT_EQ(network.epsilon, value);
        EXPECT_EQ(network.threshold, -value);
        EXPECT_EQ(colour_rgb(network.colours[0]), 0xFF8000u) << value;
        EXPECT_EQ(colour_rgb(network.colours[1]), 0x0080FFu) << value;
        EXPECT_FALSE(app.workshop.network_unsaved) << value;
        double shown = 0.0;
        ASSERT_TRUE(read_real_field(by_id(IdLiveEpsilon).text, shown)) << by_id(IdLiveEpsilon).text;
        EXPECT_EQ(shown, value) << by_id(IdLiveEpsilon).text;
    }
    // A value typed over the text is still read, also one that only the last digits tell apart.
    click(700, 140);
    write_text(by_id(IdLiveEpsilon), "%s", "");
    type_text("1.0000000000000002");
    click(700, 360);
    EXPECT_EQ(network.epsilon, 1.0000000000000002);
    EXPECT_TRUE(app.workshop.network_unsaved);
}

// A saved network loaded into the form and built again ("Apprendre") has exactly the epsilon,
// threshold and phase it was saved with (epsilon and threshold at least 0, the threshold below
// 2, as the form takes them). An Escape waiting in the queue ends each training at its first
// look, whatever the threshold.
TEST_F(Workshop, LoadedValuesBuildTheSameNetworkAgain) {
    learn_spirals();
    will_save("valeurs_gardees");
    for (const double value : kKeptValues) {
        app.workshop.network_unsaved = false;  // the file holds it: loading replaces it unasked
        const double rate = std::fabs(value) < 2.0 ? std::fabs(value) : 1.0 / value;
        network.epsilon = std::fabs(value);
        network.threshold = rate;
        network.phase = value;
        ASSERT_EQ(save_network_file(network, "valeurs_gardees"), Saved);
        act(IdCreateMenu);
        write_text(by_id(IdLoadName), "%s", "valeurs_gardees");
        click(580, 140);  // "Charger"
        ASSERT_EQ(status_text(), "Réseau Chargé avec succès") << value;
        frame();
        SDL_Event escape = key_event(SDLK_ESCAPE, 27);
        SDL_PushEvent(&escape);
        network.epsilon = network.threshold = network.phase = 0.0;
        click_learn();
        ASSERT_TRUE(network_held(app.network)) << value << ": " << status_text();
        EXPECT_EQ(network.epsilon, std::fabs(value)) << by_id(IdEpsilon).text;
        EXPECT_EQ(network.threshold, rate) << by_id(IdThreshold).text;
        EXPECT_EQ(network.phase, value) << by_id(IdPhase).text;
        SDL_Event left;
        while (SDL_PollEvent(&left)) {}
        app.workshop.escape_held = false;
    }
}

// "Améliorer" with settings that cannot change anything (as a loaded file may hold them) says so
// in orange and trains nothing; "Apprendre" refuses them the same way (test_build_form.cpp).
TEST_F(Workshop, ImprovingWithSettingsThatCannotWorkSaysWhy) {
    learn_spirals();
    struct Case {
        double epsilon, threshold;
        const char* said;
    };
    const Case cases[] = {
        {0.0, 0.1, "Facteur Epsilon nul : l'apprentissage ne changerait aucun poids"},
        {0.1, 2.0,
         "Seuil de 2 ou plus : l'erreur d'un cycle reste sous 2, l'apprentissage s'arrêterait sans rien "
         "apprendre"},
    };
    const std::vector<double> weights = weight_list(network);
    for (const Case& c : cases) {
        network.epsilon = c.epsilon;
        network.threshold = c.threshold;
        act(IdImprove);
        EXPECT_EQ(status_text(), c.said);
        EXPECT_TRUE(status_orange());
        EXPECT_FALSE(job_running(app.workshop));
        EXPECT_EQ(weight_list(network), weights);
    }
}

// Names as a person types them: blanks only are no name, a name typed with its file's extension
// names that file, not one with the extension twice, for "Sauvegarder" and "Charger" alike.
TEST_F(Workshop, TypedNamesAreTakenAsMeant) {
    // Names of this test alone: the tests share their working folder and run side by side.
    learn_spirals();
    act(4);
    struct Case {
        const char* typed;
        const char* status;  // after "Sauvegarder"
        const char* file;    // the file written, or null
    };
    const Case cases[] = {
        {"   ", "Veuillez entrer un nom de réseau", nullptr},
        {".vrt", "Veuillez entrer un nom de réseau", nullptr},
        {"nomtape.vrt", "Réseau Sauvegardé avec succès", "neu/nomtape.vrt"},
        {"nomtape2.VRT", "Réseau Sauvegardé avec succès", "neu/nomtape2.vrt"},
        {" nomtape", "Réseau Sauvegardé avec succès", "neu/ nomtape.vrt"},
    };
    for (const Case& c : cases) {
        if (c.file) will_save(std::string(c.file + 4, std::strlen(c.file) - 8));
        app.workshop.network_unsaved = false;  // a save onto a file of this network asks nothing
        write_text(by_id(IdSaveName), "%s", c.typed);
        act(IdSave);
        EXPECT_EQ(status_text(), c.status) << '"' << c.typed << '"';
        if (c.file) { EXPECT_TRUE(file_exists(c.file)) << c.file; }
    }
    EXPECT_FALSE(file_exists("neu/nomtape.vrt.vrt"));
    EXPECT_FALSE(file_exists("neu/   .vrt"));
    EXPECT_FALSE(file_exists("neu/.vrt"));

    act(3);
    for (const char* typed : {"   ", "nomtape.vrt"}) {
        load_by_return(typed);
        const bool blank = typed[0] == ' ';
        EXPECT_EQ(status_text(), blank ? "Veuillez entrer un nom de réseau" : "Réseau Chargé avec succès") << typed;
        EXPECT_EQ(status_orange(), blank) << typed;
    }
    EXPECT_STREQ(by_id(IdSaveName).text, "nomtape") << "the name loaded, without its extension";
}

TEST_F(Workshop, SaveLoadAndDestroyReportInTheStatusLine) {
    // Without a network the four network actions do nothing at all.
    set_status(app.gui, "avant", 0);
    for (int32_t id : {7, 9, 10, 11}) {
        app.gui.focused = &by_id(id);
        act(id);
        EXPECT_EQ(status_text(), "avant") << id;
        EXPECT_EQ(app.gui.focused, nullptr) << id;
        EXPECT_EQ(page_shown(), 1) << id;
    }

    learn_spirals();
    save_as("");
    EXPECT_EQ(status_text(), "Veuillez entrer un nom de réseau");
    EXPECT_TRUE(status_orange());

    save_as("essai");
    EXPECT_EQ(status_text(), "Réseau Sauvegardé avec succès");
    EXPECT_FALSE(status_orange());
    EXPECT_TRUE(file_exists("neu/essai.vrt"));

    // A failed load keeps the held network.
    const double* block = layer_weights(network, 1);
    act(3);
    for (const char* name : {"absent", ""}) {
        load_by_return(name);
        EXPECT_EQ(status_text(), name[0] ? "Impossible de Charger le Réseau : aucun réseau \"absent\" dans neu/"
                                         : "Veuillez entrer un nom de réseau")
            << '"' << name << '"';
        EXPECT_TRUE(status_orange()) << name;
        EXPECT_TRUE(network_held(app.network)) << name;
        EXPECT_EQ(layer_weights(network, 1), block) << name;
        EXPECT_EQ(app.gui.focused, nullptr) << name;
    }

    act(4);
    click(480, 556);  // "Détruire"
    EXPECT_FALSE(network_held(app.network));
    EXPECT_EQ(page_shown(), 3);

    write_text(by_id(34), "%s", "");
    load_by_return("essai");
    EXPECT_EQ(status_text(), "Réseau Chargé avec succès");
    EXPECT_FALSE(status_orange());
    EXPECT_TRUE(network_held(app.network));
    EXPECT_EQ(page_shown(), 3) << "loading does not change the page";
    // The network page draws the loaded network's map as it opens, as "Tracer" does.
    frame();
    EXPECT_TRUE(by_id(4).visible);
    click(200, 40);  // "Réseau"
    run_job_frames();
    EXPECT_EQ(status_text(), "Résultat du Dernier Apprentissage");
    SDL_Surface* expected = copy_of(by_id(28).image);
    draw_class_preview(network, expected, 1);
    EXPECT_TRUE(same_pixels(by_id(28).image, expected)) << "the loaded network's map is not drawn";
    SDL_FreeSurface(expected);
    // Once drawn, the page opens without drawing it again.
    set_status(app.gui, "avant", false);
    act(3);
    act(4);
    EXPECT_EQ(status_text(), "avant");
    click(320, 556);  // "Sauvegarder" straight after: the loaded name
    EXPECT_EQ(status_text(), "Réseau Sauvegardé avec succès");
}

// Return in a field presses its page's main button as a click would, questions included:
// "Apprendre" from every field of the form (an unsaved network held, the first Return asks and
// the second builds anew), "Sauvegarder" from the save field, "Charger" from the load field.
TEST_F(Workshop, ReturnInAFieldPressesItsPagesMainButton) {
    learn_spirals();
    char question[256];
    confirm_message(ConfirmLearn, kNetworkUnsaved, question, sizeof question);
    auto return_in = [&](int32_t id) {
        const GuiElement& field = by_id(id);
        click(static_cast<uint16_t>(field.dest.x + 10), static_cast<uint16_t>(field.dest.y + 12));
        ASSERT_EQ(app.gui.focused, &field) << element_id_name(id);
        press_key(SDLK_RETURN, '\r');
    };
    for (const int32_t id : {IdLayers, IdEpsilon, IdThreshold, IdPointCount, IdPhase, IdOffset, IdColourA,
                             IdColourB}) {
        act(IdCreateMenu);
        frame();
        const std::vector<double> before = weights();
        return_in(id);
        EXPECT_EQ(status_text(), question) << element_id_name(id);
        EXPECT_EQ(weights(), before) << element_id_name(id) << ": built without asking";
        return_in(id);
        EXPECT_TRUE(training_sequence_running(app.workshop)) << element_id_name(id);
        run_job_frames();
        EXPECT_NE(weights(), before) << element_id_name(id) << ": no new network";
        EXPECT_EQ(page_shown(), NetworkPage) << element_id_name(id);
    }

    will_save("par_retour");
    write_text(by_id(IdSaveName), "%s", "par_retour");
    return_in(IdSaveName);
    EXPECT_EQ(status_text(), "Réseau Sauvegardé avec succès");
    EXPECT_TRUE(file_exists("neu/par_retour.vrt"));

    act(IdCreateMenu);
    frame();
    click_learn();  // a new network, unsaved
    const std::vector<double> trained = weights();
    act(IdCreateMenu);
    frame();
    write_text(by_id(IdLoadName), "%s", "par_retour");
    return_in(IdLoadName);
    confirm_message(ConfirmLoad, kNetworkUnsaved, question, sizeof question);
    EXPECT_EQ(status_text(), question);
    EXPECT_EQ(weights(), trained);
    return_in(IdLoadName);
    EXPECT_EQ(status_text(), "Réseau Chargé avec succès");
    EXPECT_NE(weights(), trained);
}

TEST_F(Workshop, LoadingWritesTheSavedSettingsBackIntoTheForm) {
    struct Case {
        const char* name;
        ShapeKind shape;
        bool polar;
        const char* layers;
        const char* loaded_layers;
    };
    const Case cases[] = {
        {"custom_cartesien", Custom, false, "4 3", "4 3 "},
        {"custom_polaire", Custom, true, " 005", "5 "},
        {"spirale_polaire", Spirals, true, "6  2", "6 2 "},
    };
    const std::vector<PlacedPoint> drawn = {
        {0.25, 0.75, 0}, {0.5, 0.5, 1}, {0.9, 0.3, 0}, {0.1, 0.2, 1}, {0.6, 0.95, 1}};
    for (const Case& c : cases) {
        app.workshop.network_unsaved = 0;  // the network of the case before is not wanted
        open_creation_page();
        fill_spiral_form();
        write({{15, c.layers}, {16, "0.125"}, {17, "1.5"}, {20, "12"}, {21, "3"}, {22, "0.5"},
               {24, "00FF00"}, {25, "FF"}});
        app.workshop.shape = c.shape;
        app.workshop.coding = c.polar ? Polar : Cartesian;
        set_points(drawn);
        click_learn();
        ASSERT_TRUE(network_held(app.network)) << c.name;
        save_as(c.name);
        ASSERT_EQ(status_text(), "Réseau Sauvegardé avec succès") << c.name;
        const std::string summary = by_id(29).text;

        // Everything the load writes is set to something else first.
        click(480, 556);  // "Détruire"
        write({{15, ""}, {16, ""}, {17, ""}, {19, "Spirale"}, {20, "garde"}, {21, "garde"},
               {22, "garde"}, {24, ""}, {25, ""}, {29, "Aucune Statistiques"}, {34, ""}});
        app.workshop.coding = c.polar ? Cartesian : Polar;
        clear_points(app.workshop);

        write_text(by_id(14), "%s", c.name);
        click(580, 140);  // "Charger"
        ASSERT_EQ(status_text(), "Réseau Chargé avec succès") << c.name;
        EXPECT_STREQ(by_id(15).text, c.loaded_layers) << c.name;
        EXPECT_STREQ(by_id(16).text, "0.125000") << c.name;
        EXPECT_STREQ(by_id(17).text, "1.500000") << c.name;
        EXPECT_EQ(app.workshop.coding, c.polar ? Polar : Cartesian) << c.name;
        EXPECT_STREQ(by_id(24).text, "00FF00") << c.name;
        EXPECT_STREQ(by_id(25).text, "0000FF") << c.name;
        EXPECT_STREQ(by_id(34).text, c.name) << c.name;
        EXPECT_EQ(by_id(29).text, summary) << c.name;
        EXPECT_STREQ(by_id(IdTrainingResult).text, "") << c.name << ": the result of a training before the load";
        if (c.shape == Spirals) {
            EXPECT_EQ(app.workshop.shape, Spirals) << c.name;
            EXPECT_STREQ(by_id(20).text, "12") << c.name;
            EXPECT_STREQ(by_id(21).text, "3") << c.name;
            EXPECT_STREQ(by_id(22).text, "0.500000") << c.name;
        } else {
            EXPECT_EQ(app.workshop.shape, Custom) << c.name;
            EXPECT_STREQ(by_id(20).text, "garde") << c.name << ": spiral fields kept";
        }

        // The placed points describe the set again.
        const size_t expected_count = c.shape == Spirals ? 12 : drawn.size();
        ASSERT_EQ(app.workshop.placed_points.size(), expected_count) << c.name;
        double farthest = 0.0;
        for (const PlacedPoint& p : drawn) {
            farthest = std::max(farthest, std::hypot(p.x - 0.5, p.y - 0.5));
        }
        for (size_t i = 0; i < expected_count; ++i) {
            const PlacedPoint& got = app.workshop.placed_points[i];
            if (c.shape == Spirals) {
                EXPECT_EQ(got.point_class, i % 2) << c.name << " point " << i;
                EXPECT_LE(std::hypot(got.x - 0.5, got.y - 0.5), 0.5 + 1e-12) << c.name;
                continue;
            }
            const PlacedPoint& want = drawn[static_cast<size_t>(i)];
            EXPECT_EQ(got.point_class, want.point_class) << c.name << " point " << i;
            const double scale = c.polar ? 0.5 / farthest : 1.0;
            EXPECT_NEAR(got.x, 0.5 + (want.x - 0.5) * scale, 1e-12) << c.name << " point " << i;
            EXPECT_NEAR(got.y, 0.5 + (want.y - 0.5) * scale, 1e-12) << c.name << " point " << i;
        }

        // "Apprendre" straight after rebuilds the same topology from the form.
        const int32_t layer_count = network.layer_count;
        click_learn();
        EXPECT_TRUE(network_held(app.network)) << c.name;
        EXPECT_EQ(network.layer_count, layer_count) << c.name;
        EXPECT_EQ(network.point_count, expected_count) << c.name;
        EXPECT_EQ(network.coord_mode, c.polar ? Polar : Cartesian) << c.name;
    }
}

// A file holds doubles as they were, NaN included; such samples give placed points that are
// not numbers, which the drawing area must skip rather than convert.
TEST_F(Workshop, LoadedSamplesThatAreNotNumbersAreDrawnAsNothing) {
    learn_spirals();
    will_save("non_nombre");
    for (int32_t p = 0; p < network.point_count; ++p) sample_inputs(network, p)[0] = NAN;
    network.epsilon = NAN;
    network.shape = Custom;
    ASSERT_EQ(save_network_file(network, "non_nombre"), Saved);
    ASSERT_EQ(load_network_into_form(app.gui, app.workshop, app.network, app.config, "non_nombre"), NetworkReadOk);
    EXPECT_TRUE(std::isnan(app.workshop.placed_points[0].x));
    EXPECT_STREQ(by_id(16).text, "nan");
    act(23);
    frame();
    EXPECT_TRUE(same_colour(colour_at(by_id(35).image, 200, 200), SDL_Color{0, 0, 0, 0}));
    act(4);
    frame();
    EXPECT_STREQ(by_id(30).text, "nan");
}

TEST_F(Workshop, HoldingTheButtonOverTheDrawingAreaPlacesPoints) {
    act(23);
    point_at(400, 270);
    frame();
    app.config.dessin_ms = 50;
    uint32_t previous_tick = 0;
    auto pass_with = [&](std::vector<SDL_Event> events) {
        for (SDL_Event& e : events) SDL_PushEvent(&e);
        run_frame(app, previous_tick);
    };

    pass_with({button_event(SDL_MOUSEBUTTONDOWN, 400, 270)});
    ASSERT_EQ(app.workshop.placed_points.size(), 1u);
    EXPECT_DOUBLE_EQ(app.workshop.placed_points[0].x, 0.5);
    EXPECT_DOUBLE_EQ(app.workshop.placed_points[0].y, 0.5);

    // Still held, moved, once dessin_ms has passed: a point where the pointer is now.
    SDL_Delay(60);
    pass_with({motion_event(300, 170)});
    ASSERT_EQ(app.workshop.placed_points.size(), 2u);
    EXPECT_DOUBLE_EQ(app.workshop.placed_points[1].x, 0.25);
    EXPECT_DOUBLE_EQ(app.workshop.placed_points[1].y, 0.75);

    SDL_Delay(60);
    pass_with({button_event(SDL_MOUSEBUTTONUP, 300, 170)});
    EXPECT_EQ(app.workshop.placed_points.size(), 2u) << "released";

    // A press and its release within one pass (a touchpad tap) lay their point, at the press's
    // position even with no motion event before it, and leave nothing held.
    pass_with({button_event(SDL_MOUSEBUTTONDOWN, 500, 370), button_event(SDL_MOUSEBUTTONUP, 500, 370)});
    ASSERT_EQ(app.workshop.placed_points.size(), 3u) << "pressed and released in one pass";
    EXPECT_DOUBLE_EQ(app.workshop.placed_points[2].x, 0.75);
    EXPECT_DOUBLE_EQ(app.workshop.placed_points[2].y, 0.25);
    EXPECT_FALSE(app.gui.mouse_held);
    EXPECT_TRUE(app.workshop.points_unsaved);
    frame();
    EXPECT_STREQ(by_id(IdPointCounts).text, "Forme A : 3\nForme B : 0");

    // Held over the area while it is hidden (a hidden element still takes Hover): nothing.
    act(3);
    frame();
    ASSERT_EQ(by_id(35).state, Hover);
    SDL_Delay(60);
    pass_with({button_event(SDL_MOUSEBUTTONDOWN, 300, 170)});
    EXPECT_EQ(app.workshop.placed_points.size(), 3u) << "hidden area";
}

// ---- the form preset from the saved network "default"

// Each test works in a folder of its own (ressources/ linked, an empty neu/), since the preset
// always reads the one name "default" and tests may run side by side.
class Preset : public Workshop {
protected:
    void SetUp() override {
        Workshop::SetUp();
        ASSERT_EQ(chdir(folder.path.c_str()), 0);
    }

    void TearDown() override {
        Workshop::TearDown();
        EXPECT_EQ(chdir(VARENTIS_TESTWORK_DIR), 0);
    }

    // Saves a custom polar network as "default", then starts the GUI afresh.
    void save_default() {
        open_creation_page();
        fill_spiral_form();
        write({{15, "7 "}, {16, "0.3"}, {19, "Personnalisée"}, {24, "123456"}});
        app.workshop.coding = Polar;
        set_points({{0.2, 0.2, 0}, {0.8, 0.8, 1}});
        click_learn();
        will_save("default");
        ASSERT_EQ(save_network_file(network, "default"), Saved);
        restart();
    }

    ScratchFolder folder;

    void restart() {
        release_workshop(app);
        destroy_gui(app.gui);
        ASSERT_TRUE(open_screens(app));
    }
};

TEST_F(Preset, SavedDefaultPresetsTheFormWithoutANetwork) {
    save_default();
    testing::internal::CaptureStdout();
    preset_form(app);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_FALSE(network_held(app.network));
    EXPECT_EQ(app.workshop.placed_points.size(), 0u);
    EXPECT_STREQ(by_id(15).text, "7 ");
    EXPECT_STREQ(by_id(16).text, "0.300000");
    EXPECT_EQ(app.workshop.shape, Custom);
    EXPECT_EQ(app.workshop.coding, Polar);
    EXPECT_STREQ(by_id(24).text, "123456");
    frame();
    EXPECT_STREQ(by_id(19).text, "Personnalisée");
    EXPECT_EQ(by_id(18).state, Active);
    EXPECT_TRUE(by_id(6).visible);
    EXPECT_FALSE(by_id(4).visible) << "\"Réseau\" stays hidden";
    EXPECT_EQ(page_shown(), 1);
}

}  // namespace
