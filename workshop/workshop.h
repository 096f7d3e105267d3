// The workshop's own record: what the person is working on beside the network itself.
#ifndef VARENTIS_WORKSHOP_WORKSHOP_H
#define VARENTIS_WORKSHOP_WORKSHOP_H

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "net/learning_curve.h"
#include "net/network.h"
#include "sets/custom_set.h"
#include "sets/journal.h"
#include "workshop/jobs.h"
#include "workshop/lesson.h"
#include "workshop/point_editor.h"
#include "workshop/training_panel.h"

struct Workshop {
    // The choices of the forms; the binding step writes the switches' captions from them.
    ShapeKind shape = Spirals;    // the point set "Apprendre" builds
    CoordMode coding = Cartesian; // how a point becomes the network's inputs
    int32_t point_class = 0;      // class of a newly placed point: 0 "Forme A", 1 "Forme B"
    bool point_test = false;      // a newly placed point is a test point ("Test A", "Test B")
    bool map_pending;             // the preview does not show the held network's map yet (a
                                  // load): the network page draws it when next shown
    int32_t neuron_page;          // the page of tiles the page of neurons shows, from 0
    std::vector<std::string> saved_names;  // the list of the saved networks, newest first, as
                                           // read when it last opened (workshop/saved_list.h)
    int32_t saved_first;          // the first of them the list shows
    std::vector<std::string> lesson_paths;   // the lesson files, by file name, as read when
                                             // the page of the lessons last opened
    std::vector<std::string> lesson_titles;  // their titles, one per path
    int32_t lesson_selected;      // the selected one of them
    int32_t lesson_first;         // the first of them the page's rows show
    Lesson lesson;                // the lesson chosen last, as its file gave it
    std::vector<PlacedPoint> placed_points;  // in the order of placement (workshop/point_editor.h)
    PointStroke stroke;           // the latest left press, as the point editor follows it
    bool escape_held;             // from an Escape press met by a job, or that asked before
                                  // quitting, until its release
    Uint32 escape_ignored_until;  // SDL ticks: Escape presses before then end nothing
    // What no file holds (workshop/unsaved_work.h keeps these in step).
    bool network_unsaved;         // the held network has changes that no file holds
    bool points_unsaved;          // the placed points have changes that no file holds
    bool points_in_network;       // the held network's set is the placed points as they are
    std::string network_file;     // the file the held network was loaded from or last saved to
    int32_t pending_confirm;      // the Confirm that asked last, ConfirmNone (0) when none
    Uint32 confirm_until;         // SDL ticks: its second press goes on before then
    std::string kept_notice;      // the last refusal of a live field (workshop/bindings.h):
                                  // "Améliorer" keeps it on the status line while it is there
    std::string confirm_subject;  // the file a question about replacing one is about
    std::string confirm_text;     // the question as the status line shows it
    // The trainings of the held network since it was built or loaded, "Améliorer" runs joined:
    // samples count from the first; and the figures of the latest run.
    LearningCurve curve;
    TrainingFigures training;
    Job job;                      // the long work the frame advances, kind JobNone when none
    // The log of the runs (workshop/journal.h).
    std::vector<JournalRow> journal_runs;  // the runs the page "Journal" shows, newest first
    bool journal_refused;         // the log could not be written, and the result line said so
    std::string journal_failure;  // what the next result line adds: why the log was not written
};

#endif
