// varentis-vrt: the companion command of the program, over the same library.
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "vrt/companion.h"

namespace {

// A failed allocation ends the process with exit code 1, as in the program.
void out_of_memory() {
    fputs("varentis-vrt: out of memory\n", stderr);
    std::_Exit(1);
}

}  // namespace

int main(int argc, char** argv) {
    std::set_new_handler(out_of_memory);
    // The summary is shown in the terminal's encoding, which the locale tells; numbers are
    // read and printed as the program does, with a decimal point.
    setlocale(LC_ALL, "");
    setlocale(LC_NUMERIC, "C");
    const int code = run_companion(argc, argv, stdout, stderr);
    if (fflush(stdout) != 0 && code == 0) {
        perror("varentis-vrt: standard output");
        return 1;
    }
    return code;
}
