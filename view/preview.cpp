#include "view/preview.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "net/measure.h"
#include "net/network.h"
#include "net/propagate.h"
#include "net/worker_pool.h"
#include "sets/encoding.h"

namespace {

constexpr double kTwoPi = 2.0 * kPi;
constexpr int32_t kRingReach = 4;       // pixels from a cell-sized mark's edge to its ring's outer edge
constexpr int32_t kRingThickness = 2;   // pixels
constexpr int32_t kCrossThickness = 2;  // pixels

// What every cell and mark of one drawing shares. Sizes in pixels.
struct PreviewGrid {
    int64_t width, height;
    int64_t side;       // cell and mark size, at least 1
    int64_t half;       // (side - 1) / 2: from a cell's corner to its centre
    double radius;      // pixels that the polar input 1.0 stands for
    CoordMode mode;
};

PreviewGrid make_grid(const Network& network, const SDL_Surface* surface, int32_t cell_size) {
    PreviewGrid grid;
    grid.width = surface->w;
    grid.height = surface->h;
    grid.side = std::max<int64_t>(cell_size, 1);
    grid.half = (grid.side - 1) / 2;
    grid.radius = std::sqrt(static_cast<double>((grid.width * grid.width + grid.height * grid.height) / 8));
    grid.mode = network.coord_mode;
    return grid;
}

// The centre of the cell whose top-left corner is (x, y): the network's two inputs in Cartesian
// mode; in Polar mode the pixel position about the surface's centre, y upwards, that to_polar
// turns into (radius, angle) for polar_inputs.
void cell_centre(const PreviewGrid& grid, int64_t x, int64_t y, double* point) {
    if (grid.mode == Polar) {
        point[0] = static_cast<double>(x + grid.half - grid.width / 2);
        point[1] = static_cast<double>(grid.height - y - grid.half - grid.height / 2);
        return;
    }
    point[0] = static_cast<double>(x + grid.half) / static_cast<double>(grid.width);
    point[1] = static_cast<double>(grid.height - y - grid.half) / static_cast<double>(grid.height);
}

// The network's inputs for a centre's (radius, angle) in pixels and radians.
void polar_inputs(const PreviewGrid& grid, double& radius, double& angle) {
    radius /= grid.radius;
    angle /= kTwoPi;
}

// The network's two inputs for the centre of the cell whose top-left corner is (x, y).
void cell_inputs(const PreviewGrid& grid, int64_t x, int64_t y, double* input) {
    cell_centre(grid, x, y, input);
    if (grid.mode != Polar) return;
    to_polar(input, input);
    polar_inputs(grid, input[0], input[1]);
}

// v limited to [0, 1]; a value that is not a number gives 0.
double limit_unit(double v) {
    if (v > 1.0) return 1.0;
    return v >= 0.0 ? v : 0.0;
}

// One channel of the blend, value = (a * A + b * B) / (a + b) for factors a and b in [0, 1] with
// a + b > 0, truncated and kept between the two bytes: truncation can otherwise fall one below
// equal bytes (255 * 0.3 + 255 * 0.7 < 255).
Uint8 channel_byte(double value, Uint8 byte_a, Uint8 byte_b) {
    return static_cast<Uint8>(std::clamp<int>(static_cast<int>(value), std::min(byte_a, byte_b), std::max(byte_a, byte_b)));
}

// The colours of `lanes` cells, lane c with the outputs (o0[c], o1[c]), as red, green, blue. Each
// lane goes through the blending rule's operations in their order; the loops over the lanes let
// the compiler run the divisions of neighbouring lanes in one instruction. When neither factor
// is above 0 the channel is the mean of the two bytes.
template <int lanes>
void blend_colours(const Network& network, const double* o0, const double* o1, Uint8 (*rgb)[3]) {
    double a[lanes], b[lanes], weight[lanes];
    for (int c = 0; c < lanes; ++c) {
        const double sum = o0[c] + o1[c];
        a[c] = limit_unit(o0[c] / sum);
        b[c] = limit_unit(o1[c] / sum);
        weight[c] = a[c] + b[c];
    }
    for (int channel = 0; channel < 3; ++channel) {
        const Uint8 byte_a = network.colours[0][channel];
        const Uint8 byte_b = network.colours[1][channel];
        double value[lanes];
        for (int c = 0; c < lanes; ++c) value[c] = (a[c] * byte_a + b[c] * byte_b) / weight[c];
        for (int c = 0; c < lanes; ++c) {
            rgb[c][channel] = weight[c] > 0.0 ? channel_byte(value[c], byte_a, byte_b)
                                              : static_cast<Uint8>((byte_a + byte_b) / 2);
        }
    }
}

// The colours of a batch of `lanes` cells (a multiple of 4) from its two rows of outputs.
void blend_batch(const Network& network, int32_t lanes, const double* outputs, Uint8 (*rgb)[3]) {
    for (int32_t c = 0; c < lanes; c += 4) blend_colours<4>(network, outputs + c, outputs + lanes + c, rgb + c);
}

// Mapped pixels of the colours met so far in one drawing, so that SDL_MapRGB runs once per
// distinct colour rather than once per cell: a blend of two colours has at most 766 of them.
struct ColourCache {
    static constexpr int kSlots = 1024;
    static constexpr Uint32 kEmpty = 0xFFFFFFFFu;   // no 24-bit colour has this key
    Uint32 key[kSlots];
    Uint32 pixel[kSlots];
};

void clear_cache(ColourCache& cache) { std::fill(cache.key, cache.key + ColourCache::kSlots, ColourCache::kEmpty); }

Uint32 map_colour(ColourCache& cache, const SDL_PixelFormat* format, const Uint8* rgb) {
    Uint32 key = (Uint32{rgb[0]} << 16) | (Uint32{rgb[1]} << 8) | rgb[2];
    Uint32 slot = (key * 2654435761u) >> 22;   // top 10 bits of a multiplicative hash
    if (cache.key[slot] != key) {
        cache.key[slot] = key;
        cache.pixel[slot] = SDL_MapRGB(format, rgb[0], rgb[1], rgb[2]);
    }
    return cache.pixel[slot];
}

// Whether the surface's pixels are 4 bytes of red, green and blue without a palette: those the
// threads of a drawing write themselves (the screen's, the companion's pictures).
bool threads_paint(const SDL_Surface* surface) {
    return surface->format->BytesPerPixel == 4 && !surface->format->palette;
}

// The pixel of a colour in a surface that threads_paint, as SDL_MapRGB gives it there: each
// channel cut to its bits and moved into place, alpha opaque. Read from the format alone, so
// that a pool thread makes no SDL call.
Uint32 truecolour_pixel(const SDL_PixelFormat* format, const Uint8* rgb) {
    return (Uint32{rgb[0]} >> format->Rloss) << format->Rshift | (Uint32{rgb[1]} >> format->Gloss) << format->Gshift |
           (Uint32{rgb[2]} >> format->Bloss) << format->Bshift | format->Amask;
}

// Paints the cell whose top-left corner is (x, y), cut to the surface: straight into the rows
// of a surface of 4 bytes a pixel, through a rectangle fill on any other.
void paint_cell(SDL_Surface* surface, const PreviewGrid& grid, int64_t x, int64_t y, Uint32 pixel) {
    if (surface->format->BytesPerPixel != 4) {
        fill_clipped_square(surface, static_cast<double>(x), static_cast<double>(y),
                            static_cast<int32_t>(grid.side), pixel);
        return;
    }
    const int64_t right = std::min(x + grid.side, grid.width);
    const int64_t bottom = std::min(y + grid.side, grid.height);
    Uint8* row = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
    for (int64_t line = y; line < bottom; ++line, row += surface->pitch) {
        Uint32* first = reinterpret_cast<Uint32*>(row);
        std::fill(first + x, first + right, pixel);
    }
}

// Pixel rows [top, bottom) of the surface: the cells whose top-left corners lie in them.
struct RowSpan {
    int64_t top, bottom;
};

// One forward pass of the plain kernel per cell, at the cell's centre.
void paint_plain_cells(const Network& network, SDL_Surface* surface, const PreviewGrid& grid, RowSpan span) {
    ColourCache cache;
    clear_cache(cache);
    PassWork work = make_pass_work(network);
    double input[2];
    double output[2];
    Uint8 rgb[1][3];
    for (int64_t y = span.top; y < span.bottom; y += grid.side) {
        for (int64_t x = 0; x < grid.width; x += grid.side) {
            cell_inputs(grid, x, y, input);
            evaluate_plain(network, work, input, output, nullptr);
            blend_colours<1>(network, &output[0], &output[1], rgb);
            paint_cell(surface, grid, x, y, map_colour(cache, surface->format, rgb[0]));
        }
    }
}

// Top-left corners of the cells in raster order: rows top to bottom, cells left to right.
struct CellWalk {
    int64_t x, y;
};

// The next cell after `cell`; past the last one of a row y moves to the next row of cells.
void step_cell(const PreviewGrid& grid, CellWalk& cell) {
    cell.x += grid.side;
    if (cell.x < grid.width) return;
    cell.x = 0;
    cell.y += grid.side;
}

// Cell `cell` of a band of rows from span.top, `columns` cells a row, counted in raster order from 0.
CellWalk band_cell(const PreviewGrid& grid, RowSpan span, int64_t columns, int64_t cell) {
    return {cell % columns * grid.side, span.top + cell / columns * grid.side};
}

// The arithmetic of a band's map, shared over a pool of threads: the cells run a batch of the
// table's width at a time in raster order (a batch may run over the end of a row), the lanes of a
// last partial batch repeating its last cell, each batch's colours blended into rgb. A task is a
// run of whole batches, so the batches are those of one thread whatever the threads. On a surface
// that threads_paint, each task paints its own cells (no SDL call, no cell of another task's);
// on any other the calling thread maps and paints the colours afterwards.
struct BandJob {
    const KernelTable* table;
    const Network* network;
    PreviewGrid grid;
    RowSpan span;
    int64_t columns;          // cells a row
    int64_t cell_count;       // cells of the band
    int64_t task_cells;       // cells of a task, a multiple of the batch width
    Uint8 (*rgb)[3];          // a colour for every cell, and room for a last partial batch
    SDL_Surface* surface;     // the locked surface the tasks paint, or null
    double* work;             // a work area of work_doubles for each thread
    size_t work_doubles;
};

void run_band_task(void* context, int32_t task, int32_t thread) {
    const BandJob& job = *static_cast<const BandJob*>(context);
    const KernelTable& table = *job.table;
    const int32_t lanes = table.batch_lanes;
    double* work = job.work + static_cast<size_t>(thread) * job.work_doubles;
    const int64_t first = task * job.task_cells;
    const int64_t end = std::min(first + job.task_cells, job.cell_count);
    double inputs[2 * kMaxBatchLanes];
    double outputs[2 * kMaxBatchLanes];
    CellWalk gathered = band_cell(job.grid, job.span, job.columns, first);
    for (int64_t batch = first; batch < end; batch += lanes) {
        for (int32_t c = 0; c < lanes; ++c) {
            if (batch + c < job.cell_count) {
                double point[2];
                cell_centre(job.grid, gathered.x, gathered.y, point);
                inputs[c] = point[0];
                inputs[lanes + c] = point[1];
                step_cell(job.grid, gathered);
            } else {
                inputs[c] = inputs[c - 1];
                inputs[lanes + c] = inputs[lanes + c - 1];
            }
        }
        if (job.grid.mode == Polar) {
            table.to_polar(inputs, inputs + lanes, lanes);
            for (int32_t c = 0; c < lanes; ++c) polar_inputs(job.grid, inputs[c], inputs[lanes + c]);
        }
        propagate_batch(table, *job.network, inputs, outputs, work);
        blend_batch(*job.network, lanes, outputs, job.rgb + batch);
        if (!job.surface) continue;
        CellWalk painted = band_cell(job.grid, job.span, job.columns, batch);
        for (int64_t cell = batch; cell < std::min<int64_t>(batch + lanes, end); ++cell) {
            paint_cell(job.surface, job.grid, painted.x, painted.y, truecolour_pixel(job.surface->format, job.rgb[cell]));
            step_cell(job.grid, painted);
        }
    }
}

// Work areas of all the threads of one drawing stay under this many doubles (64 MB) when more
// than one thread takes part: a network with a hidden layer of a million neurons needs 16 million
// doubles for each.
constexpr size_t kSharedWorkDoubles = size_t{8} << 20;

// The band's cells on the pool's threads (as many as it has, fewer when their work areas would
// outgrow kSharedWorkDoubles), painted by them or then in raster order on the calling thread.
void paint_cell_batches(const KernelTable& table, WorkerPool& pool, const Network& network, SDL_Surface* surface,
                        const PreviewGrid& grid, RowSpan span) {
    BandJob job;
    job.table = &table;
    job.network = &network;
    job.grid = grid;
    job.span = span;
    job.columns = (grid.width + grid.side - 1) / grid.side;
    job.cell_count = job.columns * ((span.bottom - span.top + grid.side - 1) / grid.side);
    const int32_t lanes = table.batch_lanes;
    job.work_doubles = std::max<size_t>(static_cast<size_t>(batch_work_doubles(network, lanes)), 1);
    const int32_t threads = static_cast<int32_t>(
        std::clamp<size_t>(kSharedWorkDoubles / job.work_doubles, 1, static_cast<size_t>(pool.thread_count)));
    // About eight tasks a thread, so that threads that start late or run slower (on a processor
    // shared with other programs) still share the end.
    const int64_t batches = (job.cell_count + lanes - 1) / lanes;
    job.task_cells = std::max<int64_t>((batches + 8 * threads - 1) / (8 * threads), 1) * lanes;
    std::unique_ptr<Uint8[][3]> rgb(new Uint8[static_cast<size_t>(batches * lanes)][3]);
    std::vector<double> work(job.work_doubles * static_cast<size_t>(threads));
    job.rgb = rgb.get();
    job.work = work.data();
    job.surface = threads_paint(surface) ? surface : nullptr;
    const int64_t tasks = (job.cell_count + job.task_cells - 1) / job.task_cells;
    run_pool_job(pool, static_cast<int32_t>(tasks), threads, run_band_task, &job);
    if (job.surface) return;

    ColourCache cache;
    clear_cache(cache);
    CellWalk painted = {0, span.top};
    for (int64_t cell = 0; cell < job.cell_count; ++cell) {
        paint_cell(surface, grid, painted.x, painted.y, map_colour(cache, surface->format, rgb[cell]));
        step_cell(grid, painted);
    }
}

// The top-left corner (x, y) of the square of the grid's side centred on the position of the
// sample whose inputs are input.
void mark_corner(const PreviewGrid& grid, const double* input, double& x, double& y) {
    double width = static_cast<double>(grid.width);
    double height = static_cast<double>(grid.height);
    double half_width = static_cast<double>(grid.width / 2);
    double half_height = static_cast<double>(grid.height / 2);
    double half = static_cast<double>(grid.half);
    double u = input[0];
    double v = input[1];
    x = width * u - half;
    y = height * (1.0 - v) - half;
    if (grid.mode == Polar) {
        double dx, dy;
        polar_offset(input, dx, dy);
        x = (1.0 + dx) * half_width - half;
        y = (1.0 - dy) * half_height - half;
    }
}

// The position of the centre of a sample's mark, pixels.
void mark_centre(const PreviewGrid& grid, const double* inputs, double& x, double& y) {
    mark_corner(grid, inputs, x, y);
    x += static_cast<double>(grid.half);
    y += static_cast<double>(grid.half);
}

// Outer radius of a test point's ring about its position: clear of a cell-sized mark.
int32_t ring_radius(const PreviewGrid& grid) { return static_cast<int32_t>(grid.half) + kRingReach; }

// A white square of the cell size centred on every training sample, a white ring about every
// test sample.
void mark_samples(const Network& network, SDL_Surface* surface, const PreviewGrid& grid) {
    if (network.samples.empty()) return;
    Uint32 white = SDL_MapRGB(surface->format, 255, 255, 255);
    for (int32_t p = 0; p < network.point_count; ++p) {
        double x, y;
        mark_corner(grid, sample_inputs(network, p), x, y);
        fill_clipped_square(surface, x, y, static_cast<int32_t>(grid.side), white);
    }
    for (int32_t t = 0; t < network.test_count; ++t) {
        double x, y;
        mark_centre(grid, test_inputs(network, t), x, y);
        draw_clipped_ring(surface, x, y, ring_radius(grid), kRingThickness, white);
    }
}

// A black cross over the position of every sample of the role that the network classes wrong,
// its diagonals reach pixels from the centre either way.
void mark_role_errors(const Network& network, SDL_Surface* surface, const PreviewGrid& grid, PointRole role,
                      int32_t reach) {
    const bool test = role == TestPoint;
    const int32_t count = test ? network.test_count : network.point_count;
    const Uint32 black = SDL_MapRGB(surface->format, 0, 0, 0);
    PassWork work = make_pass_work(network);
    double output[2];
    for (int32_t p = 0; p < count; ++p) {
        const double* inputs = test ? test_inputs(network, p) : sample_inputs(network, p);
        evaluate(network, work, inputs, output, nullptr);
        if (classes_right(output, inputs + network.layer_sizes[0])) continue;
        double x, y;
        mark_centre(grid, inputs, x, y);
        for (int32_t d = -reach; d <= reach; ++d) {
            fill_clipped_square(surface, x + d, y + d, kCrossThickness, black);
            fill_clipped_square(surface, x + d, y - d, kCrossThickness, black);
        }
    }
}

}  // namespace

