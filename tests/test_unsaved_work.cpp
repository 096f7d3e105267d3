// Work that no file holds, through the shell: each way of quitting, "Détruire", "Apprendre" and
// "Charger" ask once while it would be lost and go on at the same press again; a save onto
// another network's file asks and keeps its bytes until the second click; the name fields take
// what a file name holds.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "workshop/screens/screens.h"
#include "sets/network_file.h"
#include "tests/workshop_fixture.h"
#include "workshop/point_editor.h"
#include "workshop/unsaved_work.h"

namespace {

enum class Way { Escape, QuitButton, CloseWindow, Count };

struct WayCase {
    const char* name;
    Way way;
    const char* question;  // for an unsaved network
};

const WayCase kWays[] = {
    {"Escape", Way::Escape, "Réseau non sauvegardé : [ESC] à nouveau pour quitter (5 s)"},
    {"\"Quitter [ESC]\"", Way::QuitButton,
     "Réseau non sauvegardé : Quitter à nouveau pour quitter (5 s)"},
    {"window closed", Way::CloseWindow,
     "Réseau non sauvegardé : fermer à nouveau la fenêtre pour quitter (5 s)"},
};

std::string file_bytes(const std::string& path) {
    std::string bytes;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) bytes.append(buffer, n);
        std::fclose(f);
    }
    return bytes;
}

class UnsavedWork : public WorkshopTest {
protected:
    // "Apprendre" from the valid spiral form, on the creation page; the Escape of the training's
    // grace is over at once.
    void learn() {
        open_creation_page();
        fill_spiral_form();
        click_learn();
        ASSERT_TRUE(network_held(app.network));
        app.workshop.escape_ignored_until = SDL_GetTicks();
    }

    void quit_by(Way way) {
        switch (way) {
        case Way::Escape:
            press_key(SDLK_ESCAPE, 27);
            release_escape();
            break;
        case Way::QuitButton: click(718, 44); break;
        case Way::CloseWindow: send(quit_event()); break;
        case Way::Count: FAIL();
        }
    }

    void release_escape() {
        SDL_Event release = key_event(SDLK_ESCAPE, 27);
        release.type = release.key.type = SDL_KEYUP;
        send(release);
    }

    void save_named(const char* name) {
        act(4);
        write_text(by_id(IdSaveName), "%s", name);
        click(320, 556);  // "Sauvegarder"
    }

    void load_named(const char* name) {
        act(3);
        write_text(by_id(IdLoadName), "%s", name);
        click(580, 140);  // "Charger"
    }

    // Holds the left button over the drawing page's area for three points.
    void place_points() {
        act(23);
        send(motion_event(400, 270));
        frame();  // the area takes Hover
        uint32_t previous_tick = 0;
        SDL_Event down = button_event(SDL_MOUSEBUTTONDOWN, 400, 270);
        SDL_PushEvent(&down);
        for (int pass = 0; pass < 3; ++pass) {
            SDL_Delay(static_cast<uint32_t>(app.config.dessin_ms) + 10);
            run_frame(app, previous_tick);
        }
        SDL_Event up = button_event(SDL_MOUSEBUTTONUP, 400, 270);
        send(up);
        ASSERT_FALSE(app.workshop.placed_points.empty());
    }
};

TEST_F(UnsavedWork, WithNothingUnsavedEveryWayQuitsAtOnce) {
    for (const WayCase& c : kWays) {
        app.running = 1;
        quit_by(c.way);
        EXPECT_EQ(app.running, 0) << c.name;
    }
    // A network just saved, or just loaded, loses nothing either.
    app.running = 1;
    learn();
    will_save("quitte");
    save_named("quitte");
    ASSERT_EQ(status_text(), "Réseau Sauvegardé avec succès");
    quit_by(Way::Escape);
    EXPECT_EQ(app.running, 0) << "after a save";
    app.running = 1;
    load_named("quitte");
    ASSERT_EQ(status_text(), "Réseau Chargé avec succès");
    quit_by(Way::CloseWindow);
    EXPECT_EQ(app.running, 0) << "after a load";
}

