/*
 * Runs one training from the command line: options become a TrainRequest, the network is loaded,
 * and every output and the font are tried before any sample is learnt. The training itself is
 * run_training, wrapped so that Ctrl-C only asks it to stop. What comes back is logged, written to
 * the network file, summed up on err and, when asked, drawn as a curve, in that order. The
 * request's parameters are set on the network after loading, and the random generator is seeded
 * just before the training. A result that is not finite leaves before the log and the files are
 * touched.
 */
#include "vrt/train_command.h"

#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <utility>

#include "net/network.h"
#include "net/train.h"
#include "sets/journal.h"
#include "sets/network_file.h"
#include "vrt/interrupt.h"
#include "vrt/learning_curve.h"
#include "vrt/network_input.h"
#include "vrt/picture_text.h"
#include "vrt/png_file.h"
#include "vrt/training_run.h"

namespace {

// Cycle sizes are cast to int32_t further down, so this bound has to stay below 2147483647. The
// help text of --cycle spells the same number out and must change with it.
constexpr long kLargestCycle = 1000000000;  // samples

// The command line as read. The pointers refer to the argument strings without copying them, so
// those must outlive the request. The has_ flags tell a value given as 0 from an option left out:
// --epsilon 0 and --seed 0 are both real requests, while 0 for seconds or samples can stand for no
// limit because the options refuse it.
struct TrainRequest {
    const char* path = nullptr;
    const char* out_path = nullptr;
    const char* curve_path = nullptr;
    const char* font_path = nullptr;
    double seconds = 0.0;   // 0: no limit
    long long samples = 0;  // 0: no limit
    long cycle_size = 0;    // set to the window's default before the options are read
    double epsilon = 0.0, threshold = 0.0;
    int has_epsilon = 0, has_threshold = 0;
    unsigned seed = 0;
    int has_seed = 0;
};

// [train-option] The options of train.
enum TrainOption : int32_t {
    OptionSeconds,
    OptionSamples,
    OptionCycle,
    OptionEpsilon,
    OptionThreshold,
    OptionSeed,
    OptionCurve,
    OptionFont,
    OptionOut,
    TrainOptionCount
};
// Rows follow the order of TrainOption, since apply_option casts an argument's option number to
// that enum. The assertion below checks the number of rows only: two rows exchanged would still
// compile and each would set the other's field.
constexpr OptionRow kTrainOptions[] = {
    {"--seconds", "S", "Ends the training once S seconds (a number above 0) have passed."},  // OptionSeconds
    {"--samples", "N",
     "Ends the training at the end of the first cycle by which N samples (a whole number of at "
     "least 1) have been learnt."},  // OptionSamples
    {"--cycle", "C",
     "The samples of a cycle, a whole number from 1 to 1000000000; 100 by default, as the "
     "program's pts_boucle setting."},  // OptionCycle
    {"--epsilon", "E", "Replaces the network's learning rate first, a number of at least 0."},  // OptionEpsilon
    {"--threshold", "T", "Replaces the network's threshold first, a number of at least 0."},  // OptionThreshold
    {"--seed", "N",
     "Seed of the draw of the samples, a whole number from 0 to 4294967295: the same seed on the "
     "same processor gives the same training. Taken from the clock by default."},  // OptionSeed
    {"--curve", "CURVE.png",
     "Draws the learning curve into an 800 x 500 PNG picture: the mean error of the cycles and "
     "the mean squared error over the set against the samples learnt, on a logarithmic axis, with "
     "the threshold; for a network with test points, their mean squared error as a second line, and "
     "the curve of the earlier trainings that the file kept before this one's."},  // OptionCurve
    {"--font", "FONT.ttf", "The font of the curve's text."},                        // OptionFont
    {"--out", "OUT.vrt", "Writes the network there instead of over FILE.vrt."},  // OptionOut
};
static_assert(sizeof kTrainOptions / sizeof kTrainOptions[0] == TrainOptionCount,
              "one row per option");

// Accepts the text only if strtoll consumed all of it: "5000" gives 5000, "1e6" stops at the 'e'
// and is refused, and so is "0". errno is cleared first because strtoll reports a number out of
// range only there. For an empty text end stays null, which is why *text is tested before *end.
int read_samples(const char* text, TrainRequest& request, FILE* err) {
    char* end = nullptr;
    errno = 0;
    const long long read = *text ? strtoll(text, &end, 10) : 0;
    if (*text && *end == '\0' && errno == 0 && read >= 1) {
        request.samples = read;
        return ExitOk;
    }
    return usage_error(err, "--samples wants a whole number, at least 1: %s", text);
}

// Checks one option's value and stores it in the request. A flag such as has_epsilon is raised
// before its value is read; this does no harm, as read_request gives up at the first code other
// than ExitOk. An option given twice keeps its last value.
int apply_option(const Argument& argument, TrainRequest& request, FILE* err) {
    const char* value = argument.values[0];
    switch (static_cast<TrainOption>(argument.option)) {
    case OptionSeconds:
        if (read_real(value, request.seconds) && request.seconds > 0.0) return ExitOk;
        return usage_error(err, "--seconds wants a number above 0: %s", value);
    case OptionSamples: return read_samples(value, request, err);
    case OptionCycle:
        if (read_bounded_integer(value, 1, kLargestCycle, request.cycle_size)) return ExitOk;
        return usage_error(err, "--cycle wants a whole number from 1 to %ld: %s", kLargestCycle, value);
    case OptionEpsilon:
        request.has_epsilon = 1;
        return read_parameter_option(value, argument.word, request.epsilon, err);
    case OptionThreshold:
        request.has_threshold = 1;
        return read_parameter_option(value, argument.word, request.threshold, err);
    case OptionSeed:
        request.has_seed = 1;
        return read_seed_option(value, request.seed, err);
    case OptionCurve: request.curve_path = value; return ExitOk;
    case OptionFont: request.font_path = value; return ExitOk;
    case OptionOut: request.out_path = value; return ExitOk;
    case TrainOptionCount: break;
    }
    return ExitBadUsage;
}

// Takes arguments until the list ends, so options may stand before or after the file name. The
// default cycle size is set before the loop, where --cycle can still replace it. A second file
// name is refused at once, but a lacking one can be told only after the last argument.
int read_request(ArgumentList& arguments, TrainRequest& request, FILE* err) {
    request.cycle_size = kDefaultCycleSize;
    for (;;) {
        const Argument argument = take_argument(arguments, kTrainOptions, TrainOptionCount, err);
        if (argument.kind == ArgumentEnd) break;
        if (argument.kind == ArgumentWrong) return ExitBadUsage;
        if (argument.kind == ArgumentOperand) {
            if (request.path) return usage_error(err, "train takes 1 file name");
            request.path = argument.word;
            continue;
        }
        const int code = apply_option(argument, request, err);
        if (code != ExitOk) return code;
    }
    if (!request.path) return usage_error(err, "train takes 1 file name");
    if (request.out_path && !*request.out_path) return usage_error(err, "--out wants a file name");
    return ExitOk;
}

// The curve as a picture at the request's path, its text in font. Returns an ExitCode.
int write_curve(const LearningCurve& curve, const TrainRequest& request, double threshold,
                TTF_Font* font, FILE* err) {
    // The code starts as a failure and becomes ExitOk only once the PNG is written, so a surface
    // that cannot be created and a failed write share the one message below. Each of them fills
    // reason first.
    SDL_Surface* surface = create_picture_surface(kCurveWidth, kCurveHeight);
    int code = ExitBadInput;
    char reason[256] = "";
    if (!surface) snprintf(reason, sizeof reason, "no surface: %s", SDL_GetError());
    if (surface) {
        plot_learning_curve(curve, threshold, static_cast<int32_t>(request.cycle_size), font, surface);
        if (write_surface_png(surface, request.curve_path, reason, sizeof reason)) code = ExitOk;
        SDL_FreeSurface(surface);
    }
    if (code != ExitOk) fprintf(err, "varentis-vrt: %s: %s\n", request.curve_path, reason);
    return code;
}

// After the final write failed: the trained network goes to a new file of the temporary folder
// ($TMPDIR, else /tmp), whose name is printed. Returns ExitBadInput either way.
int keep_elsewhere(const Network& network, FILE* err) {
    // TMPDIR set to an empty string counts as unset; otherwise the name would begin at the root
    // folder. The process number in the name keeps two commands running at the same time from
    // choosing the same file.
    const char* folder = getenv("TMPDIR");
    const std::string kept = std::string(folder && *folder ? folder : "/tmp") + "/varentis-vrt-" +
                             std::to_string(static_cast<long>(getpid())) + ".vrt";
    if (write_network_path(network, kept.c_str(), err)) {
        fprintf(err, "varentis-vrt: the trained network is kept in %s\n", kept.c_str());
    } else {
        fprintf(err, "varentis-vrt: the trained network could not be kept\n");
    }
    return ExitBadInput;
}

// Trains the loaded network by the request and reports on err. Returns the outcome.
TrainOutcome train(Network& network, const TrainRequest& request, LearningCurve* curve, FILE* err) {
    // The progress line moves the cursor with control sequences, so it is asked for only when err
    // is a terminal; a log file or a pipe gets none of them.
    const int terminal = isatty(fileno(err));
    const TrainPlan plan{static_cast<int32_t>(request.cycle_size), request.seconds,
                         static_cast<int64_t>(request.samples), terminal ? err : nullptr, curve};
    // The lambda works on network and plan by reference and returns normally after a first Ctrl-C:
    // run_training sees the request between two batches and stops with StopInterrupt, so the
    // caller still has a network to write.
    const TrainOutcome outcome = run_interruptible([&] { return run_training(network, plan); });
    // The progress line has no newline at its end. It is erased here so that the next message
    // starts on an empty line.
    if (terminal) fputs("\r\033[K", err);
    return outcome;
}

// Settings that the window does not start a training with: the command trains with them after a
// warning.
void warn_of_settings(const Network& network, FILE* err) {
    // Called after --epsilon and --threshold have been applied, so the warnings concern the values
    // the training will use, whether they come from the file or from the options.
    if (network.epsilon == 0.0) fprintf(err, "varentis-vrt: warning: epsilon 0 changes no weight\n");
    if (network.threshold >= 2.0) {
        fprintf(err, "varentis-vrt: warning: a threshold of 2 or more is met by the first cycle (the error "
                     "of a sample stays below 2)\n");
    }
}

// [train-stop] The log's end of each stop.
constexpr JournalEnd kStopEnds[] = {
    JournalReached,      // StopThreshold
    JournalTimeLimit,    // StopSeconds
    JournalSampleLimit,  // StopSamples
    JournalInterrupted,  // StopInterrupt
};
// The count is checked here, the order is not: log_run indexes the table with outcome.stop, so the
// entries must follow TrainStop. TrainStopCount itself has no entry, and run_training does not
// return while the stop still has that value.
static_assert(sizeof kStopEnds / sizeof kStopEnds[0] == TrainStopCount, "one end per stop");

// The run's row in the log of the working folder; a log that cannot be written is said on err
// and changes nothing else.
void log_run(const Network& network, const TrainOutcome& outcome, const char* written_to, unsigned seed,
             FILE* err) {
    JournalRow row = start_journal_row(network);
    row.name = journal_network_name(written_to);
    // True even without --seed: the seed taken from the clock is logged too, so that such a run
    // can be repeated with --seed.
    row.has_seed = true;
    row.seed = seed;
    row.samples = outcome.tally.samples;
    row.cycles = outcome.tally.cycles;
    row.seconds = outcome.seconds;
    row.end = kStopEnds[outcome.stop];
    row.accuracy = outcome.measure.accuracy_percent;
    // NaN marks a network without test points, for which there is no accuracy to log; 0 would read
    // as a measured result.
    row.test_accuracy = has_test_set(network) ? outcome.measure.test_accuracy_percent : std::nan("");
    const JournalWrite wrote = append_journal_row(kJournalFile, row);
    if (wrote == JournalNotRegular) fprintf(err, "varentis-vrt: %s is not a file: the run is not logged\n", kJournalFile);
    // errno is used as append_journal_row left it, so no call that may change it can be put
    // between the two.
    if (wrote == JournalNotOpened || wrote == JournalNotWritten) {
        fprintf(err, "varentis-vrt: %s: the run is not logged: %s\n", kJournalFile, strerror(errno));
    }
}

}  // namespace