void fill_clipped_square(SDL_Surface* surface, double x, double y, int32_t side, Uint32 pixel) {
    fill_clipped_rect(surface, x, y, side, side, pixel);
}

void fill_clipped_rect(SDL_Surface* surface, double x, double y, int32_t w, int32_t h, Uint32 pixel) {
    if (!std::isfinite(x) || !std::isfinite(y) || w < 1 || h < 1) return;
    double left = std::trunc(x);
    double top = std::trunc(y);
    if (left >= surface->w || top >= surface->h || left + w <= 0.0 || top + h <= 0.0) return;
    // From here left and top lie in (-w, surface width) and (-h, surface height): exact as 64-bit integers.
    int64_t x0 = std::max<int64_t>(static_cast<int64_t>(left), 0);
    int64_t y0 = std::max<int64_t>(static_cast<int64_t>(top), 0);
    int64_t x1 = std::min<int64_t>(static_cast<int64_t>(left) + w, surface->w);
    int64_t y1 = std::min<int64_t>(static_cast<int64_t>(top) + h, surface->h);
    SDL_Rect rect;
    rect.x = static_cast<Sint16>(x0);
    rect.y = static_cast<Sint16>(y0);
    rect.w = static_cast<Uint16>(x1 - x0);
    rect.h = static_cast<Uint16>(y1 - y0);
    SDL_FillRect(surface, &rect, pixel);
}