TEST_F(UnsavedWork, EachWayAsksOnceAndItsOwnSecondPressQuits) {
    learn();
    for (const WayCase& c : kWays) {
        app.running = 1;
        app.workshop.pending_confirm = ConfirmNone;
        quit_by(c.way);
        EXPECT_EQ(app.running, 1) << c.name << ": the first press asks";
        EXPECT_EQ(status_text(), c.question) << c.name;
        EXPECT_TRUE(status_orange()) << c.name;
        EXPECT_TRUE(network_held(app.network)) << c.name;

        // Another way answers nothing: it asks its own question (Escape and "Quitter [ESC]"
        // ask the same one: see below).
        const Way other = c.way == Way::CloseWindow ? Way::Escape : Way::CloseWindow;
        quit_by(other);
        EXPECT_EQ(app.running, 1) << c.name << ": a press of another way";
        quit_by(c.way);
        EXPECT_EQ(app.running, 1) << c.name << ": its question was replaced by the other's";

        // Past the five seconds the question is asked again.
        app.workshop.confirm_until = SDL_GetTicks();
        quit_by(c.way);
        EXPECT_EQ(app.running, 1) << c.name << ": a second press too late";
        quit_by(c.way);
        EXPECT_EQ(app.running, 0) << c.name << ": the second press in time";
    }
}

// Escape then "Quitter [ESC]", or the other way round, is the second press of one question.
TEST_F(UnsavedWork, EscapeAndTheQuitButtonAnswerEachOther) {
    learn();
    const Way pairs[][2] = {{Way::Escape, Way::QuitButton}, {Way::QuitButton, Way::Escape}};
    for (const auto& pair : pairs) {
        app.running = 1;
        app.workshop.pending_confirm = ConfirmNone;
        quit_by(pair[0]);
        EXPECT_EQ(app.running, 1) << "the first press asks";
        quit_by(pair[1]);
        EXPECT_EQ(app.running, 0) << "the other way answers it";
    }
}

// A question keeps the status line for as long as it waits, past the line's own countdown and
// under a resting pointer's tooltip, and leaves it when its time is over; so does its arming
// when another message takes the line. Time is the tick count follow_question is given.
TEST_F(UnsavedWork, AQuestionIsShownExactlyWhileItWaits) {
    learn();
    point_at(700, 416);  // resting on "Tracer", whose tooltip waits for the line
    quit_by(Way::Escape);
    const std::string question = status_text();
    const Uint32 until = app.workshop.confirm_until;
    for (int f = 0; f < kStatusFrames + 10; ++f) {
        follow_question(app.gui, app.workshop, until - 1);
        frame();
    }
    EXPECT_TRUE(by_id(IdStatusLine).visible) << "past the countdown";
    EXPECT_EQ(status_text(), question);

    follow_question(app.gui, app.workshop, until);
    point_at(100, 300);  // over the summary, which has no tooltip
    frame();
    EXPECT_FALSE(by_id(IdStatusLine).visible) << "the wait is over: " << status_text();
    EXPECT_EQ(app.workshop.pending_confirm, ConfirmNone);
    quit_by(Way::Escape);
    EXPECT_EQ(app.running, 1) << "the next press asks again";
    EXPECT_EQ(status_text(), question);

    set_status(app.gui, "Autre message", false);
    follow_question(app.gui, app.workshop, app.workshop.confirm_until - 1);
    quit_by(Way::Escape);
    EXPECT_EQ(app.running, 1) << "a question no longer shown is not answered";
    quit_by(Way::Escape);
    EXPECT_EQ(app.running, 0);
}

