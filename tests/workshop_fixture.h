// The whole program in-process on the dummy video driver: the real GUI and resources, events
// through the shell's handle_event and run_frame, and the creation form filled in for a small
// network that learns in one short cycle.
#ifndef VARENTIS_TESTS_WORKSHOP_FIXTURE_H
#define VARENTIS_TESTS_WORKSHOP_FIXTURE_H

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "tests/gui_fixture.h"
#include "workshop/dispatch.h"

// One text written into the field (or caption) of an element id.
struct FieldText {
    int32_t id;
    const char* text;
};

class WorkshopTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        // One cycle of a few samples against a threshold that every cycle reaches.
        app.config.pts_boucle = 10;
    }

    void TearDown() override {
        release_workshop(app);
        for (const std::string& name : saved_names) std::remove(network_file(name).c_str());
        GuiTest::TearDown();
    }

    static std::string network_file(const std::string& name) { return "neu/" + name + ".vrt"; }

    // Files the test writes into neu/, removed at the end of the test.
    void will_save(const std::string& name) { saved_names.push_back(name); }

    void send(const SDL_Event& event) { handle_event(app, event); }

    void click(uint16_t x, uint16_t y) {
        send(motion_event(x, y));
        send(button_event(SDL_MOUSEBUTTONDOWN, x, y));
        send(button_event(SDL_MOUSEBUTTONUP, x, y));
    }

    void press_key(SDLKey sym, uint16_t unicode) { send(key_event(sym, unicode)); }

    // Types text as key presses into the focused field.
    void type_text(const char* text) {
        for (const char* c = text; *c; ++c) {
            press_key(static_cast<SDLKey>(static_cast<unsigned char>(*c)),
                      static_cast<unsigned char>(*c));
        }
    }

    // The shape switch (id 19) shows the form's choice: a text for it chooses the shape its
    // caption names, and any other text a shape that is neither.
    void write(const std::vector<FieldText>& texts) {
        for (const FieldText& t : texts) {
            if (t.id != IdShapeSwitch) {
                write_text(by_id(t.id), "%s", t.text);
            } else if (std::string(t.text) == kSpiralCaption) {
                app.workshop.shape = Spirals;
            } else {
                app.workshop.shape = std::string(t.text) == kCustomCaption ? Custom : ShapeKindCount;
            }
        }
    }

    // A valid spiral form: layers 3, epsilon 0.1, threshold 1.9, 20 points, no test points,
    // cartesian. The threshold is above any first cycle's mean error of this small network, whose
    // outputs stay within 0.81 of 0 (weights within 0.5), so the training ends after one cycle.
    void fill_spiral_form() {
        write({{15, "3"}, {16, "0.1"}, {17, "1.9"}, {19, "Spirale"}, {20, "20"}, {21, "0"},
               {22, "0"}, {IdTestShare, ""}, {24, "FF8000"}, {25, "0080FF"}});
        app.workshop.coding = Cartesian;
    }

    // The creation page as the user sees it: shown, with its sub-pages after one frame.
    void open_creation_page() {
        act(3);
        frame();
    }

    // "Apprendre" on the creation page, clicked, and the frames run until its sequence is done.
    void click_learn() {
        click(400, 504);
        run_job_frames();
    }

    std::string status_text() { return by_id(1).text; }

    // The status line up to its first comma: after a training, how it ended without its figures.
    std::string status_head() {
        const std::string text = status_text();
        return text.substr(0, text.find(','));
    }
    bool status_orange() { return (by_id(1).style & StyleAccent) != 0; }

    std::vector<std::string> saved_names;
};

#endif