void draw_clipped_ring(SDL_Surface* surface, double x, double y, int32_t radius, int32_t thickness, Uint32 pixel) {
    if (!std::isfinite(x) || !std::isfinite(y) || radius < 1 || thickness < 1) return;
    const double cx = std::trunc(x);
    const double cy = std::trunc(y);
    const double outer = radius * radius;
    const double inner = thickness < radius ? (radius - thickness) * (radius - thickness) : -1.0;
    // Each row: the span of pixels within the outer circle, less the span within the inner one.
    for (int32_t dy = -radius; dy <= radius; ++dy) {
        const double row = dy * dy;
        const int32_t out_reach = static_cast<int32_t>(std::sqrt(outer - row));
        const int32_t in_reach = row < inner ? static_cast<int32_t>(std::sqrt(inner - row)) : -1;
        const int32_t span = out_reach - in_reach;
        if (in_reach < 0) {
            fill_clipped_rect(surface, cx - out_reach, cy + dy, 2 * out_reach + 1, 1, pixel);
            continue;
        }
        fill_clipped_rect(surface, cx - out_reach, cy + dy, span, 1, pixel);
        fill_clipped_rect(surface, cx + in_reach + 1, cy + dy, span, 1, pixel);
    }
}

namespace {

bool lock(SDL_Surface* surface) { return !SDL_MUSTLOCK(surface) || SDL_LockSurface(surface) == 0; }

void unlock(SDL_Surface* surface) {
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}

// The cell rows [first_row, end_row) of the map, cut to the surface, with the table's fast
// kernel on the pool's threads, or with the plain one on the calling thread when there is no
// table.
void paint_rows(const KernelTable* table, WorkerPool& pool, const Network& network, SDL_Surface* surface,
                int32_t cell_size, int32_t first_row, int32_t end_row) {
    const PreviewGrid grid = make_grid(network, surface, cell_size);
    const int64_t rows = preview_row_count(surface, cell_size);
    const RowSpan span = {std::clamp<int64_t>(first_row, 0, rows) * grid.side,
                          std::min(std::clamp<int64_t>(end_row, 0, rows) * grid.side, grid.height)};
    if (span.top >= span.bottom) return;
    if (table) {
        paint_cell_batches(*table, pool, network, surface, grid, span);
    } else {
        paint_plain_cells(network, surface, grid, span);
    }
}

// The whole map and its sample marks.
void draw_map(const KernelTable* table, WorkerPool& pool, const Network& network, SDL_Surface* surface, int32_t cell_size) {
    if (!lock(surface)) return;
    paint_rows(table, pool, network, surface, cell_size, 0, preview_row_count(surface, cell_size));
    mark_samples(network, surface, make_grid(network, surface, cell_size));
    unlock(surface);
}

// The pictures of a run of neurons of one hidden layer, rows of pixels shared over the pool's
// threads. The pixels of a row go through the table's batch pass a batch at a time (the lanes of
// a last partial batch repeating its last pixel), and the pass goes through that layer only: the
// layers above it do not change its outputs. One pass serves every picture of the run.
struct NeuronJob {
    const KernelTable* table;
    Network cut;                       // the network's layers 0..layer, its own weights
    PreviewGrid grid;
    int32_t first_neuron, count;
    RowSpan span;                      // the pixel rows painted
    int64_t row_batches;               // batches of a row
    int64_t task_batches;              // batches of a task, counted row after row
    size_t work_doubles;               // of the batch pass's work area, then the layer's outputs,
    std::vector<double> work;          // for each thread
    std::unique_ptr<Uint8[][3]> rgb;   // each picture's colours in turn, every pixel of the span
};

// Doubles a thread of a neuron job needs: the batch pass's work area and the layer's outputs.
size_t neuron_work_doubles(const Network& cut, int32_t lanes) {
    const size_t outputs = static_cast<size_t>(cut.layer_sizes[cut.layer_count - 1]) * lanes;
    return static_cast<size_t>(batch_work_doubles(cut, lanes)) + outputs;
}

// The batch of pixels from (x0, y) along its row, into every picture of the run.
void paint_neuron_batch(NeuronJob& job, double* work, double* outputs, int64_t x0, int64_t y) {
    const KernelTable& table = *job.table;
    const int32_t lanes = table.batch_lanes;
    const PreviewGrid& grid = job.grid;
    const int64_t used = std::min<int64_t>(lanes, grid.width - x0);
    double inputs[2 * kMaxBatchLanes];
    for (int32_t c = 0; c < lanes; ++c) {
        double input[2];
        cell_inputs(grid, x0 + std::min<int64_t>(c, used - 1), y, input);
        inputs[c] = input[0];
        inputs[lanes + c] = input[1];
    }
    propagate_batch(table, job.cut, inputs, outputs, work);
    const int64_t picture = (job.span.bottom - job.span.top) * grid.width;
    for (int32_t t = 0; t < job.count; ++t) {
        const double* h = outputs + static_cast<size_t>(job.first_neuron + t) * lanes;
        Uint8 (*rgb)[3] = job.rgb.get() + t * picture + (y - job.span.top) * grid.width + x0;
        for (int64_t c = 0; c < used; ++c) {
            const double towards_a = (1.0 + h[c]) / 2.0;
            const double towards_b = (1.0 - h[c]) / 2.0;
            blend_colours<1>(job.cut, &towards_a, &towards_b, rgb + c);
        }
    }
}

void run_neuron_task(void* context, int32_t task, int32_t thread) {
    NeuronJob& job = *static_cast<NeuronJob*>(context);
    const int32_t lanes = job.table->batch_lanes;
    double* work = job.work.data() + static_cast<size_t>(thread) * job.work_doubles;
    double* outputs = work + batch_work_doubles(job.cut, lanes);
    const int64_t batch_count = (job.span.bottom - job.span.top) * job.row_batches;
    const int64_t end = std::min((task + 1) * job.task_batches, batch_count);
    for (int64_t batch = task * job.task_batches; batch < end; ++batch) {
        paint_neuron_batch(job, work, outputs, batch % job.row_batches * lanes, job.span.top + batch / job.row_batches);
    }
}

}  // namespace