// Without a status line the question goes to standard output, and its second press still goes
// on while it waits.
TEST_F(UnsavedWork, WithoutAStatusLineTheSecondPressStillGoesOn) {
    const int32_t status_line = app.gui.status_line;
    app.gui.status_line = -1;
    app.gui.no_status_line = "";
    const Uint32 now = SDL_GetTicks();
    EXPECT_FALSE(confirm_press(app.gui, app.workshop, ConfirmDestroy, kNetworkUnsaved));
    follow_question(app.gui, app.workshop, now);
    EXPECT_TRUE(confirm_press(app.gui, app.workshop, ConfirmDestroy, kNetworkUnsaved));
    EXPECT_FALSE(confirm_press(app.gui, app.workshop, ConfirmDestroy, kNetworkUnsaved));
    follow_question(app.gui, app.workshop, app.workshop.confirm_until);
    EXPECT_FALSE(confirm_press(app.gui, app.workshop, ConfirmDestroy, kNetworkUnsaved)) << "past the wait";
    app.gui.status_line = status_line;
}

// Escape's key repeats are not its second press: only a new press after the release is.
TEST_F(UnsavedWork, AHeldEscapeAsksOnlyOnce) {
    learn();
    press_key(SDLK_ESCAPE, 27);
    for (int repeat = 0; repeat < 5; ++repeat) press_key(SDLK_ESCAPE, 27);
    EXPECT_EQ(app.running, 1);
    release_escape();
    quit_by(Way::Escape);
    EXPECT_EQ(app.running, 0);
}

// What was typed into a live field and not yet left counts as an edit of the network.
TEST_F(UnsavedWork, AnEditOfTheNetworkPageIsUnsavedWork) {
    learn();
    will_save("vif");
    save_named("vif");
    ASSERT_EQ(unsaved_work(app.workshop, app.network), 0);
    click(700, 140);  // the epsilon field
    ASSERT_EQ(app.gui.focused, &by_id(IdLiveEpsilon));
    write_text(by_id(IdLiveEpsilon), "%s", "");
    type_text("0.3");
    quit_by(Way::Escape);
    EXPECT_EQ(app.running, 1) << "the typed epsilon would be lost";
    EXPECT_EQ(network.epsilon, 0.3);
    EXPECT_EQ(app.gui.focused, &by_id(IdLiveEpsilon)) << "the field is still being typed into";

    // Typing the value the network has already changes nothing.
    save_named("vif");
    ASSERT_EQ(unsaved_work(app.workshop, app.network), 0);
    click(700, 140);
    write_text(by_id(IdLiveEpsilon), "%s", "0.3");
    click(700, 360);  // nothing there
    EXPECT_EQ(unsaved_work(app.workshop, app.network), 0);
}

// Placed points are unsaved until a saved network learnt them as they are.
TEST_F(UnsavedWork, PlacedPointsAskUntilASavedNetworkHoldsThem) {
    place_points();
    EXPECT_EQ(unsaved_work(app.workshop, app.network), kPointsUnsaved);
    quit_by(Way::Escape);
    EXPECT_EQ(app.running, 1);
    EXPECT_EQ(status_text(), "Points non sauvegardés : [ESC] à nouveau pour quitter (5 s)");

    open_creation_page();
    fill_spiral_form();
    app.workshop.shape = Custom;
    click_learn();
    ASSERT_TRUE(network_held(app.network));
    app.workshop.escape_ignored_until = SDL_GetTicks();
    quit_by(Way::CloseWindow);
    EXPECT_EQ(status_text(),
              "Réseau et points non sauvegardés : fermer à nouveau la fenêtre pour quitter (5 s)");
    will_save("dessin");
    save_named("dessin");
    EXPECT_EQ(unsaved_work(app.workshop, app.network), 0) << "the saved network holds the points";

    // A point more, or one undone, is unsaved again; a spiral network saved does not hold them.
    place_points();
    EXPECT_EQ(unsaved_work(app.workshop, app.network), kPointsUnsaved);
    open_creation_page();
    fill_spiral_form();
    click_learn();
    will_save("spirale");
    save_named("spirale");
    EXPECT_EQ(unsaved_work(app.workshop, app.network), kPointsUnsaved);
    act(39);  // "Annuler"
    EXPECT_EQ(unsaved_work(app.workshop, app.network), kPointsUnsaved);
    act(40);  // "Effacer": nothing left to lose
    EXPECT_EQ(unsaved_work(app.workshop, app.network), 0);
}