// The unnamed parameter is the output stream, which this command leaves unused: messages, progress
// and summary all go to err.
int run_train_command(ArgumentList& arguments, FILE*, FILE* err) {
    TrainRequest request;
    int code = read_request(arguments, request, err);
    if (code != ExitOk) return code;

    // Once the load has succeeded, each return below has to call release_network first, and
    // close_picture_font too when a font is open.
    Network network{};
    size_t file_size = 0;
    FileDetails details;
    if (!load_network_path(request.path, network, file_size, err, &details)) return ExitBadInput;
    // The outputs are tried before the training, which an output that cannot be written would
    // otherwise waste.
    const char* written_to = request.out_path ? request.out_path : request.path;
    if (!check_output(written_to, err) || (request.curve_path && !check_output(request.curve_path, err))) {
        release_network(network);
        return ExitBadInput;
    }
    // The font is looked for before the training, which a missing one would otherwise waste.
    TTF_Font* font = nullptr;
    // A font is open from here on exactly when a curve was asked for, so the later steps test font
    // alone.
    if (request.curve_path) font = open_picture_font(request.font_path, kCurveFontPoints, err);
    if (request.curve_path && !font) {
        release_network(network);
        return ExitBadInput;
    }
    // Set after the load, which would otherwise replace them with the file's own values.
    if (request.has_epsilon) network.epsilon = request.epsilon;
    if (request.has_threshold) network.threshold = request.threshold;
    warn_of_settings(network, err);
    const unsigned seed = request.has_seed ? request.seed : static_cast<unsigned>(time(nullptr));
    // Seeds the one generator that the process shares. A call to rand added between here and the
    // training would shift the draws and change what a given seed produces.
    srand(seed);

    // A file that keeps a curve (version 2) gets this training's cycles after those it holds.
    LearningCurve curve = std::move(details.curve);
    const bool keeps_curve = has_test_set(network);
    // The condition reads as (curve_path or keeps_curve) ? &curve : nullptr. Cycles are recorded
    // when they will be drawn or when the network has test points; otherwise the curve stays as it
    // was loaded.
    const TrainOutcome outcome = train(network, request, request.curve_path || keeps_curve ? &curve : nullptr, err);
    // Tested before log_run, so a run that ends this way adds no row to the log either.
    if (!std::isfinite(outcome.tally.last_error_sum)) {
        // Its weights are lost to NaN or infinity: the file keeps the network as it was.
        fprintf(err, "varentis-vrt: training stopped after %lld samples: the error is not a number; "
                "nothing written\n", static_cast<long long>(outcome.tally.samples));
        if (font) close_picture_font(font);
        release_network(network);
        return ExitNotANumber;
    }
    log_run(network, outcome, written_to, seed, err);
    // A failed write turns the code into ExitBadInput whether or not the network could be kept
    // elsewhere, and both the summary and the picture are then left out.
    code = write_network_path(network, written_to, err, &curve) ? ExitOk : keep_elsewhere(network, err);
    if (code == ExitOk) {
        char summary[512];
        format_summary_line(outcome, static_cast<int32_t>(request.cycle_size), network.threshold, written_to,
                            summary, sizeof summary);
        fprintf(err, "%s\n", summary);
    }
    // The picture comes last, when the network is already on disk: if it fails, the command
    // returns ExitBadInput but the training is kept.
    if (code == ExitOk && font) code = write_curve(curve, request, network.threshold, font, err);
    if (font) close_picture_font(font);
    release_network(network);
    if (code != ExitOk) return code;
    // A run ended by a limit or by Ctrl-C has its network written like any other; ExitStopped lets
    // a script tell that the threshold was not reached.
    return outcome.stop == StopThreshold ? ExitOk : ExitStopped;
}

// A const object at namespace scope is private to its source file unless declared extern, as it is
// here and in the header.
extern const CommandEntry kTrainCommand = {
    "train", "FILE.vrt [OPTIONS]",
    "Continues the training from the file's weights, as \"Améliorer\" does: cycles of samples "
    "drawn at random, each learnt by back-propagation, until the mean error figure of a cycle is "
    "at most the threshold, a limit below is reached, or Ctrl-C is pressed (a second Ctrl-C ends "
    "the command at once and leaves every file as it was). The network, its time spent increased, "
    "is then written to OUT.vrt or back over FILE.vrt. On a terminal a progress line shows the "
    "samples, their rate, the last cycle's mean error against the threshold, the squared error "
    "and the accuracy over the set (and over the test points, which are never learnt), and the "
    "time; a summary line ends the run.",
    kTrainOptions, TrainOptionCount};