void draw_preview(const Network& network, SDL_Surface* surface, int32_t cell_size) {
    draw_map(&kernel_table(), map_pool(), network, surface, cell_size);
}

void draw_preview_with(const KernelTable& table, const Network& network, SDL_Surface* surface, int32_t cell_size) {
    draw_map(&table, map_pool(), network, surface, cell_size);
}

void draw_preview_on(const KernelTable& table, WorkerPool& pool, const Network& network, SDL_Surface* surface,
                     int32_t cell_size) {
    draw_map(&table, pool, network, surface, cell_size);
}

void draw_preview_plain(const Network& network, SDL_Surface* surface, int32_t cell_size) {
    draw_map(nullptr, map_pool(), network, surface, cell_size);
}

int32_t preview_row_count(const SDL_Surface* surface, int32_t cell_size) {
    const int64_t side = std::max<int32_t>(cell_size, 1);
    return static_cast<int32_t>((surface->h + side - 1) / side);
}

void draw_preview_rows(const KernelTable& table, const Network& network, SDL_Surface* surface, int32_t cell_size,
                       int32_t first_row, int32_t end_row) {
    if (!lock(surface)) return;
    paint_rows(&table, map_pool(), network, surface, cell_size, first_row, end_row);
    unlock(surface);
}

void mark_preview_results(const Network& network, SDL_Surface* surface, int32_t cell_size) {
    if (!lock(surface)) return;
    const PreviewGrid grid = make_grid(network, surface, cell_size);
    mark_samples(network, surface, grid);
    if (has_test_set(network)) {
        mark_role_errors(network, surface, grid, TrainingPoint, ring_radius(grid) - 1);
        mark_role_errors(network, surface, grid, TestPoint, ring_radius(grid) - 1);
    }
    unlock(surface);
}