// "Apprendre", "Détruire" and "Charger" replace or drop the held network: with an unsaved one
// each asks and changes nothing, then goes on at its second press.
TEST_F(UnsavedWork, ReplacingOrDestroyingAnUnsavedNetworkAsksFirst) {
    learn();
    will_save("garde");
    save_named("garde");
    act(7);  // "Améliorer": the network differs from its file again
    ASSERT_EQ(unsaved_work(app.workshop, app.network), kNetworkUnsaved);

    struct Press {
        const char* name;
        int32_t id;
        const char* question;
        const char* done;  // the status once it went on
    };
    const Press presses[] = {
        {"Apprendre", IdLearn, "Réseau non sauvegardé : Apprendre à nouveau pour le remplacer (5 s)",
         "Résultat de l'Apprentissage : seuil atteint"},
        {"Charger", IdLoadButton, "Réseau non sauvegardé : Charger à nouveau pour remplacer (5 s)",
         "Réseau Chargé avec succès"},
        {"Détruire", IdDestroy, "Réseau non sauvegardé : Détruire à nouveau pour le perdre (5 s)",
         "Réseau détruit"},
    };
    for (const Press& p : presses) {
        open_creation_page();
        fill_spiral_form();
        write_text(by_id(IdLoadName), "%s", "garde");
        const double* block = layer_weights(network, 1);
        act(p.id);
        EXPECT_EQ(status_text(), p.question) << p.name;
        EXPECT_TRUE(status_orange()) << p.name;
        EXPECT_EQ(layer_weights(network, 1), block) << p.name << ": the network is kept";
        EXPECT_TRUE(network_held(app.network)) << p.name;
        act(p.id == IdLearn ? IdDestroy : IdLearn);
        EXPECT_EQ(layer_weights(network, 1), block) << p.name << ": another button answers nothing";
        act(p.id);
        act(p.id);
        EXPECT_EQ(status_head(), p.done) << p.name << ": the second press went on";
        EXPECT_EQ(network_held(app.network), p.id != IdDestroy) << p.name;
        if (p.id != IdDestroy) act(7);  // unsaved again
        app.workshop.escape_ignored_until = SDL_GetTicks();
    }

    // "Charger" of a missing file, of a refused name (even one that reaches a file) or of no
    // name asks nothing: there is nothing to load.
    learn();
    struct Load {
        const char* name;
        const char* reason;
    };
    for (const Load& l : {Load{"absent", "aucun réseau \"absent\" dans neu/"},
                          Load{"../neu/garde", "caractère \"/\" refusé"}}) {
        load_named(l.name);
        EXPECT_EQ(status_text(), std::string("Impossible de Charger le Réseau : ") + l.reason) << l.name;
    }
    load_named("");
    EXPECT_EQ(status_text(), "Veuillez entrer un nom de réseau");
    EXPECT_TRUE(status_orange());
}

