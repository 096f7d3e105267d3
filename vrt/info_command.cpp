// vrt/: the companion command; includes net/, sets/, text/, files/, workshop/preview.h, workshop/summary.h.
#include "vrt/info_command.h"

#include "net/network.h"
#include "vrt/network_input.h"
#include "vrt/terminal_text.h"
#include "workshop/summary.h"

namespace {

constexpr size_t kSummaryCapacity = 512;  // bytes, as the statistics label of the network page

}  // namespace

int run_info_command(ArgumentList& arguments, FILE* out, FILE* err) {
    Network network{};
    size_t file_size = 0;
    const int code = take_network_operand(arguments, "info", network, file_size, err);
    if (code != ExitOk) return code;
    char summary[kSummaryCapacity];
    write_network_summary(network, summary, sizeof summary);
    fputs(latin1_to_terminal(summary).c_str(), out);
    fprintf(out, "\nWeights: %ld\nFile size: %zu bytes\n", static_cast<long>(network.weight_count),
            file_size);
    release_network(network);
    return ExitOk;
}