void mark_preview_samples(const Network& network, SDL_Surface* surface, int32_t cell_size) {
    if (!lock(surface)) return;
    mark_samples(network, surface, make_grid(network, surface, cell_size));
    unlock(surface);
}

namespace {

// A ring pixel by pixel: the square's edge in outline, the next band pixels inward in fill, one
// more in outline, the inside left as it is.
void mark_ring(SDL_Surface* surface, double x, double y, int32_t side, int32_t band, Uint32 outline, Uint32 fill) {
    for (int32_t i = 0; i < side; ++i) {
        for (int32_t j = 0; j < side; ++j) {
            const int32_t depth = std::min({i, j, side - 1 - i, side - 1 - j});
            if (depth > band + 1) continue;
            fill_clipped_square(surface, x + i, y + j, 1, depth == 0 || depth == band + 1 ? outline : fill);
        }
    }
}

// The pixels of the two class colours on surface.
void class_pixels(const Network& network, const SDL_Surface* surface, Uint32* fills) {
    for (int c = 0; c < 2; ++c)
        fills[c] = SDL_MapRGB(surface->format, network.colours[c][0], network.colours[c][1], network.colours[c][2]);
}

}  // namespace

void mark_preview_classes(const Network& network, SDL_Surface* surface, int32_t side) {
    if (network.samples.empty() || side < 1 || !lock(surface)) return;
    const PreviewGrid grid = make_grid(network, surface, side);
    const Uint32 outline = SDL_MapRGB(surface->format, 0x20, 0x20, 0x20);
    Uint32 fills[2];
    class_pixels(network, surface, fills);
    for (int32_t p = 0; p < network.point_count; ++p) {
        double x, y;
        mark_corner(grid, sample_inputs(network, p), x, y);
        fill_clipped_square(surface, x, y, side, outline);
        fill_clipped_square(surface, x + 1.0, y + 1.0, side - 2, fills[is_class_a(sample_targets(network, p)) ? 0 : 1]);
    }
    unlock(surface);
}


