/*
 * Builds the folder a test runs in from symbolic links to the built resources, then lets the test
 * add its own files and read any file back as bytes.
 */
#include "tests/e2e/work_folder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

WorkFolder::WorkFolder(const std::string& source_folder, const std::vector<std::string>& left_out) {
    std::string base = (fs::temp_directory_path() / "varentis-e2e-XXXXXX").string();
    // mkdtemp replaces the X's inside base itself, so base holds the real name only after this
    // call.
    if (!mkdtemp(base.data())) throw std::runtime_error("cannot make a scratch folder");
    path = base;
    std::error_code error;
    fs::create_directory(path + "/ressources", error);
    fs::create_directory(path + "/neu", error);
    fs::path source = fs::path(source_folder) / "ressources";
    // When source can't be opened the iterator equals the end, the loop is skipped, and the check
    // after it reports the error.
    for (const auto& entry : fs::directory_iterator(source, error)) {
        std::string name = entry.path().filename().string();
        if (std::find(left_out.begin(), left_out.end(), name) != left_out.end()) continue;
        // A relative link target would be resolved from the link's own folder, hence the absolute
        // path.
        fs::create_symlink(fs::absolute(entry.path()), resource(name), error);
        if (error) throw std::runtime_error("cannot link " + name + ": " + error.message());
    }
    if (error) throw std::runtime_error("cannot read " + source.string() + ": " + error.message());
}

WorkFolder::~WorkFolder() {
    std::error_code error;
    // remove_all deletes the links, not the files they point to, and the error_code form reports
    // failure without throwing from the destructor.
    fs::remove_all(path, error);
}

void write_work_file(const WorkFolder& folder, const std::string& name,
                     const std::string& content) {
    std::ofstream out(folder.path + "/" + name, std::ios::binary);
    out << content;
}

std::string read_whole_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}