// A name carried over from another network: its file keeps its bytes after one click and is
// replaced after the second; the network's own file takes one click.
TEST_F(UnsavedWork, SavingOntoAnotherNetworksFileAsksFirst) {
    learn();
    will_save("autre");
    will_save("autre2");
    save_named("autre");
    ASSERT_EQ(status_text(), "Réseau Sauvegardé avec succès");
    save_named("autre2");
    ASSERT_EQ(status_text(), "Réseau Sauvegardé avec succès");
    const std::string theirs = file_bytes(network_file("autre"));
    const std::string question =
        "Un autre réseau porte ce nom : Sauvegarder à nouveau pour le remplacer (5 s)";

    write_text(by_id(IdLayers), "%s", "5");
    open_creation_page();
    click_learn();
    ASSERT_EQ(network.layer_sizes[1], 5);
    save_named("autre");
    EXPECT_EQ(status_text(), question);
    EXPECT_TRUE(status_orange());
    EXPECT_EQ(file_bytes(network_file("autre")), theirs) << "one click writes nothing";
    save_named("autre2");
    EXPECT_EQ(status_text(), question) << "a question about another file";
    EXPECT_NE(file_bytes(network_file("autre2")), "") << "asked again, nothing written";
    save_named("autre2");
    EXPECT_EQ(status_text(), "Réseau Sauvegardé avec succès");
    EXPECT_NE(file_bytes(network_file("autre2")), theirs);
    save_named("autre2");
    EXPECT_EQ(status_text(), "Réseau Sauvegardé avec succès") << "its own file: one click";

    // Loaded from a file, the network saves back into it in one click.
    load_named("autre");
    act(7);
    save_named("autre");
    EXPECT_EQ(status_text(), "Réseau Sauvegardé avec succès");

    // A file saved by earlier versions under the Latin-1 bytes of the name is the file that
    // name loads: another network's until this one is loaded from it.
    const std::string legacy = "neu/r\xE9seau.vrt";
    ASSERT_EQ(std::rename(network_file("autre2").c_str(), legacy.c_str()), 0);
    saved_names.push_back("r\xE9seau");
    saved_names.push_back("réseau");
    save_named("réseau");
    EXPECT_EQ(status_text(), question) << "a Latin-1 file of that name";
    load_named("réseau");
    ASSERT_EQ(status_text(), "Réseau Chargé avec succès");
    save_named("réseau");
    EXPECT_EQ(status_text(), "Réseau Sauvegardé avec succès") << "loaded from it";
    EXPECT_NE(file_bytes(network_path("réseau")), "");
}

// A name longer than a file name holds is said to be so as it is typed, kept whole as typed (up
// to the field's 255 bytes), and refused with the limit by "Sauvegarder" and "Charger".
TEST_F(UnsavedWork, TheNameFieldsTakeWhatAFileNameHolds) {
    learn();
    act(4);
    struct Case {
        const char* name;
        int32_t field;
        uint16_t x, y;     // where the field is clicked
        char typed;        // the code point of each key, 260 keys
        const char* held;  // its UTF-8 bytes in the field
        size_t fits;       // characters a file name holds
        size_t kept;       // characters the field keeps
        int32_t action;
        const char* refused;
    };
    const Case cases[] = {
        {"plain letters", IdSaveName, 400, 520, 'x', "x", 251, 255, IdSave,
         "Impossible de Sauvegarder le Réseau : nom trop long, 251 caractères au plus"},
        {"accented letters, two bytes each", IdLoadName, 300, 140, '\xE9', "é", 125, 127, IdLoadButton,
         "Impossible de Charger le Réseau : nom trop long, 125 caractères au plus"},
    };
    for (const Case& c : cases) {
        act(c.field == IdSaveName ? 4 : 3);
        click(c.x, c.y);
        ASSERT_EQ(app.gui.focused, &by_id(c.field)) << c.name;
        write_text(by_id(c.field), "%s", "");
        set_status(app.gui, "", 0);
        const std::string typed(260, c.typed);
        type_text(typed.c_str());
        std::string kept;
        for (size_t k = 0; k < c.kept; ++k) kept += c.held;
        EXPECT_EQ(std::string(by_id(c.field).text), kept) << c.name;
        EXPECT_EQ(status_text(), "Nom trop long, " + std::to_string(c.fits) + " caractères au plus") << c.name;
        EXPECT_TRUE(status_orange()) << c.name;
        act(c.action);
        EXPECT_EQ(status_text(), c.refused) << c.name;
        EXPECT_TRUE(status_orange()) << c.name;
    }
    // The longest name saves.
    will_save(std::string(251, 'x'));
    save_named(std::string(251, 'x').c_str());
    EXPECT_EQ(status_text(), "Réseau Sauvegardé avec succès");
}

}  // namespace