void mark_preview_test_rings(const Network& network, SDL_Surface* surface, int32_t side) {
    if (!has_test_set(network) || side < 1 || !lock(surface)) return;
    const PreviewGrid grid = make_grid(network, surface, side);
    const Uint32 outline = SDL_MapRGB(surface->format, 0x20, 0x20, 0x20);
    Uint32 fills[2];
    class_pixels(network, surface, fills);
    const int32_t band = std::max(1, side / 5);
    for (int32_t t = 0; t < network.test_count; ++t) {
        double x, y;
        mark_corner(grid, test_inputs(network, t), x, y);
        mark_ring(surface, x, y, side, band, outline, fills[is_class_a(test_targets(network, t)) ? 0 : 1]);
    }
    unlock(surface);
}

int32_t class_mark_side(int32_t side) { return std::max(5, side / 64) | 1; }

void mark_preview_class_results(const Network& network, SDL_Surface* surface, bool errors) {
    mark_preview_classes(network, surface, class_mark_side(surface->w));
    mark_preview_test_rings(network, surface, test_ring_side(surface->w));
    if (!errors || !has_test_set(network) || !lock(surface)) return;
    const PreviewGrid grid = make_grid(network, surface, 1);
    const int32_t reach = test_ring_side(surface->w) / 2;
    mark_role_errors(network, surface, grid, TrainingPoint, reach);
    mark_role_errors(network, surface, grid, TestPoint, reach);
    unlock(surface);
}

