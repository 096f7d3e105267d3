// Writes the seed corpora of the fuzz targets into OUT/<target>/: network files encoded by the
// project's own writer from networks built by its own code (both kinds of set, both coordinate
// modes, with no hidden layer and with several; VRTS files, and version 2 files of networks with
// test points, with and without a learning curve), settings files, texts typed in the form, and lesson files.
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "net/learning_curve.h"
#include "net/network.h"
#include "sets/network_file.h"
#include "sets/custom_set.h"
#include "sets/spirals.h"

namespace {

struct NetworkSeed {
    const char* name;
    const char* layers;  // hidden layers as typed in the form
    ShapeKind shape;
    CoordMode mode;
    int32_t count;   // spiral points, or placed points of a custom set
    int32_t offset;  // spirals only
    double phase;    // spirals only
    int32_t test_percent;  // points held out as test points; 0 for a VRTS file
    bool curve;            // a version 2 file with a learning curve
};

constexpr NetworkSeed kNetworkSeeds[] = {
    {"spirals_cartesian_10_10", "10 10", Spirals, Cartesian, 100, 0, 0.0, 0, false},
    {"spirals_polar_no_hidden", "", Spirals, Polar, 40, 3, 1.5, 0, false},
    {"spirals_polar_several", "4 3 5", Spirals, Polar, 7, 0, -0.25, 0, false},
    {"custom_cartesian_5", "5", Custom, Cartesian, 3, 0, 0.0, 0, false},
    {"custom_polar_several", "6 2 3", Custom, Polar, 9, 0, 0.0, 0, false},
    {"custom_cartesian_no_hidden", "", Custom, Cartesian, 1, 0, 0.0, 0, false},
    {"v2_spirals_polar_test_curve", "3 3", Spirals, Polar, 30, 1, 0.5, 30, true},
    {"v2_spirals_cartesian_test", "2", Spirals, Cartesian, 12, 0, 0.0, 50, false},
    {"v2_custom_cartesian_test_curve", "4", Custom, Cartesian, 6, 0, 0.0, 40, true},
    {"v2_custom_polar_test", "", Custom, Polar, 5, 0, 0.0, 20, false},
};

constexpr const char* kConfigSeeds[] = {
    "apprentissage_ms=250;pts_boucle=50;interval_poids=0.5;apercu_resolution=4;",
    "dessin_ms=10;\ndessin_ms=20;\r\npts_boucle=-3;",
    "interval_poids=1e308;interval_poids=abc;apercu_resolution=2147483648;",
    " pts_boucle=5;pts_boucle =6;;;",
    "apercu_resolution=16 commentaire;apprentissage_ms=+0x10",
};

constexpr const char* kFormSeeds[] = {
    "0.5abc", "  -1e3", "42",         "FF8000",      "0x1FF8000", "10 10", " 3 4 5 ", "99999 99999",
    "1e999",  "nan",    "2147483648", "-2147483648", "",          "10,10", "ff",      "GG",
};

// Lesson files: every key, "texte" on several lines, comments, a byte order mark and CRLF, and
// bad lines of each kind.
constexpr const char* kLessonSeeds[] = {
    "titre=Spirales\ntexte=Une ligne\ntexte=Une autre\nquestion=Pourquoi ?\nindice=Regardez\n"
    "couches=10 10\nepsilon=0,05\nseuil=0.01\ncodage=polaires\nforme=spirale\npoints=194\n"
    "phase=0\noffset=0\ncouleur_a=FF8000\ncouleur_b=0080FF\ngraine=42\ntest=30\n",
    "\xEF\xBB\xBF# commentaire\r\n\r\ntitre=Leçon\r\nforme=personnalisee\r\ncodage=cartesiennes",
    "titre=A\ntitre=B\n",
    "titre=A\ncouches=10 0\nepsilon=inf\n",
    "texte=sans titre\ncle inconnue=1\n",
    "titre=\tA\ngraine=4294967296\ntest=91\n",
};

// Point files as people have them, and a first line naming the columns ("@...").
constexpr const char* kPointSeeds[] = {
    "0,0,A\n4,4,B\n2.5,-1,B\n",
    "\xEF\xBB\xBFx,y,class\r\n0.5,1,A\r\n2,3,B\r\n",
    "0,5;1,25;A\r2;3,5;B\r",
    "1\t2\t0.0\n3\t4\t1.0\n",
    "1.0e+00 2.0e+00 1.000000000000000000e+00\n3 4 -1\n",
    "\"x\",\"y\",\"c\"\n\"0,5\",\"1\",\"dog\"\n2,3,cat\n",
    "@2,3,label\nid,x,label\n0,1,2,a\n1,3,4,b\n",
    "@x,y,label\nlabel;feature;y;x\nA;9;2;1\n",
};

// Folder "out/name", made when missing.
std::string folder(const std::string& out, const char* name) {
    const std::string path = out + "/" + name;
    mkdir(out.c_str(), 0755);
    mkdir(path.c_str(), 0755);
    return path;
}

bool write_seed(const std::string& path, const void* bytes, size_t size) {
    FILE* file = fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool ok = fwrite(bytes, 1, size, file) == size;
    return fclose(file) == 0 && ok;
}

// Placed points along a diagonal, classes alternating.
std::vector<PlacedPoint> diagonal_points(int32_t count) {
    std::vector<PlacedPoint> points;
    for (int32_t p = 0; p < count; ++p) {
        const double t = (p + 1.0) / (count + 1.0);
        points.push_back({t, 1.0 - t * t, p % 2});
    }
    return points;
}

bool build_seed_network(Network& network, const NetworkSeed& seed) {
    if (!build_network(network, seed.layers, 1.0)) return false;
    network.epsilon = 0.05;
    network.threshold = 0.01;
    network.coord_mode = seed.mode;
    network.colours[0][0] = 0xFF;
    network.colours[0][1] = 0x80;
    network.colours[1][2] = 0xFF;
    network.time_spent = 1234;
    if (seed.shape == Spirals) {
        network.phase = seed.phase;
        return generate_spirals(network, seed.count, seed.offset, seed.mode);
    }
    const std::vector<PlacedPoint> points = diagonal_points(seed.count);
    return build_custom_set(network, points.data(), seed.count, seed.mode);
}

// A short learning curve: groups of two cycles, squared errors noted at some points.
LearningCurve seed_curve() {
    LearningCurve curve;
    curve.group_size = 2;
    for (int64_t cycle = 1; cycle <= 9; ++cycle) {
        if (!add_curve_cycle(curve, cycle * 30, 1.0 / static_cast<double>(cycle))) continue;
        note_squared_error(curve, 0.5 / static_cast<double>(cycle));
        note_test_squared_error(curve, 0.7 / static_cast<double>(cycle));
    }
    return curve;
}

// The same files serve the file reader and the load into the form.
bool write_network_seeds(const std::string& out, const char* target) {
    const std::string dir = folder(out, target);
    for (const NetworkSeed& seed : kNetworkSeeds) {
        Network network{};
        const bool built = build_seed_network(network, seed) && hold_out_test_share(network, seed.test_percent);
        const LearningCurve curve = seed_curve();
        std::vector<uint8_t> bytes;
        if (built) encode_network(network, bytes, seed.curve ? &curve : nullptr);
        release_network(network);
        if (!built || !write_seed(dir + "/" + seed.name + ".vrt", bytes.data(), bytes.size())) {
            fprintf(stderr, "make_seeds: %s\n", seed.name);
            return false;
        }
    }
    return true;
}

template <size_t N>
bool write_text_seeds(const std::string& out, const char* target, const char* const (&texts)[N]) {
    const std::string dir = folder(out, target);
    for (size_t i = 0; i < N; ++i) {
        const std::string path = dir + "/seed" + std::to_string(i);
        if (!write_seed(path, texts[i], std::string(texts[i]).size())) return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: make_seeds OUT\n");
        return 2;
    }
    srand(1);
    const std::string out = argv[1];
    const bool ok = write_network_seeds(out, "fuzz_network_file") &&
                    write_network_seeds(out, "fuzz_load_form") &&
                    write_text_seeds(out, "fuzz_config", kConfigSeeds) &&
                    write_text_seeds(out, "fuzz_form_fields", kFormSeeds) &&
                    write_text_seeds(out, "fuzz_points_csv", kPointSeeds) &&
                    write_text_seeds(out, "fuzz_lesson", kLessonSeeds);
    return ok ? 0 : 1;
}
