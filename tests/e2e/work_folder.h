// A scratch working folder for one run of the program: ressources/ holds a link to each file of
// the built resources (so a test can leave some out), neu/ is empty, and a test may add files
// such as varentis.conf. The folder and all it holds are removed at destruction.
#ifndef VARENTIS_E2E_WORK_FOLDER_H
#define VARENTIS_E2E_WORK_FOLDER_H

#include <string>
#include <vector>

struct WorkFolder {
    // Links every file of source_folder/ressources except those named in left_out.
    // Throws std::runtime_error when the folder can't be made.
    WorkFolder(const std::string& source_folder, const std::vector<std::string>& left_out = {});
    ~WorkFolder();
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    std::string path;  // absolute, without a trailing '/'

    std::string resource(const std::string& name) const { return path + "/ressources/" + name; }
};

// Writes a file of the given content below the folder (e.g. "varentis.conf").
void write_work_file(const WorkFolder& folder, const std::string& name, const std::string& content);

// The whole content of a file, empty when it can't be read.
std::string read_whole_file(const std::string& path);

#endif