void draw_class_preview(const Network& network, SDL_Surface* surface, int32_t cell_size) {
    draw_preview_rows(kernel_table(), network, surface, cell_size, 0, preview_row_count(surface, cell_size));
    mark_preview_class_results(network, surface, false);
}

void draw_layer_neurons_rows(const Network& network, SDL_Surface* const* surfaces, int32_t count, int32_t layer,
                             int32_t first_neuron, int32_t first_row, int32_t end_row) {
    if (count < 1) return;
    const PreviewGrid grid = make_grid(network, surfaces[0], 1);
    const RowSpan span = {std::clamp<int64_t>(first_row, 0, grid.height), std::clamp<int64_t>(end_row, 0, grid.height)};
    if (span.top >= span.bottom) return;
    WorkerPool& pool = map_pool();
    NeuronJob job;
    job.table = &kernel_table();
    job.cut = network;
    job.cut.layer_count = layer + 1;
    job.grid = grid;
    job.first_neuron = first_neuron;
    job.count = count;
    job.span = span;
    job.work_doubles = neuron_work_doubles(job.cut, job.table->batch_lanes);
    const int32_t threads = static_cast<int32_t>(
        std::clamp<size_t>(kSharedWorkDoubles / job.work_doubles, 1, static_cast<size_t>(pool.thread_count)));
    job.work.resize(job.work_doubles * static_cast<size_t>(threads));
    const int64_t rows = span.bottom - span.top;
    const int64_t picture = grid.width * rows;
    job.rgb.reset(new Uint8[static_cast<size_t>(picture * count)][3]);
    // About four tasks a thread, of whole batches: a band of one row of a wide network is shared
    // as well as a whole picture.
    const int32_t lanes = job.table->batch_lanes;
    job.row_batches = (grid.width + lanes - 1) / lanes;
    const int64_t batches = rows * job.row_batches;
    job.task_batches = std::max<int64_t>((batches + 4 * threads - 1) / (4 * threads), 1);
    const int64_t tasks = (batches + job.task_batches - 1) / job.task_batches;
    run_pool_job(pool, static_cast<int32_t>(tasks), threads, run_neuron_task, &job);

    for (int32_t t = 0; t < count; ++t) {
        SDL_Surface* surface = surfaces[t];
        if (!lock(surface)) continue;
        ColourCache cache;
        clear_cache(cache);
        for (int64_t y = span.top; y < span.bottom; ++y) {
            for (int64_t x = 0; x < grid.width; ++x) {
                const int64_t at = t * picture + (y - span.top) * grid.width + x;
                paint_cell(surface, grid, x, y, map_colour(cache, surface->format, job.rgb[at]));
            }
        }
        unlock(surface);
    }
}

void draw_neuron_preview_rows(const Network& network, SDL_Surface* surface, int32_t layer, int32_t neuron,
                              int32_t first_row, int32_t end_row) {
    draw_layer_neurons_rows(network, &surface, 1, layer, neuron, first_row, end_row);
}

void draw_neuron_preview(const Network& network, SDL_Surface* surface, int32_t layer, int32_t neuron) {
    draw_neuron_preview_rows(network, surface, layer, neuron, 0, surface->h);
    mark_preview_samples(network, surface, 1);
}

void draw_output_scale(const Network& network, SDL_Surface* surface, int32_t x, int32_t y, int32_t w, int32_t h) {
    for (int32_t column = 0; column < w; ++column) {
        const double towards_a = static_cast<double>(column) / std::max(w - 1, 1);
        Uint8 rgb[3];
        for (int k = 0; k < 3; ++k)
            rgb[k] = static_cast<Uint8>(towards_a * network.colours[0][k] + (1.0 - towards_a) * network.colours[1][k]);
        SDL_Rect bar;
        bar.x = static_cast<Sint16>(x + column);
        bar.y = static_cast<Sint16>(y);
        bar.w = 1;
        bar.h = static_cast<Uint16>(h);
        SDL_FillRect(surface, &bar, SDL_MapRGB(surface->format, rgb[0], rgb[1], rgb[2]));
    }
}
